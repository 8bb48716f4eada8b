// Bicycle: the scaled layer and its raised heads-up display, the lanes, the road's pattern and
// scrolling, hurdles, watches and arrows in the cyclist's lane, and the score.
#include "MiniGameFixture.h"

#include "minigames/Bicycle_Playarea.h"

namespace {

using State = MiniGameFrame::State;
using Bike = Bicycle_Playarea;

// Points per design unit: the design is 768 by 1024 and the test window 320 by 480. The two
// factors differ, about 0.417 across and 0.469 up, so x and y must not be scaled with the same
// one.
constexpr float kSx = 320.0f / 768.0f;
constexpr float kSy = 480.0f / 1024.0f;
// Waiting time after which a hurdle that was hit has finished turning over and falling.
constexpr double kKnockOver = 0.55;
// Waiting time within which the game has recounted the score at least once.
constexpr double kScoreTick = 0.55;

class BicycleTest : public MiniGameFixture {
protected:
    // Returns the game with its countdown over and the road moving, or null when that fails. Tests
    // that launch the scene directly look at it during the countdown, when nothing moves.
    Bike* playing() { return startPlaying<Bike>(kBicycleFrame); }
    // Lanes are numbered from 1 and the height table from 0; a lane outside 1 to 3 would read
    // beyond the table.
    static float laneY(int lane) { return Bike::kLaneHeight[lane - 1] * kSy; }
    // A road object of a kind right at the cyclist, in a lane.
    static engine::Sprite* atCyclist(Bike* b, engine::Sprite* (Bike::*add)(float, float), int lane) {
        // The member pointer picks what is added: a hurdle, a watch or an arrow. Placed at the
        // cyclist's own x, the object overlaps him at the next check, so only its lane decides
        // whether it counts.
        return (b->*add)(b->cyclist()->getPositionX(), laneY(lane));
    }
    // Relies on every tap moving one lane. It must be called only after the countdown and with a
    // lane from 1 to 3; otherwise the lane would never match and the loop would not end.
    void toLane(Bike* b, int lane) {
        while (b->lane() < lane) tapNode(b->upButton());
        while (b->lane() > lane) tapNode(b->downButton());
    }
    // The mean of the two factors, about 0.443. Nodes scaled with it keep their proportions
    // although the window is narrower than the design.
    static float u() { return (kSx + kSy) / 2; }
};

TEST_F(BicycleTest, TheLayerIsDrawnAt085AndItsHeadsUpDisplayIsRaisedToMakeUpForIt) {
    launch("Bicycle_Playarea");
    Bike* b = gameAs<Bike>();
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->getScale(), 0.85f);
    const struct {
        engine::Node* node;
        engine::Vec2 design;
    } hud[] = {{b->topPanel, {384, 1000}},   {b->pauseButton, {700, 1020}}, {b->clockPanel, {50, 1020}},
               {b->ticksLabel, {140, 1016}}, {b->scorePanel, {384, 1000}},  {b->scoreHeading, {384, 1045}},
               {b->scoreLabel, {384, 996}}};
    for (const auto& h : hud) {
        EXPECT_EQ(h.node->getPosition(), metrics::designPoint(h.design.x, h.design.y));
        // Drawn at 0.85 about the window's centre, every node still lies in the window.
        const engine::Vec2 seen = b->convertToWorldSpace(h.node->getPosition());
        // The heading at design y 1045 lies at about 490 points, above the 480 of the window.
        // Drawn at 0.85 about the centre it comes down to 240 + 250 * 0.85, about 452, and is
        // visible.
        EXPECT_GT(seen.x, 0);
        EXPECT_LT(seen.x, 320);
        EXPECT_LT(seen.y, 480);
    }
    EXPECT_EQ(b->ticksLabel->getString(), "60");
    EXPECT_EQ(b->scoreLabel->getString(), "0");
    EXPECT_EQ(var_type, 2);
}

TEST_F(BicycleTest, TheSceneryIsFourTilesSideBySideEveryOtherOneMirrored) {
    launch("Bicycle_Playarea");
    Bike* b = gameAs<Bike>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->scenery()->getPosition(), metrics::designPoint(-100, 1));
    for (int i = 0; i < Bike::kTiles; ++i) {
        // Mirroring every second tile puts equal image edges next to each other, so the joins do
        // not show.
        EXPECT_EQ(b->tile(i)->isFlipX(), i % 2 == 1);
        if (i > 0) {
            const engine::Rect before = b->tile(i - 1)->boundingBox();
            // A tile starts exactly where the one before it ends; a gap would show as a stripe in
            // the moving scenery.
            EXPECT_NEAR(b->tile(i)->getPositionX(), before.getMaxX(), 1e-3);
        }
    }
    // The first hurdle waits far down the road, in lane 1.
    ASSERT_EQ(b->hurdles().size(), 1u);
    EXPECT_EQ(b->hurdles()[0]->getTag(), Bike::kFirstHurdleTag);
    // 2024 design units are about 843 points, far beyond the right edge at 320, so the player has
    // time before the first hurdle.
    EXPECT_EQ(b->hurdles()[0]->getPosition(), engine::Vec2(2024 * kSx, laneY(1)));
}

// One press of a lane button: the lane before it, the button, and the lane expected after it. "to"
// equals "from" when the cyclist is already at the edge.
struct Press {
    const char* name;
    int from;
    bool up;
    int to;
};

class BicycleLaneTest : public BicycleTest, public ::testing::WithParamInterface<Press> {};

INSTANTIATE_TEST_SUITE_P(Presses, BicycleLaneTest,
                         ::testing::Values(Press{"upFromLane1", 1, true, 2}, Press{"upFromLane2", 2, true, 3},
                                           Press{"upInLane3", 3, true, 3}, Press{"downFromLane3", 3, false, 2},
                                           Press{"downFromLane2", 2, false, 1}, Press{"downInLane1", 1, false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(BicycleLaneTest, UpAndDownMoveTheCyclistOneLaneAndAtTheEdgeOnlySoundTheButton) {
    const Press& p = GetParam();
    Bike* b = playing();
    ASSERT_NE(b, nullptr);
    toLane(b, p.from);
    // toLane() has pressed buttons too. The wait lets their squash end, so that the scale read
    // below is the button at rest.
    harness.wait(0.3);
    engine::MenuItemImage* button = p.up ? b->upButton() : b->downButton();
    const float y0 = b->cyclist()->getPositionY();
    const float scale0 = button->getScaleY();
    // Drops the sounds of the presses made by toLane(), leaving just the one under test.
    engine::trace::clearCaptured();
    tapNode(button);
    EXPECT_EQ(events("effect", "file", "number press.mp3").size(), 1u);
    EXPECT_EQ(b->lane(), p.to);
    // Signed: going from lane 2 to lane 1 gives minus one step, and a press at the edge gives 0.
    const float step = float(p.to - p.from) * Bike::kLaneStep * kSy;
    EXPECT_NEAR(b->cyclist()->getPositionY() - y0, step, 1e-3);
    if (p.to != p.from) {
        // The tyres are separate nodes 75 design units below the cyclist, about 35 points, so a
        // change of lane has to move them with him.
        for (int i = 0; i < 2; ++i) EXPECT_NEAR(b->tyre(i)->getPositionY(), b->cyclist()->getPositionY() - 75 * kSy, 1e-3);
        EXPECT_EQ(b->playClock().runningActions(button), 1u);  // the press squashes it
        harness.wait(0.25);
        EXPECT_FLOAT_EQ(button->getScaleX(), u());
        EXPECT_FLOAT_EQ(button->getScaleY(), u());
    } else {
        // A press at the edge starts no squash, although its sound is played.
        EXPECT_EQ(b->playClock().runningActions(button), 0u);
        EXPECT_FLOAT_EQ(button->getScaleY(), scale0);
    }
}

TEST_F(BicycleTest, DuringTheCountdownTheLaneButtonsCannotBePressed) {
    launch("Bicycle_Playarea");
    Bike* b = gameAs<Bike>();
    ASSERT_NE(b, nullptr);
    harness.wait(1);
    tapNode(b->upButton());
    EXPECT_TRUE(events("effect", "file", "number press.mp3").empty());
    EXPECT_EQ(b->lane(), 1);
    EXPECT_FALSE(b->hasStarted());
    // Completes the countdown after the second already spent, to show that the ignored tap did not
    // disturb the start.
    harness.wait(kCountdown - 1);
    EXPECT_TRUE(b->hasStarted());
}

TEST_F(BicycleTest, EachPatternStepAddsAHurdle1400AlongWithAWatchOrArrowNowAndThenBehindIt) {
    launch("Bicycle_Playarea");
    Bike* b = gameAs<Bike>();
    ASSERT_NE(b, nullptr);  // still counting down: nothing moves
    // Enough steps to judge the random rates: about 40 watches and 60 arrows are to be expected.
    constexpr int kSteps = 240;
    int watchSteps = 0, arrowSteps = 0;
    for (int step = 0; step < kSteps; ++step) {
        // The spacing is measured from the hurdle that was last before the call, so its position
        // and the two list sizes are taken first. New objects are appended, which makes back() the
        // new one.
        const float last = b->hurdles().back()->getPositionX();
        const size_t watches = b->watches().size(), arrows = b->arrows().size();
        b->fun_Generate_Pattern();
        engine::Sprite* hurdle = b->hurdles().back();
        EXPECT_NEAR(hurdle->getPositionX() - last, 1400 * kSx, 1e-2);
        // Tags run on without gaps: the second hurdle has the first tag plus 1, the third the
        // first tag plus 2.
        EXPECT_EQ(hurdle->getTag(), Bike::kFirstHurdleTag + int(b->hurdles().size()) - 1);
        auto inALane = [](float y) {
            // The heights are compared exactly, so the game has to compute a lane's height just as
            // laneY() does.
            for (int lane = 1; lane <= 3; ++lane) {
                if (y == laneY(lane)) return true;
            }
            return false;
        };
        EXPECT_TRUE(inALane(hurdle->getPositionY()));
        for (auto [list, before] : {std::pair{&b->watches(), watches}, std::pair{&b->arrows(), arrows}}) {
            ASSERT_LE(list->size(), before + 1);
            if (list->size() == before) continue;
            // An offset from 200 to below 800 is less than the 1400 between hurdles, so the object
            // always lies between this hurdle and the next one.
            const float behind = list->back()->getPositionX() - hurdle->getPositionX();
            EXPECT_GE(behind, 200 * kSx);
            EXPECT_LT(behind, 800 * kSx);
            EXPECT_TRUE(inALane(list->back()->getPositionY()));
        }
        watchSteps += b->watches().size() > watches;
        arrowSteps += b->arrows().size() > arrows;
    }
    // One step in six brings a watch, one in four an arrow.
    EXPECT_NEAR(double(watchSteps) / kSteps, 1.0 / 6, 0.07);
    // The draws are random, so the share is only close to 1 / 4. With 240 steps its standard
    // deviation is about 0.028, and the tolerance is nearly three times that.
    EXPECT_NEAR(double(arrowSteps) / kSteps, 1.0 / 4, 0.08);
    EXPECT_EQ(b->watches().front()->getTag(), Bike::kFirstWatchTag);
    EXPECT_EQ(b->arrows().front()->getTag(), Bike::kFirstArrowTag);
    EXPECT_EQ(b->arrows().back()->getTag(), Bike::kFirstArrowTag + int(b->arrows().size()) - 1);
}

// A height in design units, the lane it is tested against, and whether it should count as being in
// that lane.
struct Band {
    int lane;
    float designY;
    bool in;
};

TEST_F(BicycleTest, OnlyObjectsInTheCyclistsLaneBandCount) {
    // The cases pin the edges closely: in lane 1, 299 is out and 299.5 in; in lane 2, 505 is in
    // and 505.5 out. The last two take a height that is good for one lane and test it against
    // another.
    for (const Band& c : {Band{1, 299, false}, Band{1, 299.5f, true}, Band{1, 350, true}, Band{1, 355, false},
                          Band{2, 454, false}, Band{2, 505, true}, Band{2, 505.5f, false}, Band{3, 604, false},
                          Band{3, 655, true}, Band{3, 656, false}, Band{1, 505, false}, Band{3, 350, false}}) {
        EXPECT_EQ(Bike::inLaneBand(c.lane, c.designY * kSy, kSy), c.in) << "lane " << c.lane << " y " << c.designY;
    }
}

TEST_F(BicycleTest, RidingIntoAHurdleWhileNotBoostedChangesNothingButTheHurdle) {
    Bike* b = playing();
    ASSERT_NE(b, nullptr);
    engine::Sprite* hurdle = atCyclist(b, &Bike::addHurdle, 1);
    const int ticks = var_timer, score = b->score();
    const engine::Vec2 rider = b->cyclist()->getPosition();
    const float y = hurdle->getPositionY();
    engine::trace::clearCaptured();
    // Called directly instead of waiting for a frame, so the road has not moved and the values
    // before and after can be compared exactly.
    b->fun_Check_InterSect();
    EXPECT_EQ(events("effect", "file", "Cycle passing.mp3").size(), 1u);
    EXPECT_EQ(events("effect").size(), 1u);
    // An untouched hurdle has z-order 3; the rise to 15 comes with the hit and brings it in front.
    EXPECT_EQ(hurdle->getZOrder(), 15);
    EXPECT_FALSE(b->isBoosted());
    EXPECT_TRUE(b->playClock().isScheduled("fun_backGround_Move"));
    EXPECT_EQ(var_timer, ticks);
    EXPECT_EQ(b->score(), score);
    EXPECT_EQ(b->cyclist()->getPosition(), rider);
    EXPECT_EQ(b->lane(), 1);
    harness.wait(kKnockOver);
    // It turned over and fell out of the lane band, while the road carried it on, and it was
    // hit once, although it was still by the cyclist at the next checks.
    EXPECT_FLOAT_EQ(hurdle->getRotation(), 180);
    // The fall is 100 design units, about 47 points. A lane's band is only about 50 units high, so
    // the hurdle ends up below it wherever in the band it started.
    EXPECT_NEAR(hurdle->getPositionY(), y - 100 * kSy, 1e-3);
    EXPECT_FALSE(Bike::inLaneBand(1, hurdle->getPositionY(), kSy));
    EXPECT_LT(hurdle->getPositionX(), rider.x);
    EXPECT_EQ(events("effect", "file", "Cycle passing.mp3").size(), 1u);
}

TEST_F(BicycleTest, AnObjectInAnotherLaneIsRiddenPast) {
    Bike* b = playing();
    ASSERT_NE(b, nullptr);
    // All three lie at the cyclist's x while he rides in lane 1, so the lane is the only thing
    // that keeps them from counting.
    engine::Sprite* hurdle = atCyclist(b, &Bike::addHurdle, 2);
    engine::Sprite* watch = atCyclist(b, &Bike::addWatch, 3);
    engine::Sprite* arrow = atCyclist(b, &Bike::addArrow, 2);
    const int ticks = var_timer;
    engine::trace::clearCaptured();
    b->fun_Check_InterSect();
    EXPECT_TRUE(events("effect").empty());
    EXPECT_EQ(hurdle->getZOrder(), 3);
    EXPECT_TRUE(watch->isVisible());
    EXPECT_TRUE(arrow->isVisible());
    EXPECT_EQ(var_timer, ticks);
    EXPECT_FALSE(b->isBoosted());
}

class BicycleWatchTest : public BicycleTest, public ::testing::WithParamInterface<int> {};

// All three lanes are run because the pickup does not sound the same in each of them.
INSTANTIATE_TEST_SUITE_P(Lanes, BicycleWatchTest, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "lane" + std::to_string(info.param); });

TEST_P(BicycleWatchTest, AWatchAddsFourTicksAndAFloatingPlusFour) {
    const int lane = GetParam();
    Bike* b = playing();
    ASSERT_NE(b, nullptr);
    toLane(b, lane);
    engine::Sprite* watch = atCyclist(b, &Bike::addWatch, lane);
    // Saved before the check, because the pickup moves the watch away while the label still starts
    // from this place.
    const engine::Vec2 at = watch->getPosition();
    const int ticks = var_timer;
    engine::trace::clearCaptured();
    b->fun_Check_InterSect();
    EXPECT_EQ(var_timer, ticks + 4);
    EXPECT_EQ(b->ticksLabel->getString(), std::to_string(ticks + 4));
    // In the top lane the pickup is silent.
    EXPECT_EQ(events("effect", "file", "time collect.mp3").size(), lane == 3 ? 0u : 1u);
    EXPECT_FALSE(watch->isVisible());
    // A collected watch is hidden and moved far to the left instead of being deleted, so the
    // pointer can still be read.
    EXPECT_LT(watch->getPositionX(), -100000);
    engine::LabelTTF* plus = b->plusFourLabel();
    // The waits follow the label's flight: at 0.3 s it is rising, at 0.6 s it stands 100 design
    // units higher at full size, and at 0.7 s it has gone.
    harness.wait(0.3);
    EXPECT_TRUE(plus->isVisible());
    EXPECT_NEAR(plus->getPositionX(), at.x, 1e-3);
    EXPECT_GT(plus->getPositionY(), at.y);
    harness.wait(0.3);
    EXPECT_NEAR(plus->getPositionY(), at.y + 100 * kSy, 1e-3);
    EXPECT_FLOAT_EQ(plus->getScale(), u());
    harness.wait(0.1);
    EXPECT_FALSE(plus->isVisible());
}

// The road's travel over one second, in design units, read off a marker on it.
float travel(engine::Node* marker, engine::harness::Harness& harness) {
    // The road moves to the left, so start minus end is positive. The marker must not be collected
    // meanwhile, since a pickup would move it away.
    const float x0 = marker->getPositionX();
    harness.wait(1.0);
    return (x0 - marker->getPositionX()) / kSx;
}

TEST_F(BicycleTest, AnArrowSpeedsTheRoadUpForFiveSecondsAndAHurdleEndsTheBoostEarly) {
    Bike* b = playing();
    ASSERT_NE(b, nullptr);
    // The hurdles to come are taken off the lanes (a hurdle would end the boost), and a watch
    // far ahead in the top lane, where the cyclist never goes, marks the road.
    for (engine::Sprite* hurdle : b->hurdles()) {
        // Actions still running on the hurdle are stopped first, so that none moves it again after
        // its height is set. Height 0 lies in no lane's band.
        b->playClock().stopActions(hurdle);
        hurdle->setPositionY(0);
    }
    // 5000 points are 12000 design units. Even at the boosted speed the test's nine seconds or so
    // cover less than that, so the marker is still ahead at the end.
    engine::Sprite* marker = b->addWatch(5000, laneY(3));
    harness.wait(0.5);
    const float normal = travel(marker, harness);
    EXPECT_GT(normal, 850);
    EXPECT_LT(normal, 1000);

    engine::Sprite* arrow = atCyclist(b, &Bike::addArrow, 1);
    b->fun_Check_InterSect();
    EXPECT_FALSE(arrow->isVisible());
    EXPECT_TRUE(b->isBoosted());
    harness.wait(0.3);
    const float boosted = travel(marker, harness);
    EXPECT_NEAR(boosted / normal, 1.1f, 0.02f);  // the boost's step is 220 for 200
    // 0.3, 1.0 and 3.55 s make 4.85 s since the arrow, just short of five; the 0.2 s that follow
    // take it to 5.05 s.
    harness.wait(3.55);
    EXPECT_TRUE(b->isBoosted());
    harness.wait(0.2);
    EXPECT_FALSE(b->isBoosted());  // five seconds after the arrow

    atCyclist(b, &Bike::addArrow, 1);
    b->fun_Check_InterSect();
    ASSERT_TRUE(b->isBoosted());
    // One second into the second boost, far from its natural end, so only the hurdle can be what
    // stops it.
    harness.wait(1);
    atCyclist(b, &Bike::addHurdle, 1);
    b->fun_Check_InterSect();
    EXPECT_FALSE(b->isBoosted());
    harness.wait(0.5);
    // A boost still running would add about a tenth, at least 85 units, well outside this
    // tolerance.
    EXPECT_NEAR(travel(marker, harness), normal, 30);
}

TEST_F(BicycleTest, TheSceneryGoesRoundSoTheWindowIsAlwaysCovered) {
    Bike* b = playing();
    ASSERT_NE(b, nullptr);
    for (int second = 0; second < 8; ++second) {
        harness.wait(1.0);
        // Every point along the visible width lies on a tile.
        for (float x = 0; x <= 320; x += 8) {
            bool covered = false;
            for (int i = 0; i < Bike::kTiles; ++i) {
                const engine::Rect box = b->tile(i)->boundingBox();
                // Tile boxes are in the scenery's coordinates. Converting them to the window takes
                // in the scenery's shift and the layer's 0.85 scale, which makes the visible width
                // harder to cover.
                const float left = b->scenery()->convertToWorldSpace(box.origin).x;
                const float right = b->scenery()->convertToWorldSpace(engine::Vec2(box.getMaxX(), box.origin.y)).x;
                // Half a point of slack at each side keeps rounding at a join from being taken for
                // a gap.
                covered = covered || (x >= left - 0.5f && x <= right + 0.5f);
            }
            EXPECT_TRUE(covered) << "x " << x << " after " << second + 1 << " s";
        }
    }
}

TEST_F(BicycleTest, TheScoreIsTheHurdlesPastTheLeftEdgeKnockedOverOrNot) {
    Bike* b = playing();
    ASSERT_NE(b, nullptr);
    harness.wait(kScoreTick);
    // A recount has taken place with no hurdle past the edge yet, so the 3 below comes from the
    // hurdles added next.
    ASSERT_EQ(b->score(), 0);
    for (float x : {-5.0f, -60.0f, -300.0f}) b->addHurdle(x, laneY(2));
    // Ahead of the edge and out of the cyclist's lane. In 0.55 s the road moves about 200 to 230
    // points, so this hurdle is still in the window at the next recount and must not be counted.
    b->addHurdle(280, laneY(3));
    harness.wait(kScoreTick);
    EXPECT_EQ(b->score(), 3);
    EXPECT_EQ(Current_Level_Score, 3);
    EXPECT_EQ(b->scoreLabel->getString(), "3");
    // A knocked-over hurdle scrolls on and counts once it is past the edge.
    engine::Sprite* knocked = atCyclist(b, &Bike::addHurdle, 1);
    b->fun_Check_InterSect();
    ASSERT_EQ(knocked->getZOrder(), 15);
    harness.wait(1.0);
    ASSERT_LT(knocked->getPositionX(), 0);
    // Three hurdles, the one from 280 and the knocked-over one make 5. It is a lower bound because
    // hurdles of the road's own pattern may have passed as well.
    EXPECT_GE(b->score(), 5);  // the one that was still ahead went past too
}

TEST_F(BicycleTest, WatchesKeepTheGameGoingPastSixtyTicks) {
    Bike* b = playing();
    ASSERT_NE(b, nullptr);
    const double start = harness.gameTime();
    atCyclist(b, &Bike::addWatch, 1);
    b->fun_Check_InterSect();
    ASSERT_EQ(var_timer, 64);
    // Without the watch the 60 ticks would have run out by now.
    harness.wait(60.5);
    EXPECT_EQ(b->state(), State::Playing);
    // 72.5 s in all: the 64 ticks already certain and up to two more watches of 4 ticks each.
    harness.wait(12);  // room for watches collected on the way
    ASSERT_EQ(b->state(), State::Over);
    const auto over = events("game");
    ASSERT_EQ(over.size(), 1u);
    // The game lasted a second a tick: 60, and 4 more for every watch.
    const size_t heard = events("effect", "file", "time collect.mp3").size();
    EXPECT_NEAR(over[0]["t"].get<double>() - start, 60.0 + 4.0 * double(heard), 1.1);
    EXPECT_GE(over[0]["t"].get<double>() - start, 63.5);
    EXPECT_EQ(var_timer, MiniGameFrame::kClockTicks);  // set back to 60 at the end
}

TEST_F(BicycleTest, PauseFreezesTheRoadAndTheTyres) {
    Bike* b = playing();
    ASSERT_NE(b, nullptr);
    // Lets the road and the tyres get going, so that the pause has something to stop.
    harness.wait(0.5);
    tapPause(b);
    // Taken after the pause: the newest hurdle at that moment, which must neither move nor be
    // followed by another until play goes on.
    engine::Sprite* hurdle = b->hurdles().back();
    const float x = hurdle->getPositionX(), tile = b->tile(0)->getPositionX();
    const float turn = b->tyre(0)->getRotation();
    harness.wait(1.0);
    EXPECT_FLOAT_EQ(hurdle->getPositionX(), x);
    EXPECT_FLOAT_EQ(b->tile(0)->getPositionX(), tile);
    EXPECT_FLOAT_EQ(b->tyre(0)->getRotation(), turn);
    const size_t hurdles = b->hurdles().size();
    tapNode(b->closeItem);
    harness.wait(0.5);
    EXPECT_LT(hurdle->getPositionX(), x);
    // The pattern goes on with the road: within half a second of resuming another hurdle has been
    // added.
    EXPECT_GT(b->hurdles().size(), hurdles);
}

TEST_F(BicycleTest, TheSameSeedAndTapsPlayTheSameGame) {
    // Plays 7.8 s with a fixed series of presses: up, up, down, twice over. From lane 1 that leads
    // through lanes 2, 3, 2, 3, 3 and 2, including one press at the top edge.
    auto play = [&] {
        Bike* b = playing();
        if (!b) return std::vector<float>{};
        for (int i = 0; i < 6; ++i) {
            tapNode(i % 3 == 2 ? b->downButton() : b->upButton());
            harness.wait(1.3);
        }
        // Score, clock, lane and list sizes, followed by the place of every hurdle, so a single
        // different random draw is likely to show.
        std::vector<float> state = {float(b->score()), float(var_timer), float(b->lane()),
                                    float(b->watches().size()), float(b->arrows().size())};
        for (const engine::Sprite* h : b->hurdles()) {
            state.push_back(h->getPositionX());
            state.push_back(h->getPositionY());
        }
        return state;
    };
    const std::vector<float> first = play();
    // A failed start gives an empty list. Without this check two failed runs would compare as
    // equal.
    ASSERT_FALSE(first.empty());
    relaunchClean();
    // The floats are compared exactly: the same seed, taps and time steps have to give identical
    // positions, not just close ones.
    EXPECT_EQ(play(), first);
}

}  // namespace
