// SumOn: the playroom with its toy box (the container the blocks fall into), the target board
// and the number block, and the hint card.

#include "Recipe.h"
#include "draw/GamesArt.h"
#include "draw/Params.h"

#include <cmath>
#include <string>

using namespace assetgen::draw;
using namespace assetgen::draw::games;

namespace {

double Y(double y) { return 1024 - y; }

void numberBlock(cairo_t* cr, assetgen::RecipeContext& ctx, double x, double y, double w, double h,
                 const Color& c, const std::string& n) {
    toyBlock(cr, x, y, w, h, c);
    if (!n.empty()) label(cr, ctx, n, x + w / 2, y + h * 0.44, h * 0.55, pal::white, 0, "Cars");
}

}  // namespace

ASSETGEN_IMAGE_RECIPE(sumon_room) {
    // The playroom and the open toy box the blocks fall into, drawn so that it fits every board:
    // - the side walls' inner faces stand at design x 120 and 668, the wide boards' walls; the
    //   narrow boards' stacks (walls at 180 and 600) stand in the middle, clear of them;
    // - the box's floor is seen from above, from its front edge at design y 150 back to the back
    //   wall at y 200: blocks resting on y 200 stand at its back, those of the tall narrow board
    //   (floor at y 150) at its front edge, and nothing is drawn over either.
    const double w = spec.width, h = spec.height;
    (void)ctx;
    vGradient(cr, 0, h, pal::lavender.shade(0.45), pal::lavender.shade(0.25));
    cairo_paint(cr);
    setColor(cr, pal::white.withAlpha(0.3));
    for (double x = 0; x < w; x += 64) cairo_rectangle(cr, x, 0, 28, h);
    cairo_fill(cr);
    woodFloor(cr, 0, Y(150), w, 150, pal::wood.shade(0.2));
    // the back wall of the box, from the floor's back edge up
    Fill back;
    back.color = pal::sky.shade(0.35);
    back.outlineWidth = 6;
    back.shadowDy = 10;
    paint(cr, [&](cairo_t* k) { roundedRect(k, 108, Y(790), 572, 600, 26); }, back);
    roundedRect(cr, 120, Y(770), 548, 570, 20);
    setColor(cr, pal::white.withAlpha(0.45));
    cairo_fill(cr);
    roundedRect(cr, 120, Y(770), 548, 570, 20);
    dotsInPath(cr, 46, 5, pal::sky.withAlpha(0.5));
    // the box's floor, lit at the front and shaded where it meets the back wall
    cairo_rectangle(cr, 120, Y(200), 548, 50);
    vGradient(cr, Y(200), Y(150), pal::sun.shade(0.1), pal::sun.shade(0.45));
    cairo_fill(cr);
    for (double y : {184.0, 167.0}) {
        cairo_move_to(cr, 120, Y(y));
        cairo_line_to(cr, 668, Y(y));
        strokeRound(cr, pal::sun.shade(-0.12).withAlpha(0.45), 3);
    }
    cairo_move_to(cr, 120, Y(200));
    cairo_line_to(cr, 668, Y(200));
    strokeRound(cr, pal::ink.withAlpha(0.35), 4);
    // the side walls, seen edge on
    for (double x : {96.0, 668.0}) {
        Fill post;
        post.color = pal::coral;
        post.outlineWidth = 6;
        post.gloss = true;
        paint(cr, [&](cairo_t* k) { roundedRect(k, x, Y(800), 24, 665, 12); }, post);
    }
    // the front board, below the floor's front edge
    Fill front;
    front.color = pal::sun;
    front.outlineWidth = 6;
    front.depth = 8;
    front.shadowDy = 6;
    paint(cr, [&](cairo_t* k) { roundedRect(k, 84, Y(150), 620, 72, 16); }, front);
    const Color dots[] = {pal::rose, pal::mint, pal::sky, pal::lavender};
    for (int i = 0; i < 8; ++i) {
        circle(cr, 130 + i * 75, Y(114), 9);
        fillOutline(cr, dots[i % 4], 3, pal::ink);
    }
    // toys around the box
    emoji(cr, ctx, "teddy-bear", 46, Y(190), 86, -8, true);
    emoji(cr, ctx, "abacus", 724, Y(196), 86, 6, true);
}

ASSETGEN_IMAGE_RECIPE(sumon_target) {
    // The target board: an "equals" target on the left, a slot for the number on the right.
    // `slotX`, `slotY`: the number's centre in image pixels (y down).
    const double w = spec.width, h = spec.height;
    const double slotX = pnum(spec.params, "slotX", w / 1.6), slotY = pnum(spec.params, "slotY", h * 0.56);
    plaque(cr, 4, 4, w - 8, h - 4, h * 0.4, pal::mint, pal::mint, 0);
    emoji(cr, ctx, "bullseye", h * 0.5, h * 0.44, h * 0.72, 0, false);
    emoji(cr, ctx, "heavy-equals-sign", h * 1.08, h * 0.44, h * 0.42, 0, false);
    roundedRect(cr, slotX - w * 0.2, slotY - h * 0.34, w * 0.4, h * 0.58, h * 0.22);
    setColor(cr, pal::berry);
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    sparkle(cr, w - h * 0.22, h * 0.24, h * 0.1, pal::white);
}

ASSETGEN_IMAGE_RECIPE(sumon_block) {
    // The number block (the number is written on it by the game).
    const double w = spec.width, h = spec.height;
    numberBlock(cr, ctx, 1, 1, w - 2, h - 2, named(pstr(spec.params, "color", "ocean")), "");
}

ASSETGEN_IMAGE_RECIPE(sumon_hint) {
    const double w = spec.width, h = spec.height;
    const Box b = hintCard(cr, ctx, w, h, pstr(spec.params, "title", "Sum On"),
                           pstr(spec.params, "caption", "Tap blocks that make the number!"), pal::lavender);
    const double s = b.w / 400;
    // target: 2 + 5 = 7
    plaque(cr, b.x + 120 * s, b.y + 14 * s, 160 * s, 70 * s, 30 * s, pal::mint, pal::mint, 0);
    label(cr, ctx, "7", b.x + 200 * s, b.y + 44 * s, 44 * s, pal::white, 0, "Cars");
    const char* nums[] = {"2", "6", "5", "1", "3", "4"};
    for (int i = 0; i < 6; ++i) {
        const double x = b.x + (75 + (i % 3) * 90) * s, y = b.y + (98 + (i / 3) * 78) * s;
        const bool picked = i == 0 || i == 2;
        numberBlock(cr, ctx, x, y, 70 * s, 70 * s, picked ? pal::ocean.shade(0.45) : pal::ocean, nums[i]);
        if (picked) {
            cairo_new_path(cr);
            roundedRect(cr, x - 5 * s, y - 5 * s, 80 * s, 74 * s, 20 * s);
            strokeRound(cr, pal::sun.shade(-0.1), 7 * s);
        }
    }
    label(cr, ctx, "2 + 5 = 7", b.x + 200 * s, b.y + b.h - 22 * s, 30 * s, pal::sun, 0, "Cars");
    tapFinger(cr, ctx, b.x + 318 * s, b.y + 160 * s, 60 * s);
}
