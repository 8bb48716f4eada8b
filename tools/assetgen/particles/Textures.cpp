/*
 * Paints white shapes whose form lies purely in the alpha channel, then packs them as PNG bytes.
 * texturePng creates a transparent surface and hands its context to drawTexture, which picks a
 * branch by shape name and builds the picture from softDisc, starPath or its own curves. Sizes are
 * fractions of half the shorter side, so a shape keeps its proportions at other resolutions and
 * sits centred on an oblong surface.
 */
#include "particles/Textures.h"

#include "Generator.h"

#include <cmath>
#include <stdexcept>

namespace assetgen::particles {

namespace {

constexpr double kPi = 3.141592653589793;

// The gradient reaches zero alpha exactly at the radius of the filled arc, so the disc has no hard
// rim. With alpha 0.35 it falls to about 0.26 at 45% of the radius.
void softDisc(cairo_t* cr, double cx, double cy, double r, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.45, 1, 1, 1, alpha * 0.75);
    cairo_pattern_add_color_stop_rgba(p, 1.0, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
    // The context holds its own reference to the source, so dropping this one straight after
    // drawing is enough.
    cairo_pattern_destroy(p);
}

// Leaves a closed path for the caller to paint. Vertices alternate between the two radii, starting
// straight up because y grows downwards; five points give ten vertices 36 degrees apart.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    for (int i = 0; i < points * 2; ++i) {
        const double a = -kPi / 2 + i * kPi / points;
        const double r = i % 2 == 0 ? outer : inner;
        if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

}  // namespace

void drawTexture(cairo_t* cr, const std::string& shape, int width, int height) {
    const double w = width, h = height, cx = w / 2, cy = h / 2, r = std::min(w, h) / 2;
    if (shape == "soft") {
        softDisc(cr, cx, cy, r, 1.0);
    } else if (shape == "star") {
        // A rounded five-point star with a soft glow behind it.
        softDisc(cr, cx, cy, r, 0.35);
        // The lower tips reach down only 0.66r against 0.82r for the top one, so the small shift
        // down balances the star: it spans -0.76r to 0.72r.
        starPath(cr, cx, cy + r * 0.06, r * 0.82, r * 0.38, 5);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, r * 0.12);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        // Keeps the path for the stroke, whose round joins soften the tips and add 0.06r outside
        // the edge.
        cairo_fill_preserve(cr);
        cairo_stroke(cr);
    } else if (shape == "spark") {
        // A four-ray twinkle with a bright core.
        softDisc(cr, cx, cy, r * 0.55, 1.0);
        // One lens tapering to both sides, drawn again after a quarter turn, gives the four rays.
        // The gradient is set after the rotation because cairo fixes a source to the
        // transformation in force at that moment.
        for (int k = 0; k < 2; ++k) {
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, k * kPi / 2);
            cairo_pattern_t* p = cairo_pattern_create_linear(-r, 0, r, 0);
            cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
            cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 1);
            cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
            cairo_set_source(cr, p);
            cairo_move_to(cr, -r, 0);
            cairo_curve_to(cr, -r * 0.2, -r * 0.1, -r * 0.1, -r * 0.12, 0, -r * 0.12);
            cairo_curve_to(cr, r * 0.1, -r * 0.12, r * 0.2, -r * 0.1, r, 0);
            cairo_curve_to(cr, r * 0.2, r * 0.1, r * 0.1, r * 0.12, 0, r * 0.12);
            cairo_curve_to(cr, -r * 0.1, r * 0.12, -r * 0.2, r * 0.1, -r, 0);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
            cairo_restore(cr);
        }
    } else if (shape == "bubble") {
        // A soap bubble: a faint body, a bright rim and a highlight.
        cairo_arc(cr, cx, cy, r * 0.86, 0, 2 * kPi);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
        cairo_fill(cr);
        // The fill consumed the path, so the circle is built again. The rim covers 0.79r to 0.93r
        // and stays inside the surface.
        cairo_arc(cr, cx, cy, r * 0.86, 0, 2 * kPi);
        cairo_set_line_width(cr, r * 0.14);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, cx - r * 0.32, cy - r * 0.34);
        cairo_rotate(cr, -kPi / 4);
        cairo_scale(cr, 1.0, 0.55);
        cairo_arc(cr, 0, 0, r * 0.22, 0, 2 * kPi);
        // The path outlives the restore, so the squashed, tilted circle is filled as an ellipse of
        // 0.22r by 0.12r.
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
    } else if (shape == "heart") {
        softDisc(cr, cx, cy, r, 0.3);
        const double s = r * 0.8;
        cairo_move_to(cr, cx, cy + s * 0.85);
        cairo_curve_to(cr, cx - s * 1.25, cy + s * 0.05, cx - s * 0.75, cy - s * 1.0, cx, cy - s * 0.38);
        cairo_curve_to(cr, cx + s * 0.75, cy - s * 1.0, cx + s * 1.25, cy + s * 0.05, cx, cy + s * 0.85);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
    } else if (shape == "puff") {
        // A cloud puff: overlapping soft discs.
        const double discs[][3] = {{0, 0, 0.62}, {-0.34, 0.12, 0.45}, {0.36, 0.1, 0.47},
                                   {0.05, -0.32, 0.44}, {-0.1, 0.35, 0.4}};
        // Columns are x offset, y offset and radius, in units of r. The factor 1.3 makes up for
        // the faded rims; the furthest reach is 0.36 + 0.47 * 1.3 = 0.97, still within r.
        for (const auto& d : discs) softDisc(cr, cx + d[0] * r, cy + d[1] * r, d[2] * r * 1.3, 0.85);
    } else {
        throw std::runtime_error("unknown particle texture \"" + shape + "\"");
    }
}

std::string texturePng(const std::string& shape, int width, int height) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(s);
    drawTexture(cr, shape, width, height);
    cairo_destroy(cr);
    std::string png = surfaceToPng(s);
    cairo_surface_destroy(s);
    return png;
}

}  // namespace assetgen::particles
