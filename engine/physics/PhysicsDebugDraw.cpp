/*
 * Turns the callbacks Box2D makes while a world draws its debug data into untextured coloured
 * quads and triangles for the renderer. drawWorld keeps the renderer and the node's transform for
 * the length of one call, and the world calls the Draw methods back before that call returns.
 * Outside it the renderer pointer is null, so line and fill draw nothing. The Draw methods convert
 * metres with toWorld first, so line, outline and fill work purely in world points.
 */
#include "engine/physics/PhysicsDebugDraw.h"

#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine::physics {
namespace {

// Sides of the polygon that stands in for a circle, 22.5 degrees each. It also sizes the arrays
// circlePoints writes to.
constexpr int kCircleSegments = 16;
// Fills are drawn half as opaque as their outlines, so overlapping shapes stay readable.
constexpr float kFillAlpha = 0.5f;

// Channels are clamped to 0..1 and rounded to the nearest byte: 0.5 gives 127.5 + 0.5 = 128. The
// alpha scale applies before the clamp.
Color4B toColor(const b2Color& c, float alphaScale = 1.0f) {
    auto byte = [](float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return Color4B{byte(c.r), byte(c.g), byte(c.b), byte(c.a * alphaScale)};
}

Vertex vertexAt(Vec2 p, Color4B c) { return Vertex{p.x, p.y, c.r, c.g, c.b, c.a, 0, 0}; }

}  // namespace

// A ratio that is zero, negative or NaN falls back to one point per metre.
PhysicsDebugDraw::PhysicsDebugDraw(float pointsPerMetre) : ptm_(pointsPerMetre > 0 ? pointsPerMetre : 1.0f) {}

void PhysicsDebugDraw::drawWorld(b2World& world, Renderer& renderer, const AffineTransform& toWorld) {
    renderer_ = &renderer;
    toWorld_ = toWorld;
    primitives_ = 0;
    world.DebugDraw();
    renderer_ = nullptr;
}

Vec2 PhysicsDebugDraw::toWorld(const b2Vec2& metres) const {
    // The ratio applies before the transform: at 32 points per metre, (2, 1) becomes (64, 32) in
    // the node's space, then a world point.
    return toWorld_.apply(Vec2(metres.x * ptm_, metres.y * ptm_));
}

void PhysicsDebugDraw::line(Vec2 a, Vec2 b, Color4B color, float width) {
    if (!renderer_) return;
    const Vec2 d = b - a;
    const float length = d.length();
    // Coinciding ends have no direction, and the normal below divides by the length.
    if (length <= 0) return;
    // The direction turned a quarter and scaled to half the width: for d = (10, 0) and width 1, n
    // is (0, 0.5).
    const Vec2 n = Vec2(-d.y, d.x) * (0.5f * width / length);
    // The corners run in a zigzag, both ends of one side and then both of the other, not round the
    // edge.
    const Vertex quad[4] = {vertexAt(a - n, color), vertexAt(b - n, color), vertexAt(a + n, color),
                            vertexAt(b + n, color)};
    renderer_->drawQuads(nullptr, BlendFunc::straight(), quad, 1, ShaderKind::Colored);
}

void PhysicsDebugDraw::outline(const Vec2* points, int count, Color4B color) {
    // The modulo joins the last point back to the first.
    for (int i = 0; i < count; ++i) line(points[i], points[(i + 1) % count], color);
}

void PhysicsDebugDraw::fill(const Vec2* points, int count, Color4B color) {
    // The count check also keeps `count - 2` from going negative before its cast to size_t.
    if (!renderer_ || count < 3) return;
    std::vector<Vertex> vertices;
    vertices.reserve(size_t(count));
    for (int i = 0; i < count; ++i) vertices.push_back(vertexAt(points[i], color));
    std::vector<uint16_t> indices;
    indices.reserve(size_t(count - 2) * 3);
    // Each triangle shares point 0: four points give 0,1,2 and 0,2,3.
    for (int i = 1; i + 1 < count; ++i) {
        indices.push_back(0);
        indices.push_back(uint16_t(i));
        indices.push_back(uint16_t(i + 1));
    }
    renderer_->drawTriangles(nullptr, BlendFunc::straight(), vertices.data(), vertices.size(), indices.data(),
                             indices.size(), ShaderKind::Colored);
}

void PhysicsDebugDraw::circlePoints(const b2Vec2& center, float radius, Vec2* out) const {
    for (int i = 0; i < kCircleSegments; ++i) {
        const float a = 2.0f * kPi * float(i) / float(kCircleSegments);
        out[i] = toWorld(b2Vec2(center.x + radius * std::cos(a), center.y + radius * std::sin(a)));
    }
}

void PhysicsDebugDraw::DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) {
    ++primitives_;
    std::vector<Vec2> points;
    for (int32 i = 0; i < vertexCount; ++i) points.push_back(toWorld(vertices[i]));
    outline(points.data(), int(points.size()), toColor(color));
}

void PhysicsDebugDraw::DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) {
    ++primitives_;
    std::vector<Vec2> points;
    for (int32 i = 0; i < vertexCount; ++i) points.push_back(toWorld(vertices[i]));
    // The fill goes first so that the outline lies on top of it.
    fill(points.data(), int(points.size()), toColor(color, kFillAlpha));
    outline(points.data(), int(points.size()), toColor(color));
}

void PhysicsDebugDraw::DrawCircle(const b2Vec2& center, float radius, const b2Color& color) {
    ++primitives_;
    Vec2 points[kCircleSegments];
    circlePoints(center, radius, points);
    outline(points, kCircleSegments, toColor(color));
}

void PhysicsDebugDraw::DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) {
    ++primitives_;
    Vec2 points[kCircleSegments];
    circlePoints(center, radius, points);
    fill(points, kCircleSegments, toColor(color, kFillAlpha));
    outline(points, kCircleSegments, toColor(color));
    // The radius along the body's axis shows how the body has turned.
    line(toWorld(center), toWorld(center + radius * axis), toColor(color));
}

void PhysicsDebugDraw::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) {
    ++primitives_;
    line(toWorld(p1), toWorld(p2), toColor(color));
}

void PhysicsDebugDraw::DrawTransform(const b2Transform& xf) {
    ++primitives_;
    // Half a metre along each axis of the frame: x red, y green.
    constexpr float kAxis = 0.5f;
    const Vec2 origin = toWorld(xf.p);
    line(origin, toWorld(xf.p + kAxis * xf.q.GetXAxis()), Color4B{255, 0, 0, 255});
    line(origin, toWorld(xf.p + kAxis * xf.q.GetYAxis()), Color4B{0, 255, 0, 255});
}

void PhysicsDebugDraw::DrawPoint(const b2Vec2& p, float size, const b2Color& color) {
    ++primitives_;
    // `size` is in pixels as the world asks for it; drawn as a square of that many points.
    const Vec2 c = toWorld(p);
    const float h = std::max(size, 1.0f) * 0.5f;
    // The offsets are added after the conversion, so the node's scale and rotation do not affect
    // the square.
    const Vec2 square[4] = {c + Vec2(-h, -h), c + Vec2(h, -h), c + Vec2(h, h), c + Vec2(-h, h)};
    fill(square, 4, toColor(color));
}

}  // namespace engine::physics
