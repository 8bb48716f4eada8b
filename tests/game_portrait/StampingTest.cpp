// Stickers, the eraser and the rule that only touches beginning on the picture draw.
#include <functional>

#include "PortraitFixture.h"

namespace {

using engine::Color4B;
using engine::TouchPhase;
using engine::Vec2;
using paint::Brush;

class StampingTest : public PortraitFixture {
protected:
    void SetUp() override {
        PortraitFixture::SetUp();
        openDesigner();
    }
};

TEST_F(StampingTest, AStickerIsStampedOncePerTouchAndNeverOnADrag) {
    chooseSticker(2);
    harness.tap(80, 200);
    EXPECT_GT(canvasPixel(d->paintCanvas, {80, 200}).a, 200);

    harness.down(230, 160);
    const engine::RenderStats moves = submitted([&] {
        for (int i = 1; i <= 20; ++i) deliver(TouchPhase::Moved, {230, 160.0f + 10 * i});
    });
    harness.up(230, 360);
    EXPECT_EQ(moves.quads, 0u);
    const engine::Image paint = d->paintCanvas->readPixels();
    EXPECT_GT(pixelAt(paint, {230, 160}).a, 200);  // where the touch began
    for (float y : {230.0f, 300.0f, 360.0f}) EXPECT_EQ(pixelAt(paint, {230, y}).a, 0) << y;
    // The sticker is drawn, not kept: no node was added for it.
    EXPECT_EQ(d->isSticker, true);
    EXPECT_EQ(coveredPixels(d->glowCanvas->readPixels()), 0u);
}

TEST_F(StampingTest, EachStickerStampsItsOwnPicture) {
    chooseSticker(1);
    harness.tap(80, 200);
    chooseSticker(2);
    harness.tap(240, 200);
    const engine::Image paint = d->paintCanvas->readPixels();
    // Sticker 1 is a yellow star, sticker 2 a red heart.
    const Color4B star = pixelAt(paint, {80, 200}), heart = pixelAt(paint, {240, 200});
    EXPECT_GT(star.r, 200) << star;
    EXPECT_GT(star.g, 150) << star;
    EXPECT_GT(heart.r, 180) << heart;
    EXPECT_LT(heart.g, 90) << heart;
}

TEST_F(StampingTest, TheEraserClearsPaintAndStickersFromBothCanvasesAndLeavesThePortrait) {
    const engine::Image before = harness.shot();
    paintWith(Brush::TwoColour, 11);
    stroke({40, 240}, {280, 240});
    chooseSticker(4);
    harness.tap(160, 320);
    ASSERT_GT(canvasPixel(d->glowCanvas, {100, 240}).a, 0);
    ASSERT_GT(canvasPixel(d->paintCanvas, {160, 320}).a, 0);

    takeEraser();
    harness.tap(100, 240);  // a touch of the eraser erases where it lands
    EXPECT_EQ(canvasPixel(d->paintCanvas, {100, 240}).a, 0);
    EXPECT_EQ(canvasPixel(d->glowCanvas, {100, 240}).a, 0);
    stroke({40, 240}, {280, 240});
    stroke({160, 280}, {160, 360});

    const engine::Image paint = d->paintCanvas->readPixels();
    const engine::Image glow = d->glowCanvas->readPixels();
    for (Vec2 p : {Vec2(60, 240), Vec2(160, 240), Vec2(260, 240), Vec2(160, 300), Vec2(160, 320), Vec2(160, 340)}) {
        EXPECT_EQ(pixelAt(paint, p).a, 0) << p.x << "," << p.y;
        EXPECT_EQ(pixelAt(glow, p).a, 0) << p.x << "," << p.y;
    }
    const engine::Image after = harness.shot();
    for (Vec2 p : {Vec2(160, 240), Vec2(160, 320)}) {
        EXPECT_TRUE(near(pixelAt(after, p), pixelAt(before, p), 3)) << pixelAt(after, p) << " " << pixelAt(before, p);
    }
}

TEST_F(StampingTest, TheEraserWorksWhateverBrushWasLastChosen) {
    paintWith(Brush::Rainbow, 0);
    stroke({40, 240}, {280, 240});
    const paint::RainbowColour colour = d->rainbow;
    takeEraser();
    const engine::RenderStats s = [&] {
        deliver(TouchPhase::Began, {40, 240});
        const engine::RenderStats moved = submitted([&] { deliver(TouchPhase::Moved, {280, 240}); });
        deliver(TouchPhase::Ended, {280, 240});
        return moved;
    }();
    EXPECT_EQ(s.quads, 241u);  // the paint canvas alone: the glow canvas was never drawn into
    EXPECT_EQ(s.drawCalls, 1u);
    EXPECT_EQ(coveredPixels(d->paintCanvas->readPixels()), 0u);
    EXPECT_EQ(d->rainbow.g, colour.g);  // erasing walks no colour
    EXPECT_EQ(d->rainbow.b, colour.b);
}

// What was drawn before the eraser, and which canvases its move then stamps.
class EraserCanvasTest;
struct DrawnBefore {
    const char* name;
    std::function<void(EraserCanvasTest&)> draw;
    unsigned canvasesErased;  // each takes 241 stamps of the move
};

class EraserCanvasTest : public StampingTest, public ::testing::WithParamInterface<DrawnBefore> {
public:  // for the cases' drawing
    using StampingTest::chooseSticker;
    using StampingTest::harness;
    using StampingTest::paintWith;
    using StampingTest::stroke;
};

TEST_P(EraserCanvasTest, TheEraserStampsOnlyTheCanvasesThatWereDrawnIntoInOneDrawCall) {
    const DrawnBefore& c = GetParam();
    if (c.draw) c.draw(*this);
    takeEraser();
    deliver(TouchPhase::Began, {40, 240});
    const engine::RenderStats s = submitted([&] { deliver(TouchPhase::Moved, {280, 240}); });
    deliver(TouchPhase::Ended, {280, 240});
    EXPECT_EQ(s.quads, c.canvasesErased * 241u);
    EXPECT_EQ(s.drawCalls, c.canvasesErased > 0 ? 1u : 0u);  // both canvases share the one target
    // Erased wherever the eraser went, in both canvases.
    const engine::Image paint = d->paintCanvas->readPixels();
    const engine::Image glow = d->glowCanvas->readPixels();
    for (float x = 60; x <= 260; x += 20) {
        EXPECT_EQ(pixelAt(paint, {x, 240}).a, 0) << x;
        EXPECT_EQ(pixelAt(glow, {x, 240}).a, 0) << x;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Drawn, EraserCanvasTest,
    ::testing::Values(
        DrawnBefore{"Nothing", nullptr, 0},
        DrawnBefore{"APencilStroke",
                    [](EraserCanvasTest& t) {
                        t.paintWith(Brush::Pencil, 1);
                        t.stroke({40, 240}, {280, 240});
                    },
                    1},
        DrawnBefore{"ASticker",
                    [](EraserCanvasTest& t) {
                        t.chooseSticker(3);
                        t.harness.tap(160, 240);
                    },
                    1},
        DrawnBefore{"ATwoColourDot",
                    [](EraserCanvasTest& t) {
                        t.paintWith(Brush::TwoColour, 7);
                        t.harness.tap(100, 240);
                    },
                    2},
        DrawnBefore{"ATwoColourStrokeThenThePencil",
                    [](EraserCanvasTest& t) {
                        t.paintWith(Brush::TwoColour, 7);
                        t.stroke({40, 240}, {280, 240});
                        t.paintWith(Brush::Pencil, 1);  // the glow drawn before is still there to erase
                    },
                    2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StampingTest, StampsAtTheWindowsEdgeStayInTheirOwnCanvas) {
    // Both canvases share one target, the glow canvas below the paint canvas: a glow drawn at the
    // top edge must not show at the bottom of the paint canvas, nor a sticker stamped at the
    // bottom edge at the top of the glow canvas.
    paintWith(Brush::TwoColour, 7);
    stroke({180, 478}, {300, 478});
    chooseSticker(3);
    harness.tap(60, 4);
    const engine::Image paint = d->paintCanvas->readPixels();
    const engine::Image glow = d->glowCanvas->readPixels();
    ASSERT_GT(pixelAt(glow, {240, 478}).a, 0);
    ASSERT_GT(pixelAt(paint, {60, 10}).a, 0);
    for (float x = 150; x < 320; x += 2) EXPECT_EQ(pixelAt(paint, {x, 1}).a, 0) << x;
    for (float x = 20; x < 100; x += 2) EXPECT_EQ(pixelAt(glow, {x, 478}).a, 0) << x;
}

TEST_F(StampingTest, TouchesThatBeginWithAPanelOpenDrawNothing) {
    openPaintPanel();
    // The panel's own background, between the brushes and the swatches.
    harness.drag(160, 356, 300, 356, 0.2);
    harness.drag(60, 356, 60, 200, 0.2);
    tapNode(d->paintCloseItem);
    harness.wait(kPanelMoves);
    openStickerPanel();
    harness.drag(160, 356, 300, 356, 0.2);
    EXPECT_EQ(coveredPixels(d->paintCanvas->readPixels()), 0u);
    EXPECT_EQ(coveredPixels(d->glowCanvas->readPixels()), 0u);
}

TEST_F(StampingTest, ATouchThatBeganOverALeavingPanelDrawsNothingAfterItHasGone) {
    openPaintPanel();
    tapNode(swatch(Brush::Pencil, 1));  // the panel goes up over the next second
    harness.down(160, 240);
    harness.wait(kPanelMoves);
    ASSERT_FALSE(d->paintPanel->isVisible());
    harness.move(260, 240);
    harness.move(260, 140);
    harness.up(260, 140);
    EXPECT_EQ(coveredPixels(d->paintCanvas->readPixels()), 0u);
    // The next touch draws again.
    stroke({40, 300}, {280, 300});
    EXPECT_GT(canvasPixel(d->paintCanvas, {160, 300}).a, 200);
}

}  // namespace
