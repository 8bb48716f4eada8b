/*
 * Ties a sprite to its Box2D body through the body's user data and copies place and angle from the
 * body before each draw.
 */
#include "minigames/PhysicsSprite.h"

#include "minigames/MiniGameWorld.h"


engine::Node* PhysicsSprite::nodeOf(b2Body* body) {
    return body ? reinterpret_cast<engine::Node*>(body->GetUserData().pointer) : nullptr;
}

void PhysicsSprite::bind(b2Body* body, engine::Node* node) {
    if (body) body->GetUserData().pointer = reinterpret_cast<uintptr_t>(node);
}

void PhysicsSprite::destroyBody() {
    if (!body_) return;
    // Cleared first, because DestroyBody can end contacts and a contact listener calling nodeOf
    // then gets null.
    bind(body_, nullptr);
    body_->GetWorld()->DestroyBody(body_);
    body_ = nullptr;
}

void PhysicsSprite::syncFromBody() {
    if (!body_) return;
    setPosition(MiniGameWorld::toPoints(body_->GetPosition()));
    // Box2D counts radians counter-clockwise, hence the minus: a body at +π/2 shows as -90
    // degrees.
    setRotation(-engine::radToDeg(body_->GetAngle()));
}

void PhysicsSprite::visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld, bool parentDirty) {
    syncFromBody();
    Sprite::visit(renderer, parentToWorld, parentDirty);
}
