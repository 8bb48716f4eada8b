/*
 * Turns frame time into whole fixed steps and, inside each one, runs the actions, the game's own
 * work and the timers in that order.
 */
#include "minigames/PlayClock.h"

int PlayClock::advance(float frameSeconds) {
    const int due = motion_.stepsFor(frameSeconds);
    for (int i = 0; i < due; ++i) {
        // Counted before the work runs, so seconds() read from inside a step already includes that
        // step.
        ++steps_;
        motion_.step();
        if (stepWork_) stepWork_();
        timers_.update(motion_.stepSeconds());
    }
    return due;
}

engine::Action* PlayClock::run(engine::Node* node, engine::Action* action) { return motion_.run(node, action); }

void PlayClock::stopActions(const engine::Node* node) { motion_.stop(node); }

unsigned PlayClock::runningActions(const engine::Node* node) const { return motion_.actionsOf(node); }

void PlayClock::every(const std::string& key, float interval, std::function<void()> work) {
    timers_.schedule(
        this, [work = std::move(work)](float) { work(); }, key, interval, engine::kRepeatForever, 0, false);
}

// Shares its keys with every(), since both schedule on this clock as target: one key cannot hold a
// repeating and a single timer at once.
void PlayClock::once(const std::string& key, float delay, std::function<void()> work) {
    timers_.schedule(
        this, [work = std::move(work)](float) { work(); }, key, 0, 0, delay, false);
}

void PlayClock::cancel(const std::string& key) { timers_.unschedule(this, key); }

bool PlayClock::isScheduled(const std::string& key) const { return timers_.isScheduled(this, key); }
