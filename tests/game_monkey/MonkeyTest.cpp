// The monkey over every scene the program can start in: random touches, drags, strokes, Back,
// tilts and trips to the background, through the program itself (under the sanitizers in the
// test command). A crash, a sanitizer report, a leak or a game that stops making progress fails.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/Launch.h"
#include "engine/platform/SceneRegistry.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEvents = 10000;
// The scene the game opens by itself: from there the monkey must find every scene of the game.
constexpr const char* kFirstScene = "SplashActivity";

struct MonkeyRun {
    int status = -1;
    std::string err;
    std::vector<nlohmann::json> trace;
};

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

MonkeyRun monkey(const std::string& start, int events, const fs::path& work, int seed = 1) {
    fs::remove_all(work);
    fs::create_directories(work / "data");
    const std::string command = "'" + std::string(PAVOLUNE_EXE) + "' --headless --monkey " + std::to_string(events) +
                                " --seed " + std::to_string(seed) + " --lang en" +
                                (start.empty() ? "" : " --start " + start) + " --data '" + (work / "data").string() +
                                "' --trace '" + (work / "trace.jsonl").string() + "' >/dev/null 2>'" +
                                (work / "err.txt").string() + "'";
    MonkeyRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.err = readAll(work / "err.txt");
    std::ifstream in(work / "trace.jsonl");
    for (std::string line; std::getline(in, line);) {
        auto event = nlohmann::json::parse(line, nullptr, false);
        if (!event.is_discarded()) run.trace.push_back(event);
    }
    return run;
}

// The lines of standard error a sanitizer writes when it finds something.
std::vector<std::string> sanitizerReports(const std::string& err) {
    std::vector<std::string> found;
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);) {
        for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                                 "SUMMARY: UndefinedBehaviorSanitizer"})
            if (line.find(mark) != std::string::npos) found.push_back(line);
    }
    return found;
}

std::string tail(const std::string& text, size_t bytes = 4000) {
    return text.size() <= bytes ? text : text.substr(text.size() - bytes);
}

fs::path workFor(const std::string& name) {
    return fs::temp_directory_path() / ("pavolune-monkey-" + name + "-" + std::to_string(::getpid()));
}

// Every scene the program's --start accepts, read when the tests are listed, so that a scene
// that registers joins by itself. The program's launch brings the engine's own scenes (its demo
// and tour) with it; this test links the launch in the same way.
std::vector<std::string> programScenes() {
    volatile auto launch = &engine::platform::launchGame;
    (void)launch;
    return engine::platform::names();
}

class MonkeyOverEveryScene : public ::testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Scenes, MonkeyOverEveryScene, ::testing::ValuesIn(programScenes()),
                         [](const auto& info) { return info.param; });

TEST_P(MonkeyOverEveryScene, PlaysItsEventsWithoutAFault) {
    const std::string scene = GetParam();
    const fs::path work = workFor(scene);
    const MonkeyRun run = monkey(scene, kEvents, work);
    EXPECT_EQ(run.status, 0) << tail(run.err);
    EXPECT_EQ(sanitizerReports(run.err), std::vector<std::string>{}) << tail(run.err);
    ASSERT_FALSE(run.trace.empty());
    const nlohmann::json& figures = run.trace.back();
    ASSERT_EQ(figures.value("ev", ""), "monkey") << figures.dump();
    EXPECT_EQ(figures["events"], kEvents);
    // Every gesture runs at least one frame.
    EXPECT_GE(figures["frames"].get<int>(), kEvents);
    ASSERT_FALSE(figures["scenes"].empty());

    if (scene == kFirstScene) {
        // Buttons are hit often enough that every scene of the game opens.
        std::vector<std::string> unseen;
        for (const std::string& name : programScenes()) {
            if (!engine::platform::needsGameAssets(name)) continue;
            const auto& seen = figures["scenes"];
            if (std::find(seen.begin(), seen.end(), name) == seen.end()) unseen.push_back(name);
        }
        EXPECT_EQ(unseen, std::vector<std::string>{}) << figures.dump();
    }
    if (!HasFailure()) fs::remove_all(work);
}

TEST(Monkey, TheSameSeedPlaysTheSameGame) {
    const fs::path first = workFor("seed-a"), second = workFor("seed-b"), other = workFor("seed-c");
    const MonkeyRun a = monkey("", 400, first), b = monkey("", 400, second), c = monkey("", 400, other, 2);
    ASSERT_EQ(a.status, 0) << tail(a.err);
    ASSERT_EQ(b.status, 0) << tail(b.err);
    ASSERT_EQ(c.status, 0) << tail(c.err);
    EXPECT_EQ(readAll(first / "trace.jsonl"), readAll(second / "trace.jsonl"));
    EXPECT_NE(readAll(first / "trace.jsonl"), readAll(other / "trace.jsonl"));
    for (const fs::path& work : {first, second, other}) fs::remove_all(work);
}

TEST(Monkey, AGameThatEndsIsOpenedAgain) {
    // A minigame opened on its own is the only scene: its Quit or Back ends the game.
    const fs::path work = workFor("relaunch");
    const MonkeyRun run = monkey("FallDown", 2000, work);
    ASSERT_EQ(run.status, 0) << tail(run.err);
    const nlohmann::json& figures = run.trace.back();
    ASSERT_EQ(figures.value("ev", ""), "monkey");
    EXPECT_GT(figures["launches"].get<int>(), 1);
    EXPECT_EQ(figures["events"], 2000);
    EXPECT_EQ(figures["scenes"], nlohmann::json::array({"FallDown"}));
    fs::remove_all(work);
}

}  // namespace
