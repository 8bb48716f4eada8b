#pragma once
// The game's colours: a warm pastel palette with deeper tones for shading and text.

#include <cairo.h>

#include <string>

namespace assetgen::draw {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;

    // Mixes towards white (t > 0) or black (t < 0); |t| in [0, 1].
    Color shade(double t) const;
    Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
    Color mix(const Color& o, double t) const;
};

// "#RRGGBB" or "#RRGGBBAA"; anything unreadable gives opaque black.
Color hex(const std::string& s);
Color rgb255(int r, int g, int b, double a = 1.0);

void setColor(cairo_t* cr, const Color& c);

namespace pal {
inline const Color cream = {1.0, 0.957, 0.878};
inline const Color peach = {1.0, 0.788, 0.659};
inline const Color rose = {0.969, 0.651, 0.757};
inline const Color mint = {0.659, 0.902, 0.812};
inline const Color sky = {0.659, 0.847, 0.941};
inline const Color lavender = {0.788, 0.714, 0.894};
inline const Color sun = {1.0, 0.878, 0.541};
inline const Color ink = {0.357, 0.275, 0.212};  // dark text and outlines #5B4636
inline const Color white = {1, 1, 1};
inline const Color coral = {0.969, 0.498, 0.455};
inline const Color grass = {0.482, 0.792, 0.478};
inline const Color berry = {0.839, 0.373, 0.541};
inline const Color ocean = {0.384, 0.647, 0.871};
inline const Color wood = {0.816, 0.600, 0.420};
inline const Color woodDark = {0.612, 0.420, 0.294};
inline const Color shadow = {0.357, 0.275, 0.212, 0.22};
}  // namespace pal

// Named palette colour ("cream", "rose", ...) or a "#hex"; unknown names give cream.
Color named(const std::string& name);

}  // namespace assetgen::draw
