// The game's own frames on the headless player, 640 x 960:
//  - BM_GameFrame: a scene of the game drawn every frame, as a window draws it (logic, drawing and
//    the wait for the frame before: one frame in flight);
//  - BM_ScriptedFrame: the same scene stepped as a script steps it, drawn only when a shot looks;
//  - BM_Shot: a screenshot of the scene (drawn, read back, not written);
//  - BM_DemoScript: tools/demo.script played through, with its screenshots written; the
//    counter "x_real_time" is game time over wall time.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/harness/Harness.h"
#include "engine/platform/harness/Script.h"

namespace {

const char* const kScenes[] = {"HelloWorld", "LevelScreen", "Phase1", "Phase2"};

std::string scratch(const char* tag) {
    auto dir = std::filesystem::temp_directory_path() / (std::string("pavolune-bench-") + tag + "-" +
                                                        std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// Starts the game at a scene (empty: the launch's own), letting it settle for `settle` seconds.
bool startScene(engine::harness::Harness& player, const std::string& scene, bool everyFrame, const std::string& data,
                double settle = 1.0) {
    engine::setLogSink([](const std::string&) {});
    engine::platform::Options o;
    o.headless = true;
    o.data = data;
    o.shots = data;
    o.start = scene;
    o.lang = "en";
    o.seed = 1;
    player.setDrawEveryFrame(everyFrame);
    if (!player.start(o)) return false;
    player.wait(settle);
    return true;
}

void frames(benchmark::State& state, bool everyFrame) {
    const std::string scene = kScenes[state.range(0)];
    state.SetLabel(scene);
    const std::string data = scratch("frames");
    engine::harness::Harness player;
    if (!startScene(player, scene, everyFrame, data)) {
        state.SkipWithError(player.error().c_str());
        return;
    }
    for (auto _ : state) player.frame();
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    player.stop();
    std::filesystem::remove_all(data);
}

void BM_GameFrame(benchmark::State& state) { frames(state, true); }
BENCHMARK(BM_GameFrame)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ScriptedFrame(benchmark::State& state) { frames(state, false); }
BENCHMARK(BM_ScriptedFrame)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_Shot(benchmark::State& state) {
    const std::string data = scratch("shot");
    engine::harness::Harness player;
    if (!startScene(player, "Phase1", false, data)) {
        state.SkipWithError(player.error().c_str());
        return;
    }
    for (auto _ : state) {
        player.frame();  // a new frame for every shot: each one is drawn
        engine::Image frame = player.shot();
        benchmark::DoNotOptimize(frame.pixels.data());
    }
    player.stop();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_Shot)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DemoScript(benchmark::State& state) {
    const engine::harness::Script script = engine::harness::loadScript(PAVOLUNE_SOURCE_DIR "/tools/demo.script");
    if (!script.ok()) {
        state.SkipWithError(script.error->message.c_str());
        return;
    }
    double gameSeconds = 0;
    for (auto _ : state) {
        const std::string data = scratch("script");
        engine::harness::Harness player;
        if (!startScene(player, "", false, data, 0)) {
            state.SkipWithError(player.error().c_str());
            return;
        }
        player.run(script);
        gameSeconds += player.gameTime();
        player.stop();
        std::filesystem::remove_all(data);
    }
    state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DemoScript)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
