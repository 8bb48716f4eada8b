#pragma once
// Holds every background worker busy until released, so that work handed to them stays queued:
// a test can then see a picture or a sound that is still loading.
//
//   BlockedWorkers blocked;   // every worker waits
//   ... ;  blocked.release();  // (also on destruction)

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/Background.h"

class BlockedWorkers {
public:
    BlockedWorkers() {
        engine::Background& background = engine::Background::instance();
        for (size_t i = 0; i < background.workerCount(); ++i) {
            auto task = std::make_shared<Block>(gate_);
            tasks_.push_back(task);
            background.submit(task);
        }
        // Each worker has taken one: whatever comes next waits in the queue.
        for (auto& task : tasks_)
            while (!task->hasStarted()) std::this_thread::yield();
    }
    ~BlockedWorkers() { release(); }
    void release() {
        {
            std::lock_guard<std::mutex> lock(gate_->mutex);
            gate_->open = true;
        }
        gate_->opened.notify_all();
        for (auto& task : tasks_) task->wait();
    }

private:
    struct Gate {
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
    };
    class Block : public engine::BackgroundTask {
    public:
        explicit Block(std::shared_ptr<Gate> gate) : gate_(std::move(gate)) {}

    protected:
        void run() override {
            std::unique_lock<std::mutex> lock(gate_->mutex);
            gate_->opened.wait(lock, [this] { return gate_->open; });
        }

    private:
        std::shared_ptr<Gate> gate_;
    };
    std::shared_ptr<Gate> gate_ = std::make_shared<Gate>();
    std::vector<std::shared_ptr<Block>> tasks_;
};
