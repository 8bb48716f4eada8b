// FallDown: the tilt push, the ledge rows, collecting, the climbing view and the ends.
#include "MiniGameFixture.h"

#include "minigames/FallDown.h"
#include "minigames/ObjectsSprite.h"

namespace {

using State = MiniGameFrame::State;

// Drives the falling-character game through the harness and checks the physics world, the nodes
// and the captured trace after chosen frames. Tests about motion start from playing() and stop if
// it returns null; those about the rows and the countdown use launch() and inspect the game before
// play. Expected values mix three scales: a window of 320 by 480 points, a design space of 768 by
// 1024 units, and physics metres of 32 points each, so many are written as ratios such as
// 480/1024. Tests that count sounds or game events clear the trace just before the step they
// measure.
class FallDownTest : public MiniGameFixture {
protected:
    FallDown* playing() { return startPlaying<FallDown>(kFallDownFrame); }
    // The ledges in the layer, in the order they were added.
    static std::vector<ObjectsSprite*> ledges(FallDown* f) {
        std::vector<ObjectsSprite*> out;
        for (engine::Node* child : f->getChildren()) {
            if (auto* ledge = dynamic_cast<ObjectsSprite*>(child)) out.push_back(ledge);
        }
        // Callers take the last entry as the newest ledge, so the result is sorted by arrival and
        // does not depend on how the layer orders its children.
        std::sort(out.begin(), out.end(),
                  [](auto* a, auto* b) { return a->getOrderOfArrival() < b->getOrderOfArrival(); });
        return out;
    }
    // Half the ledge's width in metres. Box2D widens a polygon's bounding box by b2_polygonRadius
    // on each side, so half the box is half the ledge plus one radius, which is taken off again.
    static float halfWidth(ObjectsSprite* ledge) {
        const b2AABB box = ledge->getBody()->GetFixtureList()->GetAABB(0);
        return (box.upperBound.x - box.lowerBound.x) / 2 - b2_polygonRadius;
    }
    // Puts the character at a window point, at rest.
    static void placeCharacter(FallDown* f, engine::Vec2 window) {
        // The layer climbs during play, so a window point has to be turned into a layer point
        // before it becomes a body position in metres.
        const engine::Vec2 local = f->convertToNodeSpace(window);
        f->characterBody()->SetTransform(MiniGameWorld::toMetres(local), 0);
        // Speed left over from the fall would carry the body away from the chosen point in the
        // next step.
        f->characterBody()->SetLinearVelocity(b2Vec2(0, 0));
    }
};

TEST_F(FallDownTest, WithoutATiltReadingTheWorldPullsAtTwoThenTheFirstReadingPullsAtSeventy) {
    FallDown* f = playing();
    ASSERT_NE(f, nullptr);
    EXPECT_FLOAT_EQ(f->physicsWorld().GetGravity().x, 0);
    EXPECT_FLOAT_EQ(f->physicsWorld().GetGravity().y, -2);
    harness.wait(0.3);
    const float slow = f->characterBody()->GetLinearVelocity().y;
    EXPECT_LT(slow, 0);
    EXPECT_GT(slow, -2);  // under 2 m/s² with damping 1 it never falls faster than 2 m/s

    harness.tilt(0.25, 0.1, -0.9);
    harness.frame();
    const b2Vec2 g = f->physicsWorld().GetGravity();
    // The sideways pull grows with the tilt: 320 * 0.25 / 768 * 50 is about 5.21, while the
    // downward pull stays at 70 whatever the reading's other two values are.
    EXPECT_NEAR(g.x, 320.0 * 0.25 / 768.0 * 50.0, 1e-4);
    EXPECT_FLOAT_EQ(g.y, -70);
    harness.wait(0.1);
    // A tenth of a second at 70 m/s² adds several metres per second, so a margin of 2 tells the
    // new pull from the old one without depending on exact damping.
    EXPECT_LT(f->characterBody()->GetLinearVelocity().y, slow - 2);
    EXPECT_GT(f->characterBody()->GetLinearVelocity().x, 0);
}

TEST_F(FallDownTest, TheTiltAlreadyPullsDuringTheCountdownButNothingMovesBeforePlay) {
    launch("FallDown");
    auto* f = gameAs<FallDown>();
    ASSERT_NE(f, nullptr);
    const b2Vec2 start = f->characterBody()->GetPosition();
    harness.tilt(-0.5, 0, 0);
    harness.wait(2);
    EXPECT_EQ(f->state(), State::Countdown);
    EXPECT_FLOAT_EQ(f->physicsWorld().GetGravity().y, -70);
    // Gravity has already changed by now, so an unmoved body shows that the world is not being
    // stepped, not that the pull is missing.
    EXPECT_EQ(f->characterBody()->GetPosition(), start);
    EXPECT_FLOAT_EQ(f->getPositionY(), 0);
}

TEST_F(FallDownTest, ARowDrawnWithFiveHoldsOneCentredWideLedge) {
    launch("FallDown");
    auto* f = gameAs<FallDown>();
    ASSERT_NE(f, nullptr);
    const size_t before = ledges(f).size();
    // createRow places the row at HurdlePosInterval and then moves that global down, so the row's
    // height must be copied before the call.
    const float rowY = HurdlePosInterval;
    f->createRow(5);
    const auto all = ledges(f);
    ASSERT_EQ(all.size(), before + 1);
    ObjectsSprite* ledge = all.back();
    EXPECT_EQ(ledge->getTag(), FallDown::kTagLedge);
    EXPECT_EQ(ledge->getZOrder(), FallDown::kLedgeZ);
    EXPECT_NEAR(ledge->getBody()->GetPosition().x * 32, 160, 1e-3);
    EXPECT_NEAR(ledge->getBody()->GetPosition().y * 32, rowY, 1e-3);
    // 320 / 1024 * 5 is 1.5625 m, or 50 points, so the ledge covers 100 of the window's 320
    // points.
    EXPECT_NEAR(halfWidth(ledge), 320.0f / 1024.0f * 5, 1e-4);  // Hurdle3, the widest
    // Rows lie 220 design units apart, which is 103.125 points.
    EXPECT_FLOAT_EQ(HurdlePosInterval, rowY - 480.0f / 1024.0f * 220);
}

TEST_F(FallDownTest, TheFirstEightRowsRunFromDesignHeight500Down) {
    launch("FallDown");
    auto* f = gameAs<FallDown>();
    ASSERT_NE(f, nullptr);
    float top = -1e9f, bottom = 1e9f;
    for (ObjectsSprite* ledge : ledges(f)) {
        top = std::max(top, ledge->getPositionY());
        bottom = std::min(bottom, ledge->getPositionY());
    }
    EXPECT_NEAR(top, metrics::designPoint(0, 500).y, 1e-3);
    // From 500 down to -1040 is 1540 units, seven steps of 220 and so eight rows; the next row
    // would stand at -1260, where HurdlePosInterval is left.
    EXPECT_NEAR(bottom, metrics::designPoint(0, -1040).y, 1e-3);
    EXPECT_NEAR(HurdlePosInterval, metrics::designPoint(0, -1260).y, 1e-2);
}

TEST_F(FallDownTest, TwoDecorationsInReachCollectOnlyTheLowerTagInOneFrame) {
    FallDown* f = playing();
    ASSERT_NE(f, nullptr);
    const int scoreBefore = f->score();
    const engine::Vec2 at = f->character()->getPosition();
    // Both pieces lie 3 points from the character, well within reach, so distance cannot decide
    // which goes first; the tag does.
    engine::Sprite* first = f->addDecoration("Level2_Star_1.png", at.x + 3, at.y);
    engine::Sprite* second = f->addDecoration("Level2_Candy2.png", at.x - 3, at.y);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_LT(first->getTag(), second->getTag());
    engine::trace::clearCaptured();
    harness.frame();
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(f->score(), scoreBefore + 2);
    EXPECT_EQ(f->scoreLabel->getString(), std::to_string(scoreBefore + 2));
    EXPECT_EQ(events("effect", "file", "getting stars.mp3").size(), 1u);
    // The second piece was passed over, not lost: the next frame collects it for another 2 points.
    harness.frame();
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(f->score(), scoreBefore + 4);
}

TEST_F(FallDownTest, ADecorationOutOfReachStays) {
    FallDown* f = playing();
    ASSERT_NE(f, nullptr);
    const engine::Vec2 at = f->character()->getPosition();
    // The reach is 75 design units across, 31.25 points here. The extra 8 points keep the piece
    // outside it even though the character moves a little during the frame.
    const float reach = 320.0f / 768.0f * 75;
    engine::Sprite* far = f->addDecoration("Level2_Star_2.png", at.x + reach + 8, at.y);
    harness.frame();
    EXPECT_TRUE(far->isVisible());
}

// One way out of the window: a name for the test and a height 12 points beyond an edge, above 480
// or below 0.
struct Exit {
    const char* name;
    float windowY;
};

class FallDownExitTest : public FallDownTest, public ::testing::WithParamInterface<Exit> {};

INSTANTIATE_TEST_SUITE_P(Edges, FallDownExitTest, ::testing::Values(Exit{"top", 492}, Exit{"bottom", -12}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(FallDownExitTest, LeavingTheWindowEndsTheGame) {
    FallDown* f = playing();
    ASSERT_NE(f, nullptr);
    // A score other than zero shows that the trace carries the real score; with no higher one
    // stored, it is also the high score.
    f->addScore(4);
    placeCharacter(f, engine::Vec2(160, GetParam().windowY));
    engine::trace::clearCaptured();
    harness.frame();
    EXPECT_EQ(f->state(), State::Over);
    EXPECT_TRUE(f->pauseLayer->isVisible());
    EXPECT_EQ(events("effect", "file", "character fall on floor.mp3").size(), 1u);
    const auto over = events("game");
    ASSERT_EQ(over.size(), 1u);
    EXPECT_EQ(over[0]["name"], "FallDown");
    EXPECT_EQ(over[0]["score"], 4);
    EXPECT_EQ(over[0]["high"], 4);
    // The world stops with the game.
    const float y = f->getPositionY();
    harness.wait(0.5);
    EXPECT_FLOAT_EQ(f->getPositionY(), y);
}

TEST_F(FallDownTest, TheViewClimbsOneDesignUnitAFrameAndTheFrameStaysOnScreen) {
    FallDown* f = playing();
    ASSERT_NE(f, nullptr);
    const float layerY = f->getPositionY();
    const engine::Vec2 pauseOnScreen = f->convertToWorldSpace(f->pauseButton->getPosition());
    harness.frames(30);
    // Thirty frames at 480/1024 of a point each raise the layer by 14.0625 points.
    EXPECT_NEAR(f->getPositionY() - layerY, 30 * 480.0f / 1024.0f, 1e-3);
    const engine::Vec2 pauseNow = f->convertToWorldSpace(f->pauseButton->getPosition());
    // The button's position is in the climbing layer, so it has to be moved down by the same
    // amount to stay put on the screen.
    EXPECT_NEAR(pauseNow.y, pauseOnScreen.y, 1e-3);
    // The pause button still answers where it is seen.
    tapPause(f);
    const float paused = f->getPositionY();
    harness.wait(0.5);
    EXPECT_FLOAT_EQ(f->getPositionY(), paused);
    tapNode(f->closeItem);
    harness.frame();
    EXPECT_GT(f->getPositionY(), paused);
}

TEST_F(FallDownTest, LedgesThatClimbedOutAboveTheWindowAreDestroyed) {
    FallDown* f = playing();
    ASSERT_NE(f, nullptr);
    // The ledges are expected to be destroyed during the wait, so plain pointers would dangle; a
    // weak pointer reads as null instead.
    std::vector<engine::WeakPtr<engine::Node>> firstRow;
    for (ObjectsSprite* ledge : ledges(f)) {
        if (std::abs(ledge->getPositionY() - metrics::designPoint(0, 500).y) < 1e-3f) firstRow.emplace_back(ledge);
    }
    ASSERT_FALSE(firstRow.empty());
    harness.wait(10.5);
    ASSERT_EQ(f->state(), State::Playing);  // the character is still falling through the shaft
    for (const auto& ledge : firstRow) EXPECT_FALSE(ledge.get());
    const float top = 480.0f / 1024.0f * 2050 - f->getPositionY();
    size_t ledgeBodies = 0;
    // Going through the world's bodies, not the layer's children, would also find a ledge body
    // whose node had left the layer; the two counts must agree at the end.
    for (b2Body* body = f->physicsWorld().GetBodyList(); body; body = body->GetNext()) {
        auto* ledge = dynamic_cast<ObjectsSprite*>(PhysicsSprite::nodeOf(body));
        if (!ledge) continue;
        ++ledgeBodies;
        EXPECT_LE(ledge->convertToWorldSpace(ledge->getPosition()).y, top);
    }
    EXPECT_EQ(ledgeBodies, ledges(f).size());
}

TEST_F(FallDownTest, QuitShowsNoAdvert) {
    MiniGameFrame* g = openFromPicker(kFallDownFrame);
    ASSERT_NE(g, nullptr);
    playFromHint(g);
    tapPause(g);
    // Clearing here limits the advert check to what Quit itself causes.
    engine::trace::clearCaptured();
    tapNode(g->quitItem);
    harness.frame();
    EXPECT_EQ(sceneName(), "Phase2");
    EXPECT_TRUE(events("host", "method", "showInterstitialAd").empty());
}

}  // namespace
