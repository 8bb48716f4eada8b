// JumpingPig: the river the course is built on, the grassy start bank, stepping stones (whole,
// cracked, and the burst of a landing), the plank bridge and its cracks, the splash frames, the
// pig and the hint card.

#include "Recipe.h"
#include "draw/GamesArt.h"
#include "draw/Params.h"

#include <cmath>
#include <string>

using namespace assetgen::draw;
using namespace assetgen::draw::games;

namespace {

const Color kWater = hex("#7CC8E8");
const Color kStone = hex("#B8B2C2");

void ripple(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha, double width) {
    ellipse(cr, cx, cy, rx, ry);
    setColor(cr, pal::white.withAlpha(alpha));
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// A flat stepping stone seen from above, filling a box of w x h around (cx, cy).
void stone(cairo_t* cr, double cx, double cy, double w, double h, bool cracked, unsigned seed) {
    auto path = [&](cairo_t* k) {
        cairo_new_path(k);
        const int n = 9;
        for (int i = 0; i <= n; ++i) {
            const double a = i * 2 * kPi / n;
            const double r = 1 + 0.06 * (rnd(seed, i % n) - 0.5);
            const double x = cx + std::cos(a) * w / 2 * r, y = cy + std::sin(a) * h / 2 * r;
            if (i == 0) cairo_move_to(k, x, y);
            else {
                const double am = (i - 0.5) * 2 * kPi / n;
                const double xm = cx + std::cos(am) * w / 2 * 1.06, ym = cy + std::sin(am) * h / 2 * 1.06;
                cairo_curve_to(k, xm, ym, xm, ym, x, y);
            }
        }
        cairo_close_path(k);
    };
    // wet ring in the water around it
    ripple(cr, cx, cy + h * 0.06, w * 0.5, h * 0.5, 0.55, 5);
    Fill f;
    f.color = cracked ? kStone.shade(-0.08) : kStone;
    f.outlineWidth = 5;
    f.depth = h * 0.1;
    f.shadowDy = h * 0.05;
    f.shadowBlur = h * 0.06;
    cairo_save(cr);
    cairo_translate(cr, 0, -h * 0.04);
    cairo_scale(cr, 1, 1);
    paint(cr, [&](cairo_t* k) {
        cairo_save(k);
        cairo_translate(k, cx, cy);
        cairo_scale(k, 0.9, 0.84);
        cairo_translate(k, -cx, -cy);
        path(k);
        cairo_restore(k);
    }, f);
    // a lighter top and moss spots
    ellipse(cr, cx - w * 0.08, cy - h * 0.1, w * 0.28, h * 0.18);
    setColor(cr, pal::white.withAlpha(0.35));
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        ellipse(cr, cx + w * (0.18 - 0.2 * i), cy + h * (0.12 + 0.05 * (i % 2)), w * 0.06, h * 0.05);
        setColor(cr, pal::grass.withAlpha(0.7));
        cairo_fill(cr);
    }
    if (cracked) {
        // thick dark cracks running from the middle, and a chipped piece
        const double lw = std::max(5.0, w * 0.035);
        auto crack = [&](std::initializer_list<std::pair<double, double>> pts) {
            cairo_new_path(cr);
            bool first = true;
            for (auto [px, py] : pts) {
                if (first) cairo_move_to(cr, cx + px * w, cy + py * h);
                else cairo_line_to(cr, cx + px * w, cy + py * h);
                first = false;
            }
            strokeRound(cr, pal::ink, lw);
        };
        crack({{-0.02, -0.05}, {-0.12, -0.18}, {-0.1, -0.3}, {-0.2, -0.38}});
        crack({{-0.02, -0.05}, {0.12, -0.02}, {0.2, -0.14}, {0.36, -0.16}});
        crack({{-0.02, -0.05}, {0.04, 0.12}, {-0.06, 0.22}, {0.0, 0.34}});
        crack({{-0.02, -0.05}, {-0.18, 0.06}, {-0.34, 0.04}});
        crack({{0.12, -0.02}, {0.2, 0.12}});
    }
    cairo_restore(cr);
}

// The plank bridge, lying along y: two side beams and planks across.
void bridge(cairo_t* cr, double w, double h) {
    const double beam = w * 0.1;
    const int planks = static_cast<int>(h / 58);
    const double ph = h / planks;
    for (int i = 0; i < planks; ++i) {
        const double y = i * ph + 4;
        const double jitter = (rnd(61, i) - 0.5) * 10;
        Fill f;
        f.color = (i % 2 ? pal::wood : pal::wood.shade(0.12));
        f.outlineWidth = 5;
        f.depth = 5;
        paint(cr, [&](cairo_t* k) { roundedRect(k, beam * 0.3 + jitter, y, w - beam * 0.6, ph - 10, 10); }, f);
        // wood grain and nails
        cairo_move_to(cr, w * 0.28 + jitter, y + ph * 0.4);
        cairo_line_to(cr, w * 0.52 + jitter, y + ph * 0.4);
        strokeRound(cr, pal::woodDark.withAlpha(0.45), 4);
        for (int sd = -1; sd <= 1; sd += 2) {
            circle(cr, w / 2 + sd * (w / 2 - beam * 1.6), y + ph * 0.4, 5);
            setColor(cr, pal::woodDark);
            cairo_fill(cr);
        }
    }
    for (int sd = 0; sd < 2; ++sd) {
        const double x = sd == 0 ? 0 : w - beam;
        Fill f;
        f.color = pal::woodDark.shade(0.1);
        f.outlineWidth = 5;
        f.shadowDy = 6;
        paint(cr, [&](cairo_t* k) { roundedRect(k, x + 3, 2, beam - 6, h - 4, beam * 0.4); }, f);
        for (double y = ph * 0.5; y < h; y += ph * 3) {
            circle(cr, x + beam / 2, y, beam * 0.32);
            fillOutline(cr, pal::wood.shade(0.2), 4, pal::ink);
        }
    }
}

void pig(cairo_t* cr, assetgen::RecipeContext& ctx, double cx, double cy, double s) {
    groundShadow(cr, cx, cy + s * 0.42, s * 0.36, s * 0.08, 0.25);
    emoji(cr, ctx, "pig", cx, cy, s, 0, false);
}

}  // namespace

ASSETGEN_IMAGE_RECIPE(pig_water) {
    // One tile of the river, seamless from top to bottom, with lily pads and reeds on the banks
    // at both sides, clear of the two columns of stones.
    const double w = spec.width, h = spec.height;
    (void)ctx;
    setColor(cr, kWater);
    cairo_paint(cr);
    // darker middle channel and lighter banks
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.25);
    cairo_pattern_add_color_stop_rgba(p, 0.2, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.8, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.25);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    const int waves = static_cast<int>(h / 40);
    for (int i = 0; i < waves; ++i) {
        const double x = rnd(71, i) * w, y = rnd(72, i) * h, l = 30 + 40 * rnd(73, i);
        for (int k = -1; k <= 1; ++k) {
            const double yy = y + k * h;
            cairo_move_to(cr, x - l, yy);
            cairo_curve_to(cr, x - l / 2, yy - 10, x, yy - 10, x + l / 2, yy);
            strokeRound(cr, pal::white.withAlpha(0.5), 6);
        }
    }
    // banks: lily pads, a few flowers and reeds, wrapped so the tile repeats
    const int pads = static_cast<int>(h / 160);
    for (int i = 0; i < pads; ++i) {
        const bool left = i % 2 == 0;
        const double x = left ? 30 + 60 * rnd(74, i) : w - 30 - 60 * rnd(74, i);
        const double y = (i + rnd(75, i) * 0.6) * h / pads, r = 26 + 14 * rnd(76, i);
        for (int k = -1; k <= 1; ++k) {
            const double yy = y + k * h;
            if (yy < -r * 2 || yy > h + r * 2) continue;
            cairo_move_to(cr, x, yy);
            cairo_arc(cr, x, yy, r, 0.35, 2 * kPi - 0.1);
            cairo_close_path(cr);
            fillOutline(cr, pal::grass.shade(0.1), 4, pal::grass.shade(-0.45));
            if (i % 3 == 0) flower(cr, x - r * 0.3, yy - r * 0.2, r * 0.45, pal::rose.shade(0.3));
        }
    }
}

ASSETGEN_IMAGE_RECIPE(pig_bank) {
    // The start pad: a grassy bank across the bottom, its wavy edge meeting the water.
    const double w = spec.width, h = spec.height;
    (void)ctx;
    // a sandy rim under the grass
    cairo_move_to(cr, 0, h);
    cairo_line_to(cr, 0, h * 0.2);
    cairo_curve_to(cr, w * 0.25, h * 0.06, w * 0.5, h * 0.22, w * 0.75, h * 0.08);
    cairo_curve_to(cr, w * 0.88, h * 0.02, w * 0.95, h * 0.1, w, h * 0.14);
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    fillOutline(cr, hex("#F3DDB0"), 5, pal::ink);
    grassBand(cr, w, h * 0.3, h, 81);
    // a little wooden sign post and a bush
    emoji(cr, ctx, "seedling", w * 0.12, h * 0.45, h * 0.3, 0, false);
    emoji(cr, ctx, "tulip", w * 0.88, h * 0.5, h * 0.3, 0, false);
}

ASSETGEN_IMAGE_RECIPE(pig_bridge) {
    const double w = spec.width, h = spec.height;
    (void)ctx;
    bridge(cr, w, h);
}

ASSETGEN_IMAGE_RECIPE(pig_crack) {
    // A broken hole in the planks, water showing through, with splintered edges.
    const double w = spec.width, h = spec.height;
    (void)ctx;
    const double cx = w / 2, cy = h / 2;
    // cracks running out along the planks
    const double rays[][4] = {{-0.48, -0.1, -0.3, 0.02}, {0.48, 0.12, 0.3, -0.02},
                              {-0.4, 0.4, -0.2, 0.18}, {0.42, -0.38, 0.22, -0.16}};
    for (const auto& r : rays) {
        cairo_move_to(cr, cx + r[2] * w, cy + r[3] * h);
        cairo_line_to(cr, cx + (r[0] + r[2]) * 0.5 * w, cy + (r[1] * 0.6 + r[3]) * 0.5 * h);
        cairo_line_to(cr, cx + r[0] * w, cy + r[1] * h);
        strokeRound(cr, pal::ink, 6);
    }
    // the jagged hole
    cairo_new_path(cr);
    const int n = 14;
    for (int i = 0; i < n; ++i) {
        const double a = i * 2 * kPi / n;
        const double r = (i % 2 ? 0.7 : 1.0) * (0.85 + 0.2 * rnd(91, i));
        const double x = cx + std::cos(a) * w * 0.34 * r, y = cy + std::sin(a) * h * 0.36 * r;
        if (i == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    setColor(cr, hex("#2C5F80"));
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 7);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // the water glinting below
    cairo_new_path(cr);
    cairo_arc(cr, cx - w * 0.02, cy + h * 0.02, w * 0.12, kPi * 1.1, kPi * 1.8);
    strokeRound(cr, pal::white.withAlpha(0.7), 5);
    cairo_new_path(cr);
    cairo_arc(cr, cx + w * 0.06, cy + h * 0.1, w * 0.08, kPi * 0.1, kPi * 0.7);
    strokeRound(cr, hex("#7CC8E8"), 4);
}

ASSETGEN_IMAGE_RECIPE(pig_stone) {
    const double w = spec.width, h = spec.height;
    (void)ctx;
    stone(cr, w / 2, h / 2, w * 0.92, h * 0.9, pbool(spec.params, "cracked"),
          static_cast<unsigned>(pint(spec.params, "seed", 3)));
}

ASSETGEN_IMAGE_RECIPE(pig_burst) {
    // The burst of a landing: pebbles and drops flying out in a ring, sparkles between.
    const double w = spec.width, h = spec.height;
    (void)ctx;
    const double cx = w / 2, cy = h / 2;
    ripple(cr, cx, cy, w * 0.44, h * 0.42, 0.8, 8);
    for (int i = 0; i < 10; ++i) {
        const double a = i * 2 * kPi / 10 + 0.2;
        const double x = cx + std::cos(a) * w * 0.4, y = cy + std::sin(a) * h * 0.38;
        if (i % 2 == 0) {
            ellipse(cr, x, y, w * 0.045, h * 0.045);
            fillOutline(cr, kStone.shade(-0.1), 3, pal::ink);
        } else {
            sparkle(cr, x, y, w * 0.05, pal::white);
        }
    }
}

ASSETGEN_IMAGE_RECIPE(pig_splash) {
    // Splash frames 1..6: a crown of water rising, falling back into rings, fading.
    const double w = spec.width, h = spec.height;
    (void)ctx;
    const int f = pint(spec.params, "frame", 1);
    const double cx = w / 2, cy = h * 0.62;
    const double t = (f - 1) / 5.0;
    const double fade = f >= 5 ? (f == 5 ? 0.7 : 0.4) : 1.0;
    // rings on the water
    for (int k = 0; k < 3; ++k) {
        const double rr = (0.2 + 0.25 * t + k * 0.1) * w;
        if (rr > w * 0.49) continue;
        ripple(cr, cx, cy, rr, rr * 0.36, 0.85 * fade * (1 - k * 0.25), 7 - k);
    }
    if (f <= 4) {
        // the crown: drops thrown up and out
        const double lift = std::sin((f / 4.5) * kPi) * h * 0.45;
        for (int i = 0; i < 7; ++i) {
            const double a = kPi + (i + 0.5) * kPi / 7;
            const double rx = w * (0.14 + 0.1 * t), x = cx + std::cos(a) * rx * 1.6;
            const double y = cy + std::sin(a) * lift * (0.6 + 0.4 * std::fabs(std::cos((i - 3) * 0.4)));
            const double r = w * (0.05 - 0.008 * f);
            cairo_move_to(cr, x, y - r * 1.6);
            cairo_curve_to(cr, x + r * 1.2, y, x + r, y + r, x, y + r);
            cairo_curve_to(cr, x - r, y + r, x - r * 1.2, y, x, y - r * 1.6);
            cairo_close_path(cr);
            fillOutline(cr, hex("#BFE6F6"), 3, hex("#3D7FA8"));
        }
        // the column of water in the middle
        const double ch = lift * 0.7;
        cairo_move_to(cr, cx - w * 0.12, cy);
        cairo_curve_to(cr, cx - w * 0.1, cy - ch * 0.6, cx - w * 0.05, cy - ch, cx, cy - ch);
        cairo_curve_to(cr, cx + w * 0.05, cy - ch, cx + w * 0.1, cy - ch * 0.6, cx + w * 0.12, cy);
        cairo_close_path(cr);
        fillOutline(cr, hex("#DDF3FB").withAlpha(0.95), 4, hex("#3D7FA8"));
    }
}

ASSETGEN_IMAGE_RECIPE(pig_character) {
    const double w = spec.width, h = spec.height;
    pig(cr, ctx, w / 2, h / 2, std::min(w, h) * 0.9);
}

ASSETGEN_IMAGE_RECIPE(pig_hint) {
    const double w = spec.width, h = spec.height;
    const Box b = hintCard(cr, ctx, w, h, pstr(spec.params, "title", "Jumping Pig"),
                           pstr(spec.params, "caption", "Tilt to hop on the stones!"), pal::rose);
    cairo_save(cr);
    roundedRect(cr, b.x, b.y, b.w, b.h, w * 0.05);
    cairo_clip(cr);
    const double s = b.w / 400;
    setColor(cr, kWater);
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
        const double x = b.x + rnd(5, i) * b.w, y = b.y + rnd(6, i) * b.h;
        cairo_move_to(cr, x - 20 * s, y);
        cairo_curve_to(cr, x - 10 * s, y - 6 * s, x, y - 6 * s, x + 10 * s, y);
        strokeRound(cr, pal::white.withAlpha(0.5), 5 * s);
    }
    stone(cr, b.x + 150 * s, b.y + 250 * s, 120 * s, 80 * s, true, 4);
    stone(cr, b.x + 270 * s, b.y + 160 * s, 110 * s, 76 * s, false, 5);
    stone(cr, b.x + 150 * s, b.y + 70 * s, 100 * s, 70 * s, false, 6);
    // hop arc from the pig to the next stone
    for (int i = 0; i < 7; ++i) {
        const double t = 0.25 + 0.1 * i;
        circle(cr, b.x + (150 + 120 * t) * s, b.y + (205 - 50 * t - 80 * std::sin(t * kPi)) * s, 5.5 * s);
        setColor(cr, pal::white);
        cairo_fill(cr);
    }
    pig(cr, ctx, b.x + 150 * s, b.y + 215 * s, 90 * s);
    cairo_restore(cr);
    tiltPhone(cr, ctx, b.x + 330 * s, b.y + b.h - 70 * s, 100 * s, 14);
}
