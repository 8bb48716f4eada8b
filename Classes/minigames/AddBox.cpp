#include "minigames/AddBox.h"

#include "minigames/MiniGameWorld.h"
#include "shell/ScreenMetrics.h"

AddBox* AddBox::create(const std::string& file) { return createWithFile<AddBox>(file); }

void AddBox::setBody(b2World& world, float x, float y, int number) {
    number_ = number;
    exists_ = true;
    const engine::Size win = metrics::win();
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.bullet = true;
    def.fixedRotation = false;
    def.position = MiniGameWorld::toMetres(engine::Vec2(x, y));
    body_ = world.CreateBody(&def);
    bind(body_, this);

    b2PolygonShape box;
    box.SetAsBox(win.width / 768.0f * 2.1f, win.height / 1024.0f * 2.0f);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.friction = 1.0f;
    fixture.restitution = 0.5f;
    fixture.density = 0;
    fixture.filter.categoryBits = 1;
    fixture.filter.maskBits = 0xFFFF;
    fixture.filter.groupIndex = 0;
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
