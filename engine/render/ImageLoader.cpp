#include "engine/render/ImageLoader.h"

#include <atomic>
#include <deque>
#include <mutex>

#include "engine/base/Background.h"

namespace engine::ImageLoader {

class Job : public BackgroundTask {
public:
    bool queued = false;  // handed to the background workers
    Job(std::vector<uint8_t> bytes, std::string name) : bytes_(std::move(bytes)), name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    Image image;
    std::string error;
    PixelBox opaqueBox;

protected:
    void run() override {
        if (image.decodeMemory(bytes_.data(), bytes_.size(), error)) {
            image.premultiply();
            if (image.width >= kOpaqueBoxMinSide && image.height >= kOpaqueBoxMinSide && !image.isOpaque())
                opaqueBox = image.largestOpaqueBox();
        }
        bytes_ = {};
    }

private:
    std::vector<uint8_t> bytes_;
    std::string name_;
};

Ticket decode(std::vector<uint8_t> bytes, std::string name, bool now) {
    auto job = std::make_shared<Job>(std::move(bytes), std::move(name));
    if (now) start(job);
    return job;
}

namespace {

// The jobs handed to the workers, oldest first, for whoever waits for one a worker is decoding
// to decode the next meanwhile (all of them are pictures someone is about to need).
std::mutex g_queuedMutex;
std::deque<std::weak_ptr<Job>> g_queued;
std::atomic<bool> g_decodingQueued{false};

// Decodes one queued job no worker has begun; false when there is none.
bool decodeAnother() {
    Ticket job;
    {
        std::lock_guard<std::mutex> lock(g_queuedMutex);
        while (!g_queued.empty() && !job) {
            job = g_queued.front().lock();
            g_queued.pop_front();
            if (job && job->hasStarted()) job.reset();
        }
    }
    if (!job) return false;
    job->runHere();  // nothing, when a worker began it meanwhile
    return true;
}

}  // namespace

void start(const Ticket& job) {
    if (job->queued || job->hasStarted()) return;
    job->queued = true;
    {
        std::lock_guard<std::mutex> lock(g_queuedMutex);
        // What the workers began (they begin the oldest first) is of no more use here.
        while (!g_queued.empty()) {
            Ticket front = g_queued.front().lock();
            if (front && !front->hasStarted()) break;
            g_queued.pop_front();
        }
        g_queued.push_back(job);
    }
    Background::instance().submit(job);
}

void setDecodingQueuedWhileWaiting(bool on) { g_decodingQueued.store(on, std::memory_order_relaxed); }

bool isDone(const Ticket& job) { return job->isDone(); }

Image take(const Ticket& job) {
    // While a worker decodes this one, the pictures queued behind it are decoded here.
    job->runHere();
    if (g_decodingQueued.load(std::memory_order_relaxed))
        while (!job->isDone() && decodeAnother()) {
        }
    job->wait();
    return std::move(job->image);
}

std::string error(const Ticket& job) {
    job->wait();
    return job->error;
}

const std::string& name(const Ticket& job) { return job->name(); }

PixelBox opaqueBox(const Ticket& job) {
    job->wait();
    return job->opaqueBox;
}

}  // namespace engine::ImageLoader
