// ShootTheJelly: the candy meadow, the shooter seen from above in six parts (shoes, clothes,
// two arms, the bubble blaster and the head), the ball, eleven jellies and the hint card.

#include "Recipe.h"
#include "draw/GamesArt.h"
#include "draw/Params.h"

#include <cmath>
#include <string>

using namespace assetgen::draw;
using namespace assetgen::draw::games;

namespace {

// Turns a design y, counted upwards from the bottom of a 1024 high picture, into cairo's downward
// y: Y(420) is 604. The height is fixed here, so the meadow's layout fits its canvas at h = 1024.
double Y(double y) { return 1024 - y; }

const Color kSkin = hex("#FFD2AE");
const Color kHair = hex("#7A4E32");
// Used for the sleeve in arm, the cloth part and the body on the hint card, so one change keeps
// them matched.
const Color kShirt = pal::sky.shade(-0.12);

void candyCane(cairo_t* cr, double x, double bottom, double h) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, bottom);
    cairo_line_to(cr, x, bottom - h + 18);
    // The arc starts at its leftmost point, which is exactly x, so it continues the stem without a
    // kink and hooks over to x + 28. With the ink stroke, the top reaches 6 units above bottom -
    // h.
    cairo_arc(cr, x + 14, bottom - h + 18, 14, kPi, 2 * kPi);
    strokeRound(cr, pal::ink, 20);
    cairo_new_path(cr);
    cairo_move_to(cr, x, bottom);
    cairo_line_to(cr, x, bottom - h + 18);
    cairo_arc(cr, x + 14, bottom - h + 18, 14, kPi, 2 * kPi);
    // The same path is traced again with a narrower stroke; 20 under 13 leaves an ink rim of 3.5
    // on each side.
    strokeRound(cr, pal::white, 13);
    // The stripes stop below the hook. For h = 80 they start 8, 26 and 44 above the bottom; the
    // next, at 62, fails the limit of 56.
    for (double y = bottom - 8; y > bottom - h + 24; y -= 18) {
        cairo_move_to(cr, x - 6, y);
        cairo_line_to(cr, x + 6, y - 8);
        strokeRound(cr, pal::coral, 6);
    }
}

void blaster(cairo_t* cr, double cx, double cy, double w, double h) {
    // a chunky toy bubble blaster seen from above, its flared muzzle pointing up, a round
    // bubble tank on its right side
    circle(cr, cx + w * 0.28, cy + h * 0.12, w * 0.22);
    // The tank is painted before the body, which then hides its inner edge so that the two look
    // joined.
    fillOutline(cr, pal::mint, 5, pal::ink);
    circle(cr, cx + w * 0.22, cy + h * 0.06, w * 0.07);
    setColor(cr, pal::white.withAlpha(0.8));
    cairo_fill(cr);
    Fill body;
    body.color = pal::sun;
    body.outlineWidth = 5;
    body.gloss = true;
    paint(cr, [&](cairo_t* k) { roundedRect(k, cx - w * 0.2, cy - h * 0.2, w * 0.4, h * 0.62, w * 0.16); }, body);
    // flared muzzle
    cairo_move_to(cr, cx - w * 0.14, cy - h * 0.18);
    cairo_line_to(cr, cx - w * 0.34, cy - h * 0.46);
    cairo_curve_to(cr, cx - w * 0.2, cy - h * 0.5, cx + w * 0.2, cy - h * 0.5, cx + w * 0.34, cy - h * 0.46);
    cairo_line_to(cr, cx + w * 0.14, cy - h * 0.18);
    cairo_close_path(cr);
    fillOutline(cr, pal::coral, 5, pal::ink);
    ellipse(cr, cx, cy - h * 0.46, w * 0.26, h * 0.05);
    fillOutline(cr, pal::berry.shade(-0.2), 3, pal::ink);
    // stripes on the body
    for (int i = 0; i < 3; ++i) {
        circle(cr, cx, cy + h * (0.0 + 0.12 * i), w * 0.05);
        setColor(cr, i == 1 ? pal::rose : pal::sky.shade(-0.1));
        cairo_fill(cr);
    }
}

// There is no y argument: the arm is laid out from 0 to h of the current origin, hand at the top.
// The sleeve covers the limb's lower end, and the hand goes on last so its outline stays whole.
void arm(cairo_t* cr, double cx, double w, double h) {
    limb(cr, {{cx, h * 0.9}, {cx, h * 0.3}}, w * 0.5, kSkin, 3);
    roundedRect(cr, cx - w * 0.36, h * 0.62, w * 0.72, h * 0.34, w * 0.22);
    fillOutline(cr, kShirt, 4, pal::ink);
    circle(cr, cx, h * 0.2, w * 0.34);
    fillOutline(cr, kSkin, 4, kSkin.shade(-0.45));
}

}  // namespace

ASSETGEN_IMAGE_RECIPE(jelly_meadow) {
    // A candy meadow: jellies fall from the sky; a candy-cane fence at design y 350 marks the
    // line they must not reach; the shooter stands below it.
    const double w = spec.width, h = spec.height;
    (void)ctx;
    skyWithClouds(cr, w, h, pal::lavender.shade(0.35), pal::rose.shade(0.5), 61, 6, false);
    // gumdrop hills
    const Color drops[] = {pal::mint, pal::rose, pal::sun, pal::sky, pal::lavender};
    for (int i = 0; i < 6; ++i) {
        // Hills are 150 apart but at least 180 wide for rnd from 0 to 1, so each overlaps the one
        // before it. The sixth takes the first colour again.
        const double cx = i * 150 + 20, r = 90 + 30 * rnd(62, i);
        cairo_new_path(cr);
        // The half circle stands on Y(420), the top of the ground. The ground is painted later and
        // covers the lower half of the base outline.
        cairo_arc(cr, cx, Y(420), r, kPi, 2 * kPi);
        cairo_close_path(cr);
        fillOutline(cr, drops[i % 5].shade(0.2), 5, pal::ink.withAlpha(0.7));
        for (int k = 0; k < 5; ++k) {
            // k % 2 makes the dots zigzag between 0.3 r and 0.55 r above the base, which keeps
            // them inside the dome.
            circle(cr, cx - r * 0.6 + k * r * 0.3, Y(420) - r * (0.3 + 0.25 * (k % 2)), 5);
            setColor(cr, pal::white.withAlpha(0.7));
            cairo_fill(cr);
        }
    }
    // ground
    vGradient(cr, Y(420), h, pal::peach.shade(0.35), pal::peach.shade(0.1));
    cairo_rectangle(cr, 0, Y(420), w, 420);
    cairo_fill(cr);
    polkaDots(cr, 0, Y(410), w, 410, 70, 6, pal::white.withAlpha(0.4));
    // fence along the line
    cairo_rectangle(cr, 0, Y(345), w, 12);
    fillOutline(cr, pal::berry.shade(0.2), 3, pal::ink);
    for (double x = 20; x < w; x += 64) candyCane(cr, x, Y(320), 80);
    // a round rug where the shooter stands
    ellipse(cr, 392, Y(180), 200, 90);
    fillOutline(cr, pal::mint.shade(0.2), 6, pal::ink);
    ellipse(cr, 392, Y(180), 160, 66);
    strokeRound(cr, pal::white.withAlpha(0.7), 8);
}

ASSETGEN_IMAGE_RECIPE(jelly_part) {
    // One part of the shooter seen from above, facing up the screen.
    const double w = spec.width, h = spec.height;
    (void)ctx;
    // A value other than "shoes", "cloth", "hand" or "gun" ends in the last branch and draws the
    // head, so a misspelt part gives a head and no error.
    const std::string part = pstr(spec.params, "part");
    if (part == "shoes") {
        for (int sd = -1; sd <= 1; sd += 2) {
            // Each shoe covers 0.11 w to 0.45 w from the middle, which leaves a gap of 0.1 w
            // between the two.
            const double cx = w / 2 + sd * w * 0.22;
            Fill f;
            f.color = pal::coral;
            f.outlineWidth = 4;
            f.gloss = true;
            paint(cr, [&](cairo_t* k) { ellipse(k, cx, h / 2, w * 0.17, h * 0.44); }, f);
            ellipse(cr, cx, h * 0.3, w * 0.12, h * 0.16);
            fillOutline(cr, pal::white, 3, pal::ink);
            for (int i = 0; i < 2; ++i) {
                cairo_move_to(cr, cx - w * 0.07, h * (0.56 + 0.13 * i));
                cairo_line_to(cr, cx + w * 0.07, h * (0.56 + 0.13 * i));
                strokeRound(cr, pal::white, 4);
            }
        }
    } else if (part == "cloth") {
        Fill f;
        f.color = kShirt;
        f.outlineWidth = 5;
        paint(cr, [&](cairo_t* k) { ellipse(k, w / 2, h / 2, w * 0.46, h * 0.4); }, f);
        cairo_save(cr);
        // The ellipse is traced again as a clip, since the stripes below are full height
        // rectangles. They gather in one path and are filled together, and the restore frees the
        // collar from the clip.
        ellipse(cr, w / 2, h / 2, w * 0.46, h * 0.4);
        cairo_clip(cr);
        for (double x = w * 0.1; x < w; x += w * 0.16) {
            cairo_rectangle(cr, x, 0, w * 0.06, h);
        }
        setColor(cr, pal::white.withAlpha(0.45));
        cairo_fill(cr);
        cairo_restore(cr);
        ellipse(cr, w / 2, h * 0.45, w * 0.2, h * 0.22);
        fillOutline(cr, pal::sun, 4, pal::ink);
    } else if (part == "hand") {
        // The arm is symmetric about w / 2, so one drawing suits either side.
        arm(cr, w / 2, w, h);
    } else if (part == "gun") {
        // The blaster reaches about 0.51 of its height above its centre but 0.42 below, so a
        // centre at 0.55 h roughly evens out the margins.
        blaster(cr, w / 2, h * 0.55, w * 0.95, h * 0.92);
    } else {
        // the head from above: hair with a swirl, ears peeking out, a little bow
        for (int sd = -1; sd <= 1; sd += 2) {
            // The ears come first so that the hair circle covers their inner edges.
            ellipse(cr, w / 2 + sd * w * 0.42, h * 0.56, w * 0.08, h * 0.12);
            fillOutline(cr, kSkin, 3, kSkin.shade(-0.45));
        }
        Fill f;
        f.color = kHair;
        f.outlineWidth = 5;
        f.gloss = true;
        paint(cr, [&](cairo_t* k) { circle(k, w / 2, h / 2, std::min(w, h) * 0.4); }, f);
        cairo_new_path(cr);
        for (int i = 0; i < 26; ++i) {
            // Angle and radius both grow with i, which gives a spiral. It ends at 25 * 0.42 = 10.5
            // radians, about 1.7 turns, with radius 0.3 of the shorter side, inside the hair's
            // 0.4.
            const double a = i * 0.42, r = std::min(w, h) * 0.012 * i;
            const double x = w / 2 + std::cos(a) * r, y = h * 0.48 + std::sin(a) * r;
            if (i == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
        }
        strokeRound(cr, kHair.shade(0.3), 5);
        // forehead fringe towards the top of the screen
        cairo_new_path(cr);
        // From 0 to pi the arc hangs downwards; the fill closes it with a straight edge on top.
        cairo_arc(cr, w / 2, h * 0.16, w * 0.14, 0, kPi);
        setColor(cr, kSkin);
        cairo_fill(cr);
        circle(cr, w * 0.7, h * 0.3, w * 0.09);
        fillOutline(cr, pal::rose, 3, pal::ink);
    }
}

ASSETGEN_IMAGE_RECIPE(jelly_ball) {
    const double w = spec.width, h = spec.height, r = std::min(w, h) * 0.44;
    (void)ctx;
    circle(cr, w / 2, h / 2, r);
    radial(cr, w / 2 - r * 0.3, h / 2 - r * 0.3, r * 1.4, pal::rose.shade(0.5), pal::berry);
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, std::max(2.5, r * 0.12));
    cairo_stroke(cr);
    // The highlight is painted after the outline, up and to the left like the gradient's bright
    // centre, so both suggest one light.
    ellipse(cr, w / 2 - r * 0.3, h / 2 - r * 0.35, r * 0.28, r * 0.18);
    setColor(cr, pal::white.withAlpha(0.85));
    cairo_fill(cr);
}

ASSETGEN_IMAGE_RECIPE(jelly_monster) {
    const double w = spec.width, h = spec.height;
    (void)ctx;
    // Colour, shape and face come from the parameters, so one recipe draws the different jellies;
    // without them it is a mint one with shape 0 and face 0.
    jelly(cr, w / 2, h * 0.5, std::min(w, h) * 0.42, named(pstr(spec.params, "color", "mint")),
          pint(spec.params, "shape", 0), pint(spec.params, "face", 0));
}

ASSETGEN_IMAGE_RECIPE(jelly_hint) {
    const double w = spec.width, h = spec.height;
    const Box b = hintCard(cr, ctx, w, h, pstr(spec.params, "title", "Shoot the Jelly"),
                           pstr(spec.params, "caption", "Tap to shoot the jellies!"), pal::peach);
    cairo_save(cr);
    roundedRect(cr, b.x, b.y, b.w, b.h, w * 0.05);
    cairo_clip(cr);
    // Units here are for a box 300 wide, not 400 as on the other hint cards, so numbers can't be
    // copied between them unchanged.
    const double s = b.w / 300;
    jelly(cr, b.x + 70 * s, b.y + 50 * s, 30 * s, pal::mint, 0, 0);
    jelly(cr, b.x + 225 * s, b.y + 60 * s, 30 * s, pal::rose, 1, 2);
    jelly(cr, b.x + 150 * s, b.y + 28 * s, 22 * s, pal::sun, 3, 1);
    for (int i = 0; i < 4; ++i) {
        // The dots climb from (172, 150) to (208, 90), towards the ball at (218, 84). The blaster
        // is painted later and covers part of the first one.
        circle(cr, b.x + (172 + i * 12) * s, b.y + (150 - i * 20) * s, 4 * s);
        setColor(cr, pal::white);
        cairo_fill(cr);
    }
    circle(cr, b.x + 218 * s, b.y + 84 * s, 9 * s);
    fillOutline(cr, pal::berry, 3, pal::ink);
    // the shooter from above, on a rug
    ellipse(cr, b.x + 150 * s, b.y + 205 * s, 90 * s, 34 * s);
    fillOutline(cr, pal::mint.shade(0.2), 4, pal::ink);
    ellipse(cr, b.x + 150 * s, b.y + 200 * s, 46 * s, 24 * s);
    fillOutline(cr, kShirt, 4, pal::ink);
    blaster(cr, b.x + 165 * s, b.y + 168 * s, 30 * s, 54 * s);
    // The head follows the blaster so that it hides the blaster's back end, as seen from above.
    circle(cr, b.x + 150 * s, b.y + 192 * s, 21 * s);
    fillOutline(cr, kHair, 4, pal::ink);
    cairo_restore(cr);
    // Drawn after the restore, so the finger is not clipped to the box. It points at the mint
    // jelly centred on (70, 50).
    tapFinger(cr, ctx, b.x + 70 * s, b.y + 58 * s, 56 * s);
}
