/*
 * Turns a texture and a rectangle of it into four coloured vertices and hands them to the
 * renderer. The create functions go through the init functions, which also make the rectangle's
 * size the node's content size. Setters leave the vertices alone and raise quadDirty_; draw calls
 * updateQuad, which rebuilds them if the flag is up or the transform, colour or opacity differ
 * from the copies kept at the last build. A null texture is an allowed state in which draw does
 * nothing.
 */
#include "engine/scene/Sprite.h"

#include <utility>

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

// --- SpriteFrame ---

SpriteFrame* SpriteFrame::create(const std::string& file) {
    Texture2D* texture = TextureCache::instance().addImage(file);
    if (!texture) return nullptr;
    Size size = texture->getContentSize();
    return create(texture, Rect(0, 0, size.width, size.height));
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    auto* frame = new SpriteFrame();
    return autoreleasedIfInitialised(frame, frame->init(texture, rect));
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect) {
    if (!texture) return false;
    texture_ = texture;
    rect_ = rect;
    return true;
}

// --- Sprite ---

namespace {

Rect fullRect(const Texture2D* texture) {
    if (!texture) return Rect();
    Size size = texture->getContentSize();
    return Rect(0, 0, size.width, size.height);
}

}  // namespace

Sprite* Sprite::create(const std::string& file) {
    auto* sprite = new Sprite();
    return autoreleasedIfInitialised(sprite, sprite->initWithFile(file));
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    Texture2D* texture = TextureCache::instance().addImage(file);
    auto* sprite = new Sprite();
    // Without a texture the rectangle is dropped, so the sprite has size zero and a later
    // setTexture finds it empty and takes the whole picture.
    return autoreleasedIfInitialised(sprite, sprite->initWithTexture(texture, texture ? rect : Rect()));
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return texture ? createWithTexture(texture, fullRect(texture)) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture) return nullptr;
    auto* sprite = new Sprite();
    return autoreleasedIfInitialised(sprite, sprite->initWithTexture(texture, rect));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return frame ? createWithTexture(frame->getTexture(), frame->getRect()) : nullptr;
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    blend_ = BlendFunc::premultiplied();
    quadDirty_ = true;
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (!init()) return false;
    // Assigned directly, because setTexture would see the empty rectangle of a new sprite and size
    // it to the whole picture first. Null is accepted.
    texture_ = texture;
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    Texture2D* texture = TextureCache::instance().addImage(file);  // reports a missing file
    return initWithTexture(texture, fullRect(texture));
}

// A null texture leaves rectangle and size as they were. Only a rectangle empty in both directions
// counts as unset: 0 x 0 with a first texture of 64 x 32 becomes (0, 0, 64, 32), while 0 x 10 is
// kept.
void Sprite::setTexture(Texture2D* texture) {
    if (texture == texture_.get()) return;
    texture_ = texture;
    // A sprite made without a texture takes the whole of its first one.
    if (rect_.size.width <= 0 && rect_.size.height <= 0 && texture) setTextureRect(fullRect(texture));
    quadDirty_ = true;
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize(rect.size);
    quadDirty_ = true;
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    // The rectangle is set last, so the frame's own one replaces whatever setTexture kept or
    // filled in.
    setTexture(frame->getTexture());
    setTextureRect(frame->getRect());
}

// Compares contents, not the frame object: two frames with the same texture and equal rectangles
// both count as displayed.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_;
}

void Sprite::setFlipX(bool flip) {
    if (flip != flipX_) quadDirty_ = true;
    flipX_ = flip;
}

void Sprite::setFlipY(bool flip) {
    if (flip != flipY_) quadDirty_ = true;
    flipY_ = flip;
}

void Sprite::updateQuad(const AffineTransform& m) {
    if (!quadDirty_ && m == quadTransform_ && color_ == quadColor_ && opacity_ == quadOpacity_) return;
    quadTransform_ = m;
    quadColor_ = color_;
    quadOpacity_ = opacity_;
    quadDirty_ = false;

    const float w = rect_.size.width;
    const float h = rect_.size.height;
    // Corners in node space: (0,0) (w,0) (0,h) (w,h).
    const float xs[4] = {0, w, 0, w};
    const float ys[4] = {0, 0, h, h};

    // Texture rectangles are measured from the top-left of the image, rows top to bottom.
    float u0 = 0, u1 = 0, vTop = 0, vBottom = 0;
    // Positions become fractions of the texture: a rectangle at x 32, 32 wide, on a texture 128
    // wide gives u from 0.25 to 0.5. A texture of zero size keeps the zeros, which avoids a
    // division by zero.
    if (texture_) {
        Size ts = texture_->getContentSize();
        if (ts.width > 0 && ts.height > 0) {
            u0 = rect_.origin.x / ts.width;
            u1 = (rect_.origin.x + w) / ts.width;
            vTop = rect_.origin.y / ts.height;
            vBottom = (rect_.origin.y + h) / ts.height;
        }
    }
    // Mirroring swaps texture coordinates only, so the corners keep their places and their order
    // in quad_.
    if (flipX_) std::swap(u0, u1);
    if (flipY_) std::swap(vTop, vBottom);
    const float us[4] = {u0, u1, u0, u1};
    // v grows downwards in the image, so the two corners at y = 0 take the rectangle's bottom
    // edge.
    const float vs[4] = {vBottom, vBottom, vTop, vTop};

    // The texture holds premultiplied pixels: with a premultiplying blend opacity scales all four
    // channels of the vertex colour; other blends get straight colour.
    const Color4B c = vertexColor(color_, opacity_, blend_);
    for (int i = 0; i < 4; ++i) {
        Vertex& v = quad_[i];
        v.x = m.a * xs[i] + m.c * ys[i] + m.tx;
        v.y = m.b * xs[i] + m.d * ys[i] + m.ty;
        v.r = c.r;
        v.g = c.g;
        v.b = c.b;
        v.a = c.a;
        v.u = us[i];
        v.v = vs[i];
    }
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!texture_) return;
    // Must come before the outside test, which reads the corners built here.
    updateQuad(nodeToWorld);
    // A sprite off the target draws nothing; leaving it out also keeps it from splitting the
    // batches of the sprites that are seen (a scrolling road keeps hundreds off-screen).
    if (renderer.isOutsideTarget(quad_)) return;
    renderer.drawQuads(texture_.get(), blend_, quad_, 1, ShaderKind::Textured);
}

}  // namespace engine
