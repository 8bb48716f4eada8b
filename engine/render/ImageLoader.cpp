#include "engine/render/ImageLoader.h"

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

void start(const Ticket& job) {
    if (job->queued || job->hasStarted()) return;
    job->queued = true;
    Background::instance().submit(job);
}

bool isDone(const Ticket& job) { return job->isDone(); }

Image take(const Ticket& job) {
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
