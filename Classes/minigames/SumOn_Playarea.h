#pragma once
// SumOn, the number-sum minigame: a board of numbered boxes drops into a container under Box2D
// and a target number is shown above. Tapped boxes whose numbers add up exactly to the target
// fly away for 2 points each; overshooting clears the selection. A cleared board is followed at
// once by a new scene with a new board; the clock and the score live in the globals var_timer
// and var_score, so they carry over.

#include <memory>
#include <vector>

#include "engine/physics/PhysicsDebugDraw.h"
#include "minigames/MiniGameFrame.h"
#include "minigames/MiniGameWorld.h"

class AddBox;

class SumOn_Playarea : public MiniGameFrame {
public:
    SumOn_Playarea();
    ~SumOn_Playarea() override;
    static engine::Scene* scene();
    static SumOn_Playarea* create();
    bool init() override;

    // Deals a board (layout drawn at random) and its first target.
    void createNoofBox();
    // The next target from the boxes left, or a new board's scene when none is left.
    void createNextTarget(float dt = 0);
    // Taps are accepted again.
    void getingTouch(float dt = 0);
    void createEdge(float x1, float y1, float x2, float y2, int16 group);
    // The frame's hint callback, with the branch that starts a new board at once.
    void Hint_Method() override;

    void touchBegan(engine::Touch* touch) override;
    void update(float dt) override;
    // The physics debug view, drawn under the layer's children.
    void draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) override;

    // The first target of a board: three of the first eight boxes' numbers, drawn at random.
    void drawFirstTarget();

    // A board layout: columns × rows, the grid origin and the container's four edges, all in
    // design units.
    struct Board {
        int columns, rows;
        engine::Vec2 origin;
        engine::Vec2 floorFrom, floorTo, leftFrom, leftTo, topFrom, topTo, rightFrom, rightTo;
    };
    static const Board& board(int r);

    static constexpr int kFirstBoxTag = 10000;   // boxes get 10001 and up
    static constexpr int kFirstFlyTag = 200;     // their fly-away copies 201 and up
    static constexpr int kFlyTagOffset = 9800;   // box tag - fly tag
    static constexpr uint8_t kSelected = 100;    // a selected box and its label show this opacity
    static constexpr float kTapBlock = 1.5f;     // taps are ignored this long after a clear
    static constexpr float kNextTargetDelay = 1.0f;

    int columns() const { return columns_; }
    int rowCount() const { return rows_; }
    int boxCount() const { return int(boxes_.size()); }
    AddBox* box(int i) const { return boxes_[size_t(i)]; }
    engine::LabelBMFont* boxLabel(int i) const { return boxLabels_[size_t(i)]; }
    engine::Sprite* flyCopy(int i) const { return flies_[size_t(i)]; }
    bool isAlive(int i) const { return alive_[size_t(i)] == 1; }
    void setAlive(int i, bool alive) { alive_[size_t(i)] = alive ? 1 : 0; }
    int target() const { return target_; }
    void setTarget(int target) { target_ = target; }
    int selectionSum() const { return selectionSum_; }
    bool tapsAccepted() const { return tapsAccepted_ == 1; }
    engine::LabelBMFont* targetLabel() const { return targetLabel_; }
    b2World& physicsWorld() { return world_->world(); }
    const engine::physics::PhysicsDebugDraw& debugDraw() const { return debugDraw_; }

protected:
    void startPlay() override;

private:
    bool createScenery();
    bool addBox(float x, float y, int number);
    // The distance between the boxes of the grid the board is dealt in.
    engine::Size gridStep() const;
    void tapBoxesAt(const engine::Vec2& layerPoint);
    void select(int i);
    void deselectAll();
    void clearSelected();
    void flyAway(int i);
    void showTarget();
    // Shuffles the first `count` entries in place.
    static void shuffle(std::vector<int>& numbers, size_t count);

    int columns_ = 0, rows_ = 0;
    int lastBoxTag_ = kFirstBoxTag;
    int lastFlyTag_ = kFirstFlyTag;
    std::vector<AddBox*> boxes_;
    std::vector<engine::LabelBMFont*> boxLabels_;
    std::vector<engine::Sprite*> flies_;
    std::vector<int> alive_;
    int target_ = 0;
    int selectionSum_ = 0;
    int tapsAccepted_ = 1;
    engine::Sprite* gridMarker_ = nullptr;
    engine::Sprite* targetSprite_ = nullptr;
    engine::LabelBMFont* targetLabel_ = nullptr;
    engine::physics::PhysicsDebugDraw debugDraw_;
    std::unique_ptr<MiniGameWorld> world_;
};
