// The toolkit's entry effects: the shake (9) and the squash-and-stretch pulse (10).
#include "support/GameFixture.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Node.h"
#include "toolkit/KivActionEffects.h"

namespace {

class EntryEffectTest : public GameFixture {};

TEST_F(EntryEffectTest, ShakeStopsAMovingNodeAndEndsWhereItWas) {
    launch("Phase5");
    engine::Node* node = engine::Node::create();
    harness.runningScene()->addChild(node);
    node->setPosition(100, 100);
    node->runAction(engine::MoveBy::create(5.0f, engine::Vec2(200, 0)));
    harness.wait(0.5);
    // The move covers 40 points a second, so the node is near x = 120 by now. Taking this position
    // mid-move shows that the shake returns to where it began, not to (100, 100).
    const engine::Vec2 start = node->getPosition();
    KivActionEffects::KivEntryAction(node, 1, kEffectShake);
    harness.wait(0.2);
    EXPECT_NE(node->getPosition(), start);  // shaking
    harness.wait(0.4);
    EXPECT_EQ(node->getPosition(), start);
    // The move still had about 4.5 s to run. A count of zero shows that it was removed and not
    // just paused during the shake.
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(EntryEffectTest, PulseLastsFiveStepsAndEndsAtTheAverageScale) {
    launch("Phase5");
    engine::Node* node = engine::Node::create();
    harness.runningScene()->addChild(node);
    // The starting scale differs from the expected end, so the effect must set an absolute scale
    // and not return to the one it found.
    node->setScale(3.0f);
    KivActionEffects::KivEntryAction(node, 0.3f, kEffectSquashPulse);
    // Five steps of 0.3 s make 1.5 s. The checks at 1.4 s and 1.6 s lie on either side of that
    // end.
    harness.wait(1.4);
    EXPECT_GT(node->numberOfRunningActions(), 0u);
    harness.wait(0.2);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(node->getScaleX(), metrics::average());
    EXPECT_FLOAT_EQ(node->getScaleY(), metrics::average());
}

TEST_F(EntryEffectTest, EffectsAboveTenDoNothing) {
    launch("Phase5");
    engine::Node* node = engine::Node::create();
    harness.runningScene()->addChild(node);
    node->setPosition(10, 10);
    KivActionEffects::KivEntryAction(node, 1, 2, 11);
    KivActionEffects::KivEntryAction(node, 1, 2, 42);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    // The wait would expose an effect that started late, after the action count was taken.
    harness.wait(0.5);
    EXPECT_EQ(node->getPosition(), engine::Vec2(10, 10));
}

}  // namespace
