// Stored settings written the way the minigame picker writes them as it opens: six keys set and
// flushed one after another.
//  - each_written: every flush writes the file (a flush outside a frame);
//  - one_frame: the six flushes within one frame, written once at its end (as the director
//    holds them).
// The store holds 30 other keys, as the game's settings file does by then. The file lives in a
// fresh folder under the system temp folder.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/services/UserDefault.h"

using namespace engine;

namespace {

class Store {
public:
    Store() {
        folder_ = std::filesystem::temp_directory_path() / ("pavolune-bench-settings-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
        UserDefault& store = UserDefault::instance();
        store.setPath((folder_ / "UserDefault.json").string());
        for (int k = 0; k < 30; ++k) store.setIntegerForKey("Key_" + std::to_string(k), k);
        store.flush();
    }
    ~Store() {
        UserDefault::instance().flushIfDirty();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

private:
    std::filesystem::path folder_;
};

void sixFlushes(UserDefault& store, bool value) {
    for (int i = 0; i < 6; ++i) {
        store.setBoolForKey("Help_" + std::to_string(i), value);
        store.flush();
    }
}

void BM_SixFlushes_each_written(benchmark::State& state) {
    Store scratch;
    UserDefault& store = UserDefault::instance();
    bool value = false;
    for (auto _ : state) sixFlushes(store, value = !value);
}
BENCHMARK(BM_SixFlushes_each_written)->Unit(benchmark::kMillisecond);

void BM_SixFlushes_one_frame(benchmark::State& state) {
    Store scratch;
    UserDefault& store = UserDefault::instance();
    bool value = false;
    for (auto _ : state) {
        store.holdFlushes();
        sixFlushes(store, value = !value);
        store.writeHeldFlush();
    }
}
BENCHMARK(BM_SixFlushes_one_frame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
