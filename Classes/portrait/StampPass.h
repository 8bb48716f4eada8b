#pragma once
// One opening of a drawing target: the target is begun when the pass is made and ended when it
// goes, and every stamp in between draws one reused sprite at a point of the target. No node is made per
// stamp, and the stamps of a sprite go to the renderer together, so a pass of hundreds of
// stamps is one draw call.
//
//   {
//       paint::StampPass pass(canvas);
//       for (Vec2 p : points) pass.stamp(brush, p);
//   }
//
// A stamp is the sprite's own picture (not its children) as the sprite stands when stamped:
// its colour may change from one stamp to the next (the rainbow pen's does); any other change
// of its look (picture, size, blend) is seen as well. After the pass the sprite stands at the
// last point it was stamped at.

#include <vector>

#include "engine/base/Types.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

namespace paint {

class StampPass {
public:
    explicit StampPass(engine::RenderTexture* canvas);
    ~StampPass();
    StampPass(const StampPass&) = delete;
    StampPass& operator=(const StampPass&) = delete;

    // Draws the sprite at the point (the target's own coordinates, in points).
    // Nothing is drawn when the canvas could not be begun (no GL context) or the sprite is hidden
    // or has no picture.
    void stamp(engine::Sprite* sprite, engine::Vec2 point);
    // How many stamps this pass drew.
    int count() const { return count_; }

private:
    // What a stamp's quad depends on besides its place and colour.
    struct Look {
        engine::Texture2D* texture = nullptr;
        engine::BlendFunc blend;
        engine::Rect rect;
        engine::Vec2 anchor;
        float scaleX = 0, scaleY = 0, rotation = 0, skewX = 0, skewY = 0;
        bool flipX = false, flipY = false;
        bool operator==(const Look&) const = default;
    };
    static Look lookOf(const engine::Sprite* sprite);
    // Hands the queued stamps to the renderer.
    void submit();

    engine::RenderTexture* canvas_;
    bool open_ = false;
    int count_ = 0;
    // The sprite being stamped: its quad as drawn at `origin_`, from which the next stamps are
    // moved copies.
    engine::Sprite* sprite_ = nullptr;
    Look look_;
    engine::Vec2 origin_;
    engine::Vertex corners_[4] = {};
    engine::Vec2 last_;
    std::vector<engine::Vertex> queued_;
};

}  // namespace paint
