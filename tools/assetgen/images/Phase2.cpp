// Phase 2: the delivery room's bed, monitor, oxygen and breathing buttons.

#include "Recipe.h"
#include "draw/Art.h"
#include "draw/Body.h"
#include "draw/Params.h"

#include <cmath>

using namespace assetgen::draw;

namespace {

// Lays one open zigzag from (x0, mid) to (x1, mid) and leaves it as the current path for the
// caller to stroke. Image y runs down, so mid - amp is the tallest spike and mid + amp * 0.5 the
// deepest dip. A beat starts and ends at mid, which lets the three join without a jump.
void ecgPath(cairo_t* cr, double x0, double x1, double mid, double amp) {
    const double w = x1 - x0;
    cairo_move_to(cr, x0, mid);
    const int beats = 3;
    for (int b = 0; b < beats; ++b) {
        // With x0 = 0 and w = 300 the beats start at 0, 100 and 200, and their spikes stand at 56,
        // 156 and 256.
        const double bx = x0 + w * b / beats, bw = w / beats;
        cairo_line_to(cr, bx + bw * 0.3, mid);
        cairo_line_to(cr, bx + bw * 0.38, mid - amp * 0.25);
        cairo_line_to(cr, bx + bw * 0.44, mid);
        cairo_line_to(cr, bx + bw * 0.5, mid + amp * 0.3);
        cairo_line_to(cr, bx + bw * 0.56, mid - amp);
        cairo_line_to(cr, bx + bw * 0.62, mid + amp * 0.5);
        cairo_line_to(cr, bx + bw * 0.68, mid);
        cairo_line_to(cr, bx + bw * 0.8, mid - amp * 0.18);
        cairo_line_to(cr, bx + bw * 0.88, mid);
        cairo_line_to(cr, bx + bw, mid);
    }
}
}  // namespace

ASSETGEN_IMAGE_RECIPE(delivery_bed) {
    const double w = spec.width, h = spec.height;
    (void)ctx;
    // image centred at design (405, 328): headboard under the pillow at the top
    Fill head;
    head.color = pal::sky.shade(-0.1);
    head.outlineWidth = 7;
    head.shadowDy = 10;
    // The headboard goes down first because the mattress must cover its lower edge. At h = 500 it
    // ends at 6 + 170 = 176, while the mattress starts at 130.
    paint(cr, [&](cairo_t* c) { roundedRect(c, w * 0.2, 6, w * 0.6, h * 0.34, 50); }, head);
    roundedRect(cr, w * 0.26, 24, w * 0.48, h * 0.2, 30);
    setColor(cr, pal::white.withAlpha(0.5));
    cairo_fill(cr);
    Fill mat;
    mat.color = pal::white;
    mat.outlineWidth = 7;
    mat.shadowDy = 10;
    paint(cr, [&](cairo_t* c) { roundedRect(c, 20, h * 0.26, w - 40, h * 0.62, 50); }, mat);
    // side rail
    roundedRect(cr, 10, h * 0.58, w - 20, 26, 13);
    fillOutline(cr, hex("#C9D1DB"), 5, pal::ink);
}

ASSETGEN_IMAGE_RECIPE(delivery_bed_front) {
    const double w = spec.width, h = spec.height;
    (void)ctx;
    Fill rail;
    rail.color = pal::sky.shade(-0.15);
    rail.outlineWidth = 7;
    rail.shadowDy = 8;
    paint(cr, [&](cairo_t* c) { roundedRect(c, 10, 10, w - 20, h * 0.56, 36); }, rail);
    // Bar centres run evenly from 50 to w - 50, and the - 8 is half the bar's width of 16. With w
    // = 600 they stand at 50, 150, 250, 350, 450 and 550.
    for (int i = 0; i < 6; ++i) {
        roundedRect(cr, 50 + i * (w - 100) / 5.0 - 8, 26, 16, h * 0.4, 8);
        setColor(cr, pal::white.withAlpha(0.55));
        cairo_fill(cr);
    }
    // Each post ends at h * 0.78 and its wheel begins at h * 0.74, so the wheel has to be drawn
    // second to hide the post's end.
    for (int i = 0; i < 2; ++i) {
        const double x = i == 0 ? 80 : w - 80;
        roundedRect(cr, x - 10, h * 0.58, 20, h * 0.2, 6);
        fillOutline(cr, hex("#9AA4B0"), 4, pal::ink);
        circle(cr, x, h * 0.84, h * 0.1);
        fillOutline(cr, pal::ink.shade(0.3), 4, pal::ink);
    }
}

ASSETGEN_IMAGE_RECIPE(gas_cylinder) {
    const double w = spec.width, h = spec.height;
    (void)ctx;
    groundShadow(cr, w / 2, h - 10, w * 0.4, 10, 0.25);
    Fill f;
    f.color = pal::grass;
    f.outlineWidth = 6;
    f.gloss = true;
    // The radius of 0.34w is almost half of the 0.72w width, which turns the ends into near half
    // circles. The collar drawn next reaches down to 0.22h, past the body's top at 0.2h, so no gap
    // shows.
    paint(cr, [&](cairo_t* c) { roundedRect(c, w * 0.14, h * 0.2, w * 0.72, h * 0.76, w * 0.34); }, f);
    roundedRect(cr, w * 0.36, h * 0.1, w * 0.28, h * 0.12, 8);
    fillOutline(cr, hex("#C9D1DB"), 5, pal::ink);
    circle(cr, w / 2, h * 0.09, w * 0.15);
    fillOutline(cr, pal::white, 5, pal::ink);
    cairo_move_to(cr, w / 2, h * 0.09);
    cairo_line_to(cr, w / 2 + w * 0.08, h * 0.07);
    strokeRound(cr, hex("#E0505E"), 5);
    // O2 label
    roundedRect(cr, w * 0.24, h * 0.46, w * 0.52, h * 0.2, 14);
    fillOutline(cr, pal::white, 4, pal::ink);
    TextStyle st;
    st.size = h * 0.11;
    st.fill = pal::grass.shade(-0.4);
    drawText(cr, ctx, "O2", w / 2, h * 0.56, st, w * 0.46);
}

ASSETGEN_IMAGE_RECIPE(oxygen_mask) {
    // The mask hanging on the cylinder, or (on_face) the mask on the mother's face with its tube
    // running to the cylinder; the on-face picture's anchor (0.2, 0.6) sits at design (549, 564).
    const double w = spec.width, h = spec.height;
    (void)ctx;
    const bool onFace = pbool(spec.params, "on_face");
    double cx = w / 2, cy = h * 0.45, r = std::min(w, h) * 0.34;
    if (onFace) {
        // These are the design coordinates of the image's left and bottom edges, worked back from
        // the anchor. With w = 800 and h = 400 they are 389 and 324, which puts the mask at x =
        // 444 - 389 = 55.
        const double left = 549 - 0.2 * w, bottom = 564 - 0.6 * h;
        cx = 444 - left;
        // Design y runs up and image y down, hence the subtraction from h: in the same example 400
        // - (594 - 324) = 130. The mask's x comes to 0.2w - 105, so with its radius of 38 and its
        // outline, a width below about 730 would cut off its left side.
        cy = h - (594 - bottom);
        r = 38;
        // tube to the cylinder (design (687, 520))
        const double tx = 687 - left, ty = h - (520 - bottom);
        // The tube is laid twice along one curve, 20 wide in ink and then 12 wide in colour, which
        // leaves a 4 unit rim on each side. Both copies must keep the same points.
        cairo_move_to(cr, cx + r * 0.8, cy + r * 0.2);
        cairo_curve_to(cr, cx + 120, cy + 90, tx - 80, ty - 60, tx, ty);
        strokeRound(cr, pal::ink, 20);
        cairo_move_to(cr, cx + r * 0.8, cy + r * 0.2);
        cairo_curve_to(cr, cx + 120, cy + 90, tx - 80, ty - 60, tx, ty);
        strokeRound(cr, pal::sky.shade(0.3), 12);
    } else {
        cairo_move_to(cr, cx + r * 0.7, cy + r * 0.5);
        cairo_curve_to(cr, cx + r * 1.2, cy + r * 1.0, cx + r * 1.1, h * 0.9, cx + r * 0.4, h * 0.9);
        strokeRound(cr, pal::ink, 16);
        cairo_move_to(cr, cx + r * 0.7, cy + r * 0.5);
        cairo_curve_to(cr, cx + r * 1.2, cy + r * 1.0, cx + r * 1.1, h * 0.9, cx + r * 0.4, h * 0.9);
        strokeRound(cr, pal::sky.shade(0.3), 9);
        // The strap rises only three quarters of the way to its control points, to cy - 0.9r, so
        // it just clears the mask's top at cy - 0.86r. The mask is painted later and covers both
        // strap ends.
        cairo_move_to(cr, cx - r, cy);
        cairo_curve_to(cr, cx - r * 1.4, cy - r * 1.2, cx + r * 1.4, cy - r * 1.2, cx + r, cy);
        strokeRound(cr, pal::sky.shade(-0.2), 7);
    }
    ellipse(cr, cx, cy, r, r * 0.86);
    setColor(cr, pal::mint.shade(0.3).withAlpha(0.85));
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    ellipse(cr, cx, cy, r * 0.6, r * 0.5);
    setColor(cr, pal::white.withAlpha(0.5));
    cairo_fill(cr);
    circle(cr, cx + r * 0.2, cy + r * 0.35, r * 0.22);
    fillOutline(cr, pal::sky.shade(-0.1), 4, pal::ink);
}

ASSETGEN_IMAGE_RECIPE(monitor) {
    // The heart monitor: its screen on the left (the graph sits at (w / 2.45, h / 2)), a heart
    // and numbers on the right, and a control band at the bottom where the Push and Breathe
    // buttons (design (540, 741) and (660, 741)) are mounted; the image is centred at (626, 820).
    const double w = spec.width, h = spec.height;
    Fill f;
    f.color = hex("#D9DEE5");
    f.outlineWidth = 7;
    f.shadowDy = 6;
    f.depth = 6;
    paint(cr, [&](cairo_t* c) { roundedRect(c, 6, 6, w - 12, h - 22, 30); }, f);
    const double gx = w / 2.45;
    roundedRect(cr, gx - 100, h / 2 - 58, 200, 104, 18);
    fillOutline(cr, hex("#2F4A45"), 5, pal::ink);
    // Four uprights cut the 200 wide screen into five cells of 40, and three level lines cut its
    // height of 104 into four of 26. They share one path and one stroke, so the faint colour does
    // not build up where lines cross.
    for (int i = 1; i < 5; ++i) {
        cairo_move_to(cr, gx - 100 + i * 40, h / 2 - 54);
        cairo_line_to(cr, gx - 100 + i * 40, h / 2 + 42);
    }
    for (int i = 1; i < 4; ++i) {
        cairo_move_to(cr, gx - 96, h / 2 - 58 + i * 26);
        cairo_line_to(cr, gx + 96, h / 2 - 58 + i * 26);
    }
    strokeRound(cr, pal::mint.withAlpha(0.18), 2);
    heartPath(cr, w * 0.86, h / 2 - 30, 40);
    fillOutline(cr, pal::coral, 4, pal::ink);
    TextStyle st;
    st.size = 26;
    st.fill = pal::ink;
    drawText(cr, ctx, "120", w * 0.86, h / 2 + 16, st, 56);
    // control band with two sockets under the buttons
    const double left = 626 - w / 2, top = 820 + h / 2;
    roundedRect(cr, 18, h - 104, w - 36, 80, 24);
    fillOutline(cr, pal::cream.shade(0.3), 4, pal::ink.withAlpha(0.6));
    for (double bx : {540.0, 660.0}) {
        circle(cr, bx - left, top - 741, 34);
        setColor(cr, hex("#B9C2CC"));
        cairo_fill(cr);
    }
    for (int i = 0; i < 3; ++i) {
        circle(cr, w * 0.86 + (i - 1) * 16, h / 2 + 46, 6);
        setColor(cr, i == 0 ? pal::grass : (i == 1 ? pal::sun : pal::sky));
        cairo_fill(cr);
    }
}

ASSETGEN_IMAGE_RECIPE(ecg_line) {
    // The heartbeat trace revealed by the graph, or the bright sweep that runs over it.
    const double w = spec.width, h = spec.height;
    (void)ctx;
    const bool sweep = pbool(spec.params, "sweep");
    if (sweep) {
        // The sweep sits 7 lower than the plain trace but uses the same amplitude. At h = 100 its
        // spikes reach y = 21 and its dips 75, against 14 and 68 for the plain one. The wide faint
        // stroke goes first to make a glow around the thin bright one.
        ecgPath(cr, 4, w - 4, h / 2 + 7, h * 0.36);
        strokeRound(cr, pal::white.withAlpha(0.35), 16);
        ecgPath(cr, 4, w - 4, h / 2 + 7, h * 0.36);
        strokeRound(cr, hex("#FFF6A8"), 5);
    } else {
        ecgPath(cr, 4, w - 4, h / 2, h * 0.36);
        strokeRound(cr, hex("#7CF2B0").withAlpha(0.35), 12);
        ecgPath(cr, 4, w - 4, h / 2, h * 0.36);
        strokeRound(cr, hex("#8CFFC0"), 6);
    }
    (void)kPi;
}
