// Phase 3: the newborn's bed, the blanket pieces, the weighing pan, the two bags, the tools'
// extra pictures (wound, clips, rash, oil, heart display).

#include "Recipe.h"
#include "draw/Art.h"
#include "draw/Body.h"
#include "draw/Character.h"
#include "draw/Params.h"
#include "draw/Tools.h"

#include <cmath>

using namespace assetgen::draw;

namespace {

Pt atOf(const nlohmann::json& p) {
    auto it = p.find("at");
    if (it == p.end() || !it->is_array() || it->size() != 2) return {0, 0};
    return {(*it)[0].get<double>(), (*it)[1].get<double>()};
}

const Color kBlanket = hex("#BFE3F5");

void blanketFill(cairo_t* cr) {
    cairo_path_t* p = cairo_copy_path(cr);
    vGradient(cr, 0, 1024, kBlanket.shade(0.3), kBlanket.shade(-0.08));
    cairo_fill_preserve(cr);
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_save(cr);
    cairo_clip(cr);
    for (double y = y0 + 20; y < y1; y += 60)
        for (double x = x0 + 20 + (static_cast<int>((y - y0) / 60) % 2) * 30; x < x1; x += 60) {
            softStarPath(cr, x, y, 9);
            setColor(cr, pal::white.withAlpha(0.8));
            cairo_fill(cr);
        }
    cairo_restore(cr);
    strokeKeptPath(cr, p, pal::ink, 5);
}

}  // namespace

ASSETGEN_IMAGE_RECIPE(baby_bed) {
    const double w = spec.width, h = spec.height;
    (void)ctx;
    Fill frame;
    frame.color = pal::wood.shade(0.1);
    frame.outlineWidth = 7;
    frame.shadowDy = 12;
    frame.shadowBlur = 16;
    paint(cr, [&](cairo_t* c) { roundedRect(c, 6, 6, w - 12, h - 24, 70); }, frame);
    Fill sheet;
    sheet.color = pal::mint.shade(0.25);
    sheet.outlineWidth = 6;
    paint(cr, [&](cairo_t* c) { roundedRect(c, 30, 30, w - 60, h - 70, 56); }, sheet);
    roundedRect(cr, 30, 30, w - 60, h - 70, 56);
    dotsInPath(cr, 52, 7, pal::white.withAlpha(0.6));
    // pillow under the head (design (425, 720) in an image centred at (413, 490))
    const double px = 425 - 413 + w / 2, py = 490 + h / 2 - 720;
    Fill pil;
    pil.color = pal::white;
    pil.outlineWidth = 6;
    pil.shadowDy = 6;
    paint(cr, [&](cairo_t* c) { roundedRect(c, px - 200, py - 110, 400, 200, 80); }, pil);
}

ASSETGEN_IMAGE_RECIPE(swaddle) {
    // The blanket pieces in design space: the back part and the four open flaps lie under the
    // baby; the four folded flaps lie over it.
    const std::string part = pstr(spec.params, "part");
    (void)ctx;
    cairo_save(cr);
    designSpace(cr, spec.width, spec.height, atOf(spec.params));
    const CharModel& b = model(Who::Boy);
    if (part == "back") {
        roundedRect(cr, 160, 260, 490, 560, 120);
        blanketFill(cr);
    } else if (part == "bottom_open") {
        cairo_move_to(cr, 250, 340);
        cairo_line_to(cr, 530, 340);
        cairo_curve_to(cr, 540, 260, 480, 170, 390, 160);
        cairo_curve_to(cr, 300, 170, 240, 260, 250, 340);
        cairo_close_path(cr);
        blanketFill(cr);
    } else if (part == "left_open") {
        cairo_move_to(cr, 290, 600);
        cairo_curve_to(cr, 190, 600, 90, 520, 90, 440);
        cairo_curve_to(cr, 100, 380, 190, 330, 290, 330);
        cairo_close_path(cr);
        blanketFill(cr);
    } else if (part == "right_open") {
        cairo_move_to(cr, 520, 590);
        cairo_curve_to(cr, 620, 590, 712, 520, 712, 440);
        cairo_curve_to(cr, 700, 370, 620, 320, 520, 320);
        cairo_close_path(cr);
        blanketFill(cr);
    } else if (part == "top_open") {
        cairo_move_to(cr, 240, 720);
        cairo_curve_to(cr, 260, 790, 340, 800, 411, 800);
        cairo_curve_to(cr, 480, 800, 560, 790, 580, 720);
        cairo_curve_to(cr, 500, 650, 320, 650, 240, 720);
        cairo_close_path(cr);
        blanketFill(cr);
    } else if (part == "top_folded") {
        // a hood around the top of the head, leaving the face free
        cairo_new_path(cr);
        cairo_arc(cr, b.faceC.x, b.faceC.y, b.faceRx + 30, kPi * 0.08, kPi * 0.92);
        cairo_arc_negative(cr, b.faceC.x, b.faceC.y, b.faceRx + 2, kPi * 0.92, kPi * 0.08);
        cairo_close_path(cr);
        blanketFill(cr);
    } else if (part == "bottom_folded") {
        // up over the legs, the feet tucked in
        cairo_move_to(cr, 245, 430);
        cairo_curve_to(cr, 330, 452, 490, 452, 570, 430);
        cairo_curve_to(cr, 600, 330, 540, 118, 405, 118);
        cairo_curve_to(cr, 270, 118, 210, 330, 245, 430);
        cairo_close_path(cr);
        blanketFill(cr);
    } else if (part == "left_folded") {
        // across the chest from the left, over the left hand
        cairo_move_to(cr, 178, 600);
        cairo_curve_to(cr, 300, 570, 420, 470, 470, 330);
        cairo_line_to(cr, 380, 315);
        cairo_curve_to(cr, 250, 330, 160, 420, 178, 600);
        cairo_close_path(cr);
        blanketFill(cr);
    } else if (part == "right_folded") {
        // across the chest from the right, over the right hand
        cairo_move_to(cr, 652, 610);
        cairo_curve_to(cr, 520, 580, 400, 480, 360, 340);
        cairo_line_to(cr, 450, 325);
        cairo_curve_to(cr, 580, 345, 670, 430, 652, 610);
        cairo_close_path(cr);
        blanketFill(cr);
    }
    cairo_restore(cr);
}

ASSETGEN_IMAGE_RECIPE(weigh_pan) {
    // A baby scale's tray under the baby, its dial on the left where the needle turns
    // (the needle's pivot is at (w / 10.5, h / 2.2) from the lower-left corner).
    const double w = spec.width, h = spec.height;
    (void)ctx;
    Fill tray;
    tray.color = pal::mint.shade(-0.05);
    tray.outlineWidth = 7;
    tray.shadowDy = 10;
    paint(cr, [&](cairo_t* c) { roundedRect(c, w * 0.12, 10, w * 0.86, h - 30, 80); }, tray);
    roundedRect(cr, w * 0.17, 34, w * 0.76, h - 80, 60);
    setColor(cr, pal::white.withAlpha(0.45));
    cairo_fill(cr);
    const double dx = w / 10.5, dy = h - h / 2.2;
    circle(cr, dx, dy, 38);
    fillOutline(cr, pal::white, 6, pal::ink);
    for (int i = 0; i <= 8; ++i) {
        const double a = -kPi / 2 + (i - 4) * 0.28;
        cairo_move_to(cr, dx + std::cos(a) * 26, dy + std::sin(a) * 26);
        cairo_line_to(cr, dx + std::cos(a) * 33, dy + std::sin(a) * 33);
    }
    strokeRound(cr, pal::ink, 4);
    circle(cr, dx, dy, 9);
    fillOutline(cr, pal::ink, 0, pal::ink);
}

ASSETGEN_IMAGE_RECIPE(weigh_arrow) {
    // The dial's needle; its anchor (0.5, 0) is the pivot at the bottom.
    const double w = spec.width, h = spec.height;
    (void)ctx;
    cairo_move_to(cr, w / 2, 4);
    cairo_line_to(cr, w * 0.85, h - 10);
    cairo_line_to(cr, w * 0.15, h - 10);
    cairo_close_path(cr);
    fillOutline(cr, hex("#E0505E"), 3, pal::ink);
    circle(cr, w / 2, h - 8, w * 0.3);
    fillOutline(cr, pal::ink, 0, pal::ink);
}

ASSETGEN_IMAGE_RECIPE(doctor_bag) {
    const double w = spec.width, h = spec.height;
    const bool expert = pstr(spec.params, "kind") == "expert";
    const Color c = expert ? pal::lavender.shade(-0.15) : pal::coral;
    cairo_move_to(cr, w * 0.34, h * 0.3);
    cairo_curve_to(cr, w * 0.34, h * 0.02, w * 0.66, h * 0.02, w * 0.66, h * 0.3);
    strokeRound(cr, pal::ink, 18);
    cairo_move_to(cr, w * 0.34, h * 0.3);
    cairo_curve_to(cr, w * 0.34, h * 0.02, w * 0.66, h * 0.02, w * 0.66, h * 0.3);
    strokeRound(cr, c.shade(-0.3), 10);
    Fill f;
    f.color = c;
    f.outlineWidth = 6;
    f.shadowDy = 8;
    f.depth = 6;
    f.gloss = true;
    paint(cr, [&](cairo_t* c2) { roundedRect(c2, 8, h * 0.24, w - 16, h * 0.6, 30); }, f);
    cairo_move_to(cr, 10, h * 0.42);
    cairo_line_to(cr, w - 10, h * 0.42);
    strokeRound(cr, c.shade(-0.25), 6);
    circle(cr, w / 2, h * 0.6, h * 0.17);
    fillOutline(cr, pal::white, 5, pal::ink);
    if (expert) {
        softStarPath(cr, w / 2, h * 0.61, h * 0.13);
        setColor(cr, pal::sun.shade(-0.1));
        cairo_fill(cr);
        sparkle(cr, w * 0.86, h * 0.22, 14, pal::sun);
        sparkle(cr, w * 0.14, h * 0.2, 10, pal::sun);
    } else {
        roundedRect(cr, w / 2 - h * 0.035, h * 0.5, h * 0.07, h * 0.2, 3);
        roundedRect(cr, w / 2 - h * 0.1, h * 0.565, h * 0.2, h * 0.07, 3);
        setColor(cr, hex("#E0505E"));
        cairo_fill(cr);
    }
    (void)ctx;
}

ASSETGEN_IMAGE_RECIPE(care_overlay) {
    // Small pictures laid on the baby or on a tool: the cord wound, placed clip, rash, oil,
    // the dirty tissue, the blue antiseptic on the cotton, the heart on the display.
    // "fill" < 1 draws the picture smaller in the middle of a bigger, clear image, so that the
    // target a tool must meet is comfortable for a small finger.
    const double fill = pnum(spec.params, "fill", 1.0);
    const double w = spec.width * fill, h = spec.height * fill;
    cairo_translate(cr, (spec.width - w) / 2, (spec.height - h) / 2);
    const std::string k = pstr(spec.params, "kind");
    (void)ctx;
    if (k == "wound") {
        radial(cr, w / 2, h / 2, w * 0.45, hex("#F07A84"), hex("#F07A84").withAlpha(0));
        ellipse(cr, w / 2, h / 2, w * 0.45, h * 0.42);
        cairo_fill(cr);
        circle(cr, w / 2, h / 2, std::min(w, h) * 0.2);
        fillOutline(cr, hex("#D9414E"), 3, hex("#A8303B"));
    } else if (k == "clip_placed") {
        cordClip(cr, w / 2, h / 2, h * 0.9, 0);
    } else if (k == "rash") {
        for (int i = 0; i < 6; ++i) {
            const double a = i * 1.1, r = std::min(w, h) * (0.14 + 0.05 * (i % 3));
            radial(cr, w / 2 + std::cos(a) * w * 0.22, h / 2 + std::sin(a) * h * 0.2, r * 1.4,
                   hex("#E8505E").withAlpha(0.85), hex("#E8505E").withAlpha(0));
            circle(cr, w / 2 + std::cos(a) * w * 0.22, h / 2 + std::sin(a) * h * 0.2, r * 1.4);
            cairo_fill(cr);
        }
    } else if (k == "oil") {
        // a glossy golden film that shows on the skin
        radial(cr, w / 2, h / 2, w * 0.46, hex("#FFE27A").withAlpha(0.95), hex("#FFC93C").withAlpha(0.6));
        ellipse(cr, w / 2, h / 2, w * 0.44, h * 0.4);
        cairo_fill_preserve(cr);
        setColor(cr, hex("#E0A526").withAlpha(0.9));
        cairo_set_line_width(cr, std::max(2.0, w * 0.04));
        cairo_stroke(cr);
        ellipse(cr, w * 0.38, h * 0.36, w * 0.12, h * 0.08);
        setColor(cr, pal::white.withAlpha(0.9));
        cairo_fill(cr);
        sparkle(cr, w * 0.66, h * 0.32, w * 0.1, pal::white);
    } else if (k == "tissue") {
        cottonPad(cr, w * 0.1, h * 0.14, w * 0.8, h * 0.72);
    } else if (k == "tissue_dirty") {
        // the brown of the cleaned dirt, laid over the tissue as it works
        for (int i = 0; i < 5; ++i) {
            const double x = w * (0.3 + 0.1 * i), y = h * (0.42 + 0.08 * (i % 2));
            radial(cr, x, y, w * 0.2, hex("#8C6A4A").withAlpha(0.7), hex("#8C6A4A").withAlpha(0));
            circle(cr, x, y, w * 0.2);
            cairo_fill(cr);
        }
    } else if (k == "cotton_blue") {
        for (int i = 0; i < 5; ++i) {
            const double x = w * (0.3 + 0.1 * i), y = h * (0.45 + 0.07 * (i % 2));
            radial(cr, x, y, w * 0.24, pal::ocean.withAlpha(0.75), pal::ocean.withAlpha(0));
            circle(cr, x, y, w * 0.24);
            cairo_fill(cr);
        }
    } else if (k == "heart") {
        Fill f;
        f.color = pal::coral;
        f.outlineWidth = 5;
        f.gloss = true;
        paint(cr, [&](cairo_t* c) { heartPath(c, w / 2, h / 2 + h * 0.05, std::min(w, h) * 0.95); }, f);
    } else if (k == "display") {
        Fill f;
        f.color = hex("#D9DEE5");
        f.outlineWidth = 7;
        f.shadowDy = 8;
        f.depth = 8;
        paint(cr, [&](cairo_t* c) { roundedRect(c, 6, 6, w - 12, h - 26, 30); }, f);
        roundedRect(cr, 24, 24, w * 0.66, h - 64, 18);
        fillOutline(cr, pal::cream.shade(0.5), 5, pal::ink);
        for (int i = 0; i < 3; ++i) {
            circle(cr, w * 0.86, h * (0.3 + 0.18 * i), 10);
            setColor(cr, i == 0 ? pal::grass : (i == 1 ? pal::sun : pal::coral));
            cairo_fill(cr);
        }
    }
}

ASSETGEN_IMAGE_RECIPE(stethoscope_piece) {
    // The chest piece: its disc's centre is the anchor (0.35, 0.9); the tube curls down-right.
    const double w = spec.width, h = spec.height;
    (void)ctx;
    const double cx = w * 0.35, cy = h * 0.1, r = std::min(w * 0.22, h * 0.1 - 4);
    cairo_move_to(cr, cx, cy + r);
    cairo_curve_to(cr, cx, cy + h * 0.4, cx + w * 0.5, cy + h * 0.3, cx + w * 0.42, cy + h * 0.72);
    strokeRound(cr, pal::ink, 24);
    cairo_move_to(cr, cx, cy + r);
    cairo_curve_to(cr, cx, cy + h * 0.4, cx + w * 0.5, cy + h * 0.3, cx + w * 0.42, cy + h * 0.72);
    strokeRound(cr, pal::berry, 14);
    // ear pieces
    cairo_move_to(cr, cx + w * 0.42, cy + h * 0.72);
    cairo_line_to(cr, cx + w * 0.2, h - 14);
    cairo_move_to(cr, cx + w * 0.42, cy + h * 0.72);
    cairo_line_to(cr, cx + w * 0.52, h - 14);
    strokeRound(cr, hex("#9AA4B0"), 8);
    circle(cr, cx + w * 0.2, h - 12, 8);
    circle(cr, cx + w * 0.52, h - 12, 8);
    fillOutline(cr, pal::ink, 0, pal::ink);
    circle(cr, cx, cy, r);
    fillOutline(cr, hex("#C9D1DB"), 6, pal::ink);
    circle(cr, cx, cy, r * 0.66);
    fillOutline(cr, hex("#EEF2F6"), 4, pal::ink);
}
