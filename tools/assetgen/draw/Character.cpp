/*
 * Draws the faces of four characters with cairo, part by part, from tables of positions, sizes and
 * colours. model() gives the table for a Who, the transform is set first with designSpace or
 * headSpace, and the part functions then draw in shared y-up coordinates, so parts drawn
 * separately still meet in one face. Frame numbers choose the lid height, mouth shape and brow
 * pose. drawHeadComposite paints the parts back to front, since later parts cover earlier ones.
 * The mothers' hair is built in a group of its own, because holes are cut in it for the face and
 * ear.
 */
#include "draw/Character.h"

#include "draw/Shapes.h"

#include <algorithm>
#include <cmath>

namespace assetgen::draw {

namespace {

// Base table for the mothers: mother2() and mother4() start from a copy of it. With y up, the
// brows at 587 lie above the lips at 522.
CharModel mother1() {
    // The braces zero whatever is not set below, such as earAt[1] and backHairAt, so a part
    // without a position here sits at (0, 0).
    CharModel m{};
    m.who = Who::Mother1;
    m.skin = hex("#F6CDB0");
    m.hair = hex("#8E5638");
    m.iris = hex("#7A5232");
    m.lip = hex("#D9667A");
    m.faceAt = {267, 561};
    m.faceC = {269, 556};
    m.faceRx = 74;
    m.faceRy = 76;
    // One ear, so loops over m.ears reach earAt[0] and leave the zeroed earAt[1] alone. The ear
    // lies left of faceC, which also decides which way the hair is swept.
    m.ears = 1;
    m.earAt[0] = {206, 551};
    m.whiteAt[0] = {244, 566};
    m.whiteAt[1] = {301, 566};
    m.eyeRx = 19;
    m.eyeRy = 17;
    m.ballAt[0] = {244, 566};
    m.ballAt[1] = {301, 566};
    m.irisR = 12;
    m.lidAt[0] = {244, 566};
    m.lidAt[1] = {301, 566};
    m.noseAt = {277, 545};
    m.lipsAt = {271, 522};
    m.mouthW = 46;
    m.browAt[0] = {250, 587};
    m.browAt[1] = {305, 587};
    m.browLen = 30;
    m.hairAt = {257, 584};
    return m;
}

CharModel mother2() {
    // Colours and the ear count are not set again below, so a change to them in mother1() shows
    // here too.
    CharModel m = mother1();
    m.who = Who::Mother2;
    m.faceAt = {434, 635};
    m.faceC = {438, 628};
    m.faceRx = 80;
    m.faceRy = 80;
    m.earAt[0] = {361, 618};
    m.whiteAt[0] = {409, 637};
    m.whiteAt[1] = {474, 637};
    m.eyeRx = 21;
    m.eyeRy = 17;
    m.ballAt[0] = {411, 633};
    m.ballAt[1] = {478, 632};
    m.irisR = 12;
    m.lidAt[0] = {409, 637};
    m.lidAt[1] = {474, 637};
    m.noseAt = {448, 606};
    m.lipsAt = {440, 582};
    m.mouthW = 50;
    m.browAt[0] = {411, 656};
    m.browAt[1] = {485, 659};
    m.browLen = 34;
    m.hairAt = {422, 654};
    return m;
}

CharModel mother4() {
    // Keeps mother1()'s colours and single ear; positions and sizes are replaced.
    CharModel m = mother1();
    m.who = Who::Mother4;
    m.faceAt = {487, 741};
    m.faceC = {482, 734};
    m.faceRx = 88;
    m.faceRy = 84;
    // This ear is right of the face centre (571 against 482), so drawMotherHair mirrors the whole
    // hairstyle for this character.
    m.earAt[0] = {571, 721};
    m.whiteAt[0] = {442, 744};
    m.whiteAt[1] = {518, 744};
    m.eyeRx = 21;
    m.eyeRy = 18;
    m.ballAt[0] = {439, 741};
    m.ballAt[1] = {516, 745};
    m.irisR = 12;
    m.lidAt[0] = {441, 746};
    m.lidAt[1] = {519, 749};
    m.noseAt = {477, 711};
    m.lipsAt = {478, 680};
    m.mouthW = 52;
    // The eyebrow image named L sits over the right eye, R over the left one.
    m.browAt[0] = {516, 774};
    m.browAt[1] = {430, 774};
    m.browLen = 36;
    m.hairAt = {499, 777};
    return m;
}

// Built from zero rather than from mother1(), so a new CharModel field needs a value here as well
// as there.
CharModel boy() {
    CharModel m{};
    m.who = Who::Boy;
    m.skin = hex("#FBD9C2");
    m.hair = hex("#B47C50");
    m.iris = hex("#4F7FB0");
    m.lip = hex("#E8828F");
    m.faceAt = {425, 631};
    m.faceC = {421, 636};
    m.faceRx = 146;
    m.faceRy = 138;
    m.ears = 2;
    m.earAt[0] = {283, 552};
    m.earAt[1] = {559, 554};
    m.whiteAt[0] = {359, 623};
    m.whiteAt[1] = {479, 624};
    m.eyeRx = 36;
    m.eyeRy = 33;
    m.ballAt[0] = {363, 617};
    m.ballAt[1] = {472, 619};
    m.irisR = 24;
    m.lidAt[0] = {358, 628};
    m.lidAt[1] = {479, 632};
    m.noseAt = {418, 598};
    m.lipsAt = {417, 546};
    m.mouthW = 66;
    m.browAt[0] = {352, 696};
    m.browAt[1] = {488, 696};
    m.browLen = 44;
    m.hairAt = {422, 796};
    m.backHairAt = {425, 681};
    return m;
}

// Mouth interior and tongue colours are shared by the characters; the lip colour comes from the
// model.
const Color kMouth = hex("#8A3B45");
const Color kTongue = hex("#F08A9A");

// Base outline width in design units. Ears, lids and lips multiply it, so a change here shifts
// several parts together.
double lineW(const CharModel& m) { return m.who == Who::Boy ? 5.0 : 4.0; }

void faceEllipse(cairo_t* cr, const CharModel& m) {
    // A soft egg: a little narrower towards the chin for the mothers.
    const double cx = m.faceC.x, cy = m.faceC.y, rx = m.faceRx, ry = m.faceRy;
    if (m.who == Who::Boy) {
        ellipse(cr, cx, cy, rx, ry);
        return;
    }
    // Starts at the top, since y points up, and runs round by the right side. The sides are widest
    // at 0.06 ry above the centre, and the chin handles are shorter (0.42 rx against 0.56 rx at
    // the top), which narrows the chin. For mother1 the top is at 632, the widest point near 560.6
    // and the chin at 480.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + ry);
    cairo_curve_to(cr, cx + rx * 0.56, cy + ry, cx + rx, cy + ry * 0.55, cx + rx, cy + ry * 0.06);
    cairo_curve_to(cr, cx + rx, cy - ry * 0.4, cx + rx * 0.42, cy - ry, cx, cy - ry);
    cairo_curve_to(cr, cx - rx * 0.42, cy - ry, cx - rx, cy - ry * 0.4, cx - rx, cy + ry * 0.06);
    cairo_curve_to(cr, cx - rx, cy + ry * 0.55, cx - rx * 0.56, cy + ry, cx, cy + ry);
    cairo_close_path(cr);
}

// Path of the white of one eye. `grow` widens both radii equally, which lets drawLid reach over
// the outline of the white too.
void eyeEllipse(cairo_t* cr, const CharModel& m, int side, double grow = 0) {
    ellipse(cr, m.whiteAt[side].x, m.whiteAt[side].y, m.eyeRx + grow, m.eyeRy + grow);
}

// y of the upper lid edge at x for openness o (design space, y up).
double lidEdge(const CharModel& m, int side, double x, double o) {
    const Pt c = m.whiteAt[side];
    // Keeps the root below from going negative, which would give NaN. An x beyond the corner, as
    // lidEdgePath passes when it extends the edge, yields the corner height c.y.
    const double dx = std::clamp((x - c.x) / m.eyeRx, -1.0, 1.0);
    // The factor 2o - 1 runs from +1 (top of the white) through 0 (a straight line across the
    // middle) to -1 (its bottom). For mother1 at the eye's centre, o = 0.8 gives 566 + 17 * 0.6 =
    // 576.2.
    return c.y + m.eyeRy * (2 * o - 1) * std::sqrt(1 - dx * dx);
}

// Traces the lid edge left to right as 24 straight pieces and leaves the path open, so the caller
// can either stroke it or close it into an area. It begins with a move_to and does not clear an
// earlier path.
void lidEdgePath(cairo_t* cr, const CharModel& m, int side, double o, double extend) {
    const Pt c = m.whiteAt[side];
    const int n = 24;
    for (int i = 0; i <= n; ++i) {
        const double x = c.x - m.eyeRx - extend + (2 * (m.eyeRx + extend)) * i / n;
        const double y = lidEdge(m, side, x, o);
        if (i == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
    }
}

// The mothers' hair: a soft volume over the crown, a fringe swept from a side parting to the far
// side, long wavy locks framing the face (the ear-side lock tucked behind the ear) and a small
// ornament per scene. Design space, y up; u runs from the ear side (-1) to the far side (+1) in
// face radii, v upwards from the face centre.
struct HairFrame {
    // `far` is +1 or -1 and flips u, so one set of curves serves faces with the ear on either
    // side. The struct is filled by position in drawMotherHair, so the field order must stay.
    double cx, cy, rx, ry, far;
    // For mother4, far is -1, so u = -1 lands at 482 + 88 = 570, next to her ear at 571.
    double x(double u) const { return cx + far * u * rx; }
    double y(double v) const { return cy + v * ry; }
    void move(cairo_t* cr, double u, double v) const { cairo_move_to(cr, x(u), y(v)); }
    void line(cairo_t* cr, double u, double v) const { cairo_line_to(cr, x(u), y(v)); }
    void curve(cairo_t* cr, double u1, double v1, double u2, double v2, double u3, double v3) const {
        cairo_curve_to(cr, x(u1), y(v1), x(u2), y(v2), x(u3), y(v3));
    }
};

// How far the locks fall (in face radii below the centre) and the crown's height per scene.
double lockTip(const CharModel& m) {
    // The result is a v value for HairFrame. For mother1, -1.62 puts the tips at 556 - 1.62 * 76,
    // about 432.9, well below the chin at 480.
    switch (m.who) {
        case Who::Mother2: return -1.5;
        case Who::Mother4: return -1.5;
        default: return -1.62;
    }
}

// Replaces the current path with the closed outline of the hair, used for filling, stroking and
// clipping. Heights written as tip + something move with the lock ends, while the crown is fixed
// in face radii.
void hairMassPath(cairo_t* cr, const HairFrame& f, double tip) {
    cairo_new_path(cr);
    // far lock: tip, outer edge up to the crown
    f.move(cr, 1.02, tip);
    f.curve(cr, 1.2, tip + 0.16, 1.3, tip + 0.5, 1.18, tip + 0.78);
    f.curve(cr, 1.1, tip + 1.0, 1.28, 0.0, 1.2, 0.42);
    f.curve(cr, 1.16, 0.96, 0.74, 1.34, 0.05, 1.34);
    // crown to the ear side and down behind the ear
    f.curve(cr, -0.66, 1.34, -1.18, 0.98, -1.2, 0.38);
    f.curve(cr, -1.26, -0.1, -1.08, -0.3, -1.2, tip + 0.82);
    f.curve(cr, -1.3, tip + 0.5, -1.2, tip + 0.18, -1.0, tip + 0.02);
    // the ear lock's inner edge, then across the face (cleared later) to the far lock
    f.curve(cr, -0.9, tip + 0.3, -0.94, -0.3, -0.86, 0.0);
    f.line(cr, 0.86, 0.0);
    f.curve(cr, 0.9, -0.4, 0.82, tip + 0.5, 1.02, tip);
    cairo_close_path(cr);
}

// The lower edge of the fringe and the pulled-back hair, across the forehead; `hb` is the height
// the fringe keeps over the brows so that even raised brows stay in sight.
void hairlinePath(cairo_t* cr, const HairFrame& f, double hb) {
    // Runs from the ear side to the far side without clearing the path or closing it, so callers
    // begin with cairo_new_path and add their own lower edge if they need an area.
    f.move(cr, -1.12, -0.02);
    f.curve(cr, -1.02, 0.36, -0.86, hb - 0.02, -0.6, hb + 0.04);
    f.curve(cr, -0.48, hb + 0.08, -0.38, hb + 0.14, -0.3, hb + 0.16);
    // the swept fringe: two soft waves down to the far temple
    f.curve(cr, -0.12, hb + 0.04, 0.12, hb - 0.01, 0.32, hb + 0.02);
    // The fringe ends here at (0.8, hb - 0.06), the very point where farLockEdge begins; move both
    // together or the far lock comes away from the fringe.
    f.curve(cr, 0.5, hb + 0.05, 0.66, hb + 0.0, 0.8, hb - 0.06);
    f.curve(cr, 0.92, hb - 0.16, 0.98, 0.3, 1.02, -0.02);
}

// The fringe's height over the brows (see hairlinePath).
double hairlineHeight(const CharModel& m) {
    // The 8 matches the largest raise in drawBrow (frame 3), the 0.32 of the length leaves room
    // for the arch, and 4 is a margin. For mother1: 587 + 8 + 9.6 + 4 = 608.6, which becomes
    // (608.6 - 556) / 76 + 0.01, about 0.70 face radii. A higher brow pose in drawBrow needs a
    // matching change here.
    const double top = std::max(m.browAt[0].y, m.browAt[1].y) + 8 + m.browLen * 0.32 + 4;
    return (top - m.faceC.y) / m.faceRy + 0.01;
}

// The far lock's inner edge, from the fringe's end down to its tip (over the cheek's edge).
void farLockEdge(cairo_t* cr, const HairFrame& f, double hb, double tip) {
    // Ends at (1.02, tip), the point where hairMassPath starts, so the lock and the mass share one
    // tip. Like hairlinePath, it adds to the current path and leaves it open.
    f.move(cr, 0.8, hb - 0.06);
    f.curve(cr, 0.9, hb - 0.3, 0.95, 0.1, 0.93, -0.2);
    f.curve(cr, 0.91, -0.5, 0.86, tip + 0.5, 0.96, tip + 0.12);
    f.curve(cr, 0.98, tip + 0.06, 1.0, tip + 0.02, 1.02, tip);
}

void farLockPath(cairo_t* cr, const HairFrame& f, double hb, double tip) {
    cairo_new_path(cr);
    farLockEdge(cr, f, hb, tip);
    // Goes back up the outer side and over to the fringe. The edge itself is a separate function
    // because drawMotherHair fills this closed shape but strokes just the inner edge.
    f.curve(cr, 1.16, tip + 0.2, 1.22, tip + 0.6, 1.16, -0.2);
    f.curve(cr, 1.14, 0.2, 1.06, hb, 0.8, hb + 0.1);
    cairo_close_path(cr);
}

void flower(cairo_t* cr, double x, double y, double r, const Color& petal) {
    for (int k = 0; k < 5; ++k) {
        // Starts at a quarter turn, so the first petal points up in design space, and the others
        // follow 72 degrees apart.
        const double a = kPi / 2 + k * 2 * kPi / 5;
        // Petal centres at 0.62 r with radius 0.48 r reach 1.1 r from the middle, so the flower is
        // slightly larger than r suggests.
        circle(cr, x + std::cos(a) * r * 0.62, y + std::sin(a) * r * 0.62, r * 0.48);
    }
    setColor(cr, petal);
    cairo_fill_preserve(cr);
    setColor(cr, petal.shade(-0.35));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // The centre is painted last, over the petal outlines that cross in the middle.
    circle(cr, x, y, r * 0.32);
    setColor(cr, pal::sun);
    cairo_fill_preserve(cr);
    setColor(cr, pal::sun.shade(-0.4));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Layers the hair from back to front: bun, whole mass, holes for the face and ear, far lock,
// hairline, strands and shine, then an ornament. The cuts must come after the mass is filled and
// before the far lock, or the lock's part over the cheek would be erased again.
void drawMotherHair(cairo_t* cr, const CharModel& m) {
    // The far side is the one away from the ear: mother1's ear is left of her face centre, giving
    // +1, and mother4's is right of it, giving -1.
    const double far = m.earAt[0].x < m.faceC.x ? 1 : -1;
    const HairFrame f{m.faceC.x, m.faceC.y, m.faceRx, m.faceRy, far};
    const double tip = lockTip(m);
    const double hb = hairlineHeight(m);
    const Color base = m.hair, dark = m.hair.shade(-0.38), deep = m.hair.shade(-0.14);
    const Pt ear = m.earAt[0];
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Everything up to the pop goes to a temporary layer. Without it, the CLEAR steps below would
    // erase the face and ear already painted on the target instead of just the hair.
    cairo_push_group(cr);
    // a bun on the crown (the feeding mother)
    if (m.who == Who::Mother4) {
        // Drawn before the mass, so the crown covers the lower part of the bun and it seems to sit
        // behind.
        circle(cr, f.x(0.2), f.y(1.32), m.faceRx * 0.36);
        setColor(cr, dark);
        cairo_set_line_width(cr, 8);
        cairo_stroke_preserve(cr);
        vGradient(cr, f.y(1.7), f.y(1.0), base.shade(0.08), deep);
        cairo_fill(cr);
        cairo_arc(cr, f.x(0.2), f.y(1.32), m.faceRx * 0.22, kPi * 0.2, kPi * 0.9);
        strokeRound(cr, dark.withAlpha(0.6), 4);
    }
    // the whole mass with its outline
    hairMassPath(cr, f, tip);
    setColor(cr, dark);
    cairo_set_line_width(cr, 8);
    // Stroking before filling lets the fill hide the inner half of the 8-unit line, leaving 4
    // units outside the shape. That matches the 4-unit lines used for the inner edges further
    // down.
    cairo_stroke_preserve(cr);
    vGradient(cr, f.y(1.25), f.y(tip), base.shade(0.06), deep);
    cairo_fill(cr);
    // the face shows below the hairline; the ear-side lock passes behind the ear
    cairo_save(cr);
    // The clip limits the cut to the face shape, so the locks hanging beside it keep their hair.
    // It must use the same path as drawFace, or a gap or a rim of hair would appear.
    faceEllipse(cr, m);
    cairo_clip(cr);
    cairo_new_path(cr);
    hairlinePath(cr, f, hb);
    // Closes the hairline through points outside the face and below its chin (v = -1.6), so the
    // area covers the whole face under the fringe.
    f.line(cr, 1.3, -1.6);
    f.line(cr, -1.3, -1.6);
    cairo_close_path(cr);
    // CLEAR makes the covered pixels of the layer transparent. The surrounding save and restore
    // bring back the normal operator and drop the clip, so later steps paint again.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_save(cr);
    // Follows the ear ellipse of drawEar: that one is shifted 16 * 0.35 = 5.6 outwards with radii
    // 16 and 22, and this hole is shifted 5.5 with radii 3 larger, which leaves room for the ear's
    // outline. Change the two together.
    ellipse(cr, ear.x - far * 5.5, ear.y - 1, 19, 25);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_restore(cr);
    // the far lock falls over the cheek's edge
    farLockPath(cr, f, hb, tip);
    // The same gradient ends as for the mass, so the lock blends into the hair it overlaps.
    vGradient(cr, f.y(1.25), f.y(tip), base.shade(0.06), deep);
    cairo_fill(cr);
    cairo_new_path(cr);
    farLockEdge(cr, f, hb, tip);
    // Strokes the inner edge alone, as the outer side already has the outline of the mass.
    strokeRound(cr, dark, 4);
    // a thin darker line along the hairline so the fringe reads on the skin
    cairo_save(cr);
    // Keeps the line on the face; the ends of the hairline run past its sides and would otherwise
    // mark the hair beside it.
    faceEllipse(cr, m);
    cairo_clip(cr);
    cairo_new_path(cr);
    hairlinePath(cr, f, hb);
    strokeRound(cr, dark, 4);
    cairo_restore(cr);
    // strands: from the parting over the crown, along the fringe and down the locks
    cairo_save(cr);
    hairMassPath(cr, f, tip);
    cairo_clip(cr);
    const Color strand = base.shade(-0.24);
    // Strands gather in one path and are stroked once. Three leave the parting at (-0.3, 1.06),
    // and those ending above the fringe use hb, so they follow it when the brow positions change.
    f.move(cr, -0.3, 1.06);
    f.curve(cr, -0.1, 1.2, 0.3, 1.22, 0.72, 1.08);
    f.move(cr, -0.3, 1.06);
    f.curve(cr, -0.04, 0.98, 0.3, 0.96, 0.62, hb + 0.12);
    f.move(cr, -0.3, 1.06);
    f.curve(cr, 0.1, 1.04, 0.5, 1.0, 0.84, hb + 0.06);
    f.move(cr, -0.32, 1.08);
    f.curve(cr, -0.52, 1.18, -0.82, 1.06, -1.0, 0.74);
    f.move(cr, 1.06, hb - 0.3);
    f.curve(cr, 1.1, -0.2, 1.02, tip + 0.7, 1.04, tip + 0.3);
    f.move(cr, -1.12, -0.1);
    f.curve(cr, -1.16, -0.4, -1.06, tip + 0.8, -1.12, tip + 0.4);
    strokeRound(cr, strand, 3.5);
    // a soft shine on the crown
    f.move(cr, -0.66, 1.1);
    f.curve(cr, -0.44, 1.22, -0.14, 1.25, 0.14, 1.22);
    strokeRound(cr, pal::white.withAlpha(0.38), 9);
    cairo_restore(cr);
    // the ornament of each scene
    if (m.who == Who::Mother1) {
        // For mother1 this is near (214, 632) with r about 12.6, high on the ear side of the
        // crown.
        flower(cr, f.x(-0.74), f.y(1.0), m.faceRx * 0.17, pal::rose);
    } else if (m.who == Who::Mother2) {
        // a soft hairband across the crown, behind the fringe
        cairo_save(cr);
        hairMassPath(cr, f, tip);
        cairo_clip(cr);
        // The band starts and ends at u = -1.3 and 1.3, beyond the hair, and the clip trims it to
        // the hair's outline.
        f.move(cr, -1.3, 0.66);
        f.curve(cr, -0.9, 1.24, 0.5, 1.3, 1.3, 0.64);
        // The curve is stroked 15 wide in a dark tone and then built again and stroked 10 wide in
        // the light one, which leaves a dark rim of 2.5 on both sides.
        strokeRound(cr, pal::sky.shade(-0.45), 15);
        f.move(cr, -1.3, 0.66);
        f.curve(cr, -0.9, 1.24, 0.5, 1.3, 1.3, 0.64);
        strokeRound(cr, pal::sky, 10);
        cairo_restore(cr);
    } else {
        // a scrunchie round the bun
        const double bx = f.x(0.2), by = f.y(1.34) + 5, hw = m.faceRx * 0.27;
        // Reached by Mother4, since drawHair keeps the boy out. The half width of 88 * 0.27, about
        // 23.8, stays inside the bun's radius of about 31.7. With y up, the -8 handles make the
        // band sag towards the head.
        cairo_move_to(cr, bx - hw, by - 2);
        cairo_curve_to(cr, bx - hw * 0.5, by - 8, bx + hw * 0.5, by - 8, bx + hw, by - 2);
        strokeRound(cr, pal::berry.shade(-0.3), 15);
        cairo_move_to(cr, bx - hw, by - 2);
        cairo_curve_to(cr, bx - hw * 0.5, by - 8, bx + hw * 0.5, by - 8, bx + hw, by - 2);
        strokeRound(cr, pal::rose, 10);
        for (int k = -1; k <= 1; ++k) {
            // The dots lie along the sagging band: its middle is at by - 6.5, hence the extra 1.5
            // for the centre dot.
            circle(cr, bx + k * hw * 0.55, by - 5 - (k == 0 ? 1.5 : 0), 2.2);
        }
        setColor(cr, pal::white.withAlpha(0.7));
        cairo_fill(cr);
    }
    // The finished layer becomes the source and is painted over the target, where the transparent
    // holes let the face and ear show through.
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace

// The tables are built once, on the first call, and the returned reference stays valid until the
// program ends. A value outside the enumerators falls through the switch to mother1's table.
const CharModel& model(Who who) {
    static const CharModel m1 = mother1(), m2 = mother2(), b = boy(), m4 = mother4();
    switch (who) {
        case Who::Mother1: return m1;
        case Who::Mother2: return m2;
        case Who::Boy: return b;
        case Who::Mother4: return m4;
    }
    return m1;
}

// Matching is exact and case-sensitive. Names not listed, "char" as well as a misspelt one, give
// Mother1 without an error.
Who whoFromName(const std::string& s) {
    if (s == "phase2") return Who::Mother2;
    if (s == "boy") return Who::Boy;
    if (s == "phase4") return Who::Mother4;
    return Who::Mother1;
}

// Maps a design point to (w/2 + x - p.x, h/2 - (y - p.y)). In a 100 x 100 image centred on (244,
// 566), the point (254, 576) lands at (60, 40). The translation must come before the flip, and it
// multiplies onto the current transform, so wrap it in save and restore when drawing several
// parts.
void designSpace(cairo_t* cr, double w, double h, Pt p) {
    cairo_translate(cr, w / 2 - p.x, h / 2 + p.y);
    cairo_scale(cr, 1, -1);
}

double lidOpenness(int frame) {
    // Entry 0 is padding so that frame numbers index directly. Openness drops by 0.05 a frame down
    // to the resting 0.8 at frame 5, then by 0.16 a frame to 0 at frame 10.
    static const double t[] = {1.0, 1.0, 0.95, 0.9, 0.85, 0.8, 0.64, 0.48, 0.32, 0.16, 0.0};
    // Frames out of range are held at the ends: 0 gives 1.0 and 12 gives 0.0.
    return t[std::clamp(frame, 1, 10)];
}

void drawFace(cairo_t* cr, const CharModel& m) {
    const double lw = lineW(m);
    faceEllipse(cr, m);
    // The gradient runs from the lighter forehead down to the slightly darker chin.
    vGradient(cr, m.faceC.y + m.faceRy, m.faceC.y - m.faceRy, m.skin.shade(0.1), m.skin.shade(-0.04));
    cairo_fill_preserve(cr);
    setColor(cr, m.skin.shade(m.who == Who::Boy ? -0.45 : -0.36));
    cairo_set_line_width(cr, m.who == Who::Boy ? lw : 3.5);
    cairo_stroke(cr);
    // blush on the cheeks
    for (int s = 0; s < 2; ++s) {
        const Pt e = m.whiteAt[s];
        // Moves the blush a quarter eye radius outwards, which relies on whiteAt[0] being the left
        // eye. For mother1's left cheek the centre is (244 - 4.75, 566 - 17 - 12.16), about
        // (239.3, 536.8).
        const double cx = e.x + (s == 0 ? -m.eyeRx * 0.25 : m.eyeRx * 0.25);
        const double cy = e.y - m.eyeRy - m.faceRy * 0.16;
        cairo_save(cr);
        // The colour fades to nothing at 1.1 eye radii, the half width of the ellipse, so the
        // blush has no hard rim at its sides.
        radial(cr, cx, cy, m.eyeRx * 1.1, pal::rose.withAlpha(0.6), pal::rose.withAlpha(0));
        ellipse(cr, cx, cy, m.eyeRx * 1.1, m.eyeRx * 0.8);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void drawEar(cairo_t* cr, const CharModel& m, int side) {
    const Pt a = m.earAt[side];
    const double dir = a.x < m.faceC.x ? -1 : 1;
    const double rx = m.who == Who::Boy ? 26 : 16, ry = m.who == Who::Boy ? 32 : 22;
    // Shifts the ear away from the face, whichever side it is on: the boy's left one goes from 283
    // to 273.9. drawMotherHair cuts its ear hole with a similar offset.
    const double cx = a.x + dir * rx * 0.35;
    ellipse(cr, cx, a.y, rx, ry);
    setColor(cr, m.skin.shade(-0.03));
    cairo_fill_preserve(cr);
    setColor(cr, m.skin.shade(-0.45));
    cairo_set_line_width(cr, lineW(m));
    cairo_stroke(cr);
    // inner curl
    cairo_new_path(cr);
    // The arc bulges away from the face: angles 0.6 to 1.4 pi form the left half of a circle, -0.4
    // to 0.4 pi the right half.
    cairo_arc(cr, cx + dir * rx * 0.1, a.y, rx * 0.5, dir < 0 ? kPi * 0.6 : -kPi * 0.4,
              dir < 0 ? kPi * 1.4 : kPi * 0.4);
    strokeRound(cr, m.skin.shade(-0.25), lineW(m) * 0.9);
}

void drawEyeWhite(cairo_t* cr, const CharModel& m, int side) {
    eyeEllipse(cr, m, side);
    setColor(cr, pal::white);
    cairo_fill_preserve(cr);
    if (m.who == Who::Boy) {
        setColor(cr, pal::ink.withAlpha(0.85));
        cairo_set_line_width(cr, lineW(m) * 0.8);
    } else {
        setColor(cr, m.skin.shade(-0.5));
        // Half of this line falls outside the ellipse, 1.2 units here and 2 for the boy. drawLid
        // widens its clip by more than that to cover it.
        cairo_set_line_width(cr, 2.4);
    }
    cairo_stroke(cr);
}

// The iris is not clipped to the white, so ballAt and irisR must keep it inside. The margin can be
// small: mother2's left iris reaches down to 621 and her white to 620.
void drawEyeball(cairo_t* cr, const CharModel& m, int side) {
    const Pt c = m.ballAt[side];
    const double r = m.irisR;
    radial(cr, c.x, c.y + r * 0.2, r, m.iris.shade(0.25), m.iris.shade(-0.25));
    circle(cr, c.x, c.y, r);
    cairo_fill_preserve(cr);
    setColor(cr, m.iris.shade(-0.5));
    cairo_set_line_width(cr, m.who == Who::Boy ? 2.0 : 1.6);
    cairo_stroke(cr);
    circle(cr, c.x, c.y, r * 0.5);
    setColor(cr, hex("#2B1E18"));
    cairo_fill(cr);
    // The highlights take the same offsets in both eyes rather than mirrored ones, so the light
    // seems to come from one side.
    circle(cr, c.x + r * 0.32, c.y + r * 0.34, r * 0.28);
    setColor(cr, pal::white);
    cairo_fill(cr);
    circle(cr, c.x - r * 0.3, c.y - r * 0.3, r * 0.13);
    setColor(cr, pal::white.withAlpha(0.9));
    cairo_fill(cr);
}

// Paints skin over the upper part of the eye and then the lash line on its edge, so the white and
// the iris must already be there. The shape is placed from whiteAt, not lidAt, to meet the white
// exactly.
void drawLid(cairo_t* cr, const CharModel& m, int side, int frame) {
    const double o = lidOpenness(frame);
    const Pt c = m.whiteAt[side];
    const double lw = lineW(m);
    cairo_save(cr);
    // the lid skin over the part of the eye above its edge
    eyeEllipse(cr, m, side, lw * 0.7);
    cairo_clip(cr);
    cairo_new_path(cr);
    // Extends the edge by lw past the corners, so the area also spans the clip, which is 0.7 lw
    // wider than the white.
    lidEdgePath(cr, m, side, o, lw);
    // Closes the area above the top of the eye; the clip trims the surplus to the shape of the
    // eye.
    cairo_line_to(cr, c.x + m.eyeRx + lw * 2, c.y + m.eyeRy + lw * 3);
    cairo_line_to(cr, c.x - m.eyeRx - lw * 2, c.y + m.eyeRy + lw * 3);
    cairo_close_path(cr);
    setColor(cr, m.who == Who::Boy ? m.skin.shade(-0.06) : m.skin.mix(pal::lavender, 0.05).shade(0.03));
    cairo_fill(cr);
    cairo_restore(cr);
    // the lash line along the lid edge, with two small lashes at the outer corner
    cairo_new_path(cr);
    // The floor of 0.02 lifts the closed line off the very bottom of the white, by 0.04 * 17,
    // about 0.7 units, for mother1. The clip is gone by now, so the line keeps its full width.
    lidEdgePath(cr, m, side, std::max(o, 0.02), 0);
    // The thicker line applies to frames 9 and 10, whose openness is 0.16 and 0.
    strokeRound(cr, pal::ink, lw * (o < 0.2 ? 1.3 : 1.15));
    const double outer = (m.whiteAt[side].x < m.faceC.x) ? -1 : 1;
    const double ex = c.x + outer * m.eyeRx * 0.92;
    // Takes the height from the same edge function as the lid, so the lashes stay attached as it
    // closes.
    const double ey = lidEdge(m, side, c.x + outer * m.eyeRx * 0.92, std::max(o, 0.02));
    const int lashes = m.who == Who::Boy ? 2 : 3;
    for (int k = 0; k < lashes; ++k) {
        // Further lashes start more to the inside, lean out less (0.28, 0.18, 0.08 of the radius)
        // and reach higher, so they fan out.
        cairo_move_to(cr, ex - outer * k * m.eyeRx * 0.22, ey - k * 1.5);
        cairo_line_to(cr, ex + outer * m.eyeRx * (0.28 - k * 0.1), ey + m.eyeRy * (0.28 + k * 0.1));
    }
    strokeRound(cr, pal::ink, lw * (m.who == Who::Boy ? 0.9 : 0.75));
}

void drawNose(cairo_t* cr, const CharModel& m) {
    const Pt n = m.noseAt;
    if (m.who != Who::Boy) {
        // a small button nose: a soft shadow, a light on the tip and one gentle curve under it
        radial(cr, n.x + 1, n.y - 1, 10, m.skin.shade(-0.2).withAlpha(0.55), m.skin.shade(-0.2).withAlpha(0));
        // The half width equals the radius at which the shadow fades out, so no edge shows at its
        // sides.
        ellipse(cr, n.x + 1, n.y - 1, 10, 8);
        cairo_fill(cr);
        circle(cr, n.x - 2, n.y + 3, 3);
        setColor(cr, pal::white.withAlpha(0.6));
        cairo_fill(cr);
        cairo_move_to(cr, n.x - 6, n.y - 2);
        // The handles lie below the ends, so the line curves under the tip.
        cairo_curve_to(cr, n.x - 3, n.y - 6.5, n.x + 3, n.y - 6.5, n.x + 6, n.y - 2);
        strokeRound(cr, m.skin.shade(-0.42), 3);
        return;
    }
    const double s = m.who == Who::Boy ? 1.5 : 1.0;
    ellipse(cr, n.x, n.y, 9 * s, 7 * s);
    setColor(cr, m.skin.shade(-0.14));
    cairo_fill(cr);
    ellipse(cr, n.x - 2 * s, n.y + 2.5 * s, 3.5 * s, 2.5 * s);
    setColor(cr, pal::white.withAlpha(0.55));
    cairo_fill(cr);
    cairo_move_to(cr, n.x - 7 * s, n.y - 4 * s);
    cairo_curve_to(cr, n.x - 3 * s, n.y - 8 * s, n.x + 3 * s, n.y - 8 * s, n.x + 7 * s, n.y - 4 * s);
    strokeRound(cr, m.skin.shade(-0.4), lineW(m) * 0.8);
}

// Sizes are shares of the mouth width W, so the frames scale with the character. Three helpers
// build the repeated shapes, and the switch picks one or draws a special mouth directly.
void drawLips(cairo_t* cr, const CharModel& m, int frame) {
    const double cx = m.lipsAt.x, cy = m.lipsAt.y, W = m.mouthW, lw = lineW(m) * 1.2;
    const Color line = m.lip.shade(-0.35);
    const bool mother = m.who != Who::Boy;
    auto smileStroke = [&](double curve, double width) {
        if (mother) {
            // the lower lip: a rosy crescent under the smile line
            const double lower = curve * 0.55 + width * 0.12;
            // The crescent goes out along its lower side and back along a higher curve. The width
            // share in `lower` keeps the lip visible when the smile is nearly flat: for mother1 in
            // frame 2, 1.84 * 0.55 + 32.2 * 0.12 is about 4.9.
            cairo_move_to(cr, cx - width * 0.42, cy + curve * 0.2);
            cairo_curve_to(cr, cx - width / 4, cy - curve - lower, cx + width / 4, cy - curve - lower,
                           cx + width * 0.42, cy + curve * 0.2);
            cairo_curve_to(cr, cx + width / 5, cy - curve * 0.7, cx - width / 5, cy - curve * 0.7,
                           cx - width * 0.42, cy + curve * 0.2);
            cairo_close_path(cr);
            setColor(cr, m.lip.shade(0.12));
            cairo_fill(cr);
            ellipse(cr, cx - width * 0.06, cy - curve - lower * 0.55, width * 0.09, lower * 0.16 + 0.8);
            setColor(cr, pal::white.withAlpha(0.45));
            cairo_fill(cr);
        }
        cairo_move_to(cr, cx - width / 2, cy + curve * 0.35);
        // Handles at cy - curve pull the middle down by about 0.66 of `curve`. In frame 17 mother1
        // has curve 8.28, so the corners are 2.9 above lipsAt and the middle about 5.5 below it.
        // The line is drawn after the lower lip and covers its upper edge.
        cairo_curve_to(cr, cx - width / 4, cy - curve, cx + width / 4, cy - curve, cx + width / 2,
                       cy + curve * 0.35);
        strokeRound(cr, line, lw);
        // little cheek dimples at the corners
        if (curve > 0) {
            for (int s = -1; s <= 1; s += 2) {
                cairo_move_to(cr, cx + s * width / 2 - s * 2, cy + curve * 0.35 + 5);
                cairo_line_to(cr, cx + s * width / 2 + s * 3, cy + curve * 0.35 - 1);
                strokeRound(cr, line, lw * 0.8);
            }
        }
    };
    auto openOval = [&](double rx, double ry, double dx) {
        // a wide yawn opens downwards, clear of the nose
        const double cy = mother ? m.lipsAt.y - std::max(0.0, ry - W * 0.3) * 0.6 : m.lipsAt.y;
        // The local cy hides the outer one. For mother1 in frame 9, ry is 22.1 and the centre
        // drops by 0.108 * 46, about 5, so the top is at 539.1 instead of 544.1. Up to ry = 0.3 W
        // nothing moves.
        ellipse(cr, cx + dx, cy, rx, ry);
        setColor(cr, kMouth);
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip_preserve(cr);
        cairo_new_path(cr);
        // The tongue reaches 1.35 ry below the centre, past the bottom of the mouth, and the clip
        // cuts it to the opening.
        ellipse(cr, cx + dx, cy - ry * 0.85, rx * 0.8, ry * 0.5);
        setColor(cr, kTongue);
        cairo_fill(cr);
        cairo_restore(cr);
        setColor(cr, m.lip);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
    };
    auto openSmile = [&](double h, double width) {
        // a "D" turned down: flat-ish top, round bottom
        cairo_new_path(cr);
        cairo_move_to(cr, cx - width / 2, cy + h * 0.25);
        cairo_curve_to(cr, cx - width / 4, cy + h * 0.05, cx + width / 4, cy + h * 0.05, cx + width / 2,
                       cy + h * 0.25);
        // The corners lie 0.25 h above cy and the lowest point about 0.61 h below it. For mother1
        // in frame 4, h is 14.7, so the mouth reaches about 9 units down.
        cairo_curve_to(cr, cx + width * 0.42, cy - h * 0.9, cx - width * 0.42, cy - h * 0.9,
                       cx - width / 2, cy + h * 0.25);
        cairo_close_path(cr);
        setColor(cr, kMouth);
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip_preserve(cr);
        cairo_new_path(cr);
        ellipse(cr, cx, cy - h * 0.75, width * 0.28, h * 0.4);
        setColor(cr, kTongue);
        cairo_fill(cr);
        // Teeth: the rectangle reaches above the mouth's top edge and is trimmed by the clip,
        // leaving a strip that follows that edge.
        cairo_rectangle(cr, cx - width / 2, cy + h * 0.02, width, h * 0.3);
        setColor(cr, pal::white);
        cairo_fill(cr);
        cairo_restore(cr);
        setColor(cr, line);
        cairo_set_line_width(cr, lw);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    };
    switch (frame) {
        case 1: openOval(W * 0.16, W * 0.2, 0); break;
        case 2: smileStroke(W * 0.04, W * 0.7); break;
        case 3: openOval(W * 0.3, W * 0.17, 0); break;
        case 4: openSmile(W * 0.32, W * 0.9); break;
        case 5:  // sad
            // The handles lie above the corners, the reverse of a smile, so the middle arches up.
            cairo_move_to(cr, cx - W * 0.38, cy - W * 0.1);
            cairo_curve_to(cr, cx - W * 0.18, cy + W * 0.12, cx + W * 0.18, cy + W * 0.12,
                           cx + W * 0.38, cy - W * 0.1);
            strokeRound(cr, line, lw);
            break;
        case 6: {  // pushing: clenched teeth
            roundedRect(cr, cx - W * 0.5, cy - W * 0.16, W, W * 0.32, W * 0.14);
            setColor(cr, pal::white);
            cairo_fill_preserve(cr);
            setColor(cr, line);
            cairo_set_line_width(cr, lw);
            cairo_stroke(cr);
            cairo_move_to(cr, cx - W * 0.42, cy);
            cairo_line_to(cr, cx + W * 0.42, cy);
            // Five upright lines at 0.16 W spacing, from -0.32 W to 0.32 W, join the middle line
            // and are stroked together with it.
            for (int k = -2; k <= 2; ++k) {
                cairo_move_to(cr, cx + k * W * 0.16, cy - W * 0.12);
                cairo_line_to(cr, cx + k * W * 0.16, cy + W * 0.12);
            }
            strokeRound(cr, pal::ink.withAlpha(0.5), lw * 0.6);
            break;
        }
        case 7: openOval(W * 0.22, W * 0.26, 0); break;
        case 8: openOval(W * 0.3, W * 0.42, 0); break;
        case 9: openOval(W * 0.36, mother ? W * 0.48 : W * 0.56, 0); break;
        case 10: openOval(W * 0.26, W * 0.3, 0); break;
        case 11:  // looking: a small sideways smile
            cairo_move_to(cr, cx - W * 0.3, cy + W * 0.02);
            // Uneven on purpose of shape: the right corner ends 0.12 W above cy and the left 0.02
            // W, so the smile pulls to one side.
            cairo_curve_to(cr, cx - W * 0.1, cy - W * 0.1, cx + W * 0.15, cy - W * 0.06, cx + W * 0.3,
                           cy + W * 0.12);
            strokeRound(cr, line, lw);
            break;
        case 12: openOval(W * 0.13, W * 0.15, 0); break;   // blowing out
        case 13: openOval(W * 0.24, W * 0.16, 0); break;   // breathing in
        case 14: smileStroke(W * 0.1, W * 0.6); break;     // calm
        case 15: openSmile(W * 0.48, W); break;
        case 16: openSmile(W * 0.34, W * 0.9); break;
        // Also catches frame numbers not listed above, so an unknown frame gives the resting
        // smile.
        default: smileStroke(W * 0.18, W * 0.72); break;   // 17: resting smile
    }
}

// `side` selects the position, but the inner end is found by comparing x with the face centre.
// That keeps mother4 right, whose L brow lies over the right eye.
void drawBrow(cairo_t* cr, const CharModel& m, int side, int frame) {
    const Pt b = m.browAt[side];
    const double L = m.browLen;
    // inner end: towards the face centre
    const double inner = b.x < m.faceC.x ? 1 : -1;
    // `raise` moves the whole brow, innerLift its inner end, and arch sets the handle height as a
    // share of the length. These values hold for frame 5 and unlisted frames.
    double raise = 0, innerLift = 0, arch = 0.28;
    switch (frame) {
        case 1: arch = 0.26; break;  // the resting brow of some faces, as 5
        case 2: raise = 4; arch = 0.32; break;
        case 3: raise = 8; arch = 0.42; break;
        // Frown: for mother1 the inner end drops by 3 + 6 to 578 and the outer one by 3 + 2 to
        // 582, so the brow slopes down towards the nose.
        case 4: raise = -3; innerLift = -6; arch = 0.12; break;
        case 6: raise = 5; innerLift = 5; arch = 0.34; break;
        default: break;
    }
    const double yIn = b.y + raise + innerLift, yOut = b.y + raise - 2;
    // For mother1's left brow at x = 250, inner is +1, which gives the inner end 265 and the outer
    // end 235.
    const double xIn = b.x + inner * L / 2, xOut = b.x - inner * L / 2;
    if (m.who != Who::Boy) {
        // a soft tapered brow: full at the inner end, fine at the outer one
        const double c1x = b.x - inner * L * 0.2, c1y = b.y + raise + L * arch;
        const double c2x = b.x + inner * L * 0.2, c2y = b.y + raise + L * arch * 0.9 + innerLift * 0.5;
        // Runs from the outer tip along the top, round the inner end and back underneath. The
        // inner end is 6 units thick and the outer one a point, which the thin stroke in the same
        // colour softens.
        cairo_move_to(cr, xOut, yOut);
        cairo_curve_to(cr, c1x, c1y + 1.2, c2x, c2y + 2.6, xIn, yIn + 3);
        cairo_curve_to(cr, xIn + inner * 2.4, yIn + 1.5, xIn + inner * 2.4, yIn - 1.5, xIn, yIn - 3);
        cairo_curve_to(cr, c2x, c2y - 3, c1x, c1y - 1.6, xOut, yOut);
        cairo_close_path(cr);
        setColor(cr, m.hair.shade(-0.3));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.6);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        return;
    }
    cairo_move_to(cr, xOut, yOut);
    // The same handles as for the mothers, but as one line of even width with round ends.
    cairo_curve_to(cr, b.x - inner * L * 0.2, b.y + raise + L * arch, b.x + inner * L * 0.2,
                   b.y + raise + L * arch * 0.9 + innerLift * 0.5, xIn, yIn);
    strokeRound(cr, m.hair.shade(-0.35), m.who == Who::Boy ? 8 : 7);
}

void drawHair(cairo_t* cr, const CharModel& m) {
    if (m.who == Who::Boy) {
        // a soft curl on top of the head
        const Pt h = m.hairAt;
        cairo_save(cr);
        // Three tufts 26 apart, the outer two 6 lower than the middle one. They are painted left
        // to right, so a later tuft overlaps the one before.
        for (int i = -1; i <= 1; ++i) {
            const double bx = h.x + i * 26, by = h.y - 16 - std::abs(i) * 6;
            cairo_new_path(cr);
            cairo_move_to(cr, bx - 16, by);
            // The i terms lean the tips further right from tuft to tuft, 14, 22 and 30 units from
            // bx.
            cairo_curve_to(cr, bx - 18, by + 34, bx + 14 + i * 6, by + 44, bx + 22 + i * 8, by + 30);
            cairo_curve_to(cr, bx + 8, by + 30, bx + 6, by + 12, bx + 14, by);
            cairo_close_path(cr);
            setColor(cr, m.hair);
            cairo_fill_preserve(cr);
            setColor(cr, m.hair.shade(-0.35));
            cairo_set_line_width(cr, 4);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
        return;
    }
    drawMotherHair(cr, m);
}

void drawBackHair(cairo_t* cr, const CharModel& m) {
    const double cx = m.faceC.x, cy = m.faceC.y;
    // Shifted up by 26 and 12 taller than the face, so with the boy's numbers it rises to 812
    // against the face's 774, while its bottom at 512 stays above the chin at 498. It has to be
    // painted before the face to look like hair behind it.
    ellipse(cr, cx + 2, cy + 26, m.faceRx + 2, m.faceRy + 12);
    setColor(cr, m.hair);
    cairo_fill_preserve(cr);
    setColor(cr, m.hair.shade(-0.35));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// Expects the design transform to be set already and adds none. The three frame numbers are
// independent and go to drawLid, drawLips and drawBrow.
void drawHeadComposite(cairo_t* cr, const CharModel& m, int lidFrame, int lipsFrame, int browFrame) {
    if (m.who == Who::Boy) drawBackHair(cr, m);
    for (int i = 0; i < m.ears; ++i) drawEar(cr, m, i);
    drawFace(cr, m);
    for (int s = 0; s < 2; ++s) drawEyeWhite(cr, m, s);
    for (int s = 0; s < 2; ++s) drawEyeball(cr, m, s);
    // After the eyeballs, because the lid skin has to cover the iris as the eye closes.
    for (int s = 0; s < 2; ++s) drawLid(cr, m, s, lidFrame);
    drawNose(cr, m);
    drawLips(cr, m, lipsFrame);
    for (int s = 0; s < 2; ++s) drawBrow(cr, m, s, browFrame);
    // Last, so the fringe and far lock fall over the face; hairlineHeight keeps the fringe above
    // the brows drawn just before.
    drawHair(cr, m);
}

}  // namespace assetgen::draw

namespace assetgen::draw {
// The last translation acts first: the face centre moves to the origin, is scaled and flipped,
// then placed at (cx, cy). With s = 0.5, the top of mother1's face, 76 units above its centre,
// lands 38 above cy in the image. A scale of 0 puts the cairo context into an error state.
void headSpace(cairo_t* cr, const CharModel& m, double cx, double cy, double s) {
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, -s);
    cairo_translate(cr, -m.faceC.x, -m.faceC.y);
}
}  // namespace assetgen::draw
