/*
 * Keeps a list of node and action pairs and advances them together, one fixed step per call.
 * Stopping only empties an entry's action, and sweep() erases the empty entries once no step is
 * walking the list. The list holds references to both node and action until then.
 */
#include "minigames/SteppedMotion.h"

#include <algorithm>

using namespace engine;

SteppedMotion::~SteppedMotion() {
    for (Running& r : running_) {
        if (r.action) r.action->stop();
    }
}

Action* SteppedMotion::run(Node* node, Action* action) {
    if (!node || !action) return nullptr;
    // An action with a target is already in use, and starting it again would take it away from its
    // first node.
    RefPtr<Action> running = action->getTarget() ? action->clone() : action;
    if (!running) return nullptr;
    running_.push_back({node, running});
    running->startWithTarget(node);
    return running.get();
}

void SteppedMotion::stop(const Node* node) {
    for (Running& r : running_) {
        if (r.node.get() != node || !r.action) continue;
        RefPtr<Action> action = std::move(r.action);
        action->stop();
        stopped_ = true;
    }
    // Erasing during a step would shift the entries: with index 2 being stepped, removing entry 0
    // moves entry 3 into its place and the loop passes over it.
    if (!stepping_) sweep();
}

unsigned SteppedMotion::actionsOf(const Node* node) const {
    return unsigned(std::count_if(running_.begin(), running_.end(),
                                  [&](const Running& r) { return r.node.get() == node && r.action; }));
}

size_t SteppedMotion::size() const {
    return size_t(std::count_if(running_.begin(), running_.end(), [](const Running& r) { return bool(r.action); }));
}

void SteppedMotion::step() {
    stepping_ = true;
    const float dt = stepSeconds();
    // Indices, not iterators: an action's step may run or stop others.
    const size_t count = running_.size();
    // Actions started during this pass lie beyond count and take their first step in the next one.
    for (size_t i = 0; i < count; ++i) {
        // This extra reference keeps the action alive if its own step stops it.
        RefPtr<Action> action = running_[i].action;
        if (!action) continue;
        action->step(dt);
        // The second test fails when the step itself stopped the action, which then must not be
        // stopped twice.
        if (action->isDone() && running_[i].action == action) {
            running_[i].action.reset();
            action->stop();
            stopped_ = true;
        }
    }
    stepping_ = false;
    sweep();
}

void SteppedMotion::sweep() {
    if (!stopped_) return;
    stopped_ = false;
    std::erase_if(running_, [](const Running& r) { return !r.action; });
}
