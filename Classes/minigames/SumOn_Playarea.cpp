/*
 * Deals one of four layouts of numbered boxes into a Box2D world, then turns taps into selections
 * and selections into clears and new targets. Boxes, number labels, fly copies and alive flags sit
 * in parallel lists, where one index means the same box as long as the scene lives; cleared boxes
 * are hidden but keep their places. Setting up must make the target label, the world and the grid
 * marker before dealing, which uses all three. A clear blocks taps and schedules two callbacks:
 * one draws the next target, and a later one lets taps in again.
 */
#include "minigames/SumOn_Playarea.h"

#include <utility>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/platform/SceneRegistry.h"
#include "engine/scene/Director.h"
#include "engine/services/UserDefault.h"
#include "minigames/AddBox.h"
#include "shell/Globals.h"
#include "shell/ScreenMetrics.h"
#include "shell/StoredKeys.h"
#include "toolkit/KivImage.h"
#include "toolkit/KivParticle.h"
#include "toolkit/KivSound.h"

using namespace engine;

PAVOLUNE_REGISTER_SCENE(SumOn_Playarea);

namespace {

constexpr char kBoxImage[] = "Color_box1.png";
constexpr char kNumberFont[] = "font.fnt";
constexpr char kPressSound[] = "number press.mp3";
constexpr int kLabelZ = 20001;
constexpr int kFlyZ = 1000;
constexpr int kBoxZ = 3;
// Tag 10 lasts only until addBox gives the box its own running tag.
constexpr int kTagBox = 10;
// The grid step, in boxes.
constexpr float kGridStep = 0.875f;
// The first target is drawn from this many boxes.
constexpr size_t kFirstTargetPool = 8;

// The lookup masks its argument with 3, so this table must keep exactly four entries. Layouts with
// four columns have side walls at 120 and 668, those with three at 180 and 600.
const SumOn_Playarea::Board kBoards[4] = {
    {.columns = 3, .rows = 3, .origin = {130, 370}, .floorFrom = {0, 200}, .floorTo = {768, 200},
     .leftFrom = {180, 0}, .leftTo = {180, 768}, .topFrom = {0, 1024}, .topTo = {768, 1024},
     .rightFrom = {600, 1024}, .rightTo = {600, 0}},
    {.columns = 4, .rows = 3, .origin = {130, 370}, .floorFrom = {0, 200}, .floorTo = {768, 200},
     .leftFrom = {120, 0}, .leftTo = {120, 768}, .topFrom = {0, 1024}, .topTo = {768, 1024},
     .rightFrom = {668, 1024}, .rightTo = {668, 0}},
    {.columns = 4, .rows = 4, .origin = {130, 370}, .floorFrom = {0, 200}, .floorTo = {768, 200},
     .leftFrom = {120, 0}, .leftTo = {120, 768}, .topFrom = {0, 1024}, .topTo = {768, 1024},
     .rightFrom = {668, 1024}, .rightTo = {668, 0}},
    {.columns = 3, .rows = 4, .origin = {130, 320}, .floorFrom = {0, 150}, .floorTo = {768, 150},
     .leftFrom = {180, 0}, .leftTo = {180, 768}, .topFrom = {0, 1024}, .topTo = {768, 1024},
     .rightFrom = {600, 1024}, .rightTo = {600, 0}},
};

LabelBMFont* numberLabel(int number, float width, float scale) {
    LabelBMFont* label = LabelBMFont::create(std::to_string(number), kNumberFont, width);
    if (!label) return nullptr;
    label->setColor(colors::White);
    label->setScale(scale);
    return label;
}

}  // namespace

// Any int picks a layout, negative ones too: 6 & 3 is 2, and -1 & 3 is 3.
const SumOn_Playarea::Board& SumOn_Playarea::board(int r) { return kBoards[r & 3]; }

SumOn_Playarea::SumOn_Playarea() : MiniGameFrame(kSumOnFrame), debugDraw_(MiniGameWorld::kPointsPerMetre) {}

SumOn_Playarea::~SumOn_Playarea() = default;

Scene* SumOn_Playarea::scene() { return makeMiniGameScene<SumOn_Playarea>(); }

SumOn_Playarea* SumOn_Playarea::create() { return createInit<SumOn_Playarea>(); }

bool SumOn_Playarea::init() {
    if (!initFrame()) return false;
    var_type = 2;
    lastBoxTag_ = kFirstBoxTag;
    lastFlyTag_ = kFirstFlyTag;
    selectionSum_ = 0;
    target_ = 0;
    tapsAccepted_ = 1;
    if (!createScenery()) return false;

    world_ = std::make_unique<MiniGameWorld>(b2Vec2(0, -10), false);
    // Box2D keeps a plain pointer here. The class declares debugDraw_ before world_, so the world
    // is destroyed first and the pointer never outlives its target.
    physicsWorld().SetDebugDraw(&debugDraw_);
    debugDraw_.SetFlags(b2Draw::e_shapeBit | b2Draw::e_jointBit | b2Draw::e_aabbBit | b2Draw::e_pairBit |
                        b2Draw::e_centerOfMassBit);

    // The marker is never seen. It only lends its position and picture size to the grid, so it has
    // to exist before createNoofBox runs, which also moves it to the origin of the chosen layout.
    gridMarker_ = Sprite::create(kBoxImage);
    if (!gridMarker_) return false;
    gridMarker_->setPosition(metrics::designPoint(188, 370));
    metrics::applyNaturalScale(gridMarker_);
    gridMarker_->setVisible(false);
    addChild(gridMarker_);

    createNoofBox();
    if (boxes_.empty() || !Create_Gameover_PauseScreen()) return false;
    sendScreenHit();
    return true;
}

bool SumOn_Playarea::createScenery() {
    const Vec2 centre = metrics::designPoint(384, 512);
    KivImage* background = KivImage::imageAdd(this, "sumon_minigame_bg.png", centre.x, centre.y);
    if (!background) return false;
    metrics::applyNaturalScale(background);

    targetSprite_ = Sprite::create("sumon_target.png");
    targetLabel_ = LabelBMFont::create("0", kNumberFont, 10110);
    if (!targetSprite_ || !targetLabel_) return false;
    targetSprite_->setPosition(metrics::designPoint(384, 851));
    metrics::applyNaturalScale(targetSprite_);
    addChild(targetSprite_);
    const Size size = targetSprite_->getContentSize();
    targetLabel_->setColor(colors::White);
    targetLabel_->setScale(0.5f);
    // The label is a child of the target picture, so its place is a share of that picture's size:
    // for one of 320 by 180 it sits at (200, 80).
    targetLabel_->setPosition(size.width / 1.6f, size.height / 2.25f);
    targetSprite_->addChild(targetLabel_);
    return true;
}

void SumOn_Playarea::createEdge(float x1, float y1, float x2, float y2, int16 group) {
    world_->createEdge(x1, y1, x2, y2, group);
}

void SumOn_Playarea::createNoofBox() {
    const Board& layout = board(int(random::next() & 3u));
    columns_ = layout.columns;
    rows_ = layout.rows;
    gridMarker_->setPosition(metrics::designPoint(layout.origin.x, layout.origin.y));
    for (auto [from, to] : {std::pair{layout.floorFrom, layout.floorTo}, std::pair{layout.leftFrom, layout.leftTo},
                            std::pair{layout.topFrom, layout.topTo}, std::pair{layout.rightFrom, layout.rightTo}}) {
        createEdge(from.x, from.y, to.x, to.y, -1);
    }
    // Read back from the marker, the origin is already converted from design units, so the steps
    // below can be added to it directly.
    const Vec2 origin = gridMarker_->getPosition();
    const Size step = gridStep();
    for (int j = 0; j < rows_; ++j) {
        // Columns count from 1 and rows from 0: the first box stands one step right of the origin
        // but level with it. With a picture 100 wide the step is 87.5, so three columns start
        // 87.5, 175 and 262.5 from the origin.
        for (int k = 1; k <= columns_; ++k) {
            // Numbers run from 1 to 9. Zero must stay out, because createNextTarget reads a target
            // of 0 as a cleared board.
            const int number = int(random::next() % 9u) + 1;
            if (!addBox(origin.x + float(k) * step.width, origin.y + float(j) * step.height, number)) return;
        }
    }
    alive_.assign(boxes_.size(), 1);
    drawFirstTarget();
}

Size SumOn_Playarea::gridStep() const {
    // The box picture is drawn at the size of its body in points, so the marker (the same picture)
    // is one box. Spaced a whole box apart, the fourth column of the wide boards would start on
    // the right wall; spaced its natural-scale width apart (under half a box), the first column of
    // the narrow boards would start across the left wall. At seven eighths of a box every board
    // starts inside its container from the grid origins, the boxes only just overlapping.
    return gridMarker_->getContentSize() * kGridStep;
}

// Makes the box with its body and label, plus a hidden copy with the same number for the fly-away.
// The third box gets index 2, tag 10003 and copy tag 203; tapBoxesAt relies on this link between
// tag and index.
bool SumOn_Playarea::addBox(float x, float y, int number) {
    AddBox* box = AddBox::create(kBoxImage);
    KivImage* fly = KivImage::imageAdd(this, kBoxImage);
    const float labelScale = metrics::average() * 0.8f;
    LabelBMFont* label = numberLabel(number, 10, labelScale);
    LabelBMFont* flyLabel = numberLabel(number, 10, labelScale);
    // Checked before the lists grow, so a failed part can't leave them with different lengths.
    if (!box || !fly || !label || !flyLabel) return false;

    addChild(box, kBoxZ, kTagBox);
    box->setBody(*world_, x, y, number);
    box->setTag(++lastBoxTag_);
    label->setPosition(box->getContentSize().width / 2, box->getContentSize().height / 2);
    box->addChild(label, kLabelZ);

    fly->setPosition(x, y);
    fly->setScale(1);
    fly->setVisible(false);
    fly->setTag(++lastFlyTag_);
    flyLabel->setPosition(fly->getContentSize().width / 2, fly->getContentSize().height / 2);
    fly->addChild(flyLabel, kLabelZ);

    boxes_.push_back(box);
    boxLabels_.push_back(label);
    flies_.push_back(fly);
    return true;
}

void SumOn_Playarea::shuffle(std::vector<int>& numbers, size_t count) {
    // A Fisher-Yates shuffle from the back: each round swaps the last open entry with a random one
    // at or before it. Entries from count onwards keep their places, and a count of 0 or 1 changes
    // nothing.
    for (size_t i = count; i > 1; --i) {
        const size_t j = random::next() % i;
        std::swap(numbers[i - 1], numbers[j]);
    }
}

void SumOn_Playarea::drawFirstTarget() {
    std::vector<int> numbers;
    for (AddBox* box : boxes_) numbers.push_back(box->getNumber());
    // The sum below reads three entries, so a shorter list is filled up with zeros.
    numbers.resize(std::max(numbers.size(), size_t(3)), 0);
    shuffle(numbers, std::min(numbers.size(), kFirstTargetPool));
    // The target is the sum of three different boxes, so at least one solution is on the board: 4,
    // 7 and 2 give 13. The player may reach it with any other boxes as well.
    target_ = numbers[0] + numbers[1] + numbers[2];
    targetLabel_->setString(std::to_string(target_));
}

void SumOn_Playarea::showTarget() {
    targetLabel_->setString(std::to_string(target_));
    // The swell ends at 0.5, the scale createScenery gave the label, so repeated targets don't
    // change its size.
    targetLabel_->runAction(Sequence::create({ScaleTo::create(0.3f, 0.6f), ScaleTo::create(0.3f, 0.5f)}));
}

void SumOn_Playarea::createNextTarget(float) {
    selectionSum_ = 0;
    std::vector<int> numbers(std::max(boxes_.size(), size_t(3)), 0);
    size_t count = 0;
    for (size_t i = 0; i < boxes_.size(); ++i) {
        // Live numbers are packed at the front and the rest stays zero. Shuffling only those keeps
        // zeros out of the sum until fewer than three boxes are left: with 5 and 8 left the target
        // is 13, with a lone 6 it is 6.
        if (alive_[i] == 1) numbers[count++] = boxes_[i]->getNumber();
    }
    shuffle(numbers, count);
    target_ = numbers[0] + numbers[1] + numbers[2];
    showTarget();
    // Every box holds at least 1, so the sum is 0 only when none is alive.
    if (target_ != 0) return;
    // The board is cleared: a new board in a new scene, with the clock and score carried over.
    stopClock();
    if (Scene* next = SumOn_Playarea::scene()) {
        setState(State::Leaving);
        Director::instance().replaceScene(next);
    }
}

void SumOn_Playarea::getingTouch(float) { tapsAccepted_ = 1; }

void SumOn_Playarea::Hint_Method() {
    if (state() != State::Hint) return;
    UserDefault& store = UserDefault::instance();
    // The first time, the frame's own hint runs and the stored flag is set, so the next call that
    // finds the flag takes the direct start below.
    if (!store.getBoolForKey(keys::isRestartSumGame)) {
        MiniGameFrame::Hint_Method();
        store.setBoolForKey(keys::isRestartSumGame, true);
        store.flush();
        return;
    }
    // A new board after a cleared one: no countdown, play goes on at once.
    KivSound::playEffect("Button_Sound_5.mp3");
    store.setBoolForKey(keys::SumOnHelp, false);
    store.flush();
    hintMenu->setEnabled(false);
    hintMenu->setVisible(false);
    setState(State::Playing);
    // The same two calls as in startPlay: the physics steps are made in update, so the boxes don't
    // fall until it is scheduled.
    startClock();
    scheduleUpdate();
}

void SumOn_Playarea::startPlay() {
    startClock();
    scheduleUpdate();
}

void SumOn_Playarea::touchBegan(Touch* touch) {
    touchPoint = touch->getLocation();
    // Boxes are tested in the layer's own space, while touchPoint keeps the location as the touch
    // gave it.
    if (tapsAccepted_ == 1 && state() == State::Playing) tapBoxesAt(convertToNodeSpace(touch->getLocation()));
    testPauseButton(touch);  // whatever the boxes did
}

void SumOn_Playarea::tapBoxesAt(const Vec2& p) {
    // Every box under the point counts, so one tap may select overlapping boxes.
    for (int tag = kFirstBoxTag + 1; tag <= lastBoxTag_; ++tag) {
        const int i = tag - (kFirstBoxTag + 1);
        AddBox* box = boxes_[size_t(i)];
        // Opacity doubles as the selection flag, so nothing else may give a box the value
        // kSelected. A box already selected is passed over and can't be added twice.
        if (box->getOpacity() == kSelected || !box->boundingBox().containsPoint(p)) continue;
        if (!PhysicsSprite::nodeOf(box->getBody()) || !box->isExist()) continue;
        select(i);
        selectionSum_ += box->getNumber();
        // With target 13 and a sum of 11, a 2 clears the selection, a 5 makes 16 and drops it, and
        // a 1 leaves it waiting at 12.
        if (selectionSum_ > target_) {
            deselectAll();
        } else if (selectionSum_ == target_) {
            clearSelected();
        }
    }
}

void SumOn_Playarea::select(int i) {
    AddBox* box = boxes_[size_t(i)];
    if (KivParticle* burst = KivParticle::particleAdd(this, "Tap_on_number_particale.plist", box->getPositionX(),
                                                      box->getPositionY())) {
        metrics::applyNaturalScale(burst);
    }
    box->setOpacity(kSelected);
    boxLabels_[size_t(i)]->setOpacity(kSelected);
    KivSound::playEffect(kPressSound);
}

void SumOn_Playarea::deselectAll() {
    for (size_t i = 0; i < boxes_.size(); ++i) {
        if (boxes_[i]->getOpacity() != kSelected) continue;
        boxes_[i]->setOpacity(255);
        boxLabels_[i]->setOpacity(255);
    }
    selectionSum_ = 0;
}

// Each selected box scores 2, so a sum made of three boxes brings 6. The visit ends with opacity
// 0, which takes the box out of the selection for good.
void SumOn_Playarea::clearSelected() {
    for (size_t i = 0; i < boxes_.size(); ++i) {
        AddBox* box = boxes_[i];
        if (box->getOpacity() != kSelected) continue;
        KivSound::stopAllEffects();
        KivSound::playEffect(kPressSound);
        KivSound::playEffect("Partical.mp3");
        // Taps stay blocked for 1.5 seconds while the next target comes after 1, so no tap is
        // counted against the old target.
        tapsAccepted_ = 0;
        scheduleOnce(schedule_selector(SumOn_Playarea::getingTouch), kTapBlock);
        alive_[i] = 0;
        box->death();
        box->destroyBody();
        box->setVisible(false);
        box->setOpacity(0);
        selectionSum_ = 0;
        flyAway(int(i));
        addScore(2);
        // The clock's phase starts again with every cleared box.
        stopClock();
        startClock();
    }
    // Outside the loop, so one clear asks for one new target however many boxes it took.
    scheduleOnce(schedule_selector(SumOn_Playarea::createNextTarget), kNextTargetDelay);
}

void SumOn_Playarea::flyAway(int i) {
    AddBox* box = boxes_[size_t(i)];
    Sprite* fly = flies_[size_t(i)];
    fly->setPosition(box->getPosition());
    fly->setVisible(true);
    // Raised above the boxes, which sit at kBoxZ, so the copy passes in front of them.
    reorderChild(fly, kFlyZ);
    // The jump lands 800 below its start: from y 400 the copy ends at -400, after one arc and a
    // full turn within the same second.
    const Vec2 to(fly->getPositionX(), fly->getPositionY() - 800);
    fly->runAction(Spawn::create({JumpTo::create(1.0f, to, 500, 1), RotateBy::create(1.0f, 360)}));
}

void SumOn_Playarea::update(float dt) {
    for (int steps = world_->stepsFor(dt); steps > 0; --steps) world_->step(3, 2);
    // The boxes take their bodies' places (and angles) here as well as when drawn, so that what a
    // tap hits never depends on whether the frame was drawn.
    for (b2Body* body = physicsWorld().GetBodyList(); body; body = body->GetNext()) {
        // The cast gives null for a body with no node or with another kind of node, and such
        // bodies are passed over.
        if (auto* box = dynamic_cast<PhysicsSprite*>(PhysicsSprite::nodeOf(body))) box->syncFromBody();
    }
}

void SumOn_Playarea::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // world_ is null until init has made it, so a draw before that does nothing.
    if (world_) debugDraw_.drawWorld(physicsWorld(), renderer, nodeToWorld);
}
