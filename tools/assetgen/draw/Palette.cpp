/*
 * Does the colour arithmetic for the drawing code and turns colour text into Color values.
 * Channels are doubles meant to lie in 0 to 1, and nothing here clamps them. Text enters through
 * named(), which passes "#..." on to hex() and looks up the rest in a table, with a fallback
 * colour for unreadable input.
 */
#include "draw/Palette.h"

#include <cstdlib>
#include <map>

namespace assetgen::draw {

// Alpha is kept. A channel of 0.6 becomes 0.8 with t 0.5 and 0.3 with t -0.5.
Color Color::shade(double t) const {
    if (t >= 0) return {r + (1 - r) * t, g + (1 - g) * t, b + (1 - b) * t, a};
    const double k = 1 + t;
    return {r * k, g * k, b * k, a};
}

Color Color::mix(const Color& o, double t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

Color hex(const std::string& s) {
    std::string h = s;
    if (!h.empty() && h[0] == '#') h = h.substr(1);
    if (h.size() != 6 && h.size() != 8) return {0, 0, 0, 1};
    // strtol would accept signs and spaces and stop quietly at a bad digit, so each character is
    // checked first.
    for (char c : h) {
        const bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!ok) return {0, 0, 0, 1};
    }
    auto byte = [&](size_t i) { return std::strtol(h.substr(i, 2).c_str(), nullptr, 16) / 255.0; };
    Color c{byte(0), byte(2), byte(4), 1.0};
    if (h.size() == 8) c.a = byte(6);
    return c;
}

Color rgb255(int r, int g, int b, double a) { return {r / 255.0, g / 255.0, b / 255.0, a}; }

void setColor(cairo_t* cr, const Color& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

Color named(const std::string& name) {
    static const std::map<std::string, Color> table = {
        {"cream", pal::cream}, {"peach", pal::peach},   {"rose", pal::rose},
        {"mint", pal::mint},   {"sky", pal::sky},       {"lavender", pal::lavender},
        {"sun", pal::sun},     {"ink", pal::ink},       {"white", pal::white},
        {"coral", pal::coral}, {"grass", pal::grass},   {"berry", pal::berry},
        {"ocean", pal::ocean}, {"wood", pal::wood},     {"woodDark", pal::woodDark},
    };
    if (!name.empty() && name[0] == '#') return hex(name);
    // Names must match exactly, case included.
    auto it = table.find(name);
    return it == table.end() ? pal::cream : it->second;
}

}  // namespace assetgen::draw
