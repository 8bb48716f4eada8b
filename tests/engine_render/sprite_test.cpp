// Sprite state and the quad it submits (no GL context needed: the quad is built before drawing).

#include "RenderTestSupport.h"
#include "engine/base/Trace.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// Every test works in its own directory, named after the running test, with two plain white
// pictures of different sizes. The tests look at sizes, rectangles and vertex data rather than
// pixels, and the unequal widths (40 and 64) reveal a coordinate divided by the wrong texture's
// size.
class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = rendertest::scratchDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        rendertest::writePng(dir / "wide.png", rendertest::solidImage(40, 20, {255, 255, 255, 255}));
        rendertest::writePng(dir / "other.png", rendertest::solidImage(64, 64, {255, 255, 255, 255}));
        wide = (dir / "wide.png").string();
        other = (dir / "other.png").string();
    }
    void TearDown() override {
        // The cache and the autorelease pool are shared by the whole process, so both are emptied
        // here; otherwise one test's textures and sprites would carry over into the next.
        TextureCache::instance().removeAllTextures();
        AutoreleasePool::instance().drain();
        std::filesystem::remove_all(dir);
    }
    // Builds the quad through draw() with a renderer that has no GL objects (it draws nothing).
    static const Vertex* quadOf(Sprite* s, const AffineTransform& world = AffineTransform::identity()) {
        // The returned quad belongs to the sprite, not to this local renderer, so it stays usable
        // after the call. Tests ask again after each change, because the quad is brought up to
        // date by draw().
        Renderer offline;
        s->draw(offline, world);
        return s->quad();
    }
    std::filesystem::path dir;
    std::string wide, other;
};

TEST_F(SpriteTest, DefaultsComeFromTheTexture) {
    Sprite* s = Sprite::create(wide);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(s->getContentSize(), Size(40, 20));
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 40, 20));
    EXPECT_EQ(s->getBlendFunc(), BlendFunc::premultiplied());
    // With a rectangle given, the content size follows the rectangle (12 by 8), not the 40 by 20
    // picture.
    Sprite* part = Sprite::create(wide, Rect(10, 5, 12, 8));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->getContentSize(), Size(12, 8));
}

TEST_F(SpriteTest, AMissingOrBrokenFileGivesAnEmptySprite) {
    // This file exists but cannot be decoded, which is a different failure from the absent one.
    std::ofstream(dir / "broken.png") << "not a picture";
    trace::setCapture(true);
    trace::clearCaptured();
    rendertest::LogCapture logs;
    // The second sprite also asks for a 3 by 4 rectangle, yet without a texture its size must
    // still be 0 by 0.
    for (Sprite* empty : {Sprite::create((dir / "absent.png").string()),
                          Sprite::create((dir / "broken.png").string(), Rect(1, 2, 3, 4))}) {
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(empty->getTexture(), nullptr);
        EXPECT_EQ(empty->getContentSize(), Size(0, 0));
    }
    // Unlike Sprite::create(), a frame without a picture is null rather than an empty object.
    EXPECT_EQ(SpriteFrame::create((dir / "absent.png").string()), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    std::vector<std::string> missing;
    for (const auto& ev : trace::captured())
        if (ev.value("ev", "") == "missing") missing.push_back(ev.value("file", ""));
    trace::setCapture(false);
    // Three loads failed: absent, broken, then absent again for the frame. The two calls given
    // null name no file and add no event. The braced list is evaluated left to right, so the
    // broken file is entry 1.
    ASSERT_EQ(missing.size(), 3u);
    EXPECT_NE(missing[1].find("broken.png"), std::string::npos);
    EXPECT_EQ(logs.lines.size(), 3u);
}

TEST_F(SpriteTest, AnEmptySpriteTakesTheWholeOfItsFirstPicture) {
    Sprite* s = Sprite::create((dir / "absent.png").string());
    ASSERT_NE(s, nullptr);
    // The sprite had no rectangle of its own to keep, so the first texture sets it; the next test
    // shows the opposite case.
    s->setTexture(TextureCache::instance().addImage(wide));
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 40, 20));
    EXPECT_EQ(s->getContentSize(), Size(40, 20));
}

TEST_F(SpriteTest, ChangingTheTextureKeepsTheRectangle) {
    Sprite* s = Sprite::create(wide, Rect(2, 2, 10, 6));
    Texture2D* second = TextureCache::instance().addImage(other);
    s->setTexture(second);
    EXPECT_EQ(s->getTexture(), second);
    EXPECT_EQ(s->getTextureRect(), Rect(2, 2, 10, 6));
    EXPECT_EQ(s->getContentSize(), Size(10, 6));
    const Vertex* q = quadOf(s);
    // The coordinates divide by the new texture's width: the left edge is 2 / 64 and the right
    // edge (2 + 10) / 64. The old width of 40 would give other values.
    EXPECT_FLOAT_EQ(q[0].u, 2.0f / 64);
    EXPECT_FLOAT_EQ(q[3].u, 12.0f / 64);

    SpriteFrame* frame = SpriteFrame::create(wide);
    ASSERT_NE(frame, nullptr);
    // A frame brings its own rectangle, so here the size does change, from 10 by 6 to the whole 40
    // by 20.
    s->setDisplayFrame(frame);
    EXPECT_TRUE(s->isFrameDisplayed(frame));
    EXPECT_EQ(s->getContentSize(), Size(40, 20));
}

TEST_F(SpriteTest, QuadCornersAreWorldTransformedInOrder) {
    // The local corners are (0, 0), (20, 0), (0, 10) and (20, 10): the quad takes the rectangle's
    // size, while its position in the image matters only for texture coordinates.
    Sprite* s = Sprite::create(wide, Rect(10, 4, 20, 10));
    // A quarter turn clockwise, then moved: x' = y + 100, y' = -x + 50.
    AffineTransform world{0, -1, 1, 0, 100, 50};
    const Vertex* q = quadOf(s, world);
    // For example, the top right corner (20, 10) goes to x = 10 + 100 = 110 and y = -20 + 50 = 30.
    const Vec2 want[4] = {{100, 50}, {100, 30}, {110, 50}, {110, 30}};  // BL, BR, TL, TR
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(q[i].x, want[i].x) << i;
        EXPECT_FLOAT_EQ(q[i].y, want[i].y) << i;
    }
    // The rectangle counts from the image's top-left; the top corners take its top edge.
    EXPECT_FLOAT_EQ(q[0].u, 10.0f / 40);
    EXPECT_FLOAT_EQ(q[1].u, 30.0f / 40);
    EXPECT_FLOAT_EQ(q[2].v, 4.0f / 20);
    EXPECT_FLOAT_EQ(q[0].v, 14.0f / 20);

    // Flipping swaps the texture edges between the corners: the bottom left one now takes the
    // right edge, 30 / 40, and the top edge, 4 / 20.
    s->setFlipX(true);
    s->setFlipY(true);
    q = quadOf(s, world);
    EXPECT_FLOAT_EQ(q[0].u, 30.0f / 40);
    EXPECT_FLOAT_EQ(q[0].v, 4.0f / 20);
    EXPECT_FLOAT_EQ(q[3].u, 10.0f / 40);
    EXPECT_FLOAT_EQ(q[3].v, 14.0f / 20);

    // A new transform rebuilds the cached quad.
    q = quadOf(s, AffineTransform::translation(5, 6));
    EXPECT_FLOAT_EQ(q[0].x, 5);
    // The top right corner is 10 high, moved up by 6.
    EXPECT_FLOAT_EQ(q[3].y, 16);
}

TEST_F(SpriteTest, VertexColourIsPremultipliedForTheDefaultBlendOnly) {
    Sprite* s = Sprite::create(wide);
    s->setColor({200, 100, 50});
    s->setOpacity(128);
    const Vertex* q = quadOf(s);
    // Each channel is scaled by 128 / 255: 200 gives 100, 100 gives 50 and 50 gives 25. Alpha
    // itself is not scaled.
    EXPECT_EQ(q[2].r, 100);
    EXPECT_EQ(q[2].g, 50);
    EXPECT_EQ(q[2].b, 25);
    EXPECT_EQ(q[2].a, 128);

    // Only the blend function changes here, and that alone must bring back the unscaled colour.
    s->setBlendFunc(BlendFunc::straight());
    q = quadOf(s);
    EXPECT_EQ(q[1].r, 200);
    EXPECT_EQ(q[1].g, 100);
    EXPECT_EQ(q[1].b, 50);
    EXPECT_EQ(q[1].a, 128);

    s->setBlendFunc(BlendFunc::premultiplied());
    // At full opacity premultiplying leaves the colour as it was set.
    s->setOpacity(255);
    s->setColor({10, 20, 30});
    q = quadOf(s);
    EXPECT_EQ(q[0].r, 10);
    EXPECT_EQ(q[0].b, 30);
    EXPECT_EQ(q[0].a, 255);
}

}  // namespace
