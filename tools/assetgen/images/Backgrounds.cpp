// Full-screen backgrounds of the scenes (768 x 1024 design pixels, shown at natural scale).
// Design points (x, y up) map to image pixels (x, 1024 - y).

#include "Recipe.h"
#include "draw/Art.h"
#include "draw/Body.h"
#include "draw/Params.h"

#include <cmath>

using namespace assetgen::draw;

namespace {

// Paints one full background per call: the recipe at the bottom reads the scene name and hands the
// cairo context to one room function, which works from back to front, so later shapes cover
// earlier ones. The rooms share small helpers for walls, windows, curtains, floors and boards.
// These helpers take image pixels with y down, so a room turns design heights into image rows with
// Y() before it calls them. Nothing is kept between calls except the context, whose source and
// path are set up before each fill or stroke.
constexpr double kH = 1024;
// The top edge of a shape has the larger design y, so callers pass Y(top) and a positive height
// that runs downwards: Y(600) is row 424, and a window 170 high ends at row 594.
double Y(double y) { return kH - y; }

void wallpaper(cairo_t* cr, double w, double h, const Color& base, const Color& dots) {
    vGradient(cr, 0, h, base.shade(0.35), base.shade(0.1));
    cairo_paint(cr);
    polkaDots(cr, 0, 0, w, h, 64, 7, dots);
}

void stripes(cairo_t* cr, double w, double h, const Color& base, const Color& stripe) {
    vGradient(cr, 0, h, base.shade(0.3), base.shade(0.05));
    cairo_paint(cr);
    setColor(cr, stripe);
    // Bands of 30 every 70 pixels leave 40 of the wall between them; at width 768 the last of the
    // 11 starts at 700.
    for (double x = 0; x < w; x += 70) cairo_rectangle(cr, x, 0, 30, h);
    cairo_fill(cr);
}

void windowPane(cairo_t* cr, double x, double y, double w, double h) {
    Fill frame;
    frame.color = pal::white;
    frame.outlineWidth = 6;
    frame.shadowDy = 8;
    paint(cr, [&](cairo_t* c) { roundedRect(c, x, y, w, h, 26); }, frame);
    // The glass is inset by 16 on each side to leave the frame showing. The clouds come next and
    // the cross bars last, so that the bars run over the clouds.
    roundedRect(cr, x + 16, y + 16, w - 32, h - 32, 16);
    vGradient(cr, y, y + h, pal::sky.shade(-0.05), pal::sky.shade(0.5));
    cairo_fill(cr);
    Fill cl;
    cl.color = pal::white;
    cl.gradient = false;
    paint(cr, [&](cairo_t* c) { cloudPath(c, x + w * 0.14, y + h * 0.28, w * 0.46, h * 0.24, 3); }, cl);
    paint(cr, [&](cairo_t* c) { cloudPath(c, x + w * 0.5, y + h * 0.56, w * 0.36, h * 0.18, 3); }, cl);
    cairo_move_to(cr, x + w / 2, y + 16);
    cairo_line_to(cr, x + w / 2, y + h - 16);
    cairo_move_to(cr, x + 16, y + h / 2);
    cairo_line_to(cr, x + w - 16, y + h / 2);
    strokeRound(cr, pal::white, 12);
}

// Takes the same rectangle as windowPane and has to be called after it to hang in front. One shape
// serves both halves: dir mirrors it, so the left half grows rightwards from x and the right half
// leftwards from x + w.
void curtains(cairo_t* cr, double x, double y, double w, double h, const Color& c) {
    for (int s = 0; s < 2; ++s) {
        const double cx = s == 0 ? x : x + w;
        const double dir = s == 0 ? 1 : -1;
        cairo_move_to(cr, cx - dir * 30, y - 20);
        cairo_line_to(cr, cx + dir * 70, y - 20);
        cairo_curve_to(cr, cx + dir * 40, y + h * 0.4, cx + dir * 60, y + h * 0.7, cx + dir * 20, y + h + 20);
        cairo_line_to(cr, cx - dir * 30, y + h + 20);
        cairo_close_path(cr);
        fillOutline(cr, c, 5, pal::ink);
    }
    // The rod spans y - 34 to y - 12 and is painted after the cloth, so it hides the curtains' top
    // edges at y - 20.
    roundedRect(cr, x - 50, y - 34, w + 100, 22, 11);
    fillOutline(cr, pal::wood, 4, pal::ink);
}

void bunting(cairo_t* cr, double w, double y) {
    const Color cols[] = {pal::rose, pal::sun, pal::mint, pal::sky, pal::lavender};
    cairo_move_to(cr, -10, y);
    cairo_curve_to(cr, w * 0.3, y + 50, w * 0.7, y + 50, w + 10, y);
    strokeRound(cr, pal::ink.withAlpha(0.6), 4);
    const int n = 11;
    for (int i = 0; i < n; ++i) {
        const double t = (i + 0.5) / n;
        const double x = t * w;
        // Follows the string's curve: a cubic whose two inner control points hang 50 below its
        // ends sags by 3 * 50 * t * (1 - t), which is this product. The middle flag, t = 0.5,
        // hangs 37.5 below y. Changing the 50 in the curve means changing it here too.
        const double yy = y + 4 * 50 * 0.75 * t * (1 - t);
        cairo_move_to(cr, x - 26, yy);
        cairo_line_to(cr, x + 26, yy);
        cairo_line_to(cr, x, yy + 56);
        cairo_close_path(cr);
        fillOutline(cr, cols[i % 5], 4, pal::ink);
    }
}

void floorArea(cairo_t* cr, double w, double topY, const Color& c) {
    // topY is an image row, and the height is measured against kH, so the boards reach row 1024
    // whatever h the room was given.
    woodFloor(cr, 0, topY, w, kH - topY, c);
}

void rug(cairo_t* cr, double cx, double cy, double rx, double ry, const Color& c) {
    ellipse(cr, cx, cy, rx, ry);
    fillOutline(cr, c, 6, pal::ink);
    ellipse(cr, cx, cy, rx * 0.8, ry * 0.7);
    strokeRound(cr, pal::white.withAlpha(0.7), 8);
}

// yTop is the image row of the upper edge; the 24 pixels of wood lie below it, so a change of
// thickness leaves the standing height alone.
void board(cairo_t* cr, double x0, double x1, double yTop) {
    Fill f;
    f.color = pal::wood;
    f.outlineWidth = 5;
    f.shadowDy = 10;
    paint(cr, [&](cairo_t* c) { roundedRect(c, x0, yTop, x1 - x0, 24, 10); }, f);
}

void nursery(cairo_t* cr, double w, double h) {
    wallpaper(cr, w, h, pal::peach, pal::white.withAlpha(0.5));
    bunting(cr, w, 30);
    // a window on the left of the wall and a framed heart on the right
    windowPane(cr, 70, Y(600), 190, 170);
    curtains(cr, 70, Y(600), 190, 170, pal::mint);
    card(cr, 580, Y(660), 120, 100, 24, pal::wood, 5);
    roundedRect(cr, 595, Y(645), 90, 64, 14);
    setColor(cr, pal::cream.shade(0.4));
    cairo_fill(cr);
    // Centred in the cream panel, which spans 595 to 685 across and rows 379 to 443: the middle is
    // (640, 411), and Y(613) is 411.
    heartPath(cr, 640, Y(613), 48);
    fillOutline(cr, pal::rose, 4, pal::ink);
    floorArea(cr, w, h * 0.72, pal::wood.shade(0.2));
    rug(cr, w / 2, h * 0.86, w * 0.42, h * 0.08, pal::lavender);
}

void phase1Room(cairo_t* cr, double w, double h) {
    stripes(cr, w, h, pal::sun, pal::white.withAlpha(0.35));
    windowPane(cr, 300, Y(980), 200, 190);
    curtains(cr, 300, Y(980), 200, 190, pal::rose);
    floorArea(cr, w, Y(240), pal::wood.shade(0.15));
    rug(cr, 400, Y(120), 250, 70, pal::mint);
    // wall shelf on the left (phone picture, items 5 and 6 stand on it)
    board(cr, -20, 250, Y(640));
    board(cr, 120, 250, Y(698));
    // table on the left for item 4
    Fill t;
    t.color = pal::wood;
    t.outlineWidth = 5;
    t.shadowDy = 8;
    paint(cr, [&](cairo_t* c) { roundedRect(c, 10, Y(275), 110, 22, 10); }, t);
    // The leg starts where the table top ends: Y(275) + 22 = 771 = Y(253). It is centred under the
    // top at x = 65.
    paint(cr, [&](cairo_t* c) { roundedRect(c, 52, Y(253), 26, 130, 8); }, t);
    // shelf unit on the right for items 1 to 3
    Fill u;
    u.color = pal::wood.shade(0.1);
    u.outlineWidth = 6;
    u.shadowDy = 10;
    // The unit runs from row 554 to the bottom of the picture and from 616 to 796, past the right
    // edge at 768, so its right side is cut off.
    paint(cr, [&](cairo_t* c) { roundedRect(c, 616, Y(470), 180, 470, 20); }, u);
    roundedRect(cr, 632, Y(452), 160, 440, 12);
    setColor(cr, pal::wood.shade(0.35));
    cairo_fill(cr);
    for (double y : {85.0, 178.0, 322.0}) board(cr, 620, 790, Y(y));
}

void phase2Room(cairo_t* cr, double w, double h) {
    wallpaper(cr, w, h, pal::mint, pal::white.withAlpha(0.45));
    // tiled floor
    const double top = Y(180);
    vGradient(cr, top, h, pal::sky.shade(0.4), pal::sky.shade(0.1));
    cairo_rectangle(cr, 0, top, w, h - top);
    cairo_fill(cr);
    for (double x = 0; x < w; x += 96) {
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x - 60, h);
    }
    for (double y = top + 50; y < h; y += 60) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    // Slanted and level joints are gathered in one path and stroked once; separate strokes at 0.6
    // alpha would show brighter spots where the lines cross.
    strokeRound(cr, pal::white.withAlpha(0.6), 4);
    windowPane(cr, 290, Y(1000), 190, 170);
    // a tool tray behind the three treatment buttons
    Fill tray;
    tray.color = pal::lavender.shade(0.3);
    tray.outlineWidth = 6;
    tray.shadowDy = 8;
    paint(cr, [&](cairo_t* c) { roundedRect(c, 38, Y(800), 178, 600, 40); }, tray);
    // a heart sign on the wall
    heartPath(cr, 300, Y(740), 70);
    fillOutline(cr, pal::rose, 5, pal::ink);
}

void phase3Room(cairo_t* cr, double w, double h) {
    wallpaper(cr, w, h, pal::sky, pal::white.withAlpha(0.5));
    // The bed covers the middle of the room; the tool buttons stand on its left rail.
    floorArea(cr, w, Y(120), pal::wood.shade(0.2));
}

void phase4Room(cairo_t* cr, double w, double h) {
    stripes(cr, w, h, pal::lavender, pal::white.withAlpha(0.3));
    windowPane(cr, 40, Y(960), 190, 200);
    curtains(cr, 40, Y(960), 190, 200, pal::sky);
    floorArea(cr, w, Y(150), pal::wood.shade(0.15));
    // the big bed the mother sits in
    Fill head;
    head.color = pal::wood;
    head.outlineWidth = 7;
    head.shadowDy = 10;
    paint(cr, [&](cairo_t* c) { roundedRect(c, 200, Y(760), 560, 520, 90); }, head);
    heartPath(cr, 480, Y(690), 80);
    fillOutline(cr, pal::rose, 5, pal::ink);
    Fill mat;
    mat.color = pal::white;
    mat.outlineWidth = 6;
    // Painted after the headboard to cover its foot: the mattress starts at row 724, while the
    // headboard reaches down to 784.
    paint(cr, [&](cairo_t* c) { roundedRect(c, 170, Y(300), 620, 260, 40); }, mat);
}

void portraitPanel(cairo_t* cr, double w, double h) {
    vGradient(cr, 0, h, pal::rose.shade(0.4), pal::lavender.shade(0.3));
    cairo_paint(cr);
    polkaDots(cr, 0, 0, w, h, 60, 6, pal::white.withAlpha(0.45));
    card(cr, 60, Y(900), 648, 780, 50, pal::cream, 7);
    // the title ribbon behind the heading text
    roundedRect(cr, 150, Y(880), 450, 80, 40);
    fillOutline(cr, pal::sun, 5, pal::ink);
}

}  // namespace

// A scene name that matches none of the five gets the nursery. The rooms place most things at
// fixed pixels, so the spec should ask for 768 x 1024.
ASSETGEN_IMAGE_RECIPE(background) {
    const std::string scene = pstr(spec.params, "scene");
    const double w = spec.width, h = spec.height;
    (void)ctx;
    if (scene == "phase1") phase1Room(cr, w, h);
    else if (scene == "phase2") phase2Room(cr, w, h);
    else if (scene == "phase3") phase3Room(cr, w, h);
    else if (scene == "phase4") phase4Room(cr, w, h);
    else if (scene == "portrait") portraitPanel(cr, w, h);
    else nursery(cr, w, h);
}
