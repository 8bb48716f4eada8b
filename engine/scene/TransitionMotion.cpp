#include "engine/scene/TransitionMotion.h"

#include <cmath>

namespace engine {
namespace {

using Style = TransitionMotion::Style;

// Where a scene is drawn at some moment: a transform of the window, or not at all.
struct Placement {
    bool shown = true;
    AffineTransform transform;
};
struct Frame {
    Placement out, in;  // the incoming scene is drawn over the outgoing one
};

// Scaled by `scale` and turned by `degrees` (clockwise) about `pivot`, then moved by `offset`.
AffineTransform about(Vec2 pivot, float scale, float degrees, Vec2 offset) {
    const float cs = std::cos(degToRad(degrees)), sn = std::sin(degToRad(degrees));
    const AffineTransform turn{cs * scale, -sn * scale, sn * scale, cs * scale, 0, 0};
    return AffineTransform::concat(AffineTransform::concat(AffineTransform::translation(-pivot.x, -pivot.y), turn),
                                   AffineTransform::translation(pivot.x + offset.x, pivot.y + offset.y));
}

Placement moved(Vec2 offset) { return Placement{true, AffineTransform::translation(offset.x, offset.y)}; }
Placement hidden() { return Placement{false, AffineTransform::identity()}; }
// A scale this small shows nothing: the scene is left out.
Placement zoomed(Vec2 pivot, float scale, float degrees, Vec2 offset = Vec2()) {
    if (scale < 1e-3f) return hidden();
    return Placement{true, about(pivot, scale, degrees, offset)};
}

// The side a scene comes in from, as a whole window's offset.
Vec2 side(Style style, Size w) {
    switch (style) {
        case Style::MoveInL: case Style::SlideInL: return Vec2(-w.width, 0);
        case Style::MoveInR: case Style::SlideInR: return Vec2(w.width, 0);
        case Style::MoveInT: case Style::SlideInT: return Vec2(0, w.height);
        default: return Vec2(0, -w.height);
    }
}

Frame rotoZoom(float p, Vec2 centre) {
    constexpr float kTurns = 720;
    if (p < 0.5f) {
        const float q = 2 * p;
        return Frame{zoomed(centre, 1 - q, kTurns * q), hidden()};
    }
    const float q = 2 * p - 1;
    return Frame{hidden(), zoomed(centre, q, -kTurns * (1 - q))};
}

Frame jumpZoom(float p, Size w) {
    const Vec2 centre(w.width / 2, w.height / 2);
    constexpr float kSmall = 0.5f;
    if (p < 0.25f) return Frame{zoomed(centre, 1 - (1 - kSmall) * p / 0.25f, 0), hidden()};
    if (p > 0.75f) return Frame{hidden(), zoomed(centre, kSmall + (1 - kSmall) * (p - 0.75f) / 0.25f, 0)};
    // Both jump once, a quarter of the window's width high: the outgoing one away to the left,
    // the incoming one in from the right.
    const float f = (p - 0.25f) / 0.5f;
    const float lift = w.width / 4 * 4 * f * (1 - f);
    return Frame{zoomed(centre, kSmall, 0, Vec2(-w.width * f, lift)),
                 zoomed(centre, kSmall, 0, Vec2(w.width * (1 - f), lift))};
}

Frame frameAt(Style style, float p, Size w) {
    const Vec2 centre(w.width / 2, w.height / 2);
    const float e = TransitionScene::easeOut(p);
    switch (style) {
        case Style::MoveInL: case Style::MoveInR: case Style::MoveInT: case Style::MoveInB:
            return Frame{moved(Vec2()), moved(side(style, w) * (1 - e))};
        case Style::SlideInL: case Style::SlideInR: case Style::SlideInT: case Style::SlideInB:
            return Frame{moved(side(style, w) * -e), moved(side(style, w) * (1 - e))};
        case Style::ShrinkGrow:
            return Frame{zoomed(Vec2(w.width * 2 / 3, centre.y), 1 - e, 0), zoomed(Vec2(w.width / 3, centre.y), e, 0)};
        case Style::RotoZoom: return rotoZoom(p, centre);
        case Style::JumpZoom: return jumpZoom(p, w);
    }
    return Frame{};
}

}  // namespace

TransitionMotion* TransitionMotion::create(float duration, Scene* incoming, Style style) {
    auto* t = new TransitionMotion();
    t->style_ = style;
    return autoreleasedIfInitialised(t, t->initWithDuration(duration, incoming));
}

void TransitionMotion::drawScenes(Renderer& renderer, const AffineTransform& parentToWorld, float p) {
    const Frame f = frameAt(style_, p, window());
    if (f.out.shown) drawScene(getOutScene(), renderer, parentToWorld, f.out.transform);
    if (f.in.shown) drawScene(getInScene(), renderer, parentToWorld, f.in.transform);
}

}  // namespace engine
