#pragma once
// The Box2D world of a physics minigame (FallDown, SumOn): 32 points per metre, a static ground
// body at the origin that carries the edges, and a fixed time step, so that the world advances
// the same way at any frame rate and a seeded script plays the same game on any machine.

#include <box2d/box2d.h>

#include <memory>

#include "engine/base/Types.h"
#include "engine/physics/FixedStep.h"

class MiniGameWorld {
public:
    static constexpr float kPointsPerMetre = 32;

    MiniGameWorld(const b2Vec2& gravity, bool allowSleeping);
    // Bodies go with the world: the sprites bound to them forget them first.
    ~MiniGameWorld();
    MiniGameWorld(const MiniGameWorld&) = delete;
    MiniGameWorld& operator=(const MiniGameWorld&) = delete;

    b2World& world() { return *world_; }
    b2Body* ground() const { return ground_; }

    // An edge fixture on the ground body between two design points (converted to points, then
    // metres): friction 0.2, restitution 0, density 0, category 1, mask 0xFFFF, the given group.
    b2Fixture* createEdge(float x1, float y1, float x2, float y2, int16 group);

    // A fixture of the shape with the games' collision filter: category 1, mask 0xFFFF, the
    // given group.
    static b2FixtureDef fixtureDef(const b2Shape& shape, float friction, float restitution, float density,
                                   int16 group = 0);
    // A body of the type at (x, y) points.
    b2Body* createBody(b2BodyType type, const engine::Vec2& points, bool bullet = false);

    // How many fixed steps this frame's time brings; step() runs one of them.
    int stepsFor(float dt) { return stepper_.advance(dt); }
    void step(int32 velocityIterations, int32 positionIterations);
    static float stepSeconds() { return float(engine::physics::FixedStep::kDefaultStep); }

    static b2Vec2 toMetres(const engine::Vec2& points) {
        return b2Vec2(points.x / kPointsPerMetre, points.y / kPointsPerMetre);
    }
    static engine::Vec2 toPoints(const b2Vec2& metres) {
        return engine::Vec2(metres.x * kPointsPerMetre, metres.y * kPointsPerMetre);
    }

private:
    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;
    engine::physics::FixedStep stepper_;
};
