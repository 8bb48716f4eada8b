/*
 * Runs queued tasks on a small pool of threads, while letting a caller run a task itself. A task's
 * state moves from Queued to Running to Done under its own mutex, and whoever makes the first move
 * does the work. The pool's mutex guards just the queue and the stop flag.
 */
#include "engine/base/Background.h"

#include <algorithm>

#ifdef __linux__
#include <sched.h>
#endif

namespace engine {

void BackgroundTask::runHere() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A second caller returns at once, perhaps while the task is still running; wait() adds
        // the blocking.
        if (state_ != State::Queued) return;
        state_ = State::Running;
    }
    // Runs without the lock, so isDone() and hasStarted() can answer meanwhile.
    run();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        state_ = State::Done;
    }
    done_.notify_all();
}

void BackgroundTask::wait() {
    runHere();
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return state_ == State::Done; });
}

bool BackgroundTask::isDone() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return state_ == State::Done;
}

bool BackgroundTask::hasStarted() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return state_ != State::Queued;
}

Background& Background::instance() {
    static Background background;
    return background;
}

namespace {

// The cores this process may run on (a machine's, or fewer when the process is pinned).
unsigned usableCores() {
#ifdef __linux__
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return unsigned(std::max(1, CPU_COUNT(&set)));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

Background::Background() {
    const unsigned cores = usableCores();
    // One core still gives one worker, 3 cores give 2, and 5 or more give 4.
    const unsigned count = std::clamp(cores - 1, 1u, 4u);
    for (unsigned i = 0; i < count; ++i) workers_.emplace_back([this] { work(); });
}

Background::~Background() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock, so a worker about to sleep cannot miss the wake-up.
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void Background::submit(std::shared_ptr<BackgroundTask> task) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void Background::work() {
    for (;;) {
        std::shared_ptr<BackgroundTask> task;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Checked before the queue: tasks left at shutdown are not started by workers.
            if (stopping_) return;
            task = std::move(queue_.front());
            queue_.pop_front();
        }
        // A task nobody waits for any more is not worth doing.
        if (task.use_count() > 1) task->runHere();
    }
}

}  // namespace engine
