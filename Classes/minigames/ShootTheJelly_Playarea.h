#pragma once
// ShootTheJelly: a character made of separate body parts stands at the bottom centre with a
// blaster; jellies drop from above the window, one every 1.7 s, each taking 7 to 12 s to fall.
// A touch in the upper part of the window turns the character to point its gun at it and fires a
// ball along the gun, but only once the previous ball has flown past design height 612; a ball
// that meets a jelly below design height 900 destroys it for 2 points. The game ends at once
// when a jelly gets down to design height 350, the character's zone, or when the 60-tick clock
// runs out.
//
// Jellies have tags 10000 and up, balls 1 and up. Nothing is ever removed: destroyed jellies and
// used balls are moved out of the world, and every fixed step tests every jelly made so far
// against every ball fired so far.

#include <array>
#include <vector>

#include "minigames/MiniGameFrame.h"
#include "minigames/SteppedMotion.h"

class ShootTheJelly_Playarea : public MiniGameFrame {
public:
    ShootTheJelly_Playarea();
    static engine::Scene* scene();
    static ShootTheJelly_Playarea* create();
    bool init() override;

    // A new jelly, falling from above the window.
    void Create_Jelly(float dt = 0);
    // Fires a ball along the character's direction, unless the latest ball is still below
    // design height 612.
    void Shoot();
    // Adds the shooting animations on top of the idle ones.
    void characterAction();
    // Turns the character until its gun points at a window point; false (nothing done) below
    // design height 311.
    bool aimAt(const engine::Vec2& point);
    // One step's hits: every jelly below design height 900 that a ball meets.
    void destroyHits();
    // One step's loss check: a jelly at or below design height 350 ends the game at once.
    // Returns whether it did.
    bool jellyReachedCharacter();

    void touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void update(float dt) override;

    static constexpr int kFirstJellyTag = 10000;
    static constexpr int kFirstBallTag = 1;
    static constexpr float kJellyInterval = 1.7f;
    static constexpr float kFlight = 2.0f;
    // Design heights of the rules.
    static constexpr float kNoAimBelow = 311;
    static constexpr float kNoShotAbove = 870;
    static constexpr float kNextBallAbove = 612;
    static constexpr float kHitBelow = 900;
    static constexpr float kCharacterZone = 350;

    // The character's parts, in the order they are drawn.
    enum Part { Shoes, Cloth, LeftHand, RightHand, Gun, Hair, kParts };
    engine::Sprite* part(Part p) const { return parts_[size_t(p)]; }
    // Where the part goes back to when a touch ends (the cloth's differs from where it was made).
    engine::Vec2 restPosition(Part p) const;

    int jellyCount() const { return int(jellies_.size()); }
    engine::Sprite* jelly(int k) const { return jellies_[size_t(k)]; }
    int ballCount() const { return int(balls_.size()); }
    engine::Sprite* ball(int j) const { return balls_[size_t(j)]; }
    SteppedMotion& motion() { return motion_; }

    engine::Sprite* background = nullptr;
    engine::Layer* characterLayer = nullptr;
    engine::Sprite* muzzleMarker = nullptr;
    engine::Sprite* aimMarker = nullptr;

protected:
    void startPlay() override;
    void onClockEnd() override;

private:
    bool createCharacter();
    // The part's idle (forever) or shooting animation, from where the part is now.
    void animate(Part p, bool shooting);
    void rest();
    void hideJellies();
    // The muzzle marker's place in the character layer (its place when the character stands
    // unturned).
    engine::Vec2 muzzleInCharacter() const;
    float designY(float y) const { return winSize.height * y / 1024.0f; }

    std::array<engine::Sprite*, kParts> parts_{};
    std::vector<engine::Sprite*> jellies_;
    std::vector<engine::Sprite*> balls_;
    SteppedMotion motion_;
};
