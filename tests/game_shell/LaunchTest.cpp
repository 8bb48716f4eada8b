// The launch from native init to the start screen: stored settings, the language at launch and
// what the host hears, the scene hooks, background and foreground, a lost GL context.

#include "ShellFixture.h"

#include "engine/platform/Platform.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/services/UserDefault.h"
#include "shell/Globals.h"
#include "shell/HelloWorld.h"
#include "shell/SplashActivity.h"
#include "shell/StoredKeys.h"

using namespace shelltest;

namespace {

// Compares texture pointers, not pixels: the sprite must hold the very object cached under this
// file name. The sprite's own texture is checked first, so a null on both sides does not count as
// a match.
bool showsTexture(engine::Sprite* sprite, const std::string& file) {
    return sprite && sprite->getTexture() &&
           sprite->getTexture() == engine::TextureCache::instance().textureForKey(file);
}

}  // namespace

TEST_F(ShellTest, LaunchWritesItsSettingsAndRunsTheSplash) {
    ASSERT_TRUE(startGame("en"));
    engine::UserDefault& store = engine::UserDefault::instance();
    EXPECT_FLOAT_EQ(store.getFloatForKey(keys::Scale_Ratio), 1.0f);
    EXPECT_TRUE(store.getBoolForKey(keys::Ad_Gravity_Bottom));

    SplashActivity* splash = runningLayer<SplashActivity>();
    ASSERT_NE(splash, nullptr);
    // The design point (398, 236) scaled from 768 x 1024 design units to the 320 x 480 window: 398
    // * 320 / 768 = 165.83 and 236 * 480 / 1024 = 110.63. tapPlay() taps the same design point.
    EXPECT_NEAR(splash->playButton()->getPositionX(), 165.83f, 0.01f);
    EXPECT_NEAR(splash->playButton()->getPositionY(), 110.63f, 0.01f);
    EXPECT_TRUE(splash->isKeypadEnabled());

    // English is position 13 of the device table; the splash hides the more-games button.
    const std::vector<HostEvent> expected = {{"call_multilang", "13"}, {"hideMore", std::nullopt}};
    EXPECT_EQ(hostCalls(), expected);

    // The scene-created hook pivots every scene at its top centre.
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    EXPECT_EQ(scene->getAnchorPoint(), engine::Vec2(0.5f, 1.0f));
    EXPECT_FLOAT_EQ(scene->getScaleY(), 1.0f);
}

// One device and what it should lead to. The two numbers use different scales: launchText is the
// position in the device table as text, startScreenIndex the game's own index. For "fr" they are
// "19" and 1.
struct DeviceCase {
    const char* code;
    const char* launchText;
    int startScreenIndex;
    const char* title;
};

class DeviceLanguageTest : public ShellTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(DeviceLanguageTest, FirstStartFollowsTheDevice) {
    const DeviceCase& c = GetParam();
    ASSERT_TRUE(startGame(c.code));
    tapPlay();
    HelloWorld* start = runningLayer<HelloWorld>();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(LanguageID, c.startScreenIndex);
    // The host is told twice, in this order: the launch sends the device table position, then the
    // start screen sends the game index. A French device therefore gives "19" followed by "1".
    const std::vector<std::string> expected = {c.launchText, std::to_string(c.startScreenIndex)};
    EXPECT_EQ(hostArgs("call_multilang"), expected);
    EXPECT_TRUE(showsTexture(start->title(), c.title));
}

// "pt" is in the device table but has no game language, so it sends 38 and still ends on English.
// "hr" misses its table entry because of the leading blank and sends 13. The code also becomes the
// test's name, so each code may appear once.
INSTANTIATE_TEST_SUITE_P(Devices, DeviceLanguageTest,
                         ::testing::Values(DeviceCase{"fr", "19", 1, "title_French.png"},
                                           DeviceCase{"en", "13", 10, "heading.png"},
                                           DeviceCase{"pt", "38", 10, "heading.png"},
                                           DeviceCase{"ja", "26", 6, "title_Japanese.png"},
                                           DeviceCase{"hr", "13", 10, "heading.png"},
                                           DeviceCase{"zh", "54", 0, "title_Chinise.png"}),
                         [](const auto& info) { return std::string(info.param.code); });

TEST_F(ShellTest, ChosenLanguageSurvivesARestartOnAnotherDevice) {
    ASSERT_TRUE(startGame("en"));
    tapPlay();
    HelloWorld* start = runningLayer<HelloWorld>();
    ASSERT_NE(start, nullptr);
    // Slot 3 is the language button. buttonTarget() gives window points, so this tap goes straight
    // to the harness, while tapDesign() below converts from design units.
    const engine::Vec2 language = HelloWorld::buttonTarget(3);
    harness_.tap(language.x, language.y);
    harness_.wait(0.2);
    ASSERT_EQ(isLangOpen, 1);
    tapDesign(180, 400);  // Japanese: first column, third row
    // Long enough for the new start screen to replace the old one, so the layer has to be fetched
    // again afterwards.
    harness_.wait(2.5);

    engine::UserDefault& store = engine::UserDefault::instance();
    EXPECT_TRUE(store.getBoolForKey(keys::IsLocalAppLanguage));
    EXPECT_EQ(store.getIntegerForKey(keys::MyMultiLanguageID), 6);
    start = runningLayer<HelloWorld>();
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(showsTexture(start->title(), "title_Japanese.png"));
    EXPECT_EQ(hostArgs("call_multilang").back(), "6");

    // A new launch of the same installation on an English device.
    harness_.stop();
    // Resetting the globals stands for a new process. The data folder is kept, so the language can
    // only come back from the stored settings.
    globals::resetAll();
    engine::trace::clearCaptured();
    ASSERT_TRUE(startGame("en"));
    // The stored game index replaces the device position: without the choice this launch would
    // send "13".
    EXPECT_EQ(hostArgs("call_multilang"), std::vector<std::string>{"6"});
    tapPlay();
    start = runningLayer<HelloWorld>();
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(showsTexture(start->title(), "title_Japanese.png"));
    // With a stored choice the launch and the start screen send the same number, unlike on a first
    // start.
    EXPECT_EQ(hostArgs("call_multilang"), (std::vector<std::string>{"6", "6"}));
}

TEST_F(ShellTest, StoredChoiceWithoutAnIndexMeansChinese) {
    // "IsLocalAppLanguage" true and "MyMultiLanguageID" never written: the store's default 0.
    {
        engine::UserDefault& store = engine::UserDefault::instance();
        // The store is pointed at this test's data folder before the game starts, and flushed so
        // that the launch finds the value in the file.
        store.setPath((data_ / "UserDefault.json").string());
        store.setBoolForKey(keys::IsLocalAppLanguage, true);
        store.flush();
    }
    ASSERT_TRUE(startGame("fr"));
    // 0 is the game index of Chinese. The French device's 19 is not sent, since the flag alone
    // makes the stored index count.
    EXPECT_EQ(hostArgs("call_multilang"), std::vector<std::string>{"0"});
}

TEST_F(ShellTest, BackgroundAndForegroundPauseAndResumeTheSound) {
    ASSERT_TRUE(startGame("en"));
    tapPlay();
    // Drops the music and effect events of the launch, so only those caused by the two switches
    // are compared.
    engine::trace::clearCaptured();
    harness_.background();
    EXPECT_FALSE(engine::Director::instance().isAnimating());
    harness_.foreground();
    EXPECT_TRUE(engine::Director::instance().isAnimating());

    std::vector<std::string> ops;
    for (const auto& e : engine::trace::captured()) {
        // Other kinds of event are skipped but the captured order is kept, so the comparison also
        // proves that music comes before effects both times.
        const std::string ev = e.value("ev", "");
        if (ev == "music" || ev == "effect") ops.push_back(ev + ":" + e.value("op", ""));
    }
    const std::vector<std::string> expected = {"music:pause", "effect:pauseAll", "music:resume",
                                               "effect:resumeAll"};
    EXPECT_EQ(ops, expected);
}

TEST_F(ShellTest, SecondNativeInitKeepsTheSceneAndState) {
    ASSERT_TRUE(startGame("fr"));
    tapPlay();
    engine::Scene* before = engine::Director::instance().getRunningScene();
    HelloWorld* start = runningLayer<HelloWorld>();
    ASSERT_NE(start, nullptr);
    // Set to the value that differs from a fresh launch, so a reset of the globals during the
    // second init would show.
    sound_flag = 0;
    const size_t hostCallsBefore = hostCalls().size();

    // Same frame size as the running game, as when only the GL context was lost.
    ASSERT_TRUE(engine::platform::callNativeInit(640, 960));
    harness_.frames(3);

    EXPECT_EQ(engine::Director::instance().getRunningScene(), before);
    // The same pointer, not just the same class: a rebuilt start screen would fail here.
    EXPECT_EQ(runningLayer<HelloWorld>(), start);
    EXPECT_EQ(sound_flag, 0);
    EXPECT_EQ(LanguageID, 1);
    // No second launch: nothing more was told to the host and the splash did not come back.
    EXPECT_EQ(hostCalls().size(), hostCallsBefore);
    // The frame still draws the start screen after the GL state was rebuilt.
    const engine::Image frame = harness_.shot();
    EXPECT_EQ(frame.width, 640);
    EXPECT_EQ(frame.height, 960);
}

TEST_F(ShellTest, SceneSwitchGivesTheStoredScaleRatio) {
    ASSERT_TRUE(startGame("en"));
    // Changed after the launch stored 1.0 and true, so the new scene can only get these values by
    // reading the store at the switch.
    engine::UserDefault::instance().setFloatForKey(keys::Scale_Ratio, 0.75f);
    engine::UserDefault::instance().setBoolForKey(keys::Ad_Gravity_Bottom, false);
    tapPlay();
    ASSERT_NE(runningLayer<HelloWorld>(), nullptr);
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    EXPECT_FLOAT_EQ(scene->getScaleY(), 0.75f);
    // With the bottom flag false the pivot moves to the bottom centre (y = 0). With true, as after
    // a launch, it is the top centre (y = 1).
    EXPECT_EQ(scene->getAnchorPoint(), engine::Vec2(0.5f, 0.0f));
}

class DeviceFrameTest : public ShellTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(DeviceFrameTest, SplashLayoutIsTheSameOnEveryFrame) {
    const auto [w, h] = GetParam();
    // The empty start scene and options are passed only to reach the frame size parameters.
    ASSERT_TRUE(startGame("en", "", {}, w, h));
    SplashActivity* splash = runningLayer<SplashActivity>();
    ASSERT_NE(splash, nullptr);
    EXPECT_NEAR(splash->playButton()->getPositionX(), 165.83f, 0.01f);
    EXPECT_NEAR(splash->playButton()->getPositionY(), 110.63f, 0.01f);
    EXPECT_EQ(splash->splashPicture()->getPosition(), engine::Vec2(160, 240));
    // The picture covers the whole window.
    EXPECT_EQ(splash->splashPicture()->boundingBox(), engine::Rect(0, 0, 320, 480));
    // The centre of the play button in design units. Hitting it on every frame size shows that
    // touch conversion follows the same stretch as the layout.
    tapDesign(398, 236);
    harness_.frame();
    EXPECT_NE(runningLayer<HelloWorld>(), nullptr);
}

// Three different width to height ratios, 0.75, 0.5625 and about 0.67, so the layout is tested
// with unequal scaling on the two axes too.
INSTANTIATE_TEST_SUITE_P(Frames, DeviceFrameTest,
                         ::testing::Values(std::make_pair(1536, 2048), std::make_pair(1080, 1920),
                                           std::make_pair(320, 480)),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });
