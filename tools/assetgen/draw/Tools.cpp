/*
 * Draws each care tool as a stack of simple cairo shapes, painted from back to front so that later
 * parts hide the joints of earlier ones. Nearly all measures are fractions of the box, radius or
 * length passed in, so a tool scales with its arguments, while line widths have a lower limit that
 * keeps small drawings readable. Tubes, handles and other open curves get their outline by
 * stroking one path twice, wide in the line colour and then narrower in the part's own colour. The
 * functions don't call each other and share only the line colour. Those that rotate or clip do so
 * between a cairo save and restore, which leaves the caller's transform and clip as they were.
 */
#include "draw/Tools.h"

#include "draw/Body.h"
#include "draw/Shapes.h"

#include <algorithm>
#include <cmath>

namespace assetgen::draw {

namespace {
const Color kLine = pal::ink;
}

void sprayBottle(cairo_t* cr, double x, double y, double w, double h, const Color& liquid) {
    // The outline is 4.5% of the width, 4.5 for a box 100 wide; below a width of about 67 the
    // minimum of 3 takes over.
    const double lw = std::max(3.0, w * 0.045);
    // trigger head on top with the nozzle to the left
    roundedRect(cr, x + w * 0.28, y + h * 0.06, w * 0.5, h * 0.2, w * 0.08);
    fillOutline(cr, pal::white, lw, kLine);
    roundedRect(cr, x + w * 0.06, y + h * 0.1, w * 0.28, h * 0.08, w * 0.04);
    fillOutline(cr, pal::white, lw, kLine);
    // The trigger is an open curve, so its outline comes from two strokes: 3 lw dark, then 1.4 lw
    // white, which leaves 0.8 lw of dark on either side. Both curves must stay identical or the
    // border becomes uneven.
    cairo_move_to(cr, x + w * 0.5, y + h * 0.26);
    cairo_curve_to(cr, x + w * 0.36, y + h * 0.3, x + w * 0.34, y + h * 0.38, x + w * 0.4, y + h * 0.42);
    strokeRound(cr, kLine, lw * 3);
    cairo_move_to(cr, x + w * 0.5, y + h * 0.26);
    cairo_curve_to(cr, x + w * 0.36, y + h * 0.3, x + w * 0.34, y + h * 0.38, x + w * 0.4, y + h * 0.42);
    strokeRound(cr, pal::white, lw * 1.4);
    // neck and body
    roundedRect(cr, x + w * 0.44, y + h * 0.24, w * 0.26, h * 0.1, w * 0.03);
    fillOutline(cr, pal::sky.shade(-0.1), lw, kLine);
    Fill f;
    f.color = liquid;
    f.outlineWidth = lw;
    f.gloss = true;
    paint(cr, [&](cairo_t* c) { roundedRect(c, x + w * 0.3, y + h * 0.33, w * 0.56, h * 0.63, w * 0.16); }, f);
    roundedRect(cr, x + w * 0.38, y + h * 0.52, w * 0.4, h * 0.24, w * 0.06);
    fillOutline(cr, pal::white, lw * 0.8, kLine);
    // The two bars of the cross go into one path and are filled together. Both are centred on the
    // label at (0.58 w, 0.64 h), so moving the label means moving them too.
    roundedRect(cr, x + w * 0.54, y + h * 0.56, w * 0.08, h * 0.16, 2);
    roundedRect(cr, x + w * 0.47, y + h * 0.61, w * 0.22, h * 0.06, 2);
    setColor(cr, hex("#E0505E"));
    cairo_fill(cr);
}

void cottonPad(cairo_t* cr, double x, double y, double w, double h) {
    // A round, flat pad seen a little from above: its soft thickness below, a gently fibrous
    // rim, a pressed ring near the edge and the dimples embossed into its face.
    const double cx = x + w / 2, cy = y + h * 0.44, rx = w * 0.44, ry = h * 0.38;
    // The centre sits above the middle of the box to leave room below. The face ends at 0.82 h,
    // the side 0.1 h lower at 0.92 h, and the shadow offset brings it to 0.97 h before ripple and
    // blur.
    const double thick = h * 0.1, lw = std::max(2.5, w * 0.03);
    const Color rim = hex("#AE9E8F");
    // an ellipse whose edge ripples very slightly, like fibres
    auto softDisc = [&](cairo_t* c, double dy, double grow) {
        const int n = 240;
        for (int i = 0; i <= n; ++i) {
            const double t = i * 2 * kPi / n;
            // Both waves make a whole number of turns, 23 and 37, so the last point meets the
            // first without a step. Together they change the radius by 2.2% at most. The 240
            // samples give the faster wave about six points per ripple; far fewer would make the
            // edge look jagged.
            const double k = grow * (1 + 0.014 * std::sin(t * 23) + 0.008 * std::sin(t * 37 + 1));
            const double px = cx + std::cos(t) * rx * k, py = cy + dy + std::sin(t) * ry * k;
            if (i == 0) cairo_move_to(c, px, py); else cairo_line_to(c, px, py);
        }
        cairo_close_path(c);
    };
    Fill f;
    f.color = hex("#E9E1D9");
    f.outlineWidth = lw;
    f.outline = rim;
    f.shadowDy = h * 0.05;
    f.shadowBlur = h * 0.06;
    f.gradient = false;
    // This is the lower disc, which also carries the shadow. The face drawn next covers all of it
    // but a crescent at the bottom, and that crescent reads as thickness.
    paint(cr, [&](cairo_t* c) { softDisc(c, thick, 1.0); }, f);
    // the top face over the side, outlined where it meets the side
    softDisc(cr, 0, 1.0);
    // The gradient's centre is moved up and to the left, so the face looks lit from there. The
    // fill keeps the path because the same rippled edge is stroked right after it.
    radial(cr, cx - rx * 0.2, cy - ry * 0.25, rx * 1.1, pal::white, hex("#F2ECE5"));
    cairo_fill_preserve(cr);
    setColor(cr, rim.withAlpha(0.8));
    cairo_set_line_width(cr, lw * 0.8);
    cairo_stroke(cr);
    // the pressed ring near the edge
    ellipse(cr, cx, cy, rx * 0.84, ry * 0.82);
    setColor(cr, hex("#E2D8CE"));
    cairo_set_line_width(cr, std::max(1.5, w * 0.02));
    cairo_stroke(cr);
    // embossed dimples in a staggered pattern, each with a tiny light below it
    cairo_save(cr);
    // The loops below cover the whole bounding rectangle of the pad, and this clip cuts the
    // pattern to an oval inside the pressed ring. The restore after the loops has to come before
    // the highlight, which lies partly outside the oval.
    ellipse(cr, cx, cy, rx * 0.74, ry * 0.7);
    cairo_clip(cr);
    const double step = w * 0.11, dr = std::max(1.3, w * 0.018);
    int row = 0;
    for (double py = cy - ry; py <= cy + ry; py += step * 0.62, ++row) {
        // Odd rows start half a step further right. At w = 100 the dots are 11 apart, the rows
        // 6.82 apart and the shift is 5.5.
        for (double px = cx - rx + (row % 2 ? step / 2 : 0); px <= cx + rx; px += step) {
            circle(cr, px, py, dr);
            setColor(cr, hex("#DCD1C6"));
            cairo_fill(cr);
            // The light dot is smaller and sits slightly right and down, so a dark crescent stays
            // visible at the upper left and the dimple looks hollow.
            circle(cr, px + dr * 0.3, py + dr * 0.6, dr * 0.7);
            setColor(cr, pal::white.withAlpha(0.9));
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
    // the light on the upper edge and a wisp of fibre
    cairo_new_path(cr);
    // The scale turns a circular arc into one that follows the oval pad. It is undone before the
    // stroke, since cairo keeps the path but applies the current transform to the pen, and a
    // scaled pen would give an uneven line. With y pointing down, these angles cover the upper
    // left.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 0.9, kPi * 1.08, kPi * 1.42);
    cairo_restore(cr);
    strokeRound(cr, pal::white, std::max(2.0, w * 0.04));
    cairo_move_to(cr, cx + rx * 0.8, cy - ry * 0.66);
    cairo_curve_to(cr, cx + rx * 0.92, cy - ry * 0.92, cx + rx * 1.02, cy - ry * 0.82, cx + rx * 1.06, cy - ry * 1.02);
    strokeRound(cr, rim.withAlpha(0.5), std::max(1.5, w * 0.016));
}

// The needle points up, so tipY is expected to be smaller than thumbY. With tipY 0 and thumbY 200
// the barrel runs from 40 to 140 and travel is 75, so push takes plungerTop from 134 at 0 to 59 at
// 1. push is not clamped here.
void syringe(cairo_t* cr, double cx, double tipY, double thumbY, double width, double push) {
    const double lw = std::max(3.0, width * 0.07);
    const double barrelTop = tipY + (thumbY - tipY) * 0.2;
    const double barrelBot = tipY + (thumbY - tipY) * 0.7;
    const double travel = (barrelBot - barrelTop) * 0.75;
    const double plungerTop = barrelBot - 6 - travel * push;  // the rubber inside the barrel
    // The thumb rest moves by the same amount as the stopper, which keeps the rod's length
    // constant: in that example 200 - 134 = 66 at the start and 125 - 59 = 66 at the end.
    const double shift = travel * push;                           // the thumb rest goes up
    // needle
    cairo_move_to(cr, cx, tipY);
    cairo_line_to(cr, cx, barrelTop);
    strokeRound(cr, kLine, lw * 1.6);
    // The light core starts 2 pixels below the dark stroke, so the point of the needle keeps a
    // dark tip.
    cairo_move_to(cr, cx, tipY + 2);
    cairo_line_to(cr, cx, barrelTop);
    strokeRound(cr, hex("#D9DEE5"), lw * 0.7);
    roundedRect(cr, cx - width * 0.14, barrelTop - width * 0.2, width * 0.28, width * 0.24, 4);
    fillOutline(cr, pal::sky.shade(-0.1), lw * 0.8, kLine);
    // plunger rod and thumb rest
    roundedRect(cr, cx - width * 0.1, plungerTop, width * 0.2, thumbY - shift - plungerTop, 3);
    fillOutline(cr, pal::white, lw * 0.8, kLine);
    roundedRect(cr, cx - width * 0.42, thumbY - shift - width * 0.08, width * 0.84, width * 0.18, width * 0.08);
    fillOutline(cr, pal::sky.shade(-0.05), lw, kLine);
    // barrel with the medicine
    roundedRect(cr, cx - width * 0.28, barrelTop, width * 0.56, barrelBot - barrelTop, width * 0.12);
    // The glass is slightly transparent and lies over the rod, which therefore shows through
    // faintly. Liquid and stopper come after it to keep their full colour.
    setColor(cr, pal::white.withAlpha(0.85));
    cairo_fill(cr);
    if (plungerTop > barrelTop + 2) {
        roundedRect(cr, cx - width * 0.24, barrelTop + 3, width * 0.48, plungerTop - barrelTop - 3, width * 0.08);
        setColor(cr, pal::mint.shade(-0.1));
        cairo_fill(cr);
    }
    roundedRect(cr, cx - width * 0.26, plungerTop - 2, width * 0.52, width * 0.16, 3);
    setColor(cr, pal::ink.shade(0.2));
    cairo_fill(cr);
    // The barrel's shape is repeated for the outline alone, because a line drawn with the glass
    // would be partly covered by the stopper. Its numbers must match those of the filled shape.
    roundedRect(cr, cx - width * 0.28, barrelTop, width * 0.56, barrelBot - barrelTop, width * 0.12);
    setColor(cr, kLine);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    // Marks divide the barrel into fifths, leaving out both ends: 60, 80, 100 and 120 for a barrel
    // from 40 to 140. They are collected in one path and stroked once after the loop.
    for (int i = 1; i <= 4; ++i) {
        const double yy = barrelTop + (barrelBot - barrelTop) * i / 5.0;
        cairo_move_to(cr, cx - width * 0.28, yy);
        cairo_line_to(cr, cx - width * 0.1, yy);
    }
    strokeRound(cr, kLine, lw * 0.6);
    // finger wings
    roundedRect(cr, cx - width * 0.5, barrelBot - width * 0.04, width, width * 0.14, width * 0.06);
    // Painted last, the wings cover the barrel's lower edge and the place where the rod enters it.
    fillOutline(cr, pal::sky.shade(-0.05), lw, kLine);
}

void dropper(cairo_t* cr, double cx, double topY, double tipY, double width, bool squeezed) {
    const double lw = std::max(3.0, width * 0.08);
    // The bulb takes 32% of the length. With topY 0 and tipY 100 the tube starts at 32 and the
    // liquid column runs from 57 to 87.
    const double bulbH = (tipY - topY) * 0.32;
    // glass tube
    cairo_move_to(cr, cx - width * 0.18, topY + bulbH);
    cairo_line_to(cr, cx - width * 0.18, tipY - width * 0.3);
    cairo_line_to(cr, cx, tipY);
    cairo_line_to(cr, cx + width * 0.18, tipY - width * 0.3);
    cairo_line_to(cr, cx + width * 0.18, topY + bulbH);
    cairo_close_path(cr);
    fillOutline(cr, pal::sky.shade(0.5), lw * 0.8, kLine);
    roundedRect(cr, cx - width * 0.12, topY + bulbH + (tipY - topY) * 0.25, width * 0.24, (tipY - topY) * 0.3, 3);
    setColor(cr, pal::sun.shade(-0.1));
    cairo_fill(cr);
    // rubber bulb, flatter when squeezed
    const double bw = squeezed ? width * 0.42 : width * 0.5;
    ellipse(cr, cx, topY + bulbH * 0.55, bw, bulbH * (squeezed ? 0.46 : 0.56));
    fillOutline(cr, pal::coral, lw, kLine);
    // The collar goes over both bulb and tube to hide where they overlap.
    roundedRect(cr, cx - width * 0.3, topY + bulbH * 0.9, width * 0.6, width * 0.22, 4);
    fillOutline(cr, pal::coral.shade(-0.15), lw * 0.8, kLine);
    // The drop hangs below the tip, from 0.1 to 0.6 of the width under tipY, so the picture
    // extends past tipY when squeezed and the caller needs to leave room there.
    if (squeezed) {
        cairo_move_to(cr, cx, tipY + width * 0.1);
        cairo_curve_to(cr, cx + width * 0.2, tipY + width * 0.4, cx + width * 0.16, tipY + width * 0.6, cx, tipY + width * 0.6);
        cairo_curve_to(cr, cx - width * 0.16, tipY + width * 0.6, cx - width * 0.2, tipY + width * 0.4, cx, tipY + width * 0.1);
        fillOutline(cr, pal::sky.shade(-0.1), lw * 0.6, kLine);
    }
}

void cordClip(cairo_t* cr, double cx, double cy, double s, double rot) {
    // a plastic cord clamp: two jaws joined by a round hinge at the top, teeth inside
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Positive angles turn clockwise on screen because y points down. From here on the origin is
    // the clip's centre, and s is close to its full height: the hinge reaches up to -0.5 s and the
    // jaws down to 0.48 s.
    cairo_rotate(cr, rot * kPi / 180);
    const double lw = std::max(3.0, s * 0.05);
    // Multiplying x by side mirrors one jaw into the other, so a change to the shape affects both
    // and the clip stays symmetrical.
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, side * s * 0.05, -s * 0.36);
        cairo_curve_to(cr, side * s * 0.3, -s * 0.3, side * s * 0.26, s * 0.1, side * s * 0.12, s * 0.48);
        cairo_line_to(cr, side * s * 0.02, s * 0.48);
        cairo_curve_to(cr, side * s * 0.12, s * 0.1, side * s * 0.1, -s * 0.2, side * s * 0.02, -s * 0.3);
        cairo_close_path(cr);
        fillOutline(cr, side < 0 ? pal::sky.shade(-0.1) : pal::sky.shade(0.1), lw, kLine);
        for (int i = 0; i < 4; ++i) {
            // The teeth start at -0.1, 0.02, 0.14 and 0.26 s and slant down towards the gap
            // between the jaws.
            const double y = -s * 0.1 + i * s * 0.12;
            cairo_move_to(cr, side * s * 0.12, y);
            cairo_line_to(cr, side * s * 0.04, y + s * 0.03);
        }
        strokeRound(cr, kLine, lw * 0.6);
    }
    // The hinge follows both jaws so that its disc covers their upper ends.
    circle(cr, 0, -s * 0.38, s * 0.12);
    fillOutline(cr, pal::sky.shade(-0.3), lw, kLine);
    circle(cr, 0, -s * 0.38, s * 0.04);
    setColor(cr, pal::white);
    cairo_fill(cr);
    cairo_restore(cr);
}

void scissors(cairo_t* cr, double cx, double cy, double s, double open, double rot) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rot * kPi / 180);
    const double lw = std::max(3.0, s * 0.045);
    // Half the angle between the blades, in radians: 0.12 (about 7 degrees) when closed and 0.44
    // (about 25 degrees) at open = 1. It never reaches zero in that range, so closed scissors
    // still show two blades and separate rings.
    const double a = 0.12 + 0.32 * open;
    for (int side = -1; side <= 1; side += 2) {
        // Each half needs its own save and restore. Without them the second rotation would add to
        // the first, -a + a = 0, and that half would stand upright.
        cairo_save(cr);
        cairo_rotate(cr, side * a);
        // blade up, handle ring down
        cairo_move_to(cr, -s * 0.08, 0);
        cairo_curve_to(cr, -s * 0.08, -s * 0.2, side * s * 0.02, -s * 0.45, 0, -s * 0.54);
        cairo_curve_to(cr, s * 0.06, -s * 0.4, s * 0.08, -s * 0.2, s * 0.08, 0);
        cairo_close_path(cr);
        fillOutline(cr, hex("#D9DEE5"), lw, kLine);
        cairo_move_to(cr, side * s * 0.02, -s * 0.1);
        cairo_line_to(cr, 0, -s * 0.42);
        strokeRound(cr, pal::white, lw * 0.8);
        // The handle leans to the side opposite its blade, hence -side, so the halves cross at the
        // pivot. The dark stroke is 2 lw wider than the coral one, leaving a border of lw on each
        // side; the ring below uses the same method.
        cairo_move_to(cr, 0, s * 0.02);
        cairo_line_to(cr, -side * s * 0.1, s * 0.18);
        strokeRound(cr, kLine, s * 0.1 + lw * 2);
        cairo_move_to(cr, 0, s * 0.02);
        cairo_line_to(cr, -side * s * 0.1, s * 0.18);
        strokeRound(cr, pal::coral, s * 0.1);
        circle(cr, -side * s * 0.15, s * 0.32, s * 0.13);
        setColor(cr, kLine);
        cairo_set_line_width(cr, s * 0.07 + lw * 2);
        cairo_stroke(cr);
        circle(cr, -side * s * 0.15, s * 0.32, s * 0.13);
        setColor(cr, pal::coral);
        cairo_set_line_width(cr, s * 0.07);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // The screw is drawn outside the loop, in the frame without the opening angle, and covers the
    // point where the halves cross.
    circle(cr, 0, 0, s * 0.04);
    fillOutline(cr, pal::sun, lw * 0.7, kLine);
    cairo_restore(cr);
}

void roundBandage(cairo_t* cr, double cx, double cy, double r) {
    const double lw = std::max(3.0, r * 0.08);
    circle(cr, cx, cy, r);
    fillOutline(cr, pal::peach.shade(0.2), lw, kLine);
    circle(cr, cx, cy, r * 0.5);
    fillOutline(cr, pal::white, lw * 0.7, kLine.withAlpha(0.5));
    // Eight air holes, 45 degrees apart, lie at 0.76 r, about midway between the pad's edge at 0.5
    // r and the rim. One fill after the loop paints them all.
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4;
        circle(cr, cx + std::cos(a) * r * 0.76, cy + std::sin(a) * r * 0.76, r * 0.05);
    }
    setColor(cr, pal::peach.shade(-0.2));
    cairo_fill(cr);
    heartPath(cr, cx, cy, r * 0.45);
    setColor(cr, pal::rose);
    cairo_fill(cr);
}

void chestPiece(cairo_t* cr, double cx, double cy, double r) {
    const double lw = std::max(3.0, r * 0.1);
    // The tube reaches well beyond the disc: at r = 50 it ends 90 to the right and 160 above the
    // centre, plus half its thickness. Only the disc is centred on (cx, cy), so callers have to
    // allow for that space.
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx, cy - r * 2.2, cx + r * 1.6, cy - r * 2.0, cx + r * 1.8, cy - r * 3.2);
    strokeRound(cr, kLine, r * 0.34 + lw * 2);
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx, cy - r * 2.2, cx + r * 1.6, cy - r * 2.0, cx + r * 1.8, cy - r * 3.2);
    strokeRound(cr, pal::berry, r * 0.34);
    // The disc comes after the tube and hides its lower end, which starts right on the rim.
    circle(cr, cx, cy, r);
    fillOutline(cr, hex("#C9D1DB"), lw, kLine);
    circle(cr, cx, cy, r * 0.66);
    fillOutline(cr, hex("#EEF2F6"), lw * 0.7, kLine);
    ellipse(cr, cx - r * 0.2, cy - r * 0.25, r * 0.22, r * 0.12);
    setColor(cr, pal::white);
    cairo_fill(cr);
}

void oilBottle(cairo_t* cr, double x, double y, double w, double h) {
    const double lw = std::max(3.0, w * 0.05);
    roundedRect(cr, x + w * 0.36, y + h * 0.02, w * 0.28, h * 0.16, w * 0.06);
    fillOutline(cr, pal::berry, lw, kLine);
    roundedRect(cr, x + w * 0.4, y + h * 0.16, w * 0.2, h * 0.1, 3);
    fillOutline(cr, pal::white, lw, kLine);
    Fill f;
    f.color = pal::sun;
    f.outlineWidth = lw;
    f.gloss = true;
    // The body begins at 0.25 h while the neck ends at 0.26 h. This small overlap, with the body
    // on top, prevents a gap between them.
    paint(cr, [&](cairo_t* c) { roundedRect(c, x + w * 0.12, y + h * 0.25, w * 0.76, h * 0.72, w * 0.22); }, f);
    heartPath(cr, x + w / 2, y + h * 0.62, w * 0.34);
    fillOutline(cr, pal::white, lw * 0.7, kLine);
    circle(cr, x + w / 2, y + h * 0.6, w * 0.06);
    setColor(cr, pal::sun.shade(-0.2));
    cairo_fill(cr);
}

void glove(cairo_t* cr, double x, double y, double w, double h) {
    const Color c = pal::sky.shade(0.2);
    const double lw = std::max(3.0, w * 0.04);
    // four fingers and a thumb, a cuff at the bottom
    for (int i = 0; i < 4; ++i) {
        // Finger centres are at 0.3, 0.43, 0.56 and 0.69 w. Each finger is 0.12 w wide, so 0.01 w
        // is left between neighbours before outlines. The two outer ones start 0.08 h lower, which
        // gives the hand its rounded top.
        const double fx = x + w * (0.3 + 0.13 * i), top = y + h * (0.1 + (i == 0 || i == 3 ? 0.08 : 0));
        roundedRect(cr, fx - w * 0.06, top, w * 0.12, h * 0.5, w * 0.06);
        fillOutline(cr, c, lw, kLine);
    }
    // At w = 100 the thumb is a dark stroke 21 wide under a coloured one of 13, which leaves the
    // same border of 4 as the fingers have.
    cairo_move_to(cr, x + w * 0.28, y + h * 0.6);
    cairo_line_to(cr, x + w * 0.1, y + h * 0.42);
    strokeRound(cr, kLine, w * 0.13 + lw * 2);
    cairo_move_to(cr, x + w * 0.28, y + h * 0.6);
    cairo_line_to(cr, x + w * 0.1, y + h * 0.42);
    strokeRound(cr, c, w * 0.13);
    // The palm has to follow the fingers and thumb, since it covers their lower ends and joins
    // them into one hand. The cuff then overlaps the palm from 0.74 to 0.78 h and closes the
    // bottom.
    roundedRect(cr, x + w * 0.22, y + h * 0.42, w * 0.54, h * 0.36, w * 0.16);
    fillOutline(cr, c, lw, kLine);
    roundedRect(cr, x + w * 0.2, y + h * 0.74, w * 0.58, h * 0.2, w * 0.06);
    fillOutline(cr, pal::sky.shade(-0.15), lw, kLine);
}

}  // namespace assetgen::draw
