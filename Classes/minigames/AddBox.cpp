#include "minigames/AddBox.h"

#include "minigames/MiniGameWorld.h"
#include "shell/ScreenMetrics.h"

AddBox* AddBox::create(const std::string& file) { return createWithFile<AddBox>(file); }

void AddBox::setBody(MiniGameWorld& world, float x, float y, int number) {
    number_ = number;
    exists_ = true;
    const engine::Size win = metrics::win();
    body_ = world.createBody(b2_dynamicBody, engine::Vec2(x, y), true);
    bind(body_, this);
    b2PolygonShape box;
    box.SetAsBox(win.width / 768.0f * 2.1f, win.height / 1024.0f * 2.0f);
    const b2FixtureDef fixture = MiniGameWorld::fixtureDef(box, 1.0f, 0.5f, 0);
    body_->CreateFixture(&fixture);
    // A massless dynamic body used to get a mass of 1 kg (and no rotational inertia) from Box2D
    // itself; version 2.4 leaves it without mass, so that gravity would not move it.
    b2MassData mass;
    mass.mass = 1.0f;
    mass.center.SetZero();
    mass.I = 0;
    body_->SetMassData(&mass);
    syncFromBody();
}
