// Phase 1: the room's things, the bag, the thought clouds, the sign and the phone.

#include "Recipe.h"
#include "draw/Art.h"
#include "draw/Body.h"
#include "draw/Character.h"
#include "draw/Params.h"

#include <cmath>
#include <string>

using namespace assetgen::draw;

namespace {

void nappy(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.48, cy - s * 0.28);
    cairo_curve_to(cr, cx - s * 0.2, cy - s * 0.2, cx + s * 0.2, cy - s * 0.2, cx + s * 0.48, cy - s * 0.28);
    cairo_curve_to(cr, cx + s * 0.44, cy + s * 0.1, cx + s * 0.22, cy + s * 0.34, cx, cy + s * 0.36);
    cairo_curve_to(cr, cx - s * 0.22, cy + s * 0.34, cx - s * 0.44, cy + s * 0.1, cx - s * 0.48, cy - s * 0.28);
    cairo_close_path(cr);
    fillOutline(cr, pal::white, std::max(3.0, s * 0.04), pal::ink);
    for (int sd = -1; sd <= 1; sd += 2) {
        roundedRect(cr, cx + sd * s * 0.4 - s * 0.1, cy - s * 0.26, s * 0.2, s * 0.14, s * 0.05);
        fillOutline(cr, pal::sky, std::max(2.0, s * 0.03), pal::ink);
    }
    heartPath(cr, cx, cy + s * 0.02, s * 0.22);
    setColor(cr, pal::rose);
    cairo_fill(cr);
}

void pacifier(cairo_t* cr, double cx, double cy, double s) {
    const double lw = std::max(3.0, s * 0.05);
    circle(cr, cx, cy - s * 0.22, s * 0.2);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, s * 0.1 + lw);
    cairo_stroke(cr);
    circle(cr, cx, cy - s * 0.22, s * 0.2);
    setColor(cr, pal::sun.shade(-0.1));
    cairo_set_line_width(cr, s * 0.1);
    cairo_stroke(cr);
    ellipse(cr, cx, cy + s * 0.08, s * 0.42, s * 0.2);
    fillOutline(cr, pal::sky, lw, pal::ink);
    ellipse(cr, cx, cy + s * 0.3, s * 0.12, s * 0.14);
    fillOutline(cr, pal::sun.shade(0.3), lw, pal::ink);
    circle(cr, cx - s * 0.2, cy + s * 0.06, s * 0.05);
    circle(cr, cx + s * 0.2, cy + s * 0.06, s * 0.05);
    setColor(cr, pal::white);
    cairo_fill(cr);
}

void foldedBlanket(cairo_t* cr, double cx, double cy, double s) {
    const double lw = std::max(3.0, s * 0.04);
    const Color cs[] = {pal::lavender, pal::mint, pal::rose};
    for (int i = 0; i < 3; ++i) {
        const double y = cy + s * 0.22 - i * s * 0.2;
        roundedRect(cr, cx - s * 0.44, y - s * 0.1, s * 0.88, s * 0.22, s * 0.08);
        fillOutline(cr, cs[i], lw, pal::ink);
        roundedRect(cr, cx - s * 0.44, y - s * 0.1, s * 0.88, s * 0.22, s * 0.08);
        dotsInPath(cr, s * 0.12, s * 0.025, pal::white.withAlpha(0.8));
    }
    // ribbon
    cairo_move_to(cr, cx, cy - s * 0.32);
    cairo_line_to(cr, cx, cy + s * 0.34);
    strokeRound(cr, pal::sun.shade(-0.1), s * 0.07);
}

// Draws item k (1..7) centred on (cx, cy) with size s.
void roomItem(cairo_t* cr, assetgen::RecipeContext& ctx, int k, double cx, double cy, double s) {
    switch (k) {
        case 1: emoji(cr, ctx, "billed-cap", cx, cy, s, 0, false); break;
        case 2: nappy(cr, cx, cy, s); break;
        case 3: foldedBlanket(cr, cx, cy, s); break;
        case 4: emoji(cr, ctx, "dress", cx, cy, s, 0, false); break;
        case 5: pacifier(cr, cx, cy, s); break;
        case 6: emoji(cr, ctx, "baby-bottle", cx, cy, s, 0, false); break;
        default: emoji(cr, ctx, "mobile-phone", cx, cy, s, 0, false); break;
    }
}

Color keyColor() { return pal::ocean.shade(0.1); }

}  // namespace

ASSETGEN_IMAGE_RECIPE(room_item) {
    // An item standing on its shelf: drawn low in the picture with a small shadow.
    const double w = spec.width, h = spec.height;
    const int k = pint(spec.params, "item", 1);
    const double s = std::min(w, h) * pnum(spec.params, "scale", 0.88);
    const double cy = h - s / 2 - h * 0.04;
    if (pbool(spec.params, "shadow", true)) groundShadow(cr, w / 2, h - h * 0.05, s * 0.4, s * 0.07, 0.2);
    roomItem(cr, ctx, k, w / 2, cy, s);
}

ASSETGEN_IMAGE_RECIPE(phase1_toy) {
    const double w = spec.width, h = spec.height;
    // a round pouf on the floor with the teddy sitting on it
    groundShadow(cr, w / 2, h - 10, w * 0.42, 12, 0.25);
    Fill p;
    p.color = pal::sky;
    p.outlineWidth = 5;
    p.shadowDy = 0;
    paint(cr, [&](cairo_t* c) { roundedRect(c, w * 0.1, h * 0.62, w * 0.8, h * 0.36, 40); }, p);
    roundedRect(cr, w * 0.1, h * 0.62, w * 0.8, h * 0.36, 40);
    dotsInPath(cr, 26, 5, pal::white.withAlpha(0.7));
    emoji(cr, ctx, "teddy-bear", w / 2, h * 0.42, w * 0.9, 0, false);
}

ASSETGEN_IMAGE_RECIPE(phase1_crib) {
    // A little cradle on the floor with a sleepy baby doll peeking out (frames 1 open .. 5 shut).
    const double w = spec.width, h = spec.height;
    const int frame = pint(spec.params, "frame", 1);
    const int lids[] = {5, 7, 8, 9, 10};
    groundShadow(cr, w / 2, h - 8, w * 0.44, 10, 0.25);
    const CharModel& b = model(Who::Boy);
    cairo_save(cr);
    headSpace(cr, b, w / 2, h * 0.42, 0.3);
    drawHeadComposite(cr, b, lids[std::clamp(frame, 1, 5) - 1], frame >= 4 ? 14 : 17, 5);
    cairo_restore(cr);
    Fill f;
    f.color = pal::wood.shade(0.1);
    f.outlineWidth = 5;
    paint(cr, [&](cairo_t* c) {
        cairo_move_to(c, w * 0.06, h * 0.52);
        cairo_line_to(c, w * 0.94, h * 0.52);
        cairo_curve_to(c, w * 0.94, h * 0.86, w * 0.7, h * 0.92, w / 2, h * 0.92);
        cairo_curve_to(c, w * 0.3, h * 0.92, w * 0.06, h * 0.86, w * 0.06, h * 0.52);
        cairo_close_path(c);
    }, f);
    heartPath(cr, w / 2, h * 0.7, w * 0.2);
    setColor(cr, pal::rose);
    cairo_fill(cr);
    cairo_move_to(cr, w * 0.08, h * 0.96);
    cairo_curve_to(cr, w * 0.3, h * 0.9, w * 0.7, h * 0.9, w * 0.92, h * 0.96);
    strokeRound(cr, pal::woodDark, 9);
}

ASSETGEN_IMAGE_RECIPE(bag_part) {
    // The hospital bag, seen from the front: "back" is the open bag behind the items, "front"
    // the front panel that hides the lower half of the packed things.
    const double w = spec.width, h = spec.height;
    const bool front = pstr(spec.params, "part") == "front";
    const Color c = pal::berry.shade(0.15);
    // the design box: the bag spans x 0..226 and y -8..192 (this image centred at (113, 92))
    if (!front) {
        // handles and the dark inside
        cairo_move_to(cr, w * 0.28, h * 0.3);
        cairo_curve_to(cr, w * 0.28, -h * 0.02, w * 0.72, -h * 0.02, w * 0.72, h * 0.3);
        strokeRound(cr, pal::ink, 18);
        cairo_move_to(cr, w * 0.28, h * 0.3);
        cairo_curve_to(cr, w * 0.28, -h * 0.02, w * 0.72, -h * 0.02, w * 0.72, h * 0.3);
        strokeRound(cr, c.shade(-0.2), 10);
        Fill f;
        f.color = c.shade(-0.25);
        f.outlineWidth = 5;
        f.shadowDy = 8;
        paint(cr, [&](cairo_t* c2) { roundedRect(c2, 8, h * 0.2, w - 16, h * 0.74, 30); }, f);
        ellipse(cr, w / 2, h * 0.3, w * 0.42, h * 0.08);
        setColor(cr, hex("#4A2E3A"));
        cairo_fill(cr);
    } else {
        Fill f;
        f.color = c;
        f.outlineWidth = 5;
        // top edge of the front panel at design y 120 (72 px from the top), so the packed
        // things peek out well above it
        const double top = h * 0.36;
        paint(cr, [&](cairo_t* c2) { roundedRect(c2, 4, top, w - 8, h - top - 8, 28); }, f);
        roundedRect(cr, w * 0.22, top + h * 0.2, w * 0.56, h * 0.36, 18);
        fillOutline(cr, c.shade(0.25), 4, pal::ink);
        // a white heart badge with a cross
        circle(cr, w / 2, top + h * 0.38, h * 0.13);
        fillOutline(cr, pal::white, 4, pal::ink);
        roundedRect(cr, w / 2 - h * 0.03, top + h * 0.29, h * 0.06, h * 0.18, 3);
        roundedRect(cr, w / 2 - h * 0.09, top + h * 0.35, h * 0.18, h * 0.06, 3);
        setColor(cr, hex("#E0505E"));
        cairo_fill(cr);
        // stitched top rim
        cairo_move_to(cr, 20, top + 12);
        cairo_line_to(cr, w - 20, top + 12);
        const double dash[] = {10, 10};
        cairo_save(cr);
        cairo_set_dash(cr, dash, 2, 0);
        strokeRound(cr, pal::white.withAlpha(0.8), 4);
        cairo_restore(cr);
    }
}

ASSETGEN_IMAGE_RECIPE(thought_cloud) {
    // A thought cloud growing from its lower-left corner, showing one thing.
    const double w = spec.width, h = spec.height;
    const int k = pint(spec.params, "item", 1);
    Fill f;
    f.color = pal::white;
    f.outlineWidth = 6;
    f.shadowDy = 6;
    f.shadowBlur = 10;
    f.gradient = false;
    // trail of small bubbles from the corner
    paint(cr, [&](cairo_t* c) { circle(c, 16, h - 26, 11); }, f);
    paint(cr, [&](cairo_t* c) { circle(c, 44, h - 56, 17); }, f);
    paint(cr, [&](cairo_t* c) {
        const double x = w * 0.16, y = h * 0.04, cw = w * 0.82, ch = h * 0.74;
        ellipse(c, x + cw * 0.5, y + ch * 0.55, cw * 0.46, ch * 0.38);
        circle(c, x + cw * 0.25, y + ch * 0.45, ch * 0.3);
        circle(c, x + cw * 0.5, y + ch * 0.32, ch * 0.32);
        circle(c, x + cw * 0.75, y + ch * 0.42, ch * 0.3);
        circle(c, x + cw * 0.38, y + ch * 0.7, ch * 0.26);
        circle(c, x + cw * 0.66, y + ch * 0.72, ch * 0.26);
    }, f);
    // white again over the inner outlines so the cloud reads as one shape
    const double x = w * 0.16, y = h * 0.04, cw = w * 0.82, ch = h * 0.74;
    ellipse(cr, x + cw * 0.5, y + ch * 0.52, cw * 0.44, ch * 0.34);
    setColor(cr, pal::white);
    cairo_fill(cr);
    roomItem(cr, ctx, k, x + cw * 0.5, y + ch * 0.52, ch * 0.62);
}

ASSETGEN_IMAGE_RECIPE(sign_board) {
    const double w = spec.width, h = spec.height;
    (void)ctx;
    // two strings to the top and a wooden frame with a paper card for the text
    cairo_move_to(cr, w * 0.3, h * 0.14);
    cairo_line_to(cr, w / 2, 4);
    cairo_line_to(cr, w * 0.7, h * 0.14);
    strokeRound(cr, pal::ink, 5);
    circle(cr, w / 2, 10, 8);
    fillOutline(cr, pal::sun, 3, pal::ink);
    card(cr, 6, h * 0.12, w - 12, h * 0.88, 30, pal::wood, 6);
    roundedRect(cr, 24, h * 0.2, w - 48, h * 0.66, 18);
    fillOutline(cr, pal::cream.shade(0.4), 4, pal::woodDark);
    sparkle(cr, 40, h * 0.24, 10, pal::sun.shade(-0.1));
    sparkle(cr, w - 40, h * 0.8, 10, pal::rose);
}

ASSETGEN_IMAGE_RECIPE(phone_body) {
    // The big phone: its screen at the top and a keypad whose keys sit where their digits go.
    const double w = spec.width, h = spec.height;
    (void)ctx;
    // image centred at design (384, 512): px = x - 384 + w/2, py = 512 + h/2 - y
    auto px = [&](double x) { return x - 384 + w / 2; };
    auto py = [&](double y) { return 512 + h / 2 - y; };
    Fill body;
    body.color = pal::lavender.shade(-0.05);
    body.outlineWidth = 8;
    body.shadowDy = 10;
    body.shadowBlur = 16;
    body.depth = 10;
    paint(cr, [&](cairo_t* c) { roundedRect(c, 8, 8, w - 16, h - 48, 60); }, body);
    // screen
    roundedRect(cr, px(200), py(760), 368, 330, 30);
    fillOutline(cr, pal::cream.shade(0.5), 6, pal::ink);
    // the keys 2..8 printed on the keypad (1 and 9 are separate sprites)
    const double keys[][2] = {{385, 365}, {488, 368}, {272, 260}, {385, 270}, {500, 260}, {270, 170}, {385, 173}};
    for (const auto& k : keys) {
        boxButton(cr, px(k[0]) - 50, py(k[1]) - 44, 100, 92, 26, keyColor());
    }
    // speaker slot and camera
    roundedRect(cr, w / 2 - 50, 26, 100, 14, 7);
    setColor(cr, pal::ink);
    cairo_fill(cr);
    circle(cr, w / 2 + 80, 33, 8);
    cairo_fill(cr);
}

ASSETGEN_IMAGE_RECIPE(phone_key) {
    const double w = spec.width, h = spec.height;
    const bool pressed = pbool(spec.params, "pressed");
    const std::string kind = pstr(spec.params, "kind", "digit");
    if (kind == "call") {
        boxButton(cr, 4, 4, w - 8, h - 8, h * 0.3, pressed ? pal::grass.shade(-0.25) : pal::grass, pressed);
        emoji(cr, ctx, "telephone-receiver", w / 2, h * (pressed ? 0.48 : 0.43), h * 0.56, 0, false);
    } else {
        boxButton(cr, 4, 4, w - 8, h - 8, h * 0.28, pressed ? keyColor().shade(-0.3) : keyColor(), pressed);
    }
}

ASSETGEN_IMAGE_RECIPE(call_screen) {
    const double w = spec.width, h = spec.height;
    const std::string part = pstr(spec.params, "part");
    if (part == "panel") {
        roundedRect(cr, 4, 4, w - 8, h - 8, 26);
        vGradient(cr, 0, h, pal::grass.shade(0.2), pal::grass.shade(-0.1));
        cairo_fill_preserve(cr);
        setColor(cr, pal::ink);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    } else if (part == "receiver") {
        emoji(cr, ctx, "telephone-receiver", w / 2, h / 2, std::min(w, h) * 0.9, -20, false);
    } else {
        // calling waves, growing with each part
        const int n = pint(spec.params, "wave", 1);
        cairo_arc(cr, w * 0.1, h / 2, h * (0.18 + 0.1 * n), -kPi / 3, kPi / 3);
        strokeRound(cr, pal::white, 9);
    }
}
