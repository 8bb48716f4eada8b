#include "portrait/StampPass.h"

#include "engine/render/Renderer.h"

namespace paint {

StampPass::StampPass(engine::RenderTexture* canvas) : canvas_(canvas) {
    if (!canvas_ || canvas_->isBegun()) return;
    canvas_->begin();
    open_ = canvas_->isBegun();
}

StampPass::~StampPass() {
    if (open_) canvas_->end();
}

void StampPass::stamp(engine::Node* sprite, engine::Vec2 point) {
    engine::Renderer* renderer = engine::Renderer::current();
    if (!open_ || !sprite || !renderer) return;
    sprite->setPosition(point);
    // The canvas covers the window, so the canvas's coordinates are window points: the stamp is
    // drawn as if it stood at the top of the tree.
    sprite->visit(*renderer, engine::AffineTransform::identity(), true);
    ++count_;
}

}  // namespace paint
