// Balloon shooter: the sky, the bow, its string and the arrow (all aimed up and to the right,
// 25 degrees above the horizontal, as the bow rests), three balloons and the hint card.

#include "Recipe.h"
#include "draw/GamesArt.h"
#include "draw/Params.h"

#include <cmath>
#include <string>

using namespace assetgen::draw;
using namespace assetgen::draw::games;

namespace {

// The resting aim, in image space (y down): 25 degrees above the horizontal, to the right, the
// way the game's bow faces before it turns (and the way its shots fly then).
const double kAim = -25 * kPi / 180;

// (cx, cy) is the middle of the line between the tips, not a point on the wood. d is the unit
// vector along the aim and p the one across it; the tips lie r away on either side along p, and
// the wood bows forward along d.
void bowLimb(cairo_t* cr, double cx, double cy, double r, double bulge) {
    const double dx = std::cos(kAim), dy = std::sin(kAim);
    const double px = std::cos(kAim - kPi / 2), py = std::sin(kAim - kPi / 2);
    const double t1x = cx + px * r, t1y = cy + py * r, t2x = cx - px * r, t2y = cy - py * r;
    // The curve's inner control points lie 2 * bulge ahead of the tip line. A cubic reaches three
    // quarters of that at its middle, so the wood stands 1.5 * bulge ahead there, which is where
    // the grip is put. With a bulge of 12 the controls are at 24 and the grip at 18.
    const double mx = cx + dx * bulge * 2, my = cy + dy * bulge * 2;
    auto path = [&]() {
        cairo_new_path(cr);
        cairo_move_to(cr, t1x, t1y);
        cairo_curve_to(cr, mx + px * r * 0.5, my + py * r * 0.5, mx - px * r * 0.5, my - py * r * 0.5, t2x, t2y);
    };
    // The path is laid afresh for each stroke. The ink goes first and 8 wider than the wood, which
    // leaves a rim of 4 on each side.
    path();
    strokeRound(cr, pal::ink, r * 0.2 + 8);
    path();
    strokeRound(cr, pal::wood, r * 0.2);
    path();
    cairo_save(cr);
    cairo_translate(cr, -dx * r * 0.03, -dy * r * 0.03);
    strokeRound(cr, pal::wood.shade(0.35), r * 0.06);
    cairo_restore(cr);
    // grip in the middle and caps at the tips
    const double gx = cx + dx * bulge * 1.5, gy = cy + dy * bulge * 1.5;
    cairo_move_to(cr, gx + px * r * 0.16, gy + py * r * 0.16);
    cairo_line_to(cr, gx - px * r * 0.16, gy - py * r * 0.16);
    strokeRound(cr, pal::ink, r * 0.3 + 8);
    cairo_move_to(cr, gx + px * r * 0.16, gy + py * r * 0.16);
    cairo_line_to(cr, gx - px * r * 0.16, gy - py * r * 0.16);
    strokeRound(cr, pal::berry, r * 0.3);
    for (int sd = -1; sd <= 1; sd += 2) {
        // The caps come last to cover the ends of the limb; sd picks the tip.
        circle(cr, cx + sd * px * r, cy + sd * py * r, r * 0.1);
        fillOutline(cr, pal::sun, 3, pal::ink);
    }
}

// (cx, cy) is the middle of the arrow, with the point len / 2 ahead along the aim. Feathers and
// head are sized in multiples of width, so a longer arrow gets a longer shaft but the same head.
void arrow(cairo_t* cr, double cx, double cy, double len, double width) {
    const double dx = std::cos(kAim), dy = std::sin(kAim), px = -dy, py = dx;
    const double tx = cx + dx * len / 2, ty = cy + dy * len / 2;
    const double bx = cx - dx * len / 2, by = cy - dy * len / 2;
    // shaft
    cairo_move_to(cr, bx, by);
    // The shaft stops 2 widths short of the point. The head's notch is 2.2 widths back, so the
    // shaft ends inside the head, which is painted later and hides the joint.
    cairo_line_to(cr, tx - dx * width * 2, ty - dy * width * 2);
    strokeRound(cr, pal::ink, width + 6);
    cairo_move_to(cr, bx, by);
    cairo_line_to(cr, tx - dx * width * 2, ty - dy * width * 2);
    strokeRound(cr, pal::wood.shade(0.15), width);
    // feathers
    for (int sd = -1; sd <= 1; sd += 2) {
        // Distances run forward from the tail in shaft widths. The first and last corners lie on
        // the shaft's axis, so the two mirrored feathers join there.
        cairo_move_to(cr, bx + dx * width * 0.5, by + dy * width * 0.5);
        cairo_line_to(cr, bx + dx * width * 4 + sd * px * width * 1.6, by + dy * width * 4 + sd * py * width * 1.6);
        cairo_line_to(cr, bx + dx * width * 6.5 + sd * px * width * 1.4, by + dy * width * 6.5 + sd * py * width * 1.4);
        cairo_line_to(cr, bx + dx * width * 4.5, by + dy * width * 4.5);
        cairo_close_path(cr);
        fillOutline(cr, pal::rose, 3, pal::ink);
    }
    // head
    cairo_move_to(cr, tx, ty);
    cairo_line_to(cr, tx - dx * width * 3 + px * width * 1.5, ty - dy * width * 3 + py * width * 1.5);
    cairo_line_to(cr, tx - dx * width * 2.2, ty - dy * width * 2.2);
    cairo_line_to(cr, tx - dx * width * 3 - px * width * 1.5, ty - dy * width * 3 - py * width * 1.5);
    cairo_close_path(cr);
    fillOutline(cr, hex("#B9C4CF"), 3, pal::ink);
}

// Uses the same across-the-aim direction as bowLimb, so with equal centre and radius the string
// ends exactly at the limb's tips. The line widths are fixed and do not scale with r.
void bowString(cairo_t* cr, double cx, double cy, double r) {
    const double px = std::cos(kAim - kPi / 2), py = std::sin(kAim - kPi / 2);
    cairo_move_to(cr, cx + px * r, cy + py * r);
    cairo_line_to(cr, cx - px * r, cy - py * r);
    strokeRound(cr, pal::ink, 9);
    cairo_move_to(cr, cx + px * r, cy + py * r);
    cairo_line_to(cr, cx - px * r, cy - py * r);
    strokeRound(cr, pal::cream, 4);
}

}  // namespace

ASSETGEN_IMAGE_RECIPE(balloon_sky) {
    const double w = spec.width, h = spec.height;
    // The sky stops at 0.86 of the height. The hills, whose upper edge stays at or above 0.8, are
    // painted over its lower part, so no gap opens before the grass begins.
    skyWithClouds(cr, w, h * 0.86, pal::sky.shade(0.15), pal::peach.shade(0.45), 51, 6, false);
    // distant hills and a meadow
    cairo_move_to(cr, 0, h * 0.8);
    cairo_curve_to(cr, w * 0.2, h * 0.7, w * 0.45, h * 0.74, w * 0.6, h * 0.78);
    cairo_curve_to(cr, w * 0.75, h * 0.71, w * 0.9, h * 0.72, w, h * 0.76);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    fillOutline(cr, pal::mint.shade(0.1), 5, pal::grass.shade(-0.35));
    grassBand(cr, w, h * 0.86, h, 52);
    // the archer's little hill at the lower left (the bow stands at design (128, 217))
    Fill hill;
    hill.color = pal::grass.shade(0.2);
    hill.outlineWidth = 5;
    hill.outline = pal::grass.shade(-0.4);
    hill.shadowDy = 6;
    paint(cr, [&](cairo_t* k) {
        // The outline starts 10 pixels outside the left and bottom edges, which keeps its border
        // line out of sight there. Heights written as 1024 - y are design heights and match h only
        // in a picture 1024 high.
        cairo_move_to(k, -10, h + 10);
        cairo_line_to(k, -10, 1024 - 250);
        cairo_curve_to(k, 120, 1024 - 300, 250, 1024 - 250, 330, 1024 - 140);
        cairo_curve_to(k, 370, 1024 - 80, 380, 1024 - 30, 390, h + 10);
        cairo_close_path(k);
    }, hill);
    flower(cr, 50, 1024 - 120, 14, pal::rose);
    flower(cr, 250, 1024 - 150, 12, pal::sun);
    flower(cr, 180, 1024 - 60, 12, pal::white);
    emoji(cr, ctx, "bullseye", w - 90, h * 0.79, 90, 0, false);
}

ASSETGEN_IMAGE_RECIPE(balloon_bow) {
    const double w = spec.width, h = spec.height;
    (void)ctx;
    // Bow and string are both centred on the picture, so two pictures of equal size line up when
    // laid over each other. For a 200 pixel square the tips are 90 from the centre and the
    // string's ends 92, still under the caps of radius 9.
    bowLimb(cr, w / 2, h / 2, std::min(w, h) * 0.45, std::min(w, h) * 0.1);
}

ASSETGEN_IMAGE_RECIPE(balloon_string) {
    const double w = spec.width, h = spec.height;
    (void)ctx;
    bowString(cr, w / 2, h / 2, std::min(w, h) * 0.46);
}

ASSETGEN_IMAGE_RECIPE(balloon_arrow) {
    const double w = spec.width, h = spec.height;
    (void)ctx;
    // Dividing by the cosine makes the slanted arrow span 94% of the width: at w = 200 it is about
    // 207 long and covers 188 across. The picture must also be high enough for the rise, about 88
    // here. The shaft is at least 8 thick, a limit that holds up to h = 100.
    arrow(cr, w / 2, h / 2, w * 0.94 / std::cos(kAim), std::max(8.0, h * 0.08));
}

ASSETGEN_IMAGE_RECIPE(balloon_target) {
    // A balloon; its round body sits up and to the left of the picture's centre (where the
    // game keeps its hit box), the string hangs to the lower right.
    const double w = spec.width, h = spec.height;
    (void)ctx;
    const double bx = w / 2 + pnum(spec.params, "dx", -40), by = h / 2 + pnum(spec.params, "dy", -40);
    const Color c = named(pstr(spec.params, "color", "rose"));
    // The string's length is what remains from the bottom of the body to 8 pixels above the
    // picture's lower edge. With h = 300 and dy = -40 the body ends at 185, which leaves 107.
    balloon(cr, bx, by, w * 0.3, h * 0.25, c, h - (by + h * 0.25) - 8, w * 0.12);
    const std::string print = pstr(spec.params, "print");
    if (print == "heart") {
        heartPath(cr, bx + w * 0.04, by + h * 0.02, w * 0.2);
        setColor(cr, pal::white.withAlpha(0.75));
        cairo_fill(cr);
    } else if (print == "star") {
        softStarPath(cr, bx + w * 0.04, by + h * 0.02, w * 0.1, 0);
        setColor(cr, pal::white.withAlpha(0.75));
        cairo_fill(cr);
    } else {
        // Any print other than heart or star gives three dots. The middle one sits higher, and the
        // row is centred 0.06 w right of the body's centre.
        for (int i = 0; i < 3; ++i) {
            circle(cr, bx + w * (-0.06 + 0.12 * i), by + h * (0.06 - 0.05 * (i % 2)), w * 0.035);
            setColor(cr, pal::white.withAlpha(0.7));
            cairo_fill(cr);
        }
    }
}

ASSETGEN_IMAGE_RECIPE(balloon_hint) {
    const double w = spec.width, h = spec.height;
    const Box b = hintCard(cr, ctx, w, h, pstr(spec.params, "title", "Balloon Pop"),
                           pstr(spec.params, "caption", "Tap to shoot the balloons!"), pal::sun);
    // The scene is clipped to the card's rounded picture area, so the save has to be matched by
    // the restore before the finger is drawn.
    cairo_save(cr);
    roundedRect(cr, b.x, b.y, b.w, b.h, w * 0.05);
    cairo_clip(cr);
    // The scene is laid out as if the area were 400 wide, and s turns those units into pixels.
    const double s = b.w / 400;
    balloon(cr, b.x + 250 * s, b.y + 70 * s, 40 * s, 48 * s, pal::rose, 60 * s, 10 * s);
    balloon(cr, b.x + 340 * s, b.y + 120 * s, 34 * s, 40 * s, pal::sky, 50 * s, -8 * s);
    balloon(cr, b.x + 170 * s, b.y + 140 * s, 30 * s, 36 * s, pal::mint, 50 * s, 8 * s);
    // dotted flight line from the bow
    for (int i = 0; i < 7; ++i) {
        // Seven dots climb from (110, 215) to (230, 146), towards the rose balloon at (250, 70).
        circle(cr, b.x + (110 + i * 20) * s, b.y + (215 - i * 11.5) * s, 4 * s);
        setColor(cr, pal::white);
        cairo_fill(cr);
    }
    // String, arrow, bow in this order: the arrow passes over the string and behind the grip.
    bowString(cr, b.x + 80 * s, b.y + 240 * s, 55 * s);
    arrow(cr, b.x + 92 * s, b.y + 234 * s, 100 * s, 7 * s);
    bowLimb(cr, b.x + 86 * s, b.y + 240 * s, 55 * s, 12 * s);
    cairo_restore(cr);
    // Outside the clip, so the finger may reach over the edge of the picture area; it points at
    // the centre of the rose balloon.
    tapFinger(cr, ctx, b.x + 250 * s, b.y + 70 * s, 70 * s);
}
