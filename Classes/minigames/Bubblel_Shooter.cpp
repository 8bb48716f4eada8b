#include "minigames/Bubblel_Shooter.h"

#include <cmath>

#include "engine/actions/ActionInterval.h"
#include "engine/platform/SceneRegistry.h"
#include "minigames/ShooterPlay.h"
#include "shell/ScreenMetrics.h"
#include "toolkit/KivSound.h"

using namespace engine;

PAVOLUNE_REGISTER_SCENE(Bubblel_Shooter);

namespace {

constexpr char kMarker[] = "CloseNormal.png";
// Balloons start at design y -100, below the window, at design x 250 to 700, and rise to y 1200.
const shooter::Drift kRise{.pattern = "balloon%d.png", .kinds = 3, .left = 250, .span = 451, .fromY = -100, .toY = 1200};
// The hit box starts this far (design units) left of and above the balloon's centre, where the
// balloon's round body is, at this share of the natural scale.
constexpr float kHitBoxOffset = 40;
constexpr float kHitBoxScale = 0.75f;
constexpr float kBalloonSpawnInterval = 1.0f;

}  // namespace

Bubblel_Shooter::Bubblel_Shooter() : MiniGameFrame(kBubbleShooterFrame) {}

Scene* Bubblel_Shooter::scene() { return makeMiniGameScene<Bubblel_Shooter>(); }

Bubblel_Shooter* Bubblel_Shooter::create() { return createInit<Bubblel_Shooter>(); }

bool Bubblel_Shooter::init() {
    if (!initFrame() || !createScenery() || !createBow()) return false;
    loaded_ = true;
    if (!Create_Gameover_PauseScreen()) return false;
    sendScreenHit();
    return true;
}

Sprite* Bubblel_Shooter::addSprite(Node* parent, const char* image, Vec2 designPos) {
    Sprite* sprite = Sprite::create(image);
    if (!sprite) return nullptr;
    sprite->setPosition(metrics::designPoint(designPos.x, designPos.y));
    metrics::applyNaturalScale(sprite);
    parent->addChild(sprite);
    return sprite;
}

bool Bubblel_Shooter::createScenery() {
    background = addSprite(this, "Baloon_bg.png", {384, 512});
    return background != nullptr;
}

bool Bubblel_Shooter::createBow() {
    bowLayer = Layer::create();
    if (!bowLayer) return false;
    bowLayer->setAnchorPoint(Vec2(0.18f, 0.22f));  // the bow turns about this point
    bowLayer->setPosition(0, 0);
    addChild(bowLayer);
    bow = addSprite(bowLayer, "Baloon_bow-1.png", {128, 217});
    bowString = addSprite(bowLayer, "Baloong_rop.png", {122, 216});
    loadedArrow = addSprite(bowLayer, "Arroow.png", {134, 221});
    tipMarker = Sprite::create(kMarker);
    aimMarker = Sprite::create(kMarker);
    if (!bow || !bowString || !loadedArrow || !tipMarker || !aimMarker) return false;

    const Size arrow = loadedArrow->getContentSize();
    tipMarker->setPosition(arrow.width / 2, arrow.height / 2);
    tipMarker->setVisible(false);
    loadedArrow->addChild(tipMarker);
    // Far beyond the window along the bow's resting aim, as far from the pivot as the point
    // (600 sx + 600, 380 sy + 450) (which itself lies some 8 degrees above that aim, so shots at
    // it would pass over the touch). It turns with the bow, so every shot flies the same long way
    // along the bow's direction whatever the touch's distance, through the touched point.
    const Vec2 pivot = bowLayer->getAnchorPointInPoints();
    const float reach = Vec2(600 * sx + 600, 380 * sy + 450).distance(pivot);
    const float rest = degToRad(kRestAim);
    aimMarker->setPosition(pivot + Vec2(std::sin(rest), std::cos(rest)) * reach);
    aimMarker->setVisible(false);
    bowLayer->addChild(aimMarker);
    return true;
}

void Bubblel_Shooter::startPlay() {
    Create_Baloon();
    schedule(schedule_selector(Bubblel_Shooter::Create_Baloon), kBalloonSpawnInterval);
    scheduleUpdate();
    startClock();
}

// --- balloons ---

void Bubblel_Shooter::Create_Baloon(float) {
    const shooter::Drifting rise = shooter::drift(kRise, motion_);
    Sprite* hitBox = Sprite::create("Icon.png");
    if (!rise.sprite || !hitBox) {
        if (rise.sprite) motion_.stop(rise.sprite);
        return;
    }
    addChild(rise.sprite, 0, kFirstBalloonTag + balloonCount());

    hitBox->setVisible(false);
    hitBox->setPosition(rise.from + Vec2(-kHitBoxOffset * sx, kHitBoxOffset * sy));
    metrics::applyNaturalScale(hitBox, kHitBoxScale);
    addChild(hitBox, 0, kFirstHitBoxTag + balloonCount());
    // The same wobble as the balloon's (so the box takes the balloon's full scale) and the same
    // climb, which ends on the balloon's own x.
    motion_.run(hitBox, shooter::wobble(sx, sy));
    motion_.run(hitBox, shooter::travel(rise.seconds, rise.to));

    balloons_.push_back(rise.sprite);
    hitBoxes_.push_back(hitBox);
}

// --- the bow ---

void Bubblel_Shooter::aimAt(const Vec2& point) {
    const Vec2 d = point - bow->getPosition();
    bowLayer->setRotation(radToDeg(std::atan2(d.x, d.y)) - kRestAim);
}

Sprite* Bubblel_Shooter::launch(const char* image, const Vec2& from, const Vec2& to, int tag) {
    Sprite* sprite = Sprite::create(image);
    if (!sprite) return nullptr;
    metrics::applyNaturalScale(sprite);
    sprite->setPosition(from);
    addChild(sprite, 0, tag);
    motion_.run(sprite, shooter::travel(kFlight, to));
    return sprite;
}

void Bubblel_Shooter::Shoot() {
    if (!loaded_) return;
    loaded_ = false;
    KivSound::playEffect("Bow release.mp3");
    const Vec2 start = convertToNodeSpace(loadedArrow->convertToWorldSpace(tipMarker->getPosition()));
    const Vec2 target = convertToNodeSpace(bowLayer->convertToWorldSpace(aimMarker->getPosition()));

    Sprite* point = launch(kMarker, start, target, kFirstShotTag + shotCount());
    Sprite* arrow = launch("Arroow.png", start, target, kFirstArrowTag + shotCount());
    if (point && arrow) {
        point->setVisible(false);
        arrow->setRotation(bowLayer->getRotation());
        shotPoints_.push_back(point);
        arrows_.push_back(arrow);
    } else {
        for (Sprite* made : {point, arrow}) {
            if (made) shooter::retire(made, motion_);
        }
    }
    scheduleOnce(schedule_selector(Bubblel_Shooter::isShootMethod), kReload);
    loadedArrow->setVisible(false);
}

void Bubblel_Shooter::isShootMethod(float) {
    loaded_ = true;
    loadedArrow->setVisible(true);
}

// --- play ---

void Bubblel_Shooter::touchBegan(Touch* touch) {
    touchPoint = touch->getLocation();
    if (testPauseButton(touch) || state() != State::Playing) return;
    aimAt(touchPoint);
    Shoot();
}

void Bubblel_Shooter::touchMoved(Touch* touch) {
    touchPoint = touch->getLocation();
    if (state() == State::Playing) aimAt(touchPoint);
}

void Bubblel_Shooter::update(float dt) {
    for (int steps = motion_.stepsFor(dt); steps > 0; --steps) {
        motion_.step();
        popHits();
    }
}

void Bubblel_Shooter::popHits() {
    // Above the top of the window a balloon cannot be popped (nor can a retired box).
    shooter::forEachHit(hitBoxes_, shotPoints_, winSize.height, [&](size_t t, size_t s) {
        KivSound::playEffect("balloon pop.mp3");
        shooter::explode(this, hitBoxes_[t]->getPosition());
        for (Sprite* piece : {hitBoxes_[t], shotPoints_[s], balloons_[t], arrows_[s]}) shooter::retire(piece, motion_);
        addScore(1);
    });
}
