// Phase 3's expert bag: the spray and the second cotton, the injection, the oil, the weighing and
// the blanket; the Next button and the sound switch.
#include "Phase3Fixture.h"

namespace {

// These tests play the expert bag in-process: they send touches in design units and then read the
// phase's own fields and the trace of sounds and scenes. Phase3ExpertBag starts each test right
// after the basic bag, and Phase3Blanket starts with every tool before the blanket done and the
// blanket open. From there a test has to go through the tools in order (cotton, spray, rubbing,
// injection, oil, weighing), because each fixture helper asserts that its tool finished and leaves
// the phase ready for the next. The Next button and sound tests choose their own starting point
// instead.
class Phase3ExpertBag : public Phase3Fixture {
protected:
    void SetUp() override {
        Phase3Fixture::SetUp();
        open();
        playBasicBag();
    }
};

TEST_F(Phase3ExpertBag, TheSprayIsOnlyForTheCottonLyingReady) {
    downOn(T::Spray);  // no cotton yet
    EXPECT_EQ(tool(T::Spray).state, PhaseTool::kIdle);
    EXPECT_TRUE(events("effect", "file", "spray.mp3").empty());
    // The finger lifts on the spray button's slot, 800 - 120 * 1 = 680, so that soakCotton() can
    // begin its own touch.
    up(120, 680);
    soakCotton();
    tapOn(T::Spray);  // never again once it is done
    EXPECT_EQ(tool(T::Spray).state, PhaseTool::kIdle);
    EXPECT_EQ(plays("spray.mp3"), 1u);
}

TEST_F(Phase3ExpertBag, ABottleLetGoEarlyGoesHomeAndTheBlueStays) {
    tapOn(T::SecondCotton);
    harness.wait(0.1);
    up(120, 800);  // lifting the finger leaves the cotton lying by the bag
    EXPECT_EQ(tool(T::SecondCotton).state, T::kLyingReady);
    EXPECT_FALSE(parked(p->secondCotton));
    spray(3);
    EXPECT_EQ(p->secondCottonBlue->getOpacity(), 90);
    EXPECT_EQ(tool(T::Spray).state, PhaseTool::kIdle);
    EXPECT_TRUE(parked(p->sprayBottle));
    EXPECT_FALSE(p->spraySound.playing);
    // The three hits from before still count, 3 + 5 = 8; if letting go had reset them, these five
    // would not finish the tool.
    spray(5);
    EXPECT_TRUE(tool(T::Spray).done) << "the eighth hit in all soaks it";
    EXPECT_EQ(p->secondCottonBlue->getOpacity(), 255);
}

TEST_F(Phase3ExpertBag, TheSoakedCottonRubsOnlyOverTheHandAndKeepsItsStrokes) {
    soakCotton();
    down(700, 120);
    wiggle(700, 120, 10);  // off the baby
    EXPECT_EQ(p->rubCount, 0);
    EXPECT_FALSE(p->rubSound.playing);
    wiggle(300, 460, 30);
    // Every move over the hand is one stroke, so 30 moves give 30, including the first one, which
    // arrives from off the baby.
    EXPECT_EQ(p->rubCount, 30);
    EXPECT_TRUE(p->rubSound.playing);
    up(300, 460);
    EXPECT_FALSE(p->rubSound.playing) << "the rubbing sound stops with the finger";
    EXPECT_EQ(tool(T::SecondCotton).state, T::kReadyToRub) << "the cotton stays on the hand";
    // This makes 30 + 21 = 51 strokes, one short of the end; touching down does not count as a
    // stroke.
    rubHand(21);
    EXPECT_FALSE(tool(T::SecondCotton).done);
    rubHand(1);  // the 52nd stroke
    EXPECT_TRUE(tool(T::SecondCotton).done);
}

TEST_F(Phase3ExpertBag, OnlyUpwardMovesInsideThePlungerPushIt) {
    soakCotton();
    rubHand();
    downOn(T::Injection);
    // Placing happens during a move, not on release: placeNeedle() reaches kPlaced by moving to
    // (358, 370), while this point leaves the syringe in hand.
    move(300, 420);  // outside the small placement box
    EXPECT_EQ(tool(T::Injection).state, PhaseTool::kInHand);
    up(300, 420);
    harness.wait(kBackInBag);
    EXPECT_TRUE(parked(p->syringe)) << "dropped outside the box, it goes home";
    EXPECT_FALSE(p->secondCottonMarker->isVisible());

    placeNeedle();
    // The spot's place is taken once, before any push, so the offsets below are all measured from
    // where it stood at frame 1.
    const engine::Vec2 at = designOf(p->plungerSpot);
    move(at.x, at.y - 2);  // downward
    EXPECT_EQ(p->injectionFrame, 1);
    move(at.x + 20, at.y - 2);  // sideways
    EXPECT_EQ(p->injectionFrame, 1);
    // The finger rises from at.y - 2 to at.y + 2 and ends inside the spot, so this is the first
    // push; the spot then climbs 6.
    move(at.x, at.y + 2);  // upward inside the spot
    EXPECT_EQ(p->injectionFrame, 2);
    EXPECT_NEAR(designOf(p->plungerSpot).y, at.y + 6, 0.01);
    move(at.x + 200, at.y + 40);  // upward but outside
    EXPECT_EQ(p->injectionFrame, 2);
    up(at.x, at.y);
    EXPECT_EQ(tool(T::Injection).state, T::kPlaced) << "a placed syringe stays when the finger lifts";
    down(at.x, at.y + 4);
    // Frame 2 plus five pushes gives 7, the frame at which the tool is done. pushPlunger() reads
    // the spot's place again every time, since the spot moves with each push.
    for (int i = 0; i < 5; ++i) pushPlunger();
    EXPECT_TRUE(tool(T::Injection).done);
    EXPECT_EQ(p->injectionFrame, 7);
    up(at.x, at.y);
}

TEST_F(Phase3ExpertBag, TheInjectionButtonTakesTheSyringeAfresh) {
    soakCotton();
    rubHand();
    placeNeedle();
    pushPlunger();
    pushPlunger();
    up(358, 370);
    ASSERT_EQ(p->injectionFrame, 3);
    downOn(T::Injection);  // while the syringe is out
    EXPECT_EQ(tool(T::Injection).state, PhaseTool::kInHand);
    EXPECT_EQ(p->injectionFrame, 1);
    // The button's slot is at (120, 560), so a syringe in hand stands at (-47, -6) from the
    // finger.
    EXPECT_NEAR(designOf(p->syringe).x, 73, 0.5);
    EXPECT_NEAR(designOf(p->syringe).y, 554, 0.5);
    EXPECT_TRUE(p->secondCottonMarker->isVisible());
    up(120, 560);
}

TEST_F(Phase3ExpertBag, OilIsRubbedOnlyOnceAllFiveSpotsAreOiled) {
    soakCotton();
    rubHand();
    inject();
    oilSpots(4);
    up(300, 300);
    // The wait covers the bottle's flight home and a further 0.6 s, the time rubOil() also allows
    // for the oil to fade in.
    harness.wait(kBackInBag + 0.6);
    EXPECT_EQ(tool(T::Oil).state, PhaseTool::kIdle);
    EXPECT_TRUE(parked(p->gloves));
    // Without the gloves, strokes over an oiled spot take nothing off.
    const engine::Vec2 first = spotOnly(0);
    down(first.x, first.y);
    wiggle(first.x, first.y, 10);
    up(first.x, first.y);
    EXPECT_EQ(p->rashSpot[0]->getOpacity(), 255);
    EXPECT_FLOAT_EQ(p->rashSpot[4]->getScaleX(), 0) << "the clean spot shrank away with the bottle";
    // Taken again, the bottle passes over an oiled spot: nothing happens to it.
    oilSpots(1);
    // Still four sounds, one for each spot oiled the first time; passing over spot 0 again adds
    // none.
    EXPECT_EQ(plays("Ointment_apply.mp3"), 4u);
    EXPECT_EQ(p->spotMark[0], T::kSpotOiled);
    EXPECT_EQ(tool(T::Oil).state, PhaseTool::kInHand);
    // The probe rides 60 below the finger, so a finger at (330, 530) oils the point (330, 470).
    // That is the fifth and last spot, which brings the gloves on.
    move(spotOnly(4).x, spotOnly(4).y + 60);
    EXPECT_EQ(tool(T::Oil).state, T::kGlovesOn);
    up(300, 300);
    EXPECT_EQ(tool(T::Oil).state, T::kGlovesOn) << "the gloves stay on when the finger lifts";
}

TEST_F(Phase3ExpertBag, TheWeighingRunsByItselfAndCannotBeInterrupted) {
    soakCotton();
    rubHand();
    inject();
    oil();
    harness.wait(kBackInBag);
    tapOn(T::Weighing);
    EXPECT_FALSE(p->isTouchEnabled());
    harness.wait(2.0);
    const float before = p->weighingValue;
    // The count is taken after the weighing has begun, so the comparison below covers only the two
    // taps made while touches are off.
    const size_t clicks = plays("other button.mp3");
    tapOn(T::Weighing);
    tapOn(T::Blanket);
    EXPECT_EQ(plays("other button.mp3"), clicks);
    EXPECT_EQ(tool(T::Weighing).state, T::kWeighingRuns);
    harness.wait(1.0);
    EXPECT_GT(p->weighingValue, before) << "it goes on";
    // The waits add up to the full run: 2.0 + 1.0 + 5.0 = 8.0 s.
    harness.wait(kWeighingEnds - 3.0);
    EXPECT_TRUE(tool(T::Weighing).done);
    EXPECT_TRUE(p->isTouchEnabled());
    EXPECT_FALSE(p->isScheduled(schedule_selector(Phase3::Wieght_Animation)));
    const float weighed = p->weighingValue;
    harness.wait(1.0);
    EXPECT_EQ(p->weighingValue, weighed) << "the ticks stop";
    // About 70 ticks of 0.05 make 3.5; the bound is a minimum because a sum of float steps need
    // not land exactly on it.
    EXPECT_GE(weighed, 3.5f);
}

class Phase3Blanket : public Phase3Fixture {
protected:
    void SetUp() override {
        Phase3Fixture::SetUp();
        open();
        playToTheBlanket();
        tapOn(T::Blanket);
        harness.wait(0.6);
        // A fatal failure in SetUp keeps the test body from running, so no test taps flaps on a
        // closed blanket.
        ASSERT_TRUE(p->isBlanketOpen);
    }
};

TEST_F(Phase3Blanket, OverlappingFlapsFoldOnlyTheFirst) {
    tap(280, 340);  // in the bottom and the left flap
    EXPECT_TRUE(p->flapFolded[T::FlapBottom]);
    EXPECT_FALSE(p->flapFolded[T::FlapLeft]);
    EXPECT_EQ(plays("Diaper_rip.mp3"), 1u);
    // The bottom flap is already folded and no longer takes the tap, so the same point now reaches
    // the left one.
    tap(280, 340);
    EXPECT_TRUE(p->flapFolded[T::FlapLeft]);
    tap(280, 340);  // nothing left there: no sound
    EXPECT_EQ(plays("Diaper_rip.mp3"), 2u);
}

TEST_F(Phase3Blanket, ASecondTapReplaysTheVoiceAndShowsEveryHandFoldedFlapsStayFolded) {
    tap(flapPoint(T::FlapTop).x, flapPoint(T::FlapTop).y);
    ASSERT_TRUE(p->flapFolded[T::FlapTop]);
    tapOn(T::Blanket);
    // One play comes from the tap in SetUp and one from the tap just made.
    EXPECT_EQ(plays("wrap the baby in the  blanket.mp3"), 2u);
    for (engine::Sprite* hand : p->flapHand) EXPECT_TRUE(hand->isVisible());
    EXPECT_TRUE(p->foldedFlap[T::FlapTop]->isVisible());
    EXPECT_FALSE(p->openFlap[T::FlapTop]->isVisible());
    tap(flapPoint(T::FlapTop).x, flapPoint(T::FlapTop).y);
    EXPECT_EQ(plays("Diaper_rip.mp3"), 1u) << "a folded flap does not fold again";
}

TEST_F(Phase3Blanket, FourFlapsInAnyOrderEndThePhaseOnce) {
    for (T::Flap f : {T::FlapTop, T::FlapRight, T::FlapBottom, T::FlapLeft}) tap(flapPoint(f).x, flapPoint(f).y);
    // The last fold does not change the scene at once; the phase stays for the hiding time waited
    // for below.
    EXPECT_EQ(sceneName(), "Phase3");
    harness.wait(kDiaperHide);
    EXPECT_EQ(sceneName(), "LevelScreen");
    EXPECT_EQ(View_No, 3);
    EXPECT_EQ(events("scene", "name", "LevelScreen").size(), 1u);
}

// The Next button leads to Phase 4 whenever the menu bar shows.
struct NextMoment {
    // It becomes the suffix of the test's name, so it must be unique and use only letters, digits
    // and underscores.
    const char* name;
    std::function<void(Phase3Fixture&)> playTo;
};

// The fixture is a plain one without parameters, so WithParamInterface is added beside it to
// supply GetParam().
class Phase3Next : public Phase3Fixture, public ::testing::WithParamInterface<NextMoment> {};

const NextMoment kNextMoments[] = {
    {"before_the_bag_opens", [](Phase3Fixture&) {}},
    {"in_the_basic_bag",
     [](Phase3Fixture& f) {
         f.wait(Phase3Fixture::kBagOpens);
         f.playBasicBefore(Phase3::Clip);
     }},
    {"in_the_expert_bag",
     [](Phase3Fixture& f) {
         f.wait(Phase3Fixture::kBagOpens);
         f.playBasicBag();
         f.soakCotton();
     }},
};

TEST_P(Phase3Next, LeadsToPhaseFour) {
    // The bag is not waited for here, so the first moment really comes before it opens; the other
    // two wait for it themselves.
    open(false);
    GetParam().playTo(*this);
    ASSERT_TRUE(p->nextMenu->isVisible());
    tapNode(p->nextItem);
    harness.frame();
    EXPECT_EQ(sceneName(), "Phase4");
    EXPECT_FALSE(events("effect", "op", "stopAll").empty());
}

INSTANTIATE_TEST_SUITE_P(AtAnyTime, Phase3Next, ::testing::ValuesIn(kNextMoments),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Phase3Fixture, WithSoundOffEveryEffectStillRunsAtVolumeZero) {
    sound_flag = 0;
    open();
    // Starting from -1 makes the test fail if no volume event carries an effects value; otherwise
    // the last such value wins.
    double effectsVolume = -1;
    for (const auto& e : events("volume")) effectsVolume = e.value("effects", effectsVolume);
    EXPECT_EQ(effectsVolume, 0.0);
    downOn(T::Cotton);
    // Three moves are far short of the 104 that finish the cotton, so the loop must still be
    // playing.
    wiggle(300, 460, 3);
    EXPECT_TRUE(p->tissueSound.playing);
    EXPECT_NE(p->tissueSound.id, 0u) << "the silent loop keeps its id";
    up(300, 460);
    harness.wait(kBackInBag);
    const auto stops = events("effect", "op", "stop");
    ASSERT_FALSE(stops.empty());
    // The defaults 0 and 1 differ on purpose: two events without an id would not compare as equal.
    EXPECT_EQ(stops.back().value("id", 0u), events("effect", "file", "tissue.mp3").back().value("id", 1u));
}

}  // namespace
