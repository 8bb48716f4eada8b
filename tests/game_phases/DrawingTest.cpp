// Nobody watches a scripted run, so the player draws only the frames a shot looks at. The story
// played that way leaves the same trace, byte for byte, and the same screenshots as the story
// played with every frame drawn, as a window draws it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/harness/Harness.h"
#include "engine/platform/harness/Script.h"
#include "engine/render/Image.h"
#include "shell/Globals.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct StoryRun {
    std::string trace;
    fs::path shots;
};

// Plays the demo story (the splash to Phase 2) in a process of its own, as the program would:
// effect ids and other process-wide counters start afresh.
StoryRun playStory(bool everyFrame, const fs::path& work) {
    fs::remove_all(work);
    fs::create_directories(work / "shots");
    const pid_t child = fork();
    if (child == 0) {
        globals::resetAll();
        engine::platform::Options options;
        options.headless = true;
        options.data = (work / "data").string();
        options.shots = (work / "shots").string();
        options.trace = (work / "trace.jsonl").string();
        // A small frame keeps the every-frame run quick; the logic does not depend on it.
        options.frameWidth = 320;
        options.frameHeight = 480;
        options.lang = "en";
        options.seed = 1;
        engine::harness::Harness player;
        player.setDrawEveryFrame(everyFrame);
        const engine::harness::Script script = engine::harness::loadScript(PAVOLUNE_SOURCE_DIR "/tools/demo.script");
        const bool ok = script.ok() && player.start(options) && player.run(script) == 0;
        player.stop();
        _exit(ok ? 0 : 1);
    }
    int status = -1;
    EXPECT_GT(child, 0);
    if (child > 0) waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the story did not play to its end";
    return {readFile(work / "trace.jsonl"), work / "shots"};
}

TEST(Drawing, OnDemandPlaysTheStoryExactlyAsDrawingEveryFrame) {
    const fs::path base = fs::temp_directory_path() / ("pavolune-drawing-" + std::to_string(::getpid()));
    const StoryRun every = playStory(true, base / "every");
    const StoryRun onDemand = playStory(false, base / "on-demand");
    ASSERT_FALSE(every.trace.empty());
    EXPECT_NE(every.trace.find("\"name\":\"Phase2\""), std::string::npos) << "the story reaches Phase 2";
    EXPECT_TRUE(onDemand.trace == every.trace) << "the traces differ";
    size_t shots = 0;
    for (const auto& entry : fs::directory_iterator(every.shots)) {
        SCOPED_TRACE(entry.path().filename().string());
        engine::Image a, b;
        ASSERT_TRUE(a.loadFile(entry.path().string()));
        ASSERT_TRUE(b.loadFile((onDemand.shots / entry.path().filename()).string()));
        EXPECT_EQ(b.width, a.width);
        EXPECT_TRUE(a.pixels == b.pixels) << "the pictures differ";
        ++shots;
    }
    EXPECT_GT(shots, 0u);
    if (!HasFailure()) fs::remove_all(base);
}

}  // namespace
