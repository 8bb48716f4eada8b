// The portrait designer's own pieces: the three big tool buttons (paint, stickers, eraser) and
// the brush-size slider of the paint panel.

#include "Recipe.h"
#include "draw/GamesArt.h"
#include "draw/Params.h"

#include <cmath>
#include <string>

using namespace assetgen::draw;
using namespace assetgen::draw::games;

namespace {

void eraserBlock(cairo_t* cr, double cx, double cy, double s, double rotDeg) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rotDeg * kPi / 180);
    const double w = s, h = s * 0.5;
    Fill f;
    f.color = pal::rose.shade(0.1);
    f.outlineWidth = std::max(3.0, s * 0.05);
    f.depth = h * 0.16;
    f.gloss = true;
    paint(cr, [&](cairo_t* k) { roundedRect(k, -w / 2, -h / 2, w, h, h * 0.25); }, f);
    // a blue sleeve around the back half
    roundedRect(cr, w * 0.02, -h / 2 - 2, w * 0.48, h + 4, h * 0.2);
    fillOutline(cr, pal::sky.shade(-0.1), std::max(3.0, s * 0.05), pal::ink);
    roundedRect(cr, w * 0.08, -h * 0.3, w * 0.36, h * 0.18, h * 0.09);
    setColor(cr, pal::white.withAlpha(0.55));
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

ASSETGEN_IMAGE_RECIPE(designer_tool) {
    // A big square toy button: "paint" (palette and brush), "sticker" (a peeling star sticker),
    // "eraser" (an eraser rubbing out a scribble).
    const double w = spec.width, h = spec.height;
    const std::string tool = pstr(spec.params, "tool", "paint");
    const Color c = named(pstr(spec.params, "color", "sky"));
    boxButton(cr, 0, 0, w, h, w * 0.26, c);
    const double cx = w / 2, cy = h * 0.44, s = w * 0.62;
    if (tool == "paint") {
        emoji(cr, ctx, "artist-palette", cx - s * 0.08, cy + s * 0.06, s * 1.05, 0, false);
        emoji(cr, ctx, "paintbrush", cx + s * 0.28, cy - s * 0.18, s * 0.72, 0, false);
    } else if (tool == "sticker") {
        // a star sticker with its corner peeling up
        const double r = s * 0.55;
        cairo_save(cr);
        softStarPath(cr, cx, cy + s * 0.04, r + s * 0.08, 0);
        fillOutline(cr, pal::white, 4, pal::ink.withAlpha(0.6));
        cairo_restore(cr);
        emoji(cr, ctx, "star", cx, cy + s * 0.04, r * 1.9, 0, false);
        emoji(cr, ctx, "red-heart", cx + s * 0.36, cy + s * 0.34, s * 0.42, 12, false);
        sparkle(cr, cx - s * 0.42, cy - s * 0.36, s * 0.12, pal::white);
    } else {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - s * 0.5, cy + s * 0.32);
        for (int i = 0; i < 4; ++i)
            cairo_curve_to(cr, cx - s * (0.45 - i * 0.2), cy - s * 0.05, cx - s * (0.35 - i * 0.2),
                           cy + s * 0.45, cx - s * (0.3 - i * 0.2), cy + s * 0.28);
        strokeRound(cr, pal::white.withAlpha(0.9), s * 0.1);
        eraserBlock(cr, cx + s * 0.12, cy - s * 0.08, s * 0.9, -30);
        for (int i = 0; i < 3; ++i) {
            circle(cr, cx - s * 0.1 + i * s * 0.1, cy + s * 0.36 + (i % 2) * s * 0.05, s * 0.04);
            setColor(cr, pal::rose.shade(-0.2));
            cairo_fill(cr);
        }
    }
}

ASSETGEN_IMAGE_RECIPE(size_track) {
    // The brush-size track: a wedge from a thin line (left) to a fat one (right), dots at the
    // ends. `from` and `to` are the knob's travel in image pixels.
    const double w = spec.width, h = spec.height;
    (void)ctx;
    const double x0 = pnum(spec.params, "from", w * 0.08), x1 = pnum(spec.params, "to", w * 0.92);
    Fill f;
    f.color = pal::lavender.shade(0.3);
    f.outlineWidth = 5;
    f.shadowDy = 4;
    f.depth = 5;
    paint(cr, [&](cairo_t* k) { roundedRect(k, 4, h * 0.12, w - 8, h * 0.7, h * 0.35); }, f);
    const double cy = h * 0.45;
    cairo_move_to(cr, x0, cy - 3);
    cairo_line_to(cr, x1, cy - h * 0.2);
    cairo_line_to(cr, x1, cy + h * 0.2);
    cairo_line_to(cr, x0, cy + 3);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, pal::sky.r, pal::sky.g, pal::sky.b);
    cairo_pattern_add_color_stop_rgb(p, 1, pal::berry.r, pal::berry.g, pal::berry.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    circle(cr, x0 - h * 0.12, cy, h * 0.06);
    fillOutline(cr, pal::ink, 0, pal::ink);
    circle(cr, x1 + h * 0.14, cy, h * 0.16);
    fillOutline(cr, pal::ink, 0, pal::ink);
}

ASSETGEN_IMAGE_RECIPE(size_knob) {
    const double w = spec.width, h = spec.height, r = std::min(w, h) / 2;
    (void)ctx;
    roundButton(cr, w / 2, h / 2, r, pal::sun);
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, w / 2 + i * r * 0.26, h / 2 - r * 0.3);
        cairo_line_to(cr, w / 2 + i * r * 0.26, h / 2 + r * 0.2);
        strokeRound(cr, pal::ink.withAlpha(0.55), r * 0.12);
    }
}
