// The toolkit's one-call node factories and the sound switch.

#include "ShellFixture.h"

#include <cmath>
#include <limits>

#include "engine/platform/headless/HeadlessGL.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/FileUtils.h"
#include "engine/ui/MenuItem.h"
#include "shell/Globals.h"
#include "toolkit/KivArray.h"
#include "toolkit/KivButton.h"
#include "toolkit/KivButtonImage.h"
#include "toolkit/KivImage.h"
#include "toolkit/KivLayer.h"
#include "toolkit/KivMenuPanel.h"
#include "toolkit/KivSoundSwitch.h"
#include "toolkit/KivString.h"

using namespace shelltest;

namespace {

// Checks the toolkit's node factories, its array and string helpers and the sound switch against
// real picture files and a headless GL context. The fixture writes two pictures to a fresh folder
// and makes it the assets root, so tests name them by bare file name. The tests share process-wide
// state (globals, director, texture cache, assets root, trace capture), which SetUp prepares and
// TearDown puts back. The sound switch tests build on the same fixture, with one row of
// expectations for each scene. Pixels are four bytes each, filled with 255 first so that the alpha
// byte stays opaque while the loop overwrites the other three.
void writePng(const std::filesystem::path& path, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    engine::Image image;
    image.width = w;
    image.height = h;
    image.pixels.assign(static_cast<size_t>(w * h * 4), 255);
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
        image.pixels[i] = r;
        image.pixels[i + 1] = g;
        image.pixels[i + 2] = b;
    }
    // A failed ASSERT returns from this helper only, so SetUp carries on after it; googletest then
    // skips the test body because a fatal failure is on record.
    ASSERT_TRUE(image.savePng(path.string()));
}

}  // namespace

class ToolkitTest : public ::testing::Test {
protected:
    void SetUp() override {
        globals::resetAll();
        // Read before setAssetsRoot below replaces it; TearDown needs the old value to leave later
        // tests the root they had.
        previousRoot_ = engine::FileUtils::instance().assetsRoot();
        dir_ = freshFolder("toolkit");
        // The two pictures differ in both width and height, so a size seen later tells which file
        // it came from.
        writePng(dir_ / "small.png", 20, 10, 255, 0, 0);
        writePng(dir_ / "large.png", 60, 40, 0, 0, 255);
        engine::FileUtils::instance().setAssetsRoot(dir_.string());
        ASSERT_TRUE(gl_.init(320, 480));
        engine::AudioEngine::instance().useRecordingBackend();
        engine::trace::setCapture(true);
        // Tests count events from zero, so whatever an earlier test left in the capture must go
        // before the body runs.
        engine::trace::clearCaptured();
    }
    void TearDown() override {
        engine::Director::instance().reset();
        // Runs while gl_ still exists: a fixture's members are destroyed only after TearDown has
        // returned.
        engine::TextureCache::instance().removeAllTextures();
        engine::FileUtils::instance().setAssetsRoot(previousRoot_);
        engine::trace::setCapture(false);
        std::filesystem::remove_all(dir_);
        globals::resetAll();
    }
    engine::HeadlessGL gl_;
    std::filesystem::path dir_;
    std::string previousRoot_;
};

TEST_F(ToolkitTest, ImageAddPlacesAndAttaches) {
    engine::RefPtr<engine::Node> parent(engine::Node::create());
    KivImage* image = KivImage::imageAdd(parent.get(), "small.png", 12, 34);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getParent(), parent.get());
    EXPECT_EQ(image->getZOrder(), 0);
    EXPECT_EQ(image->fetchPosition(), engine::Vec2(12, 34));
    // A missing picture is an empty sprite, placed and attached all the same.
    KivImage* empty = KivImage::imageAdd(parent.get(), "absent.png", 1, 2);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getTexture(), nullptr);
    EXPECT_EQ(empty->fetchPosition(), engine::Vec2(1, 2));
    EXPECT_EQ(parent->getChildrenCount(), 2u);
    // The overload without a parent leaves the node unattached; the caller has to add it
    // somewhere.
    KivImage* loose = KivImage::imageAdd("small.png");
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->getParent(), nullptr);
}

TEST_F(ToolkitTest, ImageChangeKeepsTheTextureRectangle) {
    KivImage* image = KivImage::imageAdd("small.png");
    ASSERT_NE(image, nullptr);
    // Only the texture is swapped. The rectangle stays 20 by 10 from the first picture, so the 60
    // by 40 one shows just a 20 by 10 part of itself, and layout around the image does not move.
    image->imageChange("large.png");
    EXPECT_EQ(image->getTexture(), engine::TextureCache::instance().textureForKey("large.png"));
    EXPECT_EQ(image->getTextureRect(), engine::Rect(0, 0, 20, 10));
    EXPECT_EQ(image->getContentSize(), engine::Size(20, 10));
}

TEST_F(ToolkitTest, ButtonAddHoldsTheFirstItemOnly) {
    engine::RefPtr<engine::Node> parent(engine::Node::create());
    int pressed = 0;
    // The callbacks add 1 and 10, so the total tells which of them ran: 1 is the first alone, 10
    // the second, 11 both.
    KivButtonImage* first = KivButtonImage::imageAdd("small.png", "small.png", [&](engine::Ref*) { ++pressed; });
    KivButtonImage* second = KivButtonImage::imageAdd("large.png", "large.png", [&](engine::Ref*) { pressed += 10; });
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The second item is accepted as an argument but never becomes a child, which the null parent
    // below confirms.
    KivButton* menu = KivButton::btnAdd(first, parent.get(), 50, 60, second);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getParent(), parent.get());
    EXPECT_EQ(menu->getPosition(), engine::Vec2(50, 60));
    ASSERT_EQ(menu->getChildrenCount(), 1u);
    EXPECT_EQ(menu->getChildren()[0], first);
    EXPECT_EQ(second->getParent(), nullptr);
    first->activate();
    EXPECT_EQ(pressed, 1);
}

TEST_F(ToolkitTest, ChangeNormalImageShowsTheNewPicture) {
    KivButtonImage* item = KivButtonImage::imageAdd("small.png", "small.png", nullptr);
    ASSERT_NE(item, nullptr);
    item->changeNormalImage("large.png");
    auto* normal = dynamic_cast<engine::Sprite*>(item->getNormalImage());
    ASSERT_NE(normal, nullptr);
    // Comparing with the cache's own entry shows that the new sprite shares the cached texture and
    // holds no second copy.
    EXPECT_EQ(normal->getTexture(), engine::TextureCache::instance().textureForKey("large.png"));
    item->applyScale(0.5f);
    EXPECT_FLOAT_EQ(item->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(item->getScaleY(), 0.5f);
}

TEST_F(ToolkitTest, MenuPanelLinesUpItsItems) {
    KivButtonImage* a = KivButtonImage::imageAdd("small.png", "small.png", nullptr);
    KivButtonImage* b = KivButtonImage::imageAdd("small.png", "small.png", nullptr);
    // A null entry is skipped and does not end the list: b comes after it and is still placed,
    // giving two children from three entries. A null parent is allowed too.
    KivMenuPanel* panel = KivMenuPanel::panelAdd(nullptr, {a, nullptr, b}, 100, 100);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getChildrenCount(), 2u);
    EXPECT_FLOAT_EQ(b->getPositionX() - a->getPositionX(), 25);  // 20 wide, 5 apart
    // With nothing but nulls to hold, no panel is made, so callers must be ready for a null
    // result.
    EXPECT_EQ(KivMenuPanel::panelAdd(nullptr, {nullptr}, 0, 0), nullptr);
}

TEST_F(ToolkitTest, HalfTransparentLayerDoesNotFadeItsChildren) {
    engine::RefPtr<engine::Node> parent(engine::Node::create());
    // The numbers are red, green, blue, opacity, width and height, as the checks below read them
    // back.
    KivLayer* layer = KivLayer::layerAdd(parent.get(), 10, 20, 30, 128, 100, 50);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getParent(), parent.get());
    EXPECT_EQ(layer->getOpacity(), 128);
    EXPECT_EQ(layer->getColor(), (engine::Color3B{10, 20, 30}));
    EXPECT_EQ(layer->getContentSize(), engine::Size(100, 50));
    KivImage* child = KivImage::imageAdd(layer, "small.png", 10, 10);
    ASSERT_NE(child, nullptr);
    // The layer's 128 must not be passed down; a child that took it over would be drawn half
    // transparent as well.
    EXPECT_EQ(child->getOpacity(), 255);

    // Without a size the layer covers the whole 320 by 480 set up in SetUp.
    KivLayer* full = KivLayer::layerAdd(parent.get(), 0, 0, 0, 255);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->getContentSize(), engine::Size(320, 480));
}

TEST(KivAccessors, AlphaIsTruncatedToAByte) {
    using A = KivNodeAccessors<KivLayer>;
    // Fractions are cut off and whole values wrap modulo 256: 300 gives 300 - 256 = 44, and -1
    // gives 255. C++ leaves a direct cast from float to a byte undefined outside the byte's range,
    // so the out-of-range, NaN and 1e20 rows pin down results that a plain cast would not promise.
    const std::pair<float, int> cases[] = {{0, 0},     {12.9f, 12}, {255, 255}, {256, 0},
                                           {300, 44}, {-1, 255},    {std::numeric_limits<float>::quiet_NaN(), 0},
                                           {1e20f, 0}};
    for (const auto& [in, out] : cases) EXPECT_EQ(A::toByte(in), out) << in;
}

TEST(KivArrayTest, SetObjectsRetainsInOrderUpToNull) {
    engine::RefPtr<engine::Node> a(engine::Node::create());
    engine::RefPtr<engine::Node> b(engine::Node::create());
    // Taken after the RefPtr has its hold, so the difference measured later is the array's alone.
    const int before = a->getReferenceCount();
    engine::RefPtr<KivArray> array(KivArray::setObjects(a.get(), b.get(), nullptr, a.get()));
    ASSERT_TRUE(array);
    EXPECT_EQ(array->fetchObjectCount(), 2u);
    EXPECT_EQ(array->fetchObject(0), a.get());
    EXPECT_EQ(array->fetchObject(1), b.get());
    EXPECT_EQ(array->fetchObject(2), nullptr);
    // One more and not two, although a is passed twice: its second mention comes after the null
    // that ends the list.
    EXPECT_EQ(a->getReferenceCount(), before + 1);
    EXPECT_EQ(KivArray::setObjects(nullptr), nullptr);
    engine::AutoreleasePool::instance().drain();
}

TEST(KivStringTest, FormatsLikePrintf) {
    KivString* s = KivString::stringWithFormat("%d-%s-%.1f", 7, "x", 2.25);
    ASSERT_NE(s, nullptr);
    // 2.25 has an exact binary form, so it is a true tie, and rounding half to even gives 2.2, not
    // 2.3.
    EXPECT_STREQ(s->fetchstring(), "7-x-2.2");
    EXPECT_STREQ(KivString::stringWithFormat("%s", "")->fetchstring(), "");
    // s is a raw pointer, so the pool is drained only after its last use.
    engine::AutoreleasePool::instance().drain();
}

// One scene's expectations: the pictures for sound on and off, the music volume when on, and
// whether switching off also stops running effects.
struct SwitchCase {
    KivSoundSwitch::Scene scene;
    double musicOn;
    const char* on;
    const char* off;
    bool stopsEffects;
};

// Inherits the fixture's SetUp, whose globals::resetAll the test relies on to begin with the sound
// on.
class SoundSwitchTest : public ToolkitTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SoundSwitchTest, PressTogglesAndAppliesItsVolumes) {
    const SwitchCase& c = GetParam();
    EXPECT_STREQ(KivSoundSwitch::image(c.scene), c.on);
    // press flips the flag first and returns the picture for the new state, so a button can show
    // the result directly.
    EXPECT_STREQ(KivSoundSwitch::press(c.scene), c.off);
    EXPECT_EQ(sound_flag, 0);
    EXPECT_EQ(*lastVolume("music"), 0);
    EXPECT_EQ(*lastVolume("effects"), 0);
    EXPECT_EQ(countEffectPlays("other button.mp3"), 1);
    int stops = 0;
    // Summed before the second press, so only stops caused by switching off are counted.
    for (const auto& e : events("effect")) stops += e.value("op", "") == "stopAll" ? 1 : 0;
    EXPECT_EQ(stops, c.stopsEffects ? 1 : 0);

    EXPECT_STREQ(KivSoundSwitch::press(c.scene), c.on);
    EXPECT_EQ(sound_flag, 1);
    // A tolerance is needed because 0.2 has no exact binary form and may differ slightly between
    // float and double.
    EXPECT_NEAR(*lastVolume("music"), c.musicOn, 1e-6);
    EXPECT_NEAR(*lastVolume("effects"), 1.0, 1e-6);

    // Any other value is left alone.
    sound_flag = 7;
    KivSoundSwitch::press(c.scene);
    EXPECT_EQ(sound_flag, 7);
}

// The start screen alone has its own pictures and stops the effects; the phases alone bring the
// music back at 0.2.
INSTANTIATE_TEST_SUITE_P(
    Scenes, SoundSwitchTest,
    ::testing::Values(SwitchCase{KivSoundSwitch::Scene::StartScreen, 0.5, "Button_3.png", "Button_3 mute.png", true},
                      SwitchCase{KivSoundSwitch::Scene::Phase, 0.2, "Menu_SoundOn.png", "Menu_SoundOff.png", false},
                      SwitchCase{KivSoundSwitch::Scene::PortraitDesigner, 0.5, "Menu_SoundOn.png",
                                 "Menu_SoundOff.png", false}));
