// The paint panel's tools: the five brush buttons, the colour swatches of each brush, the
// rainbow pen item and the stamp textures that strokes are drawn with.

#include "Recipe.h"
#include "draw/GamesArt.h"
#include "draw/Params.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace assetgen::draw;
using namespace assetgen::draw::games;

namespace {

const Color kRainbow[] = {hex("#F25F5C"), hex("#FFA552"), hex("#FFE066"), hex("#7BD389"),
                          hex("#5DADE2"), hex("#A98BD8")};

// Outline colour that stays visible around any fill (dark inks get a lighter rim).
Color rimFor(const Color& c) {
    const double lum = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
    return lum < 0.25 ? pal::ink.shade(0.55) : pal::ink;
}

// A drawing tool lying along the +y axis of the current transform, tip at (0, -len/2).
void drawTool(cairo_t* cr, const std::string& kind, const Color& c, double len, double width) {
    const double half = len / 2, bw = width / 2;
    const double lw = std::max(2.5, width * 0.09);
    const Color rim = rimFor(c);
    if (kind == "pencil") {
        const double tipL = len * 0.26;
        // body
        roundedRect(cr, -bw, -half + tipL, width, len - tipL, bw * 0.3);
        fillOutline(cr, c, lw, rim);
        // light stripe
        roundedRect(cr, -bw * 0.35, -half + tipL + 4, bw * 0.3, len - tipL - 16, bw * 0.15);
        setColor(cr, pal::white.withAlpha(0.4));
        cairo_fill(cr);
        // eraser cap
        roundedRect(cr, -bw, half - len * 0.12, width, len * 0.12, bw * 0.35);
        fillOutline(cr, pal::rose, lw, pal::ink);
        // sharpened wood and lead
        cairo_move_to(cr, -bw, -half + tipL);
        cairo_line_to(cr, bw, -half + tipL);
        cairo_line_to(cr, 0, -half);
        cairo_close_path(cr);
        fillOutline(cr, hex("#F6D3A1"), lw, pal::ink);
        cairo_move_to(cr, -bw * 0.38, -half + tipL * 0.38);
        cairo_line_to(cr, bw * 0.38, -half + tipL * 0.38);
        cairo_line_to(cr, 0, -half);
        cairo_close_path(cr);
        fillOutline(cr, c, lw * 0.6, rim);
    } else if (kind == "highlighter") {
        const double capL = len * 0.34;
        const double fat = bw * 1.25;
        // chisel tip
        cairo_move_to(cr, -fat * 0.55, -half + capL * 0.42);
        cairo_line_to(cr, fat * 0.55, -half + capL * 0.42);
        cairo_line_to(cr, fat * 0.35, -half);
        cairo_line_to(cr, -fat * 0.55, -half + capL * 0.12);
        cairo_close_path(cr);
        fillOutline(cr, c, lw, rim);
        // body (white barrel with a coloured cap-end and band)
        roundedRect(cr, -fat, -half + capL * 0.4, fat * 2, len - capL * 0.4, fat * 0.45);
        fillOutline(cr, c.mix(pal::white, 0.25), lw, rim);
        roundedRect(cr, -fat, -half + capL * 0.4 + len * 0.16, fat * 2, len * 0.34, fat * 0.3);
        fillOutline(cr, pal::white, lw, rim);
        roundedRect(cr, -fat * 0.45, -half + capL * 0.4 + len * 0.2, fat * 0.9, len * 0.26, fat * 0.3);
        setColor(cr, c);
        cairo_fill(cr);
    } else if (kind == "chalk") {
        // a fat round chalk stick: worn, rounded tip on top, the round end seen at the bottom,
        // chalky specks on the side
        const double cl = len * 0.74, cw = width * 1.45;
        const double top = -cl / 2 + len * 0.04, bot = cl / 2 + len * 0.04;
        cairo_new_path(cr);
        cairo_move_to(cr, -cw / 2, top + cw * 0.45);
        cairo_curve_to(cr, -cw / 2, top - cw * 0.05, cw / 2, top - cw * 0.25, cw / 2, top + cw * 0.25);
        cairo_line_to(cr, cw / 2, bot);
        cairo_line_to(cr, -cw / 2, bot);
        cairo_close_path(cr);
        fillOutline(cr, c, lw, rim);
        ellipse(cr, 0, bot, cw / 2, cw * 0.22);
        fillOutline(cr, c.mix(pal::white, 0.35), lw, rim);
        for (int i = 0; i < 9; ++i) {
            circle(cr, (rnd(9, i) - 0.5) * cw * 0.7, top + cw * 0.4 + rnd(10, i) * (bot - top - cw * 0.6),
                   cw * (0.05 + 0.04 * rnd(11, i)));
        }
        setColor(cr, pal::white.withAlpha(0.45));
        cairo_fill(cr);
        roundedRect(cr, -cw * 0.32, top + cw * 0.4, cw * 0.16, (bot - top) * 0.6, cw * 0.08);
        setColor(cr, pal::white.withAlpha(0.35));
        cairo_fill(cr);
    } else {
        // a felt pen: "glow" pens carry a coloured halo around a white tip; "rainbow" has a
        // striped barrel
        const bool rainbow = kind == "rainbow";
        const double tipL = len * 0.2;
        if (!rainbow) {
            radial(cr, 0, -half + tipL * 0.3, width * 1.5, c.withAlpha(0.85), c.withAlpha(0));
            circle(cr, 0, -half + tipL * 0.3, width * 1.5);
            cairo_fill(cr);
        }
        cairo_move_to(cr, -bw * 0.55, -half + tipL);
        cairo_line_to(cr, bw * 0.55, -half + tipL);
        cairo_curve_to(cr, bw * 0.3, -half + tipL * 0.3, bw * 0.2, -half, 0, -half);
        cairo_curve_to(cr, -bw * 0.2, -half, -bw * 0.3, -half + tipL * 0.3, -bw * 0.55, -half + tipL);
        cairo_close_path(cr);
        fillOutline(cr, rainbow ? kRainbow[0] : pal::white, lw, pal::ink);
        roundedRect(cr, -bw, -half + tipL, width, len - tipL, bw * 0.6);
        if (rainbow) {
            cairo_save(cr);
            cairo_clip_preserve(cr);
            for (int i = 0; i < 6; ++i) {
                cairo_rectangle(cr, -bw - 2, -half + tipL + (len - tipL) * i / 6.0, width + 4, (len - tipL) / 6.0 + 1);
                setColor(cr, kRainbow[i]);
                cairo_fill(cr);
            }
            cairo_restore(cr);
            setColor(cr, pal::ink);
            cairo_set_line_width(cr, lw);
            cairo_stroke(cr);
        } else {
            fillOutline(cr, c, lw, rim);
            roundedRect(cr, -bw * 0.4, -half + tipL + 6, bw * 0.3, len - tipL - 20, bw * 0.15);
            setColor(cr, pal::white.withAlpha(0.45));
            cairo_fill(cr);
        }
        roundedRect(cr, -bw - 1, -half + tipL, width + 2, len * 0.1, bw * 0.3);
        fillOutline(cr, pal::white, lw, pal::ink);
    }
}

Color swatchColour(int n) {
    static const int table[24][3] = {
        {0, 0, 0},     {255, 255, 255}, {132, 130, 132}, {206, 0, 0},    {123, 0, 0},
        {255, 101, 165}, {0, 121, 255}, {0, 19, 255},    {81, 0, 255},   {148, 0, 255},
        {255, 0, 255}, {255, 121, 255}, {0, 199, 255},   {139, 239, 255}, {99, 255, 188},
        {0, 255, 41},  {24, 190, 8},    {0, 108, 24},    {255, 0, 0},    {255, 121, 0},
        {255, 182, 0}, {255, 223, 0},   {255, 255, 0},   {231, 255, 0}};
    const int i = std::clamp(n, 1, 24) - 1;
    return rgb255(table[i][0], table[i][1], table[i][2]);
}

}  // namespace

ASSETGEN_IMAGE_RECIPE(brush_button) {
    // One of the five brush buttons: a toy button with the tool lying across it.
    const double w = spec.width, h = spec.height;
    (void)ctx;
    const std::string kind = pstr(spec.params, "tool", "pencil");
    boxButton(cr, 0, 0, w, h, w * 0.28, named(pstr(spec.params, "color", "lavender")).shade(0.25));
    const Color c = named(pstr(spec.params, "tint", "coral"));
    cairo_save(cr);
    roundedRect(cr, w * 0.06, h * 0.04, w * 0.88, h * 0.8, w * 0.24);
    cairo_clip(cr);
    cairo_translate(cr, w / 2, h * 0.44);
    cairo_rotate(cr, kPi / 4);
    drawTool(cr, kind, c, h * 0.78, w * 0.2);
    cairo_restore(cr);
}

ASSETGEN_IMAGE_RECIPE(color_swatch) {
    // A colour swatch: the brush's tool in colour n of the table, on a light tile with a blob
    // of the colour, so that the tool type and the colour both read at a glance.
    const double w = spec.width, h = spec.height;
    (void)ctx;
    const std::string kind = pstr(spec.params, "tool", "pencil");
    const Color c = swatchColour(pint(spec.params, "color", 1));
    Fill tile;
    tile.color = pal::cream.shade(0.3);
    tile.outlineWidth = 3;
    tile.shadowDy = 3;
    tile.shadowBlur = 4;
    tile.depth = 3;
    paint(cr, [&](cairo_t* k) { roundedRect(k, 3, 3, w - 6, h - 12, w * 0.2); }, tile);
    // blob of the colour in the lower part
    ellipse(cr, w / 2, h * 0.68, w * 0.36, h * 0.2);
    fillOutline(cr, c, 3, rimFor(c));
    ellipse(cr, w / 2 - w * 0.12, h * 0.63, w * 0.1, h * 0.05);
    setColor(cr, pal::white.withAlpha(0.45));
    cairo_fill(cr);
    cairo_save(cr);
    roundedRect(cr, 5, 5, w - 10, h - 16, w * 0.18);
    cairo_clip(cr);
    cairo_translate(cr, w / 2, h * 0.4);
    cairo_rotate(cr, kPi / 5);
    drawTool(cr, kind, c, h * 0.62, w * 0.2);
    cairo_restore(cr);
}

ASSETGEN_IMAGE_RECIPE(rainbow_pen_item) {
    // The rainbow pen's one big item: a rainbow arc drawn by a striped pen.
    const double w = spec.width, h = spec.height;
    (void)ctx;
    panel(cr, 8, 8, w - 16, h - 24, w * 0.12, pal::cream.shade(0.3), 6);
    const double cx = w * 0.46, cy = h * 0.72, r0 = w * 0.34;
    for (int i = 0; i < 6; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r0 - i * w * 0.045, kPi, 2 * kPi);
        strokeRound(cr, kRainbow[i], w * 0.05);
    }
    Fill cl;
    cl.color = pal::white;
    cl.gradient = false;
    cl.shadowDy = 3;
    paint(cr, [&](cairo_t* k) { cloudPath(k, cx - r0 - w * 0.1, cy - h * 0.12, w * 0.26, h * 0.18, 3); }, cl);
    cairo_save(cr);
    cairo_translate(cr, cx + r0 + w * 0.02, cy - h * 0.22);
    cairo_rotate(cr, kPi / 7);
    drawTool(cr, "rainbow", pal::white, h * 0.55, w * 0.1);
    cairo_restore(cr);
    for (int i = 0; i < 3; ++i)
        sparkle(cr, w * (0.2 + 0.3 * i), h * (0.2 + 0.06 * (i % 2)), w * 0.04, pal::sun.shade(-0.1));
}

ASSETGEN_IMAGE_RECIPE(brush_stamp) {
    // A white stamp texture, tinted by the game: "round" (pencil, eraser), "chisel"
    // (highlighter), "chalk" (grainy), "glow" (a soft halo).
    const double w = spec.width, h = spec.height, r = std::min(w, h) / 2;
    (void)ctx;
    const std::string kind = pstr(spec.params, "kind", "round");
    if (kind == "glow") {
        cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, r);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(p, 0.45, 1, 1, 1, 0.6);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    } else if (kind == "chisel") {
        cairo_save(cr);
        cairo_translate(cr, w / 2, h / 2);
        cairo_rotate(cr, -kPi / 4);
        roundedRect(cr, -r * 0.9, -r * 0.32, r * 1.8, r * 0.64, r * 0.18);
        cairo_restore(cr);
        setColor(cr, pal::white.withAlpha(0.55));
        cairo_fill(cr);
    } else if (kind == "chalk") {
        for (int i = 0; i < 140; ++i) {
            const double a = rnd(21, i * 2) * 2 * kPi, d = std::sqrt(rnd(21, i * 2 + 1)) * r * 0.9;
            circle(cr, w / 2 + d * std::cos(a), h / 2 + d * std::sin(a), r * (0.05 + 0.07 * rnd(22, i)));
            setColor(cr, pal::white.withAlpha(0.55 + 0.45 * rnd(23, i)));
            cairo_fill(cr);
        }
    } else {
        cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, r * 0.92);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(p, 0.9, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
        cairo_set_source(cr, p);
        circle(cr, w / 2, h / 2, r * 0.92);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
}
