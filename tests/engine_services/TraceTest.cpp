/*
 * Checks the event trace, which writes one JSON object per line to a file or keeps events in
 * memory for a test. The TraceFile tests open a new file in a scratch folder, emit events and read
 * the lines back as text, so that key order and number format count too. The Trace tests use the
 * in-memory capture and also send log lines through it. Sinks and clock are shared by the process,
 * so the fixture closes the file and resets the clock after each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine_services/ServiceTestSupport.h"

namespace {

std::vector<std::string> readLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class TraceFile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(engine::trace::open(path_)); }
    void TearDown() override {
        engine::trace::close();
        // The rounding test installs a clock that refers to its loop variable, which no longer
        // exists by now, so the clock must not outlive the test.
        engine::trace::setClock(nullptr);
    }
    servicetest::ScratchDir dir_;
    // Built from dir_, so it has to stay declared after it.
    std::string path_ = dir_.file("trace.jsonl");
};

TEST_F(TraceFile, LinesStartWithTimeAndEventThenKeepTheGivenKeyOrder) {
    engine::trace::setClock([] { return 1.23456; });
    engine::trace::emit({{"ev", "effect"}, {"op", "play"}, {"file", "a.mp3"}, {"loop", false}, {"id", 3}});
    // Here "ev" is given last and still comes out right after the time, while "op" and "name" keep
    // their order.
    engine::trace::emit({{"op", "run"}, {"name", "Phase1"}, {"ev", "scene"}});
    engine::trace::setClock([] { return 2.0; });
    engine::trace::missing("gone.png");
    auto lines = readLines(path_);  // each line is flushed as it is written
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], R"({"t":1.235,"ev":"effect","op":"play","file":"a.mp3","loop":false,"id":3})");
    EXPECT_EQ(lines[1], R"({"t":1.235,"ev":"scene","op":"run","name":"Phase1"})");
    EXPECT_EQ(lines[2], R"({"t":2.0,"ev":"missing","file":"gone.png"})");
}

TEST_F(TraceFile, TimeIsRoundedToMilliseconds) {
    struct Case {
        double clock;
        double expected;
    };
    // In doubles 0.1 + 0.2 is 0.30000000000000004, and 59.9995 has to carry over into the next
    // whole second.
    for (Case c : {Case{0.0, 0.0}, Case{0.0166666, 0.017}, Case{0.1 + 0.2, 0.3}, Case{59.9995, 60.0}}) {
        engine::trace::setClock([&] { return c.clock; });
        engine::trace::emit({{"ev", "x"}});
    }
    auto lines = readLines(path_);
    ASSERT_EQ(lines.size(), 4u);
    std::vector<double> expected = {0.0, 0.017, 0.3, 60.0};
    for (size_t i = 0; i < lines.size(); ++i) {
        auto j = nlohmann::json::parse(lines[i]);
        EXPECT_DOUBLE_EQ(j["t"].get<double>(), expected[i]) << lines[i];
    }
    // The comparison above tolerates a few units in the last place and would accept
    // 0.30000000000000004, so the text is checked as well.
    EXPECT_EQ(lines[2].substr(0, 10), R"({"t":0.3,")");
}

TEST_F(TraceFile, InvalidUtf8InTextDoesNotLoseTheEvent) {
    // The byte 0xff never occurs in valid UTF-8, and nlohmann::json throws on such text by default
    // when it is written out.
    engine::trace::emit({{"ev", "log"}, {"text", std::string("bad \xff byte")}});
    auto lines = readLines(path_);
    ASSERT_EQ(lines.size(), 1u);
    auto j = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(j["ev"], "log");
    EXPECT_NE(j["text"].get<std::string>().find("bad"), std::string::npos);
}

TEST(Trace, CaptureKeepsEventsAndLogLinesBecomeLogEvents) {
    servicetest::Capture capture;
    engine::log("score %d of %s", 7, "ten");
    engine::log("with newline\n");
    auto logs = capture.events("log");
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0]["text"], "score 7 of ten");
    EXPECT_EQ(logs[1]["text"], "with newline");
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0], "score 7 of ten");
}

TEST(Trace, NothingIsKeptWithoutASink) {
    // Turns off both sinks, whatever earlier tests left on.
    engine::trace::setCapture(false);
    engine::trace::close();
    EXPECT_FALSE(engine::trace::active());
    engine::trace::emit({{"ev", "x"}});
    EXPECT_TRUE(engine::trace::captured().empty());
}

TEST(Trace, LongLogLinesAreKeptWhole) {
    servicetest::Capture capture;
    std::string longText(5000, 'z');
    // The final "!" shows that the end of the text was kept, not just its length.
    engine::log("%s!", longText.c_str());
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0], longText + "!");
}

}  // namespace
