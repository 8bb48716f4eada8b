// The renderer draws opaque pictures without blending and white ones without tinting: the same
// pixels as blending and tinting would give, whatever comes before or after them in a frame or
// in a render texture.

#include "RenderTestSupport.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using namespace rendertest;

namespace {

class BlendState : public FrameTest {
protected:
    Texture2D* solid(const std::string& name, Color4B c) {
        rendertest::writePng(dir / name, rendertest::solidImage(8, 8, c));
        return TextureCache::instance().addImage((dir / name).string());
    }
    // A square of the texture at the point, tinted and faded as asked.
    Sprite* square(Node* parent, Texture2D* t, Vec2 at, Color3B tint = {255, 255, 255}, uint8_t opacity = 255,
                   BlendFunc blend = BlendFunc::premultiplied()) {
        Sprite* s = Sprite::createWithTexture(t);
        s->setScale(5);
        s->setPosition(at);
        s->setColor(tint);
        s->setOpacity(opacity);
        s->setBlendFunc(blend);
        parent->addChild(s);
        return s;
    }
};

TEST_F(BlendState, OpaqueTranslucentAndTintedSpritesLayeredInOneFrame) {
    Texture2D* red = solid("red.png", kRed);
    Texture2D* blue = solid("blue.png", kBlue);
    Texture2D* green = solid("green.png", kGreen);
    Texture2D* translucent = solid("half.png", Color4B{255, 255, 255, 128});
    RefPtr<Node> root(Node::create());
    // Each column: what lies under, then what is drawn over it.
    square(root.get(), red, {40, 100});
    square(root.get(), blue, {40, 100}, {255, 255, 255}, 128);  // half blue over red
    square(root.get(), red, {100, 100});
    square(root.get(), green, {100, 100});  // opaque over opaque
    square(root.get(), blue, {160, 100});
    square(root.get(), translucent, {160, 100});  // a half-transparent white picture over blue
    square(root.get(), green, {220, 100}, {255, 0, 0});  // green tinted red: black
    square(root.get(), red, {280, 100}, {255, 255, 255}, 255, BlendFunc::additive());
    square(root.get(), green, {280, 100}, {255, 255, 255}, 255, BlendFunc::additive());  // adds up
    const Image frame = drawFrame(root.get(), {0, 0, 0, 1});
    EXPECT_TRUE(near(at(frame, 40, 100), {127, 0, 128, 255}, 3));
    EXPECT_TRUE(near(at(frame, 100, 100), kGreen));
    EXPECT_TRUE(near(at(frame, 160, 100), {128, 128, 255, 255}, 3));
    EXPECT_TRUE(near(at(frame, 220, 100), {0, 0, 0, 255}));
    EXPECT_TRUE(near(at(frame, 280, 100), {255, 255, 0, 255}));
}

TEST_F(BlendState, BlendingIsRightAgainAfterARenderTextureBetweenOpaqueAndTranslucentPictures) {
    Texture2D* red = solid("red.png", kRed);
    Texture2D* blue = solid("blue.png", kBlue);
    RefPtr<RenderTexture> target(RenderTexture::create(40, 40));
    ASSERT_TRUE(target);
    Renderer& r = gl.renderer();
    r.beginFrame(gl.frameWidth(), gl.frameHeight(), Rect(0, 0, 640, 960), Size(320, 480), gl.framebuffer());
    r.clear({0, 0, 0, 1});
    // An additive picture, then an opaque one (drawn without blending).
    RefPtr<Node> under(Node::create());
    square(under.get(), red, {100, 200}, {255, 255, 255}, 255, BlendFunc::additive());
    square(under.get(), red, {100, 200});
    under->visit(r, AffineTransform::identity(), true);
    // An opaque picture over green in a render texture: red, not red added to green.
    target->beginWithClear(0, 1, 0, 1);
    RefPtr<Node> inside(Node::create());
    square(inside.get(), red, {20, 20});
    inside->visit(r, AffineTransform::identity(), true);
    target->end();
    // Back in the frame, a half-transparent picture is blended.
    RefPtr<Node> over(Node::create());
    square(over.get(), blue, {100, 200}, {255, 255, 255}, 128);
    over->visit(r, AffineTransform::identity(), true);
    r.endFrame();
    EXPECT_TRUE(near(at(gl.readFrame(), 100, 200), {127, 0, 128, 255}, 3)) << "the half blue is blended";
    const Image inTarget = target->readPixels();
    ASSERT_GT(inTarget.width, 0);
    EXPECT_TRUE(near(rendertest::pixel(inTarget, inTarget.width / 2, inTarget.height / 2), kRed));
}

// A big picture with an opaque middle, a soft translucent rim and a transparent border, its
// colours changing from texel to texel so that every smooth sample shows where it was taken.
Image framedPicture(int w, int h) {
    Image image = solidImage(w, h, kBlack);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
            const uint8_t a = edge < 6 ? 0 : edge < 24 ? uint8_t(40 + edge * 8) : 255;
            setPixel(image, x, y, {uint8_t(x * 7), uint8_t(y * 5), uint8_t((x + y) * 3), a});
        }
    return image;
}

// Drawn through a texture decoded in the background (which finds its opaque middle and draws it
// without blending) and through one made from the same pixels at once (drawn blended whole), the
// frames are the same to the bit: upright and scaled, flipped, half off the frame, tinted, and
// turned (which is drawn whole either way); and what is drawn or cleared after it is not clipped.
TEST_F(BlendState, APicturesOpaqueMiddleDrawnWithoutBlendingGivesTheSameFrame) {
    const Image picture = framedPicture(220, 180);
    Texture2D* decoded = TextureCache::instance().addImage(rendertest::writePng(dir / "framed.png", picture));
    ASSERT_NE(decoded, nullptr);
    RefPtr<Texture2D> direct(new Texture2D());
    direct->release();
    ASSERT_TRUE(direct->initWithImage(picture));
    Texture2D* red = solid("red.png", kRed);
    Texture2D* blue = solid("blue.png", kBlue);

    struct Placing {
        const char* name;
        Vec2 at;
        float scaleX, scaleY, rotation;
        Color3B tint;
    };
    const Placing placings[] = {
        {"upright", {160, 240}, 1, 1, 0, {255, 255, 255}},
        {"scaled at a fraction of a point", {150.3f, 201.7f}, 1.37f, 0.83f, 0, {255, 255, 255}},
        {"flipped both ways", {170, 260}, -1.2f, -1.1f, 0, {255, 255, 255}},
        {"half off the frame", {20, 460}, 1.5f, 1.5f, 0, {255, 255, 255}},
        {"tinted", {160, 240}, 1, 1, 0, {200, 120, 255}},
        {"turned", {160, 240}, 1, 1, 17, {255, 255, 255}},
    };
    for (const Placing& p : placings) {
        unsigned drawCalls[2] = {};
        Image frames[2];
        for (int k = 0; k < 2; ++k) {
            RefPtr<Node> root(Node::create());
            for (int i = 0; i < 6; ++i) square(root.get(), i % 2 ? red : blue, {40.0f + 50 * i, 150.0f + 30 * i});
            Sprite* s = Sprite::createWithTexture(k == 0 ? decoded : direct.get());
            s->setPosition(p.at);
            s->setScaleX(p.scaleX);
            s->setScaleY(p.scaleY);
            s->setRotation(p.rotation);
            s->setColor(p.tint);
            root->addChild(s);
            square(root.get(), red, {160, 240}, {255, 255, 255}, 128);  // over its middle, halfway
            square(root.get(), blue, {10, 10});                         // far from it
            frames[k] = drawFrame(root.get(), {0.2f, 0.3f, 0.4f, 1});
            drawCalls[k] = gl.renderer().lastFrameStats().drawCalls;
        }
        EXPECT_TRUE(frames[0].pixels == frames[1].pixels) << p.name;
        if (p.rotation == 0) {
            EXPECT_GT(drawCalls[0], drawCalls[1]) << p.name << ": the middle was not drawn apart";
        }
    }
    // A frame cleared after one that drew a middle apart is cleared throughout.
    RefPtr<Node> empty(Node::create());
    const Image cleared = drawFrame(empty.get(), {0, 1, 0, 1});
    for (Vec2 point : {Vec2(1, 1), Vec2(160, 240), Vec2(319, 479), Vec2(5, 470)})
        EXPECT_TRUE(near(at(cleared, point.x, point.y), kGreen, 0)) << point.x << ", " << point.y;
}

}  // namespace
