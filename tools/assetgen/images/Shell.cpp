// The application shell: splash, start screen (titles, family, buttons), language picker and
// the phase map.

#include "Recipe.h"
#include "draw/Art.h"
#include "draw/Body.h"
#include "draw/Character.h"
#include "draw/Params.h"

#include <cmath>
#include <vector>

using namespace assetgen::draw;

namespace {

constexpr double kPi = 3.14159265358979323846;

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

void babyHead(cairo_t* cr, double cx, double cy, double s, int lid, int lips, int brow) {
    const CharModel& b = model(Who::Boy);
    cairo_save(cr);
    headSpace(cr, b, cx, cy, s);
    drawHeadComposite(cr, b, lid, lips, brow);
    cairo_restore(cr);
}

void motherHead(cairo_t* cr, double cx, double cy, double s, int lid, int lips, int brow) {
    const CharModel& m = model(Who::Mother1);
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
    babyHead(cr, cx, cy - 40 * s, 0.38 * s, lips == 15 ? 3 : 5, lips, 5);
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
    babyHead(cr, w / 2, h * 0.47, 0.95, 5, 15, 2);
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
    roundedRect(cr, 22, 22, w - 44, h - 58, 24);
    setColor(cr, c.shade(0.15));
    cairo_fill(cr);
    polkaDots(cr, 22, 22, w - 44, h - 58, 34, 5, pal::white.withAlpha(0.45));
    const double cy = h * 0.47;
    switch (n) {
        case 1:
            emoji(cr, ctx, "pregnant-woman", w * 0.42, cy, h * 0.58);
            emoji(cr, ctx, "luggage", w * 0.74, cy + h * 0.12, h * 0.34);
            break;
        case 2:
            emoji(cr, ctx, "hospital", w * 0.38, cy, h * 0.5);
            emoji(cr, ctx, "syringe", w * 0.72, cy + h * 0.08, h * 0.36, 20);
            break;
        case 3:
            emoji(cr, ctx, "baby", w * 0.42, cy, h * 0.56);
            emoji(cr, ctx, "stethoscope", w * 0.74, cy + h * 0.1, h * 0.34);
            break;
        case 4:
            emoji(cr, ctx, "breast-feeding", w * 0.42, cy, h * 0.56);
            emoji(cr, ctx, "baby-bottle", w * 0.75, cy + h * 0.08, h * 0.32, 20);
            break;
        default:
            emoji(cr, ctx, "t-shirt", w * 0.36, cy - h * 0.02, h * 0.44);
            emoji(cr, ctx, "socks", w * 0.68, cy + h * 0.12, h * 0.3);
            emoji(cr, ctx, "billed-cap", w * 0.68, cy - h * 0.14, h * 0.28);
            break;
    }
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
    const int frame = pint(spec.params, "frame", 1);
    (void)ctx;
    const CharModel& m = model(Who::Mother1);
    const double s = h / 560.0;
    const double cx = w / 2;
    const Color dress = pal::lavender, line = pal::ink;
    // long hair behind
    roundedRect(cr, cx - 70 * s, 120 * s, 140 * s, 150 * s, 50 * s);
    fillOutline(cr, m.hair, 4, m.hair.shade(-0.35));
    // legs and shoes
    for (int sd = -1; sd <= 1; sd += 2) {
        cairo_move_to(cr, cx + sd * 28 * s, 440 * s);
        cairo_line_to(cr, cx + sd * 30 * s, 525 * s);
        strokeRound(cr, m.skin.shade(-0.45), 34 * s + 8);
        cairo_move_to(cr, cx + sd * 28 * s, 440 * s);
        cairo_line_to(cr, cx + sd * 30 * s, 525 * s);
        strokeRound(cr, m.skin, 34 * s);
        ellipse(cr, cx + sd * 36 * s, 535 * s, 32 * s, 16 * s);
        fillOutline(cr, pal::berry, 4, line);
    }
    // waving arm (frame 1 down .. frame 4 high)
    const double lift = (frame - 1) / 3.0;
    const double hx = cx + (110 + 20 * lift) * s, hy = (330 - 190 * lift) * s;
    cairo_move_to(cr, cx + 60 * s, 250 * s);
    cairo_line_to(cr, hx, hy);
    strokeRound(cr, m.skin.shade(-0.45), 30 * s + 8);
    cairo_move_to(cr, cx + 60 * s, 250 * s);
    cairo_line_to(cr, hx, hy);
    strokeRound(cr, m.skin, 30 * s);
    hand(cr, hx, hy, 18 * s, m.skin, -1);
    // resting arm
    cairo_move_to(cr, cx - 60 * s, 250 * s);
    cairo_line_to(cr, cx - 80 * s, 360 * s);
    strokeRound(cr, m.skin.shade(-0.45), 30 * s + 8);
    cairo_move_to(cr, cx - 60 * s, 250 * s);
    cairo_line_to(cr, cx - 80 * s, 360 * s);
    strokeRound(cr, m.skin, 30 * s);
    circle(cr, cx - 82 * s, 368 * s, 18 * s);
    fillOutline(cr, m.skin, 4, m.skin.shade(-0.45));
    // dress
    cairo_move_to(cr, cx - 60 * s, 235 * s);
    cairo_curve_to(cr, cx - 30 * s, 220 * s, cx + 30 * s, 220 * s, cx + 60 * s, 235 * s);
    cairo_curve_to(cr, cx + 66 * s, 300 * s, cx + 60 * s, 330 * s, cx + 52 * s, 340 * s);
    cairo_line_to(cr, cx + 100 * s, 460 * s);
    cairo_curve_to(cr, cx + 30 * s, 475 * s, cx - 30 * s, 475 * s, cx - 100 * s, 460 * s);
    cairo_line_to(cr, cx - 52 * s, 340 * s);
    cairo_curve_to(cr, cx - 60 * s, 330 * s, cx - 66 * s, 300 * s, cx - 60 * s, 235 * s);
    cairo_close_path(cr);
    cairo_path_t* p = cairo_copy_path(cr);
    vGradient(cr, 220 * s, 470 * s, dress.shade(0.2), dress.shade(-0.12));
    cairo_fill_preserve(cr);
    dotsInPath(cr, 30 * s, 4 * s, pal::white.withAlpha(0.6));
    cairo_append_path(cr, p);
    setColor(cr, line);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_path_destroy(p);
    cairo_move_to(cr, cx - 60 * s, 340 * s);
    cairo_line_to(cr, cx + 60 * s, 340 * s);
    strokeRound(cr, pal::rose, 12 * s);
    // head
    const int lids[] = {5, 4, 3, 2};
    const int lipsF[] = {17, 16, 16, 15};
    motherHead(cr, cx, 132 * s, 0.98 * s, lids[frame - 1], lipsF[frame - 1], frame > 2 ? 2 : 5);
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
