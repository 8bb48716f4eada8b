/*
 * Builds a Box2D shaft in init and, once play starts, advances it in fixed steps. Row tables
 * become ledge bodies, each with an even chance of carrying decorations, and a running y cursor
 * places each new row under the last. In a step the bodies move first, their sprites copy them,
 * the layer climbs, and then the exit, collection and clean-up tests read the resulting positions.
 * Bodies and sprites share the layer's coordinates, so the climb leaves the physics untouched,
 * while tests against the window convert to world space.
 */
#include "minigames/FallDown.h"

#include <cstdio>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/platform/SceneRegistry.h"
#include "minigames/ObjectsSprite.h"
#include "minigames/StartMini.h"
#include "shell/Globals.h"
#include "shell/ScreenMetrics.h"
#include "toolkit/KivSound.h"

using namespace engine;

PAVOLUNE_REGISTER_SCENE(FallDown);

namespace {

// Rows are 220 design units apart; the first is at design y 500.
constexpr float kFirstRowY = 500;
constexpr float kRowSpacing = 220;
// Rows laid before play starts. In a window 1024 high they stand at y 500, 280 and so on down to
// 500 - 7 * 220 = -1040, so the first scheduled row goes at -1260.
constexpr int kFirstRows = 8;
// Decorations sit 75 design units above their ledge and are collected within 75 of the character.
constexpr float kDecorationRise = 75;
constexpr float kReach = 75;
// Collected decorations are moved out of the world.
constexpr Vec2 kOutOfWorld{3515664, 564564};
// Ledges whose own position, read in their own space, lies above this design height less the
// climb are destroyed.
constexpr float kCleanUpHeight = 2050;
// At 32 points per metre this is a circle of 12.8 points, set independently of the sprite's size.
constexpr float kCharacterRadius = 0.4f;  // metres
constexpr int kBackgroundCapacity = 200;

const char* ledgeName(int kind) {
    static const char* const kNames[] = {"Level2_Hurdle1", "Level2_Hurdle2", "Level2_Hurdle3", "Level2_Hurdle4"};
    return kind >= 1 && kind <= 4 ? kNames[kind - 1] : kNames[0];
}

// The inverse of ledgeName. An unknown name gives 0, which decorate then spaces like kind 1.
int kindOf(const std::string& name) {
    for (int kind = 1; kind <= 4; ++kind) {
        if (name == ledgeName(kind)) return kind;
    }
    return 0;
}

}  // namespace

const std::vector<FallDown::Ledge>& FallDown::hurdleRow(int r) {
    static const std::vector<Ledge> kRows[kRowKinds] = {
        {{1, 140}, {2, 660}},
        {{2, 130}, {1, 640}},
        {{1, 260}, {2, 520}},
        {{2, 260}, {1, 520}},
        {{1, 120}, {3, 620}},
        {{3, 384}},
        {{3, 150}, {1, 620}},
        {{2, 150}, {3, 620}},
        {{3, 150}, {2, 620}},
        {{1, 150}, {4, 700}, {4, 440}},
        {{1, 150}, {4, 440}},
        {{1, 150}, {4, 660}},
        {{4, 350}, {1, 660}},
        {{3, 250}, {4, 660}},
        {{1, 100}, {2, 500}, {4, 700}},
        {{1, 100}, {4, 500}, {2, 660}},
    };
    // The mask wraps any r into the table, so 16 gives row 0 and -1 gives row 15. It works because
    // kRowKinds is a power of two; another size would need a different wrap.
    return kRows[r & (kRowKinds - 1)];
}

FallDown::FallDown() : MiniGameFrame(kFallDownFrame) {}

FallDown::~FallDown() = default;

Scene* FallDown::scene() { return makeMiniGameScene<FallDown>(); }

FallDown* FallDown::create() { return createInit<FallDown>(); }

bool FallDown::init() {
    decorationTag_ = kFirstDecorationTag;
    if (!initFrame()) return false;
    sendScreenHit();
    setAccelerometerEnabled(true);
    return initPhysics();
}

void FallDown::createEdge(float x1, float y1, float x2, float y2, int16 group) {
    world_->createEdge(x1, y1, x2, y2, group);
}

bool FallDown::initPhysics() {
    world_ = std::make_unique<MiniGameWorld>(b2Vec2(0, kStartGravity), true);
    createEdge(0, -15000, 0, 1024, -1);
    createEdge(768, -15000, 768, 1024, -1);

    sparkles_ = ParticleSystem::create("sparklesBackgroundAlways.plist");
    if (!sparkles_) return false;
    sparkles_->setPosition(winSize.width / 2, winSize.height / 2);
    metrics::applyNaturalScale(sparkles_);
    addChild(sparkles_, kDecorationZ);

    if (!createCharacter() || !Create_Gameover_PauseScreen()) return false;

    background_ = SpriteBatchNode::create("Level2_Bg.png", kBackgroundCapacity);
    if (!background_) return false;
    background_->setPosition(0, 0);
    addChild(background_);
    SetBackground();
    SetBackground();
    nextTileY_ = 0;  // the first scheduled tile goes at 0 again, as the game always did

    HurdlePosInterval = winSize.height / 1024.0f * kFirstRowY;
    for (int i = 0; i < kFirstRows; ++i) Create_Hurdles();
    return true;
}

bool FallDown::createCharacter() {
    character_ = Sprite::create("Level2_Character_Iphone1.png");
    if (!character_) return false;
    character_->setScale(metrics::average());
    const Vec2 start = metrics::designPoint(384, 1000);
    character_->setPosition(start);
    addChild(character_, kCharacterZ, kTagCharacter);
    // Grows to its full size in 0.15 s and stays there.
    character_->runAction(RepeatForever::create(Sequence::create({ScaleTo::create(0.15f, 1.0f), ScaleTo::create(0.15f, 1.0f)})));

    characterBody_ = world_->createBody(b2_dynamicBody, start, true);
    // Damping drains speed in proportion to the speed itself, so a free fall levels off instead of
    // gaining pace without limit.
    characterBody_->SetLinearDamping(1.0f);
    characterBody_->SetAngularDamping(0);
    characterBody_->SetFixedRotation(false);
    // The binding is what lets syncSprites find this sprite from its body; without it the body
    // would fall and the picture would stay behind.
    PhysicsSprite::bind(characterBody_, character_);
    b2CircleShape circle;
    circle.m_radius = kCharacterRadius;
    const b2FixtureDef fixture = MiniGameWorld::fixtureDef(circle, 1.0f, 0.2f, 1.0f, -10);
    characterBody_->CreateFixture(&fixture);
    return true;
}

void FallDown::SetBackground(float) {
    // A batch node draws its children from one texture, so the tile takes the batch's own.
    Sprite* tile = Sprite::createWithTexture(background_->getTexture());
    if (!tile) return;
    tile->setPosition(winSize.width / 2, nextTileY_);
    background_->addChild(tile);
    nextTileY_ -= 2 * winSize.height;
}

void FallDown::Create_Hurdles(float) { createRow(int(random::next() & 15u)); }

void FallDown::createRow(int r) {
    for (const Ledge& ledge : hurdleRow(r)) {
        createObject(winSize.width / 768.0f * ledge.x, HurdlePosInterval, ledgeName(ledge.kind));
    }
    // The cursor moves after the whole row is placed, so ledges of one row share a height. It
    // moves even when a ledge could not be made, which keeps the spacing regular.
    HurdlePosInterval -= winSize.height / 1024.0f * kRowSpacing;
}

void FallDown::createObject(float x, float y, const std::string& name) {
    char image[64];
    std::snprintf(image, sizeof image, "Iphone_%s.png", name.c_str());
    ObjectsSprite* ledge = ObjectsSprite::create(image);
    if (!ledge) return;
    ledge->setAnchorPoint(Vec2(0.5f, 0.5f));
    addChild(ledge, kLedgeZ, kTagLedge);
    if (!ledge->setBody(*world_, x, y, name)) {
        ledge->removeFromParent();
        return;
    }
    if (random::next() & 1u) decorate(x, y, kindOf(name));
}

Sprite* FallDown::addDecoration(const std::string& image, float x, float y) {
    Sprite* sprite = Sprite::create(image);
    if (!sprite) return nullptr;
    metrics::applyNaturalScale(sprite);
    sprite->setPosition(x, y);
    // The tag advances together with the push below, and a sprite that failed to load uses up
    // neither. That keeps tag - 2500 equal to the index in decorations_, which decoration() relies
    // on.
    sprite->setTag(decorationTag_++);
    addChild(sprite, kDecorationZ);
    decorations_.push_back(sprite);
    return sprite;
}

void FallDown::decorate(float x, float y, int kind) {
    auto star = [&](float at) {
        char image[32];
        std::snprintf(image, sizeof image, "Level2_Star_%d.png", random::between(1, 3));
        addDecoration(image, at, y + winSize.height / 1024.0f * kDecorationRise);
    };
    auto candy = [&](float at) {
        char image[32];
        std::snprintf(image, sizeof image, "Level2_Candy%d.png", random::between(1, 3));
        addDecoration(image, at, y + winSize.height / 1024.0f * kDecorationRise);
    };
    if (kind == 4) {
        if (random::next() & 1u) {
            candy(x);
        } else {
            star(x);
        }
        return;
    }
    static constexpr float kSpread[] = {0, 50, 40, 70};  // design units, by kind 1..3
    const float d = winSize.width / 768.0f * kSpread[kind >= 1 && kind <= 3 ? kind : 1];
    // Kind 3 keeps its candy at the centre in the last case: at a width of 768 the star goes to x
    // + 70 and the candy to x. For kind 1 the same case gives x + 50 and x - 50.
    const float e = kind == 3 ? 0 : d;
    switch (random::next() & 3u) {
    case 0: star(x); break;
    case 1: candy(x); break;
    case 2:
        star(x - d);
        candy(x + d);
        break;
    default:
        star(x + d);
        candy(x - e);
        break;
    }
}

Sprite* FallDown::decoration(int tag) const {
    const int i = tag - kFirstDecorationTag;
    return i >= 0 && i < int(decorations_.size()) ? decorations_[size_t(i)] : nullptr;
}

void FallDown::startPlay() {
    scheduleUpdate();
    schedule(schedule_selector(FallDown::SetBackground), 7.0f);
    schedule(schedule_selector(FallDown::Create_Hurdles), 1.0f);
    startClock();
}

void FallDown::didAccelerate(const Acceleration& a) {
    // Sideways pull grows with tilt and window width: at 768 wide, a reading of 0.5 gives 25 m/s².
    // The y reading is ignored, and the downward pull is replaced by the fixed kTiltGravity.
    const double x = double(winSize.width) * a.x / 768.0 * 50.0;
    physicsWorld().SetGravity(b2Vec2(float(x), kTiltGravity));
}

void FallDown::update(float dt) {
    for (int steps = world_->stepsFor(dt); steps > 0; --steps) {
        stepOnce();
        if (characterLeftWindow()) {
            // Scheduling stops before the end screen opens, and the return drops any steps left in
            // this frame, so the exit is not handled twice.
            pauseSchedulerAndActions();
            Open_Game_Complete();
            return;
        }
        collect();
        removePassedLedges();
    }
}

void FallDown::stepOnce() {
    world_->step(15, 1);
    syncSprites();
    climb();
}

void FallDown::syncSprites() {
    for (b2Body* body = physicsWorld().GetBodyList(); body; body = body->GetNext()) {
        if (Node* sprite = PhysicsSprite::nodeOf(body)) {
            sprite->setPosition(MiniGameWorld::toPoints(body->GetPosition()));
            // Box2D angles are radians growing anticlockwise and sprite rotation is degrees
            // growing clockwise, hence the sign.
            sprite->setRotation(-radToDeg(body->GetAngle()));
        }
    }
}

void FallDown::climb() {
    // One design unit per step; the heads-up display, the sparkles and the pause layer move
    // down as much, so they stay where they are on the screen.
    const float dy = winSize.height / 1024.0f;
    setPositionY(getPositionY() + dy);
    // The loop dereferences each of these without a test, so all must exist before the first step.
    // A new node meant to stay fixed on the screen has to join this list.
    for (Node* node : {static_cast<Node*>(pauseButton), static_cast<Node*>(topPanel), static_cast<Node*>(clockPanel),
                       static_cast<Node*>(ticksLabel), static_cast<Node*>(scorePanel), static_cast<Node*>(scoreLabel),
                       static_cast<Node*>(scoreHeading), static_cast<Node*>(sparkles_), static_cast<Node*>(pauseLayer)}) {
        node->setPositionY(node->getPositionY() - dy);
    }
}

bool FallDown::characterLeftWindow() {
    const float y = convertToWorldSpace(character_->getPosition()).y;
    return y < 0 || y > winSize.height;
}

void FallDown::collect() {
    const Vec2 at = convertToWorldSpace(character_->getPosition());
    const float reach = winSize.width / 768.0f * kReach;
    for (Sprite* decoration : decorations_) {
        if (convertToWorldSpace(decoration->getPosition()).distance(at) > reach) continue;
        decoration->setVisible(false);
        // The loop above does not look at visibility, so the move is what prevents a second score.
        // Erasing the entry instead would shift the later indices away from their tags.
        decoration->setPosition(kOutOfWorld);
        addScore(2);
        KivSound::playEffect("getting stars.mp3");
        return;  // at most one a frame: the lower tag first
    }
}

void FallDown::removePassedLedges() {
    // For an unscaled, level ledge of height H at layer height y, with the layer climbed by L, the
    // reading below is L + 2y - H/2. At a window height of 1024 the test L + 2y - H/2 > 2050 - L
    // becomes y + L > 1025 + H/4, a point just above the window's top.
    const float limit = winSize.height / 1024.0f * kCleanUpHeight - getPositionY();
    std::vector<ObjectsSprite*> passed;
    for (b2Body* body = physicsWorld().GetBodyList(); body; body = body->GetNext()) {
        // Walls have no ledge sprite and the character is a plain Sprite, so the cast yields null
        // for both and they are skipped.
        auto* ledge = dynamic_cast<ObjectsSprite*>(PhysicsSprite::nodeOf(body));
        if (!ledge || ledge->getTag() == kTagCharacter) continue;
        // The ledge's own position read as a point of its own space, as the game always measured.
        if (ledge->convertToWorldSpace(ledge->getPosition()).y > limit) passed.push_back(ledge);
    }
    // Destruction waits until the walk is over, because destroying a body during it would
    // invalidate the link GetNext follows. Within the loop the body goes first, since removal from
    // the parent may release the ledge.
    for (ObjectsSprite* ledge : passed) {
        ledge->getBody()->ResetMassData();
        ledge->destroyBody();
        ledge->removeFromParent();
    }
}
