// The designer's scene: the portrait it shows, its host calls and screen hit, the sound switch,
// the settings fly-out, the minigame button and the Back key.
#include "PortraitFixture.h"

#include "engine/render/TextureCache.h"
#include "minigames/MiniGame_LevelScreen.h"
#include "shell/Globals.h"
#include "toolkit/KivNavigation.h"

namespace {

// Opens the portrait designer and checks the state it starts in, then works its settings fly-out,
// sound switch, minigame button and Back key. The picture file and the sound flag must be set
// before the scene is built, because the tests expect creation to pick them up. After that the
// tests read the layer through the fixture's d pointer and let the harness clock run wherever a
// menu has to move. The sound flag, isOpenMore and miniGame_paint are globals shared with the
// game, so they are checked directly and not through the layer.
class DesignerSceneTest : public PortraitFixture {};

// The state of the picture file before the designer opens. Only Capture, a readable picture of
// exactly the window's size, is expected to be shown; the others lead to the default portrait.
enum class PictureFile { None, Capture, Corrupt, TruncatedPng, WrongSize };

struct PortraitCase {
    const char* name;
    PictureFile file;
    bool showsSaved;
};

class PortraitSourceTest : public DesignerSceneTest, public ::testing::WithParamInterface<PortraitCase> {};

// The written picture is plain magenta, so one pixel at the window's centre tells which portrait
// was drawn.
TEST_P(PortraitSourceTest, ShowsTheSavedPictureUnscaledOrTheDefaultAtNaturalScale) {
    const engine::Color4B magenta{200, 0, 200, 255};
    switch (GetParam().file) {
        case PictureFile::None: break;
        case PictureFile::Capture: writePicture(320, 480, magenta); break;
        case PictureFile::Corrupt: writeBytes("not a picture at all"); break;
        // A real PNG is written and cut to 60 bytes. The signature and header chunk take the first
        // 33 and stay whole, so the file looks like a PNG until its pixel data is decoded.
        case PictureFile::TruncatedPng: {
            writePicture(320, 480, magenta);
            auto bytes = engine::FileUtils::instance().getFileData(picturePath());
            writeBytes(std::string(bytes->begin(), bytes->begin() + 60));
            break;
        }
        // Twice the window in both directions: the proportions are right, so only a check of the
        // exact size refuses it.
        case PictureFile::WrongSize: writePicture(640, 960, magenta); break;
    }
    openDesigner();
    EXPECT_EQ(d->portraitIsSaved, GetParam().showsSaved);
    EXPECT_EQ(d->portrait->getPosition(), engine::Vec2(160, 240));
    const engine::Color4B centre = pixelAt(harness.shot(), {160, 240});
    if (GetParam().showsSaved) {
        EXPECT_EQ(d->portrait->getContentSize(), engine::Size(320, 480));
        EXPECT_FLOAT_EQ(d->portrait->getScaleX(), 1.0f);
        EXPECT_FLOAT_EQ(d->portrait->getScaleY(), 1.0f);
        EXPECT_TRUE(near(centre, magenta, 2)) << centre;
    } else {
        // The pointers are compared, so the sprite must use the very texture cached under this
        // name, not a second copy.
        EXPECT_EQ(d->portrait->getTexture(), engine::TextureCache::instance().textureForKey("Default.png"));
        EXPECT_FLOAT_EQ(d->portrait->getScaleX(), metrics::naturalX());
        EXPECT_FLOAT_EQ(d->portrait->getScaleY(), metrics::naturalY());
        // The tolerance is much wider here than the 2 used for a match, so the centre must be
        // clearly another colour and not just a slightly altered magenta.
        EXPECT_FALSE(near(centre, magenta, 40)) << centre;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, PortraitSourceTest,
                         ::testing::Values(PortraitCase{"Missing", PictureFile::None, false},
                                           PortraitCase{"Saved", PictureFile::Capture, true},
                                           PortraitCase{"NotAPng", PictureFile::Corrupt, false},
                                           PortraitCase{"TruncatedPng", PictureFile::TruncatedPng, false},
                                           PortraitCase{"WrongSize", PictureFile::WrongSize, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesignerSceneTest, CreationCallsTheHostAndSendsItsScreenName) {
    openDesigner();
    for (const char* method : {"showInterstitialAd", "mainScreenFalse", "hideMore"}) {
        EXPECT_FALSE(events("host", "method", method).empty()) << method;
    }
    bool hit = false;
    for (const auto& e : events("http")) hit = hit || e.value("url", "").find("cd=Design_View&") != std::string::npos;
    EXPECT_TRUE(hit);
}

TEST_F(DesignerSceneTest, StartsWithThePencilInWhiteAtItsMiddleSize) {
    openDesigner();
    EXPECT_EQ(d->drawingMode, paint::Brush::Pencil);
    // Colour number 2 and the white stamp below belong together: the stamp must already carry the
    // chosen colour before any swatch is tapped.
    EXPECT_EQ(d->colourNumber, 2);
    EXPECT_EQ(d->selectedSticker, 1);
    EXPECT_FALSE(d->isEraser);
    EXPECT_FALSE(d->isSticker);
    EXPECT_EQ(d->brushStamp->getColor(), (engine::Color3B{255, 255, 255}));
    EXPECT_FLOAT_EQ(d->brushStamp->getScale(), 0.45f * metrics::average());
    // Only x is compared, so the 0 passed for y has no effect on the result.
    EXPECT_FLOAT_EQ(d->sliderKnob->getPositionX(), metrics::designPoint(366, 0).x);
    // The stamps wait far away, drawn before everything else of the layer.
    for (engine::Sprite* stamp : {d->brushStamp, d->glowStamp, d->eraserStamp}) {
        EXPECT_GT(stamp->getPositionY(), 10000.0f);
        EXPECT_EQ(stamp->getZOrder(), -1);
    }
    // Both panels wait above the window.
    for (engine::Layer* panel : {d->paintPanel, d->stickerPanel}) {
        // One window height up is just out of sight. An open panel rests at (0, 0).
        EXPECT_EQ(panel->getPosition(), engine::Vec2(0, 480));
        EXPECT_FALSE(panel->isVisible());
        EXPECT_FALSE(panel->isTouchEnabled());
    }
}

TEST_F(DesignerSceneTest, TheCanvasesCoverTheWindowAboveThePortraitGlowUnderPaint) {
    openDesigner();
    const auto& children = d->getChildren();
    // Gives a node's index in the child list. A node that is not in it gets the list's length, so
    // a missing portrait or canvas fails the strict comparisons below.
    auto order = [&](engine::Node* n) { return std::find(children.begin(), children.end(), n) - children.begin(); };
    EXPECT_LT(order(d->portrait), order(d->glowCanvas));
    EXPECT_LT(order(d->glowCanvas), order(d->paintCanvas));
    EXPECT_LT(order(d->paintCanvas), order(d->toolMenu));
    for (paint::Canvas* canvas : {d->glowCanvas, d->paintCanvas}) {
        EXPECT_EQ(canvas->getSizeInPoints(), engine::Size(320, 480));
        EXPECT_EQ(canvas->getPosition(), engine::Vec2(160, 240));
        // Both canvases must start fully transparent, or they would cover the portrait before the
        // first stroke.
        EXPECT_EQ(coveredPixels(canvas->readPixels()), 0u);
    }
}

// One position of the sound switch, with the two volumes and the button image it must lead to.
// With the sound on, music plays at half volume and effects at full.
struct SoundCase {
    int flag;
    float music;
    float effects;
    const char* image;
};

class DesignerSoundTest : public DesignerSceneTest, public ::testing::WithParamInterface<SoundCase> {};

// Another scene is launched first, so that the flag can be set between the launch and the building
// of the designer. Clearing the trace at that point leaves only volume events that come after the
// flag was set.
TEST_P(DesignerSoundTest, TheSoundSwitchIsAppliedAtCreation) {
    launch("GameCompliteScreen");
    sound_flag = GetParam().flag;
    engine::trace::clearCaptured();
    KivNavigation::presentView(Design_Portrait::scene());
    harness.frame();
    d = layer<Design_Portrait>();
    ASSERT_NE(d, nullptr);
    auto musics = events("volume", "music", GetParam().music);
    auto effects = events("volume", "effects", GetParam().effects);
    EXPECT_FALSE(musics.empty());
    EXPECT_FALSE(effects.empty());
    auto* image = dynamic_cast<engine::Sprite*>(d->soundItem->getNormalImage());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getTexture(), engine::TextureCache::instance().textureForKey(GetParam().image));
}

INSTANTIATE_TEST_SUITE_P(Switch, DesignerSoundTest,
                         ::testing::Values(SoundCase{1, 0.5f, 1.0f, "Menu_SoundOn.png"},
                                           SoundCase{0, 0.0f, 0.0f, "Menu_SoundOff.png"}),
                         [](const auto& info) { return info.param.flag ? std::string("On") : std::string("Off"); });

// Follows one opening and one closing on the clock. Opening moves the sound menu from design
// height 950 to 830 and the Next menu from 830 to 710 to make room; closing takes both back, the
// Next menu later than the sound menu.
TEST_F(DesignerSceneTest, TheSettingsFlyOutOpensAndClosesWithItsOwnTimings) {
    openDesigner();
    tapNode(d->settingItem);
    EXPECT_TRUE(d->isSettingOpen);
    // The settings menu takes no touches while the fly-out moves, which is why the second tap
    // below changes nothing.
    EXPECT_FALSE(d->settingMenu->isTouchEnabled());
    harness.wait(0.5);
    tapNode(d->settingItem);  // ignored until 1.3 s
    EXPECT_TRUE(d->isSettingOpen);
    // 1.5 s have now passed since the first tap, so the 1.3 s lock is over and both menus have
    // arrived.
    harness.wait(1.0);
    EXPECT_TRUE(d->soundMenu->isVisible());
    EXPECT_TRUE(d->soundMenu->isTouchEnabled());
    EXPECT_NEAR(d->soundMenu->getPositionY(), metrics::designPoint(640, 830).y, 0.5);
    EXPECT_NEAR(d->nextMenu->getPositionY(), metrics::designPoint(640, 710).y, 0.5);

    tapNode(d->settingItem);
    EXPECT_FALSE(d->isSettingOpen);
    EXPECT_FALSE(d->soundMenu->isTouchEnabled());
    harness.wait(1.0);
    // The Next menu waits a whole second before it comes back.
    EXPECT_NEAR(d->nextMenu->getPositionY(), metrics::designPoint(640, 710).y, 0.5);
    // 2.1 s after the closing tap, the Next menu's one-second wait and its way back are both over.
    harness.wait(1.1);
    EXPECT_FALSE(d->soundMenu->isVisible());
    EXPECT_NEAR(d->soundMenu->getPositionY(), metrics::designPoint(640, 950).y, 0.5);
    EXPECT_NEAR(d->nextMenu->getPositionY(), metrics::designPoint(640, 830).y, 0.5);
    EXPECT_TRUE(d->settingMenu->isTouchEnabled());
}

TEST_F(DesignerSceneTest, TheSoundButtonFlipsTheSwitch) {
    openDesigner();
    tapNode(d->settingItem);
    // Waits past the 1.3 s of the opening, so that the sound button is in place and takes the tap.
    harness.wait(1.4);
    engine::trace::clearCaptured();
    tapNode(d->soundItem);
    // The tap must change the global flag, the volumes and the button image together; one that
    // lagged behind would show a state the player does not hear.
    EXPECT_EQ(sound_flag, 0);
    EXPECT_FALSE(events("volume", "music", 0.0).empty());
    EXPECT_FALSE(events("volume", "effects", 0.0).empty());
    auto* image = dynamic_cast<engine::Sprite*>(d->soundItem->getNormalImage());
    EXPECT_EQ(image->getTexture(), engine::TextureCache::instance().textureForKey("Menu_SoundOff.png"));
}

// Calls SettingHide and SettingShow directly, first with the fly-out closed and then open.
// SettingShow brings back three menus in both cases, but the sound menu only in the second, since
// it would otherwise appear while the fly-out is shut.
TEST_F(DesignerSceneTest, SettingShowBringsTheSoundButtonBackOnlyWhileTheFlyOutIsOpen) {
    openDesigner();
    d->SettingHide();
    for (engine::Menu* m : {d->settingMenu, d->soundMenu, d->nextMenu, d->miniGameMenu}) EXPECT_FALSE(m->isVisible());
    d->SettingShow();
    for (engine::Menu* m : {d->settingMenu, d->nextMenu, d->miniGameMenu}) EXPECT_TRUE(m->isVisible());
    EXPECT_FALSE(d->soundMenu->isVisible());
    tapNode(d->settingItem);
    harness.wait(1.5);
    d->SettingHide();
    d->SettingShow();
    EXPECT_TRUE(d->soundMenu->isVisible());
}

TEST_F(DesignerSceneTest, TheMinigameButtonOpensThePickerAndBackClosesOnlyThePicker) {
    openDesigner();
    harness.wait(1.0);
    tapNode(d->miniGameItem);
    // The flag marks the picker as open and miniGame_paint holds it. Both must be reset when it
    // closes, as checked after the first Back.
    EXPECT_EQ(isOpenMore, 1);
    auto* picker = dynamic_cast<MiniGame_LevelScreen*>(miniGame_paint.get());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->getParent(), d);
    // The high order keeps the picker above the designer's menus and panels.
    EXPECT_EQ(picker->getZOrder(), 100000);
    // The first Back is used up by the picker and the designer stays. Only the second, with no
    // picker open, leaves for the start screen.
    harness.back();
    harness.frame();
    EXPECT_EQ(isOpenMore, 0);
    EXPECT_EQ(miniGame_paint.get(), nullptr);
    EXPECT_EQ(sceneName(), "Design_Portrait");
    harness.back();
    harness.frame();
    EXPECT_EQ(sceneName(), "HelloWorld");
}

}  // namespace
