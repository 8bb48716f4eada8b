// The paint tools: choosing brushes and colours, the slider, and what a stroke draws.
#include "PortraitFixture.h"

#include <cmath>

#include "engine/render/TextureCache.h"

namespace {

using engine::Color3B;
using engine::Color4B;
using engine::TouchPhase;
using engine::Vec2;
using paint::Brush;

// The helpers here let a test count what one touch move submits to the renderer and compare a
// stamp's texture with the cached one by pointer, so the same image loaded twice would not match.
class BrushTest : public PortraitFixture {
protected:
    void SetUp() override {
        PortraitFixture::SetUp();
        openDesigner();
    }
    engine::Texture2D* texture(const char* file) const { return engine::TextureCache::instance().textureForKey(file); }
    // A move with no frame around it, from a touch that begins at `a`.
    engine::RenderStats moveStats(Vec2 a, Vec2 b) {
        // The touch's first dot is drawn here, outside the measured call, so the returned counts
        // cover the move alone.
        deliver(TouchPhase::Began, a);
        const engine::RenderStats s = submitted([&] { deliver(TouchPhase::Moved, b); });
        deliver(TouchPhase::Ended, b);
        return s;
    }
};

// One expected outcome of tapping swatch n of a brush. For the two-colour pen the brush colour is
// the white of the core and the chosen colour is in glowColour; the other cases leave glowColour
// empty and it is not compared.
struct SwatchCase {
    const char* name;
    Brush brush;
    int n;
    Color3B brushColour;
    const char* stampImage;
    Color3B glowColour;  // two-colour pen only
};

class SwatchTest : public BrushTest, public ::testing::WithParamInterface<SwatchCase> {};

TEST_P(SwatchTest, ASwatchSetsTheBrushItsImageAndColour) {
    const SwatchCase& c = GetParam();
    paintWith(c.brush, c.n);
    EXPECT_EQ(d->drawingMode, c.brush);
    EXPECT_EQ(d->colourNumber, c.n);
    EXPECT_FALSE(d->isSticker);
    EXPECT_EQ(d->brushStamp->getColor(), c.brushColour);
    EXPECT_EQ(d->brushStamp->getTexture(), texture(c.stampImage));
    EXPECT_EQ(d->brushStamp->getBlendFunc(), engine::BlendFunc::premultiplied());
    if (c.brush == Brush::TwoColour) {
        EXPECT_EQ(d->glowStamp->getColor(), c.glowColour);
    }
    // Swatch n of every colour brush pulses, and no other swatch.
    for (size_t b = 0; b < d->swatches.size(); ++b) {
        // Swatches are numbered from 1 but stored from 0, so number 6 is index 5. The rows of the
        // brushes that were not chosen are checked too, because the selected number is shared by
        // them all.
        for (int n = 1; n <= 24; ++n) {
            EXPECT_EQ(d->swatches[b][size_t(n - 1)]->numberOfRunningActions() > 0, n == c.n) << b << " " << n;
        }
    }
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Colours, SwatchTest,
    ::testing::Values(SwatchCase{"PencilBlack", Brush::Pencil, 1, {0, 0, 0}, "Pencil_Brush.png", {}},
                      SwatchCase{"HighlighterRed", Brush::Highlighter, 19, {255, 0, 0}, "HighLighter_Brush.png", {}},
                      SwatchCase{"ChalkSky", Brush::Chalk, 13, {0, 199, 255}, "Chalk_Brush.png", {}},
                      SwatchCase{"PencilPink", Brush::Pencil, 6, {255, 101, 165}, "Pencil_Brush.png", {}},
                      SwatchCase{"TwoColourBlue", Brush::TwoColour, 8, {255, 255, 255}, "Pencil_Brush.png",
                                 {0, 19, 255}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BrushTest, ABrushButtonTakesTheCurrentColourAndShowsItsSwatches) {
    // Later button taps choose no colour, so the orange expected below can only have been carried
    // over from this swatch.
    paintWith(Brush::Pencil, 20);  // orange
    openPaintPanel();
    tapNode(brushButton(Brush::Chalk));
    EXPECT_EQ(d->drawingMode, Brush::Chalk);
    EXPECT_EQ(d->brushStamp->getTexture(), texture("Chalk_Brush.png"));
    EXPECT_EQ(d->brushStamp->getColor(), (Color3B{255, 121, 0}));
    EXPECT_TRUE(d->swatchMenus[size_t(Brush::Chalk)]->isVisible());
    EXPECT_FALSE(d->swatchMenus[size_t(Brush::Pencil)]->isVisible());
    EXPECT_GT(brushButton(Brush::Chalk)->numberOfRunningActions(), 0u);
    EXPECT_EQ(brushButton(Brush::Pencil)->numberOfRunningActions(), 0u);

    tapNode(brushButton(Brush::TwoColour));
    // The two-colour pen moves the current colour to the glow and turns the core white, and it
    // borrows the pencil's image.
    EXPECT_EQ(d->brushStamp->getColor(), (Color3B{255, 255, 255}));
    EXPECT_EQ(d->glowStamp->getColor(), (Color3B{255, 121, 0}));
    EXPECT_EQ(d->brushStamp->getTexture(), texture("Pencil_Brush.png"));

    // The rainbow pen keeps the stamp's picture and colour as they are.
    tapNode(brushButton(Brush::Chalk));
    // Chalk was selected again just before, which gives the stamp an image and a colour that
    // differ from the two-colour pen's. A rainbow button that changed either would therefore show
    // up below.
    tapNode(brushButton(Brush::Rainbow));
    EXPECT_EQ(d->drawingMode, Brush::Rainbow);
    EXPECT_EQ(d->brushStamp->getTexture(), texture("Chalk_Brush.png"));
    EXPECT_EQ(d->brushStamp->getColor(), (Color3B{255, 121, 0}));
    EXPECT_TRUE(d->swatchMenus[size_t(Brush::Rainbow)]->isVisible());
    EXPECT_FALSE(d->swatchMenus[size_t(Brush::Chalk)]->isVisible());
}

TEST_F(BrushTest, APencilStrokeIsContinuousOneStampPerPointInOneDrawCall) {
    paintWith(Brush::Pencil, 1);
    const engine::RenderStats s = moveStats({40, 240}, {280, 240});
    EXPECT_EQ(s.quads, 241u);  // ⌊240⌋ + 1 stamps
    EXPECT_EQ(s.drawCalls, 1u);
    const engine::Image paint = d->paintCanvas->readPixels();
    // Sampling at half points catches gaps between neighbouring stamps as well as at their
    // centres. The step of 0.5 is exact in floating point, so the loop really reaches 280.
    for (float x = 40; x <= 280; x += 0.5f) {
        const Color4B p = pixelAt(paint, {x, 240});
        ASSERT_GT(p.a, 200) << x;
        ASSERT_LT(p.r, 40) << x;
    }
    // A single-colour brush must leave the glow canvas untouched.
    EXPECT_EQ(coveredPixels(d->glowCanvas->readPixels()), 0u);
}

TEST_F(BrushTest, AChalkStrokeStampsAboutEveryOtherPoint) {
    paintWith(Brush::Chalk, 1);
    const engine::RenderStats s = moveStats({20, 240}, {300, 240});
    // The stroke is 280 long, which offers 281 stamp places. The integer bounds come to 98 and
    // 182, so 99 to 181 stamps pass, a band around half. The multiplication has to come before the
    // division, since 35 / 100 alone is 0.
    EXPECT_GT(s.quads, 281u * 35 / 100);
    EXPECT_LT(s.quads, 281u * 65 / 100);
    EXPECT_EQ(s.drawCalls, 1u);
    // Its edge is ragged where a pencil's is smooth: the grain shows where stamps are left out.
    paintWith(Brush::Pencil, 1);
    // This line lies 60 points above the chalk one on the same canvas, so one readback serves
    // both.
    moveStats({20, 300}, {300, 300});
    const engine::Image paint = d->paintCanvas->readPixels();
    int chalkGaps = 0, pencilGaps = 0;
    for (float x = 40; x <= 280; x += 1) {
        // Both strokes are sampled 4 points above their centre line, towards the edge, where a
        // left-out stamp is less likely to be covered by its neighbours. Each comparison adds 0 or
        // 1 to its count.
        chalkGaps += pixelAt(paint, {x, 244}).a < 128;
        pencilGaps += pixelAt(paint, {x, 304}).a < 128;
    }
    EXPECT_EQ(pencilGaps, 0);
    EXPECT_GT(chalkGaps, pencilGaps);
}

TEST_F(BrushTest, TheDotIsOneStampWithoutChalkGapsOrRainbowSteps) {
    for (Brush b : {Brush::Chalk, Brush::Rainbow}) {
        SCOPED_TRACE(int(b));
        paintWith(b, 4);
        // This is a copy, so it keeps the values from before the touch while the live rainbow
        // state may change.
        const paint::RainbowColour before = d->rainbow;
        const engine::RenderStats s = submitted([&] { deliver(TouchPhase::Began, {160, 240}); });
        deliver(TouchPhase::Ended, {160, 240});
        // A chalk dot that could be left out would make a tap sometimes draw nothing.
        EXPECT_EQ(s.quads, 1u);
        EXPECT_EQ(d->rainbow.b, before.b);
        EXPECT_EQ(d->rainbow.phase, before.phase);
    }
}

TEST_F(BrushTest, AMoveOfZeroLengthDrawsNothing) {
    deliver(TouchPhase::Began, {160, 240});
    // A move normally draws its whole length plus one stamps, which would give one here. Zero
    // length is the exception: the dot from the touch's beginning already covers the point.
    const engine::RenderStats s = submitted([&] { deliver(TouchPhase::Moved, {160, 240}); });
    deliver(TouchPhase::Ended, {160, 240});
    EXPECT_EQ(s.quads, 0u);
}

TEST_F(BrushTest, ARainbowStrokeOf1530StampsWalksTheColourCircleBackToRed) {
    paintWith(Brush::Rainbow, 0);
    // Six strokes of 255 stamps each, one colour leg per stroke; the dot that starts each touch
    // takes no step.
    const float ys[] = {130, 170, 210, 250, 290, 330};
    // Each stroke is 254 long and so lays 255 stamps, and six of them make 1530. The rows are 40
    // points apart, which keeps their colours separate when the canvas is read.
    for (float y : ys) stroke({30, y}, {284, y});
    // The state after the last stamp equals the start of the circle again, so a further stroke
    // would begin with the first leg.
    EXPECT_EQ(d->rainbow.phase, 1);
    EXPECT_EQ(d->brushStamp->getColor(), (Color3B{255, 0, 0}));

    // Half way along each stroke the colour is half way along its leg.
    const Color4B middles[] = {{255, 0, 128}, {128, 0, 255}, {0, 128, 255},
                               {0, 255, 128}, {128, 255, 0}, {255, 128, 0}};
    const engine::Image paint = d->paintCanvas->readPixels();
    // The middle of 30 to 284 is 157. In the first row the colour goes from red to magenta, so
    // blue is near 128 there; the following rows pass through blue, cyan, green and yellow back to
    // red. The tolerance of 24 allows for neighbouring stamps of slightly different colour that
    // overlap at the sampled pixel.
    for (size_t i = 0; i < 6; ++i) {
        const Color4B p = pixelAt(paint, {157, ys[i]});
        EXPECT_TRUE(near(p, middles[i], 24)) << i << " " << p;
    }
    EXPECT_TRUE(near(pixelAt(paint, {284, 330}), Color4B{255, 0, 0, 255}, 24)) << pixelAt(paint, {284, 330});
}

TEST_F(BrushTest, TheTwoColourGlowLiesUnderTheWhiteCore) {
    paintWith(Brush::TwoColour, 8);
    const engine::RenderStats s = moveStats({40, 240}, {280, 240});
    // Each of the 241 places gets a glow stamp and a core stamp, 482 in all.
    EXPECT_EQ(s.quads, 2u * 241u);
    EXPECT_EQ(s.drawCalls, 2u);  // one per stamp: the glow, then the core

    const engine::Image paint = d->paintCanvas->readPixels();
    const engine::Image glow = d->glowCanvas->readPixels();
    const Color4B core = pixelAt(paint, {160, 240});
    EXPECT_GT(core.a, 200);
    EXPECT_TRUE(near(core, Color4B{255, 255, 255, 255}, 10)) << core;
    // Beside the core only the glow is drawn, in the pen's blue.
    const Color4B besideCore = pixelAt(paint, {160, 254});
    // At 14 points from the centre line the core has ended but the wider glow has not, so this
    // pixel shows the glow canvas on its own.
    const Color4B halo = pixelAt(glow, {160, 254});
    EXPECT_EQ(besideCore.a, 0) << besideCore;
    EXPECT_GT(halo.a, 20) << halo;
    EXPECT_GT(halo.b, 200) << halo;
    EXPECT_LT(halo.r, 40) << halo;
    // On screen the core stays white over its glow: the paint canvas is drawn above.
    harness.frame();
    // The canvases were read separately above; a frame has to be drawn before the screenshot can
    // show them combined.
    const Color4B shown = pixelAt(harness.shot(), {160, 240});
    EXPECT_TRUE(near(shown, Color4B{255, 255, 255, 255}, 12)) << shown;
}

TEST_F(BrushTest, AfterEveryMoveTheGlowIsTheBrushSizePlusAFixedMargin) {
    // Until the first move the glow has a separate scale for each axis, with a plain 0.4 added. A
    // move replaces both with one value that follows the brush size, and its margin is scaled by
    // the average factor.
    EXPECT_FLOAT_EQ(d->glowStamp->getScaleX(), metrics::naturalX() + 0.4f);
    EXPECT_FLOAT_EQ(d->glowStamp->getScaleY(), metrics::naturalY() + 0.4f);
    openPaintPanel();  // also with a panel open, on its background
    harness.drag(160, 356, 200, 356, 0.1);
    EXPECT_FLOAT_EQ(d->glowStamp->getScaleX(), d->brushStamp->getScale() + 0.4f * metrics::average());
    EXPECT_FLOAT_EQ(d->glowStamp->getScaleY(), d->glowStamp->getScaleX());
}

TEST_F(BrushTest, TheSliderFollowsTheFingerOnlyInsideItsRange) {
    openPaintPanel();
    // The knob's position is relative to its panel, while touches are given in world coordinates.
    const Vec2 knob = d->paintPanel->convertToWorldSpace(d->sliderKnob->getPosition());
    harness.down(knob.x, knob.y);
    ASSERT_TRUE(d->isSliderDragging);
    struct Step {
        float designX;
        bool follows;
    };
    // The knob follows from 212 to 539 inclusive. Outside that range it is not clamped to the
    // nearest end but keeps its last place: 150 and 211 leave it at 300, and 540 and 700 leave it
    // at 539. The drag itself goes on, so coming back to 212 moves the knob again without a new
    // touch.
    const Step steps[] = {{300, true}, {150, false}, {211, false}, {212, true}, {539, true}, {540, false}, {700, false}};
    const float high = metrics::win().width * 540 / 768;
    float expectedX = d->sliderKnob->getPositionX();
    float expectedScale = d->brushStamp->getScale();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.designX);
        const float x = metrics::win().width * step.designX / 768;
        // Clearing the trace before each move ties the log checks below to that move alone.
        engine::trace::clearCaptured();
        harness.move(x, knob.y);
        if (step.follows) {
            expectedX = x;
            const float s = x / high;
            // This is two thirds of the finger's share of the upper limit. At 300 the share is 300
            // / 540, about 0.556, which gives a scale of about 0.370 times the average factor; at
            // 539 it is about 0.665 times.
            expectedScale = (s - s / 3) * metrics::average();
            // An accepted move logs the new x with six decimals, so the expected text is formatted
            // from the same float. A refused move logs nothing at all.
            char line[32];
            std::snprintf(line, sizeof line, "%f", double(x));
            EXPECT_FALSE(events("log", "text", line).empty());
        } else {
            EXPECT_TRUE(events("log").empty());
        }
        EXPECT_FLOAT_EQ(d->sliderKnob->getPositionX(), expectedX);
        EXPECT_FLOAT_EQ(d->brushStamp->getScale(), expectedScale);
    }
    harness.up(knob.x, knob.y);
    EXPECT_FALSE(d->isSliderDragging);
}

TEST_F(BrushTest, TheSliderIgnoresTheFingerOnceThePanelLeaves) {
    openPaintPanel();
    const float knobX = d->sliderKnob->getPositionX();
    const float scale = d->brushStamp->getScale();
    tapNode(d->paintCloseItem);
    harness.wait(0.1);  // the panel has begun to rise
    // The panel is already moving, so the knob's world position is worked out now; a point taken
    // before the close would miss it.
    const Vec2 knob = d->paintPanel->convertToWorldSpace(d->sliderKnob->getPosition());
    harness.down(knob.x, knob.y);
    EXPECT_FALSE(d->isSliderDragging);
    // 450 lies within the slider's range, so the knob can only stay put because the drag never
    // began.
    harness.move(metrics::win().width * 450 / 768, knob.y);
    harness.up(metrics::win().width * 450 / 768, knob.y);
    EXPECT_FLOAT_EQ(d->sliderKnob->getPositionX(), knobX);
    EXPECT_FLOAT_EQ(d->brushStamp->getScale(), scale);
    // The ignored touch must not fall through to the canvas and paint there either.
    EXPECT_EQ(coveredPixels(d->paintCanvas->readPixels()), 0u);
}

TEST_F(BrushTest, TheEndOfATouchParksTheStampsAndLogsThePoint) {
    stroke({100, 200}, {150, 220});
    // Both stamps end at the same fixed point far outside the screen, whichever tool was in use.
    EXPECT_EQ(d->brushStamp->getPosition(), Vec2(54544, 456645));
    EXPECT_EQ(d->eraserStamp->getPosition(), Vec2(54544, 456645));
    // The logged point is where the finger lifted, not where the stroke began.
    EXPECT_FALSE(events("log", "text", "X==150.000000 ,220.000000").empty());
}

}  // namespace
