/*
 * Supplies the basic shapes and paint effects on top of cairo. Shape functions such as roundedRect
 * and cloudPath add to the current path and draw nothing, while the painting functions fill or
 * stroke and leave the path empty. paint() ties them together: it takes a path callback and a
 * Fill, and lays down shadow, side, face, gloss and outline from back to front. The cairo context
 * is the shared state, so a path left over from earlier calls joins the next fill or stroke.
 */
#include "draw/Shapes.h"

#include <cmath>

namespace assetgen::draw {

namespace {

// Strokes the current path as an outline with round joins.
void outline(cairo_t* cr, const Color& c, double width) {
    // The stroke is centred on the path, so half its width lies outside the shape. cairo_stroke
    // also clears the path.
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}
}  // namespace

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side, so the corner arcs cannot cross: a 100 x 40 box
    // asked for r 30 gets 20. A negative radius gives square corners.
    r = std::max(0.0, std::min(r, std::min(w, h) / 2));
    // A new subpath keeps cairo from drawing a line from an earlier point to the first arc. The
    // straight sides come from cairo joining one arc to the next.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // Nothing is added for an empty size. Scaling by 0 would put the cairo context into an error
    // state, and all later drawing on it would be lost.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    // The restore drops the scaling but not the path, which is not part of the saved state. A
    // later stroke therefore has an even width instead of a stretched one.
    cairo_restore(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) { ellipse(cr, cx, cy, r, r); }

void starPath(cairo_t* cr, double cx, double cy, double ro, double ri, int points, double rot) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Subtracting 90 degrees puts the first tip at the top when rot is 0; positive rot turns
        // clockwise. Outer and inner points alternate, so 5 points make 10 corners 36 degrees
        // apart.
        const double a = (rot - 90) * kPi / 180 + i * kPi / points;
        const double r = (i % 2 == 0) ? ro : ri;
        const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void softStarPath(cairo_t* cr, double cx, double cy, double r, double rot) {
    const int n = 5;
    const double ri = r * 0.5;
    cairo_new_sub_path(cr);
    // Each pass goes from one tip through the inner point to the next tip, so only the first needs
    // a move.
    for (int i = 0; i < n; ++i) {
        const double a0 = (rot - 90) * kPi / 180 + i * 2 * kPi / n;
        const double aIn = a0 + kPi / n;
        const double aNext = a0 + 2 * kPi / n;
        const double tx = cx + r * std::cos(a0), ty = cy + r * std::sin(a0);
        const double ix = cx + ri * std::cos(aIn), iy = cy + ri * std::sin(aIn);
        const double nx = cx + r * std::cos(aNext), ny = cy + r * std::sin(aNext);
        if (i == 0) cairo_move_to(cr, tx, ty);
        // soft tip: curve from this tip through the inner point to the next tip
        cairo_curve_to(cr, tx + (ix - tx) * 0.55, ty + (iy - ty) * 0.55, ix, iy, ix, iy);
        cairo_curve_to(cr, ix, iy, nx + (ix - nx) * 0.55, ny + (iy - ny) * 0.55, nx, ny);
    }
    cairo_close_path(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double s) {
    const double h = s;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + h * 0.42);
    // The control points lie up to 0.9 s out, but the curve itself stays within about 0.52 s of cx
    // on either side. The second curve mirrors the first.
    cairo_curve_to(cr, cx - h * 0.9, cy - h * 0.1, cx - h * 0.45, cy - h * 0.62, cx, cy - h * 0.22);
    cairo_curve_to(cr, cx + h * 0.45, cy - h * 0.62, cx + h * 0.9, cy - h * 0.1, cx, cy + h * 0.42);
    cairo_close_path(cr);
}

void cloudPath(cairo_t* cr, double x, double y, double w, double h, int bumps) {
    // A flat-bottomed base with round bumps along the top.
    const double baseH = h * 0.45;
    // The base and the bumps overlap as separate subpaths. They all wind the same way, so cairo's
    // default fill rule merges them into one cloud.
    roundedRect(cr, x, y + h - baseH, w, baseH, baseH / 2);
    for (int i = 0; i < bumps; ++i) {
        const double t = (i + 0.5) / bumps;
        const double bx = x + w * (0.12 + 0.76 * t);
        const double mid = 1 - std::fabs(t - 0.5) * 2;  // 0 at the ends, 1 in the middle
        const double br = h * (0.22 + 0.2 * mid);
        const double by = y + h - baseH * 0.6 - br * 0.9 + h * 0.05;
        // The max() stops a bump from rising above y. It takes effect for the middle bump of an
        // odd count: its radius is 0.42 h and by would be 0.402 h below y, so the centre moves
        // down to 0.42 h and the top touches y.
        circle(cr, bx, std::max(y + br, by), br);
    }
}

void softShadow(cairo_t* cr, const PathFn& path, double dy, double blur, const Color& c) {
    cairo_save(cr);
    cairo_translate(cr, 0, dy);
    const int steps = 5;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Imitates a blur with five faint layers, widest first, that reach blur, 0.8 blur and so on
    // down to 0.2 blur beyond the path. Each has a fifth of the alpha, so they add up towards the
    // middle: an alpha of 0.22 ends at about 0.20 there.
    for (int i = steps; i >= 1; --i) {
        cairo_new_path(cr);
        path(cr);
        setColor(cr, c.withAlpha(c.a / steps));
        cairo_set_line_width(cr, blur * 2.0 * i / steps);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
}

void groundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Scaling a unit circle squashes the round fade into an ellipse. Both radii must be non-zero.
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, pal::ink.r, pal::ink.g, pal::ink.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.7, pal::ink.r, pal::ink.g, pal::ink.b, alpha * 0.6);
    cairo_pattern_add_color_stop_rgba(p, 1, pal::ink.r, pal::ink.g, pal::ink.b, 0);
    cairo_set_source(cr, p);
    // cairo_arc would join on to an open path, so this function has to be called with an empty
    // one.
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// Only sets the source; the caller still has to fill. Above y0 and below y1 the end colours simply
// continue.
void vGradient(cairo_t* cr, double y0, double y1, const Color& top, const Color& bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    // The context keeps its own reference to the pattern, so ours can be released at once.
    cairo_pattern_destroy(p);
}

void radial(cairo_t* cr, double cx, double cy, double r, const Color& inner, const Color& outer) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

// Calls path up to eight times: five for the shadow, then for the side, the face and the outline
// after the gloss. The callback must add the same path each time and must not draw by itself.
void paint(cairo_t* cr, const PathFn& path, const Fill& f) {
    cairo_save(cr);
    // The shadow falls below the side as well, hence the added depth. With shadowDy 0 there is no
    // shadow, even if a blur is set.
    if (f.shadowDy != 0) softShadow(cr, path, f.shadowDy + f.depth, f.shadowBlur, f.shadowColor);
    if (f.depth > 0) {
        cairo_save(cr);
        // The side is the whole shape again, darker and moved down; the face then covers all but
        // its lower edge.
        cairo_translate(cr, 0, f.depth);
        cairo_new_path(cr);
        path(cr);
        setColor(cr, f.color.shade(-0.28));
        cairo_fill_preserve(cr);
        if (f.outlineWidth > 0) {
            outline(cr, f.outline, f.outlineWidth);
        }
        cairo_new_path(cr);
        cairo_restore(cr);
    }
    cairo_new_path(cr);
    path(cr);
    double x0, y0, x1, y1;
    // The extents fit the gradient and the gloss to whatever shape the callback made. They do not
    // include the outline's width.
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    if (f.gradient) {
        vGradient(cr, y0, y1, f.color.shade(0.18), f.color.shade(-0.06));
    } else {
        setColor(cr, f.color);
    }
    cairo_fill_preserve(cr);
    if (f.gloss) {
        cairo_save(cr);
        cairo_clip_preserve(cr);
        cairo_new_path(cr);
        const double w = x1 - x0, h = y1 - y0;
        // The gloss spans 12% to 88% of the width and 4% to 36% of the height, and the clip trims
        // it to the shape.
        ellipse(cr, x0 + w * 0.5, y0 + h * 0.2, w * 0.38, h * 0.16);
        setColor(cr, pal::white.withAlpha(0.42));
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_new_path(cr);
        // The gloss used up the path and the restore does not bring it back, so it is built again
        // for the outline.
        path(cr);
    }
    if (f.outlineWidth > 0) {
        outline(cr, f.outline, f.outlineWidth);
    }
    cairo_new_path(cr);
    cairo_restore(cr);
}

void roundButton(cairo_t* cr, double cx, double cy, double r, const Color& c, bool pressed) {
    const double depth = pressed ? r * 0.03 : r * 0.1;
    const double top = pressed ? r * 0.07 : 0;
    Fill f;
    f.color = pressed ? c.shade(-0.12) : c;
    f.outlineWidth = std::max(3.0, r * 0.07);
    f.shadowDy = pressed ? r * 0.03 : r * 0.06;
    f.shadowBlur = r * 0.08;
    f.depth = depth;
    f.gloss = !pressed;
    // room below for the darker side and the shadow
    const double rr = r - depth / 2 - f.outlineWidth - r * 0.12;
    paint(cr, [&](cairo_t* c2) { circle(c2, cx, cy - depth / 2 - r * 0.06 + top, rr); }, f);
    if (!pressed) {
        // inner ring for a friendly toy look
        cairo_save(cr);
        circle(cr, cx, cy - depth / 2 - r * 0.06, rr * 0.84);
        setColor(cr, pal::white.withAlpha(0.22));
        cairo_set_line_width(cr, std::max(2.0, rr * 0.05));
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

void boxButton(cairo_t* cr, double x, double y, double w, double h, double radius, const Color& c,
               bool pressed) {
    const double depth = pressed ? h * 0.02 : h * 0.08;
    const double top = pressed ? h * 0.06 : 0;
    Fill f;
    f.color = pressed ? c.shade(-0.12) : c;
    f.outlineWidth = std::max(3.0, std::min(w, h) * 0.045);
    f.shadowDy = pressed ? h * 0.02 : h * 0.04;
    f.shadowBlur = std::min(w, h) * 0.06;
    f.depth = depth;
    f.gloss = !pressed;
    const double ow = f.outlineWidth;
    paint(cr, [&](cairo_t* c2) {
        // The height gives up the outline, the side and part of the shadow so that all fit in the
        // box. At 300 x 100 unpressed the face runs from 4.5 to 80.5, and the side and blurred
        // shadow end at 98.5.
        roundedRect(c2, x + ow, y + ow + top, w - 2 * ow, h - 2 * ow - depth - f.shadowDy - f.shadowBlur * 0.5, radius);
    }, f);
}

// Clears the path, and leaves the colour, width, cap and join set on the context for whatever is
// drawn next.
void strokeRound(cairo_t* cr, const Color& c, double width) {
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Takes over p and destroys it, so the caller must not use or free it afterwards.
void strokeKeptPath(cairo_t* cr, cairo_path_t* p, const Color& c, double width) {
    cairo_new_path(cr);
    cairo_append_path(cr, p);
    outline(cr, c, width);
    cairo_path_destroy(p);
}

void maskRing(cairo_t* cr, cairo_pattern_t* mask, int copies, double r, const Color& c, double dy) {
    // Stamps the mask's alpha in one colour at even steps around a circle of radius r, which forms
    // a border once the picture is painted on top. Twelve copies lie 30 degrees apart. The mask
    // still belongs to the caller.
    for (int i = 0; i < copies; ++i) {
        const double a = i * 2 * kPi / copies;
        cairo_save(cr);
        cairo_translate(cr, r * std::cos(a), r * std::sin(a) + dy);
        setColor(cr, c);
        cairo_mask(cr, mask);
        cairo_restore(cr);
    }
}

void sparkle(cairo_t* cr, double cx, double cy, double r, const Color& c) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - r);
    // Both control points sit on one spot near the centre, which pulls each side inwards and
    // leaves four thin points.
    cairo_curve_to(cr, cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy);
    cairo_curve_to(cr, cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r);
    cairo_curve_to(cr, cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy);
    cairo_curve_to(cr, cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r);
    cairo_close_path(cr);
    setColor(cr, c);
    cairo_fill(cr);
}

// Hashes seed and index without keeping any state, so the same pair gives the same number in any
// call order. Unsigned overflow simply wraps. The low 24 bits divided by 2^24 give a result from 0
// up to but never reaching 1.
double rnd(unsigned seed, unsigned index) {
    unsigned x = seed * 747796405u + index * 2891336453u + 12345u;
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return (x & 0xFFFFFF) / double(0x1000000);
}

}  // namespace assetgen::draw
