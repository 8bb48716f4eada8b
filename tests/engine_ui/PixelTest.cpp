// What labels, progress timers and particles put on the screen (headless GL).

#include "FontTestSupport.h"
#include "ParticleTestSupport.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/headless/HeadlessGL.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelBMFont.h"
#include "engine/text/LabelTTF.h"
#include "engine/ui/ProgressTimer.h"

using namespace engine;

namespace {

// Renders a small scene into an off-screen framebuffer and checks the pixels that come back. A
// test adds nodes to a root scene, draws one frame and then either samples single points or
// measures the box around pixels of a given colour. Positions are in window points with the origin
// at the bottom left, while the frame has two pixels a point and its top row first, so the helpers
// convert between the two. The GL context has to be up before nodes load textures, and as a
// fixture member it stays alive until after the textures are released in TearDown.
class PixelTest : public uitest::FontTest {
protected:
    void SetUp() override {
        uitest::FontTest::SetUp();
        ASSERT_TRUE(gl.init(640, 960)) << "no headless GL context";
        root = Scene::create();
        // Holds the scene for the length of the test; TearDown gives this reference back.
        root->retain();
    }
    void TearDown() override {
        root->release();
        TextureCache::instance().removeAllTextures();
        uitest::FontTest::TearDown();
    }
    // Visits the root directly, with no director or frame loop, so time does not pass and two
    // draws of an unchanged scene can be compared.
    Image draw() {
        Renderer& r = gl.renderer();
        // The 640 x 960 pixels stand for 320 x 480 points, which is where the factor of two in the
        // helpers comes from.
        r.beginFrame(640, 960, Rect(0, 0, 640, 960), Size(320, 480), gl.framebuffer());
        // Opaque black gives the tests a known background: an untouched pixel reads as (0, 0, 0,
        // 255).
        r.clear(Color4F{0, 0, 0, 1});
        root->visit(r, AffineTransform::identity(), true);
        r.endFrame();
        return gl.readFrame();
    }
    // The frame pixel under a window point (two pixels a point).
    static Color4B at(const Image& frame, float x, float y) {
        // Point y counts upwards and rows count downwards, so y = 20 in a 960 row frame is row 959
        // - 40 = 919. There is no range check, so the point must lie inside the window.
        int px = int(x * 2), py = frame.height - 1 - int(y * 2);
        const uint8_t* p = &frame.pixels[(size_t(py) * size_t(frame.width) + size_t(px)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // The bounds, in window points, of pixels whose channels pass the test.
    template <class Pred>
    static Rect inkBounds(const Image& frame, Pred pred) {
        // The box starts inside out, so the first matching pixel sets all four sides, and maxX
        // still being -1 afterwards means nothing matched.
        int minX = frame.width, minY = frame.height, maxX = -1, maxY = -1;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) {
                const uint8_t* p = &frame.pixels[(size_t(y) * size_t(frame.width) + size_t(x)) * 4];
                if (!pred(p[0], p[1], p[2])) continue;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        // Without a match the result has zero size. Tests check the width first where an empty box
        // would otherwise make their later checks meaningless.
        if (maxX < 0) return Rect();
        // The pixel limits are inclusive, hence the + 1. Columns 100 to 195 and rows 800 to 839
        // give x = 50, y = (959 - 839) / 2 = 60, width 48 and height 20.
        return Rect(float(minX) / 2, float(frame.height - 1 - maxY) / 2, float(maxX - minX + 1) / 2,
                    float(maxY - minY + 1) / 2);
    }
    HeadlessGL gl;
    Scene* root = nullptr;
};

TEST_F(PixelTest, ATTFLabelAppearsWhereAndInTheColourExpected) {
    LabelTTF* label = LabelTTF::create("HELLO", "Body", 30);
    ASSERT_NE(label, nullptr);
    label->setColor(Color3B{255, 40, 0});
    label->setPosition(Vec2(100, 300));
    root->addChild(label);
    Image frame = draw();
    // Red above 128 keeps strokes and the stronger half of their soft edges, while the black
    // background drops out.
    Rect ink = inkBounds(frame, [](int r, int g, int b) { return r > 128 && b < 40; });
    Size size = label->getContentSize();
    ASSERT_GT(ink.size.width, 0);
    // The ink lies within the label's box centred at (100, 300) and fills most of it across.
    EXPECT_GE(ink.getMinX(), 100 - size.width / 2 - 1);
    EXPECT_LE(ink.getMaxX(), 100 + size.width / 2 + 1);
    EXPECT_GE(ink.getMinY(), 300 - size.height / 2 - 1);
    EXPECT_LE(ink.getMaxY(), 300 + size.height / 2 + 1);
    EXPECT_GT(ink.size.width, size.width * 0.85f);
    // Solid strokes carry the colour; the rest of the screen stays black.
    bool solid = false;
    for (const uint8_t* p = frame.pixels.data(); p < frame.pixels.data() + frame.pixels.size(); p += 4)
        if (p[0] > 250 && p[1] > 30 && p[1] < 50 && p[2] < 5) solid = true;
    EXPECT_TRUE(solid);
    EXPECT_EQ(at(frame, 20, 20), (Color4B{0, 0, 0, 255}));
    // Half opacity halves the colour.
    label->setOpacity(128);
    // Over black, red becomes about 255 * 128 / 255 = 128. The limit of 140 leaves room for
    // rounding and still catches a label drawn at full strength.
    Image dim = draw();
    bool brighter = false;
    for (const uint8_t* p = dim.pixels.data(); p < dim.pixels.data() + dim.pixels.size(); p += 4)
        if (p[0] > 140) brighter = true;
    EXPECT_FALSE(brighter);
}

TEST_F(PixelTest, ABitmapLabelAppearsWhereAndInTheColourExpected) {
    // A 32 x 32 page: glyph "A" is the left half (white), "B" the right half.
    uitest::writePng(dir / "page.png", uitest::solidImage(32, 32, {255, 255, 255, 255}));
    // Both glyphs are 16 x 20 with no offsets and an advance of 16, so "ABA" should cover a
    // gapless block of 3 * 16 = 48 by 20 points.
    uitest::writeFile(dir / "font.fnt",
                      "common lineHeight=20 base=16 scaleW=32 scaleH=32 pages=1\npage id=0 file=\"page.png\"\n"
                      "chars count=2\nchar id=65 x=0 y=0 width=16 height=20 xoffset=0 yoffset=0 xadvance=16 page=0\n"
                      "char id=66 x=16 y=0 width=16 height=20 xoffset=0 yoffset=0 xadvance=16 page=0\n");
    LabelBMFont* label = LabelBMFont::create("ABA", (dir / "font.fnt").string());
    ASSERT_NE(label, nullptr);
    label->setColor(Color3B{0, 200, 255});
    // Anchoring at the bottom left corner makes the position the corner of the ink, so it can be
    // compared without the label's size.
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(Vec2(50, 60));
    root->addChild(label);
    Image frame = draw();
    EXPECT_EQ(gl.renderer().lastFrameStats().drawCalls, 1u);  // three glyphs, one call
    Rect ink = inkBounds(frame, [](int r, int g, int b) { return b > 200; });
    EXPECT_NEAR(ink.getMinX(), 50, 0.6f);
    EXPECT_NEAR(ink.getMinY(), 60, 0.6f);
    EXPECT_NEAR(ink.size.width, 48, 1.1f);
    EXPECT_NEAR(ink.size.height, 20, 1.1f);
    // The point lies well inside the first glyph. The page is white, so the pixel shows the
    // label's tint itself.
    Color4B c = at(frame, 60, 70);
    EXPECT_NEAR(c.r, 0, 2);
    EXPECT_NEAR(c.g, 200, 2);
    EXPECT_NEAR(c.b, 255, 2);
}

TEST_F(PixelTest, AProgressBarShowsItsShareOfTheSprite) {
    uitest::writePng(dir / "bar.png", uitest::solidImage(100, 20, {0, 255, 0, 255}));
    ProgressTimer* bar = ProgressTimer::create(Sprite::create((dir / "bar.png").string()));
    ASSERT_NE(bar, nullptr);
    bar->setType(ProgressTimer::Type::Bar);
    // A midpoint of x = 0 makes the bar grow from its left edge, and the change rate of (1, 0)
    // lets the percentage act on the width alone. At 40 percent the 100 x 20 picture shows 40 x
    // 20.
    bar->setMidpoint(Vec2(0, 0));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(40);
    bar->setAnchorPoint(Vec2(0, 0));
    bar->setPosition(Vec2(100, 100));
    root->addChild(bar);
    Image frame = draw();
    Rect ink = inkBounds(frame, [](int r, int g, int b) { return g > 200; });
    EXPECT_NEAR(ink.getMinX(), 100, 0.6f);
    EXPECT_NEAR(ink.size.width, 40, 1.1f);
    EXPECT_NEAR(ink.size.height, 20, 1.1f);
}

TEST_F(PixelTest, ParticlesAreDrawnAroundTheSystem) {
    uitest::writePng(dir / "spark.png", uitest::solidImage(8, 8, {255, 255, 255, 255}));
    auto keys = uitest::allParticleKeys();
    // With speed, gravity and both accelerations at zero, particles stay where they were born, so
    // the ink shows the spread of the birth positions alone.
    keys["speed"] = "<real>0</real>";
    keys["speedVariance"] = "<real>0</real>";
    keys["gravityx"] = keys["gravityy"] = "<real>0</real>";
    keys["radialAcceleration"] = keys["radialAccelVariance"] = "<real>0</real>";
    keys["tangentialAcceleration"] = keys["tangentialAccelVariance"] = "<real>0</real>";
    // The shared keys blend by source alpha and fade towards 0.1; full alpha at both ends keeps
    // the particles bright enough for the threshold below.
    keys["startColorAlpha"] = keys["finishColorAlpha"] = "<real>1</real>";
    keys["startColorVarianceAlpha"] = keys["finishColorVarianceAlpha"] = "<real>0</real>";
    uitest::writeFile(dir / "p.plist", uitest::plistOf(keys));
    ParticleSystem* p = ParticleSystem::create((dir / "p.plist").string());
    ASSERT_NE(p, nullptr);
    p->setPosition(Vec2(200, 100));
    root->addChild(p);
    // Ten steps are a sixth of a second, enough for about four particles at 25 a second. The
    // system is updated by hand because draw does not advance time.
    for (int i = 0; i < 10; ++i) p->update(1 / 60.0f);
    ASSERT_GT(p->getParticleCount(), 0u);
    Image frame = draw();
    Rect ink = inkBounds(frame, [](int r, int g, int b) { return r + g + b > 60; });
    ASSERT_GT(ink.size.width, 0);
    // Emitted within the position variance (12, 6) plus half the largest size (12).
    EXPECT_GE(ink.getMinX(), 200 - 12 - 13);
    EXPECT_LE(ink.getMaxX(), 200 + 12 + 13);
    EXPECT_GE(ink.getMinY(), 100 - 6 - 13);
    EXPECT_LE(ink.getMaxY(), 100 + 6 + 13);
}

TEST_F(PixelTest, LabelsAndEmbeddedParticleTexturesSurviveALostContext) {
    LabelTTF* label = LabelTTF::create("WWW", "Body", 40);
    ASSERT_NE(label, nullptr);
    label->setPosition(Vec2(160, 300));
    root->addChild(label);
    // A particle system whose only texture is embedded, drawn as one still particle.
    uitest::writePng(dir / "embedded.png", uitest::solidImage(8, 8, {0, 0, 255, 255}));
    auto keys = uitest::allParticleKeys();
    // No file has this name, so after the context is lost the picture cannot be reloaded from the
    // path the plist names.
    keys["textureFileName"] = "<string>nowhere.png</string>";
    keys["textureImageData"] = "<string>" + uitest::base64(uitest::gzipBytes(uitest::readFile(dir / "embedded.png"))) + "</string>";
    keys["maxParticles"] = "<real>1</real>";
    keys["speed"] = keys["speedVariance"] = "<real>0</real>";
    keys["gravityx"] = keys["gravityy"] = "<real>0</real>";
    keys["sourcePositionVariancex"] = keys["sourcePositionVariancey"] = "<real>0</real>";
    // A white particle colour leaves the texture's own blue unchanged, which is what the blue test
    // below looks for.
    keys["startColorRed"] = keys["startColorGreen"] = keys["startColorBlue"] = keys["startColorAlpha"] = "<real>1</real>";
    keys["startColorVarianceRed"] = keys["startColorVarianceGreen"] = keys["startColorVarianceBlue"] =
        keys["startColorVarianceAlpha"] = "<real>0</real>";
    keys["startParticleSize"] = "<real>20</real>";
    keys["startParticleSizeVariance"] = "<real>0</real>";
    // Minus one keeps the size at its start value of 20, the width expected at the end.
    keys["finishParticleSize"] = "<real>-1</real>";
    // 1 is ONE and 771 is ONE_MINUS_SRC_ALPHA, so the opaque particle covers the background
    // instead of adding to it.
    keys["blendFuncSource"] = "<integer>1</integer>";
    keys["blendFuncDestination"] = "<integer>771</integer>";
    uitest::writeFile(dir / "e.plist", uitest::plistOf(keys));
    ParticleSystem* p = ParticleSystem::create((dir / "e.plist").string());
    ASSERT_NE(p, nullptr);
    p->setPosition(Vec2(60, 60));
    p->setPositionType(ParticleSystem::PositionType::Grouped);
    root->addChild(p);
    // One particle with a 2 s life would give a rate of 0.5 a second, far too slow for a single
    // short step. At 100 a second, 0.02 s is enough to emit, and the total of 1 caps the count.
    p->setEmissionRate(100);
    p->update(0.02f);
    ASSERT_EQ(p->getParticleCount(), 1u);

    // The label is white and the particle blue. One test demands red above 200 and the other below
    // 100, so no pixel counts for both.
    auto white = [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; };
    auto blue = [](int r, int g, int b) { return b > 150 && r < 100; };
    Rect before = inkBounds(draw(), white);
    // Makes sure there is something to lose: two empty boxes would also compare equal after the
    // context is recreated.
    ASSERT_GT(before.size.width, 10);
    EXPECT_GT(inkBounds(draw(), blue).size.width, 5);
    // The new context starts without the old GL textures, so label and particle can appear again
    // only if their pictures are uploaded anew. Nodes and system are not recreated by the test.
    ASSERT_TRUE(gl.recreateContext());
    Image frame = draw();
    Rect after = inkBounds(frame, white);
    EXPECT_EQ(after, before);
    Rect spark = inkBounds(frame, blue);
    EXPECT_NEAR(spark.getMidX(), 60, 1);
    EXPECT_NEAR(spark.size.width, 20, 1.5f);
}

// Upright everywhere: a page whose top half is red and bottom half green; a "T"; a bar over a
// picture whose left half is red.
TEST_F(PixelTest, GlyphsAndBarsAreDrawnUpright) {
    Image page = uitest::solidImage(32, 32, {0, 255, 0, 255});
    // Row 0 is the top of the picture, so rows 0 to 15 turn red and the lower half stays green.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) page.pixels[size_t(y * 32 + x) * 4 + 0] = 255, page.pixels[size_t(y * 32 + x) * 4 + 1] = 0;
    uitest::writePng(dir / "halves.png", page);
    uitest::writeFile(dir / "halves.fnt",
                      "common lineHeight=32 base=28 scaleW=32 scaleH=32 pages=1\npage id=0 file=\"halves.png\"\n"
                      "char id=67 x=0 y=0 width=32 height=32 xoffset=0 yoffset=0 xadvance=32 page=0\n");
    LabelBMFont* bm = LabelBMFont::create("C", (dir / "halves.fnt").string());
    ASSERT_NE(bm, nullptr);
    bm->setAnchorPoint(Vec2(0, 0));
    bm->setPosition(Vec2(10, 10));
    root->addChild(bm);

    LabelTTF* t = LabelTTF::create("T", "Body", 60);
    ASSERT_NE(t, nullptr);
    t->setAnchorPoint(Vec2(0, 0));
    t->setPosition(Vec2(200, 200));
    root->addChild(t);

    Image picture = uitest::solidImage(40, 10, {0, 0, 255, 255});
    // Turns the left 20 columns red; the right 20 stay blue.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) picture.pixels[size_t(y * 40 + x) * 4 + 0] = 255, picture.pixels[size_t(y * 40 + x) * 4 + 2] = 0;
    uitest::writePng(dir / "picture.png", picture);
    ProgressTimer* bar = ProgressTimer::create(Sprite::create((dir / "picture.png").string()));
    ASSERT_NE(bar, nullptr);
    bar->setType(ProgressTimer::Type::Bar);
    bar->setMidpoint(Vec2(0, 0));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(50);
    bar->setAnchorPoint(Vec2(0, 0));
    bar->setPosition(Vec2(100, 400));
    root->addChild(bar);

    Image frame = draw();
    // The glyph covers y from 10 to 42 with its middle at 26, so 36 falls in the upper half and 16
    // in the lower. A flipped glyph would swap the colours.
    Color4B top = at(frame, 26, 36), bottom = at(frame, 26, 16);
    EXPECT_GT(top.r, 200);
    EXPECT_LT(top.g, 50);
    EXPECT_GT(bottom.g, 200);
    EXPECT_LT(bottom.r, 50);

    // The T's bar is at the top: more ink in the upper quarter of its ink than the lower.
    Rect ink = inkBounds(frame, [](int r, int g, int b) { return r > 128 && g > 128 && b > 128; });
    ASSERT_GT(ink.size.height, 10);
    auto rowInk = [&](float y) {
        int n = 0;
        // Half a point is one pixel, so this counts the lit pixels of one row across the width of
        // the T.
        for (float x = ink.getMinX(); x <= ink.getMaxX(); x += 0.5f) n += at(frame, x, y).r > 128;
        return n;
    };
    // Both rows lie 2 points inside the ink, away from soft edges. The upper crosses the bar and
    // the lower just the stem, so the upper should have more than twice as many lit pixels.
    EXPECT_GT(rowInk(ink.getMaxY() - 2), rowInk(ink.getMinY() + 2) * 2);

    // Half the bar: only the red half of the picture shows, from x 100 to 120.
    Rect blueInk = inkBounds(frame, [](int r, int g, int b) { return b > 200 && r < 50; });
    // No blue at all may show. Filling from the right, or squeezing the whole picture into half
    // the width, would bring some in.
    EXPECT_EQ(blueInk.size.width, 0);
    EXPECT_GT(at(frame, 101, 405).r, 200);
    EXPECT_GT(at(frame, 119, 405).r, 200);
    // Half of 40 is 20, so the visible part ends at x = 120. Sampling one point to either side of
    // both ends pins down the edges, at y = 405, the middle of the 10 point height.
    EXPECT_EQ(at(frame, 121, 405), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(at(frame, 99, 405), (Color4B{0, 0, 0, 255}));
}

}  // namespace
