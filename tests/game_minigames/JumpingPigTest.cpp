// JumpingPig: the course, the tilt, the landings and their score, the bridges, the cracks, the
// fall with its splash and the 45-second clock.
#include "MiniGameFixture.h"

#include "engine/render/TextureCache.h"
#include "minigames/JumpingPig_Playarea.h"

namespace {

using State = MiniGameFrame::State;
using Pig = JumpingPig_Playarea;

constexpr float kSx = 320.0f / 768.0f;
constexpr float kSy = 480.0f / 1024.0f;
// Each tilt reading moves by 45 points per g over 0.1 s.
constexpr double kTiltMoveOver = 0.2;
constexpr double kSplashFrame = 0.1;
constexpr double kGameOverAfterFall = 1.0;
// The pig comes down once a second from its creation on, and once just after play starts: tests
// begin past that landing, with most of a bounce to go.
constexpr double kPastFirstLanding = 0.1;

class JumpingPigTest : public MiniGameFixture {
protected:
    Pig* playing() { return startPlaying<Pig>(kJumpingPigFrame, kPastFirstLanding); }
    // A new game on a fresh install (for tables whose cases each end a game).
    Pig* freshGame() {
        relaunchClean();
        Pig* g = playing();
        engine::trace::clearCaptured();
        return g;
    }
    // Scrolls the course so that the pig stands over stone i.
    static void standOn(Pig* g, int i) {
        const engine::Vec2 stone = g->stone(i)->getPosition();
        g->world()->setPosition(0, g->pig()->getPositionY() - stone.y);
        g->pig()->setPositionX(stone.x);
    }
    // Scrolls the course so that a node of the course lies `designAbove` design units above the pig.
    static void putAbovePig(Pig* g, engine::Node* node, float designAbove) {
        g->world()->setPositionY(g->pig()->getPositionY() + designAbove * kSy - node->getPositionY());
    }
    static engine::Texture2D* texture(const char* file) { return engine::TextureCache::instance().addImage(file); }
    static float u() { return (kSx + kSy) / 2; }
};

TEST_F(JumpingPigTest, TheStonesZigzagAndAfterEveryTenthTheWayGoesOnOverABridge) {
    launch("JumpingPig_Playarea");
    Pig* g = gameAs<Pig>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->stone(0)->getPosition(), metrics::designPoint(537, 513));
    EXPECT_FLOAT_EQ(g->stone(0)->getScale(), u());
    for (int i = 1; i < Pig::kStones; ++i) {
        SCOPED_TRACE("stone " + std::to_string(i));
        const engine::Vec2 at = g->stone(i)->getPosition(), before = g->stone(i - 1)->getPosition();
        // Odd stones stand in the left column, even ones in the right.
        EXPECT_NEAR(at.x - before.x, (i % 2 ? -300 : 300) * kSx, 1e-3);
        const float rise = i % 10 == 0 ? g->bridge(i / 10 - 1)->getPositionY() + 701 * kSy - before.y : 200 * kSy;
        EXPECT_NEAR(at.y - before.y, rise, 1e-2);
        EXPECT_GE(g->stone(i)->getScale(), 0.7f * u() - 1e-6f);
        EXPECT_LE(g->stone(i)->getScale(), u() + 1e-6f);
    }
    for (int b = 0; b < 7; ++b) {
        SCOPED_TRACE("bridge " + std::to_string(b));
        EXPECT_FLOAT_EQ(g->bridge(b)->getPositionX(), 160);
        EXPECT_NEAR(g->bridge(b)->getPositionY(), g->stone(10 * b + 8)->getPositionY() + 901 * kSy, 1e-2);
        EXPECT_NEAR(g->bridgeEnd(b)->getPositionY(), g->bridge(b)->getPositionY() + 400 * kSy, 1e-2);
        EXPECT_FALSE(g->bridgeEnd(b)->isVisible());
        EXPECT_EQ(g->bridge(b)->getChildrenCount(), size_t(Pig::kCracksPerBridge));
    }
    for (int k = 1; k < Pig::kBackgrounds; ++k) {
        const engine::Sprite* below = g->background(k - 1);
        EXPECT_NEAR(g->background(k)->getPositionY() - below->getPositionY(), below->boundingBox().size.height, 1e-2);
    }
}

TEST_F(JumpingPigTest, TheEighthBridgeIsNeverPlacedAndLiesFarOutsideTheWindow) {
    Pig* g = playing();
    ASSERT_NE(g, nullptr);
    const engine::Vec2 off = metrics::designPoint(Pig::kOffCourse.x, Pig::kOffCourse.y);
    EXPECT_EQ(g->bridge(7)->getPosition(), off);
    EXPECT_EQ(g->bridgeEnd(7)->getPosition(), off);
    // However far the course scrolls, it only scrolls down: the bridge stays to the right.
    harness.tilt(0.3, 0.8, -0.5);
    harness.wait(0.5);
    harness.tiltOff();
    EXPECT_FLOAT_EQ(g->world()->getPositionX(), 0);
    EXPECT_GT(g->bridge(7)->boundingBox().getMinX(), 320 * 3);
}

struct Reading {
    const char* name;
    double ax, ay;
    bool moves;
};

class JumpingPigTiltTest : public JumpingPigTest, public ::testing::WithParamInterface<Reading> {};

INSTANTIATE_TEST_SUITE_P(Readings, JumpingPigTiltTest,
                         ::testing::Values(Reading{"forward", 0, 0.5, true}, Reading{"right", 0.4, 0, true},
                                           Reading{"leftAndForward", -0.3, 0.2, true},
                                           Reading{"backAndRight", 0.4, -0.2, false},
                                           Reading{"backOnly", 0, -0.6, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(JumpingPigTiltTest, SidewaysTiltMovesThePigAndForwardTiltTheCourse) {
    const Reading& r = GetParam();
    Pig* g = playing();
    ASSERT_NE(g, nullptr);
    const float x0 = g->pig()->getPositionX(), y0 = g->world()->getPositionY();
    harness.tilt(r.ax, r.ay, -0.8);
    harness.frame();
    harness.tiltOff();
    harness.wait(kTiltMoveOver);
    EXPECT_NEAR(g->pig()->getPositionX() - x0, r.moves ? r.ax * 45 : 0, 1e-3);
    EXPECT_NEAR(g->world()->getPositionY() - y0, r.moves ? -r.ay * 45 : 0, 1e-3);
    EXPECT_FLOAT_EQ(g->pig()->getPositionY(), metrics::designPoint(380, 146).y);
}

TEST_F(JumpingPigTest, ASteadyTiltKeepsTheCourseComing) {
    Pig* g = playing();
    ASSERT_NE(g, nullptr);
    harness.tilt(0, 0.5, -0.8);
    harness.wait(0.5);
    // Every reading sets the course 45 · 0.5 points further away, to be reached in 0.1 s.
    EXPECT_NEAR(g->world()->getPositionY(), -0.5 * 45 / 0.1 * 0.5, 45 * 0.5 / 6 + 1e-3);
}

TEST_F(JumpingPigTest, APigLeavingTheWindowComesBackOnTheOtherSide) {
    Pig* g = playing();
    ASSERT_NE(g, nullptr);
    g->pig()->setPositionX(330);
    harness.tilt(0.2, 0, -0.9);
    harness.frame();
    harness.tiltOff();
    harness.wait(kTiltMoveOver);
    EXPECT_NEAR(g->pig()->getPositionX(), 0.2 * 45, 1e-3);
    g->pig()->setPositionX(-5);
    harness.tilt(-0.2, 0, -0.9);
    harness.frame();
    harness.tiltOff();
    harness.wait(kTiltMoveOver);
    EXPECT_NEAR(g->pig()->getPositionX(), 320 - 0.2 * 45, 1e-3);
}

TEST_F(JumpingPigTest, TheTiltIsOffBeforePlayWhilePausedAndAtTheGameOver) {
    launch("JumpingPig_Playarea");
    Pig* g = gameAs<Pig>();
    ASSERT_NE(g, nullptr);
    auto tiltChangesNothing = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_FALSE(g->isAccelerometerEnabled());
        const float x0 = g->pig()->getPositionX(), y0 = g->world()->getPositionY();
        harness.tilt(0.5, 0.5, -0.7);
        harness.wait(0.3);
        harness.tiltOff();
        EXPECT_FLOAT_EQ(g->pig()->getPositionX(), x0);
        EXPECT_FLOAT_EQ(g->world()->getPositionY(), y0);
    };
    tiltChangesNothing("countdown");
    harness.wait(kCountdown);
    ASSERT_EQ(g->state(), State::Playing);
    EXPECT_TRUE(g->isAccelerometerEnabled());
    tapPause(g);
    tiltChangesNothing("paused");
    tapNode(g->closeItem);
    EXPECT_TRUE(g->isAccelerometerEnabled());
    runClockOut(g);
    ASSERT_EQ(g->state(), State::Over);
    tiltChangesNothing("game over");
}

struct Miss {
    float designMoved;
    bool falls;
};

TEST_F(JumpingPigTest, AMissIsForgivenWhileTheCourseHasMovedLessThan130DesignUnits) {
    for (const Miss& m : {Miss{0, false}, Miss{60, false}, Miss{129.5f, false}, Miss{130.5f, true}, Miss{400, true}}) {
        SCOPED_TRACE(m.designMoved);
        Pig* g = freshGame();
        ASSERT_NE(g, nullptr);
        g->world()->setPositionY(-m.designMoved * kSy);
        g->pig()->setPositionX(8);  // between the columns of stones: no stone under it
        g->chkIntersect();
        EXPECT_EQ(g->hasFallen(), m.falls);
        EXPECT_EQ(events("effect", "file", "pig falled in water.mp3").size(), m.falls ? 1u : 0u);
    }
}

TEST_F(JumpingPigTest, ALandingCracksTheStoneAndShowsItsBurst) {
    Pig* g = playing();
    ASSERT_NE(g, nullptr);
    standOn(g, 0);
    const float scale = g->stone(0)->getScale();
    engine::trace::clearCaptured();
    g->chkIntersect();
    EXPECT_FALSE(g->hasFallen());
    EXPECT_EQ(events("effect", "file", "break wood jump.mp3").size(), 1u);
    EXPECT_EQ(g->stone(0)->getTexture(), texture("jumping_stone_2.png"));
    EXPECT_TRUE(g->burst(0)->isVisible());
    EXPECT_EQ(g->score(), 2);
    EXPECT_EQ(g->scoreLabel->getString(), "2");
    EXPECT_EQ(Current_Level_Score, 2);
    harness.wait(0.12);
    EXPECT_NEAR(g->stone(0)->getScale(), scale - 0.1f, 0.02f);  // it dips under the pig
    harness.wait(0.2);
    EXPECT_FLOAT_EQ(g->stone(0)->getScale(), scale);
    harness.wait(0.3);
    EXPECT_FALSE(g->burst(0)->isVisible());
}

struct Hop {
    const char* name;
    int from, to;
    int secondScore;  // the points the second landing adds
};

class JumpingPigScoreTest : public JumpingPigTest, public ::testing::WithParamInterface<Hop> {};

// Stones are 200 design units (93.75 points) apart in height: the next stone is not real
// progress, the one after it is.
INSTANTIATE_TEST_SUITE_P(Hops, JumpingPigScoreTest,
                         ::testing::Values(Hop{"theSameSpotTwice", 2, 2, 0}, Hop{"theNextStone", 2, 3, 0},
                                           Hop{"twoStonesOn", 2, 4, 2}, Hop{"overTheBridge", 9, 10, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(JumpingPigScoreTest, ALandingScoresOnlyAfterTheCourseMovedMoreThan120Points) {
    const Hop& hop = GetParam();
    Pig* g = playing();
    ASSERT_NE(g, nullptr);
    standOn(g, hop.from);
    g->chkIntersect();
    ASSERT_EQ(g->score(), 2);
    EXPECT_EQ(g->lastScoringPosition(), g->world()->getPosition());
    standOn(g, hop.to);
    g->chkIntersect();
    EXPECT_FALSE(g->hasFallen());
    EXPECT_EQ(g->score(), 2 + hop.secondScore);
    EXPECT_EQ(g->scoreLabel->getString(), std::to_string(2 + hop.secondScore));
}

TEST_F(JumpingPigTest, EveryBounceEndsWithALandingCheck) {
    Pig* g = playing();
    ASSERT_NE(g, nullptr);
    standOn(g, 0);
    engine::trace::clearCaptured();
    harness.wait(3.05);
    // Once a second the pig comes down on the stone; only the first landing scores.
    EXPECT_EQ(events("effect", "file", "break wood jump.mp3").size(), 3u);
    EXPECT_EQ(g->score(), 2);
    EXPECT_GE(g->pig()->getScale(), 0.7f * u() - 1e-4f);
    EXPECT_LE(g->pig()->getScale(), 1.1f * u() + 1e-4f);
}

struct Reach {
    float designAbove;
    bool mounts;
};

TEST_F(JumpingPigTest, ABridgeUpTo400DesignUnitsAboveThePigIsMounted) {
    for (const Reach& r : {Reach{-0.5f, false}, Reach{0.5f, true}, Reach{200, true}, Reach{399.5f, true},
                           Reach{400.5f, false}}) {
        SCOPED_TRACE(r.designAbove);
        Pig* g = freshGame();
        ASSERT_NE(g, nullptr);
        g->pig()->setPositionX(20);  // clear of the cracks
        putAbovePig(g, g->bridge(0), r.designAbove);
        g->chkIntersect();
        EXPECT_EQ(g->isOnBridge(), r.mounts);
        EXPECT_EQ(g->isSliding(), r.mounts);
        EXPECT_NE(g->hasFallen(), r.mounts);  // off the bridge there is no stone either
        const auto slide = events("effect", "file", "pig_slide.mp3");
        ASSERT_EQ(slide.size(), r.mounts ? 1u : 0u);
        if (r.mounts) {
            EXPECT_EQ(slide[0]["loop"], true);
            EXPECT_EQ(g->playClock().runningActions(g->pig()), 0u);  // it stops bouncing
        }
    }
}

struct Pass {
    float designPast;  // how far the pig is past the end marker
    bool ends;
};

TEST_F(JumpingPigTest, TheSlideEndsOnlyWhenThePigHasPassedTheEndMarkerByAtMost50DesignUnits) {
    Pig* g = playing();
    ASSERT_NE(g, nullptr);
    g->pig()->setPositionX(20);
    for (const Pass& p : {Pass{-0.5f, false}, Pass{50.5f, false}, Pass{0.5f, true}, Pass{49.5f, true}, Pass{25, true}}) {
        SCOPED_TRACE(p.designPast);
        putAbovePig(g, g->bridge(0), 100);
        g->chkIntersect();
        ASSERT_TRUE(g->isSliding());
        engine::trace::clearCaptured();
        putAbovePig(g, g->bridgeEnd(0), -p.designPast);
        harness.frame();
        EXPECT_EQ(g->isSliding(), !p.ends);
        EXPECT_EQ(g->isOnBridge(), !p.ends);
        EXPECT_EQ(events("effect", "op", "stopAll").size(), p.ends ? 1u : 0u);  // the slide's loop ends
        EXPECT_EQ(g->playClock().runningActions(g->pig()) > 0, p.ends);          // bouncing again
        EXPECT_FALSE(g->hasFallen());
    }
}

struct Fall {
    const char* name;
    bool byCrack;
};

class JumpingPigFallTest : public JumpingPigTest, public ::testing::WithParamInterface<Fall> {};

INSTANTIATE_TEST_SUITE_P(Falls, JumpingPigFallTest, ::testing::Values(Fall{"onACrack", true}, Fall{"offTheStones", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(JumpingPigFallTest, ThePigSplashesIntoTheWaterAndTheGameEndsASecondLater) {
    const Fall& f = GetParam();
    Pig* g = playing();
    ASSERT_NE(g, nullptr);
    engine::trace::clearCaptured();
    if (f.byCrack) {
        // The pig right over the second crack of bridge 0.
        engine::Sprite* bridge = g->bridge(0);
        const engine::Vec2 crack = bridge->convertToWorldSpace(Pig::crackPosition(1, bridge->getContentSize()));
        g->world()->setPositionY(g->world()->getPositionY() + g->pig()->getPositionY() - crack.y);
        g->pig()->setPositionX(crack.x);
        harness.frame();
    } else {
        g->world()->setPositionY(-300 * kSy);
        g->pig()->setPositionX(8);
        g->chkIntersect();
    }
    ASSERT_TRUE(g->hasFallen());
    const auto effects = events("effect");
    ASSERT_FALSE(effects.empty());
    // A crack stops every sound first (the slide's loop among them); a miss does not.
    EXPECT_EQ(effects.front()["op"], f.byCrack ? "stopAll" : "play");
    EXPECT_EQ(effects.back()["file"], "pig falled in water.mp3");
    EXPECT_EQ(g->splash()->getPosition(), g->pig()->getPosition());

    for (int frame = 1; frame <= 6; ++frame) {
        harness.wait(kSplashFrame / 2 + (frame == 1 ? 0 : kSplashFrame / 2));
        const std::string file = "jumpingpig_water_" + std::to_string(frame) + ".png";
        EXPECT_EQ(g->splash()->getTexture(), texture(file.c_str())) << file;
    }
    EXPECT_FLOAT_EQ(g->pig()->getScale(), 0);
    EXPECT_EQ(g->state(), State::Playing);
    // Tilting no longer moves the pig once it has fallen.
    const float x = g->pig()->getPositionX();
    harness.tilt(0.5, 0.2, -0.8);
    harness.wait(kGameOverAfterFall - 0.5);
    harness.tiltOff();
    EXPECT_FLOAT_EQ(g->pig()->getPositionX(), x);
    ASSERT_EQ(g->state(), State::Over);
    EXPECT_FALSE(g->isAccelerometerEnabled());
    ASSERT_EQ(events("game").size(), 1u);
    EXPECT_EQ(events("game")[0]["name"], "JumpingPig_Playarea");
}

TEST_F(JumpingPigTest, ThePigSlidesSafelyPastTheCracksAlongTheBridgesSide) {
    Pig* g = playing();
    ASSERT_NE(g, nullptr);
    // The left column of stones leads onto the bridge clear of its cracks.
    g->pig()->setPositionX(g->stone(9)->getPositionX());
    putAbovePig(g, g->bridge(0), 360);
    harness.wait(1.05);  // the bounce comes down on it
    ASSERT_TRUE(g->isSliding());
    harness.tilt(0, 0.5, -0.8);
    harness.wait(2.5);
    harness.tiltOff();
    EXPECT_FALSE(g->hasFallen());
    EXPECT_FALSE(g->isSliding());  // it passed the end marker and bounces on
}

TEST_F(JumpingPigTest, FortyFiveSecondsOfPlayRunTheSixtyTicksOut) {
    Pig* g = playing();
    ASSERT_NE(g, nullptr);
    // Play began at 4.0 s: 44.8 s from here is 44.95 s of play.
    harness.wait(44.8);
    EXPECT_EQ(g->state(), State::Playing);  // on the start pad the pig never falls
    EXPECT_EQ(g->ticks(), 1);
    harness.wait(0.2);
    ASSERT_EQ(g->state(), State::Over);
    EXPECT_EQ(g->ticks(), MiniGameFrame::kClockTicks);  // the clock is set back to 60
    ASSERT_EQ(events("game").size(), 1u);
    EXPECT_EQ(events("game")[0]["ticks"], 0);
}

TEST_F(JumpingPigTest, TheSameSeedAndReadingsPlayTheSameGame) {
    auto play = [&] {
        Pig* g = playing();
        if (!g) return std::vector<float>{};
        for (double ax : {0.3, -0.4, 0.2}) {
            harness.tilt(ax, 0.25, -0.8);
            harness.wait(0.7);
        }
        harness.tiltOff();
        harness.wait(1.5);
        std::vector<float> state = {g->world()->getPositionY(), g->pig()->getPositionX(), float(g->score()),
                                    g->hasFallen() ? 1.0f : 0.0f};
        for (int i = 0; i < 12; ++i) state.push_back(g->stone(i)->getScale());
        return state;
    };
    const std::vector<float> first = play();
    ASSERT_FALSE(first.empty());
    relaunchClean();
    EXPECT_EQ(play(), first);
}

}  // namespace
