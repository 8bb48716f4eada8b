#pragma once
// JumpingPig, the tilt-and-hop minigame. A pig bounces on the spot near the bottom of the screen,
// once a second; the course behind it (a column of stepping stones over water, with a wooden
// bridge after every ten stones) slides down as the device tilts forward, and sideways tilt moves
// the pig. At the bottom of each bounce the pig must be on a stone: a landing after real progress
// scores 2 points and cracks the stone. On a bridge the pig stops bouncing and slides until the
// bridge's end marker reaches it; touching one of the bridge's cracks, or missing the stones once
// the course has left the start pad, drops it into the water and ends the game. The clock ticks
// every 0.75 s, so its 60 ticks last 45 s; the score is the shared Current_Level_Score.
//
// The play (bounce, landings, cracks, bursts, the splash, the tilt moves) runs on a fixed-step
// PlayClock fed by the layer's update; pausing the layer stops it whole.

#include <array>

#include "engine/input/Touch.h"
#include "minigames/MiniGameFrame.h"
#include "minigames/PlayClock.h"

class JumpingPig_Playarea : public MiniGameFrame {
public:
    static constexpr int kBackgrounds = 15;
    static constexpr int kBridges = 8;  // the last one is never placed on the course
    static constexpr int kStones = 70;
    static constexpr int kCracksPerBridge = 4;
    // A bridge after every this many stones.
    static constexpr int kStonesPerBridge = 10;
    // Where every bridge and end marker is created: far to the right of the window (design).
    static constexpr engine::Vec2 kOffCourse{3830, 146};
    // Design units: a miss is forgiven until the course has moved this far; a bridge is mounted
    // when it lies up to this far above the pig; a slide ends when the pig has passed the end
    // marker by up to this much.
    static constexpr float kForgivenMiss = 130;
    static constexpr float kBridgeReach = 400;
    static constexpr float kMarkerPass = 50;
    // Window points: a landing scores once the course has moved farther than this since the last
    // landing that scored.
    static constexpr float kProgressToScore = 120;
    // Each tilt reading moves the pig by a.x and the course by a.y times this many points.
    static constexpr float kTiltReach = 45;
    static constexpr float kTiltMoveSeconds = 0.1f;

    JumpingPig_Playarea();
    ~JumpingPig_Playarea() override;
    static engine::Scene* scene();
    static JumpingPig_Playarea* create();
    bool init() override;

    // The landing check at the bottom of every bounce.
    void chkIntersect();
    // The crack check, every step once play has started.
    void checkCreck();
    void didAccelerate(const engine::Acceleration& a) override;
    void update(float dt) override;

    // Where crack c lies on a bridge of this content size (in the bridge's own space).
    static engine::Vec2 crackPosition(int c, const engine::Size& bridgeSize);

    engine::Layer* world() const { return world_; }
    engine::Sprite* pig() const { return pig_; }
    engine::Sprite* splash() const { return splash_; }
    engine::Sprite* startPad() const { return startPad_; }
    engine::Sprite* background(int k) const { return backgrounds_[size_t(k)]; }
    engine::Sprite* stone(int i) const { return stones_[size_t(i)]; }
    engine::Sprite* burst(int i) const { return bursts_[size_t(i)]; }
    engine::Sprite* bridge(int b) const { return bridges_[size_t(b)]; }
    engine::Sprite* bridgeEnd(int b) const { return bridgeEnds_[size_t(b)]; }
    bool hasFallen() const { return fallen_ != 0; }
    bool isOnBridge() const { return onBridge_ != 0; }
    bool isSliding() const { return sliding_; }
    const engine::Vec2& lastScoringPosition() const { return lastScoredAt_; }
    PlayClock& playClock() { return play_; }

protected:
    void startPlay() override;

private:
    // A tilt reading's move-to: from where the node stood when the reading came to `to`, over
    // 0.1 s. Readings come every frame and each one replaces the last, as the newest move-to
    // would decide the position anyway; unlike an engine action it moves in the step it was
    // made, so a steady tilt keeps the node moving.
    struct TiltMove {
        engine::Node* node = nullptr;
        engine::Vec2 from, to;
        double elapsed = 0;
        bool active = false;
        void start(const engine::Vec2& target);
        void step(double seconds);
    };

    bool createCourse();
    bool createBackgrounds();
    bool createBridges();
    bool createStones();
    void placeStones();
    bool createPig();
    void startBounce();
    // The stone the pig is over (window distance within the stone's radius), or -1.
    int stoneUnderPig() const;
    void landOn(int i);
    void mountBridges();
    // The per-step check while sliding: the slide ends at an end marker.
    void slide();
    // The pig drops into the water; the game-over panel follows 1 s later.
    void fall(bool stopSounds);
    void stopPig();
    void stepPlay();
    engine::Vec2 windowPosition(const engine::Node* node) const;

    PlayClock play_;
    TiltMove pigMove_, worldMove_;
    engine::Layer* world_ = nullptr;
    std::array<engine::Sprite*, kBackgrounds> backgrounds_{};
    engine::Sprite* startPad_ = nullptr;
    std::array<engine::Sprite*, kBridges> bridges_{};
    std::array<engine::Sprite*, kBridges> bridgeEnds_{};
    std::array<engine::Sprite*, kStones> stones_{};
    std::array<engine::Sprite*, kStones> bursts_{};
    engine::Sprite* splash_ = nullptr;
    engine::Sprite* pig_ = nullptr;
    float u_ = 0;  // the average scale, used as a uniform scale

    int fallen_ = 0;
    int onBridge_ = 0;
    bool slideSoundAllowed_ = true;
    bool sliding_ = false;      // the per-step slide check runs
    bool cracksWatched_ = false;  // checkCreck runs (from the start of play)
    engine::Vec2 lastScoredAt_;
};
