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

}  // namespace
