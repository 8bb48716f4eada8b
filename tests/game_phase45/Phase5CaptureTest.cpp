// Phase 5's Next: the picture of the dressed baby, then the portrait designer.
#include <fstream>
#include <iterator>

#include "PickerFixture.h"
#include "game_portrait/PortraitFixture.h"
#include "phases/Phase5.h"

namespace {

class Phase5CaptureTest : public PickerFixture<Phase5> {
protected:
    void SetUp() override {
        PickerFixture::SetUp();
        openFromPicker(4, "Phase5");
    }
    std::string picturePath() const { return (data_ / PictureCapture::kFileName).string(); }
    // The nodes the picture must leave out: the menu bar and the four category buttons.
    std::vector<engine::Node*> buttons() const {
        std::vector<engine::Node*> nodes = {p->settingMenu, p->miniGameMenu, p->nextMenu};
        for (engine::Menu* menu : p->categoryMenu) nodes.push_back(menu);
        return nodes;
    }
    // The frame as it would be without the buttons, and as it is (one frame apart: a shot
    // shows the frame that was last run).
    void lookWithAndWithoutButtons(engine::Image& with, engine::Image& without) {
        for (engine::Node* n : buttons()) n->setVisible(false);
        harness.frame();
        without = harness.shot();
        for (engine::Node* n : buttons()) n->setVisible(true);
        harness.frame();
        with = harness.shot();
    }
    // The colour type and bit depth from a PNG file's header.
    static std::pair<int, int> pngFormat(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes.size() < 26 || bytes.compare(1, 3, "PNG") != 0 || bytes.compare(12, 4, "IHDR") != 0) return {-1, -1};
        return {uint8_t(bytes[25]), uint8_t(bytes[24])};
    }
};

TEST_F(Phase5CaptureTest, NextSavesTheDressedBabyOnceWithoutTheMenuBarOrTheCategoryButtons) {
    tapNode(p->categoryItem[Phase5::kTops]);
    harness.wait(0.25);
    tapNode(p->choiceItem[Phase5::kTops][5]);
    harness.wait(1.0);  // dressed, and the sparkle is over

    engine::Image with, without;
    lookWithAndWithoutButtons(with, without);
    // Where each button stands (window points) and how wide it is.
    std::vector<std::pair<engine::Vec2, float>> places;
    for (engine::Node* n : buttons()) {
        const engine::Node* item = n->getChildren().front();
        const engine::Rect box = item->boundingBox();
        places.emplace_back(n->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY())), box.size.width);
    }
    engine::trace::clearCaptured();
    p->nextItem->activate();
    p->nextItem->activate();  // a second press before the scene is left
    EXPECT_EQ(events("file", "op", "save").size(), 1u);
    EXPECT_EQ(events("log", "text", PictureCapture::kSavedLog).size(), 1u);
    EXPECT_EQ(events("effect", "file", "other button.mp3").size(), 1u);
    // The buttons are back for as long as the scene lasts.
    for (engine::Node* n : buttons()) EXPECT_TRUE(n->isVisible());
    harness.frame();
    EXPECT_EQ(sceneName(), "Design_Portrait");

    // An 8-bit RGBA picture of the window, opaque where the scene is.
    EXPECT_EQ(pngFormat(picturePath()), (std::pair<int, int>{6, 8}));
    engine::Image picture;
    ASSERT_TRUE(picture.loadFile(picturePath()));
    ASSERT_EQ(picture.width, 320);
    ASSERT_EQ(picture.height, 480);
    size_t seeThrough = 0;
    for (size_t i = 3; i < picture.pixels.size(); i += 4) seeThrough += picture.pixels[i] != 255;
    EXPECT_EQ(seeThrough, 0u);
    // It is the scene without its buttons, upright and unshifted: the dressed baby on its bed ...
    EXPECT_LT(differingShare(without, picture), 0.02);
    // ... and where the buttons stood it shows what lies beneath them.
    for (const auto& [centre, width] : places) {
        const double onButton = differingShare(with, picture, [&, c = centre, w = width](int x, int y) {
            return engine::Vec2(float(x), 480.0f - float(y)).distance(c) > 0.3f * w;
        });
        EXPECT_GT(onButton, 0.5) << centre.x << ", " << centre.y;
    }
}

}  // namespace
