/*
 * Gives actions their clock: step() turns frame time into progress t and passes it to update(),
 * where subclasses do their work. startWithTarget() must come before the first step, since it
 * rewinds the clock, and stop() clears the target. An ease runs on its own clock and drives the
 * inner action through update(), never through that action's step().
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

bool Action::isDone() const { return true; }

void Action::startWithTarget(Node* target) {
    originalTarget_ = target;
    target_ = target;
}

void Action::stop() { target_ = nullptr; }

void Action::step(float) {}

bool ActionInterval::initWithDuration(float d) {
    duration_ = std::max(0.0f, d);
    elapsed_ = 0;
    firstTick_ = true;
    return true;
}

bool ActionInterval::isDone() const { return !firstTick_ && elapsed_ >= duration_; }

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

void ActionInterval::step(float dt) {
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0;
    } else {
        elapsed_ += dt;
    }
    // Without a duration there is nothing to divide by, so t is 1 from the first step.
    float t = 1;
    if (duration_ > 0) t = static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
    update(t);
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    update(1);
    done_ = true;
}

bool ActionEase::initWithAction(ActionInterval* inner) {
    if (!inner) return false;
    initWithDuration(inner->getDuration());
    // Retained before the old one is released, so passing the current inner action again can't
    // free it.
    inner->retain();
    if (inner_) inner_->release();
    inner_ = inner;
    return true;
}

ActionEase::~ActionEase() {
    if (inner_) inner_->release();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) { inner_->update(t); }

}  // namespace engine
