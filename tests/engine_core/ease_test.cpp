// Ease curves against reference values of their standard formulas, and eases wrapped round
// actions.

#include "CoreFixture.h"
#include "engine/actions/Actions.h"

using namespace engine;

namespace core_test {
namespace {

// Checks easing in two layers. The parameterised cases and the end-point test call the curve
// functions directly, as plain float-to-float mappings of progress, with no engine running. The
// action tests then wrap the same curves round a 100-point move, let frames pass in a running
// scene and read the node's x, so a curve value of 0.25 should appear as 25 points. The last test
// looks only at which wrapper type a reversed ease turns into, without running it.
struct CurveCase {
    const char* name;
    // A plain function pointer, so curves that take a rate or a period need the one-argument
    // wrappers below.
    float (*curve)(float);
    float t;
    float expected;
};

// A rate of 2 squares the time on the way in and takes its square root on the way out: 0.5 gives
// 0.25, while 0.25 gives 0.5.
float in2(float t) { return ease::in(t, 2); }
float out2(float t) { return ease::out(t, 2); }
float inOut2(float t) { return ease::inOut(t, 2); }
float inOut3(float t) { return ease::inOut(t, 3); }
float elasticIn03(float t) { return ease::elasticIn(t, 0.3f); }
float elasticOut03(float t) { return ease::elasticOut(t, 0.3f); }
float elasticInOut03(float t) { return ease::elasticInOut(t, 0.3f); }

class CurveTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveTest, MatchesTheReferenceValue) {
    const CurveCase& c = GetParam();
    // The expected values are rounded decimals and the curves work in floats, so an exact
    // comparison would fail on the sine and back cases.
    EXPECT_NEAR(c.curve(c.t), c.expected, 2e-5) << c.name << " at " << c.t;
}

// The values can be worked out by hand. Elastic out at 0.2 with period 0.3 is 2^-2 * sin(150
// degrees) + 1 = 1.125, above 1 because the curve overshoots. Bounce in mirrors bounce out, so at
// 0.5 it gives 1 - 0.765625 = 0.234375, and bounce in-out at 0.25 is half of that.
INSTANTIATE_TEST_SUITE_P(
    Curves, CurveTest,
    ::testing::Values(CurveCase{"in", in2, 0.5f, 0.25f}, CurveCase{"in", in2, 0.1f, 0.01f},
                      CurveCase{"out", out2, 0.25f, 0.5f}, CurveCase{"inOut", inOut2, 0.25f, 0.125f},
                      CurveCase{"inOut", inOut2, 0.75f, 0.875f}, CurveCase{"inOut3", inOut3, 0.25f, 0.0625f},
                      CurveCase{"expIn", ease::exponentialIn, 0.5f, 0.03125f},
                      CurveCase{"expOut", ease::exponentialOut, 0.5f, 0.96875f},
                      CurveCase{"expInOut", ease::exponentialInOut, 0.25f, 0.015625f},
                      CurveCase{"expInOut", ease::exponentialInOut, 0.75f, 0.984375f},
                      CurveCase{"sineIn", ease::sineIn, 0.5f, 0.2928932f},
                      CurveCase{"sineOut", ease::sineOut, 0.5f, 0.7071068f},
                      CurveCase{"sineInOut", ease::sineInOut, 0.25f, 0.1464466f},
                      CurveCase{"elasticIn", elasticIn03, 0.2f, -0.001953125f},
                      CurveCase{"elasticIn", elasticIn03, 0.8f, -0.125f},
                      CurveCase{"elasticOut", elasticOut03, 0.2f, 1.125f},
                      CurveCase{"elasticOut", elasticOut03, 0.5f, 1.015625f},
                      CurveCase{"elasticInOut", elasticInOut03, 0.2f, 0.0078125f},
                      CurveCase{"elasticInOut", elasticInOut03, 0.8f, 0.9921875f},
                      CurveCase{"bounceOut", ease::bounceOut, 0.2f, 0.3025f},
                      CurveCase{"bounceOut", ease::bounceOut, 0.5f, 0.765625f},
                      CurveCase{"bounceOut", ease::bounceOut, 0.8f, 0.94f},
                      CurveCase{"bounceOut", ease::bounceOut, 0.95f, 0.98453125f},
                      CurveCase{"bounceIn", ease::bounceIn, 0.5f, 0.234375f},
                      CurveCase{"bounceInOut", ease::bounceInOut, 0.25f, 0.1171875f},
                      CurveCase{"bounceInOut", ease::bounceInOut, 0.75f, 0.8828125f},
                      CurveCase{"backIn", ease::backIn, 0.5f, -0.0876975f},
                      CurveCase{"backOut", ease::backOut, 0.5f, 1.0876975f},
                      CurveCase{"backInOut", ease::backInOut, 0.25f, -0.0996818f},
                      CurveCase{"backInOut", ease::backInOut, 0.75f, 1.0996818f}));

TEST(CurveEnds, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    float (*curves[])(float) = {in2, out2, inOut2, ease::exponentialIn, ease::exponentialOut,
                                ease::exponentialInOut, ease::sineIn, ease::sineOut, ease::sineInOut,
                                elasticIn03, elasticOut03, elasticInOut03, ease::bounceIn,
                                ease::bounceOut, ease::bounceInOut, ease::backIn, ease::backOut,
                                ease::backInOut};
    for (auto* curve : curves) {
        // The end must be exact, since an action's final position is scaled by this value; the
        // start may be off by rounding. A bare 2^(10(t-1)) would give about 0.001 at zero and fail
        // here.
        EXPECT_EQ(curve(1), 1.0f);
        EXPECT_NEAR(curve(0), 0.0f, 1e-6);
    }
}

class EaseActionTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        scene = runningScene();
    }
    // The x of a node moved 100 points in 1 s under `make`, after `frames60` frames.
    float xAfter(ActionInterval* (*make)(ActionInterval*), int frames60) {
        // Each call adds a fresh node to the same scene, so one test can measure several eases
        // without one action's movement reaching another.
        Node* n = Node::create();
        scene->addChild(n);
        n->runAction(make(MoveBy::create(1, Vec2(100, 0))));
        // The extra frame is the one in which the action starts at time zero; the frames after it
        // are the ones that advance it, so 30 of them mean 0.5 s.
        frames(1 + frames60);
        return n->getPositionX();
    }
    Scene* scene = nullptr;
};

TEST_F(EaseActionTest, EasesMapTheTimeOfTheirAction) {
    // Half the time squared is 0.25, which puts the node at 25 of its 100 points.
    EXPECT_NEAR(xAfter([](ActionInterval* a) -> ActionInterval* { return EaseIn::create(a, 2); }, 30), 25, 1e-3);
    // Fifteen frames are 0.25 s, and the square root of 0.25 is 0.5.
    EXPECT_NEAR(xAfter([](ActionInterval* a) -> ActionInterval* { return EaseOut::create(a, 2); }, 15), 50, 1e-3);
    EXPECT_NEAR(xAfter([](ActionInterval* a) -> ActionInterval* { return EaseBounceOut::create(a); }, 30), 76.5625f,
                1e-3);
    // Back-in first pulls away from the target, so the node is at a negative x halfway through.
    EXPECT_NEAR(xAfter([](ActionInterval* a) -> ActionInterval* { return EaseBackIn::create(a); }, 30), -8.76975f,
                1e-3);
    // No period is given here; the result matches the 0.3 curve, 1.015625 at half time.
    EXPECT_NEAR(xAfter([](ActionInterval* a) -> ActionInterval* { return EaseElasticOut::create(a); }, 30), 101.5625f,
                1e-3);
    // The plain bounce wrapper leaves the timing alone.
    EXPECT_NEAR(xAfter([](ActionInterval* a) -> ActionInterval* { return EaseBounce::create(a); }, 30), 50, 1e-3);
    // Every ease ends exactly at the action's end.
    EXPECT_EQ(xAfter([](ActionInterval* a) -> ActionInterval* { return EaseElasticInOut::create(a, 0.45f); }, 60),
              100);
    EXPECT_EQ(xAfter([](ActionInterval* a) -> ActionInterval* { return EaseSineInOut::create(a); }, 60), 100);
}

TEST_F(EaseActionTest, ReversedEasesSwapInAndOut) {
    // The reverse needs the opposite curve as well as the opposite move, because playing a
    // bounce-in backwards looks like a bounce-out.
    ActionInterval* r = EaseBounceIn::create(MoveBy::create(1, Vec2(10, 0)))->reverse();
    EXPECT_NE(dynamic_cast<EaseBounceOut*>(r), nullptr);
    EXPECT_NE(dynamic_cast<EaseExponentialIn*>(EaseExponentialOut::create(DelayTime::create(1))->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<EaseBackOut*>(EaseBackIn::create(DelayTime::create(1))->reverse()), nullptr);
    auto* elastic = dynamic_cast<EaseElasticOut*>(EaseElasticIn::create(DelayTime::create(1), 0.5f)->reverse());
    ASSERT_NE(elastic, nullptr);
    // The period has to survive the swap, or the reversed action would swing at a different
    // frequency.
    EXPECT_EQ(elastic->getPeriod(), 0.5f);
    // A move to a fixed point has no reverse of its own, so the ease round it has none either;
    // callers must be ready for null.
    EXPECT_EQ(EaseIn::create(MoveTo::create(1, Vec2()), 2)->reverse(), nullptr);
    EXPECT_EQ(EaseIn::create(nullptr, 2), nullptr);
}

}  // namespace
}  // namespace core_test
