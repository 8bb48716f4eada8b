#pragma once
// Timers and per-frame updates, grouped by target.
//
// A timer accumulates elapsed time and fires when it reaches its interval (0: every frame),
// passing the accumulated time, then restarts from zero. With a delay, the first firing waits for
// the delay instead. It fires repeat + 1 times, or forever with kRepeatForever. Scheduling a
// callback that is already scheduled changes its interval only.
//
// Targets are not retained: a node removes its timers when it is cleaned up or destroyed.
// Targets are served in the order they were first scheduled, so a run is reproducible.
// Scheduling, unscheduling and destroying targets from inside any callback is safe; a timer
// added during a frame's timer pass first runs in the next frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // `paused` applies when the target has no timers yet; otherwise the target keeps its state.
    void schedule(Node* target, SEL_SCHEDULE selector, float interval, unsigned repeat, float delay,
                  bool paused);
    // A callable named by `key`. When `node` is given it is kept alive while the callback runs.
    void schedule(const void* target, std::function<void(float)> callback, const std::string& key,
                  float interval, unsigned repeat, float delay, bool paused, Node* node = nullptr);
    void schedule(Node* target, std::function<void(float)> callback, const std::string& key,
                  float interval, unsigned repeat, float delay, bool paused) {
        schedule(static_cast<const void*>(target), std::move(callback), key, interval, repeat, delay,
                 paused, target);
    }
    void unschedule(const Node* target, SEL_SCHEDULE selector);
    void unschedule(const void* target, const std::string& key);
    bool isScheduled(const Node* target, SEL_SCHEDULE selector) const;
    bool isScheduled(const void* target, const std::string& key) const;

    // target->update(dt) every frame, before the timers.
    void scheduleUpdate(Node* target, bool paused);
    void unscheduleUpdate(const Node* target);

    // Every timer and the update of this target.
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // One frame: the update() of every scheduled target, then the timers.
    void update(float dt);

    // Live timers, all targets (diagnostics and tests).
    size_t timerCount() const;

private:
    struct Timer {
        SEL_SCHEDULE selector = nullptr;
        std::string key;
        std::function<void(float)> callback;
        Node* node = nullptr;  // retained while firing, when known
        double elapsed = 0;
        float interval = 0;
        float delay = 0;
        unsigned repeat = kRepeatForever;
        unsigned fired = 0;
        bool useDelay = false;
        bool removed = false;
        uint64_t pass = 0;  // the timer pass during which it was added
    };
    struct Entry {
        const void* target = nullptr;
        Node* node = nullptr;  // for update()
        std::vector<std::unique_ptr<Timer>> timers;
        bool paused = false;
        bool updateScheduled = false;
        bool dead = false;
        uint64_t updatePass = 0;
    };

    Entry* find(const void* target) const;
    Entry& entryFor(const void* target, bool paused);
    Timer* findTimer(Entry& e, SEL_SCHEDULE selector) const;
    Timer* findTimer(Entry& e, const std::string& key) const;
    void removeTimer(Timer* t);
    void setup(Timer& t, float interval, unsigned repeat, float delay);
    void tick(Timer& t, float dt);
    void compact();

    std::vector<Entry*> order_;
    std::unordered_map<const void*, Entry*> byTarget_;
    uint64_t pass_ = 0;
    int ticking_ = 0;
    size_t retired_ = 0;  // targets dropped since the last sweep
    bool needsCompact_ = false;
};

}  // namespace engine
