/*
 * Gives a ledge sprite its static Box2D box. The name picks a half-width from a small table, the
 * window size scales it, and the sprite is then bound to the body and placed from it.
 */
#include "minigames/ObjectsSprite.h"

#include <string_view>

#include "minigames/MiniGameWorld.h"
#include "shell/ScreenMetrics.h"

namespace {

struct LedgeKind {
    std::string_view name;
    float halfWidth;  // times W/1024 metres
};

constexpr LedgeKind kLedgeKinds[] = {
    {"Level2_Hurdle1", 4.0f},
    {"Level2_Hurdle2", 3.8f},
    {"Level2_Hurdle3", 5.0f},
    {"Level2_Hurdle4", 1.3f},
};

// Every kind is 1.2 × H/768 metres half-high. (The ledge boxes use W/1024 and H/768, not the
// layout's W/768 and H/1024.)
constexpr float kHalfHeight = 1.2f;

}  // namespace

ObjectsSprite* ObjectsSprite::create(const std::string& file) { return createWithFile<ObjectsSprite>(file); }

// Zero marks an unknown name, which setBody refuses before it creates a body.
float ObjectsSprite::halfWidthFactor(const std::string& name) {
    for (const LedgeKind& kind : kLedgeKinds) {
        if (kind.name == name) return kind.halfWidth;
    }
    return 0;
}

bool ObjectsSprite::setBody(MiniGameWorld& world, float x, float y, const std::string& name) {
    const float k = halfWidthFactor(name);
    if (k <= 0) return false;
    const engine::Size win = metrics::win();
    body_ = world.createBody(b2_staticBody, engine::Vec2(x, y));
    bind(body_, this);
    b2PolygonShape box;
    // SetAsBox takes half extents: in a 1024 × 768 window Level2_Hurdle1 gets 4 by 1.2, a ledge 8
    // metres or 256 points wide.
    box.SetAsBox(win.width / 1024.0f * k, win.height / 768.0f * kHalfHeight);
    const b2FixtureDef fixture = MiniGameWorld::fixtureDef(box, 0.3f, 0.3f, 2.0f);
    body_->CreateFixture(&fixture);
    syncFromBody();
    return true;
}
