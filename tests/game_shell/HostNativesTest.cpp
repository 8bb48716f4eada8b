// The host's native methods and the game's calls to the host.

#include "ShellFixture.h"

#include <climits>
#include <string>

#include "bridges/HostCalls.h"
#include "bridges/HostNatives.h"
#include "bridges/demoClass.h"
#include "engine/platform/Platform.h"
#include "engine/services/HostBridge.h"
#include "engine/services/UserDefault.h"
#include "shell/Globals.h"
#include "shell/StoredKeys.h"

#include <algorithm>

using namespace shelltest;

// One text from the host and the whole number n it must be read as. The stored scale is n + 1, so
// "42" is read as 42 and leaves 43 in ScalePixels.
struct ScaleCase {
    const char* text;
    int n;
};

class ViewScaleTest : public ShellTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ViewScaleTest, TextBecomesAWholeNumber) {
    const ScaleCase& c = GetParam();
    EXPECT_EQ(hostnatives::parseViewScale(c.text), c.n);
    hostnatives::ScaleMyView(c.text);
    // n is widened before 1 is added, because INT_MAX + 1 would overflow an int. The log line
    // below carries n itself, not the stored n + 1.
    EXPECT_FLOAT_EQ(ScalePixels.load(), static_cast<float>(static_cast<long long>(c.n) + 1));
    EXPECT_TRUE(IsScaleWithAnimation.load());
    EXPECT_TRUE(logged(std::to_string(c.n) + " View Scale"));
}

// Leading spaces are skipped and reading stops at the first character that does not fit, so "
// 7px" gives 7 and "2.75" gives 2. Text without a leading number gives 0, and numbers too large
// for an int are held at its limits.
INSTANTIATE_TEST_SUITE_P(Texts, ViewScaleTest,
                         ::testing::Values(ScaleCase{"42", 42}, ScaleCase{"  7px", 7}, ScaleCase{"-3", -3},
                                           ScaleCase{"2.75", 2}, ScaleCase{"", 0}, ScaleCase{"abc", 0},
                                           ScaleCase{"+", 0}, ScaleCase{"99999999999999999999", INT_MAX},
                                           ScaleCase{"-99999999999999999999", INT_MIN},
                                           ScaleCase{"\xff\xfe\x01", 0}));

// The cases above change both globals, so this holds only if each test begins from the reset
// values.
TEST_F(ShellTest, ViewScaleStartsUnset) {
    EXPECT_FLOAT_EQ(ScalePixels.load(), 100.0f);
    EXPECT_FALSE(IsScaleWithAnimation.load());
}

TEST_F(ShellTest, NativeCallHandlerDropsAnyText) {
    const std::string deep(100000, '[');
    // The inputs range from empty and cut-off JSON to well-formed JSON, nesting 100000 deep,
    // control bytes and invalid UTF-8. The string with the zero byte is given its length, since it
    // would otherwise end at that byte and be empty.
    const std::string inputs[] = {"", "{", "{\"method\":\"x\",\"args\":[1,2]}", "null", deep,
                                  std::string("\0\x01\x02", 3), "\xc3\x28"};
    for (const std::string& input : inputs) hostnatives::CPPNativeCallHandler(input);
    EXPECT_TRUE(engine::trace::captured().empty());
}

TEST_F(ShellTest, RewardedVideoCallbacksShowABoxAndStoreTheFlag) {
    // The stored settings go to a file under data_, so the flag is written there and not to the
    // usual place.
    engine::UserDefault::instance().setPath((data_ / "UserDefault.json").string());
    hostnatives::isAdColonyAdAvailable();
    EXPECT_TRUE(engine::UserDefault::instance().getBoolForKey(keys::isAdColonyAdAvailable));
    hostnatives::AdColonyVideoShown();
    EXPECT_FALSE(engine::UserDefault::instance().getBoolForKey(keys::isAdColonyAdAvailable));
    const std::vector<HostEvent> expected = {{"messageBox", "AdColony ad Available"},
                                             {"messageBox", "AdColony Video Compelte"}};
    EXPECT_EQ(hostCalls(), expected);
    // One flush for each callback: the flag is written out at once, both when it is set and when
    // it is cleared.
    EXPECT_EQ(events("flush").size(), 2u);
}

TEST_F(ShellTest, HostCallsUseTheirClassesAndSignatures) {
    std::vector<engine::HostCall> calls;
    engine::HostBridge::instance().setHandler([&](const engine::HostCall& call) { calls.push_back(call); });
    demoClass::KivPromotion_ShowMoreButton();
    demoClass::KivPromotion_HideMoreButton();
    demoClass::KivPromotion_ShowHomeScreenPopup(true);
    demoClass::KivPromotion_ShowHomeScreenPopup(false);
    demoClass::My_LanguageCodeIs(19);
    demoClass::ShowFullScreenAd();
    demoClass::getInstance();
    demoClass::callHost("showMore");
    demoClass::callHost("call_multilang", "4");
    // An unknown method name, and below it a known one with an argument it does not take, must not
    // reach the host. That is why eleven calls are made but only nine are expected.
    demoClass::callHost("noSuchMethod");
    demoClass::callHost("showMore", "unexpected");
    // The handler refers to the local vector, so it is removed before any assertion can leave the
    // test early.
    engine::HostBridge::instance().setHandler(nullptr);

    const std::string host = "com/zelvaro/pavolune/pavolune";
    const std::string instance = "()Lcom/zelvaro/pavolune/pavolune;";
    // Each row is class, method and signature, followed by the arguments if there are any. The
    // language code 19 travels as the text "19".
    const std::vector<std::vector<std::string>> expected = {
        {host, "showMore", instance},
        {host, "hideMore", instance},
        {host, "mainScreenTrue", instance},
        {host, "mainScreenFalse", instance},
        {host, "call_multilang", "(Ljava/lang/String;)V", "19"},
        {"org/pavolune/engine/PavoluneActivity", "showInterstitialAd", "()V"},
        {host, "getInstance", instance},
        {host, "showMore", instance},
        {host, "call_multilang", "(Ljava/lang/String;)V", "4"},
    };
    // The loop below indexes expected by the position in calls, so the sizes must agree before it
    // runs.
    ASSERT_EQ(calls.size(), expected.size());
    for (size_t i = 0; i < calls.size(); ++i) {
        std::vector<std::string> got = {calls[i].className, calls[i].method, calls[i].signature};
        got.insert(got.end(), calls[i].args.begin(), calls[i].args.end());
        EXPECT_EQ(got, expected[i]) << i;
    }
    // The exit page is wrapped in its two log lines.
    const auto lines = logLines();
    const auto open = std::find(lines.begin(), lines.end(), "Open Web View......");
    ASSERT_NE(open, lines.end());
    EXPECT_EQ(*(open + 1), "Back Key Click");
}

TEST_F(ShellTest, ExitPageClosesTheDesktopWindowOnly) {
    // Starts without a quit request left over from elsewhere. The test then calls the exit page
    // headless, with a host handler, and with neither; only the last may ask to quit.
    engine::platform::clearQuitRequest();
    engine::platform::setHeadless(true);
    demoClass::getInstance();
    EXPECT_FALSE(engine::platform::quitRequested());

    // In a Java host the host decides.
    engine::platform::setHeadless(false);
    engine::HostBridge::instance().setHandler([](const engine::HostCall&) {});
    demoClass::getInstance();
    EXPECT_FALSE(engine::platform::quitRequested());
    engine::HostBridge::instance().setHandler(nullptr);

    // The desktop window has no host activity: the exit page ends the game.
    demoClass::getInstance();
    EXPECT_TRUE(engine::platform::quitRequested());
    engine::platform::clearQuitRequest();
    // The call is recorded in all three situations, whether or not it ends the game.
    EXPECT_EQ(countHost("getInstance"), 3);
}
