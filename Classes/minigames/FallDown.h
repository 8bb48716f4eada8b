#pragma once
// FallDown, the tilt minigame: a character drops through an endless shaft of ledges while the
// view climbs; tilting pushes it sideways onto ledges and to the stars and candies on them. The
// game ends when the clock runs out or when the character leaves the window at the top (carried
// up by the climbing view) or at the bottom. Box2D at 32 points per metre.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SpriteBatchNode.h"
#include "minigames/MiniGameFrame.h"
#include "minigames/MiniGameWorld.h"

class FallDown : public MiniGameFrame {
public:
    FallDown();
    ~FallDown() override;
    static engine::Scene* scene();
    static FallDown* create();
    bool init() override;

    // False when an asset fails.
    bool initPhysics();
    void createEdge(float x1, float y1, float x2, float y2, int16 group);
    // One row of ledges, drawn at random; createRow builds row r (0..15) of the row table.
    void Create_Hurdles(float dt = 0);
    void createRow(int r);
    void createObject(float x, float y, const std::string& name);
    void SetBackground(float dt = 0);

    void didAccelerate(const engine::Acceleration& acceleration) override;
    void update(float dt) override;

    // One ledge of a row: its kind's number (1..4) and its design x.
    struct Ledge {
        int kind;
        float x;
    };
    static constexpr int kRowKinds = 16;
    static const std::vector<Ledge>& hurdleRow(int r);

    // Tags and z-orders.
    static constexpr int kTagLedge = 10;
    static constexpr int kTagCharacter = 10000;
    static constexpr int kFirstDecorationTag = 2500;
    static constexpr int kLedgeZ = 3;
    static constexpr int kDecorationZ = 4;
    static constexpr int kCharacterZ = 16;
    // Gravity before the first tilt reading, and the downward pull after it (m/s²).
    static constexpr float kStartGravity = -2.0f;
    static constexpr float kTiltGravity = -70.0f;

    b2World& physicsWorld() { return world_->world(); }
    b2Body* characterBody() const { return characterBody_; }
    engine::Sprite* character() const { return character_; }
    // The decoration with this tag (2500 and up), or null.
    engine::Sprite* decoration(int tag) const;
    // Adds a star or candy sprite at (x, y) points with the next decoration tag.
    engine::Sprite* addDecoration(const std::string& image, float x, float y);
    int nextDecorationTag() const { return decorationTag_; }
    float nextTileY() const { return nextTileY_; }

protected:
    void startPlay() override;

private:
    bool createCharacter();
    void decorate(float x, float y, int kind);
    // Steps the world one fixed step and climbs the view by one design unit.
    void stepOnce();
    void syncSprites();
    void climb();
    bool characterLeftWindow();
    void collect();
    void removePassedLedges();

    std::unique_ptr<MiniGameWorld> world_;
    b2Body* characterBody_ = nullptr;
    engine::Sprite* character_ = nullptr;
    engine::SpriteBatchNode* background_ = nullptr;
    engine::ParticleSystem* sparkles_ = nullptr;
    float nextTileY_ = 0;
    int decorationTag_ = kFirstDecorationTag;
    // Decorations by tag - 2500; they are never removed, only hidden when collected.
    std::vector<engine::Sprite*> decorations_;
};
