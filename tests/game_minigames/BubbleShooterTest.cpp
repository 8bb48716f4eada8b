// The balloon shooter: balloons rising, the bow's aim, shots to the far aiming point, the
// reload, and the pops with their rules.
#include "ShooterFixture.h"

#include <iterator>
#include <set>

#include "minigames/Bubblel_Shooter.h"

namespace {

using State = MiniGameFrame::State;
using engine::Sprite;
using engine::Vec2;

class BubbleShooterTest : public ShooterFixture {
protected:
    Bubblel_Shooter* playing() { return ShooterFixture::playing<Bubblel_Shooter>("Bubblel_Shooter"); }
    static void hold(Bubblel_Shooter* b, Sprite* piece, Vec2 at) { ShooterFixture::hold(b->motion(), piece, at); }
    // No more balloons; those there are stand far below the window, out of every shot's way.
    static void clearSky(Bubblel_Shooter* b) {
        b->unschedule(schedule_selector(Bubblel_Shooter::Create_Baloon));
        for (int k = 0; k < b->balloonCount(); ++k) {
            const Vec2 away(-400, -400 - 200.0f * float(k));
            hold(b, b->hitBox(k), away);
            hold(b, b->balloon(k), away);
        }
    }
    // A fresh balloon held with its hit box at a point of the layer; returns its index.
    static int balloonAt(Bubblel_Shooter* b, Vec2 at) {
        b->Create_Baloon();
        const int k = b->balloonCount() - 1;
        hold(b, b->hitBox(k), at);
        hold(b, b->balloon(k), at);
        return k;
    }
    // Fires with a touch that begins at `touch` (the touch stays down); returns the shot's index.
    int fire(Bubblel_Shooter* b, Vec2 touch) {
        const int before = b->shotCount();
        harness.down(touch.x, touch.y);
        EXPECT_EQ(b->shotCount(), before + 1);
        return b->shotCount() - 1;
    }
    // The unit vector the bow points along: its resting aim turned by its rotation.
    static Vec2 bowDirection(Bubblel_Shooter* b) {
        return heading(Bubblel_Shooter::kRestAim + b->bowLayer->getRotation());
    }

    static constexpr double kReloaded = Bubblel_Shooter::kReload + 0.1;
};

TEST_F(BubbleShooterTest, ABalloonIsMadeBelowTheWindowWithItsHitBoxOnItsBody) {
    Bubblel_Shooter* b = playing();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->balloonCount(), 1);  // one as play starts
    std::set<float> xs;
    for (int n = 0; n < 8; ++n) {
        b->Create_Baloon();
        const int k = b->balloonCount() - 1;
        Sprite* balloon = b->balloon(k);
        Sprite* box = b->hitBox(k);
        EXPECT_EQ(balloon->getTag(), Bubblel_Shooter::kFirstBalloonTag + k);
        EXPECT_EQ(box->getTag(), balloon->getTag() - 2000);
        EXPECT_EQ(b->getChildByTag(box->getTag()), box);
        EXPECT_TRUE(balloon->isVisible());
        EXPECT_FALSE(box->isVisible());
        const Vec2 at = balloon->getPosition();
        EXPECT_FLOAT_EQ(at.y, design(0, -100).y);
        EXPECT_GE(at.x, design(250, 0).x - 1e-3f);
        EXPECT_LE(at.x, design(700, 0).x + 1e-3f);
        EXPECT_NEAR(box->getPositionX(), at.x - 40 * b->sx, 1e-3);
        EXPECT_NEAR(box->getPositionY(), at.y + 40 * b->sy, 1e-3);
        EXPECT_FLOAT_EQ(box->getScaleX(), b->sx * 0.75f);
        EXPECT_FLOAT_EQ(box->getScaleY(), b->sy * 0.75f);
        xs.insert(at.x);
    }
    EXPECT_GT(xs.size(), 4u);  // drawn at random
}

TEST_F(BubbleShooterTest, BalloonsRiseOneASecondInSevenToTwelveSecondsAndStayAboveTheWindow) {
    Bubblel_Shooter* b = playing();
    ASSERT_NE(b, nullptr);
    const float bottom = design(0, -100).y, top = design(0, 1200).y;
    std::vector<std::vector<float>> heights;  // by second, by balloon
    for (int second = 0; second < 13; ++second) {
        harness.wait(1.0);
        EXPECT_EQ(b->balloonCount(), second + 2);
        std::vector<float> now;
        for (int k = 0; k < b->balloonCount(); ++k) now.push_back(b->balloon(k)->getPositionY());
        heights.push_back(now);
    }
    // The climb of a balloon over a whole second inside its rise gives its rise time.
    std::set<int> rises;
    for (size_t s = 1; s < heights.size(); ++s) {
        for (size_t k = 0; k < heights[s - 1].size(); ++k) {
            const float y0 = heights[s - 1][k], y1 = heights[s][k];
            if (y0 <= bottom || y1 >= top) continue;
            const double rise = (top - bottom) / (y1 - y0);
            EXPECT_NEAR(rise, std::round(rise), 0.02) << "balloon " << k;
            EXPECT_GE(std::lround(rise), 7);
            EXPECT_LE(std::lround(rise), 12);
            rises.insert(int(std::lround(rise)));
        }
    }
    EXPECT_GT(rises.size(), 1u);
    // The first balloon has been out of the top for a while: it is still there, its hit box
    // with it on the balloon's own x, nothing counted; out of sight, it is no longer drawn.
    Sprite* first = b->balloon(0);
    EXPECT_FLOAT_EQ(first->getPositionY(), top);
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(first->getParent(), b);
    for (int k = 0; k < b->balloonCount(); ++k) {
        EXPECT_EQ(b->balloon(k)->isVisible(), b->balloon(k)->getPositionY() < top) << "balloon " << k;
    }
    EXPECT_EQ(b->hitBox(0)->getPosition(), first->getPosition());
    EXPECT_EQ(b->score(), 0);
}

TEST_F(BubbleShooterTest, TheBowTurnsToEveryTouchAndFollowsTheFinger) {
    Bubblel_Shooter* b = playing();
    ASSERT_NE(b, nullptr);
    clearSky(b);
    const Vec2 bowAt = b->bow->getPosition();
    struct Case {
        Vec2 down, moved;
    } cases[] = {
        {design(700, 300), design(200, 850)},
        {design(150, 900), design(740, 120)},
        {design(384, 512), design(60, 260)},
        {design(90, 250), design(500, 700)},
    };
    size_t shots = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.down.x);
        harness.down(c.down.x, c.down.y);
        ++shots;
        EXPECT_NEAR(bowDirection(b).dot(unit(c.down - bowAt)), 1, 1e-5);
        harness.move((c.down.x + c.moved.x) / 2, (c.down.y + c.moved.y) / 2);
        harness.move(c.moved.x, c.moved.y);
        EXPECT_NEAR(bowDirection(b).dot(unit(c.moved - bowAt)), 1, 1e-5);
        harness.up(c.moved.x, c.moved.y);
        EXPECT_NEAR(bowDirection(b).dot(unit(c.moved - bowAt)), 1, 1e-5);
        harness.wait(kReloaded);
    }
    // Each touch fired once, as it began; the moves only turned the bow.
    EXPECT_EQ(size_t(b->shotCount()), shots);
    EXPECT_EQ(effects("Bow release.mp3"), shots);
}

TEST_F(BubbleShooterTest, AShotAlwaysFliesToTheFarAimingPointWhateverTheTouchsDistance) {
    Bubblel_Shooter* b = playing();
    ASSERT_NE(b, nullptr);
    clearSky(b);
    const Vec2 bowAt = b->bow->getPosition();
    const Vec2 along = unit(Vec2(1, 1.2f));
    std::vector<Vec2> ends;
    for (float distance : {25.0f, 90.0f, 200.0f, 380.0f}) {
        SCOPED_TRACE(distance);
        const Vec2 touch = bowAt + along * distance;
        const int j = fire(b, touch);  // the bow turns, then shoots
        const Vec2 tip = b->convertToNodeSpace(b->loadedArrow->convertToWorldSpace(b->tipMarker->getPosition()));
        const Vec2 far = b->convertToNodeSpace(b->bowLayer->convertToWorldSpace(b->aimMarker->getPosition()));
        // Both pieces of the shot leave from the loaded arrow's tip, the arrow turned as the bow.
        EXPECT_EQ(b->shotPoint(j)->getPosition(), tip);
        EXPECT_EQ(b->flyingArrow(j)->getPosition(), tip);
        EXPECT_EQ(b->shotPoint(j)->getTag(), Bubblel_Shooter::kFirstShotTag + j);
        EXPECT_EQ(b->flyingArrow(j)->getTag(), b->shotPoint(j)->getTag() + 4999);
        EXPECT_FALSE(b->shotPoint(j)->isVisible());
        EXPECT_FLOAT_EQ(b->flyingArrow(j)->getRotation(), b->bowLayer->getRotation());
        harness.up(touch.x, touch.y);
        harness.wait(Bubblel_Shooter::kFlight - 2.0 / 60);  // a frame short of the end
        EXPECT_NE(b->shotPoint(j)->getPosition(), far);  // still on its way
        EXPECT_TRUE(b->flyingArrow(j)->isVisible());
        harness.frame();
        EXPECT_EQ(b->shotPoint(j)->getPosition(), far);
        EXPECT_EQ(b->flyingArrow(j)->getPosition(), far);
        EXPECT_FALSE(b->flyingArrow(j)->isVisible());  // gone out of sight for good
        EXPECT_TRUE(far.x > b->winSize.width || far.y > b->winSize.height);
        ends.push_back(far);
        harness.wait(kReloaded);
    }
    for (const Vec2& end : ends) EXPECT_LT(end.distance(ends[0]), 1e-3f);
}

TEST_F(BubbleShooterTest, AShotPassesThroughTheTouchedPoint) {
    Bubblel_Shooter* b = playing();
    ASSERT_NE(b, nullptr);
    clearSky(b);
    // Near and far, low and high, over the bow's whole turn.
    const Vec2 touches[] = {design(300, 260), design(740, 180), design(700, 420), design(600, 640),
                            design(450, 900), design(250, 960), design(160, 420), design(384, 512)};
    for (const Vec2& touch : touches) {
        SCOPED_TRACE(testing::Message() << "touch " << touch.x << ", " << touch.y);
        const int j = fire(b, touch);
        const Vec2 from = b->shotPoint(j)->getPosition();
        const Vec2 far = b->convertToNodeSpace(b->bowLayer->convertToWorldSpace(b->aimMarker->getPosition()));
        const Vec2 along = unit(far - from), toTouch = touch - from;
        EXPECT_GT(toTouch.dot(along), 0);  // the touch lies ahead of the shot
        // The shot's line passes the touch within a few points: aiming starts from the bow
        // sprite and the shot from the arrow's tip, which stand that close to the bow's pivot.
        EXPECT_LT(std::abs(toTouch.x * along.y - toTouch.y * along.x), 6.0f);
        harness.up(touch.x, touch.y);
        harness.wait(kReloaded);
    }
    EXPECT_EQ(b->shotCount(), int(std::size(touches)));
}

TEST_F(BubbleShooterTest, ATouchDuringTheReloadTurnsTheBowButFiresNothing) {
    Bubblel_Shooter* b = playing();
    ASSERT_NE(b, nullptr);
    clearSky(b);
    struct Case {
        double after;  // from the shot to the next touch
        bool fires;
    } cases[] = {{0.1, false}, {0.5, false}, {0.67, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        const Vec2 first = design(600, 500), second = design(300, 800);
        harness.tap(first.x, first.y);
        const int shots = b->shotCount();
        EXPECT_FALSE(b->isLoaded());
        EXPECT_FALSE(b->loadedArrow->isVisible());
        harness.wait(c.after - 2.0 / 60);  // the tap took two frames
        const float turned = b->bowLayer->getRotation();
        harness.tap(second.x, second.y);
        EXPECT_NE(b->bowLayer->getRotation(), turned);
        EXPECT_EQ(b->shotCount(), shots + (c.fires ? 1 : 0));
        harness.wait(Bubblel_Shooter::kReload + 0.05);
        EXPECT_TRUE(b->isLoaded());
        EXPECT_TRUE(b->loadedArrow->isVisible());
    }
    EXPECT_EQ(effects("Bow release.mp3"), size_t(b->shotCount()));
}

TEST_F(BubbleShooterTest, AnArrowThatMeetsABalloonPopsItWithASoundAndABurstForOnePoint) {
    Bubblel_Shooter* b = playing();
    ASSERT_NE(b, nullptr);
    clearSky(b);
    const Vec2 touch = design(600, 640);
    const int j = fire(b, touch);
    const Vec2 from = b->shotPoint(j)->getPosition();
    const Vec2 far = b->convertToNodeSpace(b->bowLayer->convertToWorldSpace(b->aimMarker->getPosition()));
    const Vec2 onTheWay = from + (far - from) * 0.3f;
    ASSERT_LT(onTheWay.y, b->winSize.height);
    const int k = balloonAt(b, onTheWay);
    engine::trace::clearCaptured();
    harness.up(touch.x, touch.y);
    harness.wait(Bubblel_Shooter::kFlight * 0.4);

    EXPECT_EQ(b->score(), 1);
    EXPECT_EQ(b->scoreLabel->getString(), "1");
    EXPECT_EQ(effects("balloon pop.mp3"), 1u);
    for (const Sprite* piece : {b->hitBox(k), b->balloon(k), b->shotPoint(j), b->flyingArrow(j)}) {
        EXPECT_TRUE(retired(piece));
        EXPECT_EQ(b->motion().actionsOf(piece), 0u);
    }
    const auto burst = bursts(b, shooter::kExplosionZ);
    ASSERT_EQ(burst.size(), 1u);
    EXPECT_EQ(burst[0]->getPosition(), onTheWay);
    EXPECT_EQ(burst[0]->getZOrder(), shooter::kExplosionZ);
    EXPECT_FLOAT_EQ(burst[0]->getScaleX(), b->sx);
    EXPECT_FLOAT_EQ(burst[0]->getScaleY(), b->sy);
}

TEST_F(BubbleShooterTest, AShotMeetingTwoBalloonsInOneFramePopsOnlyTheLowerTag) {
    Bubblel_Shooter* b = playing();
    ASSERT_NE(b, nullptr);
    clearSky(b);
    const Vec2 at = design(450, 600);
    // The later balloon lies under the shot as much as the earlier one does.
    const int earlier = balloonAt(b, at + Vec2(6, 4));
    const int later = balloonAt(b, at);
    const int j = fire(b, design(600, 300));
    hold(b, b->shotPoint(j), at);
    engine::trace::clearCaptured();
    harness.up(at.x, at.y);  // one frame: one hit test
    EXPECT_EQ(b->score(), 1);
    EXPECT_EQ(effects("balloon pop.mp3"), 1u);
    EXPECT_TRUE(retired(b->hitBox(earlier)));
    EXPECT_TRUE(retired(b->balloon(earlier)));
    EXPECT_EQ(b->hitBox(later)->getPosition(), at);
    EXPECT_TRUE(b->balloon(later)->isVisible());
    EXPECT_TRUE(retired(b->shotPoint(j)));
    EXPECT_TRUE(retired(b->flyingArrow(j)));
    // The retired shot meets nothing more.
    harness.wait(0.2);
    EXPECT_EQ(b->score(), 1);
}

TEST_F(BubbleShooterTest, ABalloonAtOrAboveTheTopOfTheWindowCannotBePopped) {
    Bubblel_Shooter* b = playing();
    ASSERT_NE(b, nullptr);
    clearSky(b);
    struct Case {
        float aboveTop;  // the hit box's y less the window's height
        bool pops;
    } cases[] = {{-1, true}, {0, false}, {30, false}};
    int score = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aboveTop);
        const Vec2 at(150, b->winSize.height + c.aboveTop);
        const int k = balloonAt(b, at);
        const int j = fire(b, design(600, 300));
        hold(b, b->shotPoint(j), at);
        harness.up(at.x, at.y);
        score += c.pops ? 1 : 0;
        EXPECT_EQ(b->score(), score);
        EXPECT_EQ(retired(b->hitBox(k)), c.pops);
        EXPECT_EQ(retired(b->shotPoint(j)), c.pops);
        hold(b, b->shotPoint(j), Vec2(-900, -900));
        hold(b, b->hitBox(k), Vec2(-900, 900));
        harness.wait(kReloaded);
    }
}

TEST_F(BubbleShooterTest, ThePauseButtonIsTestedAsTheTouchBeginsAndNeitherAimsNorShoots) {
    Bubblel_Shooter* b = playing();
    ASSERT_NE(b, nullptr);
    const float turned = b->bowLayer->getRotation();
    const Vec2 pause = engine::harness::Harness::centreOf(b->pauseButton);
    harness.down(pause.x, pause.y);
    EXPECT_EQ(b->state(), State::Paused);
    EXPECT_EQ(b->shotCount(), 0);
    EXPECT_EQ(effects("Bow release.mp3"), 0u);
    EXPECT_EQ(b->bowLayer->getRotation(), turned);
    // The finger moving on does not turn the bow, and nothing rises while paused.
    const float y = b->balloon(0)->getPositionY();
    harness.move(100, 200);
    harness.up(100, 200);
    harness.wait(1.0);
    EXPECT_EQ(b->bowLayer->getRotation(), turned);
    EXPECT_EQ(b->balloon(0)->getPositionY(), y);
    EXPECT_EQ(b->balloonCount(), 1);

    tapNode(b->closeItem);
    ASSERT_EQ(b->state(), State::Playing);
    const Vec2 touch = design(500, 500);
    harness.down(touch.x, touch.y);
    EXPECT_EQ(b->shotCount(), 1);  // on touch began, before the finger lifts
    harness.up(touch.x, touch.y);
    harness.wait(0.2);
    EXPECT_GT(b->balloon(0)->getPositionY(), y);
}

}  // namespace
