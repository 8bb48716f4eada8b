// What goes into the designer's canvases: stickers, the eraser, dots and strokes. Every drawing
// reuses the three stamp sprites (a sticker is the one sprite made per touch) and opens each
// canvas once, so a stroke of hundreds of stamps is one draw call per canvas.
#include <cstdio>

#include "engine/base/Random.h"
#include "portrait/Design_Portrait.h"
#include "portrait/StampPass.h"
#include "shell/ScreenMetrics.h"

using namespace engine;
using paint::Brush;

void Design_Portrait::stampSticker(Vec2 at) {
    char image[32];
    std::snprintf(image, sizeof image, "Stickers (%d).png", selectedSticker);
    Sprite* sticker = Sprite::create(image);
    if (!sticker) return;
    // Drawn into the painting and let go: it can be erased, never moved.
    sticker->setScale(metrics::average());
    paint::StampPass(paintCanvas).stamp(sticker, at);
}

void Design_Portrait::erase(Vec2 at) {
    paint::StampPass(glowCanvas).stamp(eraserStamp, at);
    paint::StampPass(paintCanvas).stamp(eraserStamp, at);
}

void Design_Portrait::drawDot(Vec2 at) {
    if (drawingMode == Brush::TwoColour) paint::StampPass(glowCanvas).stamp(glowStamp, at);
    paint::StampPass(paintCanvas).stamp(brushStamp, at);
}

void Design_Portrait::drawStroke(Vec2 previous, Vec2 current) {
    paint::strokePoints(previous, current, strokePoints_);
    if (strokePoints_.empty()) return;
    if (isEraser || drawingMode == Brush::TwoColour) {
        Sprite* stamp = isEraser ? eraserStamp : glowStamp;
        paint::StampPass glow(glowCanvas);
        for (Vec2 p : strokePoints_) glow.stamp(stamp, p);
    }
    paint::StampPass pass(paintCanvas);
    for (Vec2 p : strokePoints_) {
        if (isEraser) {
            pass.stamp(eraserStamp, p);
            continue;
        }
        // Chalk leaves about every other stamp out, for its grainy line.
        if (drawingMode == Brush::Chalk && random::next() % 2 == 0) continue;
        pass.stamp(brushStamp, p);
        if (drawingMode == Brush::Rainbow) Change_Color_Scheduler();
    }
}

void Design_Portrait::Change_Color_Scheduler() {
    rainbow.step();
    brushStamp->setColor(rainbow.color());
}
