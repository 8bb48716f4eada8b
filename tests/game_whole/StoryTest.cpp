// The whole story as one scripted run through the program, as a child would play it from the
// splash to the end and home again, with a minigame on the way: every scene in its order, each
// phase leading on to the next, the saved picture on the complete screen, nothing missing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/PictureCompare.h"
#include "support/ScriptedPlay.h"

namespace {

namespace fs = std::filesystem;

struct StoryRun {
    fs::path work;
    scripted::PlayResult run;
    std::string output;  // the program's standard output and error
};

StoryRun play() {
    StoryRun story;
    story.work = fs::temp_directory_path() / ("pavolune-story-" + std::to_string(::getpid()));
    fs::remove_all(story.work);
    story.run = scripted::play(PAVOLUNE_EXE, "", fs::path(STORY_SCRIPTS) / "story.script", story.work);
    std::ifstream in(story.work / "out.log");
    std::ostringstream text;
    text << in.rdbuf();
    story.output = text.str();
    return story;
}

engine::Image shot(const StoryRun& story, const std::string& name) {
    engine::Image image;
    EXPECT_TRUE(image.loadFile((story.work / (name + ".png")).string())) << name;
    return image;
}

// One run for all the checks: the story takes a while, under the sanitizers most of all.
TEST(Story, FromTheSplashToTheEndAndHomeAgain) {
    const StoryRun story = play();
    const scripted::PlayResult& run = story.run;

    // Played to the end without a fault, and every asset found.
    ASSERT_EQ(run.status, 0) << story.output;
    for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"})
        EXPECT_EQ(story.output.find(mark), std::string::npos) << mark;
    EXPECT_EQ(scripted::countEvents(run, "missing"), 0u);

    // Every scene in its order.
    const auto names = scripted::fieldOf(run, "scene", "name");
    EXPECT_EQ(names, (std::vector<std::string>{"SplashActivity", "HelloWorld", "LevelScreen", "Phase1",
                                               "LevelScreen", "Phase2", "FallDown", "Phase2", "LevelScreen",
                                               "Phase3", "LevelScreen", "Phase4", "LevelScreen", "Phase5",
                                               "Design_Portrait",
                                               "GameCompliteScreen", "HelloWorld"}));

    // A finished phase sets View_No to its number: the picker after it opens the phase after it.
    int pickersAfterAPhase = 0;
    for (size_t i = 1; i + 1 < names.size(); ++i) {
        if (names[i] != "LevelScreen" || names[i - 1].rfind("Phase", 0) != 0) continue;
        const int finished = names[i - 1].back() - '0';
        EXPECT_EQ(names[i + 1], "Phase" + std::to_string(finished + 1)) << "after " << names[i - 1];
        ++pickersAfterAPhase;
    }
    EXPECT_EQ(pickersAfterAPhase, 4);

    // The minigame opened from Phase 2 was played to its game over.
    std::vector<std::string> over;
    for (const auto& e : run.trace)
        if (e.value("ev", "") == "game" && e.value("op", "") == "over") over.push_back(e.value("name", ""));
    EXPECT_EQ(over, std::vector<std::string>{"FallDown"});

    // The dressed baby, then the decorated picture, saved; the complete screen shows the last.
    std::vector<bool> saves;
    for (const auto& e : run.trace)
        if (e.value("ev", "") == "file" && e.value("name", "") == "Image_Save.png") saves.push_back(e.value("ok", false));
    EXPECT_EQ(saves, (std::vector<bool>{true, true}));
    engine::Image picture;
    ASSERT_TRUE(picture.loadFile((story.work / "data" / "Image_Save.png").string()));
    const engine::Image complete = shot(story, "portrait-complete");
    EXPECT_LT(differingShare(complete, picture, [](int x, int y) { return x > 200 && y > 330; }), 0.02);
    // The strokes, the stickers and the eraser left their marks on the dressed baby.
    EXPECT_GT(differingShare(complete, shot(story, "portrait-start")), 0.05);

    // A screenshot of every scene on the way.
    for (const char* name : {"story-splash", "story-start", "story-picker-phase1", "phase1-packed", "phase1-calling",
                             "story-picker-phase2", "falldown-countdown", "falldown-play", "falldown-over",
                             "falldown-picker", "story-phase2", "phase2-oxygen", "story-picker-phase3",
                             "phase3-basic-bag", "phase3-wrapped", "feeding-fed", "feeding-picker",
                             "dressing-dressed", "portrait-brushes", "portrait-stickers", "portrait-erased",
                             "portrait-complete", "portrait-home"}) {
        EXPECT_TRUE(fs::exists(story.work / (std::string(name) + ".png"))) << name;
    }
    if (!HasFailure()) fs::remove_all(story.work);
}

}  // namespace
