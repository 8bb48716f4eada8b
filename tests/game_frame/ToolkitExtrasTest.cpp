// The toolkit's counting label, multi progress timer, frame animation and particle shorthands.
#include "support/GameFixture.h"
#include "engine/actions/Animate.h"
#include "engine/base/Log.h"
#include "toolkit/EXDynamicLabel.h"
#include "toolkit/KivArray.h"
#include "toolkit/KivFrameAnimation.h"
#include "toolkit/KivParticle.h"
#include "toolkit/KivProgressTimerMulti.h"
#include "toolkit/KivString.h"

namespace {

class ToolkitExtrasTest : public GameFixture {
protected:
    // The splash scene only serves as a running scene: nodes added to it get their frames and
    // actions from the harness.
    void SetUp() override {
        GameFixture::SetUp();
        launch("SplashActivity");
    }
    engine::Node* root() { return harness.runningScene(); }

    // The values a counting label shows, one per frame, until it stops (at most `frames`).
    std::vector<int> count(EXDynamicLabel* label, int target, int frames = 200) {
        std::vector<int> shown;
        label->setDynamicValue(target);
        // A count that does not end within the limit leaves the loop with its last value, so the
        // check on back() fails instead of the test hanging. When the label is not counting after
        // the call, the list stays empty.
        for (int i = 0; i < frames && label->isCounting(); ++i) {
            harness.frame();
            shown.push_back(label->value());
        }
        return shown;
    }
};

TEST_F(ToolkitExtrasTest, ACountingLabelStartsAtZeroAndCountsUpInShrinkingSteps) {
    EXDynamicLabel* label = EXDynamicLabel::create("123", "MyFont.fnt");
    ASSERT_NE(label, nullptr);
    root()->addChild(label);
    // The text given to create() is not the starting value: "123" still shows 0.
    EXPECT_EQ(label->getString(), "0");
    EXPECT_EQ(label->target(), 0);

    const std::vector<int> shown = count(label, 100);
    ASSERT_GE(shown.size(), 3u);
    // The steps fit a tenth of the distance left, cut to a whole number: 100 / 10 gives 10, 90 /
    // 10 gives 19, and 81 / 10 is cut to 8, which gives 27.
    EXPECT_EQ(shown[0], 10);
    EXPECT_EQ(shown[1], 19);
    EXPECT_EQ(shown[2], 27);
    EXPECT_EQ(shown.back(), 100);
    EXPECT_FALSE(label->isCounting());
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_GT(shown[i], shown[i - 1]) << "at " << i;
    // Single steps while 3 to 10 away, then one jump of at most 2 onto the target.
    ASSERT_GE(shown.size(), 2u);
    // For example 97 is 3 away and steps to 98; 98 is 2 away and jumps straight to 100.
    EXPECT_LE(shown.back() - shown[shown.size() - 2], 2);
    EXPECT_EQ(shown[shown.size() - 2] - shown[shown.size() - 3], 1);
}

TEST_F(ToolkitExtrasTest, ACountingLabelCountsDownWithNegativeSteps) {
    EXDynamicLabel* label = EXDynamicLabel::create("0", "MyFont.fnt");
    ASSERT_NE(label, nullptr);
    root()->addChild(label);
    // Brings the label up to 100, since a new label stands at 0 and would have nothing to count
    // down from.
    count(label, 100);
    const std::vector<int> shown = count(label, 0);
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[0], 90);
    EXPECT_EQ(shown[1], 81);
    // From 81 the tenth is -8.1 and is cut towards zero to -8, which gives 73, so counting down
    // mirrors counting up. Rounding down would give 72.
    EXPECT_EQ(shown[2], 73);
    EXPECT_EQ(shown.back(), 0);
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_LT(shown[i], shown[i - 1]);
}

TEST_F(ToolkitExtrasTest, ANewTargetWhileCountingRedirectsTheSameCount) {
    EXDynamicLabel* label = EXDynamicLabel::create("0", "MyFont.fnt");
    ASSERT_NE(label, nullptr);
    root()->addChild(label);
    label->setDynamicValue(1000);
    // Three frames leave the count well short of 1000, so the second target arrives while it is
    // still running.
    harness.frames(3);
    const int midway = label->value();
    ASSERT_GT(midway, 0);
    const std::vector<int> shown = count(label, -50, 400);
    // The very next value is already lower: the count turns round at once instead of finishing the
    // way to 1000 first. It then passes zero to reach the negative target.
    EXPECT_LT(shown.front(), midway);
    EXPECT_EQ(shown.back(), -50);
}

TEST_F(ToolkitExtrasTest, AMultiProgressTimerShowsThePictureOfTheRangeThatHoldsThePercentage) {
    KivProgressTimerMulti* timer = KivProgressTimerMulti::create("Count_1.png");
    ASSERT_NE(timer, nullptr);
    root()->addChild(timer);
    // Neighbouring ranges share their end values 40 and 70, and both ends belong to a range. Which
    // picture is shown there depends on the range that is current.
    ASSERT_TRUE(timer->addState(0, 40, "Count_1.png"));
    ASSERT_TRUE(timer->addState(40, 70, "Count_2.png", 128));
    ASSERT_TRUE(timer->addState(70, 100, "Count_3.png"));
    engine::Sprite* first = timer->getSprite();
    // Adding states chooses none of them; the state stays -1 until a percentage is set.
    EXPECT_EQ(timer->currentState(), -1);

    struct Case {
        float percentage;
        int state;
    } cases[] = {
        {20, 0},
        {55, 1},
        {40, 1},  // inside the current range: no swap, although state 0 holds 40 as well
        {90, 2},
        {70, 2},
        {10, 0},
        {40, 0},  // inside [0, 40] now
        {90, 2},
        {40, 1},  // outside [70, 100]: states 0 and 1 both hold it, the later one wins
    };
    // Indexed by state. The cases visit all three states, so no entry is left null when the
    // pictures are compared below.
    std::vector<engine::Sprite*> pictures(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percentage);
        timer->setPercentage(c.percentage);
        EXPECT_EQ(timer->currentState(), c.state);
        EXPECT_FLOAT_EQ(timer->getPercentage(), c.percentage);
        pictures[size_t(c.state)] = timer->getSprite();
    }
    EXPECT_NE(pictures[0], pictures[1]);
    EXPECT_NE(pictures[1], pictures[2]);
    // The optional last argument of addState() is the opacity of that state's picture.
    EXPECT_EQ(pictures[1]->getOpacity(), 128);
    EXPECT_NE(first, nullptr);
}

TEST_F(ToolkitExtrasTest, AMultiProgressTimerTakesTheLastStateWhoseRangeHoldsIt) {
    KivProgressTimerMulti* timer = KivProgressTimerMulti::create("Count_1.png");
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(timer->addState(0, 60, "Count_1.png"));
    ASSERT_TRUE(timer->addState(50, 100, "Count_2.png"));
    // No state is current yet, so the whole list is searched: 55 lies in both [0, 60] and [50,
    // 100], and the later one wins.
    timer->setPercentage(55);
    EXPECT_EQ(timer->currentState(), 1);
    EXPECT_FLOAT_EQ(timer->rangeLow(), 50);
    EXPECT_FLOAT_EQ(timer->rangeHigh(), 100);
}

TEST_F(ToolkitExtrasTest, AProgressBarHasOneStateItsPercentageAndTheAverageScale) {
    KivProgressTimerMulti* bar = KivProgressBar::addProgressBar("Count_1.png", 0, 100, 30, engine::Vec2(40, 50));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getType(), engine::ProgressTimer::Type::Bar);
    EXPECT_EQ(bar->stateCount(), 1u);
    // The bar's own range 0 to 100 holds the 30 it is given, so its single state is already chosen
    // on return.
    EXPECT_EQ(bar->currentState(), 0);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 30);
    EXPECT_EQ(bar->getPosition(), engine::Vec2(40, 50));
    EXPECT_FLOAT_EQ(bar->getScale(), metrics::average());
}

TEST_F(ToolkitExtrasTest, AFrameAnimationPlaysItsImagesInOrder) {
    // The null at the end closes the argument list and must not be left out. The files run from 3
    // down to 1, so the order can only come from the list and not from the names.
    KivArray* files = KivArray::setObjects(KivString::create("Count_3.png"), KivString::create("Count_2.png"),
                                           KivString::create("Count_1.png"), nullptr);
    engine::Animate* animate = KivFrameAnimation::applyFrame(0.25f, files);
    ASSERT_NE(animate, nullptr);
    ASSERT_EQ(animate->getAnimation()->getFrames().size(), 3u);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.75f);
    engine::Sprite* sprite = engine::Sprite::create("Count_3.png");
    root()->addChild(sprite);
    sprite->runAction(animate);
    // Each image is shown for 0.25 s, so 0.4 s falls within the second one, from 0.25 s to 0.5 s.
    harness.wait(0.4);
    EXPECT_TRUE(sprite->isFrameDisplayed(animate->getAnimation()->getFrames()[1].get()));
}

TEST_F(ToolkitExtrasTest, AFrameAnimationFromAnEmptyListHasNoFramesAndRunsHarmlessly) {
    engine::Animate* animate = KivFrameAnimation::applyFrame(0.1f, KivArray::create());
    ASSERT_NE(animate, nullptr);
    EXPECT_TRUE(animate->getAnimation()->getFrames().empty());
    EXPECT_FLOAT_EQ(animate->getDuration(), 0);
    engine::Sprite* sprite = engine::Sprite::create("Count_3.png");
    root()->addChild(sprite);
    // Remembered before the action runs, because an animation without frames must leave the
    // picture alone.
    const engine::Rect before = sprite->getTextureRect();
    sprite->runAction(animate);
    harness.wait(0.1);
    // A duration of 0 means the action ends at once and is taken off the sprite.
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
    EXPECT_EQ(sprite->getTextureRect(), before);
    // A null list is accepted too and still gives an action, so callers need no check of their own
    // for it.
    EXPECT_NE(KivFrameAnimation::applyFrame(0.1f, nullptr), nullptr);
}

TEST_F(ToolkitExtrasTest, AParticleIsAddedAtItsPlaceAndAChangeIsOnlyReported) {
    KivParticle* particle = KivParticle::particleAdd(root(), "Explosion.plist", 30, 40);
    ASSERT_NE(particle, nullptr);
    EXPECT_EQ(particle->getParent(), root());
    EXPECT_EQ(particle->fetchPosition(), engine::Vec2(30, 40));
    particle->applyHidden(true);
    EXPECT_FALSE(particle->isVisible());

    engine::trace::clearCaptured();
    particle->particleChange("sparklesBackgroundAlways.plist");
    // An unsupported change is reported once in the log and nothing else; the frames run
    // afterwards show that the particle keeps going.
    EXPECT_EQ(events("log", "text", KivParticle::kChangeUnsupported).size(), 1u);
    harness.wait(0.2);
    EXPECT_TRUE(harness.isRunning());
    // A file that cannot be loaded gives null, which callers have to check for.
    EXPECT_EQ(KivParticle::particleAdd(root(), "no such particle.plist", 0, 0), nullptr);
}

}  // namespace
