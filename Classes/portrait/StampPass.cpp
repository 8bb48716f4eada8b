#include "portrait/StampPass.h"

#include <algorithm>

namespace paint {

StampPass::StampPass(engine::RenderTexture* canvas) : canvas_(canvas) {
    if (!canvas_ || canvas_->isBegun() || !engine::Renderer::current()) return;
    canvas_->begin();
    open_ = canvas_->isBegun();
}

StampPass::~StampPass() {
    submit();
    if (open_) canvas_->end();
}

StampPass::Look StampPass::lookOf(const engine::Sprite* s) {
    return Look{s->getTexture(), s->getBlendFunc(), s->getTextureRect(), s->getAnchorPoint(), s->getScaleX(),
                s->getScaleY(), s->getRotation(), s->getSkewX(), s->getSkewY(), s->isFlipX(), s->isFlipY()};
}

void StampPass::stamp(engine::Sprite* sprite, engine::Vec2 point) {
    if (!open_ || !sprite || !sprite->isVisible() || !sprite->getTexture()) return;
    ++count_;
    const Look look = lookOf(sprite);
    if (sprite != sprite_ || !(look == look_)) {
        // A new sprite or a new look: draw it once in full, as the tree would, and keep its quad.
        submit();
        if (sprite_) sprite_->setPosition(last_);
        sprite->setPosition(point);
        // The canvas covers the window, so its coordinates are window points: the stamp is drawn
        // as if it stood at the top of the tree.
        sprite->visit(*engine::Renderer::current(), engine::AffineTransform::identity(), true);
        sprite_ = sprite;
        look_ = look;
        origin_ = last_ = point;
        std::copy(sprite->quad(), sprite->quad() + 4, corners_);
        return;
    }
    // The same look elsewhere: the quad moved by the offset, in the sprite's colour of now.
    const engine::Vec2 offset = point - origin_;
    const engine::Color4B c = engine::vertexColor(sprite->getColor(), sprite->getOpacity(), look.blend);
    for (const engine::Vertex& corner : corners_) {
        queued_.push_back(engine::Vertex{corner.x + offset.x, corner.y + offset.y, c.r, c.g, c.b, c.a, corner.u, corner.v});
    }
    last_ = point;
}

void StampPass::submit() {
    if (sprite_ && !queued_.empty()) {
        engine::Renderer::current()->drawQuads(look_.texture, look_.blend, queued_.data(), queued_.size() / 4);
    }
    queued_.clear();
    if (sprite_) sprite_->setPosition(last_);
}

}  // namespace paint
