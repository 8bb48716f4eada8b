#pragma once
// The balloon shooter: balloons rise from below the window at random x, one a second, each
// taking 7 to 12 s to climb out of the top. The bow at the lower left turns to every touch (and
// follows a moving finger) and fires an arrow along its direction, at most one every 0.6 s; an
// arrow that meets a balloon pops it for 1 point. The 60-tick clock ends the game.
//
// Each balloon k is a pair: the visible balloon (tag 12000 + k) and its invisible hit box (tag
// 10000 + k). Each shot j is a pair too: the invisible shot point (tag 1 + j), which is what
// hits, and the visible flying arrow (tag 5000 + j). Nothing is ever removed: popped pieces are
// moved out of the world, escaped balloons stay above the window, and every fixed step tests
// every hit box made so far against every shot point fired so far.

#include <vector>

#include "minigames/MiniGameFrame.h"
#include "minigames/SteppedMotion.h"

class Bubblel_Shooter : public MiniGameFrame {
public:
    Bubblel_Shooter();
    static engine::Scene* scene();
    static Bubblel_Shooter* create();
    bool init() override;

    // A new balloon and its hit box, rising from below the window.
    void Create_Baloon(float dt = 0);
    // Fires the loaded arrow along the bow's direction; nothing while reloading.
    void Shoot();
    // The reload: the bow is loaded again and shows its arrow.
    void isShootMethod(float dt = 0);
    // Turns the bow towards a point of the window.
    void aimAt(const engine::Vec2& point);
    // The hit test of one step: pops every balloon below the top of the window that a shot meets.
    void popHits();

    void touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void update(float dt) override;

    static constexpr int kFirstHitBoxTag = 10000;
    static constexpr int kFirstBalloonTag = 12000;
    static constexpr int kFirstShotTag = 1;
    static constexpr int kFirstArrowTag = 5000;
    static constexpr float kReload = 0.6f;
    static constexpr float kFlight = 2.0f;
    // The bow's turn is the touch's direction from the bow, measured clockwise from straight up,
    // less this: at rotation 0 the bow aims this far round from straight up.
    static constexpr float kRestAim = 65;

    bool isLoaded() const { return loaded_; }
    int balloonCount() const { return int(balloons_.size()); }
    engine::Sprite* balloon(int k) const { return balloons_[size_t(k)]; }
    engine::Sprite* hitBox(int k) const { return hitBoxes_[size_t(k)]; }
    int shotCount() const { return int(shotPoints_.size()); }
    engine::Sprite* shotPoint(int j) const { return shotPoints_[size_t(j)]; }
    engine::Sprite* flyingArrow(int j) const { return arrows_[size_t(j)]; }
    SteppedMotion& motion() { return motion_; }

    engine::Sprite* background = nullptr;
    engine::Layer* bowLayer = nullptr;
    engine::Sprite* bow = nullptr;
    engine::Sprite* bowString = nullptr;
    engine::Sprite* loadedArrow = nullptr;
    engine::Sprite* tipMarker = nullptr;
    engine::Sprite* aimMarker = nullptr;

protected:
    void startPlay() override;

private:
    bool createScenery();
    bool createBow();
    engine::Sprite* addSprite(engine::Node* parent, const char* image, engine::Vec2 designPos);
    engine::Sprite* launch(const char* image, const engine::Vec2& from, const engine::Vec2& to, int tag);

    bool loaded_ = true;
    std::vector<engine::Sprite*> balloons_;
    std::vector<engine::Sprite*> hitBoxes_;
    std::vector<engine::Sprite*> shotPoints_;
    std::vector<engine::Sprite*> arrows_;
    SteppedMotion motion_;
};
