// Pixels of real frames: where sprites land, opacity, colour, z-order, blends, batching.

#include "RenderTestSupport.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using rendertest::FrameTest;
using rendertest::near;

namespace {

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

class Frame : public FrameTest {
protected:
    Texture2D* solid(const std::string& name, int w, int h, Color4B c) {
        rendertest::writePng(dir / name, rendertest::solidImage(w, h, c));
        Texture2D* t = TextureCache::instance().addImage((dir / name).string());
        EXPECT_NE(t, nullptr);
        return t;
    }
    // Top half `top`, bottom half `bottom`; or left/right when `sideways`.
    Texture2D* split(const std::string& name, int w, int h, Color4B top, Color4B bottom, bool sideways = false) {
        Image image = rendertest::solidImage(w, h, bottom);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (sideways ? x < w / 2 : y < h / 2) rendertest::setPixel(image, x, y, top);
        rendertest::writePng(dir / name, image);
        return TextureCache::instance().addImage((dir / name).string());
    }
    Sprite* fullScreen(Texture2D* texture) {
        Sprite* s = Sprite::createWithTexture(texture);
        s->setAnchorPoint(Vec2(0, 0));
        s->setScaleX(320.0f / texture->getContentSize().width);
        s->setScaleY(480.0f / texture->getContentSize().height);
        return s;
    }
};

TEST_F(Frame, SpriteLandsWhereItsTransformSays) {
    Texture2D* red = solid("red.png", 20, 10, kRed);
    struct Case {
        const char* what;
        float rotation, scale;
        Vec2 anchor;
        std::vector<Vec2> inside, outside;
    } cases[] = {
        {"plain", 0, 1, {0.5f, 0.5f}, {{91, 201}, {109, 196}}, {{89, 200}, {100, 206}, {111, 200}}},
        {"rotated a quarter clockwise", 90, 1, {0.5f, 0.5f}, {{100, 209}, {100, 191}, {104, 200}},
         {{108, 200}, {92, 200}, {100, 211}}},
        {"scaled twice", 0, 2, {0.5f, 0.5f}, {{81, 191}, {118, 208}}, {{78, 200}, {122, 200}, {100, 212}}},
        {"anchored at the corner", 0, 1, {0, 0}, {{101, 201}, {119, 209}}, {{99, 205}, {110, 211}}},
    };
    for (const auto& c : cases) {
        Node* root = Node::create();
        Sprite* s = Sprite::createWithTexture(red);
        s->setPosition(100, 200);
        s->setRotation(c.rotation);
        s->setScale(c.scale);
        s->setAnchorPoint(c.anchor);
        root->addChild(s);
        Image frame = drawFrame(root);
        for (Vec2 p : c.inside) EXPECT_TRUE(near(at(frame, p.x, p.y), kRed)) << c.what << " at " << p.x << "," << p.y;
        for (Vec2 p : c.outside) EXPECT_TRUE(near(at(frame, p.x, p.y), kBlack)) << c.what << " at " << p.x << "," << p.y;
    }
}

TEST_F(Frame, ChildTransformsCompose) {
    Texture2D* red = solid("red.png", 20, 10, kRed);
    Node* root = Node::create();
    Node* parent = Node::create();
    parent->setPosition(50, 50);
    parent->setScale(2);
    Sprite* child = Sprite::createWithTexture(red);
    child->setPosition(10, 10);  // world (70, 70), 40 x 20 points
    parent->addChild(child);
    root->addChild(parent);
    Image frame = drawFrame(root);
    EXPECT_TRUE(near(at(frame, 52, 62), kRed));
    EXPECT_TRUE(near(at(frame, 88, 78), kRed));
    EXPECT_TRUE(near(at(frame, 48, 70), kBlack));
    EXPECT_TRUE(near(at(frame, 70, 82), kBlack));
}

TEST_F(Frame, TexturesStandUprightAndFlip) {
    Texture2D* vertical = split("vertical.png", 8, 8, kRed, kBlue);
    Texture2D* sideways = split("sideways.png", 8, 8, kRed, kBlue, true);
    struct Case {
        Texture2D* texture;
        bool flipX, flipY;
        Color4B topLeft, bottomRight;
    } cases[] = {
        {vertical, false, false, kRed, kBlue},
        {vertical, false, true, kBlue, kRed},
        {sideways, false, false, kRed, kBlue},
        {sideways, true, false, kBlue, kRed},
    };
    for (const auto& c : cases) {
        Node* root = Node::create();
        Sprite* s = Sprite::createWithTexture(c.texture);
        s->setPosition(160, 240);
        s->setScale(10);  // 80 x 80 points
        s->setFlipX(c.flipX);
        s->setFlipY(c.flipY);
        root->addChild(s);
        Image frame = drawFrame(root);
        EXPECT_TRUE(near(at(frame, 125, 275), c.topLeft)) << c.flipX << c.flipY;
        EXPECT_TRUE(near(at(frame, 195, 205), c.bottomRight)) << c.flipX << c.flipY;
    }
}

TEST_F(Frame, OpacityAndColourScaleThePremultipliedColour) {
    Texture2D* white = solid("white.png", 4, 4, kWhite);
    Texture2D* halfRed = solid("half-red.png", 4, 4, {255, 0, 0, 128});
    struct Case {
        const char* what;
        Texture2D* texture;
        Color3B color;
        uint8_t opacity;
        bool whiteBackground;
        Color4B want;
    } cases[] = {
        {"half opacity over black", white, {255, 0, 0}, 128, false, {128, 0, 0, 255}},
        {"half opacity over white", white, {255, 0, 0}, 128, true, {255, 127, 127, 255}},
        {"tinted", white, {255, 128, 0}, 255, false, {255, 128, 0, 255}},
        {"transparent texture over white", halfRed, {255, 255, 255}, 255, true, {255, 127, 127, 255}},
        {"transparent texture at quarter opacity over white", halfRed, {255, 255, 255}, 64, true,
         {255, 223, 223, 255}},
        {"invisible", white, {255, 0, 0}, 0, true, kWhite},
    };
    for (const auto& c : cases) {
        Node* root = Node::create();
        if (c.whiteBackground) root->addChild(fullScreen(white));
        Sprite* s = Sprite::createWithTexture(c.texture);
        s->setPosition(160, 240);
        s->setScale(20);
        s->setColor(c.color);
        s->setOpacity(c.opacity);
        root->addChild(s);
        Image frame = drawFrame(root);
        EXPECT_TRUE(near(at(frame, 160, 240), c.want, 3)) << c.what;
    }
}

TEST_F(Frame, ZOrderDecidesWhatLiesOnTop) {
    Texture2D* red = solid("red.png", 20, 20, kRed);
    Texture2D* blue = solid("blue.png", 20, 20, kBlue);
    Texture2D* green = solid("green.png", 20, 20, kGreen);
    Node* root = Node::create();
    Sprite* front = Sprite::createWithTexture(red);
    Sprite* back = Sprite::createWithTexture(blue);
    front->setPosition(100, 100);
    back->setPosition(110, 110);
    root->addChild(front, 1);
    root->addChild(back, 0);  // added later, but behind
    // A child with a negative z lies under its parent's own content.
    Sprite* parent = Sprite::createWithTexture(green);
    parent->setPosition(200, 300);
    Sprite* under = Sprite::createWithTexture(red);
    under->setPosition(15, 15);  // parent space: overlaps the parent's upper right
    parent->addChild(under, -1);
    root->addChild(parent);

    Image frame = drawFrame(root);
    EXPECT_TRUE(near(at(frame, 105, 105), kRed));
    EXPECT_TRUE(near(at(frame, 118, 118), kBlue));
    EXPECT_TRUE(near(at(frame, 206, 306), kGreen));
    EXPECT_TRUE(near(at(frame, 214, 314), kRed));  // outside the parent, the child shows

    root->reorderChild(back, 2);
    frame = drawFrame(root);
    EXPECT_TRUE(near(at(frame, 105, 105), kBlue));
}

TEST_F(Frame, ColourLayerBlendsStraightOverWhatIsBelow) {
    Texture2D* red = solid("red.png", 4, 4, kRed);
    Node* root = Node::create();
    root->addChild(fullScreen(red));
    LayerColor* layer = LayerColor::create(Color4B{0, 0, 255, 255}, 100, 100);
    layer->setOpacity(128);
    layer->setPosition(10, 10);
    root->addChild(layer);
    Image frame = drawFrame(root);
    EXPECT_TRUE(near(at(frame, 50, 50), {127, 0, 128, 255}, 3));
    EXPECT_TRUE(near(at(frame, 112, 50), kRed));
}

TEST_F(Frame, EraserBlendClearsWhatLiesUnderOpaquePixels) {
    Texture2D* white = solid("white.png", 4, 4, kWhite);
    // Left half opaque, right half fully transparent.
    Texture2D* stamp = split("stamp.png", 8, 8, {255, 255, 0, 255}, {0, 0, 0, 0}, true);
    Node* root = Node::create();
    root->addChild(fullScreen(white));
    Sprite* eraser = Sprite::createWithTexture(stamp);
    eraser->setBlendFunc({gl::ZERO, gl::ONE_MINUS_SRC_ALPHA});
    eraser->setPosition(160, 240);
    eraser->setScale(10);
    root->addChild(eraser);
    Image frame = drawFrame(root);
    EXPECT_TRUE(near(at(frame, 130, 240), kBlack));  // erased, not yellow
    EXPECT_TRUE(near(at(frame, 190, 240), kWhite));  // transparent pixels keep what is under
    EXPECT_TRUE(near(at(frame, 100, 240), kWhite));  // outside the stamp
}

TEST_F(Frame, ConsecutiveQuadsSharingTextureBlendAndShaderAreOneDrawCall) {
    Texture2D* a = solid("a.png", 4, 4, kRed);
    Texture2D* b = solid("b.png", 4, 4, kBlue);
    struct Case {
        const char* what;
        std::function<Texture2D*(int)> texture;
        std::function<BlendFunc(int)> blend;
        unsigned drawCalls;
    } cases[] = {
        {"one texture", [&](int) { return a; }, [](int) { return BlendFunc::premultiplied(); }, 1},
        {"alternating textures", [&](int i) { return i % 2 ? a : b; },
         [](int) { return BlendFunc::premultiplied(); }, 1000},
        {"two runs of textures", [&](int i) { return i < 500 ? a : b; },
         [](int) { return BlendFunc::premultiplied(); }, 2},
        {"one other blend in the middle", [&](int) { return a; },
         [](int i) { return i == 500 ? BlendFunc::additive() : BlendFunc::premultiplied(); }, 3},
    };
    for (const auto& c : cases) {
        Node* root = Node::create();
        for (int i = 0; i < 1000; ++i) {
            Sprite* s = Sprite::createWithTexture(c.texture(i));
            s->setPosition(float(i % 40) * 8, float(i / 40) * 16);
            s->setBlendFunc(c.blend(i));
            root->addChild(s);
        }
        drawFrame(root);
        EXPECT_EQ(gl.renderer().lastFrameStats().drawCalls, c.drawCalls) << c.what;
        EXPECT_EQ(gl.renderer().lastFrameStats().quads, 1000u) << c.what;
        AutoreleasePool::instance().drain();
    }
}

TEST_F(Frame, SpritesWhollyOffTheWindowSubmitNothingAndSplitNoBatch) {
    Texture2D* a = solid("a.png", 10, 10, kRed);
    Texture2D* b = solid("b.png", 10, 10, kBlue);
    struct Case {
        const char* what;
        Vec2 position;  // of the blue sprite between two red ones
        unsigned quads, drawCalls;
    } cases[] = {
        {"inside", {160, 240}, 3, 3},
        {"over the left edge", {-4, 240}, 3, 3},
        {"over the top edge", {160, 484}, 3, 3},
        {"left of the window", {-6, 240}, 2, 1},
        {"right of the window", {326, 240}, 2, 1},
        {"below the window", {160, -6}, 2, 1},
        {"far away", {100000, 100000}, 2, 1},
    };
    for (const auto& c : cases) {
        Node* root = Node::create();
        for (int i = 0; i < 3; ++i) {
            Sprite* s = Sprite::createWithTexture(i == 1 ? b : a);
            s->setPosition(i == 1 ? c.position : Vec2(40.0f * float(i + 1), 100));
            root->addChild(s);
        }
        Image frame = drawFrame(root);
        EXPECT_EQ(gl.renderer().lastFrameStats().quads, c.quads) << c.what;
        EXPECT_EQ(gl.renderer().lastFrameStats().drawCalls, c.drawCalls) << c.what;
        EXPECT_TRUE(near(at(frame, 40, 100), kRed)) << c.what;
        AutoreleasePool::instance().drain();
    }
}

TEST_F(Frame, CroppedViewportFitsTheWindowToATallerFrame) {
    // 640 x 1000: one factor max(2, 2.083); the window is 666.7 pixels wide, cropped 13.3 a side.
    ASSERT_TRUE(gl.resize(640, 1000));
    const float scale = 1000.0f / 480.0f;
    const float width = 320 * scale;
    const Rect viewport((640 - width) / 2, 0, width, 1000);
    Texture2D* red = solid("red.png", 10, 10, kRed);
    Node* root = Node::create();
    Sprite* left = Sprite::createWithTexture(red);
    left->setAnchorPoint(Vec2(0, 0));
    left->setPosition(0, 100);  // points 0..10: pixels -13.3..7.5
    root->addChild(left);
    Sprite* centre = Sprite::createWithTexture(red);
    centre->setPosition(160, 240);
    root->addChild(centre);
    Image frame = drawFrame(root, {0, 0, 0, 1}, viewport);
    auto px = [&](float x, float yPoints) {
        return rendertest::pixel(frame, int(x), frame.height - 1 - int(yPoints * scale));
    };
    EXPECT_TRUE(near(px(3, 105), kRed));
    EXPECT_TRUE(near(px(9, 105), kBlack));
    EXPECT_TRUE(near(px(320, 240), kRed));
    EXPECT_TRUE(near(px(320 + 5.5f * scale, 240), kBlack));
    EXPECT_TRUE(near(px(320 + 4.5f * scale, 240), kRed));
}

TEST_F(Frame, TrianglesAndColouredQuadsDraw) {
    Renderer& r = gl.renderer();
    r.beginFrame(640, 960, Rect(0, 0, 640, 960), Size(320, 480), gl.framebuffer());
    r.clear({0, 0, 0, 1});
    const Vertex quad[4] = {{10, 10, 0, 255, 0, 255, 0, 0}, {50, 10, 0, 255, 0, 255, 0, 0},
                            {10, 50, 0, 255, 0, 255, 0, 0}, {50, 50, 0, 255, 0, 255, 0, 0}};
    r.drawQuads(nullptr, BlendFunc::premultiplied(), quad, 1, ShaderKind::Colored);
    const Vertex tri[3] = {{100, 100, 0, 0, 255, 255, 0, 0}, {200, 100, 0, 0, 255, 255, 0, 0},
                           {100, 200, 0, 0, 255, 255, 0, 0}};
    const uint16_t indices[3] = {0, 1, 2};
    r.drawTriangles(nullptr, BlendFunc::premultiplied(), tri, 3, indices, 3, ShaderKind::Colored);
    r.endFrame();
    Image frame = gl.readFrame();
    EXPECT_TRUE(near(at(frame, 30, 30), kGreen));
    EXPECT_TRUE(near(at(frame, 120, 120), kBlue));
    EXPECT_TRUE(near(at(frame, 180, 180), kBlack));  // beyond the diagonal
    EXPECT_EQ(r.lastFrameStats().drawCalls, 2u);
}

TEST_F(Frame, TexturesSurviveALostContext) {
    Texture2D* red = solid("red.png", 10, 10, kRed);
    Node* root = Node::create();
    Sprite* s = Sprite::createWithTexture(red);
    s->setPosition(100, 100);
    root->addChild(s);
    EXPECT_TRUE(near(at(drawFrame(root), 100, 100), kRed));

    ASSERT_TRUE(gl.recreateContext());
    EXPECT_NE(red->getName(), 0u);
    EXPECT_TRUE(near(at(drawFrame(root), 100, 100), kRed));

    // Made from pixels in memory: refilled by its restorer.
    RefPtr<Texture2D> made(new Texture2D());
    made->release();
    ASSERT_TRUE(made->initWithImage(rendertest::solidImage(4, 4, kBlue)));
    made->setRestorer([](Texture2D& t) { t.initWithImage(rendertest::solidImage(4, 4, kBlue)); });
    Sprite* m = Sprite::createWithTexture(made.get());
    m->setPosition(200, 200);
    root->addChild(m);
    ASSERT_TRUE(gl.recreateContext());
    Image frame = drawFrame(root);
    EXPECT_TRUE(near(at(frame, 100, 100), kRed));
    EXPECT_TRUE(near(at(frame, 200, 200), kBlue));
}

TEST_F(Frame, TheDirectorDrawsTheRunningSceneIntoTheHeadlessFrame) {
    Texture2D* red = solid("red.png", 10, 10, kRed);
    Director& director = Director::instance();
    director.reset();
    Scene* scene = Scene::create();
    Sprite* s = Sprite::createWithTexture(red);
    s->setPosition(40, 400);
    scene->addChild(s);
    director.runWithScene(scene);
    director.mainLoop(1.0f / 60);
    director.mainLoop(1.0f / 60);
    Image frame = gl.readFrame();
    EXPECT_TRUE(near(at(frame, 40, 400), kRed));
    EXPECT_TRUE(near(at(frame, 60, 400), kBlack));
    EXPECT_EQ(rendertest::pixel(frame, 0, 0).a, 255);
    director.reset();
}

}  // namespace

namespace {

TEST(FrameWithoutContext, TexturesLoadedBeforeAnyContextAppearOnceOneExists) {
    ASSERT_EQ(Renderer::current(), nullptr);
    auto dir = rendertest::scratchDir("before-context");
    auto path = rendertest::writePng(dir / "red.png", rendertest::solidImage(10, 10, kRed));
    Texture2D* red = TextureCache::instance().addImage(path);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->getName(), 0u);
    EXPECT_EQ(red->getContentSize(), Size(10, 10));
    RefPtr<Sprite> s = Sprite::createWithTexture(red);
    s->setPosition(100, 100);
    {
        HeadlessGL gl;
        ASSERT_TRUE(gl.init(640, 960));
        EXPECT_NE(red->getName(), 0u);
        Renderer& r = gl.renderer();
        r.beginFrame(640, 960, Rect(0, 0, 640, 960), Size(320, 480), gl.framebuffer());
        r.clear({0, 0, 0, 1});
        s->visit(r, AffineTransform::identity(), true);
        r.endFrame();
        EXPECT_TRUE(near(rendertest::pixel(gl.readFrame(), 200, 959 - 200), kRed));
    }
    EXPECT_EQ(Renderer::current(), nullptr);
    s.reset();
    TextureCache::instance().removeAllTextures();
    AutoreleasePool::instance().drain();
    std::filesystem::remove_all(dir);
}

}  // namespace
