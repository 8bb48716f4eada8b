/*
 * Builds the visible part of a sprite as textured triangles and animates its percentage. The
 * setters store their value, clamped where it has a range, and mark the geometry dirty; vertices()
 * and indices() rebuild it on the next read, so several changes between two reads cost one
 * rebuild. The shape is worked out in a unit square with y upwards, and vertexAt() turns each
 * point into a position, colour and texture coordinate. The actions at the end drive the timer
 * through setPercentage().
 */
#include "engine/ui/ProgressTimer.h"

#include <algorithm>
#include <cmath>

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new ProgressTimer();
    return autoreleasedIfInitialised(timer, timer->initWithSprite(sprite));
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!sprite || !Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (!sprite) return;
    // The sprite is held but not added as a child: it supplies texture, rectangle, flips, opacity
    // and blending, and this node draws in its place.
    sprite_ = sprite;
    setContentSize(sprite->getContentSize());
    dirty_ = true;
}

void ProgressTimer::setType(Type type) {
    type_ = type;
    dirty_ = true;
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = std::clamp(percentage, 0.0f, 100.0f);
    dirty_ = true;
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    midpoint_ = Vec2(std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f));
    dirty_ = true;
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    barChangeRate_ = Vec2(std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f));
    dirty_ = true;
}

void ProgressTimer::setReverseDirection(bool reverse) {
    reverse_ = reverse;
    dirty_ = true;
}

void ProgressTimer::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    dirty_ = true;
}

void ProgressTimer::setColor(const Color3B& color) {
    Node::setColor(color);
    dirty_ = true;
}

const std::vector<Vertex>& ProgressTimer::vertices() const {
    if (dirty_) rebuild();
    return vertices_;
}

const std::vector<uint16_t>& ProgressTimer::indices() const {
    if (dirty_) rebuild();
    return indices_;
}

// n runs from (0, 0) at the lower left to (1, 1) at the upper right. The two opacities multiply:
// 128 and 128 give 64.25, rounded to 64.
Vertex ProgressTimer::vertexAt(Vec2 n) const {
    Vertex v{};
    v.x = n.x * size_.width;
    v.y = n.y * size_.height;
    // The timer's opacity and the sprite's together, coloured as sprites colour their quads.
    const auto op = uint8_t(std::lround(opacity_ * (sprite_ ? sprite_->getOpacity() : 255) / 255.0f));
    const Color4B c = vertexColor(color_, op, sprite_ ? sprite_->getBlendFunc() : BlendFunc());
    v.r = c.r;
    v.g = c.g;
    v.b = c.b;
    v.a = c.a;
    // Texture coordinates of the sprite's rectangle, measured like the sprite measures it (in the
    // texture's content size); v grows downwards in the texture.
    Texture2D* texture = sprite_ ? sprite_->getTexture() : nullptr;
    float tw = texture ? texture->getContentSize().width : 1;
    float th = texture ? texture->getContentSize().height : 1;
    Rect r = sprite_ ? sprite_->getTextureRect() : Rect(0, 0, 1, 1);
    // Keeps the divisions below from dividing by zero when the texture has no size.
    if (tw <= 0) tw = 1;
    if (th <= 0) th = 1;
    float fx = (sprite_ && sprite_->isFlipX()) ? 1 - n.x : n.x;
    float fy = (sprite_ && sprite_->isFlipY()) ? 1 - n.y : n.y;
    v.u = (r.origin.x + fx * r.size.width) / tw;
    // For a rectangle at y 10, height 20, in a texture 100 high, n.y = 0 gives 0.3 and n.y = 1
    // gives 0.1 when the sprite is not flipped.
    v.v = (r.origin.y + (1 - fy) * r.size.height) / th;
    return v;
}

namespace {

// Where the ray from `m` at `angle` (radians, clockwise from straight up) leaves the unit square.
Vec2 boundaryHit(Vec2 m, float angle) {
    float dx = std::sin(angle), dy = std::cos(angle);
    // t becomes the distance to the nearest side ahead of the ray. A direction almost parallel to
    // a side skips that side, which avoids a division by nearly zero. From (0.5, 0.5) at π/2 only
    // the right side counts: t = 0.5, hit (1, 0.5).
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (1 - m.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -m.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1 - m.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -m.y / dy);
    if (t > 1e8f) t = 0;
    return Vec2(std::clamp(m.x + dx * t, 0.0f, 1.0f), std::clamp(m.y + dy * t, 0.0f, 1.0f));
}

// The clockwise angle from straight up of the direction from m to p, in [0, 2π).
float clockwiseAngle(Vec2 m, Vec2 p) {
    // With x before y, atan2 measures from straight up, clockwise. From the centre, corner (1, 1)
    // gives π/4; (0, 0) gives -3π/4, which becomes 5π/4.
    float a = std::atan2(p.x - m.x, p.y - m.y);
    if (a < 0) a += 2 * kPi;
    return a;
}

}  // namespace

void ProgressTimer::rebuild() const {
    // Cleared before the early returns, so an empty result is cached as well.
    dirty_ = false;
    vertices_.clear();
    indices_.clear();
    float alpha = percentage_ / 100.0f;
    if (alpha <= 0 || !sprite_) return;

    if (type_ == Type::Bar) {
        Vec2 m = reverse_ ? Vec2(1 - midpoint_.x, 1 - midpoint_.y) : midpoint_;
        // At 25 % with rate (1, 0), lx = 0.25 and ly = 1. Midpoint x 0 then fills 0 to 0.25, x 0.5
        // fills 0.375 to 0.625, and x 0 reversed fills 0.75 to 1.
        float lx = 1 - barChangeRate_.x * (1 - alpha);
        float ly = 1 - barChangeRate_.y * (1 - alpha);
        if (lx <= 0 || ly <= 0) return;
        float x0 = m.x * (1 - lx), y0 = m.y * (1 - ly);
        Vec2 corners[4] = {{x0, y0}, {x0 + lx, y0}, {x0, y0 + ly}, {x0 + lx, y0 + ly}};
        for (Vec2 c : corners) vertices_.push_back(vertexAt(c));
        indices_ = {0, 1, 2, 2, 1, 3};
        return;
    }

    // Radial: a fan about the midpoint from twelve o'clock through the square's corners that the
    // sweep has passed, to where the sweep's edge meets the border.
    Vec2 m = midpoint_;
    float sweep = alpha * 2 * kPi;
    Vec2 top(m.x, 1);
    // Corners in clockwise order starting after twelve o'clock.
    const Vec2 cw[4] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    std::vector<Vec2> rim;
    rim.push_back(top);
    std::vector<std::pair<float, Vec2>> passed;
    for (Vec2 c : cw) {
        float a = clockwiseAngle(m, c);
        // A reversed sweep meets the corners at mirrored angles, hence the sort below. Angle 0
        // stays 0: that corner lies straight above the midpoint and is already in the rim as top.
        if (reverse_) a = (a == 0) ? 0 : 2 * kPi - a;
        passed.emplace_back(a, c);
    }
    std::sort(passed.begin(), passed.end(), [](auto& x, auto& y) { return x.first < y.first; });
    for (auto& [a, c] : passed)
        if (a > 0 && a < sweep) rim.push_back(c);
    // A full sweep closes on the exact starting point instead of a computed one.
    if (alpha >= 1) {
        rim.push_back(top);
    } else {
        rim.push_back(boundaryHit(m, reverse_ ? -sweep : sweep));
    }
    vertices_.push_back(vertexAt(m));
    for (Vec2 p : rim) vertices_.push_back(vertexAt(p));
    // Each triangle joins the midpoint, vertex 0, to two neighbouring rim points. Half a sweep
    // from the centre has the rim top, (1, 1), (1, 0), (0.5, 0), so three triangles.
    for (uint16_t i = 1; size_t(i) + 1 < vertices_.size(); ++i) {
        indices_.push_back(0);
        indices_.push_back(i);
        indices_.push_back(uint16_t(i + 1));
    }
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // This call must come before indices_ is read directly below, since it does any pending
    // rebuild.
    const auto& local = vertices();
    if (local.empty() || !sprite_ || !sprite_->getTexture()) return;
    // The transform works on a copy; the cached vertices stay in node space and serve the next
    // draw even if the node has moved.
    world_.assign(local.begin(), local.end());
    for (Vertex& v : world_) {
        Vec2 p = nodeToWorld.apply(Vec2(v.x, v.y));
        v.x = p.x;
        v.y = p.y;
    }
    renderer.drawTriangles(sprite_->getTexture(), sprite_->getBlendFunc(), world_.data(), world_.size(),
                           indices_.data(), indices_.size());
}

// --- actions ---

ProgressTo* ProgressTo::create(float duration, float percent) {
    return createInit<ProgressTo>(duration, percent);
}

bool ProgressTo::init(float duration, float percent) {
    to_ = percent;
    return initWithDuration(duration);
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The start is read when the action starts, not when it is created; a target of another type
    // is left alone.
    if (auto* timer = dynamic_cast<ProgressTimer*>(target)) from_ = timer->getPercentage();
}

void ProgressTo::update(float t) {
    // The setter clamps: going from 0 to 150, the timer is full at t = 2/3 and stays there.
    if (auto* timer = dynamic_cast<ProgressTimer*>(target_)) timer->setPercentage(lerp(from_, to_, t));
}

// Only the goal is copied; the clone reads its own start value from its target.
ProgressTo* ProgressTo::clone() const { return create(duration_, to_); }

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercent, float toPercent) {
    return createInit<ProgressFromTo>(duration, fromPercent, toPercent);
}

bool ProgressFromTo::init(float duration, float fromPercent, float toPercent) {
    from_ = fromPercent;
    to_ = toPercent;
    return initWithDuration(duration);
}

void ProgressFromTo::update(float t) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(target_)) timer->setPercentage(lerp(from_, to_, t));
}

ProgressFromTo* ProgressFromTo::clone() const { return create(duration_, from_, to_); }
ProgressFromTo* ProgressFromTo::reverse() const { return create(duration_, to_, from_); }

}  // namespace engine
