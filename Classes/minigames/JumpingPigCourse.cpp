// JumpingPig's course: the water, the start pad, the bridges with their cracks and end markers,
// the zigzag of stones, the splash and the pig.
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "minigames/JumpingPig_Playarea.h"
#include "shell/ScreenMetrics.h"

using namespace engine;

namespace {

// Design units of the stone loop: the two columns of stones are this far apart, one stone is this
// far above the one before, a bridge this far above the stone before it, the stone after a bridge
// this far above the bridge, and the end marker this far above its bridge's centre.
constexpr float kColumnStep = 300;
constexpr float kStoneRise = 200;
constexpr float kBridgeRise = 901;
constexpr float kAfterBridgeRise = 701;
constexpr float kMarkerRise = 400;
constexpr Vec2 kFirstStone{537, 513};
constexpr Vec2 kStart{380, 146};
// The bounce: up to 1.1 and down to 0.7 of the average scale, half a second each.
constexpr float kBounceHalf = 0.5f;
constexpr float kBounceHigh = 1.1f;
constexpr float kBounceLow = 0.7f;

Sprite* addSprite(Node* parent, const char* image, Vec2 at) {
    Sprite* sprite = Sprite::create(image);
    if (!sprite) return nullptr;
    sprite->setPosition(at);
    parent->addChild(sprite);
    return sprite;
}

}  // namespace

Vec2 JumpingPig_Playarea::crackPosition(int c, const Size& size) {
    const float w = size.width, h = size.height;
    const Vec2 cracks[kCracksPerBridge] = {{w / 1.5f, h * 0.5f}, {w / 1.5f, h / 1.2f}, {w / 2.5f, h / 1.5f},
                                           {w / 3.0f, h * 0.25f}};
    return cracks[c & (kCracksPerBridge - 1)];
}

bool JumpingPig_Playarea::createCourse() {
    world_ = Layer::create();
    if (!world_) return false;
    world_->setContentSize(Size(768, 15000));
    addChild(world_);
    return createBackgrounds() && createBridges() && createStones() && createPig();
}

bool JumpingPig_Playarea::createBackgrounds() {
    Vec2 at = metrics::designPoint(384, 895);
    for (Sprite*& tile : backgrounds_) {
        tile = addSprite(world_, "jumpingPig_bg.png", at);
        if (!tile) return false;
        metrics::applyNaturalScale(tile);
        at.y += tile->getContentSize().height * sy;
    }
    startPad_ = addSprite(world_, "jump-bg.png", metrics::designPoint(kStart.x, kStart.y));
    if (!startPad_) return false;
    metrics::applyNaturalScale(startPad_);
    return true;
}

bool JumpingPig_Playarea::createBridges() {
    const Vec2 off = metrics::designPoint(kOffCourse.x, kOffCourse.y);
    for (Sprite*& bridge : bridges_) {
        bridge = addSprite(world_, "jumping_tiles.png", off);
        if (!bridge) return false;
        bridge->setScale(u_);
        for (int c = 0; c < kCracksPerBridge; ++c) {
            if (!addSprite(bridge, "jumpingPig_crack.png", crackPosition(c, bridge->getContentSize()))) return false;
        }
    }
    for (Sprite*& marker : bridgeEnds_) {
        marker = addSprite(world_, "hidden.png", off);
        if (!marker) return false;
        marker->setVisible(false);
        marker->setScale(u_);
    }
    return true;
}

bool JumpingPig_Playarea::createStones() {
    for (size_t i = 0; i < stones_.size(); ++i) {
        Sprite* stone = addSprite(world_, "jumping_stone_1.png", Vec2());
        Sprite* burst = Sprite::create("jumping_stone_4.png");
        if (!stone || !burst) return false;
        stone->setScale(u_);
        const Size size = stone->getContentSize();
        burst->setPosition(size.width / 2, size.height / 2);
        burst->setVisible(false);
        stone->addChild(burst);
        stones_[i] = stone;
        bursts_[i] = burst;
    }
    placeStones();
    return true;
}

// Stone i - 1 is placed from stone i - 2, for i from 2 to 70: the stones zigzag between two
// columns, and every tenth one waits for a bridge; the stone after a bridge stands above it.
void JumpingPig_Playarea::placeStones() {
    stones_[0]->setPosition(metrics::designPoint(kFirstStone.x, kFirstStone.y));
    for (int i = 2; i <= kStones; ++i) {
        Sprite* stone = stones_[size_t(i - 1)];
        const Vec2 before = stones_[size_t(i - 2)]->getPosition();
        stone->setScale((0.7f + 0.3f * random::unit()) * u_);
        if (i % kStonesPerBridge == 0) {
            Sprite* bridge = bridges_[size_t(i / kStonesPerBridge - 1)];
            bridge->setPosition(winSize.width / 2, before.y + kBridgeRise * sy);
            bridgeEnds_[size_t(i / kStonesPerBridge - 1)]->setPosition(winSize.width / 2,
                                                                       bridge->getPositionY() + kMarkerRise * sy);
        }
        if (i % 2 == 1) {
            const float y = i % kStonesPerBridge == 1
                                ? bridges_[size_t((i - 1) / kStonesPerBridge - 1)]->getPositionY() + kAfterBridgeRise * sy
                                : before.y + kStoneRise * sy;
            stone->setPosition(before.x + kColumnStep * sx, y);
        } else {
            stone->setPosition(before.x - kColumnStep * sx, before.y + kStoneRise * sy);
        }
    }
}

bool JumpingPig_Playarea::createPig() {
    const Vec2 start = metrics::designPoint(kStart.x, kStart.y);
    splash_ = addSprite(this, "jumpingpig_water_6.png", start);
    pig_ = addSprite(this, "Pig_character1.png", start);
    if (!splash_ || !pig_) return false;
    metrics::applyNaturalScale(splash_);
    metrics::applyNaturalScale(pig_);
    pigMove_.node = pig_;
    worldMove_.node = world_;
    return true;
}

void JumpingPig_Playarea::startBounce() {
    play_.run(pig_, RepeatForever::create(Sequence::create(ScaleTo::create(kBounceHalf, u_ * kBounceHigh),
                                                           ScaleTo::create(kBounceHalf, u_ * kBounceLow),
                                                           CallFunc::create([this] { chkIntersect(); }))));
}
