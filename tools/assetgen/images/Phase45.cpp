// Phases 4 and 5: the feeding room's sheet and swaddled baby; the dressing bed, pop-up, category
// buttons and the ten garments of each kind, as choices and as worn on the baby.

#include "Recipe.h"
#include "draw/Art.h"
#include "draw/Body.h"
#include "draw/Character.h"
#include "draw/Params.h"

#include <cmath>

using namespace assetgen::draw;

namespace {

// The garments pick a colour with n times 3 or 7, plus an offset, modulo 10. Neither factor shares
// a divisor with 10, so n = 1 to 10 gives ten different colours within a kind. Pants, for example,
// take entries 3, 6, 9, 2 and so on. A negative n could index before the array.
const Color kCloth[10] = {hex("#7FB8E6"), hex("#F49AB8"), hex("#8FD6B0"), hex("#FFD36E"), hex("#B9A3E3"),
                          hex("#FF9F7A"), hex("#6FCFD6"), hex("#E6E6F2"), hex("#A7D870"), hex("#F7B2D9")};

// 0 plain, 1 stripes, 2 dots, 3 stars, 4 hearts
int patternOf(int n) { return (n - 1) % 5; }

// Expects a closed path to be current on entry. Kind 0 leaves just the gradient, and scale changes
// the spacing and size of the motifs but not the outline.
void pattern(cairo_t* cr, int kind, const Color& base, double scale) {
    // fills the current path with the base colour and a pattern, then outlines it
    cairo_path_t* p = cairo_copy_path(cr);
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    // Garments are drawn with y up, so y1 is the upper edge of the shape.
    vGradient(cr, y1, y0, base.shade(0.18), base.shade(-0.1));
    cairo_fill_preserve(cr);
    // Clipping consumes the current path, which is why a copy was taken first for the outline.
    cairo_save(cr);
    cairo_clip(cr);
    const Color ac = base.shade(0.55);
    const double step = 26 * scale;
    if (kind == 1) {
        // At scale 1 the step is 26, giving stripes about 11 high with gaps of about 15, counted
        // from the lower edge.
        for (double y = y0; y < y1; y += step) cairo_rectangle(cr, x0, y, x1 - x0, step * 0.42);
        setColor(cr, ac);
        cairo_fill(cr);
    } else if (kind >= 2) {
        int row = 0;
        // Odd rows shift by 0.6 step, half the column spacing of 1.2 steps, so the motifs are
        // staggered. At scale 1 that is 15.6 out of 31.2.
        for (double y = y0 + step / 2; y < y1; y += step * 1.2, ++row)
            for (double x = x0 + step / 2 + (row % 2) * step * 0.6; x < x1; x += step * 1.2) {
                if (kind == 2) circle(cr, x, y, step * 0.18);
                else if (kind == 3) softStarPath(cr, x, y, step * 0.3);
                else heartPath(cr, x, y, step * 0.5);
                setColor(cr, kind == 4 ? pal::rose.shade(-0.1) : ac);
                cairo_fill(cr);
            }
    }
    // The clip must be lifted before the outline is stroked, or the outer half of the line would
    // be cut away.
    cairo_restore(cr);
    strokeKeptPath(cr, p, pal::ink, 5);
}

// Garments in the baby's design space (the rig of the newborn, y up).
void pants(cairo_t* cr, int n) {
    const Color c = kCloth[(n * 3) % 10];
    // Numbers 3, 6 and 9 are shorts, with hems near y = 240 instead of 170.
    const bool shorts = n % 3 == 0;
    // waistband over the hips and two legs following the bent legs
    cairo_new_path(cr);
    // One closed outline: along the waist, down the right leg, up to the crotch at (414, 282),
    // down the left leg and back. The shorts skip the two lower curves, so an edit to one leg
    // needs its match on the other.
    cairo_move_to(cr, 306, 352);
    cairo_curve_to(cr, 360, 336, 470, 336, 522, 352);
    cairo_curve_to(cr, 540, 300, 536, 262, 530, shorts ? 250 : 226);
    if (!shorts) cairo_curve_to(cr, 528, 200, 510, 182, 500, 176);
    cairo_line_to(cr, shorts ? 472 : 462, shorts ? 238 : 170);
    cairo_curve_to(cr, 452, 230, 440, 268, 414, 282);
    cairo_curve_to(cr, 388, 268, 376, 230, shorts ? 356 : 366, shorts ? 238 : 170);
    cairo_line_to(cr, shorts ? 300 : 330, shorts ? 250 : 176);
    if (!shorts) cairo_curve_to(cr, 318, 182, 300, 200, 298, 226);
    cairo_curve_to(cr, 292, 262, 288, 300, 306, 352);
    cairo_close_path(cr);
    pattern(cr, patternOf(n), c, 1.0);
    roundedRect(cr, 312, 330, 204, 24, 12);
    fillOutline(cr, c.shade(-0.2), 4, pal::ink);
    if (n % 2 == 0) {  // a little pocket
        roundedRect(cr, 384, 290, 40, 30, 8);
        fillOutline(cr, c.shade(0.3), 3, pal::ink);
    }
}

// Every fourth top has long sleeves, reaching well past the shoulders.
bool hasLongSleeves(int n) { return n % 4 == 0; }

void top(cairo_t* cr, int n) {
    const Color c = kCloth[(n * 7 + 2) % 10];
    const bool longSleeves = hasLongSleeves(n);
    // sleeves over the shoulders
    for (int s = -1; s <= 1; s += 2) {
        // s mirrors the sleeve about x = 414, giving shoulders at 328 and 500. Long sleeves end at
        // 178 and 650, short ones at 248 and 580, and garmentBox must stay wide enough for both.
        const double sx = 414 + s * 86;
        cairo_new_path(cr);
        cairo_move_to(cr, sx - s * 20, 500);
        cairo_curve_to(cr, sx + s * 30, 500, sx + s * (longSleeves ? 130 : 60), 480, sx + s * (longSleeves ? 150 : 80), 470);
        cairo_line_to(cr, sx + s * (longSleeves ? 146 : 74), 426);
        cairo_curve_to(cr, sx + s * 40, 430, sx + s * 10, 430, sx - s * 10, 420);
        cairo_close_path(cr);
        pattern(cr, patternOf(n), c, 0.9);
    }
    // body with a round neckline under the chin
    cairo_new_path(cr);
    cairo_move_to(cr, 340, 504);
    cairo_curve_to(cr, 372, 486, 396, 482, 414, 482);
    cairo_curve_to(cr, 432, 482, 456, 486, 488, 504);
    cairo_curve_to(cr, 526, 480, 530, 420, 528, 380);
    cairo_curve_to(cr, 526, 350, 520, 330, 510, 320);
    cairo_curve_to(cr, 450, 306, 378, 306, 318, 320);
    cairo_curve_to(cr, 306, 340, 300, 380, 300, 420);
    cairo_curve_to(cr, 300, 460, 310, 490, 340, 504);
    cairo_close_path(cr);
    // The body is painted after the sleeves to cover their inner ends. Its pattern is two places
    // further on: for n = 1 the sleeves are plain and the body has dots.
    pattern(cr, patternOf(n + 2), c, 1.0);
    cairo_move_to(cr, 372, 492);
    cairo_curve_to(cr, 392, 478, 436, 478, 456, 492);
    strokeRound(cr, c.shade(-0.25), 10);
    // a picture on the chest
    const int motif = (n - 1) % 4;
    if (motif == 0) softStarPath(cr, 414, 404, 32);
    else if (motif == 1) heartPath(cr, 414, 404, 56);
    else if (motif == 2) circle(cr, 414, 404, 26);
    else cloudPath(cr, 380, 384, 68, 40, 3);
    fillOutline(cr, pal::white, 4, pal::ink);
}

void cap(cairo_t* cr, int n) {
    const Color c = kCloth[(n * 3 + 5) % 10];
    const CharModel& b = model(Who::Boy);
    const double cx = b.faceC.x, cy = b.faceC.y;
    const int style = (n - 1) % 3;  // 0 beanie with pompom, 1 cap with brim, 2 bonnet with ears
    cairo_new_path(cr);
    // With y up, this arc passes over the top of the head, and closing it draws a straight lower
    // edge. The band from cy + 92 to cy + 122 hides that edge as long as faceRx lies between about
    // 133 and 215.
    cairo_arc(cr, cx, cy + 40, b.faceRx + 8, kPi * 0.12, kPi * 0.88);
    cairo_close_path(cr);
    pattern(cr, patternOf(n), c, 1.1);
    // brim / band across the forehead, above the eyebrows
    roundedRect(cr, cx - b.faceRx + 4, cy + 92, 2 * b.faceRx - 8, 30, 15);
    fillOutline(cr, c.shade(-0.2), 5, pal::ink);
    if (style == 0) {
        // The dome's top is at cy + 40 + faceRx + 8, so the pompom's centre lies 6 above it and
        // its lower part overlaps the cap.
        circle(cr, cx, cy + 40 + b.faceRx + 14, 24);
        fillOutline(cr, pal::white, 5, pal::ink);
    } else if (style == 1) {
        cairo_move_to(cr, cx + 20, cy + 100);
        cairo_curve_to(cr, cx + 110, cy + 110, cx + 180, cy + 100, cx + 190, cy + 86);
        cairo_curve_to(cr, cx + 150, cy + 80, cx + 60, cy + 84, cx + 20, cy + 100);
        cairo_close_path(cr);
        fillOutline(cr, c.shade(-0.25), 5, pal::ink);
        circle(cr, cx, cy + 40 + b.faceRx + 6, 12);
        fillOutline(cr, c.shade(-0.25), 4, pal::ink);
    } else {
        for (int s = -1; s <= 1; s += 2) {
            circle(cr, cx + s * 100, cy + 166, 30);
            fillOutline(cr, c, 5, pal::ink);
            circle(cr, cx + s * 100, cy + 166, 15);
            setColor(cr, pal::rose.withAlpha(0.8));
            cairo_fill(cr);
        }
    }
}

void socks(cairo_t* cr, int n) {
    // a sock on each foot: the cuff up the leg, the toes pointing outwards
    const Color c = kCloth[(n * 7 + 4) % 10];
    const double feet[2][2] = {{350, 170}, {480, 170}};
    for (int i = 0; i < 2; ++i) {
        const double fx = feet[i][0], fy = feet[i][1], sd = i == 0 ? -1 : 1;
        // Mirrors offsets for the left foot so that positive x points outwards on both: X(58) is
        // 292 on the left and 538 on the right. The cuff needs no mirroring because it is centred
        // on fx.
        auto X = [&](double x) { return fx + sd * x; };
        cairo_new_path(cr);
        cairo_move_to(cr, X(-22), fy + 46);
        cairo_line_to(cr, X(20), fy + 46);
        cairo_line_to(cr, X(20), fy + 12);
        cairo_curve_to(cr, X(34), fy + 10, X(58), fy + 6, X(58), fy - 10);
        cairo_curve_to(cr, X(58), fy - 28, X(40), fy - 30, X(24), fy - 30);
        cairo_line_to(cr, X(-10), fy - 30);
        cairo_curve_to(cr, X(-26), fy - 30, X(-30), fy - 16, X(-26), fy);
        cairo_close_path(cr);
        pattern(cr, patternOf(n), c, 0.7);
        // cuff, heel and toe patches
        roundedRect(cr, fx - 24, fy + 34, 48, 16, 8);
        fillOutline(cr, c.shade(-0.22), 4, pal::ink);
        ellipse(cr, X(46), fy - 12, 12, 14);
        setColor(cr, c.shade(0.45));
        cairo_fill(cr);
        ellipse(cr, X(-16), fy - 18, 10, 10);
        setColor(cr, c.shade(0.45));
        cairo_fill(cr);
    }
}

void garment(cairo_t* cr, const std::string& kind, int n) {
    // Any unknown or empty kind ends up as socks. garmentBox falls back the same way, and a new
    // kind has to be added to both.
    if (kind == "pants") pants(cr, n);
    else if (kind == "top") top(cr, n);
    else if (kind == "cap") cap(cr, n);
    else socks(cr, n);
}

// The design-space box of each garment (for drawing it into a choice card, sleeves and all).
void garmentBox(const std::string& kind, int n, double& x0, double& y0, double& x1, double& y1) {
    // Each box leaves a few units around the shape for its outline. Socks, for instance, span 292
    // to 538 across and get 285 to 545.
    if (kind == "pants") { x0 = 280; y0 = 160; x1 = 550; y1 = 360; }
    else if (kind == "top" && hasLongSleeves(n)) { x0 = 170; y0 = 300; x1 = 660; y1 = 510; }
    else if (kind == "top") { x0 = 240; y0 = 300; x1 = 590; y1 = 510; }
    else if (kind == "cap") { x0 = 250; y0 = 720; x1 = 620; y1 = 880; }
    else { x0 = 285; y0 = 134; x1 = 545; y1 = 222; }
}

Pt atOf(const nlohmann::json& p) {
    auto it = p.find("at");
    // A missing or misshapen "at" gives the origin. The end check has to come first, since the
    // iterator may not be dereferenced there. Two entries that are not numbers still make get
    // throw.
    if (it == p.end() || !it->is_array() || it->size() != 2) return {0, 0};
    return {(*it)[0].get<double>(), (*it)[1].get<double>()};
}

void swaddledBaby(cairo_t* cr, double w, double h) {
    // a blanket bundle lying across the picture, the baby's head on the right
    const CharModel& b = model(Who::Boy);
    ellipse(cr, w * 0.42, h * 0.55, w * 0.38, h * 0.36);
    fillOutline(cr, pal::sky.shade(0.2), 5, pal::ink);
    ellipse(cr, w * 0.42, h * 0.55, w * 0.38, h * 0.36);
    dotsInPath(cr, 22, 4, pal::white);
    cairo_move_to(cr, w * 0.2, h * 0.3);
    cairo_curve_to(cr, w * 0.4, h * 0.6, w * 0.55, h * 0.6, w * 0.72, h * 0.4);
    strokeRound(cr, pal::sky.shade(-0.15), 6);
    cairo_save(cr);
    // The head comes last so that it lies over the bundle, whose right end is at 0.80w, close to
    // the head's place at 0.78w.
    headSpace(cr, b, w * 0.78, h * 0.48, 0.22);
    drawHeadComposite(cr, b, 5, 7, 6);
    cairo_restore(cr);
}

}  // namespace

ASSETGEN_IMAGE_RECIPE(worn_garment) {
    const std::string kind = pstr(spec.params, "kind");
    const int n = pint(spec.params, "n", 1);
    (void)ctx;
    cairo_save(cr);
    designSpace(cr, spec.width, spec.height, atOf(spec.params));
    garment(cr, kind, n);
    cairo_restore(cr);
}

ASSETGEN_IMAGE_RECIPE(garment_choice) {
    // A choice card with the garment laid flat on it.
    const double w = spec.width, h = spec.height;
    const std::string kind = pstr(spec.params, "kind");
    const int n = pint(spec.params, "n", 1);
    (void)ctx;
    boxButton(cr, 4, 4, w - 8, h - 8, 24, pal::cream.shade(0.3));
    double x0, y0, x1, y1;
    garmentBox(kind, n, x0, y0, x1, y1);
    const double bw = x1 - x0, bh = y1 - y0;
    // The smaller ratio keeps the whole box inside the card. For pants on a 200 by 200 card the
    // ratios are 164 / 270 = 0.61 and 160 / 200 = 0.8, so 0.61 is used.
    const double s = std::min((w - 36) / bw, (h - 40) / bh);
    cairo_save(cr);
    // Cairo applies the last call first: the box centre moves to the origin, is scaled and flipped
    // to y up, then moves to just above the card's middle. On that 200 by 200 card the pants'
    // centre (415, 260) lands at (100, 96).
    cairo_translate(cr, w / 2, h / 2 - 4);
    cairo_scale(cr, s, -s);
    cairo_translate(cr, -(x0 + bw / 2), -(y0 + bh / 2));
    garment(cr, kind, n);
    cairo_restore(cr);
}

ASSETGEN_IMAGE_RECIPE(feeding_sheet) {
    const double w = spec.width, h = spec.height;
    (void)ctx;
    Fill f;
    f.color = pal::peach.shade(0.2);
    f.outlineWidth = 6;
    f.shadowDy = 8;
    paint(cr, [&](cairo_t* c) {
        cairo_move_to(c, 0, h * 0.2);
        cairo_curve_to(c, w * 0.4, h * 0.05, w * 0.8, h * 0.3, w - 10, h * 0.5);
        cairo_line_to(c, w - 30, h - 10);
        cairo_line_to(c, 0, h - 10);
        cairo_close_path(c);
    }, f);
    // Repeats the outline from the lambda so that the dots follow the sheet's edge. A change to
    // one must be made in the other.
    cairo_move_to(cr, 0, h * 0.2);
    cairo_curve_to(cr, w * 0.4, h * 0.05, w * 0.8, h * 0.3, w - 10, h * 0.5);
    cairo_line_to(cr, w - 30, h - 10);
    cairo_line_to(cr, 0, h - 10);
    cairo_close_path(cr);
    dotsInPath(cr, 40, 6, pal::white.withAlpha(0.6));
}

ASSETGEN_IMAGE_RECIPE(swaddled_baby) {
    (void)ctx;
    swaddledBaby(cr, spec.width, spec.height);
}

ASSETGEN_IMAGE_RECIPE(dress_popup) {
    // The dressing pop-up: a panel with ten choice places; the close button sits at (145, 810).
    const double w = spec.width, h = spec.height;
    (void)ctx;
    // 1024 - y turns a design height into image y, so the panel spans 154 to 854 and the cream
    // area 179 to 829. These heights are fixed and only the widths follow the spec, which means
    // the picture has to be 1024 high to line up with the design.
    card(cr, 36, 1024 - 870, w - 72, 700, 56, pal::lavender.shade(0.35), 8);
    roundedRect(cr, 60, 1024 - 845, w - 120, 650, 40);
    setColor(cr, pal::cream);
    cairo_fill(cr);
    polkaDots(cr, 60, 1024 - 845, w - 120, 650, 56, 6, pal::lavender.withAlpha(0.25));
    (void)h;
}
