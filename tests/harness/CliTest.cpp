// The pavolune program itself, headless: a script with every command against the demo scene,
// script and option errors, and reproducible runs.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "TestSupport.h"
#include "engine/demo/DemoScene.h"
#include "engine/render/Image.h"

using harness_test::countEvents;
using harness_test::hasEvent;
using harness_test::readFile;
using harness_test::readTrace;
using harness_test::ScratchDir;
using harness_test::writeFile;
using nlohmann::json;

namespace {

// Runs the built program as a child process through the shell and judges it from outside, by its
// exit status, standard error, trace and screenshots. The tests write scripts into scratch
// folders, mostly start the program through runProgram, and read back the files it left. quote
// turns each argument into a single shell word: a quote inside the text closes the string, adds an
// escaped quote and opens it again, so it's becomes 'it'\''s'.
std::string quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

// The status starts at -1, outside the 0 to 255 an exited process can report, so an abnormal end
// cannot pass for an exit code.
struct Outcome {
    int status = -1;
    std::string err;
};

// Runs the program with the arguments; standard error is collected.
Outcome runProgram(const std::vector<std::string>& args, const std::string& errFile) {
    std::string cmd = quote(PAVOLUNE_EXE);
    for (const auto& a : args) cmd += " " + quote(a);
    cmd += " >/dev/null 2>" + quote(errFile);
    // std::system returns a wait status and not the exit code, so the macros must take it apart;
    // on Linux an exit code of 2 arrives here as 512.
    int raw = std::system(cmd.c_str());
    Outcome r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // The shell's 2> empties the file at each run, so tests may reuse one path and still read only
    // the latest run's messages.
    r.err = readFile(errFile);
    return r;
}

// Every script command, against the demo (button at design point (384, 360)).
const char* kFullScript = R"(# every command once
wait 0.5
shot start
tap 40 400
down 50 300
move 80 320
up 90 330
units design
tap 384 360
units points
drag 20 100 300 120 0.25
tilt 0.7 0 -0.7
wait 0.5
shot tilted
tilt off
back
background
wait 0.2
foreground
wait 0.1
shot end
)";

class Program : public ::testing::Test {
protected:
    void SetUp() override {
        // The demo plays this sound when its button is tapped. The file is the only thing in the
        // assets folder, which the test for a folder without the game's assets also depends on.
        harness_test::writeTone(assets_.file(engine::demo::DemoScene::kTapSound), 0.1, 660);
        writeFile(work_.file("full.script"), kFullScript);
    }
    // One run of the full script into its own data, shots and trace.
    Outcome playFull(const ScratchDir& data, const ScratchDir& shots, const std::string& trace) {
        // The fixed seed and the caller's own data, shots and trace are what let SameSeedSameRun
        // compare two runs byte for byte.
        return runProgram({"--headless", "--script", work_.file("full.script"), "--start", "Demo", "--assets",
                           assets_.path(), "--data", data.path(), "--shots", shots.path(), "--trace", trace,
                           "--seed", "5"},
                          work_.file("err.txt"));
    }
    ScratchDir work_{"cli"}, assets_{"cli-assets"};
};

}  // namespace

TEST_F(Program, FullScriptPlaysAndTraces) {
    ScratchDir data("cli-data"), shots("cli-shots");
    std::string trace = work_.file("trace.jsonl");
    Outcome r = playFull(data, shots, trace);
    ASSERT_EQ(r.status, 0) << r.err;

    auto events = readTrace(trace);
    ASSERT_FALSE(events.empty());
    // Every event has the game clock, in order.
    double last = 0;
    for (const auto& e : events) {
        ASSERT_TRUE(e.contains("t") && e.contains("ev")) << e.dump();
        // Equal times are allowed because several events can fall within one frame; only a step
        // backwards fails.
        EXPECT_GE(e["t"].get<double>(), last) << e.dump();
        last = e["t"].get<double>();
    }
    EXPECT_TRUE(hasEvent(events, {{"ev", "scene"}}));
    // The design tap is checked by its effect, "tapped 1": it hit the button, and the earlier taps
    // and strokes did not.
    for (const char* text : {"touch began 40.0,400.0", "touch ended 40.0,400.0", "touch began 50.0,300.0",
                             "touch ended 90.0,330.0", "tapped 1", "touch began 20.0,100.0",
                             "touch ended 300.0,120.0", "back"})
        EXPECT_TRUE(hasEvent(events, {{"ev", "log"}, {"text", text}})) << text;
    EXPECT_TRUE(hasEvent(events, {{"ev", "store"}, {"key", "DemoTaps"}, {"value", 1}}));
    EXPECT_TRUE(hasEvent(events, {{"ev", "flush"}}));
    EXPECT_TRUE(hasEvent(events, {{"ev", "effect"}, {"op", "play"}, {"file", "demo_tap.wav"}}));
    // Input is delivered at the start of the frame after it was given, stamped with the game time
    // before that frame: 30 frames of waiting, the tap (2), down/move/up (3), the design tap (2),
    // the drag (down, 15 moves, up), 0.5 s of tilt, then back and background. No game time passes
    // in the background.
    auto timeOf = [&](const std::string& text) {
        // Gives the time of the first match. The -1 for no match equals none of the expected
        // times, so a missing line fails the comparison.
        for (const auto& e : events)
            if (e["ev"] == "log" && e.value("text", "") == text) return e["t"].get<double>();
        return -1.0;
    };
    // Times are frames over 60, rounded to three places. The wait is 30 frames, 0.5 s. The first
    // tap makes it 32, and down and move 34, so the up is stamped 34 / 60 = 0.567. The design tap
    // ends after 36 frames, 0.6, and the drag starts after 37, 0.617. Its down and 15 moves bring
    // the release to 53, 0.883. One frame for that and 30 of tilt put back at 84 / 60 = 1.4.
    EXPECT_DOUBLE_EQ(timeOf("touch began 40.0,400.0"), 0.5);
    EXPECT_DOUBLE_EQ(timeOf("touch ended 90.0,330.0"), 0.567);
    EXPECT_DOUBLE_EQ(timeOf("tapped 1"), 0.6);
    EXPECT_DOUBLE_EQ(timeOf("touch began 20.0,100.0"), 0.617);
    EXPECT_DOUBLE_EQ(timeOf("touch ended 300.0,120.0"), 0.883);
    EXPECT_DOUBLE_EQ(timeOf("back"), 1.4);
    // The application delegate (the game's or the demo's) pauses and resumes the sound.
    auto timeOfEffect = [&](const std::string& op) {
        for (const auto& e : events)
            if (e["ev"] == "effect" && e.value("op", "") == op) return e["t"].get<double>();
        return -1.0;
    };
    // The frame for back makes 85 / 60 = 1.417. Both events carry the same time although the
    // script waits 0.2 s between them, because the game clock stands still in the background.
    EXPECT_DOUBLE_EQ(timeOfEffect("pauseAll"), 1.417);
    EXPECT_DOUBLE_EQ(timeOfEffect("resumeAll"), 1.417);

    for (const char* name : {"start", "tilted", "end"}) {
        engine::Image shot;
        ASSERT_TRUE(shot.loadFile(shots.file(std::string(name) + ".png"))) << name;
        EXPECT_EQ(shot.width, 640) << name;
        EXPECT_EQ(shot.height, 960) << name;
    }
}

TEST_F(Program, SameSeedSameRun) {
    // Each run needs a data folder of its own: the demo stores its tap count, and a second run in
    // the same folder could start from the first one's store.
    ScratchDir data1("cli-data"), shots1("cli-shots"), data2("cli-data"), shots2("cli-shots");
    ASSERT_EQ(playFull(data1, shots1, work_.file("t1.jsonl")).status, 0);
    ASSERT_EQ(playFull(data2, shots2, work_.file("t2.jsonl")).status, 0);
    std::string t1 = readFile(work_.file("t1.jsonl"));
    // Two empty files would compare equal too, so the check for content has to come with the
    // comparison.
    EXPECT_FALSE(t1.empty());
    EXPECT_EQ(t1, readFile(work_.file("t2.jsonl")));
    for (const char* name : {"start.png", "tilted.png", "end.png"}) {
        std::string a = readFile(shots1.file(name));
        EXPECT_FALSE(a.empty()) << name;
        EXPECT_EQ(a, readFile(shots2.file(name))) << name;
    }
}

TEST_F(Program, ShotTakesTheFrameSize) {
    ScratchDir data("cli-data"), shots("cli-shots");
    writeFile(work_.file("one.script"), "wait 0.1\nshot small\n");
    Outcome r = runProgram({"--headless", "--script", work_.file("one.script"), "--start", "Demo", "--frame",
                        "1080x1920", "--data", data.path(), "--shots", shots.path()},
                       work_.file("err.txt"));
    ASSERT_EQ(r.status, 0) << r.err;
    engine::Image shot;
    ASSERT_TRUE(shot.loadFile(shots.file("small.png")));
    // The picture has the size given with --frame; the full script's run passes no such option and
    // gets 640 by 960.
    EXPECT_EQ(shot.width, 1080);
    EXPECT_EQ(shot.height, 1920);
}

TEST_F(Program, ScriptErrorStopsBeforeAnythingRuns) {
    ScratchDir data("cli-data"), shots("cli-shots");
    struct Case {
        const char* script;
        const char* says;
    } cases[] = {
        {"shot early\nwait 1\n# fine\nfly 3\n", "line 4"},
        {"shot early\ntap 1 two\n", "line 2"},
        {"shot early\n\n\ndrag 1 2 3\n", "line 4"},
    };
    for (const auto& c : cases) {
        writeFile(work_.file("bad.script"), c.script);
        std::string trace = work_.file("bad-trace.jsonl");
        Outcome r = runProgram({"--headless", "--script", work_.file("bad.script"), "--data", data.path(), "--shots",
                            shots.path(), "--trace", trace},
                           work_.file("err.txt"));
        EXPECT_EQ(r.status, 2) << c.script;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(shots.file("early.png"))) << "the script must not start";
        EXPECT_FALSE(std::filesystem::exists(trace)) << "nothing ran, so nothing was traced";
    }
}

TEST_F(Program, OptionErrorsPrintUsage) {
    // In order: a frame that is no size, a seed that is no number, --script without its value, a
    // script without --headless, and a script file that does not exist.
    const std::vector<std::vector<std::string>> bad = {
        {"--frame", "big"},
        {"--seed", "x"},
        {"--headless", "--script"},
        {"--script", "a.script"},
        {"--headless", "--script", "/nonexistent/a.script"},
    };
    for (const auto& args : bad) {
        Outcome r = runProgram(args, work_.file("err.txt"));
        EXPECT_EQ(r.status, 2) << args[0];
        EXPECT_FALSE(r.err.empty()) << args[0];
    }
    Outcome r = runProgram({"--frame", "big"}, work_.file("err.txt"));
    // Only the malformed --frame is held to the usage text; the loop above asks no more than some
    // message.
    EXPECT_NE(r.err.find("usage:"), std::string::npos) << r.err;
}

TEST_F(Program, UnknownStartSceneExitsTwo) {
    ScratchDir data("cli-data");
    // An empty script is valid, so the exit status can only come from the scene's name.
    writeFile(work_.file("empty.script"), "");
    Outcome r = runProgram({"--headless", "--script", work_.file("empty.script"), "--data", data.path(), "--start",
                        "NoSuchScene"},
                       work_.file("err.txt"));
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("unknown scene 'NoSuchScene'"), std::string::npos) << r.err;
}

TEST_F(Program, TraceToStandardOutput) {
    ScratchDir data("cli-data");
    writeFile(work_.file("b.script"), "back\n");
    std::string out = work_.file("out.jsonl");
    // Built by hand because runProgram throws standard output away, and here that is where --trace
    // - sends the events.
    std::string cmd = quote(PAVOLUNE_EXE) + " --headless --start Demo --script " + quote(work_.file("b.script")) +
                      " --data " + quote(data.path()) + " --trace - >" + quote(out) + " 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    auto events = readTrace(out);
    EXPECT_TRUE(hasEvent(events, {{"ev", "log"}, {"text", "back"}}));
}

TEST_F(Program, AnOptionLackingItsValueExitsTwoAndMakesNoFile) {
    ScratchDir cwd("cli-cwd");
    // The program runs inside an empty folder, so a file created under a relative name would land
    // there and be seen. Were --headless taken as the value of --trace, the trace would appear as
    // a file of that name.
    const std::string cmd = "cd " + quote(cwd.path()) + " && " + quote(PAVOLUNE_EXE) +
                            " --trace --headless >/dev/null 2>" + quote(work_.file("err.txt"));
    const int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 2);
    EXPECT_NE(readFile(work_.file("err.txt")).find("--trace needs"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(cwd.path())) << "no trace file named after the next option";
}

TEST_F(Program, AnAssetsFolderWithoutTheGamesAssetsIsRefusedAtStart) {
    ScratchDir data("cli-data"), shots("cli-shots");
    writeFile(work_.file("one.script"), "wait 0.1\nshot early\n");
    // No --start Demo here: the game itself is asked for, and the folder holds only the demo's
    // sound.
    Outcome r = runProgram({"--headless", "--script", work_.file("one.script"), "--assets", assets_.path(), "--data",
                            data.path(), "--shots", shots.path()},
                           work_.file("err.txt"));
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("holds none of the game's assets"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(shots.file("early.png"))) << "nothing ran";
    // The engine's own demo needs none of them (FullScriptPlaysAndTraces plays it from there).
}

TEST_F(Program, FrameTimesAreTracedForEachSceneWhenAskedFor) {
    ScratchDir data("cli-data"), shots("cli-shots");
    // At 60 frames a second the waits are 30 and 15 frames, with the tap's 2 between them.
    writeFile(work_.file("short.script"), "wait 0.5\ntap 40 400\nwait 0.25\n");
    const std::string trace = work_.file("times.jsonl");
    Outcome r = runProgram({"--headless", "--script", work_.file("short.script"), "--start", "Demo", "--assets",
                            assets_.path(), "--data", data.path(), "--trace", trace, "--frame-times"},
                           work_.file("err.txt"));
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<json> summaries;
    for (const auto& e : readTrace(trace))
        if (e["ev"] == "frames") summaries.push_back(e);
    // The demo ran every frame: the launch's, the script's 30 + 2 + 15 and the last one.
    ASSERT_EQ(summaries.size(), 1u);
    EXPECT_EQ(summaries[0]["name"], "DemoScene");
    EXPECT_EQ(summaries[0]["frames"], 49);
    // Wall times differ from run to run, so only their order and sign are checked, never a value.
    EXPECT_LE(summaries[0]["p99_ms"].get<double>(), summaries[0]["worst_ms"].get<double>());
    EXPECT_GT(summaries[0]["worst_ms"].get<double>(), 0);
    // Without the option the trace keeps no wall times.
    const std::string plain = work_.file("plain.jsonl");
    ASSERT_EQ(runProgram({"--headless", "--script", work_.file("short.script"), "--start", "Demo", "--assets",
                          assets_.path(), "--data", data.path(), "--trace", plain},
                         work_.file("err.txt"))
                  .status,
              0);
    // SameSeedSameRun depends on this: wall times in an ordinary trace would make two equal runs
    // differ.
    EXPECT_EQ(countEvents(readTrace(plain), {{"ev", "frames"}}), 0u);
}
