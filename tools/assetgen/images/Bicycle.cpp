// Bicycle: the three-lane road, the cyclist (without wheels: the tyres turn on their own), the
// tyre, the lane buttons, the four hurdles, the watch, the boost arrow and the hint card.

#include "Recipe.h"
#include "draw/GamesArt.h"
#include "draw/Params.h"

#include <cmath>
#include <string>

using namespace assetgen::draw;
using namespace assetgen::draw::games;

namespace {

const Color kRoad = hex("#9C93A8");

// The rider and the bike frame in a 180 x 220 box at (ox, oy), scaled by s; the wheel hubs are
// at (54, 190) and (133, 190) of the box.
void cyclist(cairo_t* cr, double ox, double oy, double s) {
    cairo_save(cr);
    cairo_translate(cr, ox, oy);
    cairo_scale(cr, s, s);
    const Color frame = pal::coral, skin = hex("#FFD2AE"), shirt = pal::sky.shade(-0.1);
    const Color pants = pal::lavender.shade(-0.15);
    // far leg (darker), behind the frame
    limb(cr, {{84, 124}, {104, 152}, {90, 178}}, 15, pants.shade(-0.2), 3);
    // frame: rear hub - crank - seat - head tube - front hub, a dark rim under the colour
    const auto framePath = [cr] {
        cairo_new_path(cr);
        cairo_move_to(cr, 54, 190);
        cairo_line_to(cr, 92, 184);
        cairo_line_to(cr, 80, 132);
        cairo_close_path(cr);
        cairo_move_to(cr, 92, 184);
        cairo_line_to(cr, 124, 128);
        cairo_line_to(cr, 80, 132);
        cairo_move_to(cr, 124, 128);
        cairo_line_to(cr, 133, 190);
    };
    framePath();
    strokeRound(cr, pal::ink, 13);
    framePath();
    strokeRound(cr, frame, 7);
    // seat and handlebar
    roundedRect(cr, 64, 120, 32, 11, 5);
    fillOutline(cr, pal::ink.shade(0.2), 3, pal::ink);
    cairo_move_to(cr, 122, 130);
    cairo_line_to(cr, 126, 108);
    cairo_line_to(cr, 140, 106);
    strokeRound(cr, pal::ink, 9);
    cairo_move_to(cr, 122, 130);
    cairo_line_to(cr, 126, 108);
    cairo_line_to(cr, 140, 106);
    strokeRound(cr, pal::ink.shade(0.35), 4);
    // crank and pedal
    circle(cr, 92, 184, 9);
    fillOutline(cr, pal::sun.shade(-0.1), 3, pal::ink);
    // body: torso leaning forward, arms to the bar
    limb(cr, {{80, 122}, {92, 96}, {104, 78}}, 30, shirt, 3);
    limb(cr, {{104, 84}, {120, 96}, {136, 104}}, 13, shirt, 3);
    circle(cr, 138, 105, 7);
    fillOutline(cr, skin, 3, skin.shade(-0.45));
    // near leg pedalling
    limb(cr, {{84, 124}, {112, 140}, {98, 176}}, 16, pants, 3);
    roundedRect(cr, 88, 172, 24, 12, 6);
    fillOutline(cr, pal::berry, 3, pal::ink);
    // head with a helmet
    kidHead(cr, 108, 50, 27, skin, hex("#7A4E32"));
    cairo_new_path(cr);
    cairo_arc(cr, 108, 47, 31, kPi * 1.02, kPi * 1.98);
    cairo_close_path(cr);
    fillOutline(cr, pal::sun, 4, pal::ink);
    cairo_move_to(cr, 92, 26);
    cairo_line_to(cr, 100, 40);
    cairo_move_to(cr, 112, 18);
    cairo_line_to(cr, 114, 34);
    strokeRound(cr, pal::white.withAlpha(0.8), 5);
    roundedRect(cr, 130, 36, 14, 8, 4);
    fillOutline(cr, pal::sun.shade(-0.1), 3, pal::ink);
    cairo_restore(cr);
}

void tyre(cairo_t* cr, double cx, double cy, double r) {
    circle(cr, cx, cy, r * 0.92);
    fillOutline(cr, pal::ink.shade(0.15), std::max(3.0, r * 0.08), pal::ink);
    circle(cr, cx, cy, r * 0.66);
    fillOutline(cr, pal::cream, std::max(2.0, r * 0.05), pal::ink);
    // four thick coloured spokes so the turning shows
    for (int i = 0; i < 4; ++i) {
        const double a = i * kPi / 2 + kPi / 4;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + std::cos(a) * r * 0.6, cy + std::sin(a) * r * 0.6);
        strokeRound(cr, i % 2 ? pal::coral : pal::sky.shade(-0.15), r * 0.16);
    }
    circle(cr, cx, cy, r * 0.18);
    fillOutline(cr, pal::sun, 2.5, pal::ink);
    for (int i = 0; i < 10; ++i) {
        const double a = i * kPi / 5;
        circle(cr, cx + std::cos(a) * r * 0.8, cy + std::sin(a) * r * 0.8, r * 0.05);
        setColor(cr, pal::white.withAlpha(0.5));
        cairo_fill(cr);
    }
}

void cone(cairo_t* cr, double cx, double by, double h) {
    const double w = h * 0.8;
    roundedRect(cr, cx - w / 2, by - h * 0.12, w, h * 0.12, h * 0.04);
    fillOutline(cr, pal::coral.shade(-0.15), 4, pal::ink);
    cairo_move_to(cr, cx - w * 0.36, by - h * 0.12);
    cairo_line_to(cr, cx - w * 0.08, by - h);
    cairo_line_to(cr, cx + w * 0.08, by - h);
    cairo_line_to(cr, cx + w * 0.36, by - h * 0.12);
    cairo_close_path(cr);
    fillOutline(cr, hex("#FF8A4C"), 5, pal::ink);
    for (int k = 0; k < 2; ++k) {
        const double y = by - h * (0.35 + 0.28 * k), hw = w * (0.29 - 0.09 * k - 0.02);
        roundedRect(cr, cx - hw, y - h * 0.06, hw * 2, h * 0.12, h * 0.03);
        setColor(cr, pal::white);
        cairo_fill(cr);
    }
}

}  // namespace

ASSETGEN_IMAGE_RECIPE(bike_road) {
    // One tile of the scenery: sky and hills, a three-lane road, a flowery verge below. The
    // tiles alternate with mirrored copies, so the left and right edges always meet.
    // Lane centres (image y): 393 (top lane), 520, 650.
    const double w = spec.width, h = spec.height;
    (void)ctx;
    skyWithClouds(cr, w, 340, pal::sky.shade(0.2), pal::cream.shade(0.2), 31, 4, false);
    // hills
    const Color hills[] = {pal::mint.shade(0.2), pal::grass.shade(0.3)};
    for (int k = 0; k < 2; ++k) {
        cairo_move_to(cr, 0, 340);
        const double base = 260 + k * 40;
        for (int i = 0; i <= 4; ++i) {
            const double x0 = w * i / 4;
            cairo_curve_to(cr, x0 - w * 0.1, base - 60 + 30 * rnd(33 + k, i), x0 - w * 0.05, base - 70, x0 + w * 0.05, base);
        }
        cairo_line_to(cr, w, 340);
        cairo_close_path(cr);
        fillOutline(cr, hills[k], 4, pal::grass.shade(-0.35));
    }
    for (int i = 0; i < 5; ++i) emoji(cr, ctx, i % 2 ? "deciduous-tree" : "evergreen-tree", w * (0.1 + 0.2 * i), 292 + 10 * (i % 2), 70, 0, false);
    // verge above the road
    cairo_rectangle(cr, 0, 318, w, 20);
    setColor(cr, pal::grass.shade(0.1));
    cairo_fill(cr);
    // the road
    const double top = 330, bottom = 715;
    vGradient(cr, top, bottom, kRoad.shade(0.15), kRoad.shade(-0.05));
    cairo_rectangle(cr, 0, top, w, bottom - top);
    cairo_fill(cr);
    for (double y : {top, bottom}) {
        cairo_rectangle(cr, 0, y - 7, w, 14);
        setColor(cr, pal::cream);
        cairo_fill(cr);
        const double block = w / 14;  // a whole number of blocks a tile, centred, for the mirrored seams
        for (int k = 0; k < 14; ++k) {
            cairo_rectangle(cr, block * (k + 0.25), y - 7, block / 2, 14);
            setColor(cr, pal::coral);
            cairo_fill(cr);
        }
        // Outlined along its length only: its ends are the tile's edges.
        for (double edge : {y - 7, y + 7}) {
            cairo_move_to(cr, 0, edge);
            cairo_line_to(cr, w, edge);
        }
        setColor(cr, pal::ink);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    // dashed lane lines: eight dashes a tile, half a gap at each end, so that the dashes keep
    // their step where a tile meets its mirrored neighbour
    const double dashStep = w / 8, dash = 62;
    for (double y : {455.0, 585.0}) {
        for (int k = 0; k < 8; ++k) {
            const double x = (dashStep - dash) / 2 + k * dashStep;
            roundedRect(cr, x, y - 6, dash, 12, 6);
            setColor(cr, pal::white.withAlpha(0.9));
            cairo_fill(cr);
        }
    }
    // a soft shade along each lane where the wheels run
    for (double y : {430.0, 560.0, 690.0}) {
        cairo_rectangle(cr, 0, y - 8, w, 10);
        setColor(cr, pal::ink.withAlpha(0.06));
        cairo_fill(cr);
    }
    grassBand(cr, w, 730, h, 37);
}

ASSETGEN_IMAGE_RECIPE(bike_rider) {
    const double w = spec.width, h = spec.height;
    (void)ctx;
    cyclist(cr, 0, 0, std::min(w / 180, h / 220));
}

ASSETGEN_IMAGE_RECIPE(bike_tyre) {
    const double w = spec.width, h = spec.height;
    (void)ctx;
    tyre(cr, w / 2, h / 2, std::min(w, h) / 2);
}

ASSETGEN_IMAGE_RECIPE(bike_lane_button) {
    // A big lane button with a fat arrow pointing up or down.
    const double w = spec.width, h = spec.height;
    (void)ctx;
    const bool up = pstr(spec.params, "dir", "up") == "up";
    boxButton(cr, 0, 0, w, h, h * 0.3, named(pstr(spec.params, "color", "mint")));
    cairo_save(cr);
    cairo_translate(cr, w / 2, h * 0.44);
    cairo_rotate(cr, up ? -kPi / 2 : kPi / 2);
    fatArrow(cr, 0, 0, h * 0.62, pal::ink);
    fatArrow(cr, 0, 0, h * 0.56, pal::white);
    cairo_restore(cr);
}

ASSETGEN_IMAGE_RECIPE(bike_hurdle) {
    // Hurdles standing on the lane: 1 a striped barrier, 2 a traffic cone, 3 a parcel,
    // 4 a rock.
    const double w = spec.width, h = spec.height;
    const int kind = pint(spec.params, "kind", 1);
    const double by = h * 0.92;
    groundShadow(cr, w / 2, by, w * 0.42, h * 0.05, 0.3);
    if (kind == 1) {
        for (int sd = -1; sd <= 1; sd += 2) {
            roundedRect(cr, w / 2 + sd * w * 0.3 - 7, h * 0.3, 14, by - h * 0.3, 5);
            fillOutline(cr, pal::cream, 4, pal::ink);
        }
        roundedRect(cr, w * 0.06, h * 0.28, w * 0.88, h * 0.3, 12);
        setColor(cr, pal::white);
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip_preserve(cr);
        cairo_new_path(cr);
        for (int i = -2; i < 8; ++i) {
            const double x = w * 0.06 + i * 34;
            cairo_move_to(cr, x, h * 0.58);
            cairo_line_to(cr, x + 17, h * 0.58);
            cairo_line_to(cr, x + 17 + h * 0.3, h * 0.28);
            cairo_line_to(cr, x + h * 0.3, h * 0.28);
            cairo_close_path(cr);
        }
        setColor(cr, pal::coral.shade(-0.1));
        cairo_fill(cr);
        cairo_restore(cr);
        roundedRect(cr, w * 0.06, h * 0.28, w * 0.88, h * 0.3, 12);
        setColor(cr, pal::ink);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        circle(cr, w * 0.18, h * 0.2, h * 0.08);
        fillOutline(cr, pal::sun, 4, pal::ink);
        circle(cr, w * 0.82, h * 0.2, h * 0.08);
        fillOutline(cr, pal::sun, 4, pal::ink);
    } else if (kind == 2) {
        cone(cr, w / 2, by, h * 0.86);
    } else if (kind == 3) {
        emoji(cr, ctx, "package", w / 2, by - h * 0.4, std::min(w, h) * 0.86, 0, false);
    } else {
        emoji(cr, ctx, "rock", w / 2, by - h * 0.38, std::min(w, h) * 0.9, 0, false);
    }
}

ASSETGEN_IMAGE_RECIPE(bike_pickup) {
    // A pickup with a soft glow: "watch" (more time) or "boost" (a speed arrow).
    const double w = spec.width, h = spec.height;
    const std::string kind = pstr(spec.params, "kind", "watch");
    radial(cr, w / 2, h / 2, std::min(w, h) / 2, pal::white.withAlpha(0.85), pal::white.withAlpha(0));
    cairo_paint(cr);
    if (kind == "watch") {
        emoji(cr, ctx, "stopwatch", w / 2, h / 2, std::min(w, h) * 0.84, 0, false);
    } else {
        for (int i = 0; i < 3; ++i) {
            const double y = h * (0.3 + 0.2 * i);
            cairo_move_to(cr, w * 0.06, y);
            cairo_line_to(cr, w * (0.26 - 0.06 * (i % 2)), y);
            strokeRound(cr, pal::sky.shade(-0.2), h * 0.08);
        }
        fatArrow(cr, w * 0.6, h / 2, std::min(w * 0.8, h) * 1.0, pal::ink);
        fatArrow(cr, w * 0.6, h / 2, std::min(w * 0.8, h) * 0.9, pal::grass.shade(0.1));
        sparkle(cr, w * 0.62, h * 0.5, h * 0.1, pal::white);
    }
}

ASSETGEN_IMAGE_RECIPE(bike_hint) {
    const double w = spec.width, h = spec.height;
    const Box b = hintCard(cr, ctx, w, h, pstr(spec.params, "title", "Bicycle"),
                           pstr(spec.params, "caption", "Tap up and down to ride!"), pal::mint);
    cairo_save(cr);
    roundedRect(cr, b.x, b.y, b.w, b.h, w * 0.05);
    cairo_clip(cr);
    const double s = b.w / 400;
    // two lanes of road
    cairo_rectangle(cr, b.x, b.y + 40 * s, b.w, 170 * s);
    setColor(cr, kRoad.shade(0.1));
    cairo_fill(cr);
    for (double x = 10; x < 400; x += 70) {
        roundedRect(cr, b.x + x * s, b.y + 122 * s, 40 * s, 8 * s, 4 * s);
        setColor(cr, pal::white);
        cairo_fill(cr);
    }
    cyclist(cr, b.x + 30 * s, b.y + 10 * s, 0.55 * s);
    tyre(cr, b.x + (30 + 54 * 0.55) * s, b.y + (10 + 190 * 0.55) * s, 19 * s);
    tyre(cr, b.x + (30 + 133 * 0.55) * s, b.y + (10 + 190 * 0.55) * s, 19 * s);
    cone(cr, b.x + 250 * s, b.y + 120 * s, 60 * s);
    emoji(cr, ctx, "stopwatch", b.x + 330 * s, b.y + 170 * s, 50 * s, 0, false);
    cairo_restore(cr);
    // the two buttons
    for (int k = 0; k < 2; ++k) {
        const double bx = b.x + (k == 0 ? 60 : 250) * s, by = b.y + b.h - 80 * s;
        boxButton(cr, bx, by, 90 * s, 76 * s, 22 * s, pal::mint);
        cairo_save(cr);
        cairo_translate(cr, bx + 45 * s, by + 33 * s);
        cairo_rotate(cr, k == 0 ? -kPi / 2 : kPi / 2);
        fatArrow(cr, 0, 0, 50 * s, pal::white);
        cairo_restore(cr);
    }
    tapFinger(cr, ctx, b.x + 110 * s, b.y + b.h - 44 * s, 64 * s);
}
