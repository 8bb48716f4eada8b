// The phases played by scripts through the program, as a person with a script would.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/ScriptedPlay.h"

namespace {

namespace fs = std::filesystem;
using scripted::countEvents;
using scripted::hasEvent;
using scripted::PlayResult;

PlayResult play(const std::string& scene, const fs::path& script, const fs::path& work) {
    return scripted::play(PAVOLUNE_EXE, scene, script, work);
}

TEST(ScriptedRun, PhaseOnePlaysFromTheSignToThePhasePicker) {
    // The process id keeps test processes that run at the same time in separate directories.
    // Clearing the directory first matters when an id is reused, because the checks on the
    // screenshots would otherwise accept files left by an earlier run.
    const fs::path work = fs::temp_directory_path() / ("pavolune-phase1-" + std::to_string(::getpid()));
    fs::remove_all(work);
    const PlayResult run = play("Phase1", fs::path(PHASE_SCRIPTS) / "phase1.script", work);
    // A failed run stops the test here, before the final clean-up, so the work directory stays on
    // disk.
    ASSERT_EQ(run.status, 0);
    // Each sound only has to turn up somewhere in the run; neither order nor repetition is
    // checked.
    for (const char* voice : {"A cap.mp3", "Nappy for the baby.mp3", "dress for the baby.mp3", "Soother.mp3",
                              "Uhh the milk bottle.mp3", "Let me call 911.mp3", "dial tone sound.mp3",
                              "Particle_1.m4a"}) {
        EXPECT_TRUE(hasEvent(run, "effect", "file", voice)) << voice;
    }
    EXPECT_TRUE(hasEvent(run, "scene", "name", "LevelScreen"));
    EXPECT_EQ(countEvents(run, "missing"), 0u);
    // The pictures are checked for existence, not content, and this has to happen before the
    // directory is removed.
    for (const char* shot : {"phase1-packed.png", "phase1-dialled.png", "phase1-calling.png"}) {
        EXPECT_TRUE(fs::exists(work / shot)) << shot;
    }
    fs::remove_all(work);
}

TEST(ScriptedRun, PhaseTwoPlaysFromTheExerciseToThePhasePicker) {
    const fs::path work = fs::temp_directory_path() / ("pavolune-phase2-" + std::to_string(::getpid()));
    fs::remove_all(work);
    const PlayResult run = play("Phase2", fs::path(PHASE_SCRIPTS) / "phase2.script", work);
    ASSERT_EQ(run.status, 0);
    for (const char* sound : {"push.mp3", "Breathing.mp3", "take a cotton swape.mp3", "spray.mp3", "cotton rub.mp3",
                              "Oh injection time i hate that.mp3", "i think i need oxygen.mp3", "Oxygen Mask.mp3",
                              "Particle_1.m4a"}) {
        EXPECT_TRUE(hasEvent(run, "effect", "file", sound)) << sound;
    }
    EXPECT_TRUE(hasEvent(run, "scene", "name", "LevelScreen"));
    EXPECT_EQ(countEvents(run, "missing"), 0u);
    fs::remove_all(work);
}

TEST(ScriptedRun, TheDemoTraceOnStandardOutputHoldsOnlyTraceEvents) {
    const fs::path work = fs::temp_directory_path() / ("pavolune-demo-" + std::to_string(::getpid()));
    fs::remove_all(work);
    // The shell opens both redirect targets inside the work directory before the program starts,
    // so the directory must already exist. Creating the nested data directory makes both levels.
    fs::create_directories(work / "data");
    const fs::path out = work / "stdout.jsonl";
    // The two analytics variables are dropped for the child process only, whatever the surrounding
    // environment holds. Standard error goes to its own file, so nothing written there can end up
    // among the lines parsed below.
    const std::string command = std::string("env -u PAVOLUNE_ANALYTICS_ENDPOINT -u PAVOLUNE_ANALYTICS_TID '") +
                                PAVOLUNE_EXE + "' --headless --script '" + DEMO_SCRIPT + "' --data '" +
                                (work / "data").string() + "' --shots '" + work.string() +
                                "' --trace - --lang en --seed 1 >'" + out.string() + "' 2>'" +
                                (work / "stderr.log").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);

    std::vector<nlohmann::json> trace;
    std::ifstream in(out);
    for (std::string line; std::getline(in, line);) {
        // With exceptions turned off, a malformed line yields a discarded value that is not an
        // object. The assertion then fails and prints the line instead of the parser throwing; an
        // empty line fails the same way.
        auto event = nlohmann::json::parse(line, nullptr, false);
        ASSERT_TRUE(event.is_object() && event.contains("ev")) << "not a trace event: " << line;
        trace.push_back(event);
    }
    std::vector<std::string> methods;
    for (const auto& e : trace) {
        if (e["ev"] == "host") methods.push_back(e["method"].get<std::string>());
    }
    // Without at least one host event the loop below would compare nothing and pass.
    ASSERT_FALSE(methods.empty());
    // The host calls are in the trace as host events and nowhere in the log.
    for (const auto& e : trace) {
        if (e["ev"] != "log") continue;
        const std::string text = e.value("text", "");
        for (const std::string& method : methods) EXPECT_EQ(text.find(method), std::string::npos) << text;
    }
    fs::remove_all(work);
}

}  // namespace
