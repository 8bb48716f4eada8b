#pragma once
// The designer's two full-window canvases, the glow canvas and the paint canvas, live in one
// render target: the glow canvas in its lower part, the paint canvas in its upper part, a margin
// apart so that no stamp drawn at a window point of one reaches into the other. A stroke that
// draws into both is then one rendering pass, in which the renderer fills both canvases side by
// side rather than one after the other.
//
// Each canvas is the sprite that shows its part of the target over the window; stamps go to
// toTarget(point) of the canvas they are meant for (see StampPass).

#include "engine/base/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Sprite.h"

namespace paint {

class Canvas : public engine::Sprite {
public:
    // The target both canvases share: window wide, two windows and the margin high.
    static engine::RenderTexture* createTarget(engine::Size window, float pixelsPerPoint);
    // The canvas kept in the target's lower (glow) or upper (paint) part, placed over the window.
    enum class Part { Lower, Upper };
    static Canvas* create(engine::RenderTexture* target, Part part, engine::Size window);

    // Where a window point of this canvas lies in the target.
    engine::Vec2 toTarget(engine::Vec2 windowPoint) const { return windowPoint + engine::Vec2(0, offsetY_); }
    engine::RenderTexture* target() const { return target_.get(); }
    engine::Size getSizeInPoints() const { return getContentSize(); }
    // The canvas's pixels, upright, with straight alpha (empty without a GL context).
    engine::Image readPixels() const;

    // Wider than half of any stamp the designer draws (a sticker is 80 points across).
    static constexpr float kMargin = 64;

private:
    engine::RefPtr<engine::RenderTexture> target_;
    float offsetY_ = 0;
};

}  // namespace paint
