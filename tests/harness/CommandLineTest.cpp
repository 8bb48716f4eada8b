// The program's options: every documented one, the pass-through ones, and usage errors.
#include <gtest/gtest.h>

#include "engine/platform/CommandLine.h"
#include "engine/platform/Platform.h"

using engine::platform::parseCommandLine;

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
    EXPECT_EQ(o.lang, "fr");
    EXPECT_EQ(o.effectiveSeed(), 42u);
    EXPECT_EQ(o.start, "Phase1");
    EXPECT_EQ(o.trace, "-");
    EXPECT_EQ(o.shots, "out");
}

TEST(CommandLine, HeadlessSeedDefaultsToOne) {
    auto r = parseCommandLine({"--headless"});
    ASSERT_TRUE(r.ok);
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
    auto r = parseCommandLine({"--analytics-endpoint", "http://127.0.0.1:9/collect", "--analytics-tid=UA-1",
                               "--verbose", "--headless"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.extra.at("analytics-endpoint"), "http://127.0.0.1:9/collect");
    EXPECT_EQ(r.options.extra.at("analytics-tid"), "UA-1");
    EXPECT_EQ(r.options.extra.at("verbose"), "");

    engine::platform::setOptions(r.options.extra);
    EXPECT_EQ(engine::platform::option("analytics-endpoint"), "http://127.0.0.1:9/collect");
    EXPECT_TRUE(engine::platform::hasOption("verbose"));
    EXPECT_FALSE(engine::platform::hasOption("absent"));
    EXPECT_EQ(engine::platform::option("absent", "fallback"), "fallback");
    engine::platform::setOptions({});
}

TEST(CommandLine, ErrorsAreReported) {
    const std::vector<std::vector<std::string>> bad = {
        {"--frame", "640"},       {"--frame", "0x960"},    {"--frame", "640x-1"},
        {"--frame", "99999x10"},  {"--frame", "axb"},      {"--frame"},
        {"--lang", "english"},    {"--lang", "1a"},        {"--seed", "-3"},
        {"--seed", "12abc"},      {"--script"},            {"--script", "s.txt"},
        {"--trace", ""},          {"stray"},               {"--headless=yes"},
        {"--start"},              {"--"},
    };
    for (const auto& args : bad) {
        auto r = parseCommandLine(args);
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        EXPECT_FALSE(r.ok) << joined;
        EXPECT_FALSE(r.error.empty()) << joined;
    }
}

TEST(CommandLine, FrameSizeRule) {
    int w = 0, h = 0;
    EXPECT_TRUE(engine::platform::parseFrameSize("1x1", w, h));
    EXPECT_EQ(w, 1);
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
