// Pieces shared by the scenes: the hint hand, touch marker, invisible probe, markers, the app
// icon (and the Android launcher's) and the portrait fallback.

#include "Recipe.h"
#include "draw/Art.h"
#include "draw/Character.h"
#include "draw/Params.h"

#include <cmath>

using namespace assetgen::draw;

ASSETGEN_IMAGE_RECIPE(clear) {
    (void)cr;
    (void)spec;
    (void)ctx;  // a fully transparent square
}

ASSETGEN_IMAGE_RECIPE(hint_hand) {
    // A pointing hand whose fingertip sits near the lower-left corner (offset (-96, +82) px
    // from the centre), so that at half natural scale it points about 50 design units down-left
    // of where it stands.
    const double w = spec.width, h = spec.height;
    const double tipX = w * 0.1, tipY = h * 0.84;
    cairo_save(cr);
    cairo_push_group(cr);
    cairo_translate(cr, tipX, tipY);
    cairo_rotate(cr, -kPi / 4);
    const double s = w * 0.74;
    // the emoji points left; its fingertip is at about (0.12, 0.45) of its box
    ctx.drawEmoji(cr, "backhand-index-pointing-left", -0.1 * s, -0.45 * s, s, s);
    cairo_pattern_t* handPat = cairo_pop_group(cr);
    cairo_restore(cr);
    // white glow so the hand shows on every background
    cairo_save(cr);
    maskRing(cr, handPat, 16, w * 0.035, pal::white);
    cairo_set_source(cr, handPat);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(handPat);
}

ASSETGEN_IMAGE_RECIPE(touch_marker) {
    const double w = spec.width, h = spec.height, r = std::min(w, h) / 2;
    (void)ctx;
    circle(cr, w / 2, h / 2, r * 0.92);
    setColor(cr, pal::white.withAlpha(0.35));
    cairo_fill(cr);
    circle(cr, w / 2, h / 2, r * 0.78);
    strokeRound(cr, pal::white, r * 0.14);
    circle(cr, w / 2, h / 2, r * 0.78);
    strokeRound(cr, pal::berry, r * 0.07);
    circle(cr, w / 2, h / 2, r * 0.3);
    setColor(cr, pal::berry.withAlpha(0.85));
    cairo_fill_preserve(cr);
    strokeRound(cr, pal::white, r * 0.08);
}

ASSETGEN_IMAGE_RECIPE(marker_dot) {
    const double w = spec.width, h = spec.height, r = std::min(w, h) / 2;
    (void)ctx;
    circle(cr, w / 2, h / 2, r * 0.8);
    setColor(cr, pal::coral);
    cairo_fill_preserve(cr);
    strokeRound(cr, pal::white, r * 0.2);
}

namespace {

// The icon's warm glow, filling the current path over a box of size w x h at (x, y).
void iconGlow(cairo_t* cr, double x, double y, double w, double h) {
    radial(cr, x + w / 2, y + h * 0.4, w * 0.8, pal::peach.shade(0.3), pal::rose);
    cairo_fill(cr);
}

// The baby's smiling head, `size` pixels across its model, centred at (cx, cy).
void iconHead(cairo_t* cr, double cx, double cy, double size) {
    const CharModel& b = model(Who::Boy);
    cairo_save(cr);
    headSpace(cr, b, cx, cy, size / 380.0);
    drawHeadComposite(cr, b, 4, 15, 2);
    cairo_restore(cr);
}

}  // namespace

ASSETGEN_IMAGE_RECIPE(app_icon) {
    const double w = spec.width, h = spec.height;
    roundedRect(cr, 0, 0, w, h, w * 0.22);
    iconGlow(cr, 0, 0, w, h);
    iconHead(cr, w / 2, h * 0.52, w);
    (void)ctx;
}

// The Android launcher icon. "layer": "legacy" is the whole icon, a rounded square with the
// launcher's small margin; "background" and "foreground" are the two layers of an adaptive
// icon, whose launcher shows the middle 66 of every 108 units, cut to its own shape.
ASSETGEN_IMAGE_RECIPE(launcher_icon) {
    const double w = spec.width, h = spec.height;
    const std::string layer = pstr(spec.params, "layer");
    if (layer == "background") {
        cairo_rectangle(cr, 0, 0, w, h);
        iconGlow(cr, 0, 0, w, h);
        polkaDots(cr, 0, 0, w, h, w / 7, w / 60, pal::white.withAlpha(0.25));
    } else if (layer == "foreground") {
        iconHead(cr, w / 2, h * 0.52, w * 66 / 108);
    } else {
        const double m = w / 24;
        roundedRect(cr, m, m, w - 2 * m, h - 2 * m, w * 0.2);
        iconGlow(cr, m, m, w - 2 * m, h - 2 * m);
        iconHead(cr, w / 2, h * 0.53, w - 2 * m);
    }
    (void)ctx;
}

ASSETGEN_IMAGE_RECIPE(portrait_default) {
    // The designer's picture when no snapshot is saved: a framed portrait of the baby.
    const double w = spec.width, h = spec.height;
    radial(cr, w / 2, h * 0.45, h * 0.7, pal::cream.shade(0.3), pal::sky.shade(0.2));
    cairo_paint(cr);
    polkaDots(cr, 0, 0, w, h, 70, 8, pal::white.withAlpha(0.5));
    card(cr, w * 0.12, h * 0.2, w * 0.76, h * 0.56, 50, pal::wood, 8);
    roundedRect(cr, w * 0.17, h * 0.235, w * 0.66, h * 0.49, 30);
    setColor(cr, pal::cream);
    cairo_fill(cr);
    const CharModel& b = model(Who::Boy);
    cairo_save(cr);
    headSpace(cr, b, w / 2, h * 0.47, 1.25);
    drawHeadComposite(cr, b, 5, 16, 2);
    cairo_restore(cr);
    (void)ctx;
}

ASSETGEN_IMAGE_RECIPE(emoji_icon) {
    // One icon filling the image (with a white sticker rim when asked), optionally rotated.
    const double w = spec.width, h = spec.height, s = std::min(w, h) * pnum(spec.params, "scale", 0.86);
    const double rot = pnum(spec.params, "rotation", 0);
    const double dx = pnum(spec.params, "dx", 0) * w, dy = pnum(spec.params, "dy", 0) * h;
    if (pbool(spec.params, "sticker"))
        stickerEmoji(cr, ctx, pstr(spec.params, "icon"), w / 2 + dx, h / 2 + dy, s, rot);
    else
        emoji(cr, ctx, pstr(spec.params, "icon"), w / 2 + dx, h / 2 + dy, s, rot, pbool(spec.params, "shadow", true));
}
