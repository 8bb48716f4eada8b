// The frame every phase carries: settings fly-out, sound switch, Next, Back, minigame button.
#include "support/GameFixture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "minigames/MiniGame_LevelScreen.h"
#include "phases/Phase1.h"
#include "phases/Phase2.h"
#include "phases/Phase3.h"

namespace {

class PhaseFrameTest : public GameFixture {
protected:
    // Looked up afresh at each call, so after a scene change it gives the new phase. A pointer
    // kept from before the change must not be used any more.
    PhaseScene* phase() const { return layer<PhaseScene>(); }
    // Opens the phase, lets its Back key come on, and opens the minigame picker over it.
    engine::Layer* openPicker(const char* scene, engine::WeakPtr<engine::Layer>& global) {
        // The global is passed by reference and read only after the tap, because it is the tap
        // that fills it. Each caller has to name the one that belongs to its phase.
        launch(scene);
        harness.wait(1.2);
        tapNode(phase()->miniGameItem);
        return global.get();
    }
    void pressBack() {
        harness.back();
        // The extra frame lets a scene change or a removal caused by the key take effect before
        // the test looks.
        harness.frame();
    }
    bool showsImage(engine::MenuItemImage* item, const char* file) const {
        // Compares the texture with the cached one for that file name, not the pixels. A button
        // whose normal image is not a Sprite counts as not showing the file.
        auto* sprite = dynamic_cast<engine::Sprite*>(item->getNormalImage());
        return sprite && sprite->getTexture() == engine::TextureCache::instance().textureForKey(file);
    }
};

// Both fields are scene names as launch() takes them; "from" also becomes the suffix of the test's
// name, so it must be unique and hold only letters, digits or underscores.
struct NextCase {
    const char* from;
    const char* to;
};

class NextButtonTest : public PhaseFrameTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextButtonTest, NextLeadsToTheFollowingPhase) {
    launch(GetParam().from);
    ASSERT_NE(phase(), nullptr);
    // Which_Phase is 3 in all four cases, so it tells that a phase is running and not which one.
    EXPECT_EQ(Which_Phase, 3);
    tapNode(phase()->nextItem);
    harness.frame();
    EXPECT_EQ(sceneName(), GetParam().to);
}

INSTANTIATE_TEST_SUITE_P(Phases, NextButtonTest,
                         ::testing::Values(NextCase{"Phase1", "Phase2"}, NextCase{"Phase2", "Phase3"},
                                           NextCase{"Phase3", "Phase4"}, NextCase{"Phase4", "Phase5"}),
                         [](const auto& info) { return std::string(info.param.from); });

TEST_F(PhaseFrameTest, PhaseTwoAsksForAnAdvertBeforeLeaving) {
    launch("Phase2");
    engine::trace::clearCaptured();
    tapNode(phase()->nextItem);
    // Checked right after the tap with no frame between, so the press itself has to ask for the
    // advert, before Phase3 takes over.
    EXPECT_FALSE(events("host", "method", "showInterstitialAd").empty());
}

TEST_F(PhaseFrameTest, SecondSettingsPressWithinTheFlyOutIsIgnored) {
    launch("Phase3");
    PhaseScene* p = phase();
    ASSERT_NE(p, nullptr);
    tapNode(p->settingItem);
    EXPECT_TRUE(p->isSettingOpen);
    harness.wait(0.5);
    tapNode(p->settingItem);  // the settings menu is touch-disabled until 1.3 s
    EXPECT_TRUE(p->isSettingOpen);
    // 0.5 s and 1.0 s make 1.5 s since the first press, past the 1.3 s lock: the menus have
    // arrived and the settings button answers again.
    harness.wait(1.0);
    const engine::Vec2 open = metrics::designPoint(640, 830);
    EXPECT_NEAR(p->soundMenu->getPositionY(), open.y, 0.5);
    // The Next button makes room by moving down 120 design units, from 830 to 710, while the sound
    // button takes the place at 830. Folding the settings puts it back.
    EXPECT_NEAR(p->nextMenu->getPositionY(), metrics::designPoint(640, 710).y, 0.5);
    tapNode(p->settingItem);
    EXPECT_FALSE(p->isSettingOpen);
    harness.wait(1.6);
    EXPECT_FALSE(p->soundMenu->isVisible());
    EXPECT_NEAR(p->nextMenu->getPositionY(), metrics::designPoint(640, 830).y, 0.5);
}

TEST_F(PhaseFrameTest, PhaseTwoNextButtonNeverMoves) {
    launch("Phase2");
    PhaseScene* p = phase();
    const engine::Vec2 before = p->nextMenu->getPosition();
    tapNode(p->settingItem);
    // 1.5 s outlasts the fly-out, so a Next button that moved along with it would be seen at its
    // new place.
    harness.wait(1.5);
    EXPECT_EQ(p->nextMenu->getPosition(), before);
    // In this phase the sound button's horizontal place is the one to check: it ends at x 240.
    EXPECT_NEAR(p->soundMenu->getPositionX(), metrics::designPoint(240, 950).x, 0.5);
    tapNode(p->settingItem);
    harness.wait(1.5);
    EXPECT_EQ(p->nextMenu->getPosition(), before);
}

TEST_F(PhaseFrameTest, SoundOffCarriesIntoTheNextPhase) {
    launch("Phase1");
    PhaseScene* p = phase();
    tapNode(p->settingItem);
    // The sound button can be tapped at its own place only once it has finished flying out.
    harness.wait(1.4);
    engine::trace::clearCaptured();
    tapNode(p->soundItem);
    EXPECT_EQ(sound_flag, 0);
    EXPECT_TRUE(showsImage(p->soundItem, "Menu_SoundOff.png"));
    // Switching off sends volume 0 to music and effects separately, so both channels are checked.
    EXPECT_FALSE(events("volume", "music", 0.0).empty());
    EXPECT_FALSE(events("volume", "effects", 0.0).empty());

    tapNode(p->nextItem);
    harness.frame();
    ASSERT_EQ(sceneName(), "Phase2");
    EXPECT_TRUE(showsImage(phase()->soundItem, "Menu_SoundOff.png"));
    const auto music = events("volume");
    ASSERT_FALSE(music.empty());
    // The trace has not been cleared since the press, so it also covers the start of Phase2: a new
    // phase must not turn the music up to 0.2 while the sound is off.
    EXPECT_EQ(events("volume", "music", 0.2).size(), 0u);
}

TEST_F(PhaseFrameTest, BackIsDeadForTheFirstSecond) {
    launch("Phase4");
    harness.wait(0.5);
    harness.back();
    harness.frame();
    EXPECT_EQ(sceneName(), "Phase4");
    // 0.5 s and 0.6 s make 1.1 s since the launch, just past the point where Back comes on.
    harness.wait(0.6);
    harness.back();
    harness.frame();
    EXPECT_EQ(sceneName(), "HelloWorld");
}

TEST_F(PhaseFrameTest, BackWithThePickerOpenClosesOnlyThePicker) {
    engine::Layer* picker = openPicker("Phase1", miniGame1);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(isOpenMore, 1);
    // The picker is a child of the phase layer and not of the scene, so it takes on the layer's
    // scale and dies with it.
    EXPECT_EQ(picker->getParent(), phase());
    EXPECT_EQ(picker->getZOrder(), 100000);
    harness.wait(1.1);  // the picker's own Back key is on
    engine::trace::clearCaptured();
    pressBack();
    EXPECT_EQ(sceneName(), "Phase1");
    EXPECT_EQ(isOpenMore, 0);
    EXPECT_EQ(miniGame1.get(), nullptr);
    // The picker's own handler is the only one to call the host: over a phase, "hideMore".
    const auto calls = events("host");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]["method"], "hideMore");
    // With the picker gone and isOpenMore back at 0, the same key now leaves the phase.
    pressBack();
    EXPECT_EQ(sceneName(), "HelloWorld");
}

TEST_F(PhaseFrameTest, BackInThePickersFirstSecondClosesItWithoutTheHost) {
    ASSERT_NE(openPicker("Phase2", miniGame2), nullptr);
    engine::trace::clearCaptured();
    // Pressed without waiting for the picker's own key, so only the phase handles it: the picker
    // is removed and the flag reset, but no host call is made.
    pressBack();
    EXPECT_EQ(sceneName(), "Phase2");
    EXPECT_EQ(isOpenMore, 0);
    EXPECT_EQ(miniGame2.get(), nullptr);
    EXPECT_TRUE(events("host").empty());
}

TEST_F(PhaseFrameTest, ThePickerOverPhaseOneSharesItsSqueezedWidth) {
    engine::Layer* picker = openPicker("Phase1", miniGame1);
    ASSERT_NE(picker, nullptr);
    // Added to the 90 %-wide layer as it is, the picker is drawn 90 % wide about the centre.
    const engine::Size size = picker->getContentSize();
    // The world transform takes in the parents' scales. In a window 320 wide the picker is drawn
    // 288 wide, which leaves a margin of 16 on the left.
    const engine::Rect drawn = picker->nodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height));
    const float w = metrics::win().width;
    EXPECT_NEAR(drawn.size.width, 0.9f * w, 0.01f);
    EXPECT_NEAR(drawn.getMinX(), 0.05f * w, 0.01f);
}

TEST_F(PhaseFrameTest, ABackWhosePickerIsGoneDoesNotCrash) {
    ASSERT_NE(openPicker("Phase3", miniGame3), nullptr);
    // Leave the phase with the picker open: the picker dies with its scene.
    engine::Director::instance().replaceScene(Phase3::scene());
    harness.wait(1.2);
    EXPECT_EQ(miniGame3.get(), nullptr);
    // The flag outlives the picker: replacing the scene empties the weak pointer but does not
    // reset isOpenMore. The next Back therefore finds the flag set and no picker, resets the flag
    // and stays in the phase.
    EXPECT_EQ(isOpenMore, 1);
    pressBack();
    EXPECT_EQ(sceneName(), "Phase3");
    EXPECT_EQ(isOpenMore, 0);
}

TEST_F(PhaseFrameTest, HideAndShowKeepTheFoldedSoundButtonHidden) {
    launch("Phase5");
    PhaseScene* p = phase();
    p->SettingHide();
    EXPECT_FALSE(p->settingMenu->isVisible());
    EXPECT_FALSE(p->nextMenu->isVisible());
    EXPECT_FALSE(p->miniGameMenu->isVisible());
    // The settings are folded here, so showing the frame again must not simply make all four menus
    // visible.
    p->SettingShow();
    EXPECT_TRUE(p->settingMenu->isVisible());
    EXPECT_TRUE(p->nextMenu->isVisible());
    EXPECT_FALSE(p->soundMenu->isVisible());
}

TEST_F(PhaseFrameTest, EveryPhaseSendsItsScreenHit) {
    for (const char* name : {"Phase1", "Phase2", "Phase3", "Phase4", "Phase5"}) {
        SCOPED_TRACE(name);
        engine::trace::clearCaptured();
        launch(name);
        bool found = false;
        // Character 5 of "Phase3" is its digit, which gives "cd=Phase_3". The "&" added in the
        // search ends the value, so "Phase_1" could not match "Phase_10".
        const std::string hit = std::string("cd=Phase_") + name[5];
        for (const auto& e : events("http")) {
            // An event without a url yields the empty text and is passed over.
            if (e.value("url", "").find(hit + "&") != std::string::npos) found = true;
        }
        EXPECT_TRUE(found);
        harness.stop();
    }
}

}  // namespace
