/*
 * Composes ready-made picture parts from the basic shapes, fills and text helpers, drawing
 * straight onto the caller's cairo context. Sizes such as rims, shadows and outlines are mostly
 * fractions of the part's own size, so a part keeps its look when scaled. Layers are painted back
 * to front, which makes the order of calls matter. Emoji artwork comes from the RecipeContext, and
 * the parts that move the origin or set a clip restore the context afterwards.
 */
#include "draw/Art.h"

#include "Recipe.h"

#include <cmath>

namespace assetgen::draw {

void emoji(cairo_t* cr, RecipeContext& ctx, const std::string& name, double cx, double cy,
           double size, double rotationDeg, bool shadow) {
    // Drawn before the rotation, so the shadow stays level under a tilted icon.
    if (shadow) groundShadow(cr, cx, cy + size * 0.44, size * 0.36, size * 0.07, 0.18);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rotationDeg * kPi / 180);
    ctx.drawEmoji(cr, name, -size / 2, -size / 2, size, size);
    cairo_restore(cr);
}

void stickerEmoji(cairo_t* cr, RecipeContext& ctx, const std::string& name, double cx, double cy,
                  double size, double rotationDeg) {
    // White rim: draw the icon as a mask, dilated by painting it at offsets around a circle.
    cairo_save(cr);
    cairo_push_group(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rotationDeg * kPi / 180);
    ctx.drawEmoji(cr, name, -size / 2, -size / 2, size, size);
    // The group is captured with its rotation, and popping it restores the earlier transform, so
    // the pattern can be painted in the caller's coordinates. The caller of cairo_pop_group owns
    // the pattern, hence the destroy at the end.
    cairo_pattern_t* icon = cairo_pop_group(cr);
    cairo_restore(cr);

    const double rim = size * 0.06;
    cairo_save(cr);
    cairo_push_group(cr);
    // The faint ink ring goes first so that the white one covers it where they overlap; the icon
    // is painted last, over the middle of both. A size of 100 gives a rim of 6.
    maskRing(cr, icon, 16, rim, pal::ink.withAlpha(0.25), rim * 0.4);
    maskRing(cr, icon, 16, rim, pal::white);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_set_source(cr, icon);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(icon);
}

Fill cardFill(double w, double h, const Color& c, double outline) {
    Fill f;
    f.color = c;
    f.outlineWidth = outline;
    f.shadowDy = std::min(w, h) * 0.02;
    f.shadowBlur = std::min(w, h) * 0.03;
    f.depth = std::min(w, h) * 0.025;
    return f;
}

void card(cairo_t* cr, double x, double y, double w, double h, double radius, const Color& c,
          double outline) {
    // the shape, its darker side and its soft shadow all stay inside the box
    const Fill f = cardFill(w, h, c, outline);
    // Half the outline lies outside the path, so it is part of each inset. For a 400 x 200 card
    // with outline 5, cardFill gives blur 6, drop 4 and depth 5: the sides lose 8.5 each, the
    // bottom 17.5 and the top 2.5, leaving a shape of 383 x 180.
    const double side = f.shadowBlur + outline / 2;
    const double below = f.depth + f.shadowDy + f.shadowBlur + outline / 2;
    paint(cr, [&](cairo_t* c2) { roundedRect(c2, x + side, y + outline / 2, w - 2 * side, h - below - outline / 2, radius); }, f);
}

void numberBadge(cairo_t* cr, RecipeContext& ctx, double cx, double cy, double r,
                 const std::string& text, const Color& c) {
    Fill f;
    f.color = c;
    // The floor of 3 keeps small badges outlined: a radius of 20 would give 2.4, while 50 gives 6.
    f.outlineWidth = std::max(3.0, r * 0.12);
    f.shadowDy = r * 0.08;
    f.shadowBlur = r * 0.12;
    f.gloss = true;
    paint(cr, [&](cairo_t* c2) { circle(c2, cx, cy, r); }, f);
    TextStyle st;
    st.size = r * 1.25;
    st.fill = pal::white;
    st.outlineWidth = r * 0.1;
    drawText(cr, ctx, text, cx, cy, st, r * 1.5);
}

void dimBackdrop(cairo_t* cr, double w, double h, double alpha) {
    // The outer radius reaches past the corners, which lie at most 0.71 of the longer side from
    // the centre. An alpha of 0.5 runs from 0.425 in the middle to 0.575 at the outer stop; the
    // clamp matters above about 0.87.
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, std::min(w, h) * 0.2, w / 2,
                                                     h / 2, std::max(w, h) * 0.75);
    cairo_pattern_add_color_stop_rgba(p, 0, pal::ink.r * 0.6, pal::ink.g * 0.6, pal::ink.b * 0.6,
                                      alpha * 0.85);
    cairo_pattern_add_color_stop_rgba(p, 1, pal::ink.r * 0.5, pal::ink.g * 0.5, pal::ink.b * 0.5,
                                      std::min(1.0, alpha * 1.15));
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

void polkaDots(cairo_t* cr, double x, double y, double w, double h, double step, double r,
               const Color& c) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    setColor(cr, c);
    int row = 0;
    // `step` must be positive or the loops don't end. Odd rows shift by half a step, and columns
    // run one step past the right edge so that dots cut by the clip still show. The dots gather in
    // one path and are filled once.
    for (double yy = y + step / 2; yy < y + h; yy += step, ++row) {
        const double off = (row % 2) ? step / 2 : 0;
        for (double xx = x + off; xx < x + w + step; xx += step) circle(cr, xx, yy, r);
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

void woodFloor(cairo_t* cr, double x, double y, double w, double h, const Color& c) {
    vGradient(cr, y, y + h, c.shade(0.1), c.shade(-0.08));
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    const double board = h / 5;
    for (int i = 1; i < 6; ++i) {
        const double yy = y + i * board;
        cairo_move_to(cr, x, yy);
        cairo_line_to(cr, x + w, yy);
        setColor(cr, c.shade(-0.18).withAlpha(0.5));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // Joints of the board above this line, in the colour and width set for it. Odd boards
        // shift by 0.12 of the width so that joints don't line up: the first is at 0.27 instead of
        // 0.15.
        for (int k = 0; k < 4; ++k) {
            const double xx = x + w * (0.15 + 0.27 * k + ((i % 2) ? 0.12 : 0));
            cairo_move_to(cr, xx, yy - board);
            cairo_line_to(cr, xx, yy);
            cairo_stroke(cr);
        }
    }
    // a bright edge where the floor meets the wall
    cairo_rectangle(cr, x, y, w, 8);
    setColor(cr, pal::white.withAlpha(0.6));
    cairo_fill(cr);
}

void playTriangle(cairo_t* cr, double cx, double cy, double s, const Color& c) {
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, cx - s * 0.32, cy - s * 0.42);
    cairo_line_to(cr, cx + s * 0.45, cy);
    cairo_line_to(cr, cx - s * 0.32, cy + s * 0.42);
    cairo_close_path(cr);
    setColor(cr, c);
    // The round-joined stroke in the fill colour is what rounds the corners, and it adds half its
    // width all round: for s = 100 that is 8, so the triangle spans cx - 40 to cx + 53 and is 100
    // tall.
    cairo_set_line_width(cr, s * 0.16);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

void fatArrow(cairo_t* cr, double cx, double cy, double s, const Color& c) {
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, cx - s * 0.42, cy - s * 0.14);
    cairo_line_to(cr, cx + s * 0.02, cy - s * 0.14);
    cairo_line_to(cr, cx + s * 0.02, cy - s * 0.36);
    cairo_line_to(cr, cx + s * 0.44, cy);
    cairo_line_to(cr, cx + s * 0.02, cy + s * 0.36);
    cairo_line_to(cr, cx + s * 0.02, cy + s * 0.14);
    cairo_line_to(cr, cx - s * 0.42, cy + s * 0.14);
    cairo_close_path(cr);
    setColor(cr, c);
    // Same rounding as in playTriangle, with 5 added all round for s = 100: the shaft becomes 38
    // thick and the head 82 tall.
    cairo_set_line_width(cr, s * 0.1);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

void crossMark(cairo_t* cr, double cx, double cy, double s, const Color& c, double width) {
    cairo_save(cr);
    cairo_move_to(cr, cx - s / 2, cy - s / 2);
    cairo_line_to(cr, cx + s / 2, cy + s / 2);
    cairo_move_to(cr, cx + s / 2, cy - s / 2);
    cairo_line_to(cr, cx - s / 2, cy + s / 2);
    // Both bars are subpaths of a single stroke, so a translucent colour doesn't build up where
    // they cross.
    strokeRound(cr, c, width);
    cairo_restore(cr);
}

}  // namespace assetgen::draw
