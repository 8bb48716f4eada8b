#pragma once
// A headless game for the shell's tests: a fresh data folder, the generated assets, the trace
// captured in memory, and small functions that read it back.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Trace.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/harness/Harness.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace shelltest {

struct HostEvent {
    std::string method;
    std::optional<std::string> arg;
    bool operator==(const HostEvent&) const = default;
};

inline std::string assetsDir() {
    const char* env = std::getenv("PAVOLUNE_ASSETS");
    return env ? env : "";
}

// A new empty folder under the system's temporary folder.
inline std::filesystem::path freshFolder(const std::string& stem) {
    static int counter = 0;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = stem + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    if (info) name += std::string("-") + info->name();
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "pavolune-shell-tests" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Every captured event of one kind ("host", "volume", ...).
inline std::vector<nlohmann::json> events(const std::string& ev) {
    std::vector<nlohmann::json> out;
    for (const auto& e : engine::trace::captured()) {
        if (e.value("ev", "") == ev) out.push_back(e);
    }
    return out;
}

inline std::vector<HostEvent> hostCalls() {
    std::vector<HostEvent> out;
    for (const auto& e : events("host")) {
        HostEvent h{e.value("method", ""), std::nullopt};
        if (e.contains("arg")) h.arg = e["arg"].get<std::string>();
        out.push_back(h);
    }
    return out;
}

inline int countHost(const std::string& method) {
    int n = 0;
    for (const auto& h : hostCalls()) n += h.method == method ? 1 : 0;
    return n;
}

inline std::vector<std::string> hostArgs(const std::string& method) {
    std::vector<std::string> out;
    for (const auto& h : hostCalls()) {
        if (h.method == method && h.arg) out.push_back(*h.arg);
    }
    return out;
}

inline std::vector<std::string> logLines() {
    std::vector<std::string> out;
    for (const auto& e : events("log")) out.push_back(e.value("text", ""));
    return out;
}

inline bool logged(const std::string& text) {
    for (const auto& line : logLines()) {
        if (line == text) return true;
    }
    return false;
}

// The last value set for "music" or "effects", if any.
inline std::optional<double> lastVolume(const std::string& which) {
    std::optional<double> v;
    for (const auto& e : events("volume")) {
        if (e.contains(which)) v = e[which].get<double>();
    }
    return v;
}

inline int countEffectPlays(const std::string& file) {
    int n = 0;
    for (const auto& e : events("effect")) {
        if (e.value("op", "") == "play" && e.value("file", "") == file) ++n;
    }
    return n;
}

// The first layer of the running scene, as T (null when it is another class).
template <class T>
T* runningLayer() {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* layer = dynamic_cast<T*>(child)) return layer;
    }
    return nullptr;
}

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the game (the launch runs the splash; `start` opens a scene after it).
    bool startGame(const std::string& lang, const std::string& start = "",
                   std::map<std::string, std::string> extra = {}, int frameWidth = 640, int frameHeight = 960);
    // Taps the splash's play button and lets the start screen finish its entry.
    void tapPlay();
    // A point in design units, in window points.
    static engine::Vec2 design(float x, float y);
    void tapDesign(float x, float y);

    engine::harness::Harness harness_;
    std::filesystem::path data_;
};

}  // namespace shelltest
