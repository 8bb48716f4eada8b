// Background work under contention: a task runs exactly once whoever asks for it, and a sound is
// read by the device thread while a worker is still decoding it, and pictures taken by several
// waiters that decode what is queued while they wait.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "engine/base/Background.h"
#include "engine/render/ImageLoader.h"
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

// Waiters that decode the queued pictures while a worker decodes theirs: every picture is
// decoded whole and handed to its own waiter, whoever decodes it.
TEST(BackgroundThreads, PicturesTakenByWaitersThatDecodeTheQueueAreEachTheirOwn) {
    servicetest::ScratchDir dir;
    constexpr int kPictures = 40;
    std::vector<engine::Image> expected;
    std::vector<std::vector<uint8_t>> files;
    for (int i = 0; i < kPictures; ++i) {
        engine::Image image;
        image.width = 48 + i;
        image.height = 40;
        image.pixels.resize(size_t(image.width * image.height) * 4);
        for (size_t p = 0; p < image.pixels.size(); ++p) image.pixels[p] = uint8_t(p * 7 + i * 31);
        for (size_t p = 3; p < image.pixels.size(); p += 4) image.pixels[p] = 255;  // nothing to premultiply
        const std::string path = dir.file("picture" + std::to_string(i) + ".png");
        std::string error;
        ASSERT_TRUE(image.writePng(path, error)) << error;
        std::ifstream in(path, std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        expected.push_back(std::move(image));
    }
    engine::ImageLoader::setDecodingQueuedWhileWaiting(true);
    for (int round = 0; round < 10; ++round) {
        std::vector<engine::ImageLoader::Ticket> jobs;
        for (int i = 0; i < kPictures; ++i)
            jobs.push_back(engine::ImageLoader::decode(files[size_t(i)], "picture" + std::to_string(i)));
        // One waiter takes the even pictures from the first, the other the odd from the last.
        std::vector<engine::Image> taken(kPictures);
        std::thread other([&] {
            for (int i = kPictures - 1; i >= 0; i -= 2) taken[size_t(i)] = engine::ImageLoader::take(jobs[size_t(i)]);
        });
        for (int i = 0; i < kPictures; i += 2) taken[size_t(i)] = engine::ImageLoader::take(jobs[size_t(i)]);
        other.join();
        for (int i = 0; i < kPictures; ++i) {
            EXPECT_EQ(taken[size_t(i)].width, expected[size_t(i)].width) << i;
            EXPECT_EQ(taken[size_t(i)].pixels, expected[size_t(i)].pixels) << i;
        }
    }
    engine::ImageLoader::setDecodingQueuedWhileWaiting(false);
}

}  // namespace
