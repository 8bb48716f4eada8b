// Render textures: drawing offscreen, showing the result, saving upright straight-alpha PNGs.

#include "RenderTestSupport.h"
#include "engine/base/Trace.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/services/FileUtils.h"

using namespace engine;
using rendertest::FrameTest;
using rendertest::near;
using rendertest::pixel;

namespace {

// Paints into offscreen targets and checks the result by reading pixels back, by loading the saved
// PNG and by showing the target in a frame. The fixture sends saves to a scratch folder and
// supplies a white texture that is stretched and tinted into blocks of colour. Points count
// upwards from the bottom while image rows run from the top, so the upper half of a target comes
// first in a picture. At the frame scale of 2 a target has two pixels to a point unless it is
// given its own density.
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};

// A file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class RenderTextureTest : public FrameTest {
protected:
    void SetUp() override {
        // The base goes first because the lines below use the inherited dir.
        FrameTest::SetUp();
        // The writable path belongs to the shared FileUtils. It is remembered here and put back in
        // TearDown, so later tests do not save into this test's folder.
        oldWritable = FileUtils::instance().getWritablePath();
        FileUtils::instance().setWritablePath((dir / "save").string());
        rendertest::writePng(dir / "white.png", rendertest::solidImage(4, 4, {255, 255, 255, 255}));
        white = TextureCache::instance().addImage((dir / "white.png").string());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use white
        // without checking it.
        ASSERT_NE(white, nullptr);
    }
    void TearDown() override {
        FileUtils::instance().setWritablePath(oldWritable);
        // Done here so that capture also ends when a test stops early at a failed ASSERT.
        trace::setCapture(false);
        FrameTest::TearDown();
    }
    // A white texture stretched over a rectangle of the target, in a colour and opacity.
    Sprite* block(Rect r, Color3B colour, uint8_t opacity = 255) {
        Sprite* s = Sprite::createWithTexture(white);
        // With the anchor at the corner, the position is the rectangle's own origin.
        s->setAnchorPoint(Vec2(0, 0));
        s->setPosition(r.origin);
        // The texture is 4 x 4, so a width of 40 points needs a scale of 10.
        s->setScaleX(r.size.width / 4);
        s->setScaleY(r.size.height / 4);
        // Tinting multiplies the texture's colour, so white turns into exactly the colour asked
        // for.
        s->setColor(colour);
        s->setOpacity(opacity);
        return s;
    }
    // 40 x 30 points: the upper half opaque red, the lower half green at half opacity.
    RenderTexture* paintedTarget() {
        RenderTexture* rt = RenderTexture::create(40, 30);
        // EXPECT, because ASSERT returns without a value and cannot be used in a function that
        // returns one.
        EXPECT_NE(rt, nullptr);
        // Clears to transparent, so the picture holds nothing but the two blocks. Drawing goes to
        // the target until end().
        rt->beginWithClear(0, 0, 0, 0);
        rt->drawNode(block(Rect(0, 15, 40, 15), {255, 0, 0}));
        Sprite* lower = block(Rect(0, 0, 40, 15), {0, 255, 0}, 128);
        // Visits the sprite directly instead of calling drawNode, so both ways of drawing into a
        // target are used.
        lower->visit(gl.renderer(), AffineTransform::identity(), true);
        rt->end();
        return rt;
    }
    std::string oldWritable;
    Texture2D* white = nullptr;
};

TEST_F(RenderTextureTest, SavedPngIsUprightWithStraightAlphaAtTheCaptureSize) {
    // The pixel sizes below rest on this scale: 40 x 30 points become 80 x 60 pixels.
    ASSERT_FLOAT_EQ(Director::instance().getFrameScale(), 2.0f);
    RenderTexture* rt = paintedTarget();
    EXPECT_EQ(rt->getPixelsWide(), 80);
    EXPECT_EQ(rt->getPixelsHigh(), 60);
    trace::setCapture(true);
    trace::clearCaptured();
    ASSERT_TRUE(rt->saveToFile("shot.png"));
    bool traced = false;
    // The event must carry the name as it was passed, not the full path. The defaults make an
    // event with a missing field count as no match.
    for (const auto& ev : trace::captured())
        traced |= ev.value("ev", "") == "file" && ev.value("op", "") == "save" &&
                  ev.value("name", "") == "shot.png" && ev.value("ok", false);
    EXPECT_TRUE(traced);

    Image saved;
    // A bare file name is saved below the writable path set up by the fixture.
    ASSERT_TRUE(saved.loadFile((dir / "save" / "shot.png").string()));
    EXPECT_EQ(saved.width, 80);
    EXPECT_EQ(saved.height, 60);
    EXPECT_TRUE(near(pixel(saved, 40, 2), kRed));                  // the top row is the upper half
    EXPECT_TRUE(near(pixel(saved, 40, 57), {0, 255, 0, 128}, 2));  // straight, not (0,128,0)
}

TEST_F(RenderTextureTest, ItsSpriteShowsThePictureUprightAtItsPointSize) {
    RenderTexture* rt = paintedTarget();
    ASSERT_NE(rt->getSprite(), nullptr);
    EXPECT_EQ(rt->getSprite()->getContentSize(), Size(40, 30));
    Node* root = Node::create();
    rt->setPosition(160, 240);  // the sprite is centred on it: 140..180 x 225..255
    root->addChild(rt);
    Image frame = drawFrame(root, {1, 1, 1, 1});
    EXPECT_TRUE(near(at(frame, 160, 250), kRed));
    // At alpha 128 the white behind keeps 255 - 128 = 127 in red and blue, while green gets 128 +
    // 127 = 255.
    EXPECT_TRUE(near(at(frame, 160, 230), {127, 255, 127, 255}, 3));  // half green over white
    // The target ends at y = 255 and starts at x = 140, so this point and the next lie just
    // outside it and stay white.
    EXPECT_TRUE(near(at(frame, 160, 258), {255, 255, 255, 255}));
    EXPECT_TRUE(near(at(frame, 138, 240), {255, 255, 255, 255}));
}

TEST_F(RenderTextureTest, ADensityOfOnePixelPerPointCapturesAtThePointSize) {
    RenderTexture* rt = RenderTexture::create(40, 30, 1.0f);
    ASSERT_NE(rt, nullptr);
    rt->beginWithClear(0, 0, 0, 0);
    rt->drawNode(block(Rect(0, 15, 40, 15), {255, 0, 0}));
    rt->end();
    ASSERT_TRUE(rt->saveToFile("small.png"));
    Image saved;
    ASSERT_TRUE(saved.loadFile((dir / "save" / "small.png").string()));
    EXPECT_EQ(saved.width, 40);
    EXPECT_EQ(saved.height, 30);
    EXPECT_TRUE(near(pixel(saved, 20, 1), kRed));
    // Row 28 of 30 is in the lower half, where nothing was painted after the transparent clear.
    EXPECT_EQ(pixel(saved, 20, 28).a, 0);
    // Density changes the pixels captured, not the size in points.
    EXPECT_EQ(rt->getSprite()->getContentSize(), Size(40, 30));

    rendertest::LogCapture logs;
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
    EXPECT_EQ(RenderTexture::create(10, 10, 0.0f), nullptr);
    // Each refused size, zero width and then zero density, logs one line.
    EXPECT_EQ(logs.lines.size(), 2u);
}

TEST_F(RenderTextureTest, ClearColourIsStoredPremultipliedAndSavedStraight) {
    RenderTexture* rt = RenderTexture::create(10, 10);
    rt->clear(0, 0, 1, 0.5f);
    Image pixels = rt->readPixels();
    ASSERT_FALSE(pixels.pixels.empty());
    // An alpha of 0.5 comes back as about 128. Blue is full again because reading back gives
    // straight colour.
    EXPECT_TRUE(near(pixel(pixels, 5, 5), {0, 0, 255, 128}, 2));
}

TEST_F(RenderTextureTest, EraserBlendMakesTheTargetTransparent) {
    RenderTexture* rt = RenderTexture::create(20, 20);
    rt->beginWithClear(1, 0, 0, 1);
    Sprite* eraser = block(Rect(0, 0, 10, 20), {255, 255, 255});
    // The target keeps its own value times one minus the source alpha, and the source adds
    // nothing. The eraser is opaque, so the factor is 0 and both colour and alpha vanish.
    eraser->setBlendFunc({gl::ZERO, gl::ONE_MINUS_SRC_ALPHA});
    rt->drawNode(eraser);
    rt->end();
    Image pixels = rt->readPixels();
    // The eraser covers 10 of 20 points, which is 20 of 40 pixels: column 5 is erased and column
    // 35 is not.
    EXPECT_EQ(pixel(pixels, 5, 20).a, 0);
    EXPECT_TRUE(near(pixel(pixels, 35, 20), kRed));
}

TEST_F(RenderTextureTest, DrawingOffscreenInsideAFrameLeavesTheFrameTargetIntact) {
    Renderer& r = gl.renderer();
    r.beginFrame(640, 960, Rect(0, 0, 640, 960), Size(320, 480), gl.framebuffer());
    r.clear({0, 0, 0, 1});
    Sprite* before = block(Rect(0, 0, 20, 20), {0, 0, 255});
    before->visit(r, AffineTransform::identity(), true);
    // The target is begun and ended while the frame is still open, so end() has to hand drawing
    // back to the frame's framebuffer and viewport.
    RenderTexture* rt = RenderTexture::create(20, 20);
    rt->beginWithClear(1, 0, 0, 1);
    rt->end();
    Sprite* after = block(Rect(100, 100, 20, 20), {0, 0, 255});
    after->visit(r, AffineTransform::identity(), true);
    r.endFrame();
    Image frame = gl.readFrame();
    EXPECT_TRUE(near(at(frame, 10, 10), kBlue));
    // Drawn after the target was closed: it lands here only if the frame's own target and scale
    // were restored.
    EXPECT_TRUE(near(at(frame, 110, 110), kBlue));
    // Still black, so the red clear stayed inside the offscreen target.
    EXPECT_TRUE(near(at(frame, 60, 60), {0, 0, 0, 255}));
    EXPECT_TRUE(near(pixel(rt->readPixels(), 10, 10), kRed));
}

TEST_F(RenderTextureTest, SavingIntoAnUnwritableFolderFailsAndKeepsTheOlderFile) {
    RenderTexture* rt = paintedTarget();
    // A folder below a regular file cannot exist, whoever asks.
    std::ofstream(dir / "plain") << "x";
    FileUtils::instance().setWritablePath((dir / "plain" / "sub").string());
    trace::setCapture(true);
    trace::clearCaptured();
    EXPECT_FALSE(rt->saveToFile("shot.png"));
    bool tracedFailure = false;
    for (const auto& ev : trace::captured())
        tracedFailure |= ev.value("ev", "") == "file" && ev.value("name", "") == "shot.png" &&
                         ev.value("ok", true) == false;
    EXPECT_TRUE(tracedFailure);

    // An older picture stays whole when the new one cannot be written out.
    auto older = dir / "older.png";
    rendertest::writePng(older, rendertest::solidImage(2, 2, kBlue));
    auto bytes = readAll(older);
    {
        // Room for 16 bytes more than the old file, too little for the 80 x 60 picture, so writing
        // fails partway.
        rendertest::FileSizeLimit limit(bytes.size() + 16);
        EXPECT_FALSE(rt->saveToFile(older.string()));
    }
    EXPECT_EQ(readAll(older), bytes);
    // The limit ended with the block. The writable path still points below a plain file, so this
    // also shows that a full path is used as given.
    EXPECT_TRUE(rt->saveToFile(older.string()));
    Image now;
    ASSERT_TRUE(now.loadFile(older.string()));
    // The older picture was 2 pixels wide, so 80 proves that it was replaced.
    EXPECT_EQ(now.width, 80);
}

TEST_F(RenderTextureTest, ATargetComesBackAfterALostContext) {
    RenderTexture* rt = RenderTexture::create(10, 10);
    // Takes a hold of its own for the length of the test, paired with the release at the end.
    rt->retain();
    rt->clear(1, 0, 0, 1);
    ASSERT_TRUE(gl.recreateContext());
    Image lost = rt->readPixels();
    // The target must be readable straight after the context is recreated, without being cleared
    // or drawn first.
    ASSERT_FALSE(lost.pixels.empty());
    EXPECT_EQ(pixel(lost, 5, 5).a, 0);  // what was drawn went with the old context
    rt->clear(0, 0, 1, 1);
    EXPECT_TRUE(near(pixel(rt->readPixels(), 5, 5), kBlue));
    rt->release();
}

}  // namespace
