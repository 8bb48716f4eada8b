// Bicycle: the scene, the rider and the lane buttons. The road itself is in BicycleRoad.cpp.
#include "minigames/Bicycle_Playarea.h"

#include <cstdio>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/platform/SceneRegistry.h"
#include "shell/Globals.h"
#include "shell/KivMultiLanguageString.h"
#include "shell/ScreenMetrics.h"
#include "toolkit/KivImage.h"
#include "toolkit/KivSound.h"

using namespace engine;

PAVOLUNE_REGISTER_SCENE(Bicycle_Playarea);

namespace {

constexpr char kButtonSound[] = "number press.mp3";
constexpr int kSceneryZ = 1;
// Orders the tiles only among the scenery layer's children. That layer itself sits at 1, so the
// cyclist at 5 is still drawn over tiles at 6.
constexpr int kTileZ = 6;
constexpr int kCyclistZ = 5;
constexpr int kTyreZ = 4;
constexpr int kButtonZ = 30;
constexpr int kPlusFourZ = 26;
constexpr float kTileScale = 1.2f;
constexpr float kTyreTurn = 90;
constexpr float kTyreTurnSeconds = 0.1f;
// A pressed lane button squashes to 0.9 of its height in 0.1 s and comes back in 0.1 s.
constexpr float kPressSeconds = 0.1f;
constexpr float kPressSquash = 0.9f;

Vec2 design(float x, float y) { return metrics::designPoint(x, y); }

}  // namespace

Bicycle_Playarea::Bicycle_Playarea() : MiniGameFrame(kBicycleFrame) {}

Bicycle_Playarea::~Bicycle_Playarea() = default;

Scene* Bicycle_Playarea::scene() { return makeMiniGameScene<Bicycle_Playarea>(); }

Bicycle_Playarea* Bicycle_Playarea::create() { return createInit<Bicycle_Playarea>(); }

// The order matters: the frame comes first, and u_ must be set before the rider, the buttons and
// the "+4" label, which take their scale from it. Any part that fails to build makes init fail,
// and the screen hit is sent only once everything stands.
bool Bicycle_Playarea::init() {
    if (!initFrame()) return false;  // also sets Current_Level_Score to 0
    // The mean of both design scales, for sprites that must keep their proportions: sx = 1 and sy
    // = 1.2 give 1.1.
    u_ = (sx + sy) / 2;
    var_type = 2;
    lane_ = 1;
    nextHurdleTag_ = kFirstHurdleTag;
    nextWatchTag_ = kFirstWatchTag;
    nextArrowTag_ = kFirstArrowTag;
    var_timer = kClockTicks;
    // (The renderer draws in order and has no depth test to turn off.)
    setScale(kLayerScale);
    if (!createScenery() || !createRider() || !createButtons()) return false;
    // The first hurdle seeds the pattern: fun_Generate_Pattern measures from hurdles_.back(), so
    // the list must not be empty when play starts. With sx = 1 and this one at 2024, the next is
    // placed at 3424.
    addHurdle(design(2024, kLaneHeight[0]).x, design(0, kLaneHeight[0]).y);
    if (hurdles_.empty() || !createPlusFour()) return false;
    scheduleUpdate();
    if (!Create_Gameover_PauseScreen()) return false;
    sendScreenHit();
    return true;
}

bool Bicycle_Playarea::createScenery() {
    scenery_ = Layer::create();
    if (!scenery_) return false;
    scenery_->setPosition(design(-100, 1));
    addChild(scenery_, kSceneryZ);
    float x = 0;
    for (int i = 0; i < kTiles; ++i) {
        KivImage* tile = KivImage::imageAdd("Bicycle_bg.png");
        if (!tile) return false;
        // Anchored at the left edge, so a tile's x is where it begins; both this loop and
        // wrapTiles place a tile at the previous one's x plus its width.
        tile->setAnchorPoint(Vec2(0, 0.5f));
        // Every second tile is mirrored so that equal edges meet. kTiles must stay even for this
        // to hold after wrapping, when tile 0 goes behind tile 3.
        tile->applyFlipX(i % 2 == 1);
        tile->setScaleX(sx * kTileScale);
        tile->setScaleY(sy * kTileScale);
        tile->setPosition(x, design(0, 512).y);
        scenery_->addChild(tile, kTileZ);
        tiles_[size_t(i)] = tile;
        // The bounding box includes the scale: an image 1000 wide with sx = 1 takes 1200, putting
        // the tiles at 0, 1200, 2400 and 3600.
        x += tile->boundingBox().size.width;
    }
    return true;
}

bool Bicycle_Playarea::createRider() {
    cyclist_ = Sprite::create("char_ani_1.png");
    if (!cyclist_) return false;
    cyclist_->setPosition(design(263, 420));
    metrics::applyNaturalScale(cyclist_);
    addChild(cyclist_, kCyclistZ);
    const Vec2 at[2] = {design(306, 340), design(227, 340)};
    for (int i = 0; i < 2; ++i) {
        Sprite* tyre = Sprite::create("tyre.png");
        if (!tyre) return false;
        tyre->setPosition(at[i]);
        tyre->setScale(u_);
        addChild(tyre, kTyreZ);
        tyres_[size_t(i)] = tyre;
    }
    return true;
}

bool Bicycle_Playarea::createButtons() {
    auto button = [&](MenuItemImage*& item, const char* image, float x, std::function<void()> press) {
        item = MenuItemImage::create(image, image, [press = std::move(press)](Ref*) { press(); });
        if (!item) return false;
        // Anchored at the bottom, so the press animation squashes the button from the top while
        // its foot stays put.
        item->setAnchorPoint(Vec2(0.5f, 0));
        item->setScale(u_);
        Menu* menu = Menu::createWithItem(item);
        menu->setPosition(design(x, 140));
        addChild(menu, kButtonZ);
        return true;
    };
    return button(upItem_, "L10_Up.png", 160, [this] { fun_btn_UpAction(); }) &&
           button(downItem_, "L10_Down.png", 634, [this] { fun_btn_DownAction(); });
}

bool Bicycle_Playarea::createPlusFour() {
    char text[96];
    // A translation too long for the buffer is cut, not overrun.
    std::snprintf(text, sizeof text, "+4 \n %s", KivMultiLanguageString("seconds").c_str());
    plusFour_ = LabelTTF::create(text, "Brady Bunch Remastered", 50);
    if (!plusFour_) return false;
    plusFour_->setColor(Color3B{255, 255, 0});
    plusFour_->setPosition(design(572, 652));
    plusFour_->setScale(u_);
    // Stays hidden until collectWatch runs its animation.
    plusFour_->setVisible(false);
    addChild(plusFour_, kPlusFourZ);
    return true;
}

void Bicycle_Playarea::update(float dt) { play_.advance(dt); }

// --- start ---

void Bicycle_Playarea::startPlay() {
    // A lane button may have started the ride already; fun_Start_game has no guard of its own, so
    // both callers test and set started_.
    if (started_) return;
    started_ = true;
    fun_Start_game();
}

void Bicycle_Playarea::fun_Start_game() {
    play_.every("fun_backGround_Move", kScrollInterval, [this] { fun_backGround_Move(); });
    play_.every("fun_Generate_Pattern", kPatternInterval, [this] { fun_Generate_Pattern(); });
    play_.every("fun_Check_InterSect", kCollisionInterval, [this] { fun_Check_InterSect(); });
    play_.every("fun_ProgressFill", kScoreInterval, [this] { fun_ProgressFill(); });
    startClock();
    spinTyres();
}

void Bicycle_Playarea::spinTyres() {
    // A quarter turn every 0.1 s makes two and a half turns a second.
    for (Sprite* tyre : tyres_) play_.run(tyre, RepeatForever::create(RotateBy::create(kTyreTurnSeconds, kTyreTurn)));
}

// --- lanes ---

void Bicycle_Playarea::fun_btn_UpAction() { changeLane(+1, upItem_); }

void Bicycle_Playarea::fun_btn_DownAction() { changeLane(-1, downItem_); }

// Moves the rider one lane up (+1) or down (-1). The first press also starts the ride, even when
// it cannot change the lane, such as Down in lane 1.
void Bicycle_Playarea::changeLane(int step, MenuItemImage* button) {
    KivSound::playEffect(kButtonSound);
    if (!started_) {
        started_ = true;
        fun_Start_game();
    }
    if (lane_ + step < 1 || lane_ + step > kLanes) return;  // at the edge only the sound
    // A quick second press would otherwise run two scale animations at once; the button is stopped
    // and put back to full size first.
    play_.stopActions(button);
    button->setScaleX(sx);
    button->setScaleY(sy);
    play_.run(button, Sequence::create(ScaleTo::create(kPressSeconds, sx, sy * kPressSquash),
                                       ScaleTo::create(kPressSeconds, u_)));
    play_.stopActions(cyclist_);
    // With sy = 1 each step shifts the cyclist by 140. Collisions go by lane_ and the hurdle's own
    // height band, so the position and lane_ have to change together.
    cyclist_->setPositionY(cyclist_->getPositionY() + float(step) * kLaneStep * sy);
    for (Sprite* tyre : tyres_) {
        // The old spin must end before spinTyres adds a new one, or the two endless rotations
        // would add up and the tyres turn faster with each lane change.
        play_.stopActions(tyre);
        // Set from the cyclist's new height instead of being stepped, so the distance between them
        // cannot drift.
        tyre->setPositionY(cyclist_->getPositionY() - kTyreDrop * sy);
    }
    spinTyres();
    lane_ += step;
}
