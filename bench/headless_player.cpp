// The headless player's frame rate on the demo scene: how fast a script plays (frames at the
// fixed 1/60 s step) and what a screenshot costs. The GL driver may still be drawing queued
// frames when frame() returns; a shot waits for them, so BM_Shot includes that work.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/harness/Harness.h"

namespace {

// Starts the demo (the game's launch set aside) in a scratch data folder.
bool startDemo(engine::harness::Harness& player, int w, int h, const std::string& data) {
    engine::setLogSink([](const std::string&) {});  // the demo's touch lines
    engine::platform::setNativeInit({});
    engine::platform::Options o;
    o.headless = true;
    o.frameWidth = w;
    o.frameHeight = h;
    o.data = data;
    return player.start(o);
}

std::string scratch(const char* tag) {
    auto dir = std::filesystem::temp_directory_path() / (std::string("pavolune-bench-") + tag + "-" +
                                                        std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

void BM_DemoFrames(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    std::string data = scratch("frames");
    engine::harness::Harness player;
    if (!startDemo(player, w, h, data)) {
        state.SkipWithError(player.error().c_str());
        return;
    }
    player.tilt(0.3, 0, -0.95);
    for (auto _ : state) player.frame();
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    player.stop();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_DemoFrames)->Args({320, 480})->Args({640, 960})->Args({1536, 2048})->Unit(benchmark::kMillisecond);

void BM_DemoDrag(benchmark::State& state) {
    std::string data = scratch("drag");
    engine::harness::Harness player;
    if (!startDemo(player, 640, 960, data)) {
        state.SkipWithError(player.error().c_str());
        return;
    }
    // One second of dragging: 62 frames with a touch event each.
    for (auto _ : state) player.drag(20, 300, 300, 420, 1.0);
    player.stop();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_DemoDrag)->Unit(benchmark::kMillisecond);

void BM_Shot(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    std::string data = scratch("shot");
    engine::harness::Harness player;
    if (!startDemo(player, w, h, data)) {
        state.SkipWithError(player.error().c_str());
        return;
    }
    player.frame();
    for (auto _ : state) {
        engine::Image frame = player.shot();
        benchmark::DoNotOptimize(frame.pixels.data());
    }
    player.stop();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_Shot)->Args({640, 960})->Args({1536, 2048})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
