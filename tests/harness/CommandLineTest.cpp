// The program's options: every documented one, the pass-through ones, and usage errors.
#include <gtest/gtest.h>

#include "engine/platform/CommandLine.h"
#include "engine/platform/Platform.h"

using engine::platform::parseCommandLine;

// An empty argument list is a valid launch, so the parser itself must supply the defaults: a 640
// by 960 frame and shots in the current folder. The seed stays an empty optional rather than a
// number, so code can tell a chosen seed from none.
TEST(CommandLine, DefaultsForAWindow) {
    auto r = parseCommandLine(std::vector<std::string>{});
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(r.options.headless);
    EXPECT_EQ(r.options.frameWidth, 640);
    EXPECT_EQ(r.options.frameHeight, 960);
    EXPECT_EQ(r.options.shots, ".");
    EXPECT_FALSE(r.options.seed.has_value());
}

TEST(CommandLine, ReadsEveryOption) {
    // Every value here differs from its default, such as 1536x2048 against 640x960 and "out"
    // against ".", so an option that is parsed but not stored shows up below.
    auto r = parseCommandLine({"--headless", "--script", "a.script", "--assets", "/a", "--data", "/d",
                               "--frame", "1536x2048", "--lang", "FR", "--seed", "42", "--start",
                               "Phase1", "--trace", "-", "--shots", "out"});
    ASSERT_TRUE(r.ok) << r.error;
    const auto& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "a.script");
    EXPECT_EQ(o.assets, "/a");
    EXPECT_EQ(o.data, "/d");
    EXPECT_EQ(o.frameWidth, 1536);
    EXPECT_EQ(o.frameHeight, 2048);
    // The language was given as "FR" and comes back in lower case.
    EXPECT_EQ(o.lang, "fr");
    EXPECT_EQ(o.effectiveSeed(), 42u);
    EXPECT_EQ(o.start, "Phase1");
    // A lone dash is accepted as a value although it starts like an option.
    EXPECT_EQ(o.trace, "-");
    EXPECT_EQ(o.shots, "out");
}

TEST(CommandLine, HeadlessSeedDefaultsToOne) {
    auto r = parseCommandLine({"--headless"});
    ASSERT_TRUE(r.ok);
    // A headless run without --seed gets the fixed number 1, so repeated runs begin from the same
    // seed.
    EXPECT_EQ(r.options.effectiveSeed(), 1u);
}

TEST(CommandLine, EqualsFormWorks) {
    auto r = parseCommandLine({"--frame=1080x1920", "--seed=7"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.options.frameWidth, 1080);
    EXPECT_EQ(r.options.frameHeight, 1920);
    EXPECT_EQ(*r.options.seed, 7u);
}

TEST(CommandLine, UnknownOptionsPassThroughToTheGame) {
    // Three shapes of unknown option: value in the next word, value after an equals sign, and no
    // value. The word after --verbose is itself an option, so it must not be swallowed: "verbose"
    // ends up empty and headless still becomes true.
    auto r = parseCommandLine({"--analytics-endpoint", "http://127.0.0.1:9/collect", "--analytics-tid=UA-1",
                               "--verbose", "--headless"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.options.headless);
    // Keys are stored without their leading dashes, and the same bare names are used for the
    // lookups further down.
    EXPECT_EQ(r.options.extra.at("analytics-endpoint"), "http://127.0.0.1:9/collect");
    EXPECT_EQ(r.options.extra.at("analytics-tid"), "UA-1");
    EXPECT_EQ(r.options.extra.at("verbose"), "");

    engine::platform::setOptions(r.options.extra);
    EXPECT_EQ(engine::platform::option("analytics-endpoint"), "http://127.0.0.1:9/collect");
    // An option given without a value still counts as present, which hasOption() can tell and the
    // empty text alone cannot.
    EXPECT_TRUE(engine::platform::hasOption("verbose"));
    EXPECT_FALSE(engine::platform::hasOption("absent"));
    EXPECT_EQ(engine::platform::option("absent", "fallback"), "fallback");
    // The options set above are held outside this test, so they are emptied again to keep them
    // from reaching later tests.
    engine::platform::setOptions({});
}

TEST(CommandLine, ErrorsAreReported) {
    // Each inner list is one whole command line that must be refused. Besides malformed values it
    // covers combinations: --script and --monkey without --headless, --monkey together with
    // --script, a monkey count of 0, and a value given to the plain switch --headless.
    const std::vector<std::vector<std::string>> bad = {
        {"--frame", "640"},       {"--frame", "0x960"},    {"--frame", "640x-1"},
        {"--frame", "99999x10"},  {"--frame", "axb"},      {"--frame"},
        {"--lang", "english"},    {"--lang", "1a"},        {"--seed", "-3"},
        {"--seed", "12abc"},      {"--script"},            {"--script", "s.txt"},
        {"--trace", ""},          {"stray"},               {"--headless=yes"},
        {"--start"},              {"--"},                  {"--headless", "--monkey", "0"},
        {"--headless", "--monkey", "many"},                {"--monkey", "10"},
        {"--headless", "--monkey", "10", "--script", "s.txt"},
    };
    for (const auto& args : bad) {
        auto r = parseCommandLine(args);
        // The words are joined only to show in the failure message which command line was wrongly
        // accepted.
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        EXPECT_FALSE(r.ok) << joined;
        EXPECT_FALSE(r.error.empty()) << joined;
    }
}

TEST(CommandLine, TheMonkeyTakesANumberOfEvents) {
    auto r = parseCommandLine({"--headless", "--monkey", "10000", "--seed", "7", "--start", "Phase2"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.options.monkey, 10000u);
    EXPECT_EQ(r.options.start, "Phase2");
    // Zero means that no monkey run was asked for, which fits the rule that an explicit 0 is an
    // error.
    EXPECT_EQ(parseCommandLine({"--headless"}).options.monkey, 0u);
}

TEST(CommandLine, AnOptionFollowedByAnotherLacksItsValue) {
    struct Case {
        std::vector<std::string> args;
        // The text the error must contain. It names the option that lacks its value, not the one
        // that follows it.
        const char* says;
    } cases[] = {
        {{"--trace", "--headless"}, "--trace needs"},
        {{"--headless", "--script", "--trace", "t.jsonl"}, "--script needs"},
        {{"--assets", "--data", "d"}, "--assets needs"},
        {{"--seed", "--lang", "en"}, "--seed needs"},
        {{"--start", "--shots", "s"}, "--start needs"},
    };
    for (const auto& c : cases) {
        auto r = parseCommandLine(c.args);
        EXPECT_FALSE(r.ok) << c.says;
        EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
        // In the first case a greedy parser would store "--headless" here. In the second, trace
        // stays empty too, although a file name does follow --trace.
        EXPECT_EQ(r.options.trace, "") << "the next option is not taken as a file";
    }
    // The equals form names a value that looks like an option.
    auto r = parseCommandLine({"--trace=--odd-name", "--headless"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.options.trace, "--odd-name");
    EXPECT_TRUE(r.options.headless);
}

TEST(CommandLine, ErrorsQuoteAtMostTheFirst80BytesOfABadWord) {
    const std::string longWord(5000, 'q');
    // A two-byte character across the 80th byte is not cut in two.
    const std::string accented = std::string(79, 'a') + "\xc3\xa9" + std::string(100, 'b');
    for (const std::vector<std::string>& args : {std::vector<std::string>{longWord},
                                                 {"--frame", longWord},
                                                 {"--lang", longWord},
                                                 {"--seed", longWord},
                                                 {"--seed", accented}}) {
        auto r = parseCommandLine(args);
        ASSERT_FALSE(r.ok);
        const std::string& word = args.back();
        // The test words hold no single quote, so the first two quotes in the message enclose
        // exactly the quoted word.
        const size_t open = r.error.find('\'');
        const size_t close = r.error.find('\'', open + 1);
        ASSERT_NE(close, std::string::npos) << r.error;
        const std::string shown = r.error.substr(open + 1, close - open - 1);
        EXPECT_LE(shown.size(), 80u + 3u) << r.error;  // and "..." saying it was cut
        EXPECT_EQ(shown.substr(shown.size() - 3), "...");
        const std::string kept = shown.substr(0, shown.size() - 3);
        EXPECT_EQ(word.compare(0, kept.size(), kept), 0) << "the start of the word is shown";
        // 79 is allowed for the accented word: its two-byte character fills bytes 80 and 81, so a
        // cut at 80 would keep half of it and the whole character has to go.
        EXPECT_GE(kept.size(), 79u);
        // This bounds the whole message, so the 5000-byte word cannot slip in a second time
        // outside the quotes.
        EXPECT_LT(r.error.size(), 200u) << r.error;
    }
    // A short word is quoted whole.
    auto r = parseCommandLine({"--seed", "12abc"});
    EXPECT_NE(r.error.find("'12abc'"), std::string::npos) << r.error;
}

TEST(CommandLine, FrameSizeRule) {
    int w = 0, h = 0;
    EXPECT_TRUE(engine::platform::parseFrameSize("1x1", w, h));
    EXPECT_EQ(w, 1);
    // A capital X separates the numbers as well, and 16384 is the largest side accepted: one more
    // is refused below.
    EXPECT_TRUE(engine::platform::parseFrameSize("16384X16384", w, h));
    EXPECT_EQ(h, 16384);
    EXPECT_FALSE(engine::platform::parseFrameSize("16385x10", w, h));
    EXPECT_FALSE(engine::platform::parseFrameSize("x10", w, h));
    EXPECT_FALSE(engine::platform::parseFrameSize("10x", w, h));
}

TEST(CommandLine, UsageListsTheOptions) {
    std::string u = engine::platform::usage("pavolune");
    for (const char* word : {"--headless", "--script", "--assets", "--data", "--frame", "--lang", "--seed",
                             "--start", "--trace", "--shots"})
        EXPECT_NE(u.find(word), std::string::npos) << word;
}
