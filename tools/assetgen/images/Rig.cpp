// The character rigs: every face part and frame, the bodies, hands and overlays, each drawn in
// design space at its rig position so that the sprites compose the character.

#include "Recipe.h"
#include "draw/Body.h"
#include "draw/Character.h"
#include "draw/Params.h"
#include "draw/Shapes.h"

#include <cmath>
#include <tuple>

using namespace assetgen::draw;

namespace {

Pt atOf(const nlohmann::json& p) {
    auto it = p.find("at");
    if (it == p.end() || !it->is_array() || it->size() != 2) return {0, 0};
    return {(*it)[0].get<double>(), (*it)[1].get<double>()};
}

const Color kLine = hex("#5B4636");

void motherStanding(cairo_t* cr, const CharModel& m) {
    const Color dress = pal::rose, dressDark = pal::rose.shade(-0.2);
    // long hair behind the shoulders
    roundedRect(cr, 190, 420, 160, 160, 60);
    fillOutline(cr, m.hair, 4, m.hair.shade(-0.35));
    // neck
    roundedRect(cr, 250, 440, 38, 70, 12);
    fillOutline(cr, m.skin, 4, m.skin.shade(-0.45));
    // legs and shoes
    limb(cr, {{228, 120}, {226, 40}}, 30, m.skin);
    limb(cr, {{292, 120}, {296, 40}}, 30, m.skin);
    ellipse(cr, 222, 28, 30, 16);
    fillOutline(cr, pal::berry, 4, kLine);
    ellipse(cr, 304, 28, 30, 16);
    fillOutline(cr, pal::berry, 4, kLine);
    // back arm
    limb(cr, {{200, 440}, {178, 350}, {196, 270}}, 30, m.skin);
    hand(cr, 198, 262, 19, m.skin, 1);
    // dress: shoulders, a round belly and an A-line skirt
    cairo_new_path(cr);
    cairo_move_to(cr, 210, 470);
    cairo_curve_to(cr, 240, 486, 300, 486, 330, 470);
    cairo_curve_to(cr, 352, 455, 350, 400, 338, 370);
    cairo_curve_to(cr, 420, 340, 420, 200, 340, 175);
    cairo_line_to(cr, 372, 105);
    cairo_curve_to(cr, 300, 88, 220, 88, 150, 105);
    cairo_line_to(cr, 192, 260);
    cairo_curve_to(cr, 185, 340, 190, 420, 210, 470);
    cairo_close_path(cr);
    cairo_path_t* dressPath = cairo_copy_path(cr);
    vGradient(cr, 480, 100, dress.shade(0.15), dressDark);
    cairo_fill_preserve(cr);
    dotsInPath(cr, 34, 5, pal::white.withAlpha(0.6));
    // soft folds and a scalloped white hem
    cairo_append_path(cr, dressPath);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_move_to(cr, 214, 380);
    cairo_curve_to(cr, 206, 300, 196, 200, 186, 110);
    cairo_move_to(cr, 262, 250);
    cairo_curve_to(cr, 258, 200, 254, 150, 250, 96);
    strokeRound(cr, dressDark.shade(-0.12).withAlpha(0.5), 5);
    for (int k = 0; k < 10; ++k) {
        const double t = (k + 0.5) / 10.0;
        const double x = 150 + 222 * t, y = 105 - 51 * t * (1 - t) + 6;
        circle(cr, x, y, 13);
    }
    setColor(cr, pal::white.withAlpha(0.92));
    cairo_fill(cr);
    cairo_restore(cr);
    strokeKeptPath(cr, dressPath, kLine, 5);
    // belly shine
    cairo_arc(cr, 330, 270, 60, 0.2, 1.2);
    strokeRound(cr, pal::white.withAlpha(0.45), 8);
    // a ribbon sash under the bust, tied in a bow
    cairo_move_to(cr, 192, 404);
    cairo_curve_to(cr, 240, 394, 300, 394, 344, 404);
    strokeRound(cr, kLine, 20);
    cairo_move_to(cr, 192, 404);
    cairo_curve_to(cr, 240, 394, 300, 394, 344, 404);
    strokeRound(cr, pal::berry.shade(0.25), 14);
    const double bowX = 300, bowY = 398;
    for (int sd = -1; sd <= 1; sd += 2) {
        cairo_move_to(cr, bowX + sd * 3, bowY - 4);
        cairo_line_to(cr, bowX + sd * 10, bowY - 30);
        strokeRound(cr, kLine, 13);
        cairo_move_to(cr, bowX + sd * 3, bowY - 4);
        cairo_line_to(cr, bowX + sd * 10, bowY - 30);
        strokeRound(cr, pal::berry.shade(0.25), 8);
        cairo_new_path(cr);
        cairo_move_to(cr, bowX, bowY);
        cairo_curve_to(cr, bowX + sd * 10, bowY + 20, bowX + sd * 28, bowY + 14, bowX + sd * 24, bowY);
        cairo_curve_to(cr, bowX + sd * 28, bowY - 14, bowX + sd * 10, bowY - 20, bowX, bowY);
        cairo_close_path(cr);
        fillOutline(cr, pal::berry.shade(0.3), 4, kLine);
    }
    circle(cr, bowX, bowY, 7);
    fillOutline(cr, pal::berry.shade(0.1), 3.5, kLine);
    // a round white collar
    for (int sd = -1; sd <= 1; sd += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, 270, 474);
        cairo_curve_to(cr, 270 + sd * 8, 452, 270 + sd * 30, 450, 270 + sd * 38, 476);
        cairo_curve_to(cr, 270 + sd * 24, 482, 270 + sd * 10, 482, 270, 474);
        cairo_close_path(cr);
        fillOutline(cr, pal::white, 4, kLine);
    }
    // front arm resting on the belly
    limb(cr, {{338, 450}, {366, 380}, {344, 318}}, 30, m.skin);
    // a bracelet at the wrist
    cairo_move_to(cr, 334, 330);
    cairo_line_to(cr, 362, 338);
    strokeRound(cr, pal::sun.shade(-0.45), 11);
    cairo_move_to(cr, 334, 330);
    cairo_line_to(cr, 362, 338);
    strokeRound(cr, pal::sun, 6);
    hand(cr, 336, 310, 20, m.skin, -1);
    // puffed sleeves with a white trim
    for (double sx : {205.0, 336.0}) {
        ellipse(cr, sx, 447, 28, 24);
        vGradient(cr, 471, 423, dress.shade(0.22), dress.shade(-0.04));
        cairo_fill_preserve(cr);
        setColor(cr, kLine);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        cairo_arc_negative(cr, sx, 447, 24, -0.35 * 3.14159, -0.65 * 3.14159);
        strokeRound(cr, pal::white, 6);
        cairo_arc(cr, sx, 447, 16, 0.6, 1.5);
        strokeRound(cr, pal::white.withAlpha(0.5), 4);
    }
}

// The gown over the torso; with a `cardigan` colour alpha above zero a soft knitted cardigan
// lies open over it.
void hospitalGownTorso(cairo_t* cr, const CharModel& m, double cx, double topY, double botY,
                       const Color& gown, const Color& cardigan = Color{0, 0, 0, 0}) {
    roundedRect(cr, cx - 20, topY - 30, 40, 60, 12);
    fillOutline(cr, m.skin, 4, m.skin.shade(-0.45));
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 120, botY);
    cairo_curve_to(cr, cx - 130, topY - 40, cx - 90, topY - 8, cx - 40, topY - 4);
    cairo_curve_to(cr, cx - 15, topY - 24, cx + 15, topY - 24, cx + 40, topY - 4);
    cairo_curve_to(cr, cx + 90, topY - 8, cx + 130, topY - 40, cx + 120, botY);
    cairo_close_path(cr);
    cairo_path_t* p = cairo_copy_path(cr);
    vGradient(cr, topY, botY, gown.shade(0.15), gown.shade(-0.1));
    cairo_fill_preserve(cr);
    dotsInPath(cr, 30, 4, pal::white.withAlpha(0.7));
    if (cardigan.a > 0) {
        cairo_append_path(cr, p);
        cairo_save(cr);
        cairo_clip(cr);
        for (int sd = -1; sd <= 1; sd += 2) {
            cairo_new_path(cr);
            cairo_move_to(cr, cx + sd * 140, botY - 10);
            cairo_line_to(cr, cx + sd * 140, topY + 10);
            cairo_line_to(cr, cx + sd * 40, topY - 2);
            cairo_curve_to(cr, cx + sd * 52, topY - 120, cx + sd * 70, topY - 300, cx + sd * 76, botY - 10);
            cairo_close_path(cr);
            vGradient(cr, topY, botY, cardigan.shade(0.12), cardigan.shade(-0.1));
            cairo_fill_preserve(cr);
            setColor(cr, kLine);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            // knit ribs along the front edge and two buttons
            cairo_move_to(cr, cx + sd * 50, topY - 20);
            cairo_curve_to(cr, cx + sd * 60, topY - 120, cx + sd * 76, topY - 300, cx + sd * 84, botY);
            strokeRound(cr, cardigan.shade(-0.2).withAlpha(0.7), 4);
        }
        for (int k = 0; k < 2; ++k) {
            circle(cr, cx - 62 - k * 6, topY - 110 - k * 90, 7);
            fillOutline(cr, pal::cream, 3, kLine);
        }
        cairo_restore(cr);
    }
    cairo_append_path(cr, p);
    setColor(cr, kLine);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_path_destroy(p);
    cairo_move_to(cr, cx - 34, topY - 6);
    cairo_curve_to(cr, cx - 14, topY - 36, cx + 14, topY - 36, cx + 34, topY - 6);
    strokeRound(cr, pal::white, 7);
    // a little tie bow at the neckline
    for (int sd = -1; sd <= 1; sd += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx, topY - 26);
        cairo_curve_to(cr, cx + sd * 6, topY - 12, cx + sd * 18, topY - 16, cx + sd * 16, topY - 26);
        cairo_curve_to(cr, cx + sd * 18, topY - 36, cx + sd * 6, topY - 40, cx, topY - 26);
        cairo_close_path(cr);
        fillOutline(cr, pal::white, 3.5, kLine);
    }
    circle(cr, cx, topY - 26, 4.5);
    fillOutline(cr, pal::white, 3, kLine);
}

void pillow(cairo_t* cr, double cx, double cy, double w, double h) {
    Fill f;
    f.color = pal::white;
    f.outlineWidth = 5;
    f.outline = kLine;
    f.shadowDy = 6;
    paint(cr, [&](cairo_t* c) { roundedRect(c, cx - w / 2, cy - h / 2, w, h, h * 0.4); }, f);
    cairo_move_to(cr, cx - w * 0.38, cy + h * 0.1);
    cairo_curve_to(cr, cx - w * 0.1, cy + h * 0.25, cx + w * 0.1, cy - h * 0.1, cx + w * 0.38, cy);
    strokeRound(cr, pal::sky.shade(-0.1).withAlpha(0.6), 5);
}

void motherInBed(cairo_t* cr, const CharModel& m) {
    pillow(cr, 440, 608, 330, 124);
    // hair spread over the pillow
    ellipse(cr, 436, 640, 112, 70);
    fillOutline(cr, m.hair, 4, m.hair.shade(-0.35));
    hospitalGownTorso(cr, m, 436, 545, 260, pal::sky);
    // the right arm resting on the belly (shows above the blanket)
    limb(cr, {{540, 500}, {580, 420}, {520, 420}}, 34, m.skin);
}

void motherArmWithWound(cairo_t* cr, const CharModel& m) {
    // left arm lying on the blanket: shoulder, forearm with the scratch, hand
    limb(cr, {{360, 520}, {320, 470}, {260, 440}, {230, 432}}, 40, m.skin);
    hand(cr, 222, 430, 22, m.skin, 1);
    ellipse(cr, 360, 518, 34, 30);
    fillOutline(cr, pal::sky.shade(0.05), 4, kLine);
    // the scratch: three short red marks across the forearm
    for (int i = 0; i < 3; ++i) {
        const double x = 266 + i * 12, y = 440 + (x - 260) * 0.5;
        cairo_move_to(cr, x - 5, y + 9);
        cairo_line_to(cr, x + 5, y - 9);
    }
    strokeRound(cr, hex("#D9414E"), 5);
    circle(cr, 296, 452, 3.5);
    setColor(cr, hex("#E0606B"));
    cairo_fill(cr);
}

void treatedPatch(cairo_t* cr, const CharModel& m) {
    // the cleaned spot on the arm: skin with a warm antiseptic glow, the scratch gone
    cairo_save(cr);
    limb(cr, {{319, 468}, {260, 440}}, 40, m.skin);
    cairo_restore(cr);
    radial(cr, 280, 447, 40, hex("#F6B25A").withAlpha(0.75), hex("#F6B25A").withAlpha(0));
    ellipse(cr, 280, 447, 40, 24);
    cairo_fill(cr);
    sparkle(cr, 300, 462, 10, pal::white);
    sparkle(cr, 262, 436, 7, pal::white);
}

void blanketSheet(cairo_t* cr, double x0, double x1, double y0, double y1, const Color& c) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y1 - 30);
    cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, y1 + 6, x0 + (x1 - x0) * 0.7, y1 - 10, x1, y1 - 26);
    cairo_line_to(cr, x1 - 10, y0);
    cairo_line_to(cr, x0 + 10, y0);
    cairo_close_path(cr);
    cairo_path_t* p = cairo_copy_path(cr);
    vGradient(cr, y1, y0, c.shade(0.15), c.shade(-0.12));
    cairo_fill_preserve(cr);
    dotsInPath(cr, 44, 6, pal::white.withAlpha(0.5));
    cairo_append_path(cr, p);
    setColor(cr, kLine);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_path_destroy(p);
    // folded top hem
    cairo_move_to(cr, x0 + 6, y1 - 44);
    cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, y1 - 8, x0 + (x1 - x0) * 0.7, y1 - 24, x1 - 6, y1 - 40);
    strokeRound(cr, pal::white.withAlpha(0.9), 14);
}

void babyBody(cairo_t* cr, const CharModel& m, bool bellyButton) {
    const Color line = m.skin.shade(-0.45);
    // legs, bent like a frog
    limb(cr, {{360, 300}, {318, 240}, {346, 178}}, 56, m.skin);
    limb(cr, {{470, 300}, {512, 240}, {482, 178}}, 56, m.skin);
    ellipse(cr, 350, 170, 34, 24);
    fillOutline(cr, m.skin, 4, line);
    ellipse(cr, 480, 170, 34, 24);
    fillOutline(cr, m.skin, 4, line);
    // torso
    ellipse(cr, 414, 405, 110, 112);
    vGradient(cr, 520, 290, m.skin.shade(0.1), m.skin.shade(-0.05));
    cairo_fill_preserve(cr);
    setColor(cr, line);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // nappy
    cairo_new_path(cr);
    cairo_move_to(cr, 320, 340);
    cairo_curve_to(cr, 370, 322, 460, 322, 508, 340);
    cairo_curve_to(cr, 512, 300, 480, 262, 414, 250);
    cairo_curve_to(cr, 350, 262, 316, 300, 320, 340);
    cairo_close_path(cr);
    fillOutline(cr, pal::white, 5, kLine);
    roundedRect(cr, 326, 318, 26, 18, 6);
    fillOutline(cr, pal::sky, 3, kLine);
    roundedRect(cr, 476, 318, 26, 18, 6);
    fillOutline(cr, pal::sky, 3, kLine);
    if (bellyButton) {
        circle(cr, 418, 372, 6);
        setColor(cr, m.skin.shade(-0.3));
        cairo_fill(cr);
    }
    // cheeky chest blush
    radial(cr, 414, 440, 70, pal::rose.withAlpha(0.18), pal::rose.withAlpha(0));
    circle(cr, 414, 440, 70);
    cairo_fill(cr);
}

void babyArm(cairo_t* cr, const CharModel& m, int side) {
    if (side == 0) {
        limb(cr, {{340, 470}, {280, 462}, {236, 444}}, 44, m.skin);
        hand(cr, 228, 442, 28, m.skin, 1);
    } else {
        limb(cr, {{488, 470}, {548, 462}, {594, 444}}, 44, m.skin);
        hand(cr, 602, 442, 28, m.skin, -1);
    }
}

void cord(cairo_t* cr, double x0, double x1, double y) {
    cairo_move_to(cr, x0, y);
    cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, y + 6, x0 + (x1 - x0) * 0.7, y - 6, x1, y);
    strokeRound(cr, hex("#B89A6A"), 20);
    cairo_move_to(cr, x0, y);
    cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, y + 6, x0 + (x1 - x0) * 0.7, y - 6, x1, y);
    strokeRound(cr, hex("#E8D3A2"), 13);
    for (double x = x0 + 10; x < x1 - 4; x += 16) {
        cairo_move_to(cr, x, y - 5);
        cairo_line_to(cr, x + 6, y + 5);
    }
    strokeRound(cr, hex("#C9AE7C"), 3);
}

void dirtSpots(cairo_t* cr) {
    struct S { double x, y, r; };
    const S spots[] = {{330, 585, 30}, {505, 590, 26}, {430, 730, 30}, {400, 420, 40},
                       {470, 360, 26}, {272, 458, 22}, {562, 456, 20}, {340, 250, 28},
                       {490, 240, 24}, {370, 660, 18}, {470, 680, 16}};
    int i = 0;
    for (const S& s : spots) {
        for (int k = 0; k < 4; ++k) {
            const double a = k * 1.7 + i, d = s.r * 0.45;
            radial(cr, s.x + std::cos(a) * d, s.y + std::sin(a) * d, s.r * 0.8,
                   hex("#8C6A4A").withAlpha(0.75), hex("#8C6A4A").withAlpha(0));
            circle(cr, s.x + std::cos(a) * d, s.y + std::sin(a) * d, s.r * 0.8);
            cairo_fill(cr);
        }
        ++i;
    }
}

void motherSitting(cairo_t* cr, const CharModel& m, bool withBaby) {
    pillow(cr, 470, 560, 400, 180);
    roundedRect(cr, 458, 600, 44, 60, 14);
    fillOutline(cr, m.skin, 4, m.skin.shade(-0.45));
    const Color knit = pal::peach.mix(pal::rose, 0.3);
    hospitalGownTorso(cr, m, 478, 640, 150, pal::lavender, knit);
    // arms forming a cradle, in the cardigan's long sleeves with ribbed cuffs
    limb(cr, {{372, 560}, {352, 420}, {410, 362}, {470, 370}}, 40, m.skin);
    limb(cr, {{586, 560}, {604, 450}, {530, 384}, {478, 380}}, 40, m.skin);
    limb(cr, {{372, 560}, {352, 420}, {402, 366}}, 48, knit, 4);
    limb(cr, {{586, 560}, {604, 450}, {542, 392}}, 48, knit, 4);
    for (auto [x, y, a] : {std::tuple{402.0, 366.0, -0.25}, std::tuple{542.0, 392.0, 0.55}}) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a);
        roundedRect(cr, -9, -27, 18, 54, 8);
        fillOutline(cr, knit.shade(-0.08), 4, kLine);
        for (int k = -1; k <= 1; ++k) {
            cairo_move_to(cr, k * 4.5, -20);
            cairo_line_to(cr, k * 4.5, 20);
        }
        strokeRound(cr, knit.shade(-0.25), 2.5);
        cairo_restore(cr);
    }
    if (withBaby) {
        // a swaddled baby resting in the arms, sleeping happily
        const CharModel& b = model(Who::Boy);
        ellipse(cr, 450, 420, 118, 60);
        fillOutline(cr, pal::sky.shade(0.2), 5, kLine);
        ellipse(cr, 450, 420, 118, 60);
        dotsInPath(cr, 26, 4, pal::white.withAlpha(0.7));
        circle(cr, 352, 452, 44);
        fillOutline(cr, b.skin, 4, b.skin.shade(-0.45));
        cairo_arc(cr, 352, 452, 44, 0.2 * 3.14159, 0.8 * 3.14159);
        strokeRound(cr, b.hair, 8);
        for (int s = -1; s <= 1; s += 2) {
            cairo_arc_negative(cr, 352 + s * 15, 458, 7, 0, -3.14159);
            strokeRound(cr, kLine, 4);
        }
        cairo_arc_negative(cr, 352, 440, 9, -0.3, -2.84);
        strokeRound(cr, b.lip.shade(-0.3), 4);
        radial(cr, 330, 444, 12, pal::rose.withAlpha(0.6), pal::rose.withAlpha(0));
        circle(cr, 330, 444, 12);
        cairo_fill(cr);
    }
    hand(cr, 478, 376, 22, m.skin, -1);
    ellipse(cr, 374, 556, 34, 30);
    fillOutline(cr, knit.shade(0.05), 4, kLine);
    ellipse(cr, 584, 556, 34, 30);
    fillOutline(cr, knit.shade(0.05), 4, kLine);
    // blanket over the legs
    blanketSheet(cr, 190, 716, 0, 250, pal::mint);
}

}  // namespace

ASSETGEN_IMAGE_RECIPE(rig_part) {
    const CharModel& m = model(whoFromName(pstr(spec.params, "who")));
    const std::string part = pstr(spec.params, "part");
    const int side = pint(spec.params, "side", 0);
    const int frame = pint(spec.params, "frame", 5);
    (void)ctx;
    cairo_save(cr);
    designSpace(cr, spec.width, spec.height, atOf(spec.params));
    if (part == "face") drawFace(cr, m);
    else if (part == "ear") drawEar(cr, m, side);
    else if (part == "white") drawEyeWhite(cr, m, side);
    else if (part == "eyeball") drawEyeball(cr, m, side);
    else if (part == "lid") drawLid(cr, m, side, frame);
    else if (part == "nose") drawNose(cr, m);
    else if (part == "lips") drawLips(cr, m, frame);
    else if (part == "brow") drawBrow(cr, m, side, frame);
    else if (part == "hair") drawHair(cr, m);
    else if (part == "backhair") drawBackHair(cr, m);
    cairo_restore(cr);
}

ASSETGEN_IMAGE_RECIPE(rig_body) {
    const std::string v = pstr(spec.params, "variant");
    (void)ctx;
    cairo_save(cr);
    designSpace(cr, spec.width, spec.height, atOf(spec.params));
    const CharModel& m1 = model(Who::Mother1);
    const CharModel& b = model(Who::Boy);
    if (v == "mother1") motherStanding(cr, m1);
    else if (v == "mother2") motherInBed(cr, model(Who::Mother2));
    else if (v == "mother2_arm") motherArmWithWound(cr, model(Who::Mother2));
    else if (v == "mother2_treated") treatedPatch(cr, model(Who::Mother2));
    else if (v == "mother2_blanket") blanketSheet(cr, 100, 712, 126, 440, pal::mint);
    else if (v == "boy") babyBody(cr, b, true);
    else if (v == "boy5") babyBody(cr, b, false);
    else if (v == "boy_armL") babyArm(cr, b, 0);
    else if (v == "boy_armR") babyArm(cr, b, 1);
    else if (v == "cord_near") cord(cr, 400, 486, 369);
    else if (v == "cord_far") cord(cr, 486, 622, 365);
    else if (v == "dirt") dirtSpots(cr);
    else if (v == "mother4") motherSitting(cr, model(Who::Mother4), false);
    else if (v == "mother4_baby") motherSitting(cr, model(Who::Mother4), true);
    cairo_restore(cr);
}
