// Each built minigame played as a child plays it: from the picker over a phase, through the hint
// and the countdown, a little play, the game-over panel, and Quit back to the picker.
#include "MiniGameFixture.h"

#include "minigames/AddBox.h"
#include "minigames/Bicycle_Playarea.h"
#include "minigames/Bubblel_Shooter.h"
#include "minigames/FallDown.h"
#include "minigames/JumpingPig_Playarea.h"
#include "minigames/ShootTheJelly_Playarea.h"
#include "minigames/SumOn_Playarea.h"

namespace {

using State = MiniGameFrame::State;

class PlaythroughTest : public MiniGameFixture {
protected:
    // Game over by the clock, then Quit: the picker over Phase 2 again, and the game traced.
    void finishAndQuit(MiniGameFrame* g, const MiniGameTable& table) {
        runClockOut(g, 3);
        quitFromGameOver(g, table);
    }
    void quitFromGameOver(MiniGameFrame* g, const MiniGameTable& table) {
        ASSERT_EQ(g->state(), State::Over);
        const auto over = events("game", "name", table.sceneName);
        ASSERT_EQ(over.size(), 1u);
        EXPECT_EQ(over[0]["score"], g->score());
        EXPECT_EQ(over[0]["high"], storedInt(table.highScoreKey));
        tapNode(g->quitItem);
        harness.frame();
        EXPECT_EQ(sceneName(), "Phase2");
        ASSERT_TRUE(miniGame2.get());
        EXPECT_TRUE(miniGame2->isVisible());
        EXPECT_TRUE(storedBool(table.helpKey));
        EXPECT_TRUE(events("missing").empty());
    }
};

TEST_F(PlaythroughTest, FallDownFromThePickerToTheGameOverPanelAndBack) {
    auto* f = dynamic_cast<FallDown*>(openFromPicker(kFallDownFrame));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(storedInt("RemainingMiniGameToPlay_1"), 1);
    playFromHint(f);
    // Tilting one way and the other moves the character sideways.
    const float x0 = f->character()->getPositionX();
    harness.tilt(0.4, 0, -0.9);
    harness.wait(0.4);
    const float right = f->character()->getPositionX();
    EXPECT_GT(right, x0);
    harness.tilt(-0.4, 0, -0.9);
    harness.wait(0.6);
    EXPECT_LT(f->character()->getPositionX(), right);
    harness.tiltOff();
    if (f->state() == State::Playing) {
        finishAndQuit(f, kFallDownFrame);
    } else {
        // The character already left the window: the panel is up; Quit leaves.
        ASSERT_EQ(f->state(), State::Over);
        tapNode(f->quitItem);
        harness.frame();
        EXPECT_EQ(sceneName(), "Phase2");
    }
}

TEST_F(PlaythroughTest, SumOnFromThePickerToTheGameOverPanelAndBack) {
    auto* s = dynamic_cast<SumOn_Playarea*>(openFromPicker(kSumOnFrame));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(storedInt("RemainingMiniGameToPlay_5"), 1);
    playFromHint(s);
    harness.wait(2.5);
    // Tap three boxes that make the target, as a child who found them would.
    std::vector<int> found;
    for (int a = 0; a < s->boxCount() && found.empty(); ++a)
        for (int b = a + 1; b < s->boxCount() && found.empty(); ++b)
            for (int c = b + 1; c < s->boxCount() && found.empty(); ++c)
                if (s->box(a)->getNumber() + s->box(b)->getNumber() + s->box(c)->getNumber() == s->target())
                    found = {a, b, c};
    ASSERT_EQ(found.size(), 3u);  // the target is always the sum of three boxes
    for (int i : found) {
        const engine::Vec2 w = s->convertToWorldSpace(s->box(i)->getPosition());
        harness.tap(w.x, w.y);
    }
    // A tap may have caught a neighbour as well; the clear (or the overshoot) shows in the score.
    if (s->score() == 6) {
        for (int i : found) EXPECT_FALSE(s->isAlive(i));
        harness.wait(1.6);
        EXPECT_TRUE(s->tapsAccepted());
    }
    finishAndQuit(s, kSumOnFrame);
}

TEST_F(PlaythroughTest, JumpingPigFromThePickerToTheGameOverPanelAndBack) {
    auto* g = dynamic_cast<JumpingPig_Playarea*>(openFromPicker(kJumpingPigFrame));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(storedInt("RemainingMiniGameToPlay_2"), 1);
    playFromHint(g);
    // Tilt forward and a little right, watching the first stone come, until it is under the pig;
    // then hold still for the landing.
    const engine::Vec2 stone = g->stone(0)->getPosition();
    harness.tilt(0.12, 0.45, -0.8);
    for (int frame = 0; frame < 120 && g->world()->getPositionY() + stone.y > g->pig()->getPositionY(); ++frame) {
        harness.frame();
    }
    harness.tilt(0, 0, -1);
    harness.wait(1.1);
    harness.tiltOff();
    EXPECT_FALSE(g->hasFallen());
    EXPECT_EQ(events("effect", "file", "break wood jump.mp3").size(), 1u);
    EXPECT_EQ(g->score(), 2);
    finishAndQuit(g, kJumpingPigFrame);
}

TEST_F(PlaythroughTest, BicycleFromThePickerToTheGameOverPanelAndBack) {
    auto* b = dynamic_cast<Bicycle_Playarea*>(openFromPicker(kBicycleFrame));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(storedInt("RemainingMiniGameToPlay_3"), 1);
    playFromHint(b);
    for (auto* button : {b->upButton(), b->upButton(), b->downButton()}) {
        tapNode(button);
        harness.wait(1.5);
    }
    EXPECT_EQ(b->lane(), 2);
    EXPECT_EQ(events("effect", "file", "number press.mp3").size(), 3u);
    harness.wait(4);
    EXPECT_GT(b->score(), 0);  // hurdles went past the left edge
    finishAndQuit(b, kBicycleFrame);
}

TEST_F(PlaythroughTest, TheBalloonShooterFromThePickerToTheGameOverPanelAndBack) {
    auto* b = dynamic_cast<Bubblel_Shooter*>(openFromPicker(kBubbleShooterFrame));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(storedInt("RemainingMiniGameToPlay_4"), 1);
    playFromHint(b);
    // The child shoots at the lowest balloon in the window, again and again.
    for (int shot = 0; shot < 8; ++shot) {
        harness.wait(Bubblel_Shooter::kReload + 0.1);
        engine::Sprite* lowest = nullptr;
        for (int k = 0; k < b->balloonCount(); ++k) {
            engine::Sprite* balloon = b->balloon(k);
            if (!balloon->isVisible() || balloon->getPositionY() < 60) continue;
            if (!lowest || balloon->getPositionY() < lowest->getPositionY()) lowest = balloon;
        }
        if (lowest) harness.tap(lowest->getPositionX(), lowest->getPositionY());
    }
    EXPECT_GT(b->shotCount(), 0);
    EXPECT_EQ(events("effect", "file", "Bow release.mp3").size(), size_t(b->shotCount()));
    finishAndQuit(b, kBubbleShooterFrame);
}

TEST_F(PlaythroughTest, ShootTheJellyFromThePickerToTheGameOverPanelAndBack) {
    auto* j = dynamic_cast<ShootTheJelly_Playarea*>(openFromPicker(kShootTheJellyFrame));
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(storedInt("RemainingMiniGameToPlay_6"), 1);
    playFromHint(j);
    // A few shots at the jellies as they come, then the jellies are left to fall: the first to
    // reach the character ends the game.
    for (int shot = 0; shot < 6; ++shot) {
        harness.wait(0.8);
        engine::Vec2 aim = metrics::designPoint(384, 600);
        for (int k = 0; k < j->jellyCount(); ++k) {
            const engine::Vec2 at = j->jelly(k)->getPosition();
            if (j->jelly(k)->isVisible() && at.y < metrics::designPoint(0, 860).y && at.y < aim.y) aim = at;
        }
        harness.tap(aim.x, aim.y);
    }
    EXPECT_GT(j->ballCount(), 0);
    for (int second = 0; second < 20 && j->state() == State::Playing; ++second) harness.wait(1.0);
    EXPECT_GT(j->ticks(), 0);  // ended before the clock did
    quitFromGameOver(j, kShootTheJellyFrame);
}

TEST_F(PlaythroughTest, AGameThatIsNotBuiltLeavesThePickerAsItWas) {
    int unbuilt = 0;
    for (const MiniGameTable* table : kMiniGameFrames) unbuilt += isBuilt(*table) ? 0 : 1;
    if (unbuilt == 0) GTEST_SKIP() << "every game is built";
    MiniGame_LevelScreen* picker = openPicker();
    ASSERT_NE(picker, nullptr);
    for (int i = 0; i < 6; ++i) {
        const MiniGameTable& table = *kMiniGameFrames[i];
        if (isBuilt(table)) continue;
        SCOPED_TRACE(table.sceneName);
        engine::trace::clearCaptured();
        tapNode(pickerItem(picker, buttonTag(table)));
        harness.frame();
        EXPECT_EQ(sceneName(), "Phase2");
        EXPECT_TRUE(events("scene", "op", "push").empty());
        bool said = false;
        for (const auto& line : events("log")) {
            said = said || line["text"].get<std::string>().find(table.sceneName) != std::string::npos;
        }
        EXPECT_TRUE(said);
    }
}

}  // namespace
