// Frame animations on sprites, and the batch node.

#include "UiTestSupport.h"
#include "engine/actions/Animate.h"
#include "engine/scene/SpriteBatchNode.h"

using namespace engine;

namespace {

// Gives each test three image files whose widths differ, so a sprite's content width tells which
// frame it shows.
class AnimateTest : public uitest::SceneTest {
protected:
    void SetUp() override {
        uitest::SceneTest::SetUp();
        dir = uitest::scratchDir();
        for (int i = 1; i <= 3; ++i)
            files.push_back(uitest::writePng(dir / ("frame" + std::to_string(i) + ".png"),
                                             uitest::solidImage(10 * i, 10, {255, 255, 255, 255})));
    }
    void TearDown() override {
        uitest::SceneTest::TearDown();
        // The cache outlives the test, so textures loaded from this directory are dropped before
        // the files are deleted.
        TextureCache::instance().removeAllTextures();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::vector<std::string> files;
};

TEST_F(AnimateTest, FramesChangeAtTheirDelays) {
    Animation* animation = Animation::create();
    for (const auto& f : files) EXPECT_TRUE(animation->addSpriteFrameWithFileName(f));
    animation->setDelayPerUnit(0.5f);
    // Three frames of 0.5 each.
    EXPECT_FLOAT_EQ(animation->getDuration(), 1.5f);
    Sprite* sprite = Sprite::create(files[0]);
    scene->addChild(sprite);
    sprite->runAction(Animate::create(animation));
    // Widths tell the frames apart: 10, 20, 30. The first step (t = 0) shows frame 1.
    std::vector<float> widths;
    // The indices checked below fit a frame of 1/60 s: 25 falls at about 0.42 s in the first slot,
    // 40 at 0.67 s in the second, 70 at 1.17 s in the third, and 99 at 1.65 s, past the end.
    for (int i = 0; i < 100; ++i) {
        frame();
        widths.push_back(sprite->getContentSize().width);
    }
    EXPECT_EQ(widths[1], 10);
    EXPECT_EQ(widths[25], 10);
    EXPECT_EQ(widths[40], 20);
    EXPECT_EQ(widths[70], 30);
    EXPECT_EQ(widths[99], 30);  // the last frame stays
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, TheOriginalFrameCanComeBack) {
    // The two frames are 20 and 30 wide, while the sprite starts with the 10 wide picture, so a
    // width of 10 can only be the original.
    Animation* animation = Animation::create({SpriteFrame::create(files[1]), SpriteFrame::create(files[2])}, 0.1f);
    animation->setRestoreOriginalFrame(true);
    Sprite* sprite = Sprite::create(files[0]);
    scene->addChild(sprite);
    sprite->runAction(Animate::create(animation));
    // Stops partway through the 0.2 s animation; the 20 frames after the check carry it past its
    // end.
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_NE(sprite->getContentSize().width, 10);
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(sprite->getContentSize().width, 10);
}

TEST_F(AnimateTest, AnEmptyAnimationDoesNothing) {
    Animation* animation = Animation::create({}, 0.2f);
    // A file that cannot be loaded returns false and adds no frame, so the list stays empty.
    EXPECT_FALSE(animation->addSpriteFrameWithFileName((dir / "absent.png").string()));
    EXPECT_TRUE(animation->getFrames().empty());
    Sprite* sprite = Sprite::create(files[1]);
    scene->addChild(sprite);
    sprite->runAction(Animate::create(animation));
    for (int i = 0; i < 5; ++i) frame();
    // Still the sprite's own picture: an action without frames leaves it alone.
    EXPECT_EQ(sprite->getContentSize().width, 20);
    // With no animation there is no action either, so the result needs a null check before it is
    // run.
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}

TEST_F(AnimateTest, ReverseRunsTheFramesBackwards) {
    Animation* animation = Animation::create();
    for (const auto& f : files) animation->addSpriteFrameWithFileName(f);
    animation->setDelayPerUnit(0.5f);
    Sprite* sprite = Sprite::create(files[0]);
    scene->addChild(sprite);
    // reverse() returns the action to run, so its result is what goes to the sprite.
    sprite->runAction(Animate::create(animation)->reverse());
    frame();
    frame();
    // The sprite began at width 10, so 30 shows that playback started from the last file.
    EXPECT_EQ(sprite->getContentSize().width, 30);
}

TEST_F(AnimateTest, ABatchNodeHoldsItsTexture) {
    SpriteBatchNode* batch = SpriteBatchNode::create(files[2]);
    ASSERT_NE(batch, nullptr);
    ASSERT_NE(batch->getTexture(), nullptr);
    EXPECT_EQ(batch->getTexture()->getPixelsWide(), 30);
    batch->addChild(Sprite::createWithTexture(batch->getTexture()));
    EXPECT_EQ(batch->getChildrenCount(), 1u);
    uitest::LogCapture logs;
    SpriteBatchNode* empty = SpriteBatchNode::create((dir / "absent.png").string());
    // A missing picture still gives a node, but one without a texture. Making a sprite from that
    // null texture gives null in turn, so a caller has to check before adding it as a child.
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getTexture(), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(empty->getTexture()), nullptr);
}

}  // namespace
