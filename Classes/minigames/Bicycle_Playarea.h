#pragma once
// Bicycle, the three-lane riding minigame. A cyclist rides on the spot while the scenery and
// everything on the road scroll from right to left; the Up and Down buttons move it between three
// lanes. Hurdles, watches and arrows come along the lanes: a watch adds 4 ticks to the clock, an
// arrow gives a 5-second boost, a hurdle ridden into is knocked over and ends any boost. The score
// is the number of hurdles that have scrolled past the left edge. The ticks live in var_timer and
// the score in Current_Level_Score; the whole layer is drawn at scale 0.85 and its heads-up
// display is shifted to make up for it (the frame's bicycle layout).
//
// Road objects are never removed: each one stays a child of the layer under its tag (hurdles
// from 10000, watches from 20000, arrows from 30000). The road's timed steps and every move run
// on a fixed-step PlayClock fed by the layer's update; pausing the layer stops them whole.

#include <array>
#include <unordered_map>
#include <vector>

#include "minigames/MiniGameFrame.h"
#include "minigames/PlayClock.h"

class Bicycle_Playarea : public MiniGameFrame {
public:
    // The game layer's scale.
    static constexpr float kLayerScale = 0.85f;
    static constexpr int kFirstHurdleTag = 10000;
    static constexpr int kFirstWatchTag = 20000;
    static constexpr int kFirstArrowTag = 30000;
    static constexpr int kTiles = 4;
    static constexpr int kLanes = 3;
    // Design heights of lanes 1, 2 and 3.
    static constexpr float kLaneHeight[kLanes] = {350, 505, 655};
    // The cyclist moves this far (design) per lane; the tyres then sit this far below it.
    static constexpr float kLaneStep = 140;
    static constexpr float kTyreDrop = 75;
    // Design units per scroll step: normal and boosted.
    static constexpr float kScrollStep = 200;
    static constexpr float kBoostStep = 220;
    static constexpr float kScrollInterval = 0.19f;
    static constexpr float kScrollMoveSeconds = 0.2f;
    static constexpr float kPatternInterval = 0.2f;
    static constexpr float kCollisionInterval = 0.1f;
    static constexpr float kScoreInterval = 0.5f;
    static constexpr float kBoostSeconds = 5.0f;
    // Hurdles are this far apart along the road; a watch or an arrow comes 200 to 800 behind the
    // newest hurdle (design).
    static constexpr float kHurdleSpacing = 1400;
    static constexpr int kWatchTicks = 4;

    Bicycle_Playarea();
    ~Bicycle_Playarea() override;
    static engine::Scene* scene();
    static Bicycle_Playarea* create();
    bool init() override;

    void fun_Start_game();
    void fun_btn_UpAction();
    void fun_btn_DownAction();
    void fun_Generate_Pattern();
    void fun_backGround_Move();
    void fun_SpeedAction();
    void fun_Reset_Speed();
    void fun_Check_InterSect();
    void fun_ProgressFill();
    void update(float dt) override;

    // Whether height y (points) lies in a lane's collision band, given the design scale-y: lane 1
    // 299..355, lane 2 454..505 (505 included), lane 3 604..656 (design, ends excluded otherwise).
    static bool inLaneBand(int lane, float y, float scaleY);

    int lane() const { return lane_; }
    bool hasStarted() const { return started_; }
    bool isBoosted() const { return play_.isScheduled("fun_SpeedAction"); }
    engine::Sprite* cyclist() const { return cyclist_; }
    engine::Sprite* tyre(int i) const { return tyres_[size_t(i)]; }
    engine::Sprite* tile(int i) const { return tiles_[size_t(i)]; }
    engine::Layer* scenery() const { return scenery_; }
    engine::MenuItemImage* upButton() const { return upItem_; }
    engine::MenuItemImage* downButton() const { return downItem_; }
    engine::LabelTTF* plusFourLabel() const { return plusFour_; }
    const std::vector<engine::Sprite*>& hurdles() const { return hurdles_; }
    const std::vector<engine::Sprite*>& watches() const { return watches_; }
    const std::vector<engine::Sprite*>& arrows() const { return arrows_; }
    // Adds a road object of a kind at (x, y) points with the kind's next tag, as the pattern
    // does (null when the image fails).
    engine::Sprite* addHurdle(float x, float y);
    engine::Sprite* addWatch(float x, float y);
    engine::Sprite* addArrow(float x, float y);
    PlayClock& playClock() { return play_; }

protected:
    void startPlay() override;

private:
    enum class Kind { Hurdle, Watch, Arrow };

    bool createScenery();
    bool createRider();
    bool createButtons();
    bool createPlusFour();
    engine::Sprite* addRoadObject(Kind kind, const char* image, float x, float y, bool natural);
    // One scroll step of `distance` design units: tiles wrap, then everything moves.
    void scroll(float distance);
    void wrapTiles();
    void spinTyres();
    void changeLane(int step, engine::MenuItemImage* button);
    float randomLaneY() const;
    // The first object of the list hit in the cyclist's lane band, or null.
    engine::Sprite* firstHit(const std::vector<engine::Sprite*>& objects) const;
    void knockOver(engine::Sprite* hurdle);
    void collectWatch(engine::Sprite* watch);
    void collectArrow(engine::Sprite* arrow);
    void endBoost();
    void park(engine::Sprite* pickup);

    PlayClock play_;
    engine::Layer* scenery_ = nullptr;
    std::array<engine::Sprite*, kTiles> tiles_{};
    engine::Sprite* cyclist_ = nullptr;
    std::array<engine::Sprite*, 2> tyres_{};
    engine::MenuItemImage* upItem_ = nullptr;
    engine::MenuItemImage* downItem_ = nullptr;
    engine::LabelTTF* plusFour_ = nullptr;
    std::vector<engine::Sprite*> hurdles_, watches_, arrows_;  // by tag, from each kind's first
    // Where each knocked-over hurdle's fall ends.
    std::unordered_map<const engine::Node*, float> fallingTo_;
    float u_ = 0;

    int lane_ = 1;
    bool started_ = false;
    int nextHurdleTag_ = kFirstHurdleTag;
    int nextWatchTag_ = kFirstWatchTag;
    int nextArrowTag_ = kFirstArrowTag;
};
