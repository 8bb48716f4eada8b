// The frame every minigame shares: the heads-up display (top band, clock, score, pause button),
// the pause and game-over panel (box, buttons, score boxes).

#include "Recipe.h"
#include "draw/GamesArt.h"
#include "draw/Params.h"

#include <cmath>

using namespace assetgen::draw;
using namespace assetgen::draw::games;

ASSETGEN_IMAGE_RECIPE(hud_band) {
    // The band across the top of the screen, with a scalloped lower edge.
    const double w = spec.width, h = spec.height;
    (void)ctx;
    const Color c = named(pstr(spec.params, "color", "lavender"));
    const double edge = h * 0.78;
    const int n = 12;
    auto path = [&](cairo_t* k) {
        cairo_move_to(k, -10, -10);
        cairo_line_to(k, w + 10, -10);
        cairo_line_to(k, w + 10, edge - h * 0.1);
        for (int i = n; i > 0; --i) {
            const double x1 = w * i / n, x0 = w * (i - 1) / n;
            cairo_curve_to(k, x1, edge + h * 0.16, x0, edge + h * 0.16, x0, edge - h * 0.1);
        }
        cairo_close_path(k);
    };
    softShadow(cr, path, h * 0.04, h * 0.06, pal::shadow);
    path(cr);
    vGradient(cr, 0, edge, c.shade(0.45).withAlpha(0.95), c.shade(0.1).withAlpha(0.95));
    cairo_fill_preserve(cr);
    setColor(cr, c.shade(-0.45));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    polkaDots(cr, 0, 0, w, edge * 0.8, 48, 5, pal::white.withAlpha(0.35));
}

ASSETGEN_IMAGE_RECIPE(hud_clock) {
    // The clock panel: a stopwatch on the left and a dark slot on the right for the ticks.
    // `slotX` is the centre of the ticks label in image pixels.
    const double w = spec.width, h = spec.height;
    const double slotX = pnum(spec.params, "slotX", w * 0.72);
    const double x0 = pnum(spec.params, "left", w * 0.1);
    plaque(cr, x0, h * 0.08, w - x0 - 4, h * 0.9, h * 0.4, pal::sky, pal::ink.shade(0.2), 0);
    roundedRect(cr, slotX - w * 0.16, h * 0.2, w * 0.3, h * 0.5, h * 0.22);
    setColor(cr, pal::ink.shade(0.15));
    cairo_fill_preserve(cr);
    setColor(cr, pal::white.withAlpha(0.6));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    emoji(cr, ctx, "stopwatch", x0 + h * 0.45, h * 0.44, h * 0.86, -8, false);
}

ASSETGEN_IMAGE_RECIPE(hud_score) {
    // The score plaque: a heading strip on top (the "Score" text sits there) and a dark slot
    // below it for the number.
    const double w = spec.width, h = spec.height;
    (void)ctx;
    plaque(cr, 6, 4, w - 12, h - 6, h * 0.22, pal::sun, pal::sun, 0);
    const double headY = pnum(spec.params, "headY", h * 0.2);
    roundedRect(cr, w * 0.14, headY - h * 0.15, w * 0.72, h * 0.3, h * 0.15);
    setColor(cr, pal::berry);
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    const double numY = pnum(spec.params, "numY", h * 0.55);
    roundedRect(cr, w * 0.2, numY - h * 0.2, w * 0.6, h * 0.38, h * 0.18);
    setColor(cr, pal::ink.shade(0.15));
    cairo_fill_preserve(cr);
    setColor(cr, pal::white.withAlpha(0.6));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    for (int sd = -1; sd <= 1; sd += 2) {
        softStarPath(cr, w / 2 + sd * w * 0.4, numY, h * 0.12, sd * 12);
        fillOutline(cr, pal::white, 3, pal::ink);
    }
}

ASSETGEN_IMAGE_RECIPE(pause_button) {
    const double w = spec.width, h = spec.height, r = std::min(w, h) / 2;
    (void)ctx;
    roundButton(cr, w / 2, h / 2, r, named(pstr(spec.params, "color", "coral")));
    const double cy = h / 2 - r * 0.06;
    for (int sd = -1; sd <= 1; sd += 2) {
        roundedRect(cr, w / 2 + sd * r * 0.2 - r * 0.11, cy - r * 0.36, r * 0.22, r * 0.72, r * 0.09);
        fillOutline(cr, pal::white, 3, pal::ink.withAlpha(0.5));
    }
}

ASSETGEN_IMAGE_RECIPE(pause_box) {
    // The panel behind the pause buttons and the game-over scores.
    const double w = spec.width, h = spec.height;
    (void)ctx;
    panel(cr, 8, 30, w - 16, h - 46, 60, pal::lavender, 8);
    roundedRect(cr, 34, 56, w - 68, h - 108, 40);
    setColor(cr, pal::cream);
    cairo_fill(cr);
    roundedRect(cr, 34, 56, w - 68, h - 108, 40);
    dotsInPath(cr, 56, 6, pal::lavender.withAlpha(0.22));
    // a row of stars along the top edge
    const Color cs[] = {pal::sun, pal::rose, pal::mint, pal::rose, pal::sun};
    for (int i = 0; i < 5; ++i) {
        const double x = w * (0.2 + 0.15 * i);
        softStarPath(cr, x, 34, i == 2 ? 30 : 22, i * 9.0);
        fillOutline(cr, cs[i], 4, pal::ink);
    }
}

ASSETGEN_IMAGE_RECIPE(panel_button) {
    // A wide toy button; the game writes its label on it in black, so it stays light.
    const double w = spec.width, h = spec.height;
    (void)ctx;
    boxButton(cr, 0, 0, w, h, h * 0.4, named(pstr(spec.params, "color", "sun")).shade(0.15));
}

ASSETGEN_IMAGE_RECIPE(score_box) {
    // The box that holds a score number in its lower half, a star at each end.
    const double w = spec.width, h = spec.height;
    (void)ctx;
    plaque(cr, 4, 4, w - 8, h - 4, h * 0.36, pal::sun, pal::white, h * 0.12);
    for (int sd = -1; sd <= 1; sd += 2) {
        softStarPath(cr, w / 2 + sd * (w / 2 - h * 0.42), h * 0.44, h * 0.22, sd * 14);
        fillOutline(cr, pal::sun.shade(-0.05), 3, pal::ink);
    }
}
