// What goes into the designer's canvases: stickers, the eraser, dots and strokes. Every drawing
// reuses the three stamp sprites (a sticker is the one sprite made per touch) and opens the
// canvases once, so a stroke of hundreds of stamps is one draw call per stamp sprite.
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
    paintCanvasDrawnInto = true;
    paint::StampPass(canvasTarget.get()).stamp(sticker, paintCanvas->toTarget(at));
}

void Design_Portrait::erase(Vec2 at) {
    paint::StampPass pass(canvasTarget.get());
    if (glowCanvasDrawnInto) pass.stamp(eraserStamp, glowCanvas->toTarget(at));
    if (paintCanvasDrawnInto) pass.stamp(eraserStamp, paintCanvas->toTarget(at));
}

void Design_Portrait::drawDot(Vec2 at) {
    paint::StampPass pass(canvasTarget.get());
    glowCanvasDrawnInto = glowCanvasDrawnInto || drawingMode == Brush::TwoColour;
    paintCanvasDrawnInto = true;
    if (drawingMode == Brush::TwoColour) pass.stamp(glowStamp, glowCanvas->toTarget(at));
    pass.stamp(brushStamp, paintCanvas->toTarget(at));
}

void Design_Portrait::drawStroke(Vec2 previous, Vec2 current) {
    paint::strokePoints(previous, current, strokePoints_);
    if (strokePoints_.empty()) return;
    // Both canvases are opened once, together: one pass over their shared target. The eraser
    // erases only a canvas that was drawn into.
    paint::StampPass pass(canvasTarget.get());
    if (isEraser ? glowCanvasDrawnInto : drawingMode == Brush::TwoColour) {
        Sprite* stamp = isEraser ? eraserStamp : glowStamp;
        for (Vec2 p : strokePoints_) pass.stamp(stamp, glowCanvas->toTarget(p));
        glowCanvasDrawnInto = true;
    }
    if (isEraser) {
        if (paintCanvasDrawnInto)
            for (Vec2 p : strokePoints_) pass.stamp(eraserStamp, paintCanvas->toTarget(p));
        return;
    }
    paintCanvasDrawnInto = true;
    for (Vec2 p : strokePoints_) {
        // Chalk leaves about every other stamp out, for its grainy line.
        if (drawingMode == Brush::Chalk && random::next() % 2 == 0) continue;
        pass.stamp(brushStamp, paintCanvas->toTarget(p));
        if (drawingMode == Brush::Rainbow) Change_Color_Scheduler();
    }
}

void Design_Portrait::Change_Color_Scheduler() {
    rainbow.step();
    brushStamp->setColor(rainbow.color());
}
