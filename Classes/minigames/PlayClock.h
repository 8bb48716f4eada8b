#pragma once
// The clock a minigame's play runs on: its actions (on SteppedMotion) and its timed steps
// advance in whole steps of 1/60 s, fed with frame time by the game layer's per-frame update, so
// that the play runs the same way at any frame rate and a seeded script plays the same game on
// every machine. Within a step, as within an engine frame: the actions step, then the game's
// per-step work, then the timers. The timers keep the engine's own semantics (a timer restarts
// from zero when it fires; scheduling a key again changes only its interval), as the actions do
// (an action takes its first step, at t = 0, in the step after it was started).
//
// The clock stands still whenever the game layer's update does: pausing the layer stops the
// whole play at once.
//
//   PlayClock play;
//   play.every("scroll", 0.19f, [this] { scroll(); });
//   play.run(sprite, engine::ScaleTo::create(0.5f, 1.1f));
//   void Game::update(float dt) { play.advance(dt); }

#include <functional>
#include <string>

#include "engine/physics/FixedStep.h"
#include "engine/scene/Scheduler.h"
#include "minigames/SteppedMotion.h"

namespace engine {
class Action;
class Node;
}  // namespace engine

class PlayClock {
public:
    static constexpr double kStep = engine::physics::FixedStep::kDefaultStep;

    PlayClock() = default;
    PlayClock(const PlayClock&) = delete;
    PlayClock& operator=(const PlayClock&) = delete;

    // Spends one frame's time in whole steps; returns how many ran.
    int advance(float frameSeconds);
    // The game's work of every step, run between the actions and the timers.
    void setStepWork(std::function<void()> work) { stepWork_ = std::move(work); }

    // Runs the action on the node on this clock (null actions and nodes are ignored).
    engine::Action* run(engine::Node* node, engine::Action* action);
    void stopActions(const engine::Node* node);
    unsigned runningActions(const engine::Node* node) const;

    // `work` every `interval` seconds; scheduling a key that is already scheduled changes only
    // its interval.
    void every(const std::string& key, float interval, std::function<void()> work);
    // `work` once, `delay` seconds from now.
    void once(const std::string& key, float delay, std::function<void()> work);
    void cancel(const std::string& key);
    bool isScheduled(const std::string& key) const;

    // Play time spent so far, in seconds (whole steps).
    double seconds() const { return double(steps_) * kStep; }

private:
    SteppedMotion motion_;
    engine::Scheduler timers_;
    std::function<void()> stepWork_;
    long long steps_ = 0;
};
