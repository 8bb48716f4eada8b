// Drawing through the director on a headless GL frame: colour layers, the fill-and-crop
// viewport and the fade through black.

#include "CoreFixture.h"
#include "engine/platform/headless/HeadlessGL.h"
#include "engine/render/Image.h"
#include "engine/scene/Transition.h"

using namespace engine;

namespace core_test {
namespace {

Color4B at(const Image& image, int x, int yFromTop) {
    const uint8_t* p = &image.pixels[(static_cast<size_t>(yFromTop) * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

::testing::AssertionResult near(Color4B got, Color4B want, int tolerance = 2) {
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b)) {
        return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b)
                                             << ") want (" << int(want.r) << "," << int(want.g) << ","
                                             << int(want.b) << ")";
    }
    return ::testing::AssertionSuccess();
}

class DrawTest : public CoreTest {
protected:
    void start(int w, int h) {
        gl = std::make_unique<HeadlessGL>();
        if (!gl->init(w, h)) GTEST_SKIP() << "no headless GL here";
    }
    void TearDown() override {
        CoreTest::TearDown();
        gl.reset();
        Director::instance().setFrameSize(640, 960);
    }
    static Scene* colourScene(Color4B c) {
        Scene* s = Scene::create();
        s->addChild(LayerColor::create(c));
        return s;
    }
    std::unique_ptr<HeadlessGL> gl;
};

TEST_F(DrawTest, ColourLayerBlendsItsOpacityOverWhatIsBelow) {
    start(320, 480);
    Scene* scene = colourScene(Color4B{0, 0, 255, 255});
    LayerColor* half = LayerColor::create(Color4B{255, 0, 0, 128}, 100, 50);
    half->setPosition(10, 20);
    scene->addChild(half);
    Director::instance().runWithScene(scene);
    frames(1);
    const Image frame = gl->readFrame();
    // Inside the half-transparent red box (points = pixels here, y measured from the top).
    EXPECT_TRUE(near(at(frame, 60, 480 - 45), Color4B{128, 0, 127, 255}));
    // Outside it: the blue layer alone.
    EXPECT_TRUE(near(at(frame, 200, 100), Color4B{0, 0, 255, 255}));
    EXPECT_TRUE(near(at(frame, 5, 480 - 45), Color4B{0, 0, 255, 255}));
}

TEST_F(DrawTest, TheWindowFillsTheFrameAndTheOverflowIsCroppedEquallyOnBothSides) {
    // 1080 x 1920: 4 pixels a point, the 320-point width is 1280 pixels, 100 cropped each side.
    start(1080, 1920);
    Scene* scene = colourScene(Color4B{0, 0, 0, 255});
    LayerColor* strip = LayerColor::create(Color4B{255, 255, 255, 255}, 20, 480);
    strip->setPosition(20, 0);  // points 20..40 are pixels -20..60
    scene->addChild(strip);
    Director::instance().runWithScene(scene);
    frames(1);
    const Image frame = gl->readFrame();
    EXPECT_TRUE(near(at(frame, 0, 960), Color4B{255, 255, 255, 255}));
    EXPECT_TRUE(near(at(frame, 58, 960), Color4B{255, 255, 255, 255}));
    EXPECT_TRUE(near(at(frame, 62, 960), Color4B{0, 0, 0, 255}));
    // The window's centre is the frame's centre.
    strip->setPosition(159, 0);
    strip->setContentSize(Size(2, 480));
    frames(1);
    const Image centred = gl->readFrame();
    EXPECT_TRUE(near(at(centred, 540, 960), Color4B{255, 255, 255, 255}));
    EXPECT_TRUE(near(at(centred, 530, 960), Color4B{0, 0, 0, 255}));
}

TEST_F(DrawTest, FadeGoesThroughBlackFromTheOldSceneToTheNewOne) {
    start(320, 480);
    Director::instance().runWithScene(colourScene(Color4B{255, 0, 0, 255}));
    frames(1);
    Director::instance().replaceScene(TransitionFade::create(0.5f, colourScene(Color4B{0, 255, 0, 255})));
    frames(1);  // the fade starts: still the red scene, uncovered
    EXPECT_TRUE(near(at(gl->readFrame(), 160, 240), Color4B{255, 0, 0, 255}));
    frames(8);  // 8/60 s: the red scene at about half its brightness
    EXPECT_TRUE(near(at(gl->readFrame(), 160, 240), Color4B{119, 0, 0, 255}, 4));
    frames(7);  // 0.25 s: black
    EXPECT_TRUE(near(at(gl->readFrame(), 160, 240), Color4B{0, 0, 0, 255}, 4));
    frames(7);  // the green scene comes up
    const Color4B rising = at(gl->readFrame(), 160, 240);
    EXPECT_EQ(rising.r, 0);
    EXPECT_GT(rising.g, 100);
    EXPECT_LT(rising.g, 150);
    frames(8);  // 0.5 s: the green scene, and the fade is over
    EXPECT_TRUE(near(at(gl->readFrame(), 160, 240), Color4B{0, 255, 0, 255}));
    EXPECT_EQ(dynamic_cast<TransitionFade*>(Director::instance().getRunningScene()), nullptr);
}

}  // namespace
}  // namespace core_test
