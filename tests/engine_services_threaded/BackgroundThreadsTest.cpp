// Background work under contention: a task runs exactly once whoever asks for it, and a sound is
// read by the device thread while a worker is still decoding it.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/base/Background.h"
#include "engine/services/AudioDecoder.h"
#include "engine/services/AudioMixer.h"
#include "engine_services/AudioTestSupport.h"

namespace {

class Counted : public engine::BackgroundTask {
public:
    std::atomic<int> runs{0};

protected:
    void run() override { runs.fetch_add(1); }
};

TEST(BackgroundThreads, ATaskRunsOnceWhetherAWorkerOrAWaiterTakesIt) {
    std::vector<std::shared_ptr<Counted>> tasks;
    for (int i = 0; i < 200; ++i) {
        tasks.push_back(std::make_shared<Counted>());
        engine::Background::instance().submit(tasks.back());
    }
    // Two waiters race the workers for the same tasks.
    std::thread other([&] {
        for (auto it = tasks.rbegin(); it != tasks.rend(); ++it) (*it)->wait();
    });
    for (auto& t : tasks) t->wait();
    other.join();
    for (auto& t : tasks) {
        EXPECT_TRUE(t->isDone());
        EXPECT_EQ(t->runs.load(), 1);
    }
}

TEST(BackgroundThreads, TheDeviceReadsASoundWhileAWorkerDecodesIt) {
    servicetest::ScratchDir dir;
    const std::string path = dir.file("song.mp3");
    ASSERT_TRUE(servicetest::makeTone(path, 3.0, 330, "-ar 44100"));
    std::string error;
    auto whole = engine::audio::decodeFile(path, &error);
    ASSERT_TRUE(whole) << error;
    auto stream = std::make_shared<engine::audio::PcmStream>(path, engine::audio::openSound(path, &error));
    engine::audio::Mixer mixer;
    mixer.playMusic(stream, false);
    engine::Background::instance().submit(stream);
    std::atomic<bool> stop{false};
    std::thread device([&] {
        std::vector<float> buffer(256 * 2);
        while (!stop.load()) mixer.render(buffer.data(), 256);
    });
    stream->wait();  // decoded to its end by a worker (or here)
    while (mixer.hasMusic()) std::this_thread::yield();
    stop.store(true);
    device.join();
    EXPECT_EQ(stream->framesReady(), whole->frames());
}

}  // namespace
