#pragma once
// A sprite bound to one Box2D body: it always shows the body's place and angle (position = body
// position × 32 points per metre, rotation = the body's angle, clockwise on screen), taken from
// the body whenever it is drawn or synced. The body's user data points back at the sprite.
// ObjectsSprite (FallDown's ledges) and AddBox (SumOn's number boxes) are the two kinds.

#include <box2d/box2d.h>

#include <string>

#include "engine/scene/Sprite.h"

class PhysicsSprite : public engine::Sprite {
public:
    b2Body* getBody() const { return body_; }
    // Destroys the body (its world must still exist) and forgets it; the sprite keeps the last
    // place and angle it showed.
    void destroyBody();
    // Drops the pointer only, for when the world goes away with its bodies.
    void forgetBody() { body_ = nullptr; }
    // Takes the body's place and angle now.
    void syncFromBody();
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld, bool parentDirty) override;

    // The sprite a body's user data points at, or null.
    static engine::Node* nodeOf(b2Body* body);
    static void bind(b2Body* body, engine::Node* node);

protected:
    PhysicsSprite() = default;
    // A new sprite of the class showing the whole image (empty when it cannot be loaded, as
    // engine::Sprite::create makes it).
    template <class T>
    static T* createWithFile(const std::string& file);

    b2Body* body_ = nullptr;
};

template <class T>
T* PhysicsSprite::createWithFile(const std::string& file) {
    T* sprite = new T();
    return engine::autoreleasedIfInitialised(sprite, sprite->initWithFile(file));
}
