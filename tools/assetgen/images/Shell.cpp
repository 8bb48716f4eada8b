// The application shell: splash, start screen (titles, family, buttons), language picker and
// the phase map.

#include "Recipe.h"
#include "draw/Art.h"
#include "draw/Body.h"
#include "draw/Character.h"
#include "draw/Params.h"
#include "draw/Tools.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace assetgen::draw;

namespace {

void sunburst(cairo_t* cr, double cx, double cy, double r, int rays, const Color& c) {
    for (int i = 0; i < rays; ++i) {
        const double a0 = i * 2 * kPi / rays, a1 = a0 + kPi / rays;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a0, a1);
        cairo_close_path(cr);
    }
    setColor(cr, c);
    cairo_fill(cr);
}

void confetti(cairo_t* cr, double w, double h, unsigned seed, int n, double size) {
    const Color cols[] = {pal::rose, pal::mint, pal::sky, pal::lavender, pal::sun, pal::peach};
    for (int i = 0; i < n; ++i) {
        const double x = rnd(seed, i * 3) * w, y = rnd(seed, i * 3 + 1) * h;
        const double s = size * (0.5 + rnd(seed, i * 3 + 2));
        const Color c = cols[i % 6].shade(-0.05);
        if (i % 3 == 0) {
            softStarPath(cr, x, y, s, i * 17.0);
            setColor(cr, c);
            cairo_fill(cr);
        } else if (i % 3 == 1) {
            heartPath(cr, x, y, s * 1.6);
            setColor(cr, c);
            cairo_fill(cr);
        } else {
            circle(cr, x, y, s * 0.5);
            setColor(cr, c);
            cairo_fill(cr);
        }
    }
}

TextStyle titleStyle(double size) {
    TextStyle st;
    st.face = "Carter One";
    st.size = size;
    st.fill = pal::white;
    st.outline = pal::berry.shade(-0.2);
    st.outlineWidth = size * 0.09;
    st.shadowDy = size * 0.07;
    st.shadow = pal::ink.withAlpha(0.35);
    return st;
}

// "Pavolune" with each letter in a palette colour.
void wordmark(cairo_t* cr, assetgen::RecipeContext& ctx, double cx, double cy, double size,
              double maxW) {
    const std::string word = "Pavolune";
    TextStyle st = titleStyle(size);
    double total = textWidth(ctx, word, st);
    if (total > maxW) {
        st = titleStyle(size * maxW / total);
        total = maxW;
    }
    const Color cols[] = {pal::rose, pal::sun, pal::mint, pal::sky, pal::lavender, pal::peach,
                          pal::rose, pal::mint};
    // letters one by one so that each gets a colour and a little bounce
    double x = cx - total / 2;
    for (size_t i = 0; i < word.size(); ++i) {
        const std::string ch(1, word[i]);
        const double w = textWidth(ctx, ch, st);
        TextStyle s2 = st;
        s2.fill = cols[i % 8].shade(0.25);
        const double bounce = (i % 2 ? -1 : 1) * size * 0.04;
        drawText(cr, ctx, ch, x + w / 2, cy + bounce, s2);
        x += w * 0.97;
    }
}

// A character's head with the given lid, lips and brow frames, centred on (cx, cy) at scale s.
void head(cairo_t* cr, Who who, double cx, double cy, double s, int lid, int lips, int brow) {
    const CharModel& m = model(who);
    cairo_save(cr);
    headSpace(cr, m, cx, cy, s);
    drawHeadComposite(cr, m, lid, lips, brow);
    cairo_restore(cr);
}

// A sitting baby in a onesie, in image space (y down), centred on (cx, cy) with height ~h.
void sittingBaby(cairo_t* cr, double cx, double cy, double h, double armLift, int lips) {
    const CharModel& b = model(Who::Boy);
    const double s = h / 250.0;
    const Color suit = pal::sky, line = pal::ink;
    // legs
    ellipse(cr, cx - 38 * s, cy + 95 * s, 36 * s, 24 * s);
    fillOutline(cr, suit.shade(-0.05), 4, line);
    ellipse(cr, cx + 38 * s, cy + 95 * s, 36 * s, 24 * s);
    fillOutline(cr, suit.shade(-0.05), 4, line);
    ellipse(cr, cx - 66 * s, cy + 100 * s, 16 * s, 14 * s);
    fillOutline(cr, b.skin, 3, b.skin.shade(-0.45));
    ellipse(cr, cx + 66 * s, cy + 100 * s, 16 * s, 14 * s);
    fillOutline(cr, b.skin, 3, b.skin.shade(-0.45));
    // arms (lifted by armLift 0..1)
    for (int side = -1; side <= 1; side += 2) {
        const double hx = cx + side * (70 + 10 * armLift) * s, hy = cy + (40 - 70 * armLift) * s;
        cairo_move_to(cr, cx + side * 40 * s, cy + 20 * s);
        cairo_line_to(cr, hx, hy);
        strokeRound(cr, line, 32 * s + 8);
        cairo_move_to(cr, cx + side * 40 * s, cy + 20 * s);
        cairo_line_to(cr, hx, hy);
        strokeRound(cr, suit, 32 * s);
        circle(cr, hx + side * 4 * s, hy, 15 * s);
        fillOutline(cr, b.skin, 3, b.skin.shade(-0.45));
    }
    // body
    ellipse(cr, cx, cy + 45 * s, 62 * s, 62 * s);
    vGradient(cr, cy, cy + 105 * s, suit.shade(0.2), suit.shade(-0.08));
    cairo_fill_preserve(cr);
    setColor(cr, line);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    heartPath(cr, cx, cy + 45 * s, 34 * s);
    setColor(cr, pal::rose);
    cairo_fill(cr);
    head(cr, Who::Boy, cx, cy - 40 * s, 0.38 * s, lips == 15 ? 3 : 5, lips, 5);
}

// A character's head composed from its rig parts, centred on (cx, cy) at scale s.
void headOf(cairo_t* cr, Who who, double cx, double cy, double s, int lid, int lips, int brow) {
    const CharModel& m = model(who);
    cairo_save(cr);
    headSpace(cr, m, cx, cy, s);
    drawHeadComposite(cr, m, lid, lips, brow);
    cairo_restore(cr);
}

// Shoulders in a top of colour c under a head at (cx, topY), image space.
void shoulders(cairo_t* cr, double cx, double topY, double rx, double ry, const Color& c, const Color& skin) {
    roundedRect(cr, cx - rx * 0.16, topY - ry * 0.5, rx * 0.32, ry * 0.7, rx * 0.08);
    fillOutline(cr, skin, 3, skin.shade(-0.45));
    ellipse(cr, cx, topY + ry, rx, ry);
    vGradient(cr, topY, topY + ry * 2, c.shade(0.15), c.shade(-0.1));
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    ellipse(cr, cx, topY + ry, rx, ry);
    dotsInPath(cr, 16, 2.5, pal::white.withAlpha(0.6));
}

// The packed hospital bag: the bottle and a nappy peek out above the front panel.
void packedBag(cairo_t* cr, assetgen::RecipeContext& ctx, double cx, double cy, double bw, double bh) {
    const Color c = pal::berry.shade(0.15);
    cairo_move_to(cr, cx - bw * 0.24, cy - bh * 0.3);
    cairo_curve_to(cr, cx - bw * 0.24, cy - bh * 0.95, cx + bw * 0.24, cy - bh * 0.95, cx + bw * 0.24, cy - bh * 0.3);
    strokeRound(cr, pal::ink, 11);
    cairo_move_to(cr, cx - bw * 0.24, cy - bh * 0.3);
    cairo_curve_to(cr, cx - bw * 0.24, cy - bh * 0.95, cx + bw * 0.24, cy - bh * 0.95, cx + bw * 0.24, cy - bh * 0.3);
    strokeRound(cr, c.shade(-0.2), 6);
    ctx.drawEmoji(cr, "baby-bottle", cx - bw * 0.36, cy - bh * 0.78, bh * 0.62, bh * 0.62);
    roundedRect(cr, cx + bw * 0.02, cy - bh * 0.5, bw * 0.34, bh * 0.36, 6);
    fillOutline(cr, pal::white, 3, pal::ink);
    heartPath(cr, cx + bw * 0.19, cy - bh * 0.34, bh * 0.14);
    setColor(cr, pal::rose);
    cairo_fill(cr);
    Fill f;
    f.color = c;
    f.outlineWidth = 4;
    f.shadowDy = 4;
    paint(cr, [&](cairo_t* c2) { roundedRect(c2, cx - bw / 2, cy - bh * 0.3, bw, bh * 0.8, 14); }, f);
    circle(cr, cx, cy + bh * 0.1, bh * 0.2);
    fillOutline(cr, pal::white, 3, pal::ink);
    roundedRect(cr, cx - bh * 0.04, cy - bh * 0.02, bh * 0.08, bh * 0.24, 2);
    roundedRect(cr, cx - bh * 0.12, cy + bh * 0.06, bh * 0.24, bh * 0.08, 2);
    setColor(cr, hex("#E0505E"));
    cairo_fill(cr);
    cairo_move_to(cr, cx - bw * 0.4, cy - bh * 0.2);
    cairo_line_to(cr, cx + bw * 0.4, cy - bh * 0.2);
    const double dash[] = {6, 6};
    cairo_save(cr);
    cairo_set_dash(cr, dash, 2, 0);
    strokeRound(cr, pal::white.withAlpha(0.8), 2.5);
    cairo_restore(cr);
}

// The family's phone, upright, calling: a green handset on its screen.
void callingPhone(cairo_t* cr, assetgen::RecipeContext& ctx, double cx, double cy, double ph, double deg) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, deg * kPi / 180);
    const double pw = ph * 0.56;
    Fill body;
    body.color = pal::lavender.shade(-0.05);
    body.outlineWidth = 4;
    body.shadowDy = 4;
    paint(cr, [&](cairo_t* c) { roundedRect(c, -pw / 2, -ph / 2, pw, ph, pw * 0.22); }, body);
    roundedRect(cr, -pw * 0.38, -ph * 0.4, pw * 0.76, ph * 0.42, 6);
    fillOutline(cr, pal::cream.shade(0.5), 3, pal::ink);
    ctx.drawEmoji(cr, "telephone-receiver", -pw * 0.22, -ph * 0.34, pw * 0.44, pw * 0.44);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            circle(cr, (c - 1) * pw * 0.26, ph * 0.13 + r * ph * 0.16, pw * 0.09);
            setColor(cr, pal::ocean.shade(0.1));
            cairo_fill(cr);
        }
    cairo_restore(cr);
    // ringing arcs
    for (int k = 1; k <= 2; ++k) {
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy - ph * 0.1, ph * (0.42 + 0.14 * k), -kPi * 0.42, -kPi * 0.18);
        strokeRound(cr, pal::ocean, 3.5);
    }
}

// A little heart monitor with its green trace.
void miniMonitor(cairo_t* cr, double x, double y, double mw, double mh) {
    Fill f;
    f.color = hex("#D9DEE5");
    f.outlineWidth = 4;
    f.shadowDy = 4;
    paint(cr, [&](cairo_t* c) { roundedRect(c, x, y, mw, mh, 12); }, f);
    roundedRect(cr, x + 8, y + 8, mw * 0.66, mh - 16, 8);
    fillOutline(cr, hex("#2F4A45"), 3, pal::ink);
    const double my = y + mh / 2, x0 = x + 12, x1 = x + mw * 0.66 + 4;
    cairo_move_to(cr, x0, my);
    cairo_line_to(cr, x0 + (x1 - x0) * 0.35, my);
    cairo_line_to(cr, x0 + (x1 - x0) * 0.45, my - mh * 0.3);
    cairo_line_to(cr, x0 + (x1 - x0) * 0.55, my + mh * 0.22);
    cairo_line_to(cr, x0 + (x1 - x0) * 0.63, my);
    cairo_line_to(cr, x1, my);
    strokeRound(cr, pal::mint, 3);
    heartPath(cr, x + mw * 0.85, my, mh * 0.3);
    fillOutline(cr, pal::coral, 2.5, pal::ink);
}

// The delivery bed: the mother's head on a pillow, a mint blanket up to her shoulders.
void bedWithMother(cairo_t* cr, double x, double y, double bw, double bh) {
    Fill mat;
    mat.color = pal::white;
    mat.outlineWidth = 4;
    mat.shadowDy = 4;
    paint(cr, [&](cairo_t* c) { roundedRect(c, x, y, bw, bh, 18); }, mat);
    Fill pil;
    pil.color = pal::sky.shade(0.55);
    pil.outlineWidth = 4;
    paint(cr, [&](cairo_t* c) { roundedRect(c, x + 8, y + 6, bw * 0.42, bh * 0.4, 14); }, pil);
}

// A baby cap on a head whose crown is at (cx, topY), image space.
void babyCap(cairo_t* cr, double cx, double topY, double r) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, topY + r * 0.9, r, kPi, 2 * kPi);
    cairo_close_path(cr);
    fillOutline(cr, pal::sun, 4, pal::ink);
    cairo_arc(cr, cx, topY + r * 0.9, r * 0.65, kPi * 1.15, kPi * 1.45);
    strokeRound(cr, pal::white.withAlpha(0.6), 4);
    roundedRect(cr, cx - r * 0.1, topY + r * 0.7, r * 1.5, r * 0.34, r * 0.17);
    fillOutline(cr, pal::sun.shade(-0.15), 4, pal::ink);
    circle(cr, cx, topY - r * 0.12, r * 0.17);
    fillOutline(cr, pal::coral, 3, pal::ink);
}

// A striped sock over a foot at (x, y).
void sock(cairo_t* cr, double x, double y, double r) {
    ellipse(cr, x, y, r * 1.15, r);
    fillOutline(cr, pal::mint, 3, pal::ink);
    for (int k = -1; k <= 1; k += 2) {
        cairo_move_to(cr, x + k * r * 0.45, y - r * 0.8);
        cairo_line_to(cr, x + k * r * 0.45, y + r * 0.8);
    }
    strokeRound(cr, pal::white.withAlpha(0.85), 3);
}

}  // namespace

ASSETGEN_IMAGE_RECIPE(splash) {
    const double w = spec.width, h = spec.height;
    radial(cr, w / 2, h * 0.42, h * 0.8, pal::cream.shade(0.3), pal::peach.shade(0.1));
    cairo_paint(cr);
    sunburst(cr, w / 2, h * 0.42, h, 24, pal::white.withAlpha(0.22));
    confetti(cr, w, h, 7, 60, 14);
    // a big soft cloud with the baby in the middle
    Fill f;
    f.color = pal::white;
    f.outlineWidth = 0;
    f.shadowDy = 10;
    f.shadowBlur = 16;
    f.gradient = false;
    paint(cr, [&](cairo_t* c) { cloudPath(c, w * 0.12, h * 0.3, w * 0.76, h * 0.3, 5); }, f);
    head(cr, Who::Boy, w / 2, h * 0.47, 0.95, 5, 15, 2);
    wordmark(cr, ctx, w / 2, h * 0.17, 150, w * 0.86);
    TextStyle st;
    st.size = 34;
    st.fill = pal::ink.shade(0.15);
    drawText(cr, ctx, "Zelvaro", w / 2, h * 0.96, st);
    // a soft halo where the play button sits
    radial(cr, 398, h - 236, 190, pal::white.withAlpha(0.7), pal::white.withAlpha(0));
    circle(cr, 398, h - 236, 190);
    cairo_fill(cr);
}

ASSETGEN_IMAGE_RECIPE(play_button) {
    const double w = spec.width, h = spec.height, r = std::min(w, h) / 2;
    (void)ctx;
    roundButton(cr, w / 2, h / 2, r, named(pstr(spec.params, "color", "mint")));
    playTriangle(cr, w / 2 + r * 0.08, h / 2 - r * 0.06, r * 0.95, pal::white);
}

ASSETGEN_IMAGE_RECIPE(title) {
    const double w = spec.width, h = spec.height;
    const std::string sub = pstr(spec.params, "subtitle");
    // ribbon under the subtitle
    Fill f;
    f.color = pal::sun;
    f.outlineWidth = 6;
    f.shadowDy = 6;
    f.depth = 6;
    const double rx = w * 0.1, ry = h * 0.62, rw = w * 0.8, rh = h * 0.27;
    paint(cr, [&](cairo_t* c) {
        cairo_move_to(c, rx - 30, ry + 10);
        cairo_line_to(c, rx + 20, ry + rh / 2);
        cairo_line_to(c, rx - 30, ry + rh - 4);
        cairo_line_to(c, rx + 40, ry + rh - 4);
        cairo_line_to(c, rx + 40, ry + 10);
        cairo_close_path(c);
        cairo_move_to(c, rx + rw + 30, ry + 10);
        cairo_line_to(c, rx + rw - 20, ry + rh / 2);
        cairo_line_to(c, rx + rw + 30, ry + rh - 4);
        cairo_line_to(c, rx + rw - 40, ry + rh - 4);
        cairo_line_to(c, rx + rw - 40, ry + 10);
        cairo_close_path(c);
    }, [] { Fill g; g.color = pal::sun.shade(-0.15); g.outlineWidth = 6; return g; }());
    paint(cr, [&](cairo_t* c) { roundedRect(c, rx, ry, rw, rh, rh / 2); }, f);
    wordmark(cr, ctx, w / 2, h * 0.33, h * 0.5, w * 0.92);
    TextStyle st;
    st.face = "Carter One";
    st.size = rh * 0.52;
    st.fill = pal::ink;
    drawText(cr, ctx, sub, w / 2, ry + rh * 0.44, st, rw * 0.86);
    // sparkles around the name
    sparkle(cr, w * 0.06, h * 0.16, 18, pal::sun.shade(-0.1));
    sparkle(cr, w * 0.95, h * 0.1, 14, pal::rose);
    sparkle(cr, w * 0.93, h * 0.5, 10, pal::mint.shade(-0.1));
}

ASSETGEN_IMAGE_RECIPE(lang_button) {
    const double w = spec.width, h = spec.height;
    const Color c = named(pstr(spec.params, "color", "sky"));
    boxButton(cr, 4, 4, w - 8, h - 8, h * 0.22, c);
    TextStyle st;
    st.face = "Carter One";
    st.size = h * 0.34;
    st.fill = pal::white;
    st.outline = pal::ink;
    st.outlineWidth = h * 0.035;
    drawText(cr, ctx, pstr(spec.params, "text"), w / 2, h * 0.43, st, w * 0.78);
    TextStyle small;
    small.size = h * 0.14;
    small.fill = pal::ink.withAlpha(0.75);
    drawText(cr, ctx, pstr(spec.params, "code"), w / 2, h * 0.72, small, w * 0.6);
}

ASSETGEN_IMAGE_RECIPE(icon_button) {
    const double w = spec.width, h = spec.height, r = std::min(w, h) / 2;
    const bool off = pbool(spec.params, "off");
    Color c = named(pstr(spec.params, "color", "sky"));
    if (off) c = c.mix(hex("#B9B1AA"), 0.75);
    roundButton(cr, w / 2, h / 2, r, c);
    const std::string icon = pstr(spec.params, "icon");
    const double is = r * pnum(spec.params, "iconScale", 1.1);
    const double cy = h / 2 - r * 0.06;
    if (icon == "play") playTriangle(cr, w / 2 + r * 0.08, cy, r * 0.95, pal::white);
    else if (icon == "next") fatArrow(cr, w / 2, cy, r * 1.15, pal::white);
    else if (icon == "replay") {
        cairo_arc(cr, w / 2, cy, r * 0.42, -kPi * 0.3, kPi * 1.35);
        strokeRound(cr, pal::white, r * 0.2);
        cairo_save(cr);
        cairo_translate(cr, w / 2 + r * 0.42 * std::cos(-kPi * 0.3), cy + r * 0.42 * std::sin(-kPi * 0.3));
        cairo_rotate(cr, kPi * 0.2);
        playTriangle(cr, 0, 0, r * 0.5, pal::white);
        cairo_restore(cr);
    } else if (icon == "close") crossMark(cr, w / 2, cy, r * 0.7, pal::white, r * 0.26);
    else if (icon == "gear") {
        // a white cog: eight round teeth around a ring
        const double R = r * 0.44;
        cairo_new_path(cr);
        for (int i = 0; i < 8; ++i) {
            const double a = i * kPi / 4;
            cairo_save(cr);
            cairo_translate(cr, w / 2, cy);
            cairo_rotate(cr, a);
            roundedRect(cr, -R * 0.26, -R * 1.32, R * 0.52, R * 0.6, R * 0.16);
            cairo_restore(cr);
        }
        circle(cr, w / 2, cy, R);
        setColor(cr, pal::white);
        cairo_fill(cr);
        circle(cr, w / 2, cy, R * 0.42);
        setColor(cr, c.shade(-0.1));
        cairo_fill(cr);
    } else if (icon == "speaker") {
        // a white speaker with sound waves; when off the waves give way to the slash below
        const double x = w / 2 - r * 0.28, s = r;
        cairo_move_to(cr, x - s * 0.32, cy - s * 0.16);
        cairo_line_to(cr, x - s * 0.1, cy - s * 0.16);
        cairo_line_to(cr, x + s * 0.16, cy - s * 0.4);
        cairo_line_to(cr, x + s * 0.16, cy + s * 0.4);
        cairo_line_to(cr, x - s * 0.1, cy + s * 0.16);
        cairo_line_to(cr, x - s * 0.32, cy + s * 0.16);
        cairo_close_path(cr);
        setColor(cr, pal::white);
        cairo_set_line_width(cr, s * 0.1);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
        if (!off) {
            for (int k = 1; k <= 2; ++k) {
                cairo_arc(cr, x + s * 0.2, cy, s * (0.2 + 0.2 * k), -kPi * 0.3, kPi * 0.3);
                strokeRound(cr, pal::white, s * 0.11);
            }
        }
    }
    else emoji(cr, ctx, icon, w / 2, cy, is, 0, false);
    if (off) {
        // a clear "off" slash across the icon
        cairo_move_to(cr, w / 2 - r * 0.48, cy - r * 0.48);
        cairo_line_to(cr, w / 2 + r * 0.48, cy + r * 0.48);
        strokeRound(cr, pal::white, r * 0.22);
        cairo_move_to(cr, w / 2 - r * 0.48, cy - r * 0.48);
        cairo_line_to(cr, w / 2 + r * 0.48, cy + r * 0.48);
        strokeRound(cr, hex("#E0505E"), r * 0.13);
    }
}

ASSETGEN_IMAGE_RECIPE(spin_star) {
    const double w = spec.width, h = spec.height, r = std::min(w, h) / 2 - 4;
    (void)ctx;
    Fill f;
    f.color = pal::sun.shade(-0.05);
    f.outlineWidth = std::max(3.0, r * 0.1);
    f.gloss = true;
    paint(cr, [&](cairo_t* c) { softStarPath(c, w / 2, h / 2 + r * 0.05, r * 0.95); }, f);
}

ASSETGEN_IMAGE_RECIPE(backdrop) {
    (void)ctx;
    dimBackdrop(cr, spec.width, spec.height, pnum(spec.params, "alpha", 0.55));
}

ASSETGEN_IMAGE_RECIPE(popup_box) {
    const double w = spec.width, h = spec.height;
    const Color c = named(pstr(spec.params, "color", "cream"));
    card(cr, 10, 10, w - 20, h - 30, 60, c, 8);
    // scalloped inner border
    cairo_save(cr);
    roundedRect(cr, 40, 40, w - 80, h - 90, 40);
    const double dots[] = {0.1, 26};
    cairo_set_dash(cr, dots, 2, 0);
    strokeRound(cr, named(pstr(spec.params, "accent", "rose")), 10);
    cairo_restore(cr);
    const std::string icon = pstr(spec.params, "icon");
    if (!icon.empty()) {
        // a badge on the top edge
        numberBadge(cr, ctx, w / 2, 56, 44, "", named(pstr(spec.params, "accent", "rose")));
        emoji(cr, ctx, icon, w / 2, 54, 58, 0, false);
    }
}

ASSETGEN_IMAGE_RECIPE(level_board) {
    const double w = spec.width, h = spec.height;
    card(cr, 10, 10, w - 20, h - 30, 70, pal::cream, 8);
    // the trail through the five phases (design points converted into this image)
    const double ox = 384 - w / 2, oy = 512 + h / 2;
    const double pts[5][2] = {{235, 761}, {535, 758}, {237, 495}, {536, 492}, {380, 236}};
    cairo_save(cr);
    cairo_move_to(cr, pts[0][0] - ox, oy - pts[0][1]);
    for (int i = 1; i < 5; ++i) {
        const double x0 = pts[i - 1][0] - ox, y0 = oy - pts[i - 1][1];
        const double x1 = pts[i][0] - ox, y1 = oy - pts[i][1];
        cairo_curve_to(cr, x0 + (x1 - x0) * 0.2, y0 + 80, x1 - (x1 - x0) * 0.2, y1 - 80, x1, y1);
    }
    cairo_path_t* trail = cairo_copy_path(cr);
    strokeRound(cr, pal::mint.shade(-0.1), 46);
    cairo_append_path(cr, trail);
    const double dashes[] = {18, 26};
    cairo_set_dash(cr, dashes, 2, 0);
    strokeRound(cr, pal::white, 12);
    cairo_path_destroy(trail);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 40, 40);
    confetti(cr, w - 80, h - 110, 3, 26, 12);
    cairo_restore(cr);
    emoji(cr, ctx, "baby-bottle", w * 0.12, h * 0.1, 70, -20, false);
    emoji(cr, ctx, "teddy-bear", w * 0.88, h * 0.9, 80, 10, false);
    emoji(cr, ctx, "star", w * 0.1, h * 0.88, 56, 0, false);
}

ASSETGEN_IMAGE_RECIPE(level_thumb) {
    const double w = spec.width, h = spec.height;
    const int n = pint(spec.params, "n", 1);
    const Color cols[] = {pal::rose, pal::sky, pal::mint, pal::sun, pal::lavender};
    const Color c = cols[(n - 1) % 5];
    card(cr, 8, 8, w - 16, h - 24, 34, c.shade(0.45), 7);
    const double wx = 22, wy = 22, ww = w - 44, wh = h - 58;
    roundedRect(cr, wx, wy, ww, wh, 24);
    setColor(cr, c.shade(0.15));
    cairo_fill(cr);
    polkaDots(cr, wx, wy, ww, wh, 34, 5, pal::white.withAlpha(0.45));
    // each phase's own scene, inside the picture window
    cairo_save(cr);
    roundedRect(cr, wx, wy, ww, wh, 24);
    cairo_clip(cr);
    const double floorY = wy + wh * 0.8;
    roundedRect(cr, wx - 10, floorY, ww + 20, wh, 0);
    setColor(cr, c.shade(-0.05).withAlpha(0.55));
    cairo_fill(cr);
    switch (n) {
        case 1: {
            // the mother-to-be with the packed bag and the phone
            const CharModel& m = model(Who::Mother1);
            shoulders(cr, wx + 70, wy + 132, 54, 34, pal::rose, m.skin);
            headOf(cr, Who::Mother1, wx + 70, wy + 88, 0.46, 3, 17, 5);
            packedBag(cr, ctx, wx + 166, wy + 128, 84, 62);
            callingPhone(cr, ctx, wx + 176, wy + 50, 58, 14);
            break;
        }
        case 2: {
            // the delivery bed with the mother resting, and the heart monitor
            bedWithMother(cr, wx + 8, wy + 70, ww - 16, wh - 62);
            headOf(cr, Who::Mother2, wx + 64, wy + 92, 0.4, 3, 17, 5);
            cairo_new_path(cr);
            cairo_move_to(cr, wx + 4, wy + 140);
            cairo_curve_to(cr, wx + 60, wy + 122, wx + 150, wy + 130, wx + ww - 4, wy + 118);
            cairo_line_to(cr, wx + ww - 4, wy + wh);
            cairo_line_to(cr, wx + 4, wy + wh);
            cairo_close_path(cr);
            cairo_path_t* bl = cairo_copy_path(cr);
            setColor(cr, pal::mint);
            cairo_fill_preserve(cr);
            dotsInPath(cr, 18, 3, pal::white.withAlpha(0.7));
            cairo_append_path(cr, bl);
            setColor(cr, pal::ink);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            cairo_path_destroy(bl);
            miniMonitor(cr, wx + 124, wy + 14, 84, 60);
            break;
        }
        case 3: {
            // the newborn with the care tools around
            headOf(cr, Who::Boy, wx + 82, wy + 92, 0.3, 5, 17, 5);
            syringe(cr, wx + 176, wy + 96, wy + 20, 22, 0.3);
            cottonPad(cr, wx + 134, wy + 104, 56, 40);
            chestPiece(cr, wx + 182, wy + 134, 16);
            roundBandage(cr, wx + 30, wy + 140, 14);
            break;
        }
        case 4: {
            // the mother feeding the swaddled baby
            const CharModel& m = model(Who::Mother4);
            shoulders(cr, wx + 96, wy + 136, 70, 36, pal::peach.mix(pal::rose, 0.3), m.skin);
            headOf(cr, Who::Mother4, wx + 96, wy + 86, 0.4, 4, 17, 5);
            ellipse(cr, wx + 118, wy + 150, 62, 26);
            fillOutline(cr, pal::sky.shade(0.2), 4, pal::ink);
            headOf(cr, Who::Boy, wx + 72, wy + 142, 0.15, 10, 14, 5);
            ctx.drawEmoji(cr, "baby-bottle", wx + 150, wy + 88, 52, 52);
            heartPath(cr, wx + 178, wy + 40, 22);
            fillOutline(cr, pal::rose, 3, pal::ink);
            break;
        }
        default: {
            // the dressed baby: onesie, cap and socks
            const double bx = wx + 88, by = wy + 92, bh = 150;
            const double k = bh / 250.0;
            sittingBaby(cr, bx, by, bh, 0.5, 16);
            babyCap(cr, bx, by - 40 * k - 62 * k, 42 * k);
            sock(cr, bx - 66 * k, by + 100 * k, 15 * k);
            sock(cr, bx + 66 * k, by + 100 * k, 15 * k);
            ctx.drawEmoji(cr, "t-shirt", wx + 150, wy + 30, 54, 54);
            ctx.drawEmoji(cr, "socks", wx + 160, wy + 96, 44, 44);
            break;
        }
    }
    cairo_restore(cr);
    roundedRect(cr, wx, wy, ww, wh, 24);
    setColor(cr, c.shade(-0.2));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    numberBadge(cr, ctx, 44, 44, 34, std::to_string(n), c.shade(-0.25));
}

ASSETGEN_IMAGE_RECIPE(start_baby) {
    const double w = spec.width, h = spec.height;
    const int frame = pint(spec.params, "frame", 1);
    (void)ctx;
    const int lips[] = {17, 17, 16, 16, 15};
    sittingBaby(cr, w / 2, h * 0.5, h * 0.98, (frame - 1) / 4.0, lips[std::clamp(frame, 1, 5) - 1]);
}

ASSETGEN_IMAGE_RECIPE(start_bottle) {
    // The bottle held at the sitting baby's mouth (the baby picture lies 2 units right and 9 up).
    const double w = spec.width, h = spec.height;
    // the baby's mouth in its own picture, moved into this one
    const double k = h * 0.98 / 250.0;
    const double mx = w / 2 + 2, my = h * 0.5 - 40 * k + 34 * k - 9;
    // the bottle's teat is at the top-left corner of the icon: put it at the mouth, the bottle
    // leaning away to the lower right as if the baby holds it
    const double s = h * 0.36;
    cairo_save(cr);
    cairo_translate(cr, mx, my);
    cairo_rotate(cr, -kPi * 0.08);
    ctx.drawEmoji(cr, "baby-bottle", -0.12 * s, -0.08 * s, s, s);
    cairo_restore(cr);
}

ASSETGEN_IMAGE_RECIPE(start_mother) {
    const double w = spec.width, h = spec.height;
    const int frame = std::clamp(pint(spec.params, "frame", 1), 1, 4);
    (void)ctx;
    const CharModel& m = model(Who::Mother1);
    const double s = h / 560.0;
    const double cx = w / 2;
    const Color dress = pal::lavender, line = pal::ink, skinLine = m.skin.shade(-0.45);
    // long hair behind the shoulders, with a wavy lower edge
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 72 * s, 150 * s);
    cairo_line_to(cr, cx - 74 * s, 262 * s);
    cairo_curve_to(cr, cx - 50 * s, 282 * s, cx - 30 * s, 268 * s, cx, 278 * s);
    cairo_curve_to(cr, cx + 30 * s, 268 * s, cx + 50 * s, 282 * s, cx + 76 * s, 262 * s);
    cairo_line_to(cr, cx + 74 * s, 150 * s);
    cairo_close_path(cr);
    fillOutline(cr, m.hair.shade(-0.1), 4, m.hair.shade(-0.38));
    // neck
    roundedRect(cr, cx - 15 * s, 190 * s, 30 * s, 52 * s, 10 * s);
    fillOutline(cr, m.skin.shade(-0.04), 3.5, skinLine);
    // legs and shoes with a little strap
    for (int sd = -1; sd <= 1; sd += 2) {
        limb(cr, {{cx + sd * 28 * s, 440 * s}, {cx + sd * 30 * s, 525 * s}}, 30 * s, m.skin, 3.5);
        ellipse(cr, cx + sd * 36 * s, 535 * s, 32 * s, 16 * s);
        fillOutline(cr, pal::berry, 4, line);
        cairo_move_to(cr, cx + sd * 18 * s, 528 * s);
        cairo_line_to(cr, cx + sd * 48 * s, 528 * s);
        strokeRound(cr, pal::berry.shade(-0.3), 4 * s);
        ellipse(cr, cx + sd * 44 * s, 530 * s, 10 * s, 4 * s);
        setColor(cr, pal::white.withAlpha(0.5));
        cairo_fill(cr);
    }
    // the resting arm: shoulder, a soft elbow and the hand on the hip of the skirt
    limb(cr, {{cx - 58 * s, 252 * s}, {cx - 86 * s, 316 * s}, {cx - 80 * s, 372 * s}}, 25 * s, m.skin, 3.5);
    // the waving arm (frame 1 low .. frame 4 high): upper arm out, forearm up to an open hand
    const double lift = (frame - 1) / 3.0;
    const double ex = cx + (90 + 22 * lift) * s, ey = (316 - 64 * lift) * s;
    const double hx = cx + (96 + 24 * lift) * s, hy = (372 - 212 * lift) * s;
    limb(cr, {{cx + 58 * s, 252 * s}, {ex, ey}, {hx, hy}}, 25 * s, m.skin, 3.5);
    // bracelet at the wrist
    {
        const double t = 0.78, bx = ex + (hx - ex) * t, by = ey + (hy - ey) * t;
        const double ang = std::atan2(hy - ey, hx - ex);
        cairo_save(cr);
        cairo_translate(cr, bx, by);
        cairo_rotate(cr, ang);
        roundedRect(cr, -4 * s, -15 * s, 8 * s, 30 * s, 4 * s);
        fillOutline(cr, pal::sun, 3, pal::sun.shade(-0.45));
        cairo_restore(cr);
    }
    // the open hand: palm, four fingers fanned along the forearm and a thumb
    {
        const double ang = std::atan2(hy - ey, hx - ex);
        cairo_save(cr);
        cairo_translate(cr, hx, hy);
        cairo_rotate(cr, ang);
        const double r = 15 * s;
        for (int k = 0; k < 4; ++k) {
            const double a = (-0.54 + k * 0.36);
            cairo_save(cr);
            cairo_rotate(cr, a);
            roundedRect(cr, r * 0.4, -r * 0.27, r * 1.45, r * 0.54, r * 0.27);
            fillOutline(cr, m.skin, 3, skinLine);
            cairo_restore(cr);
        }
        cairo_save(cr);
        cairo_rotate(cr, -1.25);
        roundedRect(cr, r * 0.2, -r * 0.25, r * 0.95, r * 0.5, r * 0.25);
        fillOutline(cr, m.skin, 3, skinLine);
        cairo_restore(cr);
        circle(cr, 0, 0, r);
        fillOutline(cr, m.skin, 3, skinLine);
        circle(cr, -r * 0.2, r * 0.1, r * 0.45);
        setColor(cr, pal::rose.withAlpha(0.35));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // dress: a fitted top, a high sash and a full skirt
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 60 * s, 235 * s);
    cairo_curve_to(cr, cx - 30 * s, 222 * s, cx + 30 * s, 222 * s, cx + 60 * s, 235 * s);
    cairo_curve_to(cr, cx + 66 * s, 290 * s, cx + 60 * s, 318 * s, cx + 54 * s, 326 * s);
    cairo_curve_to(cr, cx + 80 * s, 380 * s, cx + 96 * s, 420 * s, cx + 104 * s, 456 * s);
    cairo_curve_to(cr, cx + 34 * s, 474 * s, cx - 34 * s, 474 * s, cx - 104 * s, 456 * s);
    cairo_curve_to(cr, cx - 96 * s, 420 * s, cx - 80 * s, 380 * s, cx - 54 * s, 326 * s);
    cairo_curve_to(cr, cx - 60 * s, 318 * s, cx - 66 * s, 290 * s, cx - 60 * s, 235 * s);
    cairo_close_path(cr);
    cairo_path_t* p = cairo_copy_path(cr);
    vGradient(cr, 220 * s, 470 * s, dress.shade(0.2), dress.shade(-0.12));
    cairo_fill_preserve(cr);
    dotsInPath(cr, 30 * s, 4 * s, pal::white.withAlpha(0.6));
    // soft folds in the skirt
    cairo_append_path(cr, p);
    cairo_save(cr);
    cairo_clip(cr);
    for (int k = -1; k <= 1; k += 2) {
        cairo_move_to(cr, cx + k * 22 * s, 345 * s);
        cairo_curve_to(cr, cx + k * 30 * s, 390 * s, cx + k * 40 * s, 430 * s, cx + k * 44 * s, 466 * s);
    }
    strokeRound(cr, dress.shade(-0.22).withAlpha(0.6), 4 * s);
    // a scalloped white hem
    for (int k = 0; k < 9; ++k) {
        const double t = (k + 0.5) / 9.0, x = cx - 100 * s + 200 * s * t;
        const double y = 458 * s + 12 * s * std::sin(kPi * t) - 4 * s;
        circle(cr, x, y, 12 * s);
    }
    setColor(cr, pal::white.withAlpha(0.9));
    cairo_fill(cr);
    cairo_restore(cr);
    strokeKeptPath(cr, p, line, 5);
    // a round collar
    for (int sd = -1; sd <= 1; sd += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx, 236 * s);
        cairo_curve_to(cr, cx + sd * 10 * s, 252 * s, cx + sd * 30 * s, 252 * s, cx + sd * 34 * s, 230 * s);
        cairo_curve_to(cr, cx + sd * 20 * s, 226 * s, cx + sd * 8 * s, 228 * s, cx, 236 * s);
        cairo_close_path(cr);
        fillOutline(cr, pal::white, 3.5, line);
    }
    // the sash with a bow
    cairo_move_to(cr, cx - 58 * s, 330 * s);
    cairo_curve_to(cr, cx - 20 * s, 338 * s, cx + 20 * s, 338 * s, cx + 58 * s, 330 * s);
    strokeRound(cr, line, 16 * s + 6);
    cairo_move_to(cr, cx - 58 * s, 330 * s);
    cairo_curve_to(cr, cx - 20 * s, 338 * s, cx + 20 * s, 338 * s, cx + 58 * s, 330 * s);
    strokeRound(cr, pal::rose, 16 * s);
    const double bowX = cx + 26 * s, bowY = 334 * s;
    for (int sd = -1; sd <= 1; sd += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, bowX, bowY);
        cairo_curve_to(cr, bowX + sd * 10 * s, bowY - 18 * s, bowX + sd * 26 * s, bowY - 12 * s, bowX + sd * 22 * s, bowY);
        cairo_curve_to(cr, bowX + sd * 26 * s, bowY + 12 * s, bowX + sd * 10 * s, bowY + 18 * s, bowX, bowY);
        cairo_close_path(cr);
        fillOutline(cr, pal::rose.shade(0.1), 3.5, line);
        cairo_move_to(cr, bowX + sd * 3 * s, bowY + 4 * s);
        cairo_line_to(cr, bowX + sd * 9 * s, bowY + 26 * s);
        strokeRound(cr, line, 9 * s + 5);
        cairo_move_to(cr, bowX + sd * 3 * s, bowY + 4 * s);
        cairo_line_to(cr, bowX + sd * 9 * s, bowY + 26 * s);
        strokeRound(cr, pal::rose, 9 * s);
    }
    circle(cr, bowX, bowY, 6 * s);
    fillOutline(cr, pal::rose.shade(-0.1), 3, line);
    // the resting hand in front of the skirt
    hand(cr, cx - 78 * s, 380 * s, 15 * s, m.skin, 1);
    // puffed sleeves with a white trim, over the shoulders
    for (int sd = -1; sd <= 1; sd += 2) {
        const double sx = cx + sd * 60 * s, sy = 252 * s;
        cairo_save(cr);
        cairo_translate(cr, sx, sy);
        cairo_rotate(cr, sd * 0.35);
        ellipse(cr, 0, 0, 22 * s, 26 * s);
        vGradient(cr, -26 * s, 26 * s, dress.shade(0.25), dress.shade(-0.05));
        cairo_fill_preserve(cr);
        setColor(cr, line);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        cairo_arc(cr, 0, 0, 22 * s, kPi * 0.2, kPi * 0.8);
        strokeRound(cr, pal::white, 6 * s);
        cairo_move_to(cr, -8 * s, -14 * s);
        cairo_curve_to(cr, -2 * s, -20 * s, 6 * s, -20 * s, 10 * s, -12 * s);
        strokeRound(cr, pal::white.withAlpha(0.5), 4 * s);
        cairo_restore(cr);
    }
    // head
    const int lids[] = {5, 4, 3, 2};
    const int lipsF[] = {17, 16, 16, 15};
    head(cr, Who::Mother1, cx, 132 * s, 0.98 * s, lids[frame - 1], lipsF[frame - 1], frame > 2 ? 2 : 5);
}

ASSETGEN_IMAGE_RECIPE(start_bed) {
    const double w = spec.width, h = spec.height;
    (void)ctx;
    // wooden frame
    Fill wood;
    wood.color = pal::wood;
    wood.outlineWidth = 6;
    wood.shadowDy = 8;
    paint(cr, [&](cairo_t* c) { roundedRect(c, 20, 10, 80, h - 30, 30); }, wood);
    paint(cr, [&](cairo_t* c) { roundedRect(c, w - 100, 60, 80, h - 80, 30); }, wood);
    // mattress and blanket
    Fill mat;
    mat.color = pal::white;
    mat.outlineWidth = 6;
    paint(cr, [&](cairo_t* c) { roundedRect(c, 60, h * 0.38, w - 120, h * 0.4, 30); }, mat);
    Fill bl;
    bl.color = pal::mint;
    bl.outlineWidth = 6;
    paint(cr, [&](cairo_t* c) { roundedRect(c, 150, h * 0.42, w - 230, h * 0.4, 36); }, bl);
    roundedRect(cr, 150, h * 0.42, w - 230, h * 0.4, 36);
    dotsInPath(cr, 36, 6, pal::white.withAlpha(0.6));
    Fill pil;
    pil.color = pal::sky.shade(0.5);
    pil.outlineWidth = 6;
    paint(cr, [&](cairo_t* c) { roundedRect(c, 70, h * 0.3, 120, h * 0.26, 30); }, pil);
    // legs
    paint(cr, [&](cairo_t* c) { roundedRect(c, 110, h * 0.78, w - 220, h * 0.12, 16); }, wood);
}
