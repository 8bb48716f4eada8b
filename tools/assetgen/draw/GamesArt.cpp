/*
 * Draws cartoon picture parts straight onto a cairo context, from text labels and cards to
 * pictograms, backdrops and small characters. Callers give position, size and colours; line widths
 * and offsets mostly follow from the size, often with a floor so that small drawings keep a
 * visible outline. Solid bodies go through paint() with a path callback and details are laid over
 * them, so the order of calls decides what covers what. Bigger pieces reuse smaller ones: hintCard
 * builds on panel and label, tiltPhone on arcArrow, jelly and kidHead on cuteFace. Scattered parts
 * take their numbers from rnd(), so a seed repeats its picture.
 */
#include "draw/GamesArt.h"

#include "Recipe.h"

#include <algorithm>
#include <cmath>

namespace assetgen::draw::games {

double label(cairo_t* cr, RecipeContext& ctx, const std::string& text, double cx, double cy,
             double size, const Color& fill, double maxWidth, const std::string& face,
             const Color& outline) {
    TextStyle st;
    st.face = face;
    st.size = size;
    st.fill = fill;
    st.outline = outline;
    // Size 50 gives an outline of 4; below size 25 the floor of 2 takes over.
    st.outlineWidth = std::max(2.0, size * 0.08);
    st.shadowDy = size * 0.06;
    st.shadow = pal::ink.withAlpha(0.3);
    return drawText(cr, ctx, text, cx, cy, st, maxWidth);
}

void panel(cairo_t* cr, double x, double y, double w, double h, double r, const Color& c,
           double outline) {
    paint(cr, [&](cairo_t* k) { roundedRect(k, x, y, w, h, r); }, cardFill(w, h, c, outline));
}

void plaque(cairo_t* cr, double x, double y, double w, double h, double r, const Color& body,
            const Color& inset, double m) {
    Fill f;
    f.color = body;
    f.outlineWidth = std::max(3.0, std::min(w, h) * 0.045);
    f.shadowDy = std::min(w, h) * 0.04;
    f.shadowBlur = std::min(w, h) * 0.05;
    f.depth = std::min(w, h) * 0.05;
    f.gloss = true;
    // The face is shortened by what hangs below it, so the side and the dropped shadow end at y +
    // h. For a 200 x 100 plaque the depth is 5 and shadowDy is 4, which leaves a face 91 high. The
    // shadow's blur and half the outline still reach past the box.
    const double d = f.depth + f.shadowDy;
    paint(cr, [&](cairo_t* c) { roundedRect(c, x, y, w, h - d, r); }, f);
    // A margin of zero or less leaves the inset out.
    if (m > 0) {
        Fill in;
        in.color = inset;
        in.outlineWidth = std::max(2.0, f.outlineWidth * 0.6);
        in.outline = body.shade(-0.35);
        // Taking m off the radius as well keeps the inset's corners parallel to the body's, down
        // to a floor of 4.
        paint(cr, [&](cairo_t* c) { roundedRect(c, x + m, y + m, w - 2 * m, h - d - 2 * m, std::max(4.0, r - m)); }, in);
    }
}

Box hintCard(cairo_t* cr, RecipeContext& ctx, double w, double h, const std::string& title,
             const std::string& caption, const Color& theme) {
    // Spacing is in units of m, 3% of the width, while the band and ribbon heights follow h. On a
    // 1000 x 1000 card m is 30, the band runs from y 66 to 216 and the ribbon starts at 782.
    const double m = w * 0.03;
    panel(cr, m, m, w - 2 * m, h - 2 * m - h * 0.02, w * 0.08, pal::cream, std::max(5.0, w * 0.012));
    // header band
    const double hh = h * 0.15;
    Fill band;
    band.color = theme;
    band.outlineWidth = std::max(4.0, w * 0.01);
    band.gloss = true;
    paint(cr, [&](cairo_t* c) { roundedRect(c, m * 2.2, m * 2.2, w - m * 4.4, hh, hh * 0.45); }, band);
    label(cr, ctx, title, w / 2, m * 2.2 + hh * 0.5, hh * 0.56, pal::white, w - m * 9);
    // caption ribbon
    const double ch = h * 0.12, cy = h - m * 2.6 - h * 0.02 - ch;
    Fill rib;
    rib.color = pal::sun;
    rib.outlineWidth = std::max(4.0, w * 0.01);
    rib.shadowDy = 4;
    paint(cr, [&](cairo_t* c) { roundedRect(c, m * 3, cy, w - m * 6, ch, ch / 2); }, rib);
    label(cr, ctx, caption, w / 2, cy + ch / 2, ch * 0.42, pal::white, w - m * 10, "Carter One",
          pal::ink);
    // The picture area is what remains between band and ribbon, with a gap of m at each end: on
    // the 1000 x 1000 card it starts at y 246 and is 506 high. The height works out as 0.71 h -
    // 0.204 w, so a card must be taller than about 0.29 w to have any picture area.
    Box b;
    b.x = m * 3;
    b.y = m * 2.2 + hh + m;
    b.w = w - m * 6;
    b.h = cy - m - b.y;
    // picture well
    roundedRect(cr, b.x, b.y, b.w, b.h, w * 0.05);
    vGradient(cr, b.y, b.y + b.h, theme.shade(0.75), theme.shade(0.5));
    cairo_fill(cr);
    return b;
}

void tapFinger(cairo_t* cr, RecipeContext& ctx, double x, double y, double size) {
    // rings around the tip
    for (int k = 1; k <= 2; ++k) {
        // The radii are 0.17 and 0.29 of size. Angles grow clockwise because y points down, so 0.9
        // pi to 2.1 pi passes over the top and leaves the ring open below, where the hand is.
        cairo_arc(cr, x, y, size * 0.12 * k + size * 0.05, kPi * 0.9, kPi * 2.1);
        strokeRound(cr, pal::white.withAlpha(0.9), size * 0.05);
    }
    cairo_save(cr);
    // The icon goes into a group so that its alpha can serve as a stencil. maskRing stamps twelve
    // white copies around it as a border, and the icon is painted over them afterwards; the other
    // way round the white would hide it.
    cairo_push_group(cr);
    // the icon's fingertip sits at about (0.42, 0.06) of its box
    ctx.drawEmoji(cr, "backhand-index-pointing-up", x - size * 0.42, y - size * 0.04, size, size);
    cairo_pattern_t* p = cairo_pop_group(cr);
    maskRing(cr, p, 12, size * 0.035, pal::white);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    // cairo_pop_group handed over a reference, which is dropped here. The context holds its own
    // since cairo_set_source.
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void arcArrow(cairo_t* cr, double cx, double cy, double r, double a0, double a1, double width,
              const Color& c) {
    const double d0 = a0 * kPi / 180, d1 = a1 * kPi / 180;
    const double dir = d1 > d0 ? 1 : -1;
    // Angle taken up by the head: arc length over radius, signed with the direction. With r 52 and
    // width 8 it is 8.8 / 52 = 0.17 rad, about 10 degrees. The sweep from a0 to a1 must be larger
    // than this, or the shaft's end passes its start and cairo goes round almost the whole circle.
    const double head = width * 1.1 / r * dir;
    cairo_new_path(cr);
    // cairo_arc only turns towards larger angles and adds full turns to get there, so an arrow
    // running the other way needs cairo_arc_negative.
    if (dir > 0) cairo_arc(cr, cx, cy, r, d0, d1 - head);
    else cairo_arc_negative(cr, cx, cy, r, d0, d1 - head);
    // The wider ink stroke goes first and leaves a rim of 3 on each side of the coloured one.
    // Stroking uses up the path, so the arc is built again for the second pass.
    strokeRound(cr, pal::ink, width + 6);
    cairo_new_path(cr);
    if (dir > 0) cairo_arc(cr, cx, cy, r, d0, d1 - head);
    else cairo_arc_negative(cr, cx, cy, r, d0, d1 - head);
    strokeRound(cr, c, width);
    // head: a triangle at d1 pointing along the arc
    const double ex = cx + r * std::cos(d1), ey = cy + r * std::sin(d1);
    // The base lies 1.2 head angles back while the shaft stops at 1.0, so the two overlap and no
    // gap shows.
    const double bx = cx + r * std::cos(d1 - head * 1.2), by = cy + r * std::sin(d1 - head * 1.2);
    const double tx = ex - bx, ty = ey - by, tl = std::hypot(tx, ty);
    // (ux, uy) points along the arrow and (nx, ny) across it. The tip runs 0.4 widths past d1 and
    // the base is 2.2 widths broad.
    const double ux = tx / tl, uy = ty / tl, nx = -uy, ny = ux;
    cairo_move_to(cr, ex + ux * width * 0.4, ey + uy * width * 0.4);
    cairo_line_to(cr, bx + nx * width * 1.1, by + ny * width * 1.1);
    cairo_line_to(cr, bx - nx * width * 1.1, by - ny * width * 1.1);
    cairo_close_path(cr);
    fillOutline(cr, c, 3, pal::ink);
}

void tiltPhone(cairo_t* cr, RecipeContext& ctx, double cx, double cy, double size, double deg,
               bool forward) {
    (void)ctx;
    const double pw = size * 0.42, ph = size * 0.74;
    cairo_save(cr);
    // The phone is drawn around the origin in a turned frame. The restore before the arrows keeps
    // them in place whatever deg is.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, deg * kPi / 180);
    Fill body;
    body.color = pal::ink.shade(0.25);
    body.outlineWidth = 5;
    body.outline = pal::ink;
    body.shadowDy = 5;
    paint(cr, [&](cairo_t* c) { roundedRect(c, -pw / 2, -ph / 2, pw, ph, pw * 0.2); }, body);
    // The screen starts 10% down and takes 78% of the height, which leaves a strip of 12% at the
    // foot for the dot.
    roundedRect(cr, -pw / 2 + pw * 0.1, -ph / 2 + ph * 0.1, pw * 0.8, ph * 0.78, pw * 0.08);
    vGradient(cr, -ph / 2, ph / 2, pal::sky.shade(0.3), pal::mint.shade(0.2));
    cairo_fill(cr);
    circle(cr, 0, ph / 2 - ph * 0.055, pw * 0.06);
    setColor(cr, pal::white.withAlpha(0.8));
    cairo_fill(cr);
    cairo_restore(cr);
    // The forward arrow's centre is lowered by 0.1 of size, so its arc peaks 0.45 of size above
    // cy, just over the top of an upright phone at 0.37.
    if (forward) {
        // one arrow over the top: tip the phone away
        arcArrow(cr, cx, cy + size * 0.1, size * 0.55, -140, -60, size * 0.08, pal::mint.shade(-0.1));
    } else {
        // Both arrows start near the top and run outwards and down, this one anticlockwise to -160
        // degrees and the next clockwise to -20.
        arcArrow(cr, cx, cy, size * 0.52, -120, -160, size * 0.08, pal::coral);
        arcArrow(cr, cx, cy, size * 0.52, -60, -20, size * 0.08, pal::coral);
    }
}

void skyWithClouds(cairo_t* cr, double w, double h, const Color& top, const Color& bottom,
                   unsigned seed, int clouds, bool wrap) {
    vGradient(cr, 0, h, top, bottom);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    if (wrap) {
        // a seamless tile: the same colour at both ends
        vGradient(cr, 0, h, top, top);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_fill(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, 1);
        // The bottom colour sits halfway, so the first and last rows match when tiles are stacked.
        // These stops are opaque whatever alpha the colours carry.
        cairo_pattern_add_color_stop_rgba(p, 0.5, bottom.r, bottom.g, bottom.b, 1);
        cairo_pattern_add_color_stop_rgba(p, 1, top.r, top.g, top.b, 1);
        cairo_set_source(cr, p);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    Fill cl;
    cl.color = pal::white;
    cl.gradient = false;
    for (int i = 0; i < clouds; ++i) {
        // Each cloud owns four random slots, i * 4 to i * 4 + 3, for width, x, y and opacity, so
        // no two clouds share a number.
        const double cw = w * (0.22 + 0.16 * rnd(seed, i * 4));
        const double chh = cw * 0.42;
        // Up to a fifth of the cloud's width may hang over the left or right edge.
        const double x = rnd(seed, i * 4 + 1) * (w - cw * 0.6) - cw * 0.2;
        // A cloud starts in the upper 70% of its own share of the height, which keeps them spread
        // out: with h 900 and 3 clouds the second starts between 300 and 510.
        const double y = (i + rnd(seed, i * 4 + 2) * 0.7) * h / clouds;
        const double a = 0.55 + 0.35 * rnd(seed, i * 4 + 3);
        cl.color = pal::white.withAlpha(a);
        // When wrapping, copies one height above and below are tried too, so a cloud cut off at
        // the bottom comes back at the top. One that is 120 high at y 810 of 900 is also drawn at
        // -90, where its last 30 units show.
        for (int k = -1; k <= 1; ++k) {
            if (!wrap && k != 0) continue;
            const double yy = y + k * h;
            if (yy + chh < 0 || yy > h) continue;
            paint(cr, [&](cairo_t* c) { cloudPath(c, x, yy, cw, chh, 4); }, cl);
        }
    }
}

void flower(cairo_t* cr, double cx, double cy, double r, const Color& petals) {
    for (int i = 0; i < 5; ++i) {
        // The quarter turn back puts the first petal at the top. Centres at 0.55 r and a petal
        // radius of 0.45 r make the petals reach exactly r before the outline.
        const double a = i * 2 * kPi / 5 - kPi / 2;
        circle(cr, cx + r * 0.55 * std::cos(a), cy + r * 0.55 * std::sin(a), r * 0.45);
    }
    // circle() opens a new subpath each time, so the five petals collect in one path and are
    // filled together here.
    fillOutline(cr, petals, std::max(1.5, r * 0.12), petals.shade(-0.4));
    circle(cr, cx, cy, r * 0.32);
    fillOutline(cr, pal::sun.shade(-0.05), std::max(1.0, r * 0.08), pal::ink.withAlpha(0.6));
}

void grassBand(cairo_t* cr, double w, double y0, double y1, unsigned seed) {
    const Color g = pal::grass.shade(0.2);
    const int bumps = 9;
    // Continues from the current point, which must be (0, y0 + 10). The heights come from rnd with
    // a fixed seed and index, so both calls trace the same line. Each curve peaks at y0 + 2.5 -
    // 0.75 * up, that is 5 to 17 above y0.
    auto bumpyTop = [&] {
        for (int i = 0; i < bumps; ++i) {
            const double x0 = w * i / bumps, x1 = w * (i + 1) / bumps;
            const double up = 10 + 16 * rnd(seed, i);
            cairo_curve_to(cr, x0 + (x1 - x0) * 0.25, y0 - up, x0 + (x1 - x0) * 0.75, y0 - up, x1, y0 + 10);
        }
    };
    cairo_new_path(cr);
    cairo_move_to(cr, 0, y1);
    cairo_line_to(cr, 0, y0 + 10);
    bumpyTop();
    cairo_line_to(cr, w, y1);
    cairo_close_path(cr);
    // Starting at y0 - 20 puts even the highest bump inside the gradient.
    vGradient(cr, y0 - 20, y1, g.shade(0.15), g.shade(-0.12));
    cairo_fill(cr);
    // Only the bumpy top is outlined: the band's sides and foot are the picture's edges, where
    // tiles laid side by side meet.
    cairo_move_to(cr, 0, y0 + 10);
    bumpyTop();
    setColor(cr, pal::grass.shade(-0.35));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // tufts and flowers
    const Color fl[] = {pal::rose, pal::white, pal::sun, pal::lavender};
    const int n = static_cast<int>(w / 60);
    for (int i = 0; i < n; ++i) {
        const double x = rnd(seed + 3, i) * w, y = y0 + 26 + rnd(seed + 5, i) * (y1 - y0 - 40);
        // Matters for a shallow band, less than 36 deep. At a depth of 30, y falls between y0 + 16
        // and y0 + 26, and whatever lies past y0 + 20 is dropped.
        if (y > y1 - 10) continue;
        // Every third item is a flower and the rest are tufts of three blades. Stepping i by 3
        // still goes through all four colours. Index i + 40 keeps flower sizes apart from the bump
        // heights, which use 0 to 8 of the same seed.
        if (i % 3 == 0) flower(cr, x, y, 9 + 5 * rnd(seed, i + 40), fl[i % 4]);
        else {
            cairo_move_to(cr, x - 8, y + 6);
            cairo_line_to(cr, x - 3, y - 8);
            cairo_move_to(cr, x, y + 6);
            cairo_line_to(cr, x + 2, y - 12);
            cairo_move_to(cr, x + 7, y + 6);
            cairo_line_to(cr, x + 9, y - 6);
            strokeRound(cr, pal::grass.shade(-0.2), 4);
        }
    }
}

void toyBlock(cairo_t* cr, double x, double y, double w, double h, const Color& c) {
    Fill f;
    f.color = c;
    f.outlineWidth = std::max(2.5, std::min(w, h) * 0.06);
    f.depth = h * 0.1;
    f.gloss = true;
    // The face gives up the depth so that the darker side ends at y + h: a block 100 high has a
    // face of 90 above a side of 10.
    paint(cr, [&](cairo_t* cc) { roundedRect(cc, x, y, w, h - f.depth, std::min(w, h) * 0.22); }, f);
}

void cuteFace(cairo_t* cr, double cx, double cy, double s, int face) {
    const double ex = s * 0.22, ey = cy - s * 0.06, er = s * 0.1;
    // sd mirrors the eyes and cheeks to the left and right of cx.
    for (int sd = -1; sd <= 1; sd += 2) {
        if (face == 1) {
            // happy closed eyes
            cairo_arc(cr, cx + sd * ex, ey + er * 0.3, er * 0.9, kPi * 1.1, kPi * 1.9);
            strokeRound(cr, pal::ink, std::max(2.0, s * 0.05));
        } else {
            ellipse(cr, cx + sd * ex, ey, er * 0.85, er * (face == 3 ? 1.25 : 1.1));
            setColor(cr, pal::ink);
            cairo_fill(cr);
            // The glint's offset is not multiplied by sd, so both eyes shine on the same side, as
            // if lit by one lamp.
            circle(cr, cx + sd * ex + er * 0.3, ey - er * 0.4, er * 0.35);
            setColor(cr, pal::white);
            cairo_fill(cr);
        }
        ellipse(cr, cx + sd * ex * 1.55, cy + s * 0.1, s * 0.08, s * 0.05);
        setColor(cr, pal::rose.shade(-0.1).withAlpha(0.6));
        cairo_fill(cr);
    }
    const double my = cy + s * 0.13;
    // Face 3 gets a round open mouth, 2 a smile with the tongue laid over it, 1 a filled grin, and
    // any other value the plain smile.
    if (face == 3) {
        ellipse(cr, cx, my + s * 0.03, s * 0.07, s * 0.09);
        setColor(cr, pal::ink);
        cairo_fill(cr);
    } else if (face == 2) {
        cairo_arc(cr, cx, my - s * 0.02, s * 0.12, kPi * 0.1, kPi * 0.9);
        strokeRound(cr, pal::ink, std::max(2.0, s * 0.05));
        ellipse(cr, cx + s * 0.03, my + s * 0.1, s * 0.06, s * 0.07);
        setColor(cr, pal::coral);
        cairo_fill(cr);
    } else {
        cairo_new_path(cr);
        cairo_arc(cr, cx, my - s * 0.04, s * 0.13, kPi * 0.15, kPi * 0.85);
        if (face == 1) {
            // Closing the arc with a straight line turns the smile into an area that can be
            // filled.
            cairo_close_path(cr);
            setColor(cr, pal::ink);
            cairo_fill(cr);
        } else {
            strokeRound(cr, pal::ink, std::max(2.0, s * 0.05));
        }
    }
}

void jelly(cairo_t* cr, double cx, double cy, double r, const Color& c, int shape, int face) {
    groundShadow(cr, cx, cy + r * 0.92, r * 0.8, r * 0.12, 0.18);
    // Used both by paint(), which calls it several times, and as the clip for the shine, so it
    // must build the same path on each call. Unknown shapes fall through to the dome.
    auto path = [&](cairo_t* k) {
        cairo_new_path(k);
        switch (shape) {
            case 1: ellipse(k, cx, cy, r * 0.95, r * 0.9); break;
            case 2:  // drop, point up
                cairo_move_to(k, cx, cy - r * 1.0);
                cairo_curve_to(k, cx + r * 0.35, cy - r * 0.55, cx + r * 0.95, cy - r * 0.05, cx + r * 0.9, cy + r * 0.35);
                cairo_curve_to(k, cx + r * 0.85, cy + r * 0.85, cx - r * 0.85, cy + r * 0.85, cx - r * 0.9, cy + r * 0.35);
                cairo_curve_to(k, cx - r * 0.95, cy - r * 0.05, cx - r * 0.35, cy - r * 0.55, cx, cy - r * 1.0);
                cairo_close_path(k);
                break;
            case 3:  // bean: wide and low with a dip on top
                cairo_move_to(k, cx - r * 0.95, cy + r * 0.2);
                cairo_curve_to(k, cx - r * 1.0, cy - r * 0.75, cx - r * 0.35, cy - r * 0.8, cx, cy - r * 0.5);
                cairo_curve_to(k, cx + r * 0.35, cy - r * 0.8, cx + r * 1.0, cy - r * 0.75, cx + r * 0.95, cy + r * 0.2);
                cairo_curve_to(k, cx + r * 0.9, cy + r * 0.8, cx - r * 0.9, cy + r * 0.8, cx - r * 0.95, cy + r * 0.2);
                cairo_close_path(k);
                break;
            case 4: softStarPath(k, cx, cy + r * 0.05, r * 1.0, 0); break;
            default:  // dome with a wavy skirt
                cairo_move_to(k, cx - r * 0.95, cy + r * 0.55);
                cairo_curve_to(k, cx - r * 1.0, cy - r * 0.95, cx + r * 1.0, cy - r * 0.95, cx + r * 0.95, cy + r * 0.55);
                // The four scallops run from right to left, each 0.475 r wide, which adds up to
                // the 1.9 r between the dome's sides.
                for (int i = 0; i < 4; ++i) {
                    const double x0 = cx + r * 0.95 - i * r * 0.475, x1 = x0 - r * 0.475;
                    cairo_curve_to(k, x0, cy + r * 0.85, x1, cy + r * 0.85, x1, cy + r * 0.6);
                }
                cairo_close_path(k);
                break;
        }
    };
    Fill f;
    f.color = c;
    f.outlineWidth = std::max(3.0, r * 0.07);
    f.outline = c.shade(-0.55);
    // The shine is drawn by hand below, so paint()'s own gloss stays off.
    f.gloss = false;
    paint(cr, path, f);
    // jelly shine: a big soft highlight and a small bright dot
    cairo_save(cr);
    path(cr);
    cairo_clip(cr);
    ellipse(cr, cx - r * 0.35, cy - r * 0.42, r * 0.26, r * 0.16);
    setColor(cr, pal::white.withAlpha(0.55));
    cairo_fill(cr);
    circle(cr, cx - r * 0.08, cy - r * 0.55, r * 0.07);
    setColor(cr, pal::white.withAlpha(0.8));
    cairo_fill(cr);
    ellipse(cr, cx, cy + r * 0.75, r * 0.9, r * 0.3);
    setColor(cr, c.shade(-0.2).withAlpha(0.4));
    cairo_fill(cr);
    cairo_restore(cr);
    cuteFace(cr, cx, cy + r * 0.08, r * 1.1, face);
}

void balloon(cairo_t* cr, double cx, double cy, double rx, double ry, const Color& c,
             double len, double sway) {
    // string first so the knot covers its top
    const double kx = cx, ky = cy + ry;
    cairo_new_path(cr);
    cairo_move_to(cr, kx, ky + ry * 0.08);
    // The control points lie on opposite sides of kx, which gives the wave. The string ends 0.8
    // sway to the side, and a sway of 0 makes it straight.
    cairo_curve_to(cr, kx + sway, ky + len * 0.35, kx - sway * 0.6, ky + len * 0.65, kx + sway * 0.8, ky + len);
    strokeRound(cr, pal::ink.shade(0.2), std::max(4.0, rx * 0.06));
    Fill f;
    f.color = c;
    f.outlineWidth = std::max(3.0, rx * 0.05);
    f.outline = c.shade(-0.5);
    f.shadowDy = rx * 0.05;
    f.shadowBlur = rx * 0.06;
    paint(cr, [&](cairo_t* k) {
        cairo_move_to(k, cx, cy + ry);
        cairo_curve_to(k, cx - rx * 0.6, cy + ry * 0.85, cx - rx * 1.05, cy + ry * 0.25, cx - rx, cy - ry * 0.2);
        cairo_curve_to(k, cx - rx * 0.95, cy - ry * 0.8, cx - rx * 0.5, cy - ry, cx, cy - ry);
        cairo_curve_to(k, cx + rx * 0.5, cy - ry, cx + rx * 0.95, cy - ry * 0.8, cx + rx, cy - ry * 0.2);
        cairo_curve_to(k, cx + rx * 1.05, cy + ry * 0.25, cx + rx * 0.6, cy + ry * 0.85, cx, cy + ry);
        cairo_close_path(k);
    }, f);
    // shine
    ellipse(cr, cx - rx * 0.42, cy - ry * 0.42, rx * 0.18, ry * 0.28);
    setColor(cr, pal::white.withAlpha(0.65));
    cairo_fill(cr);
    circle(cr, cx - rx * 0.2, cy - ry * 0.72, rx * 0.07);
    setColor(cr, pal::white.withAlpha(0.8));
    cairo_fill(cr);
    // knot
    cairo_move_to(cr, kx, ky - ry * 0.02);
    cairo_line_to(cr, kx - rx * 0.14, ky + ry * 0.1);
    cairo_line_to(cr, kx + rx * 0.14, ky + ry * 0.1);
    cairo_close_path(cr);
    fillOutline(cr, c.shade(-0.1), std::max(2.0, rx * 0.04), c.shade(-0.5));
}

void kidHead(cairo_t* cr, double cx, double cy, double r, const Color& skin, const Color& hair) {
    // ears
    for (int sd = -1; sd <= 1; sd += 2) {
        // Ears come before the head, which then covers their inner part: they span 0.75 r to 1.15
        // r from the centre line.
        circle(cr, cx + sd * r * 0.95, cy + r * 0.08, r * 0.2);
        fillOutline(cr, skin, std::max(2.0, r * 0.06), skin.shade(-0.45));
    }
    circle(cr, cx, cy, r);
    fillOutline(cr, skin, std::max(2.5, r * 0.07), skin.shade(-0.45));
    // hair cap with a curl
    cairo_new_path(cr);
    // The arc passes over the top from left to right, and the two curves come back along the
    // forehead as an uneven fringe.
    cairo_arc(cr, cx, cy, r * 1.02, kPi * 1.02, kPi * 1.98);
    cairo_curve_to(cr, cx + r * 0.7, cy - r * 0.45, cx + r * 0.2, cy - r * 0.55, cx, cy - r * 0.4);
    cairo_curve_to(cr, cx - r * 0.3, cy - r * 0.6, cx - r * 0.8, cy - r * 0.4, cx - r * 1.0, cy - r * 0.06);
    cairo_close_path(cr);
    fillOutline(cr, hair, std::max(2.0, r * 0.06), hair.shade(-0.45));
    // The face is lowered by 0.2 r to leave room for the hair.
    cuteFace(cr, cx, cy + r * 0.2, r * 1.3, 0);
}

}  // namespace assetgen::draw::games
