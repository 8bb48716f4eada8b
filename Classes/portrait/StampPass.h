#pragma once
// One opening of a drawing canvas: the canvas is begun when the pass is made and ended when it
// goes, and every stamp in between moves one reused sprite to a point and draws it there.
// Stamps of the same picture and blend join one batch, so a pass of hundreds of stamps is one
// draw call, and no node is made per stamp.
//
//   {
//       paint::StampPass pass(canvas);
//       for (Vec2 p : points) pass.stamp(brush, p);
//   }

#include "engine/base/Types.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Sprite.h"

namespace paint {

class StampPass {
public:
    explicit StampPass(engine::RenderTexture* canvas);
    ~StampPass();
    StampPass(const StampPass&) = delete;
    StampPass& operator=(const StampPass&) = delete;

    // Moves the sprite to the point (the canvas's own coordinates) and draws it into the canvas.
    // Nothing is drawn when the canvas could not be begun (no GL context).
    void stamp(engine::Node* sprite, engine::Vec2 point);
    // How many stamps this pass drew.
    int count() const { return count_; }

private:
    engine::RenderTexture* canvas_;
    bool open_ = false;
    int count_ = 0;
};

}  // namespace paint
