// ShootTheJelly: the character and its aim, the heights that rule aiming, shooting and hitting,
// one ball at a time, one jelly per ball, and the two endings.
#include "ShooterFixture.h"

#include <iterator>

#include "minigames/ShootTheJelly_Playarea.h"

namespace {

using State = MiniGameFrame::State;
using Part = ShootTheJelly_Playarea::Part;
using engine::Sprite;
using engine::Vec2;

class ShootTheJellyTest : public ShooterFixture {
protected:
    ShootTheJelly_Playarea* playing() {
        return ShooterFixture::playing<ShootTheJelly_Playarea>("ShootTheJelly_Playarea");
    }
    // No jellies fall: the game only ends when a test wants it to.
    static void noJellies(ShootTheJelly_Playarea* j) {
        j->unschedule(schedule_selector(ShootTheJelly_Playarea::Create_Jelly));
    }
    static void hold(ShootTheJelly_Playarea* j, Sprite* piece, Vec2 at) { ShooterFixture::hold(j->motion(), piece, at); }
    static int jellyAt(ShootTheJelly_Playarea* j, Vec2 at) {
        j->Create_Jelly();
        const int k = j->jellyCount() - 1;
        hold(j, j->jelly(k), at);
        return k;
    }
    // A ball fired by a touch that stays down; returns its index.
    int fire(ShootTheJelly_Playarea* j, Vec2 touch) {
        const int before = j->ballCount();
        harness.down(touch.x, touch.y);
        EXPECT_EQ(j->ballCount(), before + 1);
        return j->ballCount() - 1;
    }
    // Lets every ball go, out of the world, so that the next touch may fire.
    static void clearBalls(ShootTheJelly_Playarea* j) {
        for (int b = 0; b < j->ballCount(); ++b) shooter::retire(j->ball(b), j->motion());
    }
    // The unit vector the character faces along: straight up turned by its rotation.
    static Vec2 facing(ShootTheJelly_Playarea* j) { return heading(j->characterLayer->getRotation()); }
    static Vec2 muzzle(ShootTheJelly_Playarea* j) {
        return j->convertToNodeSpace(j->part(Part::Gun)->convertToWorldSpace(j->muzzleMarker->getPosition()));
    }
    static Vec2 farPoint(ShootTheJelly_Playarea* j) {
        return j->convertToNodeSpace(j->characterLayer->convertToWorldSpace(j->aimMarker->getPosition()));
    }
    // How far a point lies to the side of the line from `from` along `along` (a unit vector).
    static float beside(Vec2 point, Vec2 from, Vec2 along) {
        const Vec2 d = point - from;
        return std::abs(d.x * along.y - d.y * along.x);
    }
    static size_t kills() { return effects("Monster  kill (1).mp3") + effects("Monster  kill (2).mp3"); }
};

TEST_F(ShootTheJellyTest, TheCharacterStandsAtTheBottomCentreInSeparatePartsThatIdle) {
    launch("ShootTheJelly_Playarea");
    auto* j = gameAs<ShootTheJelly_Playarea>();
    ASSERT_NE(j, nullptr);
    struct Case {
        Part part;
        Vec2 at;
        float swing;  // design units up first (negative: down first); 0 for the parts that swell
    } cases[] = {
        {Part::Shoes, {394, 231}, -2},     {Part::Cloth, {393.023224f, 147.613342f}, 0},
        {Part::LeftHand, {377, 212}, 3},   {Part::RightHand, {440, 210}, 3},
        {Part::Gun, {430, 271}, 3},        {Part::Hair, {393, 169}, 0},
    };
    EXPECT_EQ(j->characterLayer->getAnchorPoint(), Vec2(0.5f, 0.1f));
    EXPECT_FLOAT_EQ(j->part(Part::LeftHand)->getRotation(), 35);
    EXPECT_EQ(j->muzzleMarker->getParent(), j->part(Part::Gun));
    EXPECT_FALSE(j->muzzleMarker->isVisible());
    // The aiming marker stands far above the window, straight ahead of the muzzle.
    const Vec2 muzzleInCharacter =
        j->characterLayer->convertToNodeSpace(j->part(Part::Gun)->convertToWorldSpace(j->muzzleMarker->getPosition()));
    EXPECT_FLOAT_EQ(j->aimMarker->getPositionX(), muzzleInCharacter.x);
    EXPECT_FLOAT_EQ(j->aimMarker->getPositionY(), designY(1500));
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.part));
        EXPECT_EQ(j->part(c.part)->getParent(), j->characterLayer);
        EXPECT_EQ(j->part(c.part)->getPosition(), design(c.at.x, c.at.y));
    }
    // Over the countdown each part swings its own way and back, or swells and shrinks.
    std::vector<float> first(std::size(cases), 0), highest(std::size(cases), -1e9f), lowest(std::size(cases), 1e9f);
    for (int frame = 0; frame < 60; ++frame) {
        harness.frame();
        for (size_t i = 0; i < std::size(cases); ++i) {
            Sprite* part = j->part(cases[i].part);
            const float v = cases[i].swing == 0 ? part->getScaleX() : part->getPositionY() - designY(cases[i].at.y);
            if (first[i] == 0 && cases[i].swing != 0) first[i] = v;
            highest[i] = std::max(highest[i], v);
            lowest[i] = std::min(lowest[i], v);
        }
    }
    const float u = metrics::average();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(int(cases[i].part));
        const float swing = std::abs(cases[i].swing) * j->sy;
        if (cases[i].swing == 0) {
            EXPECT_NEAR(highest[i], u * 1.05f, 2e-3);
            EXPECT_FLOAT_EQ(j->part(cases[i].part)->getScaleX(), j->part(cases[i].part)->getScaleY());
        } else {
            EXPECT_EQ(first[i] > 0, cases[i].swing > 0);  // the first half of the swing
            EXPECT_NEAR(highest[i], swing, 0.15);
            EXPECT_NEAR(lowest[i], -swing, 0.15);
        }
    }
}

TEST_F(ShootTheJellyTest, TheTouchsHeightDecidesWhetherItAimsAndWhetherItShoots) {
    ShootTheJelly_Playarea* j = playing();
    ASSERT_NE(j, nullptr);
    noJellies(j);
    struct Case {
        Vec2 touch;  // design point
        bool aims, shoots;
    } cases[] = {
        {{600, 150}, false, false}, {{200, 310}, false, false}, {{200, 311}, true, true},
        {{600, 500}, true, true},   {{100, 869}, true, true},   {{500, 870}, true, false},
        {{250, 950}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.touch.y);
        clearBalls(j);
        const Vec2 touch = design(c.touch.x, c.touch.y);
        const float turned = j->characterLayer->getRotation();
        const int balls = j->ballCount();
        engine::trace::clearCaptured();
        harness.down(touch.x, touch.y);
        if (c.aims) {
            EXPECT_LT(beside(touch, muzzle(j), facing(j)), 0.05f);  // the gun points at the touch
        } else {
            EXPECT_EQ(j->characterLayer->getRotation(), turned);
        }
        const float aimed = j->characterLayer->getRotation();
        // Aiming also sets the character's shooting animations over its idle ones.
        EXPECT_EQ(j->part(Part::Gun)->numberOfRunningActions(), c.aims ? 2u : 1u);
        EXPECT_EQ(j->ballCount(), balls + (c.shoots ? 1 : 0));
        EXPECT_EQ(effects("gun shot.mp3"), c.shoots ? 1u : 0u);
        EXPECT_EQ(bursts(j, 10).size(), size_t(j->ballCount()));  // a muzzle flash for every ball
        // A moving finger aims by the same rule.
        const Vec2 low = design(c.touch.x, 200), high = design(700, 700);
        harness.move(low.x, low.y);
        EXPECT_EQ(j->characterLayer->getRotation(), aimed);
        harness.move(high.x, high.y);
        EXPECT_LT(beside(high, muzzle(j), facing(j)), 0.05f);
        harness.up(high.x, high.y);
    }
}

TEST_F(ShootTheJellyTest, ABallFliesFromTheMuzzleToTheFarAimingPoint) {
    ShootTheJelly_Playarea* j = playing();
    ASSERT_NE(j, nullptr);
    noJellies(j);
    const Vec2 touch = design(250, 600);
    const int b = fire(j, touch);
    Sprite* ball = j->ball(b);
    const Vec2 muzzle = j->convertToNodeSpace(j->part(Part::Gun)->convertToWorldSpace(j->muzzleMarker->getPosition()));
    const Vec2 far = j->convertToNodeSpace(j->characterLayer->convertToWorldSpace(j->aimMarker->getPosition()));
    EXPECT_LT(ball->getPosition().distance(muzzle), 0.5f);  // the gun has bobbed on by a frame
    EXPECT_EQ(ball->getTag(), ShootTheJelly_Playarea::kFirstBallTag + b);
    harness.up(touch.x, touch.y);
    harness.wait(ShootTheJelly_Playarea::kFlight);
    EXPECT_EQ(ball->getPosition(), far);
    EXPECT_FALSE(ball->isVisible());  // out of sight for good
    EXPECT_GT(far.y, j->winSize.height);
    EXPECT_LT(far.x, design(384, 0).x);  // turned to the left, as the touch was
}

TEST_F(ShootTheJellyTest, ABallFliesThroughTheTouchedPoint) {
    ShootTheJelly_Playarea* j = playing();
    ASSERT_NE(j, nullptr);
    noJellies(j);
    // Near and far, straight ahead and out at both sides, where the jellies fall.
    const Vec2 touches[] = {design(384, 500), design(384, 860), design(600, 400), design(700, 700),
                            design(740, 320), design(450, 340), design(150, 400), design(100, 800),
                            design(40, 330),  design(300, 620)};
    for (const Vec2& touch : touches) {
        SCOPED_TRACE(testing::Message() << "touch " << touch.x << ", " << touch.y);
        clearBalls(j);
        const int b = fire(j, touch);
        const Vec2 from = j->ball(b)->getPosition();
        const Vec2 along = unit(farPoint(j) - from);
        EXPECT_LT(beside(touch, from, along), 0.5f);
        EXPECT_GT((touch - from).dot(along), -5.0f);  // not behind the gun (the lowest touches are level with it)
        harness.up(touch.x, touch.y);
    }
}

TEST_F(ShootTheJellyTest, RapidTapsFireOneBallUntilThePreviousHasPassedDesignHeight612) {
    ShootTheJelly_Playarea* j = playing();
    ASSERT_NE(j, nullptr);
    noJellies(j);
    const Vec2 touch = design(400, 640);
    int refused = 0;
    for (int tap = 0; tap < 40; ++tap) {
        const int balls = j->ballCount();
        const bool free = balls == 0 || j->ball(balls - 1)->getPositionY() >= designY(612);
        harness.tap(touch.x, touch.y);
        EXPECT_EQ(j->ballCount(), balls + (free ? 1 : 0)) << "tap " << tap;
        refused += free ? 0 : 1;
    }
    EXPECT_GE(j->ballCount(), 2);
    EXPECT_GT(refused, 0);
    // A ball that leaves the world on a hit frees the next one at once.
    clearBalls(j);
    const int b = fire(j, touch);
    harness.up(touch.x, touch.y);
    harness.tap(touch.x, touch.y);
    ASSERT_EQ(j->ballCount(), b + 1);  // still low: refused
    const int k = jellyAt(j, j->ball(b)->getPosition());
    harness.frame();
    ASSERT_TRUE(retired(j->jelly(k)));
    fire(j, touch);
}

TEST_F(ShootTheJellyTest, AJellyHighAboveDesignHeight900IsNotDestroyed) {
    ShootTheJelly_Playarea* j = playing();
    ASSERT_NE(j, nullptr);
    noJellies(j);
    struct Case {
        float y;  // design
        bool destroyed;
    } cases[] = {{899.5f, true}, {900, false}, {980, false}, {600, true}};
    int score = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        clearBalls(j);
        const Vec2 at = design(300, c.y);
        const int k = jellyAt(j, at);
        const int b = fire(j, design(384, 500));
        hold(j, j->ball(b), at);
        engine::trace::clearCaptured();
        const size_t before = bursts(j, shooter::kExplosionZ).size();
        harness.up(at.x, at.y);  // one frame: one hit test
        score += c.destroyed ? 2 : 0;
        EXPECT_EQ(j->score(), score);
        EXPECT_EQ(j->scoreLabel->getString(), std::to_string(score));
        EXPECT_EQ(retired(j->jelly(k)), c.destroyed);
        EXPECT_EQ(retired(j->ball(b)), c.destroyed);
        EXPECT_EQ(kills(), c.destroyed ? 1u : 0u);
        EXPECT_EQ(bursts(j, shooter::kExplosionZ).size(), before + (c.destroyed ? 1 : 0));
        if (!c.destroyed) hold(j, j->jelly(k), design(300, 2000));
    }
}

TEST_F(ShootTheJellyTest, OneBallDestroysOneJellyTheLowerTag) {
    ShootTheJelly_Playarea* j = playing();
    ASSERT_NE(j, nullptr);
    noJellies(j);
    const Vec2 at = design(420, 640);
    const int earlier = jellyAt(j, at + Vec2(5, -3));
    const int later = jellyAt(j, at);
    const int b = fire(j, design(384, 500));
    hold(j, j->ball(b), at);
    harness.up(at.x, at.y);
    EXPECT_EQ(j->score(), 2);
    EXPECT_TRUE(retired(j->jelly(earlier)));
    EXPECT_TRUE(retired(j->ball(b)));
    EXPECT_TRUE(j->jelly(later)->isVisible());
    EXPECT_EQ(j->jelly(later)->getPosition(), at);
    harness.wait(0.2);
    EXPECT_EQ(j->score(), 2);
}

TEST_F(ShootTheJellyTest, AJellyEveryOnePointSevenSecondsFallsFromAboveTheWindowInSevenToTwelve) {
    ShootTheJelly_Playarea* j = playing();
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->jellyCount(), 0);
    harness.wait(1.7 * 3);  // three made by now (the first after 1.7 s)
    ASSERT_EQ(j->jellyCount(), 3);
    const float top = designY(1200), bottom = designY(100);
    std::vector<float> before;
    for (int k = 0; k < 3; ++k) {
        Sprite* jelly = j->jelly(k);
        EXPECT_EQ(jelly->getTag(), ShootTheJelly_Playarea::kFirstJellyTag + k);
        EXPECT_GE(jelly->getPositionX(), design(100, 0).x - 1e-3f);
        EXPECT_LE(jelly->getPositionX(), design(700, 0).x + 1e-3f);
        EXPECT_LT(jelly->getPositionY(), top);
        before.push_back(jelly->getPositionY());
    }
    harness.wait(1.0);
    for (int k = 0; k < 3; ++k) {
        const double fall = (top - bottom) / (before[size_t(k)] - j->jelly(k)->getPositionY());
        EXPECT_NEAR(fall, std::round(fall), 0.02) << "jelly " << k;
        EXPECT_GE(std::lround(fall), 7);
        EXPECT_LE(std::lround(fall), 12);
    }
    j->Create_Jelly();
    EXPECT_EQ(j->jelly(3)->getPositionY(), top);  // made above the window
}

TEST_F(ShootTheJellyTest, TheGameEndsAtOnceWhenAJellyReachesTheCharacter) {
    ShootTheJelly_Playarea* j = playing();
    ASSERT_NE(j, nullptr);
    const float zone = designY(350);
    float lowest = 1e9f;
    for (int frame = 0; frame < 60 * 14 && j->state() == State::Playing; ++frame) {
        lowest = 1e9f;
        for (int k = 0; k < j->jellyCount(); ++k) lowest = std::min(lowest, j->jelly(k)->getPositionY());
        EXPECT_GT(lowest, zone);
        harness.frame();
    }
    ASSERT_EQ(j->state(), State::Over);
    float reached = 1e9f;
    for (int k = 0; k < j->jellyCount(); ++k) {
        reached = std::min(reached, j->jelly(k)->getPositionY());
        EXPECT_FALSE(j->jelly(k)->isVisible());
    }
    EXPECT_LE(reached, zone);
    EXPECT_GT(reached, zone - 10);  // ended on the step it got there
    const auto over = events("game");
    ASSERT_EQ(over.size(), 1u);
    EXPECT_EQ(over[0]["ticks"], j->ticks());
    EXPECT_GT(j->ticks(), 0);
    EXPECT_TRUE(j->pauseLayer->isVisible());
    // Nothing goes on behind the panel: no tick, no new jelly, no fall.
    const int ticks = j->ticks(), jellies = j->jellyCount();
    const Vec2 lastAt = j->jelly(jellies - 1)->getPosition();
    harness.wait(2.0);
    EXPECT_EQ(j->ticks(), ticks);
    EXPECT_EQ(j->jellyCount(), jellies);
    EXPECT_EQ(j->jelly(jellies - 1)->getPosition(), lastAt);
}

TEST_F(ShootTheJellyTest, TheClocksEndHidesEveryJelly) {
    ShootTheJelly_Playarea* j = playing();
    ASSERT_NE(j, nullptr);
    harness.wait(3.5);
    ASSERT_EQ(j->jellyCount(), 2);
    runClockOut(j);
    ASSERT_EQ(j->state(), State::Over);
    for (int k = 0; k < j->jellyCount(); ++k) EXPECT_FALSE(j->jelly(k)->isVisible());
}

TEST_F(ShootTheJellyTest, ThePauseButtonIsTestedAsTheTouchEndsAndEveryEndRestsTheCharacter) {
    ShootTheJelly_Playarea* j = playing();
    ASSERT_NE(j, nullptr);
    noJellies(j);
    // A press in the play area: the parts shoot, then go back to rest when the finger lifts.
    const Vec2 touch = design(500, 600);
    harness.down(touch.x, touch.y);
    harness.wait(0.1);
    harness.up(touch.x, touch.y);
    for (int p = 0; p < ShootTheJelly_Playarea::kParts; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(j->part(Part(p))->numberOfRunningActions(), 1u);  // the idle animation only
        EXPECT_EQ(j->part(Part(p))->getPosition(), j->restPosition(Part(p)));
    }
    EXPECT_EQ(j->restPosition(Part::Cloth), design(391, 151));

    const Vec2 pause = engine::harness::Harness::centreOf(j->pauseButton);
    engine::trace::clearCaptured();
    harness.down(pause.x, pause.y);
    EXPECT_EQ(j->state(), State::Playing);
    EXPECT_EQ(j->ballCount(), 1);  // above design height 870: aimed, not fired
    harness.up(pause.x, pause.y);
    EXPECT_EQ(j->state(), State::Paused);
    EXPECT_EQ(effects("Button_Sound_5.mp3"), 1u);
    EXPECT_EQ(j->part(Part::Gun)->getPosition(), j->restPosition(Part::Gun));
}

TEST_F(ShootTheJellyTest, ABallThatMeetsAJellyOnItsWayDestroysItForTwoPoints) {
    ShootTheJelly_Playarea* j = playing();
    ASSERT_NE(j, nullptr);
    noJellies(j);
    const Vec2 touch = design(560, 700);
    const int b = fire(j, touch);
    const Vec2 from = j->ball(b)->getPosition();
    const Vec2 far = j->convertToNodeSpace(j->characterLayer->convertToWorldSpace(j->aimMarker->getPosition()));
    const Vec2 onTheWay = from + (far - from) * 0.45f;
    ASSERT_LT(onTheWay.y, designY(900));
    const int k = jellyAt(j, onTheWay);
    engine::trace::clearCaptured();
    harness.up(touch.x, touch.y);
    harness.wait(ShootTheJelly_Playarea::kFlight * 0.5);
    EXPECT_EQ(j->score(), 2);
    EXPECT_EQ(kills(), 1u);
    EXPECT_TRUE(retired(j->jelly(k)));
    EXPECT_TRUE(retired(j->ball(b)));
    EXPECT_EQ(j->motion().actionsOf(j->jelly(k)), 0u);
}

}  // namespace

