// Bicycle's road: the pattern of hurdles, watches and arrows, the scrolling, the collisions in the
// cyclist's lane and the score.
#include <cstdio>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "minigames/Bicycle_Playarea.h"
#include "shell/Globals.h"
#include "shell/ScreenMetrics.h"
#include "toolkit/KivImage.h"
#include "toolkit/KivSound.h"

using namespace engine;

namespace {

constexpr char kHurdleSound[] = "Cycle passing.mp3";
constexpr char kWatchSound[] = "time collect.mp3";
constexpr int kRoadZ = 3;
constexpr int kHitZ = 15;
// Collected pickups are hidden and moved this far away (times sx, sy).
constexpr Vec2 kParked{-1000000, 1000000};
// A knocked hurdle turns over in 0.5 s and drops 100 design units, out of its lane, in 0.1 s.
constexpr float kKnockTurn = 180;
constexpr float kKnockTurnSeconds = 0.5f;
constexpr float kKnockDrop = 100;
constexpr float kKnockDropSeconds = 0.1f;
// The "+4" rises 100 design units in 0.5 s from half size to full, stays 0.1 s and hides.
constexpr float kPlusFourRise = 100;
constexpr float kPlusFourSeconds = 0.5f;
constexpr float kPlusFourStay = 0.1f;
// A tile that has scrolled this far left (design) goes round behind the last one.
constexpr float kTileWrap = -1024;

struct Band {
    float low, high;
    bool highIncluded;
};
constexpr Band kBands[Bicycle_Playarea::kLanes] = {{299, 355, false}, {454, 505, true}, {604, 656, false}};

}  // namespace

bool Bicycle_Playarea::inLaneBand(int lane, float y, float scaleY) {
    if (lane < 1 || lane > kLanes) return false;
    const Band& band = kBands[lane - 1];
    const float low = band.low * scaleY, high = band.high * scaleY;
    return y > low && (band.highIncluded ? y <= high : y < high);
}

// --- road objects ---

Sprite* Bicycle_Playarea::addRoadObject(Kind kind, const char* image, float x, float y, bool natural) {
    KivImage* object = KivImage::imageAdd(image);
    if (!object) return nullptr;
    object->setPosition(x, y);
    if (natural) {
        metrics::applyNaturalScale(object);
    } else {
        object->setScale(u_);
    }
    int& tag = kind == Kind::Hurdle ? nextHurdleTag_ : kind == Kind::Watch ? nextWatchTag_ : nextArrowTag_;
    addChild(object, kRoadZ, tag++);
    (kind == Kind::Hurdle ? hurdles_ : kind == Kind::Watch ? watches_ : arrows_).push_back(object);
    return object;
}

Sprite* Bicycle_Playarea::addHurdle(float x, float y) {
    char image[32];
    std::snprintf(image, sizeof image, "L10_Hurdle_%d.png", random::between(1, 4));
    return addRoadObject(Kind::Hurdle, image, x, y, true);
}

Sprite* Bicycle_Playarea::addWatch(float x, float y) { return addRoadObject(Kind::Watch, "L10_Watch.png", x, y, false); }

Sprite* Bicycle_Playarea::addArrow(float x, float y) { return addRoadObject(Kind::Arrow, "L10_aRROW.png", x, y, true); }

float Bicycle_Playarea::randomLaneY() const { return kLaneHeight[random::next() % kLanes] * sy; }

void Bicycle_Playarea::fun_Generate_Pattern() {
    Sprite* hurdle = addHurdle(hurdles_.back()->getPositionX() + kHurdleSpacing * sx, randomLaneY());
    if (!hurdle) return;
    const float x = hurdle->getPositionX();
    if (random::next() % 6 == 2) addWatch(x + sx * (200 + 600 * random::unit()), randomLaneY());
    const uint32_t arrow = random::next() & 7u;
    if (arrow == 2 || arrow == 5) addArrow(x + sx * (200 + 600 * random::unit()), randomLaneY());
}

// --- scrolling ---

void Bicycle_Playarea::fun_backGround_Move() {
    // Both steps stay scheduled during a boost, and the boost's longer step is to decide where
    // the road goes. A move started afresh spends its first step standing (as every action does),
    // so two steps taking turns would slow the road down instead: the normal one gives way.
    if (isBoosted()) return;
    scroll(kScrollStep);
}

void Bicycle_Playarea::fun_SpeedAction() { scroll(kBoostStep); }

void Bicycle_Playarea::fun_Reset_Speed() { endBoost(); }

void Bicycle_Playarea::endBoost() {
    play_.cancel("fun_SpeedAction");
    play_.every("fun_backGround_Move", kScrollInterval, [this] { fun_backGround_Move(); });
}

void Bicycle_Playarea::scroll(float distance) {
    // Tiles go round before the moves start: a move-to started first would carry a tile back
    // from where it was put.
    wrapTiles();
    const float dx = distance * sx;
    auto move = [&](Node* node) {
        // A knocked-over hurdle keeps falling to where its fall ends while it scrolls on.
        const auto falling = fallingTo_.find(node);
        const float y = falling == fallingTo_.end() ? node->getPositionY() : falling->second;
        play_.run(node, MoveTo::create(kScrollMoveSeconds, Vec2(node->getPositionX() - dx, y)));
    };
    for (Sprite* tile : tiles_) move(tile);
    for (const auto* objects : {&hurdles_, &watches_, &arrows_}) {
        for (Sprite* object : *objects) move(object);
    }
}

void Bicycle_Playarea::wrapTiles() {
    for (int i = 0; i < kTiles; ++i) {
        Sprite* tile = tiles_[size_t(i)];
        if (tile->getPositionX() > kTileWrap * sx) continue;
        const Sprite* before = tiles_[size_t((i + kTiles - 1) % kTiles)];
        play_.stopActions(tile);
        tile->setPositionX(before->getPositionX() + before->boundingBox().size.width);
    }
}

// --- collisions ---

Sprite* Bicycle_Playarea::firstHit(const std::vector<Sprite*>& objects) const {
    const Rect rider = cyclist_->boundingBox();
    for (Sprite* object : objects) {
        // What was hit has left the road (the pickups for good; a hurdle falls out of its lane).
        if (object->getZOrder() == kHitZ) continue;
        if (inLaneBand(lane_, object->getPositionY(), sy) && object->boundingBox().intersectsRect(rider)) return object;
    }
    return nullptr;
}

void Bicycle_Playarea::fun_Check_InterSect() {
    if (Sprite* hurdle = firstHit(hurdles_)) knockOver(hurdle);
    if (Sprite* watch = firstHit(watches_)) collectWatch(watch);
    if (Sprite* arrow = firstHit(arrows_)) collectArrow(arrow);
}

void Bicycle_Playarea::knockOver(Sprite* hurdle) {
    KivSound::playEffect(kHurdleSound);
    play_.stopActions(hurdle);
    hurdle->setZOrder(kHitZ);
    const float fallenY = hurdle->getPositionY() - kKnockDrop * sy;
    fallingTo_[hurdle] = fallenY;
    play_.run(hurdle, Spawn::create(RotateTo::create(kKnockTurnSeconds, kKnockTurn),
                                    MoveTo::create(kKnockDropSeconds, Vec2(hurdle->getPositionX(), fallenY))));
    endBoost();
}

void Bicycle_Playarea::park(Sprite* pickup) {
    play_.stopActions(pickup);
    pickup->setZOrder(kHitZ);
    pickup->setVisible(false);
    pickup->setPosition(kParked.x * sx, kParked.y * sy);
}

void Bicycle_Playarea::collectWatch(Sprite* watch) {
    if (lane_ != 3) KivSound::playEffect(kWatchSound);  // the top lane's pickup is silent
    const Vec2 at = watch->getPosition();  // where the "+4" rises from
    park(watch);
    var_timer += kWatchTicks;
    showTicks();
    play_.stopActions(plusFour_);
    play_.run(plusFour_, Sequence::create(Hide::create(), CallFunc::create([this, at] {
                                              plusFour_->setPosition(at);
                                              plusFour_->setScale(u_ * 0.5f);
                                          }),
                                          Show::create(),
                                          Spawn::create(ScaleTo::create(kPlusFourSeconds, u_),
                                                        MoveTo::create(kPlusFourSeconds, at + Vec2(0, kPlusFourRise * sy))),
                                          DelayTime::create(kPlusFourStay), Hide::create()));
}

void Bicycle_Playarea::collectArrow(Sprite* arrow) {
    park(arrow);
    fun_SpeedAction();
    play_.every("fun_SpeedAction", kScrollInterval, [this] { fun_SpeedAction(); });
    play_.once("fun_Reset_Speed", kBoostSeconds, [this] { fun_Reset_Speed(); });
}

// --- score ---

void Bicycle_Playarea::fun_ProgressFill() {
    Current_Level_Score = 0;
    for (const Sprite* hurdle : hurdles_) {
        if (hurdle->getPositionX() < 0) ++Current_Level_Score;
    }
    if (Current_Level_Score > 0) showScore();
}
