// The minigames played by scripts through the program, from the picker over a phase to the
// game-over panel and back, with a shot of every state.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/ScriptedPlay.h"

namespace {

namespace fs = std::filesystem;

// One row per game: the scene name is matched against the trace, and the script is a file name
// under MINIGAME_SCRIPTS.
struct Game {
    const char* scene;
    const char* script;
    // Also names the work directory and the test instance, so it must be unique and hold only
    // characters gtest accepts in a test name.
    const char* prefix;  // of the shots
};

class MinigameScriptedRun : public ::testing::TestWithParam<Game> {};

INSTANTIATE_TEST_SUITE_P(Games, MinigameScriptedRun,
                         ::testing::Values(Game{"FallDown", "falldown.script", "falldown"},
                                           Game{"JumpingPig_Playarea", "jumpingpig.script", "jumpingpig"},
                                           Game{"Bicycle_Playarea", "bicycle.script", "bicycle"},
                                           Game{"SumOn_Playarea", "sumon.script", "sumon"},
                                           Game{"Bubblel_Shooter", "balloon.script", "balloon"},
                                           Game{"ShootTheJelly_Playarea", "jelly.script", "jelly"}),
                         [](const auto& info) { return std::string(info.param.prefix); });

TEST_P(MinigameScriptedRun, PlaysFromThePickerToTheGameOverPanelAndBack) {
    const Game& game = GetParam();
    // The prefix keeps the games apart and the process id keeps parallel runs apart, as in
    // pavolune-sumon-4242.
    const fs::path work = fs::temp_directory_path() / (std::string("pavolune-") + game.prefix + "-" +
                                                       std::to_string(::getpid()));
    // Shots left by an earlier run under the same process id would satisfy the file checks below.
    fs::remove_all(work);
    const scripted::PlayResult run = scripted::play(PAVOLUNE_EXE, "Phase2", fs::path(MINIGAME_SCRIPTS) / game.script, work);
    ASSERT_EQ(run.status, 0);

    const auto ops = scripted::fieldOf(run, "scene", "op");
    const auto names = scripted::fieldOf(run, "scene", "name");
    // The phase replaces the first scene, the game is pushed over it and Quit pops it; the pop
    // carries the name of the scene returned to.
    EXPECT_EQ(ops, (std::vector<std::string>{"replace", "push", "pop"}));
    EXPECT_EQ(names, (std::vector<std::string>{"Phase2", game.scene, "Phase2"}));
    std::vector<nlohmann::json> over;
    for (const auto& e : run.trace) {
        if (e.value("ev", "") == "game") over.push_back(e);
    }
    // Stops here unless there is exactly one event, since over[0] is read next.
    ASSERT_EQ(over.size(), 1u);
    EXPECT_EQ(over[0]["op"], "over");
    EXPECT_EQ(over[0]["name"], game.scene);
    EXPECT_GE(over[0]["score"].get<int>(), 0);
    EXPECT_EQ(over[0]["high"], over[0]["score"]);  // the first game on a fresh install
    for (const char* sound : {"Three_3.m4a", "Go.m4a", "pop up_2.mp3"}) {
        EXPECT_TRUE(scripted::hasEvent(run, "effect", "file", sound)) << sound;
    }
    EXPECT_EQ(scripted::countEvents(run, "missing"), 0u);
    // The script has to save its shots under these names, for example sumon-hint.png.
    for (const char* state : {"hint", "countdown", "play", "pause", "over", "picker"}) {
        EXPECT_TRUE(fs::exists(work / (std::string(game.prefix) + "-" + state + ".png"))) << state;
    }
    // Failed EXPECTs still get here, but a failed ASSERT returns earlier and leaves the directory
    // behind.
    fs::remove_all(work);
}

}  // namespace
