// Sequence, Spawn, Repeat, RepeatForever and ReverseTime.
//
// A member's callback may stop the composite itself (for instance by stopping every action of
// the node); stop() clears target_, so each step below checks it before going on.

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionInterval.h"

namespace engine {

namespace {

// Folds a list into nested pairs from the left: a, b, c becomes Pair(Pair(a, b), c). The list ends
// at its first null, so members after it are ignored, and an empty list gives null.
template <class Pair>
Pair* chain(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> list;
    for (FiniteTimeAction* a : actions) {
        if (!a) break;
        list.push_back(a);
    }
    if (list.empty()) return nullptr;
    // A pair needs two members; the zero delay fills the second place without adding to the
    // duration.
    if (list.size() == 1) return Pair::createWithTwoActions(list[0], DelayTime::create(0));
    FiniteTimeAction* prev = list[0];
    for (size_t i = 1; i < list.size(); ++i) {
        prev = Pair::createWithTwoActions(prev, list[i]);
        if (!prev) return nullptr;
    }
    // With two or more members prev came from Pair::createWithTwoActions(), which is what makes
    // this cast valid.
    return static_cast<Pair*>(prev);
}

}  // namespace

// --- Sequence ---

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) { return chain<Sequence>(actions); }

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    auto* s = new Sequence();
    return autoreleasedIfInitialised(s, s->initWithTwoActions(first, second));
}

bool Sequence::initWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    // Both are checked before either is retained, so a refused init holds no references.
    if (!first || !second) return false;
    initWithDuration(first->getDuration() + second->getDuration());
    first->retain();
    second->retain();
    actions_[0] = first;
    actions_[1] = second;
    return true;
}

Sequence::~Sequence() {
    for (FiniteTimeAction* a : actions_) {
        if (a) a->release();
    }
}

// Starts neither member: update() does that when time reaches them, so the second starts from the
// state the first left behind. split_ is the first member's share of the time; lengths of 1 s and
// 3 s give 0.25. last_ is the member updated last and active_ the one started and not yet stopped,
// with -1 for none.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    split_ = duration_ > 0 ? actions_[0]->getDuration() / duration_ : 0;
    last_ = -1;
    active_ = -1;
}

void Sequence::stop() {
    // The other member either hasn't started or was already stopped by update().
    if (active_ >= 0) actions_[active_]->stop();
    active_ = -1;
    last_ = -1;
    ActionInterval::stop();
}

// Picks the member that t falls in and its local time. With split_ = 0.25, t = 0.1 gives the first
// member 0.4 and t = 0.625 gives the second 0.5. On a change of member, the one left behind is
// brought to its end (or start) and stopped before the other is started.
void Sequence::update(float t) {
    int found;
    float local;
    if (t < split_) {
        found = 0;
        local = split_ > 0 ? t / split_ : 1;
    } else {
        found = 1;
        // When the second member has no length, split_ is 1 and t = 1 would divide 0 by 0.
        local = split_ >= 1 ? 1 : (t - split_) / (1 - split_);
    }
    Node* target = target_;
    if (found == 1) {
        if (last_ == -1) {
            // The first member was jumped over within one frame: it still runs, completely.
            actions_[0]->startWithTarget(target);
            active_ = 0;
        }
        if (last_ == -1 || last_ == 0) {
            // A frame rarely lands on the split itself, so the first member is put exactly at its
            // end here.
            actions_[0]->update(1);
            if (!target_) return;
            actions_[0]->stop();
            active_ = -1;
        }
    } else if (last_ == 1) {
        // Time runs backwards (reversed or repeated): the second member goes back to its start.
        actions_[1]->update(0);
        if (!target_) return;
        actions_[1]->stop();
        active_ = -1;
    }
    // A member without duration has run in full once it was updated.
    if (found == last_ && actions_[found]->getDuration() <= 0) return;
    // Only on entering a member; starting it on each frame would rewind it each time.
    if (found != last_) {
        actions_[found]->startWithTarget(target);
        active_ = found;
    }
    last_ = found;
    actions_[found]->update(local);
}

Sequence* Sequence::clone() const { return createWithTwoActions(actions_[0]->clone(), actions_[1]->clone()); }

// The members swap places as well as being reversed. If one has no reverse, neither has the
// sequence.
Sequence* Sequence::reverse() const {
    FiniteTimeAction* second = actions_[1]->reverse();
    FiniteTimeAction* first = actions_[0]->reverse();
    if (!first || !second) return nullptr;
    return createWithTwoActions(second, first);
}

// --- Spawn ---

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) { return chain<Spawn>(actions); }

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    auto* s = new Spawn();
    return autoreleasedIfInitialised(s, s->initWithTwoActions(first, second));
}

bool Spawn::initWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    if (!first || !second) return false;
    const float d1 = first->getDuration(), d2 = second->getDuration();
    initWithDuration(std::max(d1, d2));
    // The shorter member is padded with a delay so both share the spawn's time.
    if (d1 > d2) {
        // For lengths 2 and 0.5 the second member gets a delay of 1.5 s behind it and is complete
        // at t = 0.25 of the spawn.
        second = Sequence::createWithTwoActions(second, DelayTime::create(d1 - d2));
    } else if (d2 > d1) {
        first = Sequence::createWithTwoActions(first, DelayTime::create(d2 - d1));
    }
    first->retain();
    second->retain();
    one_ = first;
    two_ = second;
    return true;
}

Spawn::~Spawn() {
    if (one_) one_->release();
    if (two_) two_->release();
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    one_->startWithTarget(target);
    two_->startWithTarget(target);
}

void Spawn::stop() {
    one_->stop();
    two_->stop();
    ActionInterval::stop();
}

// Both members get the same t, the first one earlier in the frame; where both set the same
// property, the second one's value stands.
void Spawn::update(float t) {
    one_->update(t);
    if (!target_) return;
    two_->update(t);
}

Spawn* Spawn::clone() const { return createWithTwoActions(one_->clone(), two_->clone()); }

Spawn* Spawn::reverse() const {
    FiniteTimeAction* a = one_->reverse();
    FiniteTimeAction* b = two_->reverse();
    if (!a || !b) return nullptr;
    return createWithTwoActions(a, b);
}

// --- Repeat ---

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) { return createInit<Repeat>(action, times); }

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) return false;
    initWithDuration(action->getDuration() * static_cast<float>(times));
    action->retain();
    inner_ = action;
    times_ = times;
    return true;
}

Repeat::~Repeat() {
    if (inner_) inner_->release();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    // With zero repetitions the inner action is never started, and the same comparison keeps
    // stop() and update() away from it.
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    // After the last repetition update() has already stopped the inner action.
    if (completed_ < times_) inner_->stop();
    ActionInterval::stop();
}

// Splits t into finished repetitions and a rest. With three repetitions, t = 0.5 scales to 1.5:
// one is due and completed, and the second is updated with 0.5.
void Repeat::update(float t) {
    if (completed_ >= times_) return;
    // An inner action without length can't be spread over time, so all its repetitions are due at
    // the first update.
    const bool instant = inner_->getDuration() <= 0;
    const float scaled = t * static_cast<float>(times_);
    unsigned due = times_;
    // At t = 1 due stays at times_, so rounding can't drop the last repetition.
    if (!instant && t < 1) due = std::min(times_, static_cast<unsigned>(std::floor(scaled)));
    // Every repetition that ended during this frame is finished exactly, in order.
    while (completed_ < due) {
        inner_->update(1);
        if (!target_) return;
        inner_->stop();
        ++completed_;
        // Not restarted after the last one, which leaves the target in its final state.
        if (completed_ < times_) inner_->startWithTarget(target_);
    }
    if (completed_ < times_) {
        inner_->update(std::clamp(scaled - static_cast<float>(completed_), 0.0f, 1.0f));
    }
}

Repeat* Repeat::clone() const { return Repeat::create(inner_->clone(), times_); }

Repeat* Repeat::reverse() const {
    FiniteTimeAction* r = inner_->reverse();
    return r ? Repeat::create(r, times_) : nullptr;
}

// --- RepeatForever ---

RepeatForever* RepeatForever::create(ActionInterval* action) { return createInit<RepeatForever>(action); }

bool RepeatForever::init(ActionInterval* action) {
    if (!action) return false;
    initWithDuration(action->getDuration());
    action->retain();
    inner_ = action;
    return true;
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    ActionInterval::stop();
}

// Steps the inner action on its own clock instead of going through ActionInterval::step(), because
// the time past the end of a cycle is needed for the next one.
void RepeatForever::step(float dt) {
    if (!target_) return;
    if (inner_->getDuration() <= 0) {
        // No length to carry over: one run per frame.
        if (inner_->isDone()) inner_->startWithTarget(target_);
        inner_->step(dt);
        return;
    }
    inner_->step(dt);
    // Restart with the time left over, so the cycle keeps its rhythm; a long frame may span
    // several cycles.
    for (int cycles = 0; target_ && inner_->isDone() && cycles < 1000; ++cycles) {
        // A cycle of 1 s that has reached 1.1 s leaves 0.1 s for the next.
        const float over = inner_->getElapsed() - inner_->getDuration();
        inner_->startWithTarget(target_);
        // The first step after a start ignores its frame time and applies t = 0. This call uses it
        // up; otherwise step(over) would lose the remainder.
        inner_->step(0);
        if (!target_) return;
        if (over > 0) inner_->step(over);
    }
}

RepeatForever* RepeatForever::clone() const { return RepeatForever::create(inner_->clone()); }

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* r = inner_->reverse();
    return r ? RepeatForever::create(r) : nullptr;
}

// --- ReverseTime ---

ReverseTime* ReverseTime::create(FiniteTimeAction* action) { return createInit<ReverseTime>(action); }

bool ReverseTime::init(FiniteTimeAction* action) {
    if (!action) return false;
    initWithDuration(action->getDuration());
    action->retain();
    inner_ = action;
    return true;
}

ReverseTime::~ReverseTime() {
    if (inner_) inner_->release();
}

void ReverseTime::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ReverseTime::stop() {
    inner_->stop();
    ActionInterval::stop();
}

// The first step shows the inner action at its end, and the last puts it exactly at its start.
void ReverseTime::update(float t) { inner_->update(1 - t); }

ReverseTime* ReverseTime::clone() const { return ReverseTime::create(inner_->clone()); }

// Reversing twice is playing forwards, so a copy of the inner action will do. An instant isn't an
// ActionInterval, so it is paired with a zero delay to fit the return type.
ActionInterval* ReverseTime::reverse() const {
    FiniteTimeAction* copy = inner_->clone();
    if (auto* interval = dynamic_cast<ActionInterval*>(copy)) return interval;
    return Sequence::createWithTwoActions(copy, DelayTime::create(0));
}

}  // namespace engine
