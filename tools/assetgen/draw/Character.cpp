#include "draw/Character.h"

#include "draw/Shapes.h"

#include <algorithm>
#include <cmath>

namespace assetgen::draw {

namespace {

constexpr double kPi = 3.14159265358979323846;

CharModel mother1() {
    CharModel m{};
    m.who = Who::Mother1;
    m.skin = hex("#F6CDB0");
    m.hair = hex("#8A5A44");
    m.iris = hex("#7A5232");
    m.lip = hex("#D9667A");
    m.faceAt = {267, 561};
    m.faceC = {269, 556};
    m.faceRx = 74;
    m.faceRy = 76;
    m.ears = 1;
    m.earAt[0] = {206, 551};
    m.whiteAt[0] = {244, 566};
    m.whiteAt[1] = {301, 566};
    m.eyeRx = 19;
    m.eyeRy = 16;
    m.ballAt[0] = {244, 566};
    m.ballAt[1] = {301, 566};
    m.irisR = 11;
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
    m.eyeRy = 15;
    m.ballAt[0] = {411, 633};
    m.ballAt[1] = {478, 632};
    m.irisR = 11;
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
    CharModel m = mother1();
    m.who = Who::Mother4;
    m.faceAt = {487, 741};
    m.faceC = {482, 734};
    m.faceRx = 88;
    m.faceRy = 84;
    m.earAt[0] = {571, 721};
    m.whiteAt[0] = {442, 744};
    m.whiteAt[1] = {518, 744};
    m.eyeRx = 21;
    m.eyeRy = 15;
    m.ballAt[0] = {439, 741};
    m.ballAt[1] = {516, 745};
    m.irisR = 11;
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

const Color kMouth = hex("#8A3B45");
const Color kTongue = hex("#F08A9A");

double lineW(const CharModel& m) { return m.who == Who::Boy ? 5.0 : 4.0; }

void faceEllipse(cairo_t* cr, const CharModel& m) {
    // A soft egg: a little narrower towards the chin for the mothers.
    const double cx = m.faceC.x, cy = m.faceC.y, rx = m.faceRx, ry = m.faceRy;
    if (m.who == Who::Boy) {
        ellipse(cr, cx, cy, rx, ry);
        return;
    }
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + ry);
    cairo_curve_to(cr, cx + rx * 0.56, cy + ry, cx + rx, cy + ry * 0.55, cx + rx, cy + ry * 0.02);
    cairo_curve_to(cr, cx + rx, cy - ry * 0.55, cx + rx * 0.55, cy - ry, cx, cy - ry);
    cairo_curve_to(cr, cx - rx * 0.55, cy - ry, cx - rx, cy - ry * 0.55, cx - rx, cy + ry * 0.02);
    cairo_curve_to(cr, cx - rx, cy + ry * 0.55, cx - rx * 0.56, cy + ry, cx, cy + ry);
    cairo_close_path(cr);
}

void eyeEllipse(cairo_t* cr, const CharModel& m, int side, double grow = 0) {
    ellipse(cr, m.whiteAt[side].x, m.whiteAt[side].y, m.eyeRx + grow, m.eyeRy + grow);
}

// y of the upper lid edge at x for openness o (design space, y up).
double lidEdge(const CharModel& m, int side, double x, double o) {
    const Pt c = m.whiteAt[side];
    const double dx = std::clamp((x - c.x) / m.eyeRx, -1.0, 1.0);
    return c.y + m.eyeRy * (2 * o - 1) * std::sqrt(1 - dx * dx);
}

void lidEdgePath(cairo_t* cr, const CharModel& m, int side, double o, double extend) {
    const Pt c = m.whiteAt[side];
    const int n = 24;
    for (int i = 0; i <= n; ++i) {
        const double x = c.x - m.eyeRx - extend + (2 * (m.eyeRx + extend)) * i / n;
        const double y = lidEdge(m, side, x, o);
        if (i == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
    }
}

}  // namespace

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

Who whoFromName(const std::string& s) {
    if (s == "phase2") return Who::Mother2;
    if (s == "boy") return Who::Boy;
    if (s == "phase4") return Who::Mother4;
    return Who::Mother1;
}

void designSpace(cairo_t* cr, double w, double h, Pt p) {
    cairo_translate(cr, w / 2 - p.x, h / 2 + p.y);
    cairo_scale(cr, 1, -1);
}

double lidOpenness(int frame) {
    static const double t[] = {1.0, 1.0, 0.95, 0.9, 0.85, 0.8, 0.64, 0.48, 0.32, 0.16, 0.0};
    return t[std::clamp(frame, 1, 10)];
}

void drawFace(cairo_t* cr, const CharModel& m) {
    const double lw = lineW(m);
    faceEllipse(cr, m);
    vGradient(cr, m.faceC.y + m.faceRy, m.faceC.y - m.faceRy, m.skin.shade(0.1), m.skin.shade(-0.04));
    cairo_fill_preserve(cr);
    setColor(cr, m.skin.shade(-0.45));
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    // blush on the cheeks
    for (int s = 0; s < 2; ++s) {
        const Pt e = m.whiteAt[s];
        const double cx = e.x + (s == 0 ? -m.eyeRx * 0.25 : m.eyeRx * 0.25);
        const double cy = e.y - m.eyeRy - m.faceRy * 0.16;
        cairo_save(cr);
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
    const double cx = a.x + dir * rx * 0.35;
    ellipse(cr, cx, a.y, rx, ry);
    setColor(cr, m.skin.shade(-0.03));
    cairo_fill_preserve(cr);
    setColor(cr, m.skin.shade(-0.45));
    cairo_set_line_width(cr, lineW(m));
    cairo_stroke(cr);
    // inner curl
    cairo_new_path(cr);
    cairo_arc(cr, cx + dir * rx * 0.1, a.y, rx * 0.5, dir < 0 ? kPi * 0.6 : -kPi * 0.4,
              dir < 0 ? kPi * 1.4 : kPi * 0.4);
    strokeRound(cr, m.skin.shade(-0.25), lineW(m) * 0.9);
}

void drawEyeWhite(cairo_t* cr, const CharModel& m, int side) {
    eyeEllipse(cr, m, side);
    setColor(cr, pal::white);
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink.withAlpha(0.85));
    cairo_set_line_width(cr, lineW(m) * 0.8);
    cairo_stroke(cr);
}

void drawEyeball(cairo_t* cr, const CharModel& m, int side) {
    const Pt c = m.ballAt[side];
    const double r = m.irisR;
    radial(cr, c.x, c.y + r * 0.2, r, m.iris.shade(0.25), m.iris.shade(-0.25));
    circle(cr, c.x, c.y, r);
    cairo_fill(cr);
    circle(cr, c.x, c.y, r * 0.5);
    setColor(cr, hex("#2B1E18"));
    cairo_fill(cr);
    circle(cr, c.x + r * 0.32, c.y + r * 0.34, r * 0.28);
    setColor(cr, pal::white);
    cairo_fill(cr);
    circle(cr, c.x - r * 0.3, c.y - r * 0.3, r * 0.13);
    setColor(cr, pal::white.withAlpha(0.9));
    cairo_fill(cr);
}

void drawLid(cairo_t* cr, const CharModel& m, int side, int frame) {
    const double o = lidOpenness(frame);
    const Pt c = m.whiteAt[side];
    const double lw = lineW(m);
    cairo_save(cr);
    // the lid skin over the part of the eye above its edge
    eyeEllipse(cr, m, side, lw * 0.7);
    cairo_clip(cr);
    cairo_new_path(cr);
    lidEdgePath(cr, m, side, o, lw);
    cairo_line_to(cr, c.x + m.eyeRx + lw * 2, c.y + m.eyeRy + lw * 3);
    cairo_line_to(cr, c.x - m.eyeRx - lw * 2, c.y + m.eyeRy + lw * 3);
    cairo_close_path(cr);
    setColor(cr, m.skin.shade(-0.06));
    cairo_fill(cr);
    cairo_restore(cr);
    // the lash line along the lid edge, with two small lashes at the outer corner
    cairo_new_path(cr);
    lidEdgePath(cr, m, side, std::max(o, 0.02), 0);
    strokeRound(cr, pal::ink, lw * (o < 0.2 ? 1.3 : 1.15));
    const double outer = (m.whiteAt[side].x < m.faceC.x) ? -1 : 1;
    const double ex = c.x + outer * m.eyeRx * 0.92;
    const double ey = lidEdge(m, side, c.x + outer * m.eyeRx * 0.92, std::max(o, 0.02));
    for (int k = 0; k < 2; ++k) {
        cairo_move_to(cr, ex - outer * k * m.eyeRx * 0.22, ey - k * 1.5);
        cairo_line_to(cr, ex + outer * m.eyeRx * (0.28 - k * 0.1), ey + m.eyeRy * (0.28 + k * 0.1));
    }
    strokeRound(cr, pal::ink, lw * 0.9);
}

void drawNose(cairo_t* cr, const CharModel& m) {
    const Pt n = m.noseAt;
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

void drawLips(cairo_t* cr, const CharModel& m, int frame) {
    const double cx = m.lipsAt.x, cy = m.lipsAt.y, W = m.mouthW, lw = lineW(m) * 1.2;
    const Color line = m.lip.shade(-0.35);
    auto smileStroke = [&](double curve, double width) {
        cairo_move_to(cr, cx - width / 2, cy + curve * 0.35);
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
        ellipse(cr, cx + dx, cy, rx, ry);
        setColor(cr, kMouth);
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip_preserve(cr);
        cairo_new_path(cr);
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
            for (int k = -2; k <= 2; ++k) {
                cairo_move_to(cr, cx + k * W * 0.16, cy - W * 0.12);
                cairo_line_to(cr, cx + k * W * 0.16, cy + W * 0.12);
            }
            strokeRound(cr, pal::ink.withAlpha(0.5), lw * 0.6);
            break;
        }
        case 7: openOval(W * 0.22, W * 0.26, 0); break;
        case 8: openOval(W * 0.3, W * 0.42, 0); break;
        case 9: openOval(W * 0.36, W * 0.56, 0); break;
        case 10: openOval(W * 0.26, W * 0.3, 0); break;
        case 11:  // looking: a small sideways smile
            cairo_move_to(cr, cx - W * 0.3, cy + W * 0.02);
            cairo_curve_to(cr, cx - W * 0.1, cy - W * 0.1, cx + W * 0.15, cy - W * 0.06, cx + W * 0.3,
                           cy + W * 0.12);
            strokeRound(cr, line, lw);
            break;
        case 12: openOval(W * 0.13, W * 0.15, 0); break;   // blowing out
        case 13: openOval(W * 0.24, W * 0.16, 0); break;   // breathing in
        case 14: smileStroke(W * 0.1, W * 0.6); break;     // calm
        case 15: openSmile(W * 0.48, W); break;
        case 16: openSmile(W * 0.34, W * 0.9); break;
        default: smileStroke(W * 0.18, W * 0.72); break;   // 17: resting smile
    }
}

void drawBrow(cairo_t* cr, const CharModel& m, int side, int frame) {
    const Pt b = m.browAt[side];
    const double L = m.browLen;
    // inner end: towards the face centre
    const double inner = b.x < m.faceC.x ? 1 : -1;
    double raise = 0, innerLift = 0, arch = 0.28;
    switch (frame) {
        case 1: arch = 0.26; break;  // the resting brow of some faces, as 5
        case 2: raise = 4; arch = 0.32; break;
        case 3: raise = 8; arch = 0.42; break;
        case 4: raise = -3; innerLift = -6; arch = 0.12; break;
        case 6: raise = 5; innerLift = 5; arch = 0.34; break;
        default: break;
    }
    const double yIn = b.y + raise + innerLift, yOut = b.y + raise - 2;
    const double xIn = b.x + inner * L / 2, xOut = b.x - inner * L / 2;
    cairo_move_to(cr, xOut, yOut);
    cairo_curve_to(cr, b.x - inner * L * 0.2, b.y + raise + L * arch, b.x + inner * L * 0.2,
                   b.y + raise + L * arch * 0.9 + innerLift * 0.5, xIn, yIn);
    strokeRound(cr, m.hair.shade(-0.35), m.who == Who::Boy ? 8 : 7);
}

void drawHair(cairo_t* cr, const CharModel& m) {
    const double cx = m.faceC.x, cy = m.faceC.y, rx = m.faceRx, ry = m.faceRy;
    if (m.who == Who::Boy) {
        // a soft curl on top of the head
        const Pt h = m.hairAt;
        cairo_save(cr);
        for (int i = -1; i <= 1; ++i) {
            const double bx = h.x + i * 26, by = h.y - 16 - std::abs(i) * 6;
            cairo_new_path(cr);
            cairo_move_to(cr, bx - 16, by);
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
    const double earSide = m.earAt[0].x < cx ? -1 : 1;
    cairo_save(cr);
    cairo_push_group(cr);
    // outer volume: its lower edge curves, reaching about eye level on the far side and staying
    // above the ear on the ear's side
    cairo_save(cr);
    cairo_new_path(cr);
    ellipse(cr, cx - earSide * rx * 0.5, cy + ry * 0.95, rx * 1.6, ry * 1.2);
    cairo_clip(cr);
    ellipse(cr, cx, cy + 8, rx + 17, ry + 15);
    if (m.who != Who::Mother2) circle(cr, cx + rx * 0.12, cy + ry + 20, rx * 0.34);  // bun
    setColor(cr, m.hair);
    cairo_fill(cr);
    cairo_restore(cr);
    // the face shows below the hairline
    cairo_save(cr);
    faceEllipse(cr, m);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - rx * 1.05, cy + ry * 0.05);
    cairo_curve_to(cr, cx - rx * 0.85, cy + ry * 0.5, cx - rx * 0.6, cy + ry * 0.64, cx - rx * 0.25,
                   cy + ry * 0.68);
    cairo_curve_to(cr, cx + rx * 0.1, cy + ry * 0.72, cx + rx * 0.3, cy + ry * 0.56, cx + rx * 0.5,
                   cy + ry * 0.62);
    cairo_curve_to(cr, cx + rx * 0.8, cy + ry * 0.6, cx + rx * 0.95, cy + ry * 0.35, cx + rx * 1.05,
                   cy + ry * 0.02);
    cairo_line_to(cr, cx + rx * 1.1, cy - ry * 1.5);
    cairo_line_to(cr, cx - rx * 1.1, cy - ry * 1.5);
    cairo_close_path(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_restore(cr);
    // outline and a soft shine
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + 8, rx + 17, kPi * 0.18, kPi * 0.82);
    strokeRound(cr, m.hair.shade(-0.35), 4);
    cairo_arc(cr, cx - rx * 0.1, cy + 8, rx * 0.9, kPi * 0.55, kPi * 0.75);
    strokeRound(cr, pal::white.withAlpha(0.35), 7);
    // a few strands sweeping from the parting towards the sides
    const double px = cx + rx * 0.25, py = cy + ry + 12;
    for (int i = 0; i < 3; ++i) {
        const double ex = cx - rx * (0.55 - i * 0.22), ey = cy + ry * (0.78 + 0.04 * i);
        cairo_move_to(cr, px, py);
        cairo_curve_to(cr, px - rx * 0.2, py - 6, ex + rx * 0.1, ey + 14, ex, ey);
    }
    cairo_move_to(cr, px, py);
    cairo_curve_to(cr, px + rx * 0.2, py - 6, cx + rx * 0.62, cy + ry * 0.86, cx + rx * 0.7, cy + ry * 0.72);
    strokeRound(cr, m.hair.shade(-0.22), 4);
}

void drawBackHair(cairo_t* cr, const CharModel& m) {
    const double cx = m.faceC.x, cy = m.faceC.y;
    ellipse(cr, cx + 2, cy + 26, m.faceRx + 2, m.faceRy + 12);
    setColor(cr, m.hair);
    cairo_fill_preserve(cr);
    setColor(cr, m.hair.shade(-0.35));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void drawHeadComposite(cairo_t* cr, const CharModel& m, int lidFrame, int lipsFrame, int browFrame) {
    if (m.who == Who::Boy) drawBackHair(cr, m);
    for (int i = 0; i < m.ears; ++i) drawEar(cr, m, i);
    drawFace(cr, m);
    for (int s = 0; s < 2; ++s) drawEyeWhite(cr, m, s);
    for (int s = 0; s < 2; ++s) drawEyeball(cr, m, s);
    for (int s = 0; s < 2; ++s) drawLid(cr, m, s, lidFrame);
    drawNose(cr, m);
    drawLips(cr, m, lipsFrame);
    for (int s = 0; s < 2; ++s) drawBrow(cr, m, s, browFrame);
    drawHair(cr, m);
}

}  // namespace assetgen::draw

namespace assetgen::draw {
void headSpace(cairo_t* cr, const CharModel& m, double cx, double cy, double s) {
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, -s);
    cairo_translate(cr, -m.faceC.x, -m.faceC.y);
}
}  // namespace assetgen::draw
