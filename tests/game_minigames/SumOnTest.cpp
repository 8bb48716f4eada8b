// SumOn: tapping boxes, exact sums and overshoots, the targets, and the change of board.
#include "MiniGameFixture.h"

#include <set>

#include "minigames/AddBox.h"
#include "minigames/SumOn_Playarea.h"
#include "shell/StoredKeys.h"

namespace {

using State = MiniGameFrame::State;

// Settled boxes can overlap on screen, so these helpers name a box by its index and look for a
// point that belongs to it alone before they tap.
class SumOnTest : public MiniGameFixture {
protected:
    // A board whose boxes have settled in the container.
    SumOn_Playarea* playing() { return startPlaying<SumOn_Playarea>(kSumOnFrame, kSettle); }
    // A window point on box i and on no other box still in play.
    static bool pointOnlyOn(SumOn_Playarea* s, int i, engine::Vec2& window) {
        const engine::Rect r = s->box(i)->boundingBox();
        // Tries up to 25 points, the centre first and then points nearer the edges, none closer to
        // an edge than 15% of the box. The bounding box of a neighbour may cover the centre and
        // still leave a corner free.
        for (float fy : {0.5f, 0.3f, 0.7f, 0.15f, 0.85f}) {
            for (float fx : {0.5f, 0.3f, 0.7f, 0.15f, 0.85f}) {
                const engine::Vec2 p(r.getMinX() + r.size.width * fx, r.getMinY() + r.size.height * fy);
                bool alone = true;
                for (int j = 0; j < s->boxCount() && alone; ++j) {
                    // Boxes already cleared still have an index and a bounding box, so isExist()
                    // keeps them from ruling out a point.
                    if (j != i && s->box(j)->isExist() && s->box(j)->boundingBox().containsPoint(p)) alone = false;
                }
                if (alone) {
                    // boundingBox() is in the layer's coordinates, while the harness taps in
                    // window coordinates. The result is written only on success, so on false the
                    // caller's point is unchanged.
                    window = s->convertToWorldSpace(p);
                    return true;
                }
            }
        }
        return false;
    }
    void tapBox(SumOn_Playarea* s, int i) {
        engine::Vec2 w;
        // A failed ASSERT leaves only this helper: the calling test goes on without the tap, and
        // its later checks may fail as well.
        ASSERT_TRUE(pointOnlyOn(s, i, w)) << "box " << i << " lies under others";
        harness.tap(w.x, w.y);
    }
    // Three boxes that can be tapped alone, their numbers set.
    std::vector<int> pickBoxes(SumOn_Playarea* s, std::vector<int> numbers) {
        std::vector<int> picked;
        // Fewer boxes than numbers may come back when too many are covered, so callers check the
        // size before they index the result.
        for (int i = 0; i < s->boxCount() && picked.size() < numbers.size(); ++i) {
            engine::Vec2 w;
            if (pointOnlyOn(s, i, w)) picked.push_back(i);
        }
        for (size_t k = 0; k < picked.size(); ++k) s->box(picked[k])->replaceValue(numbers[k]);
        return picked;
    }
    static bool selected(SumOn_Playarea* s, int i) { return s->box(i)->getOpacity() == SumOn_Playarea::kSelected; }

    static constexpr double kSettle = 2.5;
};

TEST_F(SumOnTest, EveryBoardIsDealtAndSettlesInsideItsContainer) {
    std::set<int> layouts;
    // Stops as soon as all four layouts have turned up. If 12 seeds do not deal them all, the
    // count after the loop fails.
    for (uint64_t seed = 1; seed <= 12 && layouts.size() < 4; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        harness.stop();
        engine::platform::Options options;
        options.headless = true;
        options.data = data_.string();
        options.start = "SumOn_Playarea";
        options.lang = "en";
        options.seed = seed;
        ASSERT_TRUE(harness.start(options)) << harness.error();
        auto* s = gameAs<SumOn_Playarea>();
        ASSERT_NE(s, nullptr);
        int layout = -1;
        for (int r = 0; r < 4; ++r) {
            const auto& b = SumOn_Playarea::board(r);
            // A layout is known only by its pair of columns and rows, so the four boards must
            // differ in that pair. Two boards sharing it would count as one, and the set could
            // never reach four.
            if (b.columns == s->columns() && b.rows == s->rowCount()) layout = r;
        }
        ASSERT_GE(layout, 0);
        layouts.insert(layout);
        const auto& board = SumOn_Playarea::board(layout);
        const float left = metrics::designPoint(board.leftFrom.x, 0).x;
        const float right = metrics::designPoint(board.rightFrom.x, 0).x;
        const float floor = metrics::designPoint(0, board.floorFrom.y).y;
        // Checks the two sides and the floor with a tolerance of 1 unit; the height of the pile is
        // not limited. It runs on the boxes as dealt and again after they have dropped.
        auto inside = [&](const char* when) {
            for (int i = 0; i < s->boxCount(); ++i) {
                const engine::Rect r = s->box(i)->boundingBox();
                EXPECT_GE(r.getMinX(), left - 1) << when << " box " << i;
                EXPECT_LE(r.getMaxX(), right + 1) << when << " box " << i;
                EXPECT_GE(r.getMinY(), floor - 1) << when << " box " << i;
            }
        };
        inside("dealt");
        harness.wait(kCountdown + kSettle);
        inside("settled");
    }
    EXPECT_EQ(layouts.size(), 4u);
}

TEST_F(SumOnTest, AnOvershootDeselectsEveryBoxIncludingTheLastOne) {
    SumOn_Playarea* s = playing();
    ASSERT_NE(s, nullptr);
    const auto boxes = pickBoxes(s, {2, 1, 4});
    ASSERT_EQ(boxes.size(), 3u);
    // 2 + 1 = 3 stays below 6 and keeps both boxes selected; adding 4 gives 7, one too many.
    s->setTarget(6);
    tapBox(s, boxes[0]);
    tapBox(s, boxes[1]);
    EXPECT_TRUE(selected(s, boxes[0]));
    EXPECT_TRUE(selected(s, boxes[1]));
    EXPECT_EQ(s->boxLabel(boxes[1])->getOpacity(), SumOn_Playarea::kSelected);
    EXPECT_EQ(s->selectionSum(), 3);
    tapBox(s, boxes[2]);  // 7 > 6
    // The loop includes the box whose tap went over, which must not stay selected or be cleared.
    for (int i : boxes) {
        EXPECT_EQ(s->box(i)->getOpacity(), 255) << i;
        EXPECT_EQ(s->boxLabel(i)->getOpacity(), 255) << i;
        EXPECT_TRUE(s->isAlive(i));
    }
    EXPECT_EQ(s->selectionSum(), 0);
    EXPECT_EQ(s->score(), 0);
}

TEST_F(SumOnTest, TappingASelectedBoxAgainDoesNothing) {
    SumOn_Playarea* s = playing();
    ASSERT_NE(s, nullptr);
    const auto boxes = pickBoxes(s, {3});
    ASSERT_EQ(boxes.size(), 1u);
    // 9 is far enough from 3 to tell the outcomes apart: a second count would give 6 without
    // reaching the target, and a deselection would give 0.
    s->setTarget(9);
    engine::trace::clearCaptured();
    tapBox(s, boxes[0]);
    tapBox(s, boxes[0]);
    EXPECT_EQ(s->selectionSum(), 3);
    EXPECT_TRUE(selected(s, boxes[0]));
    EXPECT_EQ(events("effect", "file", "number press.mp3").size(), 1u);
}

TEST_F(SumOnTest, AnExactSumClearsTheBoxesAndBlocksTapsForASecondAndAHalf) {
    SumOn_Playarea* s = playing();
    ASSERT_NE(s, nullptr);
    const auto boxes = pickBoxes(s, {3, 4, 5});
    ASSERT_EQ(boxes.size(), 3u);
    // 3 + 4 meets the target exactly, which leaves the 5 as a spare box to tap while taps are
    // blocked.
    s->setTarget(7);
    engine::trace::clearCaptured();
    tapBox(s, boxes[0]);
    tapBox(s, boxes[1]);
    for (int i : {boxes[0], boxes[1]}) {
        EXPECT_FALSE(s->isAlive(i));
        EXPECT_FALSE(s->box(i)->isExist());
        EXPECT_FALSE(s->box(i)->isVisible());
        // A cleared box keeps its index but loses its physics body; a separate copy, found by its
        // tag offset, is what shows from now on.
        EXPECT_EQ(s->box(i)->getBody(), nullptr);
        EXPECT_TRUE(s->flyCopy(i)->isVisible());
        EXPECT_EQ(s->flyCopy(i)->getTag(), s->box(i)->getTag() - SumOn_Playarea::kFlyTagOffset);
    }
    // Two cleared boxes score 4 here, not their sum of 7.
    EXPECT_EQ(s->score(), 4);
    EXPECT_EQ(s->scoreLabel->getString(), "4");
    EXPECT_EQ(events("effect", "file", "Partical.mp3").size(), 2u);
    EXPECT_FALSE(s->tapsAccepted());

    harness.wait(0.5);
    tapBox(s, boxes[2]);
    EXPECT_FALSE(selected(s, boxes[2]));
    EXPECT_EQ(s->selectionSum(), 0);
    // The pause button still answers.
    tapPause(s);
    tapNode(s->closeItem);
    EXPECT_EQ(s->state(), State::Playing);

    harness.wait(1.1);  // past 1.5 s: taps count again, and the next target came at 1.0 s
    EXPECT_TRUE(s->tapsAccepted());
    tapBox(s, boxes[2]);
    // If the new target happens to be 5, this single tap completes it and clears the box at once,
    // so a cleared box passes too.
    EXPECT_TRUE(selected(s, boxes[2]) || !s->isAlive(boxes[2]));
}

TEST_F(SumOnTest, TheLastTwoBoxesMakeTheTargetAndThenTheLastOne) {
    SumOn_Playarea* s = playing();
    ASSERT_NE(s, nullptr);
    ASSERT_GE(s->boxCount(), 9);
    for (int i = 0; i < s->boxCount(); ++i) s->setAlive(i, false);
    // With at least nine boxes, a is index 8 or higher, outside the first eight that the opening
    // target draws from.
    const int a = s->boxCount() - 1, b = 2;
    s->setAlive(a, true);
    s->setAlive(b, true);
    // With only two boxes alive the draw has a single possible result, so the sum can be checked
    // exactly.
    s->createNextTarget();
    EXPECT_EQ(s->target(), s->box(a)->getNumber() + s->box(b)->getNumber());
    EXPECT_EQ(s->targetLabel()->getString(), std::to_string(s->target()));
    s->setAlive(a, false);
    s->createNextTarget();
    EXPECT_EQ(s->target(), s->box(b)->getNumber());
    EXPECT_EQ(sceneName(), "SumOn_Playarea");
    harness.wait(0.7);
    EXPECT_FLOAT_EQ(s->targetLabel()->getScale(), 0.5f);  // its pulse is over
}

TEST_F(SumOnTest, TheFirstTargetComesFromTheFirstEightBoxesOnly) {
    launch("SumOn_Playarea");
    auto* s = gameAs<SumOn_Playarea>();
    ASSERT_NE(s, nullptr);
    ASSERT_GT(s->boxCount(), 8);
    // Three boxes of the first eight always give 1 + 1 + 1 = 3, while a single later box would
    // bring the sum to at least 9. The draw is random, hence the repeated trials.
    for (int i = 0; i < s->boxCount(); ++i) s->box(i)->replaceValue(i < 8 ? 1 : 9);
    for (int trial = 0; trial < 40; ++trial) {
        s->drawFirstTarget();
        ASSERT_EQ(s->target(), 3) << "trial " << trial;
    }
    // Later targets come from every box still there.
    bool sawLater = false;
    for (int trial = 0; trial < 40 && !sawLater; ++trial) {
        s->createNextTarget();
        // Any sum with a 9 in it is above 3, so the first such draw ends the loop.
        sawLater = s->target() > 3;
    }
    EXPECT_TRUE(sawLater);
}

TEST_F(SumOnTest, AClearedBoardDealsANewOneAtOnceWithTheClockAndScoreCarriedOver) {
    SumOn_Playarea* s = playing();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(storedBool(keys::isRestartSumGame));
    s->addScore(10);
    harness.wait(1.05);
    const int ticks = var_timer;
    for (int i = 0; i < s->boxCount(); ++i) s->setAlive(i, false);
    engine::trace::clearCaptured();
    // With no box alive there is nothing to draw: the target becomes 0 and the next frame brings
    // in the new scene. After that frame s is only compared as a pointer, never dereferenced.
    s->createNextTarget();
    EXPECT_EQ(s->target(), 0);
    harness.frame();
    auto* next = gameAs<SumOn_Playarea>();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, s);
    EXPECT_EQ(next->state(), State::Playing);
    EXPECT_EQ(next->countdown, nullptr);
    EXPECT_FALSE(next->hintMenu->isVisible());
    EXPECT_EQ(var_score, 10);
    EXPECT_EQ(next->scoreLabel->getString(), "10");
    EXPECT_EQ(next->ticksLabel->getString(), std::to_string(ticks));
    EXPECT_EQ(events("scene", "op", "replace").size(), 1u);
    // A board dealt in mid-game skips the countdown, so nothing may be requested for it.
    for (const auto& hit : events("http")) EXPECT_EQ(hit["url"].get<std::string>().find("3_2_1_go"), std::string::npos);
    // Its clock runs on at once.
    harness.wait(1.05);
    // One second takes one tick off the carried-over value, which shows that the clock was not set
    // back to 60.
    EXPECT_EQ(var_timer, ticks - 1);
}

TEST_F(SumOnTest, QuitAndRestartSetTheSharedClockAndScoreBack) {
    struct Case {
        const char* what;
        bool restart;
    } cases[] = {{"quit", false}, {"restart", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MiniGameFrame* g = openFromPicker(kSumOnFrame);
        ASSERT_NE(g, nullptr);
        playFromHint(g);
        ASSERT_TRUE(storedBool(keys::isRestartSumGame));
        g->addScore(8);
        // Lets the clock drop below 60 first; otherwise the later check for 60 would pass without
        // any reset.
        harness.wait(1.05);
        ASSERT_LT(var_timer, 60);
        tapPause(g);
        // Cleared after the pause, so the store events read below come only from the tapped item
        // and what it starts.
        engine::trace::clearCaptured();
        tapNode(c.restart ? g->restartItem : g->quitItem);
        EXPECT_EQ(var_timer, 60);
        EXPECT_EQ(var_score, 0);
        std::vector<bool> restartKey;
        // Collects the writes in order, since the restart case depends on false coming before
        // true.
        for (const auto& e : events("store", "key", keys::isRestartSumGame)) restartKey.push_back(e["value"].get<bool>());
        if (c.restart) {
            // Cleared, so the fresh game counts down again (and marks its countdown as run).
            EXPECT_EQ(restartKey, (std::vector<bool>{false, true}));
            harness.wait(kFadeOver);
            ASSERT_NE(game(), nullptr);
            EXPECT_EQ(game()->state(), State::Countdown);
        } else {
            EXPECT_TRUE(restartKey.empty());
        }
        harness.stop();
        // The clock and score are globals that outlive a game, so they are reset before the next
        // case.
        globals::resetAll();
    }
}

TEST_F(SumOnTest, BackSetsTheSharedClockAndScoreBack) {
    SumOn_Playarea* s = playing();
    ASSERT_NE(s, nullptr);
    // Gives the score a value other than 0, so that the check after Back proves a reset.
    s->addScore(6);
    harness.back();
    EXPECT_EQ(var_timer, 60);
    EXPECT_EQ(var_score, 0);
}

TEST_F(SumOnTest, ThePhysicsViewIsDrawnEveryFrameUnderTheBoard) {
    SumOn_Playarea* s = playing();
    ASSERT_NE(s, nullptr);
    harness.shot();  // a frame that is drawn
    // Shapes, bounding boxes and centres of mass of the boxes and the container's four edges.
    EXPECT_GE(s->debugDraw().primitiveCount(), unsigned(s->boxCount() * 2 + 4));
}

}  // namespace
