#include "minigames/ShootTheJelly_Playarea.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/platform/SceneRegistry.h"
#include "minigames/ShooterPlay.h"
#include "shell/ScreenMetrics.h"
#include "toolkit/KivParticle.h"
#include "toolkit/KivSound.h"

using namespace engine;

PAVOLUNE_REGISTER_SCENE(ShootTheJelly_Playarea);

namespace {

constexpr char kMarker[] = "CloseNormal.png";
// Jellies start at design y 1200, above the window, at design x 100 to 700, and fall to y 100.
const shooter::Drift kFall{.pattern = "jellie_%d.png", .kinds = 11, .left = 100, .span = 601, .fromY = 1200, .toY = 100};
constexpr int kFlashZ = 10;

using Part = ShootTheJelly_Playarea::Part;

// How a part of the character moves: up and down (by design-scaled points, the first half of
// the swing going this way), or swelling (to this multiple of the average scale and back).
struct PartLook {
    const char* image;
    Vec2 made;  // design point where the part is made
    Vec2 rest;  // design point it goes back to when a touch ends
    float rotation;
    bool swells;
    float idle, shooting;  // the swing or the swell
};

constexpr float kIdleHalf = 0.3f;
constexpr float kShootingHalf = 0.2f;

const PartLook kLooks[ShootTheJelly_Playarea::kParts] = {
    {.image = "shootjelly_shoes.png", .made = {394, 231}, .rest = {394, 231}, .rotation = 0, .swells = false,
     .idle = -2, .shooting = -4},
    {.image = "shootjelly_cloth.png", .made = {393.023224f, 147.613342f}, .rest = {391, 151}, .rotation = 0,
     .swells = true, .idle = 1.05f, .shooting = 1.1f},
    {.image = "shootjelly_left_hand.png", .made = {377, 212}, .rest = {377, 212}, .rotation = 35, .swells = false,
     .idle = 3, .shooting = 5},
    {.image = "shootjelly_right_hand.png", .made = {440, 210}, .rest = {440, 210}, .rotation = 0, .swells = false,
     .idle = 3, .shooting = 5},
    {.image = "shootjelly_gun.png", .made = {430, 271}, .rest = {430, 271}, .rotation = 0, .swells = false,
     .idle = 3, .shooting = 4},
    {.image = "shootjelly_hair.png", .made = {393, 169}, .rest = {393, 169}, .rotation = 0, .swells = true,
     .idle = 1.05f, .shooting = 1.1f},
};

}  // namespace

ShootTheJelly_Playarea::ShootTheJelly_Playarea() : MiniGameFrame(kShootTheJellyFrame) {}

Scene* ShootTheJelly_Playarea::scene() { return makeMiniGameScene<ShootTheJelly_Playarea>(); }

ShootTheJelly_Playarea* ShootTheJelly_Playarea::create() { return createInit<ShootTheJelly_Playarea>(); }

bool ShootTheJelly_Playarea::init() {
    if (!initFrame()) return false;
    background = Sprite::create("shootjelly_bg.png");
    if (!background) return false;
    background->setPosition(winSize.width / 2, winSize.height / 2);
    metrics::applyNaturalScale(background);
    addChild(background);
    if (!createCharacter() || !Create_Gameover_PauseScreen()) return false;
    sendScreenHit();
    return true;
}

Vec2 ShootTheJelly_Playarea::restPosition(Part p) const {
    const Vec2 at = kLooks[p].rest;
    return metrics::designPoint(at.x, at.y);
}

bool ShootTheJelly_Playarea::createCharacter() {
    characterLayer = Layer::create();
    if (!characterLayer) return false;
    characterLayer->setAnchorPoint(Vec2(0.5f, 0.1f));  // the character turns about its feet
    characterLayer->setPosition(0, 0);
    addChild(characterLayer);
    for (int p = 0; p < kParts; ++p) {
        const PartLook& look = kLooks[p];
        Sprite* sprite = Sprite::create(look.image);
        if (!sprite) return false;
        sprite->setPosition(metrics::designPoint(look.made.x, look.made.y));
        metrics::applyNaturalScale(sprite);
        sprite->setRotation(look.rotation);
        characterLayer->addChild(sprite);
        parts_[size_t(p)] = sprite;
    }
    muzzleMarker = Sprite::create(kMarker);
    aimMarker = Sprite::create(kMarker);
    if (!muzzleMarker || !aimMarker) return false;
    Sprite* gun = part(Gun);
    muzzleMarker->setPosition(gun->getContentSize().width / 2, gun->getContentSize().height / 1.1f);
    muzzleMarker->setVisible(false);
    gun->addChild(muzzleMarker);
    // Far above the window, straight ahead of the muzzle: it turns with the character, so a ball
    // always flies the same long way along the gun's direction.
    aimMarker->setPosition(muzzleInCharacter().x, metrics::designPoint(384, 1500).y);
    aimMarker->setVisible(false);
    characterLayer->addChild(aimMarker);
    for (int p = 0; p < kParts; ++p) animate(Part(p), false);
    return true;
}

void ShootTheJelly_Playarea::animate(Part p, bool shooting) {
    const PartLook& look = kLooks[p];
    Sprite* sprite = part(p);
    const float half = shooting ? kShootingHalf : kIdleHalf;
    const float amount = shooting ? look.shooting : look.idle;
    ActionInterval* there = nullptr;
    ActionInterval* back = nullptr;
    if (look.swells) {
        const float u = metrics::average();
        there = ScaleTo::create(half, u * amount);
        back = ScaleTo::create(half, u);
    } else {
        const Vec2 at = sprite->getPosition();
        there = MoveTo::create(half, Vec2(at.x, at.y + amount * sy));
        back = MoveTo::create(half, Vec2(at.x, at.y - amount * sy));
    }
    sprite->runAction(RepeatForever::create(Sequence::create({there, back})));
}

void ShootTheJelly_Playarea::characterAction() {
    for (int p = 0; p < kParts; ++p) animate(Part(p), true);
}

void ShootTheJelly_Playarea::rest() {
    for (int p = 0; p < kParts; ++p) {
        part(Part(p))->stopAllActions();
        part(Part(p))->setPosition(restPosition(Part(p)));
        animate(Part(p), false);
    }
}

void ShootTheJelly_Playarea::startPlay() {
    startClock();
    schedule(schedule_selector(ShootTheJelly_Playarea::Create_Jelly), kJellyInterval);
    scheduleUpdate();
}

// --- jellies ---

void ShootTheJelly_Playarea::Create_Jelly(float) {
    const shooter::Drifting fall = shooter::drift(kFall, motion_);
    if (!fall.sprite) return;
    addChild(fall.sprite, 0, kFirstJellyTag + jellyCount());
    jellies_.push_back(fall.sprite);
}

void ShootTheJelly_Playarea::hideJellies() {
    for (Sprite* jelly : jellies_) jelly->setVisible(false);
}

void ShootTheJelly_Playarea::onClockEnd() { hideJellies(); }

// --- the character and its balls ---

Vec2 ShootTheJelly_Playarea::muzzleInCharacter() const {
    return characterLayer->convertToNodeSpace(part(Gun)->convertToWorldSpace(muzzleMarker->getPosition()));
}

bool ShootTheJelly_Playarea::aimAt(const Vec2& point) {
    if (point.y < designY(kNoAimBelow)) return false;
    // The character turns about its pivot until the gun in its right hand points at the touch:
    // the touch's direction from the pivot, less the angle at which the gun's offset to the side
    // of the pivot is seen from the touch. (Turned by the touch's direction from the head at
    // rest, the balls passed up to 40 points beside the touch: the gun sits to the side and the
    // head moves as the character turns about its feet.)
    const Vec2 pivot = characterLayer->getAnchorPointInPoints();  // the layer stands at the origin
    const Vec2 d = point - pivot;
    const float side = muzzleInCharacter().x - pivot.x;
    const float reach = std::max(d.length(), std::abs(side));
    characterLayer->setRotation(radToDeg(std::atan2(d.x, d.y) - std::asin(side / reach)));
    return true;
}

void ShootTheJelly_Playarea::Shoot() {
    if (!balls_.empty() && balls_.back()->getPositionY() < designY(kNextBallAbove)) return;
    KivSound::playEffect("gun shot.mp3");
    const Vec2 start = convertToNodeSpace(part(Gun)->convertToWorldSpace(muzzleMarker->getPosition()));
    const Vec2 target = convertToNodeSpace(characterLayer->convertToWorldSpace(aimMarker->getPosition()));
    Sprite* ball = Sprite::create("Phase2_ball.png");
    if (!ball) return;
    metrics::applyNaturalScale(ball);
    ball->setPosition(start);
    addChild(ball, 0, kFirstBallTag + ballCount());
    if (KivParticle* flash = KivParticle::particleAdd(nullptr, "Ice_particle1.plist", start.x, start.y)) {
        metrics::applyNaturalScale(flash);
        addChild(flash, kFlashZ);
    }
    motion_.run(ball, shooter::travel(kFlight, target));
    balls_.push_back(ball);
}

void ShootTheJelly_Playarea::touchBegan(Touch* touch) {
    touchPoint = touch->getLocation();
    if (state() != State::Playing || !aimAt(touchPoint)) return;
    characterAction();
    if (touchPoint.y < designY(kNoShotAbove)) Shoot();
}

void ShootTheJelly_Playarea::touchMoved(Touch* touch) {
    touchPoint = touch->getLocation();
    if (state() == State::Playing) aimAt(touchPoint);
}

void ShootTheJelly_Playarea::touchEnded(Touch* touch) {
    MiniGameFrame::touchEnded(touch);  // the pause button is tested as the touch ends
    rest();
}

// --- play ---

void ShootTheJelly_Playarea::update(float dt) {
    for (int steps = motion_.stepsFor(dt); steps > 0; --steps) {
        motion_.step();
        destroyHits();
        if (jellyReachedCharacter()) return;
    }
}

void ShootTheJelly_Playarea::destroyHits() {
    // A jelly still high above (design y 900 and up) cannot be hit, nor can a retired one.
    shooter::forEachHit(jellies_, balls_, designY(kHitBelow), [&](size_t t, size_t s) {
        KivSound::playEffect((random::next() & 1u) ? "Monster  kill (2).mp3" : "Monster  kill (1).mp3");
        shooter::explode(this, jellies_[t]->getPosition());
        shooter::retire(jellies_[t], motion_);
        shooter::retire(balls_[s], motion_);
        addScore(2);
    });
}

bool ShootTheJelly_Playarea::jellyReachedCharacter() {
    const float zone = designY(kCharacterZone);
    for (Sprite* jelly : jellies_) {
        if (jelly->getPositionY() > zone) continue;
        unscheduleAllSelectors();  // the per-frame update included
        hideJellies();
        Open_Game_Complete();
        return true;
    }
    return false;
}
