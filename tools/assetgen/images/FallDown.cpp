// FallDown: the rolling character, the cake ledges, stars and candies, the sky shaft and the
// hint card.

#include "Recipe.h"
#include "draw/GamesArt.h"
#include "draw/Params.h"

#include <cmath>
#include <string>

using namespace assetgen::draw;
using namespace assetgen::draw::games;

namespace {

// The round character: a baby curled up in a ball, shown rolling.
void rollingBaby(cairo_t* cr, double cx, double cy, double r) {
    const Color skin = hex("#FFD9B8");
    // The same circle path serves twice: the gradient fills it, and cairo_fill_preserve keeps it
    // alive so that the ink stroke can follow it.
    circle(cr, cx, cy, r);
    radial(cr, cx - r * 0.3, cy - r * 0.3, r * 1.3, skin.shade(0.3), skin.shade(-0.08));
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, std::max(2.0, r * 0.12));
    cairo_stroke(cr);
    // a little curl of hair on top
    cairo_new_path(cr);
    // Angles grow clockwise with y pointing down, so 0.9 pi to 2.3 pi runs over the top and leaves
    // the loop open at the lower right.
    cairo_arc(cr, cx + r * 0.05, cy - r * 0.78, r * 0.26, kPi * 0.9, kPi * 2.3);
    strokeRound(cr, hex("#8A5A3C"), std::max(2.0, r * 0.16));
    // big eyes and a smile
    for (int sd = -1; sd <= 1; sd += 2) {
        ellipse(cr, cx + sd * r * 0.36, cy - r * 0.05, r * 0.15, r * 0.2);
        setColor(cr, pal::ink);
        cairo_fill(cr);
        // The glint shifts by +0.05 r on both eyes instead of being mirrored by sd, so both look
        // lit from the same side.
        circle(cr, cx + sd * r * 0.36 + r * 0.05, cy - r * 0.12, r * 0.06);
        setColor(cr, pal::white);
        cairo_fill(cr);
        ellipse(cr, cx + sd * r * 0.58, cy + r * 0.28, r * 0.14, r * 0.09);
        setColor(cr, pal::rose.withAlpha(0.8));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    // This is the lower part of a circle; closing the path adds the straight upper lip and makes
    // an open mouth to fill.
    cairo_arc(cr, cx, cy + r * 0.22, r * 0.26, kPi * 0.1, kPi * 0.9);
    cairo_close_path(cr);
    setColor(cr, pal::coral.shade(-0.2));
    cairo_fill(cr);
}

// A cake ledge: a biscuit body with pastel icing dripping over its top.
void cakeLedge(cairo_t* cr, double x, double y, double w, double h, const Color& icing, unsigned seed) {
    const double lw = 3;
    Fill body;
    body.color = hex("#E9B97A");
    body.outlineWidth = lw;
    // The body box runs from 0.12 h to 0.92 h, which leaves 0.08 h under it, the same amount as
    // this depth.
    body.depth = h * 0.08;
    paint(cr, [&](cairo_t* k) { roundedRect(k, x, y + h * 0.12, w, h * 0.8, std::min(w, h) * 0.22); }, body);
    // a cream filling line
    roundedRect(cr, x + lw, y + h * 0.56, w - 2 * lw, h * 0.1, h * 0.05);
    setColor(cr, pal::cream);
    cairo_fill(cr);
    // icing with drips
    cairo_new_path(cr);
    // The icing is one closed outline: up the left side, along the top, down the right side, then
    // back along the drips to this starting point.
    cairo_move_to(cr, x, y + h * 0.3);
    cairo_curve_to(cr, x, y, x, y, x + std::min(w, h) * 0.2, y);
    cairo_line_to(cr, x + w - std::min(w, h) * 0.2, y);
    cairo_curve_to(cr, x + w, y, x + w, y, x + w, y + h * 0.3);
    // About one drip per 22 units, rounded down. The 22 is not scaled, so a ledge 130 wide has 5
    // drips and one 260 wide has 11. The minimum of 1 matters below 22, where the loop would not
    // run and the lower edge would be a plain straight line.
    const int drips = std::max(1, static_cast<int>(w / 22));
    // Counting down is needed because the pen is at the right end. Each pass starts at x1 and ends
    // at x0, which is the next pass's x1; counting up would make the outline cross itself.
    for (int i = drips; i > 0; --i) {
        const double x1 = x + w * i / drips, x0 = x + w * (i - 1) / drips;
        const double dl = h * (0.38 + 0.18 * rnd(seed, i));
        cairo_curve_to(cr, x1, y + h * 0.34, x0 + (x1 - x0) * 0.75, y + dl, x0 + (x1 - x0) * 0.5, y + dl);
        cairo_curve_to(cr, x0 + (x1 - x0) * 0.25, y + dl, x0, y + h * 0.34, x0, y + h * 0.3);
    }
    cairo_close_path(cr);
    setColor(cr, icing);
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, lw);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // sprinkles
    const Color sp[] = {pal::white, pal::sun, pal::sky, pal::rose};
    for (int i = 0; i < drips * 2; ++i) {
        // For rnd values from 0 to 1 the sprinkles stay between 0.08 h and 0.22 h, above the 0.3 h
        // level where the drips begin.
        const double sx = x + w * (0.1 + 0.8 * rnd(seed + 1, i)), sy = y + h * (0.08 + 0.14 * rnd(seed + 2, i));
        cairo_move_to(cr, sx - 2.5, sy);
        cairo_line_to(cr, sx + 2.5, sy + 1);
        strokeRound(cr, sp[i % 4], 2.6);
    }
    ellipse(cr, x + w * 0.3, y + h * 0.09, w * 0.14, h * 0.04);
    setColor(cr, pal::white.withAlpha(0.6));
    cairo_fill(cr);
}

// Shared by the prize recipe and the hint card. The outline stops thinning at 2.5, which takes
// effect for r below 25.
void prizeStar(cairo_t* cr, double cx, double cy, double r, const Color& c) {
    Fill f;
    f.color = c;
    f.outlineWidth = std::max(2.5, r * 0.1);
    f.shadowDy = r * 0.08;
    f.shadowBlur = r * 0.1;
    f.gloss = true;
    paint(cr, [&](cairo_t* k) { softStarPath(k, cx, cy, r, 0); }, f);
    cuteFace(cr, cx, cy + r * 0.08, r * 0.7, 0);
}

}  // namespace

ASSETGEN_IMAGE_RECIPE(falldown_character) {
    const double w = spec.width, h = spec.height;
    (void)ctx;
    rollingBaby(cr, w / 2, h / 2, std::min(w, h) * pnum(spec.params, "radius", 0.44));
}

ASSETGEN_IMAGE_RECIPE(falldown_ledge) {
    const double w = spec.width, h = spec.height;
    (void)ctx;
    // The inset of 2 on each side leaves room for the outer half, 1.5, of the ledge's 3 unit
    // outline.
    cakeLedge(cr, 2, 2, w - 4, h - 4, named(pstr(spec.params, "icing", "rose")).shade(0.2),
              static_cast<unsigned>(pint(spec.params, "seed", 1)));
}

ASSETGEN_IMAGE_RECIPE(falldown_prize) {
    // A star (kind "star") or a candy (kind "candy", an icon) to collect.
    const double w = spec.width, h = spec.height, s = std::min(w, h);
    // A kind other than "star" takes the candy branch. "color" is read just for the star, "icon"
    // and "rotation" just for the candy.
    if (pstr(spec.params, "kind") == "star") {
        prizeStar(cr, w / 2, h / 2, s * 0.44, named(pstr(spec.params, "color", "sun")));
    } else {
        // a soft white glow so the candy stands out on the sky
        radial(cr, w / 2, h / 2, s / 2, pal::white.withAlpha(0.8), pal::white.withAlpha(0));
        // The circle has the gradient's own radius, where alpha has reached 0, so the glow shows
        // no rim.
        circle(cr, w / 2, h / 2, s / 2);
        cairo_fill(cr);
        emoji(cr, ctx, pstr(spec.params, "icon", "candy"), w / 2, h / 2, s * 0.86,
              pnum(spec.params, "rotation", 0), false);
    }
}

ASSETGEN_IMAGE_RECIPE(falldown_bg) {
    // One tile of the endless sky shaft, seamless from top to bottom.
    const double w = spec.width, h = spec.height;
    (void)ctx;
    skyWithClouds(cr, w, h, pal::sky.shade(0.35), pal::lavender.shade(0.4), 5, 7, true);
    for (int i = 0; i < 26; ++i) {
        const double x = rnd(41, i) * w, y = rnd(42, i) * h;
        sparkle(cr, x, y, 4 + 5 * rnd(43, i), pal::white.withAlpha(0.85));
    }
    // soft walls at both sides of the shaft
    for (int sd = 0; sd < 2; ++sd) {
        const double x = sd == 0 ? 0 : w - 14;
        cairo_rectangle(cr, x, 0, 14, h);
        setColor(cr, pal::lavender.shade(-0.05).withAlpha(0.8));
        cairo_fill(cr);
        // The studs join evenly across tiles if h is a multiple of 48. With h = 960 the last stud
        // is at 924 and the next tile's first at 972, again 48 apart.
        for (double y = 12; y < h; y += 48) {
            circle(cr, x + 7, y, 4);
            setColor(cr, pal::white.withAlpha(0.7));
            cairo_fill(cr);
        }
    }
}

ASSETGEN_IMAGE_RECIPE(falldown_hint) {
    const double w = spec.width, h = spec.height;
    const Box b = hintCard(cr, ctx, w, h, pstr(spec.params, "title", "Fall Down"),
                           pstr(spec.params, "caption", "Tilt to catch the stars!"), pal::sky);
    // The clip holds the scene inside the card's rounded picture box. The matching restore must
    // come before tiltPhone, or the phone would be clipped too.
    cairo_save(cr);
    roundedRect(cr, b.x, b.y, b.w, b.h, w * 0.05);
    cairo_clip(cr);
    // The scene is laid out in units of a box 400 wide. Using s for y as well keeps circles round,
    // whatever the height of the box.
    const double s = b.w / 400;
    cakeLedge(cr, b.x + 150 * s, b.y + 140 * s, 130 * s, 56 * s, pal::rose.shade(0.2), 3);
    cakeLedge(cr, b.x + 250 * s, b.y + 225 * s, 130 * s, 56 * s, pal::mint.shade(0.2), 4);
    prizeStar(cr, b.x + 320 * s, b.y + 195 * s, 26 * s, pal::sun);
    emoji(cr, ctx, "candy", b.x + 215 * s, b.y + 112 * s, 50 * s, -20, false);
    // the character rolling down along a dotted path
    for (int i = 0; i < 5; ++i) {
        // The i * i term steepens the path: the drops between dots are 12, 16, 20 and 24 units for
        // each 24 across.
        circle(cr, b.x + (70 + i * 24) * s, b.y + (24 + i * 10 + i * i * 2) * s, 5 * s);
        setColor(cr, pal::white.withAlpha(0.95));
        cairo_fill(cr);
    }
    rollingBaby(cr, b.x + 205 * s, b.y + 78 * s, 30 * s);
    cairo_restore(cr);
    tiltPhone(cr, ctx, b.x + 78 * s, b.y + b.h - 80 * s, 118 * s, -16);
}
