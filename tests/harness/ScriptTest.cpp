// The automation script language: every command, the units, comments, and errors by line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/harness/Script.h"

using engine::harness::Op;
using engine::harness::parseScript;

TEST(Script, ReadsEveryCommand) {
    auto s = parseScript(
        "# a comment line\n"
        "\n"
        "wait 1.5\n"
        "down 10 20\n"
        "move 11.5 21   # trailing comment\n"
        "up 12 22\n"
        "tap 160 240\n"
        "drag 1 2 3 4 0.5\n"
        "back\n"
        "tilt 0.5 -0.25 -1\n"
        "tilt off\n"
        "background\n"
        "foreground\n"
        "shot first-frame_1\n");
    ASSERT_TRUE(s.ok()) << s.error->message;
    ASSERT_EQ(s.commands.size(), 12u);
    // In script order, so that index i here is command i. "tilt off" has an op of its own rather
    // than being a tilt with zero values.
    const Op ops[] = {Op::Wait, Op::Down, Op::Move, Op::Up, Op::Tap, Op::Drag,
                      Op::Back, Op::Tilt, Op::TiltOff, Op::Background, Op::Foreground, Op::Shot};
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(s.commands[i].op, ops[i]) << i;
    EXPECT_EQ(s.commands[0].line, 3);
    EXPECT_DOUBLE_EQ(s.commands[0].seconds, 1.5);
    // A command with one point keeps it in `from`; `to` is checked just for drag. The comment
    // after the numbers on this line must not count as further arguments.
    EXPECT_EQ(s.commands[2].from, engine::Vec2(11.5f, 21));
    EXPECT_EQ(s.commands[5].from, engine::Vec2(1, 2));
    EXPECT_EQ(s.commands[5].to, engine::Vec2(3, 4));
    EXPECT_DOUBLE_EQ(s.commands[5].seconds, 0.5);
    // These fractions are exact in binary, so they can be compared without a tolerance.
    EXPECT_DOUBLE_EQ(s.commands[7].ax, 0.5);
    EXPECT_DOUBLE_EQ(s.commands[7].ay, -0.25);
    EXPECT_DOUBLE_EQ(s.commands[7].az, -1);
    EXPECT_EQ(s.commands[11].name, "first-frame_1");
    EXPECT_EQ(s.commands[11].line, 14);
}

// Design coordinates lie on a 768 x 1024 canvas that is stretched onto 320 x 480 points, each axis
// by its own factor: 384 becomes 320 * 384 / 768 = 160 and 512 becomes 480 * 512 / 1024 = 240. A
// `units` line holds for the lines after it and is no command itself, so five lines give three
// commands.
TEST(Script, DesignUnitsUseTheDesignPointRule) {
    auto s = parseScript(
        "units design\n"
        "tap 384 512\n"
        "drag 0 0 768 1024 1\n"
        "units points\n"
        "tap 384 512\n");
    ASSERT_TRUE(s.ok());
    ASSERT_EQ(s.commands.size(), 3u);
    EXPECT_EQ(s.commands[0].from, engine::Vec2(160, 240));
    EXPECT_EQ(s.commands[1].from, engine::Vec2(0, 0));
    EXPECT_EQ(s.commands[1].to, engine::Vec2(320, 480));
    // The same numbers as the first tap, now taken as they stand because the units went back to
    // points.
    EXPECT_EQ(s.commands[2].from, engine::Vec2(384, 512));
    // W·x/768, H·y/1024 for an arbitrary point.
    EXPECT_FLOAT_EQ(engine::harness::designToPoints(100, 300).x, 320.f * 100 / 768);
    // The height has a factor of its own: 300 becomes 140.625, where the width's factor would give
    // 125.
    EXPECT_FLOAT_EQ(engine::harness::designToPoints(100, 300).y, 480.f * 300 / 1024);
}

TEST(Script, EmptyAndCommentOnlyScriptsHaveNoCommands) {
    // The last text mixes spaces, a tab and a carriage return: a line of nothing but whitespace
    // counts as blank.
    for (const char* text : {"", "\n\n", "# nothing\n   # still nothing", "  \t \r\n"}) {
        auto s = parseScript(text);
        EXPECT_TRUE(s.ok()) << text;
        EXPECT_TRUE(s.commands.empty()) << text;
    }
}

// The carriage return must be dropped as whitespace; left on the last word, it would turn "1" into
// something that is not a number.
TEST(Script, WindowsLineEndingsAreAccepted) {
    auto s = parseScript("wait 1\r\ntap 1 2\r\n");
    ASSERT_TRUE(s.ok()) << s.error->message;
    EXPECT_EQ(s.commands.size(), 2u);
}

TEST(Script, ErrorsNameTheirLine) {
    struct Case {
        const char* text;
        int line;
        const char* says;
    };
    const Case cases[] = {
        {"jump 1 2", 1, "unknown command 'jump'"},
        {"wait 1\n\nwait x", 3, "bad number 'x'"},
        {"wait 1\nwait", 2, "'wait' takes"},
        {"wait 1 2", 1, "'wait' takes"},
        {"wait -1", 1, "seconds"},
        {"wait nan", 1, "bad number"},
        {"wait inf", 1, "bad number"},
        {"wait 0x10", 1, "bad number"},
        {"tap 1", 1, "'tap' takes"},
        {"tap 1 2 3", 1, "'tap' takes"},
        {"down 1 2y", 1, "bad number '2y'"},
        {"move 1e999 2", 1, "bad number"},
        {"drag 1 2 3 4", 1, "'drag' takes"},
        {"drag 1 2 3 4 -1", 1, "seconds"},
        {"back now", 1, "'back' takes no arguments"},
        {"tilt 1 2", 1, "'tilt' takes"},
        {"tilt on", 1, "'tilt' takes"},
        {"shot", 1, "'shot' takes"},
        {"shot ../escape", 1, "shot name"},
        {"shot a/b", 1, "shot name"},
        {"shot .hidden", 1, "shot name"},
        {"units inches", 1, "'units' takes"},
        {"Wait 1", 1, "unknown command 'Wait'"},
        {"# fine\nwait 1\ntap 1 2\n  foreground x", 4, "'foreground' takes"},
    };
    for (const Case& c : cases) {
        auto s = parseScript(c.text);
        ASSERT_FALSE(s.ok()) << c.text;
        EXPECT_EQ(s.error->line, c.line) << c.text;
        // The line is given twice, as a field for code and in the text for the reader, and the two
        // must agree.
        EXPECT_NE(s.error->message.find("line " + std::to_string(c.line) + ":"), std::string::npos)
            << s.error->message;
        EXPECT_NE(s.error->message.find(c.says), std::string::npos) << s.error->message;
        // Holds even where good commands came first, as in "wait 1\nwait": the ones already read
        // are dropped.
        EXPECT_TRUE(s.commands.empty()) << "nothing runs from a script with an error";
    }
}

TEST(Script, ErrorsQuoteAtMostTheFirst80BytesOfABadWord) {
    const std::string word(100000, 'z');
    // One text for each place that quotes a bad word: the command itself, a duration, a coordinate
    // and a shot name.
    for (const std::string& text : {word + " 1 2", "wait " + word, "tap 1 " + word, "shot " + word + "/x"}) {
        auto s = parseScript(text);
        ASSERT_FALSE(s.ok());
        EXPECT_NE(s.error->message.find("'" + std::string(80, 'z') + "...'"), std::string::npos)
            << s.error->message.substr(0, 200);
        // A run of 81 would mean that the cut came too late, or that the word was repeated whole
        // elsewhere in the message.
        EXPECT_EQ(s.error->message.find(std::string(81, 'z')), std::string::npos);
    }
}

TEST(Script, MissingFileOrFolderIsAnError) {
    // The second path exists but is a folder, so finding the path is not enough: its text has to
    // be readable.
    for (const char* path : {"/nonexistent/folder/demo.script", "/tmp"}) {
        auto s = engine::harness::loadScript(path);
        ASSERT_FALSE(s.ok()) << path;
        EXPECT_NE(s.error->message.find("cannot read"), std::string::npos) << path;
    }
}

namespace {

// A folder of script files, removed at the end.
class ScriptFiles {
public:
    // The process id keeps test programs running at the same time out of each other's folder.
    ScriptFiles() : dir_(std::filesystem::temp_directory_path() / ("pavolune-scripts-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_ / "parts");
    }
    ~ScriptFiles() { std::filesystem::remove_all(dir_); }
    std::string write(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the path is handed back to be loaded.
        std::ofstream(dir_ / name) << text;
        return (dir_ / name).string();
    }

private:
    std::filesystem::path dir_;
};

}  // namespace

// Three files deep, with the units changing on the way. An include path is taken relative to the
// file that names it: the inner script finds deeper.script beside itself in parts, not beside the
// outer one.
TEST(Script, AnIncludedScriptPlaysInPlaceWithItsOwnUnits) {
    ScriptFiles files;
    files.write("parts/inner.script", "units design\ntap 384 512\ninclude deeper.script\n");
    files.write("parts/deeper.script", "tap 10 20\n");
    const std::string outer = files.write("outer.script", "units design\ntap 0 1024\ninclude parts/inner.script\n"
                                                          "tap 768 0\nunits points\ntap 5 6\n");
    auto s = engine::harness::loadScript(outer);
    ASSERT_TRUE(s.ok()) << s.error->message;
    ASSERT_EQ(s.commands.size(), 5u);
    // The bottom edge of the design canvas: y = 480 * 1024 / 1024.
    EXPECT_EQ(s.commands[0].from, engine::Vec2(0, 480));
    EXPECT_EQ(s.commands[1].from, engine::Vec2(160, 240));  // the inner file's design units
    EXPECT_EQ(s.commands[2].from, engine::Vec2(10, 20));    // a file starts in points
    EXPECT_EQ(s.commands[3].from, engine::Vec2(320, 0));    // the outer file's units again
    EXPECT_EQ(s.commands[4].from, engine::Vec2(5, 6));
    // Commands of an included file carry the line of the include.
    EXPECT_EQ(s.commands[1].line, 3);
    EXPECT_EQ(s.commands[2].line, 3);
    EXPECT_EQ(s.commands[3].line, 4);
}

TEST(Script, AnIncludeThatCannotBePlayedIsAnErrorOfItsLine) {
    ScriptFiles files;
    files.write("bad.script", "wait 1\nfly 2\n");
    // Includes itself, so nothing but a limit on the depth can end the loading.
    files.write("loop.script", "include loop.script\n");
    struct Case {
        const char* text;
        const char* says;
    } cases[] = {
        {"wait 1\ninclude bad.script\n", "line 2: in 'bad.script', line 2: unknown command 'fly'"},
        {"include absent.script\n", "cannot read the included script"},
        {"include loop.script\n", "nested deeper"},
        {"include\n", "'include' takes"},
    };
    // Each case overwrites top.script in the folder that holds the other files, so their bare
    // names resolve. For the nested error the message gives the line of the include first, then
    // the included file and the line within it.
    for (const Case& c : cases) {
        auto s = engine::harness::loadScript(files.write("top.script", c.text));
        ASSERT_FALSE(s.ok()) << c.text;
        EXPECT_NE(s.error->message.find(c.says), std::string::npos) << s.error->message;
        // The first case has a good "wait 1" both before the include and inside the included file;
        // neither survives the error.
        EXPECT_TRUE(s.commands.empty());
    }
}
