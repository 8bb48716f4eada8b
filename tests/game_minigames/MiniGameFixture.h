#pragma once
// Opens minigames as a child would (the picker over Phase 2, a game button) or straight from the
// command line, and walks them through the frame's states.

#include "support/GameFixture.h"

#include <string>

#include "engine/platform/SceneRegistry.h"
#include "engine/services/UserDefault.h"
#include "minigames/Bicycle_Playarea.h"
#include "minigames/MiniGameFrame.h"
#include "minigames/MiniGame_LevelScreen.h"
#include "phases/Phase2.h"

class MiniGameFixture : public GameFixture {
protected:
    // Timings of the frame, with a frame to spare.
    static constexpr double kBackKeyOn = 1.05;
    static constexpr double kCountdown = 4.05;
    static constexpr double kFadeOver = 0.55;

    static bool isBuilt(const MiniGameTable& game) { return engine::platform::hasScene(game.sceneName); }

    // The running scene's game layer, whatever its class.
    MiniGameFrame* game() const { return layer<MiniGameFrame>(); }

    template <class T>
    T* gameAs() const {
        return layer<T>();
    }

    // Phase 2 with the minigame picker open over it.
    MiniGame_LevelScreen* openPicker() {
        launch("Phase2");
        auto* phase = layer<PhaseScene>();
        if (!phase) return nullptr;
        tapNode(phase->miniGameItem);
        return dynamic_cast<MiniGame_LevelScreen*>(miniGame2.get());
    }

    // The picker's item with this tag.
    static engine::Node* pickerItem(MiniGame_LevelScreen* picker, int tag) {
        for (engine::Node* menu : picker->getChildren()) {
            for (engine::Node* item : menu->getChildren()) {
                if (item->getTag() == tag) return item;
            }
        }
        return nullptr;
    }

    // The picker's button tag of a game (51 for FallDown ... 56 for ShootTheJelly).
    static int buttonTag(const MiniGameTable& game) {
        for (int i = 0; i < 6; ++i) {
            if (kMiniGameFrames[i] == &game) return MiniGame_LevelScreen::kTagFallDown + i;
        }
        return 0;
    }

    // From the picker over Phase 2: the game's button; the game shows its hint.
    MiniGameFrame* openFromPicker(const MiniGameTable& game) {
        MiniGame_LevelScreen* picker = openPicker();
        if (!picker) return nullptr;
        tapNode(pickerItem(picker, buttonTag(game)));
        harness.frame();
        return sceneName() == game.sceneName ? this->game() : nullptr;
    }

    // Straight from the command line on a fresh install: the help key is false, so no hint.
    MiniGameFrame* openDirectly(const MiniGameTable& game) {
        launch(game.sceneName);
        return this->game();
    }

    // Straight from the command line and through the countdown (and `extra` seconds more): the
    // game playing, as the class the test expects, or null.
    template <class T>
    T* startPlaying(const MiniGameTable& game, double extra = 0) {
        launch(game.sceneName);
        T* g = gameAs<T>();
        if (!g) return nullptr;
        harness.wait(kCountdown + extra);
        return g->state() == MiniGameFrame::State::Playing ? g : nullptr;
    }

    // Ends the run and empties the data folder and the globals: the next launch is a fresh install.
    void relaunchClean() {
        harness.stop();
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_);
        globals::resetAll();
    }

    // Taps the hint, then waits out the countdown.
    void playFromHint(MiniGameFrame* g) {
        ASSERT_EQ(g->state(), MiniGameFrame::State::Hint);
        tapNode(g->hintItem);
        ASSERT_EQ(g->state(), MiniGameFrame::State::Countdown);
        harness.wait(kCountdown);
        ASSERT_EQ(g->state(), MiniGameFrame::State::Playing);
    }

    void tapPause(MiniGameFrame* g) {
        tapNode(g->pauseButton);
        ASSERT_EQ(g->state(), MiniGameFrame::State::Paused);
    }

    // Ends the game by its clock: the ticks are set down to a few and run out.
    void runClockOut(MiniGameFrame* g, int ticksLeft = 2) {
        g->ticks() = ticksLeft;
        harness.wait(g->frameTable().clockInterval * ticksLeft + 0.1);
    }

    // Gives the game this score in a way its own rules keep: Bicycle counts its score afresh
    // every half second from the hurdles past the left edge, so it gets that many hurdles there.
    static void giveScore(MiniGameFrame* g, int points) {
        if (auto* bike = dynamic_cast<Bicycle_Playarea*>(g)) {
            for (int i = 0; i < points; ++i) bike->addHurdle(-10.0f * float(i + 1), 0);
            bike->fun_ProgressFill();
            return;
        }
        g->addScore(points);
    }

    static int storedInt(const char* key) { return engine::UserDefault::instance().getIntegerForKey(key); }
    static bool storedBool(const char* key) { return engine::UserDefault::instance().getBoolForKey(key); }
};
