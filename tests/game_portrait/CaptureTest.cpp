// The capture: what the picture file holds, how a failure shows, and the designer's Next.
#include "PortraitFixture.h"

#include <filesystem>

#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "phases/Phase5.h"
#include "portrait/GameCompliteScreen.h"

namespace {

using engine::Color4B;
using engine::Vec2;

class CaptureTest : public PortraitFixture {
protected:
    // A scene of its own: a red square in the top left corner, a blue one in the bottom right
    // (the one the capture is asked to leave out), nothing elsewhere.
    engine::Scene* stubScene() {
        engine::Scene* scene = engine::Scene::create();
        engine::LayerColor* red = engine::LayerColor::create(Color4B{255, 0, 0, 255}, 100, 100);
        red->setPosition(0, 380);
        scene->addChild(red);
        blue = engine::LayerColor::create(Color4B{0, 0, 255, 255}, 100, 100);
        blue->setPosition(220, 0);
        scene->addChild(blue);
        return scene;
    }
    // The image's pixel at (column, row), rows from the top.
    static Color4B at(const engine::Image& image, int x, int y) {
        const uint8_t* p = &image.pixels[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
        return Color4B{p[0], p[1], p[2], p[3]};
    }
    engine::LayerColor* blue = nullptr;
};

TEST_F(CaptureTest, TheCaptureIsAnUprightWindowSizedPngWithAlphaWithoutTheHiddenNodes) {
    launch("GameCompliteScreen");
    engine::RefPtr<engine::Scene> scene(stubScene());
    engine::trace::clearCaptured();
    int hidden = 0, shown = 0;
    const bool ok = PictureCapture::capture(
        scene.get(),
        [&] {
            ++hidden;
            blue->setVisible(false);
        },
        [&] {
            ++shown;
            blue->setVisible(true);
        });
    EXPECT_TRUE(ok);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(blue->isVisible());
    EXPECT_EQ(events("log", "text", "Image Captured Successfully").size(), 1u);
    const auto saves = events("file", "op", "save");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0]["name"], "Image_Save.png");
    EXPECT_EQ(saves[0]["ok"], true);

    const engine::Image image = readPng(picturePath());
    ASSERT_EQ(image.width, 320);
    ASSERT_EQ(image.height, 480);
    EXPECT_EQ(at(image, 50, 50), (Color4B{255, 0, 0, 255}));  // top left: the picture stands upright
    EXPECT_EQ(at(image, 50, 430).a, 0);                         // bottom left: nothing there
    EXPECT_EQ(at(image, 270, 430).a, 0);                        // bottom right: the hidden square
    EXPECT_EQ(at(image, 160, 240).a, 0);
    // Nothing of the capture stays in the scene.
    EXPECT_EQ(scene->getChildrenCount(), 2u);
}

TEST_F(CaptureTest, ACaptureThatCannotBeSavedSaysSoAndKeepsWhatWasThere) {
    launch("GameCompliteScreen");
    std::filesystem::create_directories(picturePath());  // the picture's name is taken by a folder
    engine::RefPtr<engine::Scene> scene(stubScene());
    engine::trace::clearCaptured();
    EXPECT_FALSE(PictureCapture::capture(scene.get(), nullptr, nullptr));
    EXPECT_TRUE(events("log", "text", "Image Captured Successfully").empty());
    EXPECT_FALSE(events("log", "text", "picture: the capture could not be saved").empty());
    EXPECT_EQ(events("file", "ok", false).size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(picturePath()));
    std::error_code ec;
    size_t leftovers = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data_, ec)) {
        leftovers += entry.path().filename().string().rfind("Image_Save.png.", 0) == 0;
    }
    EXPECT_EQ(leftovers, 0u);  // no half-written temporary file stays behind
}

TEST_F(CaptureTest, TheCaptureEmptiesTheTextureCache) {
    launch("GameCompliteScreen");
    engine::TextureCache::instance().addImage("Default.png");
    ASSERT_GT(engine::TextureCache::instance().count(), 0u);
    engine::RefPtr<engine::Scene> scene(stubScene());
    PictureCapture::capture(scene.get(), nullptr, nullptr);
    EXPECT_EQ(engine::TextureCache::instance().textureForKey("Default.png"), nullptr);
}

TEST_F(CaptureTest, TheDesignersNextSavesTheStrokesWithoutAnyMenuAndOpensTheCompleteScreen) {
    openDesigner();
    paintWith(paint::Brush::Pencil, 1);
    stroke({40, 240}, {280, 240});
    engine::trace::clearCaptured();
    d->nextItem->activate();  // pressed; the scene is left at the next frame
    d->nextItem->activate();  // a second press before then does nothing
    EXPECT_EQ(events("log", "text", "Image Captured Successfully").size(), 1u);
    EXPECT_EQ(events("file", "op", "save").size(), 1u);
    EXPECT_EQ(events("effect", "op", "stopAll").size(), 1u);
    EXPECT_EQ(events("effect", "file", "other button.mp3").size(), 1u);
    // The menus are back for as long as the scene lasts.
    EXPECT_TRUE(d->toolMenu->isVisible());
    EXPECT_TRUE(d->nextMenu->isVisible());
    harness.frame();
    EXPECT_EQ(sceneName(), "GameCompliteScreen");

    const engine::Image picture = readPng(picturePath());
    ASSERT_EQ(picture.width, 320);
    ASSERT_EQ(picture.height, 480);
    const Color4B line = pixelAt(picture, {160, 240});
    EXPECT_LT(line.r + line.g + line.b, 120) << line;
    // Where the buttons stood, the picture shows the default portrait beneath them.
    const engine::Image portrait = readPng(engine::FileUtils::instance().fullPathForFilename("Default.png"));
    for (Vec2 design : {Vec2(640, 830), Vec2(640, 950), Vec2(510, 950), Vec2(384, 150), Vec2(150, 150)}) {
        const Vec2 p = metrics::designPoint(design.x, design.y);
        const Color4B want = at(portrait, int(design.x), int(1024 - design.y));
        EXPECT_TRUE(near(pixelAt(picture, p), want, 16)) << design.x << "," << design.y << " " << pixelAt(picture, p)
                                                          << " " << want;
    }
}

TEST_F(CaptureTest, TheCompleteScreenShowsTheNewestPictureNotAnOlderCachedOne) {
    writePicture(320, 480, Color4B{0, 0, 255, 255});
    openDesigner();
    ASSERT_TRUE(d->portraitIsSaved);
    // An older copy of the picture sits in the texture cache under the file's own name.
    engine::Texture2D* old = engine::TextureCache::instance().addImage(picturePath());
    ASSERT_NE(old, nullptr);
    paintWith(paint::Brush::Pencil, 17);  // green
    stroke({40, 240}, {280, 240});
    tapNode(d->nextItem);
    harness.frame();
    auto* screen = layer<GameCompliteScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->pictureShown);
    const engine::Image shown = harness.shot();
    const Color4B line = pixelAt(shown, {160, 240});
    EXPECT_GT(line.g, 150) << line;
    EXPECT_LT(line.b, 80) << line;
    EXPECT_TRUE(near(pixelAt(shown, {160, 400}), Color4B{0, 0, 255, 255}, 4)) << pixelAt(shown, {160, 400});
}

TEST_F(CaptureTest, PhaseFivesNextSavesTheBabyAndOpensTheDesignerWithIt) {
    launch("Phase5");
    auto* phase = layer<Phase5>();
    ASSERT_NE(phase, nullptr);
    engine::trace::clearCaptured();
    phase->nextItem->activate();
    phase->nextItem->activate();
    EXPECT_EQ(events("file", "ok", true).size(), 1u);
    EXPECT_EQ(events("log", "text", "Image Captured Successfully").size(), 1u);
    EXPECT_FALSE(phase->nextItem->isEnabled());
    EXPECT_FALSE(phase->nextMenu->isTouchEnabled());
    harness.frame();
    EXPECT_EQ(sceneName(), "Design_Portrait");
    d = layer<Design_Portrait>();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->portraitIsSaved);
    // What the designer shows is what Phase 5 drew, the menu bar left out.
    const engine::Image picture = readPng(picturePath());
    ASSERT_EQ(picture.width, 320);
    // Its own menu bar and tool buttons aside (top right, bottom).
    EXPECT_LT(differingShare(harness.shot(), picture, [](int x, int y) { return (x > 170 && y < 140) || y > 360; }),
              0.02);
}

}  // namespace
