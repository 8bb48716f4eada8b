/*
 * Serves per-frame updates and timers for targets held as heap entries, listed in order_ for
 * serving and in byTarget_ for lookup. Removal only sets flags, and compact() frees what was
 * flagged once no pass is running, so the raw pointers used by update() and tick() stay valid
 * while callbacks change the schedule. The pass_ counter stamps new timers and updates, which
 * keeps them from being served in the frame that added them.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

namespace engine {

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    // order_ owns the entries, including dead ones that byTarget_ no longer lists.
    for (Entry* e : order_) delete e;
}

Scheduler::Entry* Scheduler::find(const void* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

Scheduler::Entry& Scheduler::entryFor(const void* target, bool paused) {
    // An existing entry keeps its own pause state; the argument counts only for a new one.
    if (Entry* e = find(target)) return *e;
    auto* e = new Entry();
    e->target = target;
    e->paused = paused;
    order_.push_back(e);
    byTarget_.emplace(target, e);
    return *e;
}

Scheduler::Timer* Scheduler::findTimer(Entry& e, SEL_SCHEDULE selector) const {
    for (auto& t : e.timers) {
        // Skipping removed timers lets a callback schedule its own selector afresh during its last
        // firing.
        if (!t->removed && t->selector == selector && !t->callback) return t.get();
    }
    return nullptr;
}

Scheduler::Timer* Scheduler::findTimer(Entry& e, const std::string& key) const {
    for (auto& t : e.timers) {
        if (!t->removed && t->callback && t->key == key) return t.get();
    }
    return nullptr;
}

void Scheduler::setup(Timer& t, float interval, unsigned repeat, float delay) {
    t.interval = std::max(0.0f, interval);
    t.repeat = repeat;
    t.delay = std::max(0.0f, delay);
    t.useDelay = delay > 0;
    // A timer stamped with pass 7 is first served in pass 8.
    t.pass = pass_;
}

void Scheduler::schedule(Node* target, SEL_SCHEDULE selector, float interval, unsigned repeat, float delay,
                         bool paused) {
    if (!target || !selector) return;
    Entry& e = entryFor(target, paused);
    if (Timer* t = findTimer(e, selector)) {
        // Elapsed time, the firing count and any pending delay carry on unchanged.
        t->interval = std::max(0.0f, interval);
        return;
    }
    auto t = std::make_unique<Timer>();
    t->selector = selector;
    t->node = target;
    setup(*t, interval, repeat, delay);
    e.timers.push_back(std::move(t));
}

void Scheduler::schedule(const void* target, std::function<void(float)> callback, const std::string& key,
                         float interval, unsigned repeat, float delay, bool paused, Node* node) {
    if (!target || !callback) return;
    Entry& e = entryFor(target, paused);
    if (Timer* t = findTimer(e, key)) {
        t->interval = std::max(0.0f, interval);
        return;
    }
    auto t = std::make_unique<Timer>();
    t->key = key;
    t->callback = std::move(callback);
    t->node = node;
    setup(*t, interval, repeat, delay);
    e.timers.push_back(std::move(t));
}

void Scheduler::removeTimer(Timer* t) {
    t->removed = true;
    needsCompact_ = true;
}

void Scheduler::unschedule(const Node* target, SEL_SCHEDULE selector) {
    Entry* e = find(target);
    if (!e) return;
    if (Timer* t = findTimer(*e, selector)) removeTimer(t);
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    Entry* e = find(target);
    if (!e) return;
    if (Timer* t = findTimer(*e, key)) removeTimer(t);
}

bool Scheduler::isScheduled(const Node* target, SEL_SCHEDULE selector) const {
    Entry* e = find(target);
    return e && findTimer(*e, selector);
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    Entry* e = find(target);
    return e && findTimer(*e, key);
}

void Scheduler::scheduleUpdate(Node* target, bool paused) {
    if (!target) return;
    Entry& e = entryFor(target, paused);
    if (e.updateScheduled) return;
    e.updateScheduled = true;
    e.node = target;
    e.updatePass = pass_;
}

void Scheduler::unscheduleUpdate(const Node* target) {
    Entry* e = find(target);
    if (!e || !e->updateScheduled) return;
    e->updateScheduled = false;
    needsCompact_ = true;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    Entry* e = it->second;
    // With the lookup gone at once, scheduling the same address again creates a new entry at the
    // end of order_ instead of reviving this one.
    byTarget_.erase(it);
    // The entry stays in order_ until the current pass is over; it is never served again.
    e->dead = true;
    e->updateScheduled = false;
    for (auto& t : e->timers) t->removed = true;
    needsCompact_ = true;
    // Sweeping is linear: between frames it waits until many targets are gone, so tearing down
    // a large tree stays linear too.
    ++retired_;
    // With 100 entries in order_, the sweep starts at the 82nd retired target, since 82 * 2 = 100
    // + 64.
    if (!ticking_ && retired_ * 2 >= order_.size() + 64) compact();
}

void Scheduler::unscheduleAll() {
    for (Entry* e : order_) {
        e->dead = true;
        e->updateScheduled = false;
        for (auto& t : e->timers) t->removed = true;
    }
    byTarget_.clear();
    needsCompact_ = true;
    if (!ticking_) compact();
}

void Scheduler::pauseTarget(const void* target) {
    if (Entry* e = find(target)) e->paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    if (Entry* e = find(target)) e->paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    Entry* e = find(target);
    return e && e->paused;
}

size_t Scheduler::timerCount() const {
    size_t n = 0;
    for (const Entry* e : order_) {
        if (e->dead) continue;
        for (const auto& t : e->timers) n += t->removed ? 0 : 1;
    }
    return n;
}

void Scheduler::tick(Timer& t, float dt) {
    t.elapsed += dt;
    const double due = t.useDelay ? t.delay : t.interval;
    if (t.elapsed < due) return;
    const float passed = static_cast<float>(t.elapsed);
    // The overshoot is passed on but not carried over: with interval 1, elapsed 0.75 and dt 0.5,
    // the callback gets 1.25 and counting restarts from 0.
    t.elapsed = 0;
    t.useDelay = false;
    ++t.fired;
    // With repeat 2 the third firing makes fired 3 and removes the timer. This happens before the
    // call, so the callback already sees it as unscheduled.
    if (t.repeat != kRepeatForever && t.fired > t.repeat) removeTimer(&t);
    // The timer object outlives this call even if the callback unschedules it.
    Node* node = t.node;
    // The callback may drop the last other reference to the node.
    if (node) node->retain();
    if (t.callback) {
        t.callback(passed);
    } else {
        (node->*t.selector)(passed);
    }
    if (node) node->release();
}

void Scheduler::update(float dt) {
    ++pass_;
    ++ticking_;
    // Entries added by callbacks land beyond this count and wait for the next frame. Indexing is
    // needed because such additions can reallocate the vector.
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry* e = order_[i];
        if (e->dead || e->paused || !e->updateScheduled || e->updatePass >= pass_) continue;
        Node* node = e->node;
        node->retain();
        node->update(dt);
        node->release();
    }
    for (size_t i = 0; i < count; ++i) {
        Entry* e = order_[i];
        const size_t timers = e->timers.size();
        for (size_t j = 0; j < timers; ++j) {
            // Tested again before each timer, because the previous callback may have paused or
            // dropped this target.
            if (e->dead || e->paused) break;
            Timer* t = e->timers[j].get();
            if (t->removed || t->pass >= pass_) continue;
            tick(*t, dt);
        }
    }
    --ticking_;
    // In a nested update() the outer loops still hold entries, so only the outermost call sweeps.
    if (!ticking_) compact();
}

void Scheduler::compact() {
    if (!needsCompact_) return;
    // Cleared before the sweep so that a mark set while callables are destroyed below survives for
    // the next one.
    needsCompact_ = false;
    retired_ = 0;
    // Callbacks destroyed here may unschedule more; those only mark and are swept next time.
    ++ticking_;
    // Holds removed timers until both containers are consistent again, as destroying a callable
    // can run code that calls back into the scheduler.
    std::vector<std::unique_ptr<Timer>> graveyard;
    auto out = order_.begin();
    for (Entry* e : order_) {
        auto& ts = e->timers;
        for (auto& t : ts) {
            if (t->removed) graveyard.push_back(std::move(t));
        }
        ts.erase(std::remove(ts.begin(), ts.end(), nullptr), ts.end());
        const bool empty = ts.empty() && !e->updateScheduled;
        if (e->dead || empty) {
            auto it = byTarget_.find(e->target);
            // The target may have been scheduled again since this entry died, and the newer
            // entry's lookup must stay.
            if (it != byTarget_.end() && it->second == e) byTarget_.erase(it);
            delete e;
        } else {
            *out++ = e;
        }
    }
    order_.erase(out, order_.end());
    graveyard.clear();
    --ticking_;
}

}  // namespace engine
