#pragma once
// A FallDown ledge: a sprite bound to one static Box2D body with the ledge kind's box fixture.

#include "minigames/PhysicsSprite.h"

class MiniGameWorld;

class ObjectsSprite : public PhysicsSprite {
public:
    // A ledge sprite of the image, anchored at its centre (empty when the image is missing).
    static ObjectsSprite* create(const std::string& file);

    // A static body at (x, y) points with the box fixture of the ledge kind `name`
    // ("Level2_Hurdle1" .. "Level2_Hurdle4"): half-width W/1024 × k and half-height H/768 × 1.2
    // metres, friction 0.3, restitution 0.3, density 2, category 1, mask 0xFFFF, group 0; its
    // user data is this sprite. False for an unknown kind (no body is made).
    bool setBody(MiniGameWorld& world, float x, float y, const std::string& name);

    // The half-width factor k of a ledge kind (4, 3.8, 5, 1.3), 0 for an unknown one.
    static float halfWidthFactor(const std::string& name);

private:
    friend class PhysicsSprite;
    ObjectsSprite() = default;
};
