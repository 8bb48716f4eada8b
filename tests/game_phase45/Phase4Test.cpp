// Phase 4: carrying the hungry baby to the mother.
#include "PickerFixture.h"
#include "engine/render/TextureCache.h"
#include "phases/Phase4.h"
#include "phases/Phase5.h"

namespace {

constexpr double kFedToPicker = 2.0;       // the phase picker follows the feeding after 2 s

// Each test begins in Phase4 as the picker opens it, with p pointing at the live layer. Touches go
// to the harness in window points, so the helpers turn design coordinates and node positions into
// those before use.
class Phase4Test : public PickerFixture<Phase4> {
protected:
    void SetUp() override {
        PickerFixture::SetUp();
        // View_No 3 makes the picker go on to Phase4. A failed ASSERT in this call is fatal during
        // SetUp, so GoogleTest skips the test body and p is not used while null.
        openFromPicker(3, "Phase4");
    }
    static engine::Vec2 design(float x, float y) { return metrics::designPointNoOffset(x, y); }
    // Reads the button's position afresh on each call. It works while the button is hidden too,
    // which the drag after the feeding relies on.
    engine::Vec2 baby() const { return p->convertToWorldSpace(p->babyButton->getPosition()); }
    void moveTo(engine::Vec2 w) { harness.move(w.x, w.y); }
    // Leaves the finger down on purpose: the caller goes on with moveTo and, where the test needs
    // it, harness.up.
    void pickUp() {
        const engine::Vec2 b = baby();
        harness.down(b.x, b.y);
    }
    // The hint hand is put away by moving it to the parking point, so its position tells whether
    // the hint is showing, not its visibility.
    bool handParked() const { return p->indicationHand->getPosition() == PhaseScene::parkedPoint(); }
    // Compares texture pointers. This works because the cache keeps one texture per key, so the
    // same picture means the same pointer.
    bool motherHoldsTheBaby() const {
        return p->body->getTexture() ==
               engine::TextureCache::instance().textureForKey("phase4_mommy_body_with_baby.png");
    }
};

TEST_F(Phase4Test, TheHungryBabyWaitsWithTheHandShowingTheWay) {
    EXPECT_EQ(events("effect", "file", "hey the baby seems to be hungry.mp3").size(), 1u);
    EXPECT_EQ(p->babyState, Phase4::kLying);
    EXPECT_FLOAT_EQ(p->babyButton->getRotation(), -55.0f);
    EXPECT_EQ(p->movingBaby->getPosition(), p->babyButton->getPosition());
    EXPECT_FALSE(handParked());
    EXPECT_GT(p->indicationHand->numberOfRunningActions(), 0u);
    EXPECT_TRUE(p->isScheduled(schedule_selector(PhaseScene::Character_Breathing)));
    EXPECT_TRUE(p->isScheduled(schedule_selector(PhaseScene::RandomExpression)));
}

// The finger is not lifted in this test, which shows that the feeding is decided during a move and
// not on release.
TEST_F(Phase4Test, ADragAcrossTheMotherFeedsTheBabyWithoutLiftingAndThePickerOpensDressing) {
    pickUp();
    EXPECT_EQ(p->babyState, Phase4::kCarried);
    EXPECT_FALSE(p->babyButton->isVisible());
    EXPECT_EQ(events("effect", "file", "other button.mp3").size(), 1u);
    // x 300 is left of the target, which starts beyond 404, so the baby is still being carried
    // here and must sit exactly under the finger.
    moveTo(design(300, 350));
    EXPECT_TRUE(handParked());
    EXPECT_EQ(p->movingBaby->getPosition(), p->convertToNodeSpace(design(300, 350)));
    // Across the mother and beyond, the finger still down.
    moveTo(design(454, 400));
    // The move before reached (454, 400), the middle of the target; this one leaves it again on
    // the right (600 is past 504). The baby must stay given.
    moveTo(design(600, 450));
    EXPECT_EQ(p->babyState, Phase4::kGiven);
    EXPECT_FALSE(p->movingBaby->isVisible());
    EXPECT_TRUE(motherHoldsTheBaby());
    EXPECT_EQ(events("effect", "file", "uhhh.mp3").size(), 1u);
    EXPECT_EQ(events("effect", "file", "Particle_1.m4a").size(), 1u);
    EXPECT_GT(p->nextItem->numberOfRunningActions(), 0u);  // Next pulses
    // Brackets the 2 s delay: at 1.9 s the phase must still be running, and 0.2 s later, at 2.1 s,
    // the picker must have replaced it.
    harness.wait(kFedToPicker - 0.1);
    EXPECT_EQ(sceneName(), "Phase4");
    harness.wait(0.2);
    EXPECT_EQ(sceneName(), "LevelScreen");
    // View_No 4 is the value from which the picker goes on to Phase5, checked after the next wait.
    // From here p points at a layer whose scene has been left, so only globals and the scene name
    // are read.
    EXPECT_EQ(View_No, 4);
    harness.wait(kPickerOpensPhase);
    EXPECT_EQ(sceneName(), "Phase5");
}

TEST_F(Phase4Test, OnlyAFingerStrictlyInsideTheTargetGivesTheBaby) {
    // The edges of the target (x 404 .. 504, y 350 .. 450) and points just outside do not count;
    // each miss is let go there and the baby lies down again.
    for (engine::Vec2 edge : {engine::Vec2(404, 400), engine::Vec2(504, 400), engine::Vec2(454, 350),
                              engine::Vec2(454, 450), engine::Vec2(403, 400), engine::Vec2(454, 451)}) {
        SCOPED_TRACE(std::to_string(edge.x) + ", " + std::to_string(edge.y));
        pickUp();
        moveTo(design(edge.x, edge.y));
        EXPECT_EQ(p->babyState, Phase4::kCarried);
        harness.up(design(edge.x, edge.y).x, design(edge.x, edge.y).y);
        EXPECT_EQ(p->babyState, Phase4::kLying);
    }
    pickUp();
    // One unit inside two edges at once: 405 is just over 404 and 449 just under 450.
    moveTo(design(405, 449));
    EXPECT_EQ(p->babyState, Phase4::kGiven);
}

TEST_F(Phase4Test, LiftedAwayFromTheMotherTheBabyLiesDownAgainAndTheHintRestarts) {
    pickUp();
    moveTo(design(300, 600));
    ASSERT_TRUE(handParked());
    // Lifts at the very point of the last move, so the release itself adds no movement that could
    // change the outcome.
    harness.up(design(300, 600).x, design(300, 600).y);
    EXPECT_EQ(p->babyState, Phase4::kLying);
    EXPECT_TRUE(p->babyButton->isVisible());
    EXPECT_EQ(p->movingBaby->getPosition(), PhaseScene::parkedPoint());
    EXPECT_FALSE(handParked());
    EXPECT_GT(p->indicationHand->numberOfRunningActions(), 0u);
    EXPECT_FALSE(motherHoldsTheBaby());
    EXPECT_FALSE(events("log", "text", "->setPosition(ccp(POSX*125, POSY*281));").empty());

    // The next drag: the carried baby stays parked until the finger moves, then follows it.
    pickUp();
    EXPECT_FALSE(p->babyButton->isVisible());
    // When the phase starts, the carried picture lies at the button's position, but letting go has
    // parked it. A touch alone must not bring it back; the first move does.
    EXPECT_EQ(p->movingBaby->getPosition(), PhaseScene::parkedPoint());
    moveTo(design(250, 330));
    EXPECT_EQ(p->movingBaby->getPosition(), p->convertToNodeSpace(design(250, 330)));
    moveTo(design(454, 400));
    EXPECT_EQ(p->babyState, Phase4::kGiven);
}

TEST_F(Phase4Test, ASecondDragAfterTheFeedingDoesNothing) {
    pickUp();
    moveTo(design(454, 400));
    harness.up(design(454, 400).x, design(454, 400).y);
    ASSERT_EQ(p->babyState, Phase4::kGiven);
    // The clicks so far are counted instead of assumed, so the later comparison tells only whether
    // the second drag added one.
    const size_t clicks = events("effect", "file", "other button.mp3").size();

    pickUp();
    moveTo(design(300, 350));
    moveTo(design(454, 400));
    // Lifts away from the mother, where an unfed baby would lie down again. The state must stay
    // kGiven and the button hidden.
    harness.up(design(300, 350).x, design(300, 350).y);
    EXPECT_EQ(p->babyState, Phase4::kGiven);
    EXPECT_FALSE(p->babyButton->isVisible());
    EXPECT_FALSE(p->movingBaby->isVisible());
    EXPECT_TRUE(handParked());
    EXPECT_EQ(events("effect", "file", "other button.mp3").size(), clicks);
    EXPECT_EQ(events("effect", "file", "uhhh.mp3").size(), 1u);
    EXPECT_EQ(events("effect", "file", "Particle_1.m4a").size(), 1u);
}

TEST_F(Phase4Test, ATouchAwayFromTheBabyOnlyMovesTheEyes) {
    const engine::Vec2 rest = p->restOf(p->eyeballL);
    const engine::Vec2 away = design(650, 200);
    harness.down(away.x, away.y);
    EXPECT_EQ(p->babyState, Phase4::kLying);
    EXPECT_TRUE(p->babyButton->isVisible());
    // The eyes have to react to the touch itself; the finger has not moved yet.
    EXPECT_NE(p->eyeballL->getPosition(), rest);
    harness.move(away.x - 5, away.y);
    harness.up(away.x - 5, away.y);
    EXPECT_EQ(p->babyState, Phase4::kLying);
    EXPECT_TRUE(events("effect", "file", "other button.mp3").empty());
}

}  // namespace
