#pragma once
// Draws a Box2D world's debug data with the engine's renderer: fixture shapes (filled and
// outlined), joints, bounding boxes, broad-phase pairs and centres of mass, as the world's
// flags ask (SetFlags with b2Draw's bits). Positions in metres become points through the
// points-per-metre ratio, then world points through the transform of the node that draws.
//
//   engine::physics::PhysicsDebugDraw drawer(32);        // 32 points per metre
//   world.SetDebugDraw(&drawer);
//   drawer.SetFlags(b2Draw::e_shapeBit | b2Draw::e_aabbBit);
//   // in a node's draw(renderer, nodeToWorld):
//   drawer.drawWorld(world, renderer, nodeToWorld);

#include <box2d/b2_draw.h>

#include "engine/base/Types.h"

class b2World;

namespace engine {
class Renderer;
}

namespace engine::physics {

class PhysicsDebugDraw : public b2Draw {
public:
    explicit PhysicsDebugDraw(float pointsPerMetre);

    // Runs the world's debug drawing into the renderer; `toWorld` maps the drawing node's points
    // to world points. The drawer must be the world's debug draw (SetDebugDraw).
    void drawWorld(b2World& world, Renderer& renderer, const AffineTransform& toWorld);

    float pointsPerMetre() const { return ptm_; }
    // Primitives (polygons, circles, segments, transforms, points) of the last drawWorld.
    unsigned primitiveCount() const { return primitives_; }

    void DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
    void DrawTransform(const b2Transform& xf) override;
    void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;

private:
    Vec2 toWorld(const b2Vec2& metres) const;
    // A line one point wide between two world points.
    void line(Vec2 a, Vec2 b, Color4B color, float width = 1.0f);
    void outline(const Vec2* points, int count, Color4B color);
    // A convex polygon as a triangle fan.
    void fill(const Vec2* points, int count, Color4B color);
    void circlePoints(const b2Vec2& center, float radius, Vec2* out) const;

    float ptm_;
    Renderer* renderer_ = nullptr;
    AffineTransform toWorld_;
    unsigned primitives_ = 0;
};

}  // namespace engine::physics
