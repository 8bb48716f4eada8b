#pragma once
// Work done off the game thread by a few worker threads: decoding pictures and sounds while the
// game goes on. A task runs exactly once, by a worker or by whoever needs its result before a
// worker got to it, so waiting for a task never depends on the workers being free (or there).
//
//   auto task = std::make_shared<MyTask>(...);
//   Background::instance().submit(task);
//   ... ;  task->wait();   // runs it here when it is still queued

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class BackgroundTask {
public:
    virtual ~BackgroundTask() = default;
    // Runs the task on this thread unless it has started already.
    void runHere();
    // runHere(), then waits until the task is done.
    void wait();
    bool isDone() const;
    bool hasStarted() const;

protected:
    virtual void run() = 0;

private:
    enum class State { Queued, Running, Done };
    mutable std::mutex mutex_;
    std::condition_variable done_;
    State state_ = State::Queued;
};

class Background {
public:
    static Background& instance();
    ~Background();
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;

    void submit(std::shared_ptr<BackgroundTask> task);
    // At least one, at most four: one of the cores the process may use is left to the game.
    size_t workerCount() const { return workers_.size(); }

private:
    Background();
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<BackgroundTask>> queue_;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
};

}  // namespace engine
