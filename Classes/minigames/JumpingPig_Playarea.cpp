/*
 * Plays the tilt-and-hop course on top of the shared minigame frame. Until the game is over,
 * update feeds frame time to a fixed-step clock, whose step work advances the tilt moves and then
 * runs the slide and crack checks. Accelerometer readings only set new targets for those moves.
 * The landing check tells a stone from a bridge or a miss, and the flags fallen_, onBridge_ and
 * sliding_ carry its result to the later checks. stopPig must come before a slide or a sinking,
 * because the bounce and tilt would otherwise keep moving the pig.
 */
#include "minigames/JumpingPig_Playarea.h"

#include <algorithm>
#include <cstdio>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animate.h"
#include "engine/platform/SceneRegistry.h"
#include "shell/Globals.h"
#include "toolkit/KivImage.h"
#include "toolkit/KivSound.h"

using namespace engine;

PAVOLUNE_REGISTER_SCENE(JumpingPig_Playarea);

namespace {

constexpr char kLandSound[] = "break wood jump.mp3";
constexpr char kSlideSound[] = "pig_slide.mp3";
constexpr char kFallSound[] = "pig falled in water.mp3";
constexpr char kCrackedStone[] = "jumping_stone_2.png";
constexpr int kSplashFrames = 6;
constexpr float kSplashFrameSeconds = 0.1f;
constexpr float kGameOverDelay = 1.0f;
// A landed stone dips by this much of its scale for 0.1 s and comes back; its burst grows to 1.5
// in 0.5 s and hides.
constexpr float kDip = 0.1f;
constexpr float kDipSeconds = 0.1f;
constexpr float kBurstGrow = 1.5f;
constexpr float kBurstSeconds = 0.5f;
constexpr float kSinkSeconds = 0.1f;

}  // namespace

// --- tilt moves ---

void JumpingPig_Playarea::TiltMove::start(const Vec2& target) {
    // Starting from the node's present place lets a new reading interrupt a move halfway without a
    // jump.
    from = node->getPosition();
    to = target;
    elapsed = 0;
    active = true;
}

void JumpingPig_Playarea::TiltMove::step(double seconds) {
    if (!active) return;
    elapsed += seconds;
    // The share of the way is capped at 1, so a late step cannot overshoot. From x 100 to 145,
    // 0.025 s gives t = 0.25 and x = 111.25.
    const float t = float(std::min(1.0, elapsed / double(kTiltMoveSeconds)));
    node->setPosition(Vec2(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
    active = t < 1;
}

// --- creation ---

JumpingPig_Playarea::JumpingPig_Playarea() : MiniGameFrame(kJumpingPigFrame) {}

JumpingPig_Playarea::~JumpingPig_Playarea() = default;

Scene* JumpingPig_Playarea::scene() { return makeMiniGameScene<JumpingPig_Playarea>(); }

JumpingPig_Playarea* JumpingPig_Playarea::create() { return createInit<JumpingPig_Playarea>(); }

bool JumpingPig_Playarea::init() {
    fallen_ = 0;
    slideSoundAllowed_ = true;
    if (!initFrame()) return false;  // also sets Current_Level_Score to 0
    // Needs the sx and sy that initFrame has just set.
    u_ = (sx + sy) / 2;
    if (!createCourse()) return false;
    play_.setStepWork([this] { stepPlay(); });
    scheduleUpdate();
    startBounce();
    if (!Create_Gameover_PauseScreen()) return false;
    sendScreenHit();
    return true;  // the accelerometer stays off until play starts
}

void JumpingPig_Playarea::startPlay() {
    setAccelerometerEnabled(true);
    startClock();
    // The step clock already runs during the hint and countdown, so this flag holds the crack
    // check back until now.
    cracksWatched_ = true;
}

void JumpingPig_Playarea::update(float dt) {
    // The game-over panel stops the play where it is (the frame pauses the children there).
    if (state() != State::Over) play_.advance(dt);
}

void JumpingPig_Playarea::stepPlay() {
    // Both moves go first, so the checks below judge this step's positions and not the previous
    // step's.
    pigMove_.step(PlayClock::kStep);
    worldMove_.step(PlayClock::kStep);
    if (sliding_) slide();
    if (cracksWatched_) checkCreck();
}

Vec2 JumpingPig_Playarea::windowPosition(const Node* node) const {
    // Pig, stones and markers may have different parents; window space makes their positions
    // comparable.
    return node->getParent()->convertToWorldSpace(node->getPosition());
}

// --- tilt ---

void JumpingPig_Playarea::didAccelerate(const Acceleration& a) {
    if (fallen_ || a.y < 0) return;  // tilting back moves nothing
    // The wrap comes before the position is read, so the new move starts from the opposite edge.
    // The strict comparisons keep a pig placed exactly on an edge from wrapping back.
    if (pig_->getPositionX() > winSize.width) {
        pig_->setPositionX(0);
    } else if (pig_->getPositionX() < 0) {
        pig_->setPositionX(winSize.width);
    }
    const Vec2 pigAt = pig_->getPosition();
    pigMove_.start(Vec2(pigAt.x + float(a.x) * kTiltReach, pigAt.y));
    const Vec2 worldAt = world_->getPosition();
    // Forward tilt lowers the course: a.y = 0.4 sets a target 18 points down.
    worldMove_.start(Vec2(worldAt.x, worldAt.y - float(a.y) * kTiltReach));
}

// --- landing ---

void JumpingPig_Playarea::chkIntersect() {
    const int stone = stoneUnderPig();
    if (stone >= 0) landOn(stone);
    // Must run before the miss test below, since it may set onBridge_, which spares a pig with no
    // stone under it.
    mountBridges();
    const bool leftStartPad = world_->getPositionY() <= -kForgivenMiss * sy;
    if (stone < 0 && leftStartPad && onBridge_ == 0) fall(false);
}

int JumpingPig_Playarea::stoneUnderPig() const {
    const Vec2 pigAt = windowPosition(pig_);
    for (int i = 0; i < kStones; ++i) {
        const Sprite* s = stones_[size_t(i)];
        // The radius follows the stone's current scale: width 100 at scale 0.8 reaches 40 points.
        // The lowest matching index wins.
        if (pigAt.distance(windowPosition(s)) <= s->getContentSize().width / 2 * s->getScale()) return i;
    }
    return -1;
}

void JumpingPig_Playarea::landOn(int i) {
    Sprite* stone = stones_[size_t(i)];
    Sprite* burst = bursts_[size_t(i)];
    KivSound::playEffect(kLandSound);
    const float scale = stone->getScale();
    play_.run(stone, Sequence::create(ScaleTo::create(kDipSeconds, scale - kDip), ScaleTo::create(kDipSeconds, scale)));
    KivImage::imageChange(stone, kCrackedStone);
    burst->setVisible(true);
    // The burst shrinks back to scale 1 while hidden, ready for its next showing.
    play_.run(burst, Sequence::create(ScaleTo::create(kBurstSeconds, kBurstGrow), Hide::create(),
                                      ScaleTo::create(kBurstSeconds, 1.0f)));
    const Vec2 worldAt = world_->getPosition();
    // Bouncing on the spot earns nothing. The mark moves only on a scoring landing, so short
    // advances add up: 70 then 60 points straight down make 130 and score.
    if (worldAt.distance(lastScoredAt_) > kProgressToScore) {
        Current_Level_Score += 2;
        lastScoredAt_ = worldAt;
    }
    showScore();
}

void JumpingPig_Playarea::mountBridges() {
    const float pigY = windowPosition(pig_).y;
    for (Sprite* bridge : bridges_) {
        const float d = windowPosition(bridge).y - pigY;
        if (d < 0 || d > kBridgeReach * sy) continue;
        // The looping sound starts once per slide, however often a bridge is found in reach;
        // slide() allows it again.
        if (slideSoundAllowed_) {
            KivSound::playEffect(kSlideSound, true);
            slideSoundAllowed_ = false;
        }
        stopPig();  // no more bouncing while it slides
        sliding_ = true;
        onBridge_ = 1;
    }
}

void JumpingPig_Playarea::slide() {
    const float pigY = windowPosition(pig_).y;
    for (Sprite* marker : bridgeEnds_) {
        const float d = pigY - windowPosition(marker).y;
        // With sy = 1, a pig 0 to 50 points above the marker ends the slide. The bounce that
        // stopPig removed is started again, and the return keeps it from starting twice.
        if (d < 0 || d > kMarkerPass * sy) continue;
        startBounce();
        KivSound::stopAllEffects();  // ends the slide's loop
        slideSoundAllowed_ = true;
        sliding_ = false;
        onBridge_ = 0;
        return;
    }
}

// --- cracks and the fall ---

void JumpingPig_Playarea::checkCreck() {
    // Without this, a pig still lying on a crack would fall again every step.
    if (fallen_) return;
    const Rect pigBox = pig_->boundingBox();
    for (Sprite* bridge : bridges_) {
        for (int c = 0; c < kCracksPerBridge; ++c) {
            const Vec2 crack = convertToNodeSpace(bridge->convertToWorldSpace(crackPosition(c, bridge->getContentSize())));
            if (pigBox.containsPoint(crack)) {
                fall(true);
                return;
            }
        }
    }
}

void JumpingPig_Playarea::stopPig() {
    play_.stopActions(pig_);
    pigMove_.active = false;  // the tilt's move is one of the pig's actions too
}

void JumpingPig_Playarea::fall(bool stopSounds) {
    // Set first, as it shuts out further tilt readings and crack checks.
    fallen_ = 1;
    // Has to precede the fall sound, which it would otherwise cut off.
    if (stopSounds) KivSound::stopAllEffects();
    KivSound::playEffect(kFallSound);
    splash_->setPosition(pig_->getPosition());
    Animation* frames = Animation::create();
    for (int k = 1; k <= kSplashFrames; ++k) {
        char name[40];
        std::snprintf(name, sizeof name, "jumpingpig_water_%d.png", k);
        frames->addSpriteFrameWithFileName(name);
    }
    frames->setDelayPerUnit(kSplashFrameSeconds);
    play_.run(splash_, Animate::create(frames));
    // Comes before the sinking action, because it would cancel that one too.
    stopPig();
    play_.run(pig_, ScaleTo::create(kSinkSeconds, 0));
    // The six splash frames take 0.6 s, so they finish before the panel opens. The delay runs on
    // the play clock and therefore waits while the game is paused.
    play_.once("Open_Game_Complete", kGameOverDelay, [this] { Open_Game_Complete(); });
}
