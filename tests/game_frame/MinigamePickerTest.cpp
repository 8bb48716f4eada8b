// The minigame picker over a scene, and the 3-2-1-go countdown.
#include "support/GameFixture.h"
#include "engine/scene/Layer.h"
#include "minigames/MiniGame_LevelScreen.h"
#include "minigames/StartMini.h"
#include "phases/Phase2.h"

namespace {

class MinigamePickerTest : public GameFixture {
protected:
    // Opens the picker over the running phase with its minigame button.
    MiniGame_LevelScreen* openOverPhase() {
        // Gives null when the running scene has no phase layer, so callers assert on the result
        // before they use it.
        auto* p = layer<PhaseScene>();
        if (!p) return nullptr;
        tapNode(p->miniGameItem);
        // miniGame2 is the global that the button of Phase2 fills; Phase1 and Phase3 use miniGame1
        // and miniGame3. The helper therefore needs launch("Phase2") first. An empty global or a
        // layer of another type gives null.
        return dynamic_cast<MiniGame_LevelScreen*>(miniGame2.get());
    }
    // The buttons are grandchildren of the picker, inside its menus, so a tag on a menu itself is
    // not looked at. The first match wins, and an unknown tag gives null.
    engine::Node* button(MiniGame_LevelScreen* picker, int tag) {
        for (engine::Node* menu : picker->getChildren()) {
            for (engine::Node* item : menu->getChildren()) {
                if (item->getTag() == tag) return item;
            }
        }
        return nullptr;
    }
};

TEST_F(MinigamePickerTest, EveryOpeningSetsTheSixHelpKeys) {
    launch("Phase2");
    engine::trace::clearCaptured();
    ASSERT_NE(openOverPhase(), nullptr);
    for (const char* key : {"FallDownHelp", "SumOnHelp", "BicycleHelp", "ShootJellyHelp", "BubbleHelp",
                            "JumpingpigHelp"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(events("store", "key", key).size(), 1u);
    }
    // A lower bound: one flush for each of the six keys, with room for flushes of other values.
    EXPECT_GE(events("flush").size(), 6u);
    EXPECT_FALSE(events("host", "method", "showMore").empty());
    EXPECT_FALSE(events("host", "method", "showInterstitialAd").empty());
}

TEST_F(MinigamePickerTest, CloseOverAPhaseCallsNoHostMethod) {
    launch("Phase2");
    MiniGame_LevelScreen* picker = openOverPhase();
    ASSERT_NE(picker, nullptr);
    // Opening the picker calls the host itself, so the trace is cleared after it; otherwise the
    // host list could not be empty below.
    engine::trace::clearCaptured();
    tapNode(button(picker, MiniGame_LevelScreen::kTagClose));
    EXPECT_EQ(isOpenMore, 0);
    EXPECT_TRUE(events("host").empty());
    // Closing with the button parks the picker far outside the window and does not delete it, so
    // the pointer can still be read here. Back, in contrast, removes it and empties miniGame2.
    EXPECT_EQ(picker->getPosition(), engine::Vec2(445454, 44444));
    EXPECT_EQ(events("effect", "file", "Button_Sound_5.mp3").size(), 1u);
}

TEST_F(MinigamePickerTest, CloseOverTheStartScreenCallsShowMoreThenMainScreenTrue) {
    launch("Phase2");
    MiniGame_LevelScreen* picker = openOverPhase();
    ASSERT_NE(picker, nullptr);
    Which_Phase = 1;  // as when the picker lies over the start screen
    engine::trace::clearCaptured();
    tapNode(button(picker, MiniGame_LevelScreen::kTagClose));
    // The order of the two calls matters as well as their number, so they are compared by index.
    const auto calls = events("host");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0]["method"], "showMore");
    EXPECT_EQ(calls[1]["method"], "mainScreenTrue");
}

TEST_F(MinigamePickerTest, AGameButtonRecordsItsFirstOpeningAndPushesTheGame) {
    launch("Phase2");
    MiniGame_LevelScreen* picker = openOverPhase();
    ASSERT_NE(picker, nullptr);
    engine::trace::clearCaptured();
    tapNode(button(picker, MiniGame_LevelScreen::kTagSumOn));
    // The scene name is read after a frame, when the scene change asked for by the tap has been
    // carried out.
    harness.frame();
    EXPECT_EQ(events("store", "key", "RemainingMiniGameToPlay_5").size(), 1u);
    EXPECT_EQ(events("store", "key", "isRestartSumGame").size(), 2u);
    const auto pushes = events("scene", "op", "push");
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0]["name"], "SumOn_Playarea");
    EXPECT_EQ(sceneName(), "SumOn_Playarea");

    // Leaving the game lands on the picker again, unchanged; a second choice stores nothing.
    engine::Director::instance().popScene();
    harness.frame();
    ASSERT_EQ(sceneName(), "Phase2");
    // The phase's scene stayed on the stack under the game, so the picker is the same object and
    // the old pointer still holds.
    EXPECT_EQ(miniGame2.get(), picker);
    engine::trace::clearCaptured();
    tapNode(button(picker, MiniGame_LevelScreen::kTagSumOn));
    EXPECT_TRUE(events("store", "key", "RemainingMiniGameToPlay_5").empty());  // already 1
}

TEST_F(MinigamePickerTest, ItsOwnBackHandlerRunsBeforeTheSceneRemovesIt) {
    launch("Phase2");
    harness.wait(1.2);
    ASSERT_NE(openOverPhase(), nullptr);
    // The picker's own Back key comes on about a second after it opens, just as the phase's does.
    // Without this wait the phase alone would close the picker and no host call would be made.
    harness.wait(1.1);
    Which_Phase = 1;  // as over the start screen: the picker's Back asks for "showMore"
    engine::trace::clearCaptured();
    harness.back();
    EXPECT_EQ(miniGame2.get(), nullptr);
    // One press must both call the host and remove the picker. If the scene removed it first, its
    // handler could not run and this event would be missing.
    EXPECT_EQ(events("host", "method", "showMore").size(), 1u);
}

TEST_F(MinigamePickerTest, TheBackdropSwallowsTapsOverTheMenuBar) {
    launch("Phase2");
    auto* p = layer<PhaseScene>();
    ASSERT_NE(openOverPhase(), nullptr);
    // The flag is compared with its earlier value, so the test holds whether the settings start
    // open or folded.
    const bool before = p->isSettingOpen;
    tapNode(p->settingItem);
    EXPECT_EQ(p->isSettingOpen, before);
}

class CountdownTest : public GameFixture {};

// A layer that counts the touches that reach it.
class TouchCounter : public engine::Layer {
public:
    static TouchCounter* create() { return engine::createInit<TouchCounter>(); }
    bool init() override {
        if (!Layer::init()) return false;
        setTouchEnabled(true);
        return true;
    }
    void touchBegan(engine::Touch*) override { ++began; }
    int began = 0;
};

TEST_F(CountdownTest, VoicesComeOnTheBeatAndTapsNeverReachTheGame) {
    launch("Phase2");
    engine::Scene* scene = harness.runningScene();
    TouchCounter* game = TouchCounter::create();
    scene->addChild(game, 1);
    StartMini* countdown = StartMini::create();
    ASSERT_NE(countdown, nullptr);
    // The countdown is a child of the layer it shields, and its high z-order puts it in front of
    // whatever else that layer holds.
    game->addChild(countdown, 10000000);
    engine::trace::clearCaptured();
    const double t0 = harness.gameTime();

    // Eight waits of 0.45 s make 3.6 s, just past the last voice at 3.5 s. Tapping the centre and
    // a corner shows that the whole window is covered, not just the middle.
    for (int i = 0; i < 8; ++i) {
        harness.wait(0.45);
        harness.tap(160, 240);
        harness.tap(20, 20);
    }
    EXPECT_EQ(game->began, 0);

    const char* voices[] = {"Three_3.m4a", "Two_2.m4a", "One_1.m4a", "Go.m4a"};
    const double at[] = {0.5, 1.5, 2.5, 3.5};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(voices[i]);
        const auto played = events("effect", "file", voices[i]);
        ASSERT_EQ(played.size(), 1u);
        // Times are taken from the countdown's creation; the tolerance leaves room for a voice
        // that starts on the next frame.
        EXPECT_NEAR(played[0]["t"].get<double>() - t0, at[i], 0.05);
    }
    EXPECT_EQ(countdown->voiceCounter(), 4);
    // The game moves the countdown away when it starts: then taps reach it.
    countdown->setPosition(100000, 100000);
    harness.tap(160, 240);
    EXPECT_EQ(game->began, 1);
}

}  // namespace
