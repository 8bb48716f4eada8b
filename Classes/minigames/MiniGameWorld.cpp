/*
 * Wraps a Box2D world for the physics minigames: callers give positions in points, and bodies and
 * edges are created in metres. Edges hang on one static ground body made with the world, and each
 * call to step advances it by the same fixed time.
 */
#include "minigames/MiniGameWorld.h"

#include "minigames/PhysicsSprite.h"
#include "shell/ScreenMetrics.h"

MiniGameWorld::MiniGameWorld(const b2Vec2& gravity, bool allowSleeping) : world_(std::make_unique<b2World>(gravity)) {
    world_->SetAllowSleeping(allowSleeping);
    world_->SetContinuousPhysics(true);
    b2BodyDef groundDef;
    groundDef.position.Set(0, 0);
    ground_ = world_->CreateBody(&groundDef);
}

// This body runs before world_ is destroyed, so the list can still be walked. Bodies without a
// PhysicsSprite, such as the ground, fail the cast and are skipped.
MiniGameWorld::~MiniGameWorld() {
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
        if (auto* sprite = dynamic_cast<PhysicsSprite*>(PhysicsSprite::nodeOf(body))) sprite->forgetBody();
    }
}

// The definition only points at the shape, which must stay alive until CreateFixture has copied
// it.
b2FixtureDef MiniGameWorld::fixtureDef(const b2Shape& shape, float friction, float restitution, float density,
                                       int16 group) {
    b2FixtureDef def;
    def.shape = &shape;
    def.friction = friction;
    def.restitution = restitution;
    def.density = density;
    def.filter.categoryBits = 1;
    def.filter.maskBits = 0xFFFF;
    def.filter.groupIndex = group;
    return def;
}

b2Body* MiniGameWorld::createBody(b2BodyType type, const engine::Vec2& points, bool bullet) {
    b2BodyDef def;
    def.type = type;
    def.position = toMetres(points);
    def.bullet = bullet;
    return world_->CreateBody(&def);
}

b2Fixture* MiniGameWorld::createEdge(float x1, float y1, float x2, float y2, int16 group) {
    b2EdgeShape edge;
    edge.SetTwoSided(toMetres(metrics::designPoint(x1, y1)), toMetres(metrics::designPoint(x2, y2)));
    const b2FixtureDef def = fixtureDef(edge, 0.2f, 0, 0, group);
    return ground_->CreateFixture(&def);
}

void MiniGameWorld::step(int32 velocityIterations, int32 positionIterations) {
    world_->Step(stepSeconds(), velocityIterations, positionIterations);
}
