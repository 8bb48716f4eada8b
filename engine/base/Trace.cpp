#include "engine/base/Trace.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <thread>

namespace engine::trace {
namespace {

struct State {
    std::mutex mutex;
    FILE* out = nullptr;
    bool ownsOut = false;
    bool capture = false;
    std::vector<nlohmann::json> captured;
    std::function<double()> clock;
    std::thread::id clockThread;     // the thread that installed the clock (the game thread)
    std::atomic<double> lastTime{0};  // what the clock read last, for events from other threads
    std::atomic<bool> active{false};

    void closeOut() {
        if (out && ownsOut) std::fclose(out);
        out = nullptr;
        ownsOut = false;
    }
    void refreshActive() { active.store(out != nullptr || capture, std::memory_order_release); }
};

State& state() {
    static State* s = new State();  // never destroyed: events may be emitted during exit
    return *s;
}

// The game clock is read on the game thread only; events from other threads (the host calling
// in) carry the time of the game's latest event.
double now(State& s) {
    std::function<double()> clock;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.clockThread == std::this_thread::get_id()) clock = s.clock;
    }
    double t = s.lastTime.load(std::memory_order_relaxed);
    if (clock) {
        t = clock();
        if (!std::isfinite(t)) t = 0.0;
        s.lastTime.store(t, std::memory_order_relaxed);
    }
    return std::round(t * 1000.0) / 1000.0;
}

}  // namespace

bool open(const std::string& path) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.closeOut();
    if (path == "-") {
        s.out = stdout;
    } else {
        s.out = std::fopen(path.c_str(), "w");
        s.ownsOut = s.out != nullptr;
    }
    s.refreshActive();
    return s.out != nullptr;
}

void close() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.out) std::fflush(s.out);
    s.closeOut();
    s.refreshActive();
}

void setCapture(bool on) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.capture = on;
    s.refreshActive();
}

const std::vector<nlohmann::json>& captured() { return state().captured; }

void clearCaptured() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.captured.clear();
}

bool active() { return state().active.load(std::memory_order_acquire); }

void setClock(std::function<double()> clock) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.clock = std::move(clock);
    s.clockThread = std::this_thread::get_id();
    if (!s.clock) s.lastTime.store(0, std::memory_order_relaxed);
}

void emit(const nlohmann::ordered_json& ev) {
    State& s = state();
    if (!active() || !ev.is_object()) return;
    nlohmann::ordered_json line;
    line["t"] = now(s);
    auto evName = ev.find("ev");
    line["ev"] = evName != ev.end() ? *evName : nlohmann::ordered_json("");
    for (auto it = ev.begin(); it != ev.end(); ++it) {
        if (it.key() != "ev" && it.key() != "t") line[it.key()] = it.value();
    }
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);

    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.out) {
        std::fwrite(text.data(), 1, text.size(), s.out);
        std::fputc('\n', s.out);
        std::fflush(s.out);
    }
    if (s.capture) {
        // Round-trip through the text so strings that were not valid UTF-8 read as they were written.
        s.captured.push_back(nlohmann::json::parse(text));
    }
}

void missing(const std::string& file) { emit({{"ev", "missing"}, {"file", file}}); }

}  // namespace engine::trace
