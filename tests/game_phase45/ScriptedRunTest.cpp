// Phases 4 and 5 played by a script through the program, as a person with a script would.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/ScriptedPlay.h"

namespace {

namespace fs = std::filesystem;

// Unlike the fixture tests, this one can see only what the run leaves behind: its exit status, its
// trace and its screenshots.
TEST(ScriptedRun, FeedingAndDressingThroughTheDesignerToTheStartScreen) {
    // The process id keeps test processes that run at the same time out of each other's directory.
    const fs::path work = fs::temp_directory_path() / ("pavolune-phase45-" + std::to_string(::getpid()));
    fs::remove_all(work);
    const scripted::PlayResult run =
        scripted::play(PAVOLUNE_EXE, "Phase4", fs::path(PHASE45_SCRIPTS) / "feeding_dressing.script", work);
    // Stops here if the run failed, since the trace and the pictures would then say little. The
    // work directory stays behind in that case.
    ASSERT_EQ(run.status, 0);
    // The whole list is compared, so a scene that is skipped, repeated or out of order fails the
    // test.
    EXPECT_EQ(scripted::fieldOf(run, "scene", "name"),
              (std::vector<std::string>{"Phase4", "LevelScreen", "Phase5", "Design_Portrait", "GameCompliteScreen",
                                        "HelloWorld"}));
    // The dressed baby, then the decorated picture.
    EXPECT_EQ(scripted::fieldOf(run, "file", "name"), (std::vector<std::string>{"Image_Save.png", "Image_Save.png"}));
    // Asks for a file event whose ok field is false; there must be none.
    EXPECT_FALSE(scripted::hasEvent(run, "file", "ok", false));
    EXPECT_TRUE(scripted::hasEvent(run, "log", "text", "Image Captured Successfully"));
    for (const char* sound : {"hey the baby seems to be hungry.mp3", "uhhh.mp3", "Particle_1.m4a", "select one.mp3",
                              "a nice t-shirt for the baby.mp3", "T-Shirt.mp3", "the baby needs the cap.mp3",
                              "lovely.mp3", "Hat.mp3", "select a pair of socks for the baby.mp3", "Socks.mp3",
                              "select good bottoms for the baby.mp3", "Pant.mp3"}) {
        EXPECT_TRUE(scripted::hasEvent(run, "effect", "file", sound)) << sound;
    }
    EXPECT_EQ(scripted::countEvents(run, "missing"), 0u);
    for (const char* shot : {"feeding-hint.png", "feeding-let-go.png", "feeding-fed.png", "feeding-picker.png",
                             "dressing-start.png", "dressing-tops.png", "dressing-growing.png", "dressing-dressed.png",
                             "dressing-designer.png", "dressing-complete.png", "dressing-home.png"}) {
        EXPECT_TRUE(fs::exists(work / shot)) << shot;
    }
    // Failed EXPECTs do not end the test, so the directory is removed after them as well.
    fs::remove_all(work);
}

}  // namespace
