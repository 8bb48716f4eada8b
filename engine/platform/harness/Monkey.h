#pragma once
// The monkey: a child mashing the screen, for as many gestures as asked, on the headless player.
//
// Each event is one gesture drawn at random from a weighted table: a tap on something that can
// be hit (a menu item, or any sprite in sight, since scenes hit-test their sprites), a tap
// anywhere, a drag from something in sight to somewhere, a stroke of many steps, a pause of a
// moment, the Back key, a tilt (or the end of one), the app leaving and coming back, a look at
// the frame (drawn as a window would). Buttons are hit often enough that pickers, phases and
// games open, so a long run goes through every scene the game can reach.
//
// When the game ends (Quit from a minigame opened on its own pops the last scene), the monkey
// opens it again, as a child would, with the same first scene.
//
// The run is reproducible: the same seed and the same game make the same gestures. It fails when
// the game stops making progress: when frames stop coming (the game clock stands still over many
// gestures), or when one gesture takes longer than a minute of wall time (a watchdog ends the
// program then, saying where it was).
//
// At the end the figures go to the trace as
//   {"ev":"monkey","events":N,"frames":F,"seconds":S,"launches":L,"scenes":[CLASS...]}
// (gestures played, frames run, game seconds, times the game was opened, the scenes that ran in
// order of first visit).

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine::harness {

class Harness;

struct MonkeyFigures {
    uint64_t events = 0;
    uint64_t frames = 0;
    double seconds = 0;               // game time
    uint64_t launches = 1;            // the first opening and every one after the game ended
    std::vector<std::string> scenes;  // in order of first visit
};

class Monkey {
public:
    // Gestures in a row over which the game clock may stand still before the run fails.
    static constexpr uint64_t kStallEvents = 500;
    // Wall seconds one gesture may take before the watchdog ends the program.
    static constexpr int kWatchdogSeconds = 60;

    // `startScene` is opened again whenever the game ends (empty: the game's own first scene).
    Monkey(Harness& player, uint64_t seed, std::string startScene = "");

    // Plays `events` gestures. Returns 0 when done, 1 when the game stopped making progress
    // (error() says where). The figures are traced either way.
    int run(uint64_t events);
    const MonkeyFigures& figures() const { return figures_; }
    const std::string& error() const { return error_; }
    // "10000 events, 9 scenes (SplashActivity, HelloWorld, ...), 61234 frames, 1020.6 s of game time"
    std::string summary() const;

private:
    enum class Gesture { TapTarget, TapAnywhere, Drag, Stroke, Pause, Back, Tilt, Lifecycle, Look };
    struct Weighted {
        Gesture gesture;
        int weight;
    };
    static const std::vector<Weighted>& table();

    void play(Gesture gesture);
    Gesture pick();
    // A point of something that can be hit in the running scene (weighted towards menu items),
    // or a random point when nothing is in sight.
    Vec2 target();
    Vec2 anywhere();
    float uniform(float lo, float hi);
    int whole(int lo, int hi);
    void noteScene();
    // Opens the game again after it ended; false (error() set) when it cannot.
    bool relaunch();
    void traceFigures() const;

    Harness& player_;
    std::mt19937_64 random_;
    std::string startScene_;
    MonkeyFigures figures_;
    std::string error_;
    bool tilting_ = false;
};

}  // namespace engine::harness
