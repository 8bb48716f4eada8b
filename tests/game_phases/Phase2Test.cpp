// Phase 2: the breathing exercise and the treatments of the delivery room.
#include "support/GameFixture.h"
#include "engine/render/TextureCache.h"
#include "phases/Phase2.h"

namespace {

class Phase2Test : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        launch("Phase2");
        p = layer<Phase2>();
        ASSERT_NE(p, nullptr);
    }
    engine::Vec2 at(engine::Node* n) const { return n->getParent()->convertToWorldSpace(n->getPosition()); }
    void tapAt(engine::Vec2 w) { harness.tap(w.x, w.y); }

    // Push, then Breathe, then the completion.
    void exercise() {
        harness.wait(2.1);
        ASSERT_EQ(p->breathStep, 0);
        tapAt(at(p->pushItem));
        EXPECT_EQ(p->breathStep, 1);
        harness.wait(2.1);
        ASSERT_EQ(p->breathStep, 2);
        tapAt(at(p->breathItem));
        EXPECT_EQ(p->breathStep, 3);
        harness.wait(3.1);
        EXPECT_EQ(p->breathStep, 4);
        harness.wait(3.6);
        EXPECT_EQ(p->breathStep, 100);
    }
    // Takes the bottle and sprays the five drops onto the cotton.
    void spray() {
        const engine::Vec2 button = at(p->sprayButton);
        harness.down(button.x, button.y);
        ASSERT_EQ(p->sprayState, 1);
        for (engine::Sprite* drop : p->drops) {
            const engine::Vec2 d = p->cotton->convertToWorldSpace(drop->getPosition());
            const engine::Vec2 finger = d - metrics::designOffset(50, 50);
            harness.move(finger.x, finger.y);
        }
        harness.up(button.x, button.y);
        harness.wait(0.3);
    }
    // One move over the wound per frame.
    void rub(int moves) {
        const engine::Vec2 w = at(p->injuryOverlay);
        harness.down(w.x, w.y);
        for (int i = 0; i < moves; ++i) harness.move(w.x + (i % 2), w.y);
        harness.up(w.x, w.y);
    }
    void treatWound() {
        tapAt(at(p->cottonButton));
        ASSERT_EQ(p->cottonStep, 1);
        spray();
        ASSERT_TRUE(p->isSprayDone);
        ASSERT_EQ(p->cottonStep, 2);
        rub(130);
        harness.wait(0.3);
        ASSERT_TRUE(p->isCottonDone);
    }
    // Needle in place, then `pushes` upward moves inside the plunger.
    void inject(int pushes) {
        const engine::Vec2 button = at(p->injectionButton);
        harness.down(button.x, button.y);
        ASSERT_EQ(p->injectionState, 1);
        const engine::Vec2 spot = metrics::designPointNoOffset(302, 383);
        harness.move(spot.x, spot.y);
        ASSERT_EQ(p->injectionState, 2);
        for (int i = 0; i < pushes; ++i) {
            const engine::Vec2 plunger = at(p->plungerProbe);
            harness.move(plunger.x, plunger.y - 1);
            harness.move(plunger.x, plunger.y + 1);
        }
        harness.up(spot.x, spot.y);
    }
    Phase2* p = nullptr;
};

TEST_F(Phase2Test, PushAndBreatheOnlyInTurn) {
    tapAt(at(p->breathItem));
    EXPECT_EQ(p->breathStep, 100);
    harness.wait(2.1);
    tapAt(at(p->breathItem));  // Breathe before Push
    EXPECT_EQ(p->breathStep, 0);
    EXPECT_FLOAT_EQ(p->graph->getPercentage(), 40.0f);
    tapAt(at(p->pushItem));
    harness.wait(1.6);
    EXPECT_FLOAT_EQ(p->graph->getPercentage(), 75.0f);
}

TEST_F(Phase2Test, RandomLooksStopAtPushAndReturnAtTheCompletion) {
    harness.wait(2.1);
    p->schedule(schedule_selector(PhaseScene::RandomExpression), 5.0f);
    tapAt(at(p->pushItem));
    EXPECT_FALSE(p->isScheduled(schedule_selector(PhaseScene::RandomExpression)));
    EXPECT_TRUE(p->isScheduled(schedule_selector(Phase2::Push_Expression)));
    harness.wait(2.1);
    EXPECT_FALSE(p->isScheduled(schedule_selector(Phase2::Push_Expression)));
    tapAt(at(p->breathItem));
    harness.wait(6.7);
    EXPECT_EQ(p->breathStep, 100);
    EXPECT_TRUE(p->isScheduled(schedule_selector(PhaseScene::RandomExpression)));
}

TEST_F(Phase2Test, TheSprayIsOnlyForTheCottonOnTheArm) {
    exercise();
    const engine::Vec2 button = at(p->sprayButton);
    tapAt(button);  // no cotton yet
    EXPECT_EQ(p->sprayState, 0);
    tapAt(at(p->cottonButton));
    ASSERT_EQ(p->cottonStep, 1);
    spray();
    EXPECT_TRUE(p->isSprayDone);
    harness.down(button.x, button.y);  // never again after the five drops
    EXPECT_EQ(p->sprayState, 0);
    harness.up(button.x, button.y);
}

TEST_F(Phase2Test, ABottleLetGoEarlyReturnsAndKeepsItsDrops) {
    exercise();
    tapAt(at(p->cottonButton));
    const engine::Vec2 button = at(p->sprayButton);
    harness.down(button.x, button.y);
    const engine::Vec2 d = p->cotton->convertToWorldSpace(p->drops[0]->getPosition()) - metrics::designOffset(50, 50);
    harness.move(d.x, d.y);
    harness.up(d.x, d.y);
    harness.wait(0.3);
    EXPECT_TRUE(p->drops[0]->isVisible());
    EXPECT_FALSE(p->isSprayDone);
    EXPECT_EQ(p->sprayState, 0);
    EXPECT_EQ(p->sprayBottle->getPosition(), PhaseScene::parkedPoint());
    EXPECT_TRUE(p->sprayButton->getTexture() == engine::TextureCache::instance().textureForKey("phase2_spray_button.png"));
    // Taken again, it carries on from the drops already shown.
    spray();
    EXPECT_TRUE(p->isSprayDone);
}

TEST_F(Phase2Test, AToolBackUnusedBringsNoHint) {
    exercise();
    tapAt(at(p->cottonButton));
    // The bottle leaves the finger before its work is done: the hand that the drag hid stays away.
    const engine::Vec2 button = at(p->sprayButton);
    harness.down(button.x, button.y);
    harness.move(button.x + 10, button.y);
    ASSERT_EQ(p->indicationHand->getPosition(), PhaseScene::parkedPoint());
    harness.up(button.x + 10, button.y);
    harness.wait(0.3);
    ASSERT_EQ(p->sprayState, 0);
    EXPECT_EQ(p->indicationHand->getPosition(), PhaseScene::parkedPoint());
    EXPECT_EQ(p->indicationHand->numberOfRunningActions(), 0u);

    // The same for the syringe.
    spray();
    rub(130);
    harness.wait(0.3);
    ASSERT_TRUE(p->isCottonDone);
    const engine::Vec2 syringeButton = at(p->injectionButton);
    harness.down(syringeButton.x, syringeButton.y);
    harness.move(syringeButton.x + 10, syringeButton.y);
    harness.up(syringeButton.x + 10, syringeButton.y);
    harness.wait(0.3);
    ASSERT_EQ(p->injectionState, 0);
    EXPECT_FALSE(p->touchMarker->isVisible());
    EXPECT_EQ(p->indicationHand->getPosition(), PhaseScene::parkedPoint());
    EXPECT_EQ(p->indicationHand->numberOfRunningActions(), 0u);
}

TEST_F(Phase2Test, TheWoundTakesExactly127MovesAndALiftedFingerKeepsTheOpacity) {
    exercise();
    tapAt(at(p->cottonButton));
    spray();
    ASSERT_EQ(p->cottonStep, 2);
    rub(60);
    EXPECT_EQ(p->injuryOverlay->getOpacity(), 120);
    rub(66);
    EXPECT_EQ(p->injuryOverlay->getOpacity(), 252);
    EXPECT_FALSE(p->isCottonDone);
    rub(1);
    EXPECT_EQ(p->injuryOverlay->getOpacity(), 255);
    EXPECT_TRUE(p->isCottonDone);
}

TEST_F(Phase2Test, TheRubbingSoundLoopsUntilTheCottonLeavesTheWound) {
    exercise();
    tapAt(at(p->cottonButton));
    spray();
    ASSERT_EQ(p->cottonStep, 2);
    engine::trace::clearCaptured();
    rub(20);  // and the finger lifts over the wound
    const auto started = events("effect", "file", "cotton rub.mp3");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]["loop"], true);
    const unsigned id = started[0]["id"].get<unsigned>();
    harness.wait(0.5);
    EXPECT_TRUE(p->isRubbing);
    EXPECT_EQ(events("effect", "id", id).size(), 1u);  // its start only: nothing stopped it
    EXPECT_EQ(p->indicationHand->getPosition(), PhaseScene::parkedPoint());  // and no hint came back

    // A new touch moves the cotton off the wound: now the sound stops.
    const engine::Vec2 w = at(p->injuryOverlay);
    harness.down(w.x, w.y);
    harness.move(w.x, w.y + 150);
    EXPECT_FALSE(p->isRubbing);
    bool stopped = false;
    for (const auto& e : events("effect", "id", id)) stopped = stopped || e.value("op", "") == "stop";
    EXPECT_TRUE(stopped);
    harness.up(w.x, w.y + 150);
}

TEST_F(Phase2Test, OnlyUpwardMovesInsideThePlungerCount) {
    exercise();
    treatWound();
    const engine::Vec2 button = at(p->injectionButton);
    harness.down(button.x, button.y);
    const engine::Vec2 spot = metrics::designPointNoOffset(302, 383);
    harness.move(spot.x, spot.y);
    ASSERT_EQ(p->injectionState, 2);
    // The needle in place shows no hint: the hand that the drag hid stays away.
    EXPECT_EQ(p->indicationHand->getPosition(), PhaseScene::parkedPoint());
    EXPECT_EQ(p->indicationHand->numberOfRunningActions(), 0u);
    const engine::Vec2 plunger = at(p->plungerProbe);
    harness.move(plunger.x, plunger.y - 2);  // from the needle down onto the plunger: no count
    EXPECT_EQ(p->plungerCount, 1);
    harness.move(plunger.x, plunger.y + 1);  // upward inside the plunger
    EXPECT_EQ(p->plungerCount, 2);
    EXPECT_NEAR(at(p->plungerProbe).y, plunger.y + metrics::designOffset(0, 6).y, 1e-3);
    harness.move(plunger.x, plunger.y - 1);  // downward: no count
    EXPECT_EQ(p->plungerCount, 2);
    harness.move(plunger.x + 200, plunger.y + 10);  // upward but outside the plunger
    EXPECT_EQ(p->plungerCount, 2);
    harness.up(plunger.x, plunger.y);
    EXPECT_EQ(p->injectionState, 2);  // a lifted finger leaves the syringe in place
}

TEST_F(Phase2Test, TheWholeDeliveryRoomPlaysToThePhasePicker) {
    exercise();
    EXPECT_EQ(p->cottonStep, 0);
    treatWound();
    inject(6);
    EXPECT_TRUE(p->isInjectionDone);
    harness.wait(0.3);
    EXPECT_EQ(p->injectionState, 0);
    tapAt(at(p->injectionButton));  // a second injection is not possible
    EXPECT_EQ(p->injectionState, 0);
    exercise();
    EXPECT_EQ(p->maskState, 0);
    tapAt(at(p->mask));
    EXPECT_TRUE(p->maskOnFace->isVisible());
    harness.wait(3.1);
    EXPECT_TRUE(p->isOxygenDone);
    exercise();  // the third completion ends the phase without Next
    EXPECT_GT(p->nextItem->numberOfRunningActions(), 0u);
    harness.wait(2.1);
    EXPECT_EQ(sceneName(), "LevelScreen");
    EXPECT_EQ(View_No, 2);
}

}  // namespace
