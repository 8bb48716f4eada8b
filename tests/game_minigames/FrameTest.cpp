// The common frame of the minigames, over every game of the frame table that is built: hint,
// countdown, clock, pause panel, game over with the stored high score, and the Back key.
#include "MiniGameFixture.h"

#include <algorithm>

#include "engine/input/InputDispatcher.h"
#include "shell/KivMultiLanguageString.h"
#include "minigames/StartMini.h"

namespace {

using State = MiniGameFrame::State;

// Runs the same checks over six entries of kMiniGameFrames, each test taking an index and reading
// from its table row what differs between games: store keys, clock interval, sounds and adverts.
// FrameTest follows a game from hint to countdown, play, pause, end, restart and quit; BackTest
// presses Back in each of five states, and BackKeyTest checks the timing of that key. Games are
// opened either from the picker, where the hint comes first and leaving returns to "Phase2", or
// directly, where the countdown starts at once. Games that are not built are skipped in SetUp,
// before a test body can open them.
const MiniGameTable& row(int i) { return *kMiniGameFrames[i]; }

// GoogleTest needs these names to be unique and made of letters, digits and underscores, so the
// scene names must be too.
std::string rowName(const ::testing::TestParamInfo<int>& info) { return row(info.param).sceneName; }

class FrameTest : public MiniGameFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        MiniGameFixture::SetUp();
        // The base SetUp runs first so that the fixture is complete even for a skipped test; a
        // skip in SetUp keeps the test body from running.
        if (!isBuilt(table())) GTEST_SKIP() << table().sceneName << " is not built";
    }
    const MiniGameTable& table() const { return row(GetParam()); }

    // Opens the game without its hint and waits out the countdown. It returns null both when
    // opening fails and when play has not begun, so a caller's one null check covers both.
    MiniGameFrame* playingDirectly() {
        MiniGameFrame* g = openDirectly(table());
        if (!g) return nullptr;
        harness.wait(kCountdown);
        return g->state() == State::Playing ? g : nullptr;
    }
    // The TTF labels of the pause layer (the game-over headings among them).
    static std::vector<std::string> pauseTexts(MiniGameFrame* g) {
        std::vector<std::string> texts;
        for (engine::Node* child : g->pauseLayer->getChildren()) {
            // Other children of the pause layer, such as menus and boxes, fail the cast and are
            // left out, so the number of texts can show whether headings were added twice.
            if (auto* label = dynamic_cast<engine::LabelTTF*>(child)) texts.push_back(label->getString());
        }
        return texts;
    }
};

// Range leaves out its end, so the indices are 0 to 5; the table must have at least six entries.
INSTANTIATE_TEST_SUITE_P(EveryGame, FrameTest, ::testing::Range(0, 6), rowName);

TEST_P(FrameTest, FromThePickerTheHintWaitsForATapThenTheCountdownRuns) {
    MiniGameFrame* g = openFromPicker(table());
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->state(), State::Hint);
    EXPECT_TRUE(g->hintMenu->isVisible());
    // The countdown node does not exist until the hint is tapped, so it must not be used before
    // then.
    EXPECT_EQ(g->countdown, nullptr);
    // Two idle seconds show that the hint does not close by itself.
    harness.wait(2);
    EXPECT_EQ(g->state(), State::Hint);

    engine::trace::clearCaptured();
    tapNode(g->hintItem);
    EXPECT_EQ(g->state(), State::Countdown);
    EXPECT_FALSE(g->hintMenu->isVisible());
    EXPECT_FALSE(g->hintMenu->isEnabled());
    ASSERT_NE(g->countdown, nullptr);
    EXPECT_EQ(g->countdown->getZOrder(), MiniGameFrame::kCountdownZ);
    // The tap stores false under the help key exactly once; with that value the next opening goes
    // straight to the countdown.
    const auto help = events("store", "key", table().helpKey);
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help[0]["value"], false);
    EXPECT_EQ(events("effect", "file", "Button_Sound_5.mp3").size(), 1u);
}

TEST_P(FrameTest, WithTheHelpKeyFalseTheCountdownStartsAtOnce) {
    MiniGameFrame* g = openDirectly(table());
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->state(), State::Countdown);
    EXPECT_FALSE(g->hintMenu->isVisible());
    ASSERT_NE(g->countdown, nullptr);
}

TEST_P(FrameTest, PlayStartsFourSecondsAfterTheCountdownAndMovesItAway) {
    MiniGameFrame* g = openDirectly(table());
    ASSERT_NE(g, nullptr);
    // The two waits stand on either side of the start: 3.9 s is still countdown, and 3.9 + 0.15 =
    // 4.05 s is play.
    harness.wait(3.9);
    EXPECT_EQ(g->state(), State::Countdown);
    EXPECT_EQ(g->countdown->getPosition(), engine::Vec2(0, 0));
    harness.wait(0.15);
    EXPECT_EQ(g->state(), State::Playing);
    const engine::Vec2 parked = g->countdown->getPosition();
    // The countdown node is moved, not removed. Past 480 on either axis it lies outside a window
    // of 320 by 480.
    EXPECT_TRUE(parked.x > 480 || parked.y > 480);
}

TEST_P(FrameTest, TheClockTicksAtTheTablesInterval) {
    MiniGameFrame* g = playingDirectly();
    ASSERT_NE(g, nullptr);
    const int start = g->ticks();
    // The extra 0.05 s lets the fourth tick arrive in spite of frame rounding, yet is too short
    // for a fifth: with an interval of 1 s the wait is 4.05 s.
    harness.wait(table().clockInterval * 4 + 0.05);
    EXPECT_EQ(g->ticks(), start - 4);
    EXPECT_EQ(g->ticksLabel->getString(), std::to_string(start - 4));
}

TEST_P(FrameTest, PauseStopsTheClockAndCloseStartsItAgain) {
    MiniGameFrame* g = playingDirectly();
    ASSERT_NE(g, nullptr);
    engine::trace::clearCaptured();
    tapPause(g);
    EXPECT_TRUE(g->pauseLayer->isVisible());
    EXPECT_TRUE(g->restartMenu->isVisible());
    EXPECT_FALSE(g->highScoreBox->isVisible());
    EXPECT_EQ(events("effect", "file", "pop up_2.mp3").size(), 1u);
    // The pop-up sound plays in each game, but the button sound only where the table asks for it.
    EXPECT_EQ(events("effect", "file", "Button_Sound_5.mp3").size(), table().pauseSound ? 1u : 0u);
    const int paused = g->ticks();
    harness.wait(table().clockInterval * 3);
    EXPECT_EQ(g->ticks(), paused);

    tapNode(g->closeItem);
    EXPECT_EQ(g->state(), State::Playing);
    EXPECT_FALSE(g->pauseLayer->isVisible());
    harness.wait(table().clockInterval * 2 + 0.05);
    // Only a fall is required, not an exact count, as the clock may pick up its interval at a
    // different point after the pause.
    EXPECT_LT(g->ticks(), paused);
}

TEST_P(FrameTest, TheClockEndOpensTheGameOverPanelAndTracesTheGame) {
    MiniGameFrame* g = playingDirectly();
    ASSERT_NE(g, nullptr);
    giveScore(g, 6);
    engine::trace::clearCaptured();
    runClockOut(g);
    ASSERT_EQ(g->state(), State::Over);
    EXPECT_EQ(g->ticksLabel->getString(), "0");
    // Some games put the counter back to its full value at the end, so the label and the traced
    // ticks, both 0, tell how the clock ended; ticks() does not.
    if (table().clockEndResetsTicks) {
        EXPECT_EQ(g->ticks(), MiniGameFrame::kClockTicks);
    }
    const auto over = events("game");
    ASSERT_EQ(over.size(), 1u);
    EXPECT_EQ(over[0]["op"], "over");
    EXPECT_EQ(over[0]["name"], table().sceneName);
    // The score the game had at its end (Bicycle's may have grown by a hurdle gone past).
    const int score = g->score();
    EXPECT_GE(score, 6);
    EXPECT_EQ(over[0]["score"], score);
    // Nothing was stored before, so the final score is also the new high score.
    EXPECT_EQ(over[0]["high"], score);
    EXPECT_EQ(over[0]["ticks"], 0);
    EXPECT_EQ(storedInt(table().highScoreKey), score);
    EXPECT_EQ(g->yourScoreLabel->getString(), std::to_string(score));
    EXPECT_EQ(g->highScoreLabel->getString(), std::to_string(score));
    const auto texts = pauseTexts(g);
    EXPECT_NE(std::find(texts.begin(), texts.end(), KivMultiLanguageString("High Score")), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), KivMultiLanguageString("your score")), texts.end());
    // A second ending (a fall due after the clock ran out) changes nothing.
    g->Open_Game_Complete();
    EXPECT_EQ(events("game").size(), 1u);
    // An unchanged number of texts shows that the second call did not add the headings again.
    EXPECT_EQ(pauseTexts(g).size(), texts.size());
}

TEST_P(FrameTest, TheHighScoreIsStoredOnlyWhenBeaten) {
    struct Case {
        int stored, score;
        bool written;
        int high;
    } cases[] = {
        {0, 0, false, 0},  // a fresh install shows 0
        {7, 7, false, 7},  // equal: not rewritten, the same number twice
        {7, 9, true, 9},
        {7, 3, false, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " vs " + std::to_string(c.score));
        MiniGameFrame* g = playingDirectly();
        ASSERT_NE(g, nullptr);
        // For a stored value of 0 the key is left unset, as on a fresh install. The other cases
        // write it after the game has opened, so the end of the game must read the store itself
        // and not a value kept from its start.
        if (c.stored) engine::UserDefault::instance().setIntegerForKey(table().highScoreKey, c.stored);
        g->score() = c.score;
        // Cleared after the write above, which would otherwise count as the game storing a score.
        engine::trace::clearCaptured();
        g->Open_Game_Complete();
        EXPECT_EQ(events("store", "key", table().highScoreKey).size(), c.written ? 1u : 0u);
        EXPECT_EQ(g->highScoreLabel->getString(), std::to_string(c.high));
        EXPECT_EQ(g->yourScoreLabel->getString(), std::to_string(c.score));
        // Drops the stored high score and the finished game, so that a 9 written by one case
        // cannot decide the next.
        relaunchClean();
    }
}

TEST_P(FrameTest, TheGameOverPanelOffersOnlyQuit) {
    MiniGameFrame* g = openFromPicker(table());
    ASSERT_NE(g, nullptr);
    playFromHint(g);
    runClockOut(g);
    ASSERT_EQ(g->state(), State::Over);
    for (engine::Menu* gone : {g->restartMenu, g->closeMenu}) {
        EXPECT_FALSE(gone->isVisible());
        EXPECT_FALSE(gone->isEnabled());
    }
    EXPECT_TRUE(g->highScoreBox->isVisible());
    EXPECT_TRUE(g->yourScoreBox->isVisible());
    EXPECT_FLOAT_EQ(g->quitMenu->getPositionY(), metrics::designPoint(0, 350).y);
    // Where Restart and Close were, taps do nothing.
    const engine::Vec2 restartAt = g->pauseLayer->convertToWorldSpace(metrics::designPoint(384, 612));
    const engine::Vec2 closeAt = g->pauseLayer->convertToWorldSpace(metrics::designPoint(625, 800));
    harness.tap(restartAt.x, restartAt.y);
    harness.tap(closeAt.x, closeAt.y);
    // A restart set off by mistake would have replaced the scene within this time, as the restart
    // test relies on the same wait.
    harness.wait(kFadeOver);
    EXPECT_EQ(sceneName(), table().sceneName);
    EXPECT_EQ(g->state(), State::Over);

    engine::trace::clearCaptured();
    tapNode(g->quitItem);
    harness.frame();
    EXPECT_EQ(sceneName(), "Phase2");
    ASSERT_TRUE(miniGame2.get());
    EXPECT_TRUE(miniGame2->isVisible());
    EXPECT_EQ(events("host", "method", "showInterstitialAd").size(), table().quitAdvert ? 1u : 0u);
    const auto help = events("store", "key", table().helpKey);
    ASSERT_FALSE(help.empty());
    // The last write counts here: the hint's tap stored false, and Quit puts true back so that the
    // hint shows at the next opening.
    EXPECT_EQ(help.back()["value"], true);
}

TEST_P(FrameTest, RestartFadesToAFreshGameWithoutTheHint) {
    MiniGameFrame* g = openFromPicker(table());
    ASSERT_NE(g, nullptr);
    playFromHint(g);
    g->addScore(4);
    tapPause(g);
    engine::trace::clearCaptured();
    tapNode(g->restartItem);
    harness.wait(kFadeOver);
    // The scene has been replaced, so g may be gone by now; from here on it is compared but not
    // used.
    MiniGameFrame* fresh = game();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, g);
    EXPECT_EQ(sceneName(), table().sceneName);
    EXPECT_EQ(fresh->state(), State::Countdown);
    // The restart skips the hint because the tap in playFromHint left the help key false.
    EXPECT_FALSE(fresh->hintMenu->isVisible());
    EXPECT_EQ(fresh->ticks(), MiniGameFrame::kClockTicks);
    EXPECT_FALSE(events("scene", "op", "replace").empty());
    harness.wait(kCountdown);
    EXPECT_EQ(fresh->state(), State::Playing);
    // Quit from the restarted game still lands on the picker.
    tapPause(fresh);
    tapNode(fresh->quitItem);
    harness.frame();
    EXPECT_EQ(sceneName(), "Phase2");
}

// The order matters: backName uses these values as indices into its list of names.
enum class BackFrom { Hint, Countdown, Playing, Paused, Over };

class BackTest : public MiniGameFixture, public ::testing::WithParamInterface<std::tuple<int, BackFrom>> {
protected:
    const MiniGameTable& table() const { return row(std::get<0>(GetParam())); }
    void SetUp() override {
        MiniGameFixture::SetUp();
        if (!isBuilt(table())) GTEST_SKIP() << table().sceneName << " is not built";
    }
    // Brings a game opened from the picker to the given state, each state building on the one
    // before. The first wait comes before all of them because the Back key is ignored just after
    // opening; without it the Hint case would press a dead key.
    void reach(MiniGameFrame* g, BackFrom state) {
        harness.wait(kBackKeyOn);
        if (state == BackFrom::Hint) return;
        tapNode(g->hintItem);
        if (state == BackFrom::Countdown) return;
        harness.wait(kCountdown);
        if (state == BackFrom::Paused) tapPause(g);
        if (state == BackFrom::Over) runClockOut(g);
    }
};

std::string backName(const ::testing::TestParamInfo<std::tuple<int, BackFrom>>& info) {
    static const char* const kStates[] = {"Hint", "Countdown", "Playing", "Paused", "Over"};
    // Scene and state together keep the names unique over all 30 pairs, for example a scene name
    // followed by "_Paused".
    return std::string(row(std::get<0>(info.param)).sceneName) + "_" + kStates[int(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(EveryGameAndState, BackTest,
                         ::testing::Combine(::testing::Range(0, 6),
                                            ::testing::Values(BackFrom::Hint, BackFrom::Countdown, BackFrom::Playing,
                                                              BackFrom::Paused, BackFrom::Over)),
                         backName);

TEST_P(BackTest, BackLeavesForThePicker) {
    MiniGameFrame* g = openFromPicker(table());
    ASSERT_NE(g, nullptr);
    reach(g, std::get<1>(GetParam()));
    // Reaching any state past the hint stores the help key, so the trace is cleared here to leave
    // just the write that Back makes.
    engine::trace::clearCaptured();
    harness.back();
    EXPECT_EQ(sceneName(), "Phase2");
    ASSERT_TRUE(miniGame2.get());
    EXPECT_TRUE(miniGame2->isVisible());
    const auto help = events("store", "key", table().helpKey);
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help[0]["value"], true);
    // The host object is fetched once whether or not an advert follows; the table decides the
    // advert alone.
    EXPECT_EQ(events("host", "method", "getInstance").size(), 1u);
    EXPECT_EQ(events("host", "method", "showInterstitialAd").size(), table().backAdvert ? 1u : 0u);
    // Both sides are true or false together: no stopAll is expected exactly when the table says
    // Never, and at least one otherwise.
    EXPECT_EQ(events("effect", "op", "stopAll").empty(), table().backEffects == MiniGameBackEffects::Never);
    EXPECT_TRUE(harness.isRunning());
}

class BackKeyTest : public MiniGameFixture, public ::testing::WithParamInterface<int> {
protected:
    const MiniGameTable& table() const { return row(GetParam()); }
    void SetUp() override {
        MiniGameFixture::SetUp();
        if (!isBuilt(table())) GTEST_SKIP() << table().sceneName << " is not built";
    }
};

INSTANTIATE_TEST_SUITE_P(EveryGame, BackKeyTest, ::testing::Range(0, 6), rowName);

TEST_P(BackKeyTest, IsIgnoredDuringTheFirstSecond) {
    MiniGameFrame* g = openFromPicker(table());
    ASSERT_NE(g, nullptr);
    harness.wait(0.5);
    harness.back();
    EXPECT_EQ(sceneName(), table().sceneName);
    // 0.5 + 0.6 s passes the first second, so the same key now works. The early press was dropped,
    // not kept for later.
    harness.wait(0.6);
    harness.back();
    EXPECT_EQ(sceneName(), "Phase2");
}

TEST_P(BackKeyTest, TwoPressesInOneFramePopOnlyTheGame) {
    MiniGameFrame* g = openFromPicker(table());
    ASSERT_NE(g, nullptr);
    harness.wait(kBackKeyOn);
    // Posting both presses before a frame runs puts them in the same frame, which two calls of
    // harness.back() might not do.
    engine::InputDispatcher::instance().postBack();
    engine::InputDispatcher::instance().postBack();
    harness.frame();
    EXPECT_EQ(sceneName(), "Phase2");
    // One scene left means that the second press did not go on to pop the picker as well.
    EXPECT_EQ(engine::Director::instance().sceneStackSize(), 1u);
}

}  // namespace
