/*
 * Draws one scene at a time on a sheet that is turned afresh for each frame, changing scenes when
 * the sheet is edge-on.
 */
#include "engine/scene/TransitionFlip.h"

#include <cmath>

#include "engine/actions/ActionGrid3D.h"
#include "engine/render/Grid.h"

namespace engine {

TransitionFlip* TransitionFlip::create(float duration, Scene* incoming, Axis axis, bool zoom) {
    auto* t = new TransitionFlip();
    t->axis_ = axis;
    t->zoom_ = zoom;
    return autoreleasedIfInitialised(t, t->initWithDuration(duration, incoming));
}

TransitionFlip::~TransitionFlip() = default;

void TransitionFlip::drawScenes(Renderer& renderer, const AffineTransform& parentToWorld, float p) {
    const Size w = window();
    // One cell is enough, as the sheet stays flat; it is made at the first draw and kept.
    if (!sheet_) sheet_.reset(Grid3D::create(GridSize{1, 1}, Rect(0, 0, w.width, w.height)));
    const float e = easeInOut(p);
    const bool first = e < 0.5f;
    // 0 to 90 degrees for the outgoing scene, then -90 to 0 for the incoming one.
    const float degrees = first ? 180 * e : 180 * e - 180;
    // The sine is 0 at both ends and 1 in the middle, so the scale goes 1, 0.5, 1.
    const float scale = zoom_ ? 1 - 0.5f * std::sin(kPi * e) : 1;
    const Vec2 axis = axis_ == Axis::X ? Vec2(0, 1) : axis_ == Axis::Y ? Vec2(1, 0) : Vec2(w.width, w.height);
    turnSheet(*sheet_, degrees, axis, scale);
    drawThroughGrid(first ? getOutScene() : getInScene(), sheet_.get(), renderer, parentToWorld);
}

}  // namespace engine
