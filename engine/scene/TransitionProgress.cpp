/*
 * Draws one scene whole and lays a picture of the other over it, cut to a part that follows the
 * progress p. drawScenes picks the two roles from style_, captures the upper scene into captured_
 * and shows it through wipe_, which is built on the first frame that has a picture and kept for
 * later ones. shapeWipe sets its form once; after that the percentage does the work.
 */
#include "engine/scene/TransitionProgress.h"

#include "engine/render/RenderTexture.h"
#include "engine/ui/ProgressTimer.h"

namespace engine {

TransitionProgress* TransitionProgress::create(float duration, Scene* incoming, Style style) {
    auto* t = new TransitionProgress();
    t->style_ = style;
    return autoreleasedIfInitialised(t, t->initWithDuration(duration, incoming));
}

// Defined here, where ProgressTimer is a complete type, as releasing the RefPtr member needs.
TransitionProgress::~TransitionProgress() = default;

void TransitionProgress::shapeWipe(ProgressTimer& wipe) const {
    wipe.setAnchorPoint(Vec2(0, 0));
    wipe.setPosition(0, 0);
    switch (style_) {
        case Style::RadialCW: case Style::RadialCCW:
            wipe.setType(ProgressTimer::Type::Radial);
            wipe.setMidpoint(Vec2(0.5f, 0.5f));
            wipe.setReverseDirection(style_ == Style::RadialCCW);
            break;
        case Style::Horizontal:
            wipe.setType(ProgressTimer::Type::Bar);
            wipe.setMidpoint(Vec2(0, 0.5f));
            wipe.setBarChangeRate(Vec2(1, 0));
            break;
        case Style::Vertical:
            wipe.setType(ProgressTimer::Type::Bar);
            wipe.setMidpoint(Vec2(0.5f, 0));
            wipe.setBarChangeRate(Vec2(0, 1));
            break;
        case Style::InOut: case Style::OutIn:
            wipe.setType(ProgressTimer::Type::Bar);
            wipe.setMidpoint(Vec2(0.5f, 0.5f));
            wipe.setBarChangeRate(Vec2(1, 1));
            break;
    }
}

void TransitionProgress::drawScenes(Renderer& renderer, const AffineTransform& parentToWorld, float p) {
    // Every wipe but the outside-in one grows the incoming scene over the outgoing one; that one
    // shrinks the outgoing scene over the incoming one.
    const bool growIn = style_ != Style::OutIn;
    Scene* under = growIn ? getOutScene() : getInScene();
    Scene* over = growIn ? getInScene() : getOutScene();
    drawScene(under, renderer, parentToWorld);
    RenderTexture* picture = capture(over, renderer, captured_);
    // Without a picture there is nothing to wipe: where the outgoing scene lies underneath, the
    // transition becomes a plain cut at p = 0.5.
    if (!picture) {
        if (p >= 0.5f) drawScene(getInScene(), renderer, parentToWorld);
        return;
    }
    if (!wipe_) {
        wipe_.reset(ProgressTimer::create(picture->getSprite()));
        if (!wipe_) return;
        shapeWipe(*wipe_);
    }
    // At p = 0.25 a growing wipe is set to 25 percent, while OutIn still shows 75 percent of the
    // outgoing scene.
    wipe_->setPercentage((growIn ? p : 1 - p) * 100);
    wipe_->visit(renderer, parentToWorld, true);
}

}  // namespace engine
