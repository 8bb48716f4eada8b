// Phase 3: the scene, its two bags, the order in which the tools unlock and the touch routing.
#include "phases/Phase3.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/platform/SceneRegistry.h"
#include "phases/Phase3Tables.h"
#include "phases/Phase4.h"
#include "shell/Globals.h"
#include "shell/ScreenMetrics.h"
#include "toolkit/KivActionEffects.h"
#include "toolkit/KivImage.h"
#include "toolkit/KivSound.h"

using namespace engine;
using phase3::kToolRows;

namespace {
const PhaseFrameTable kFrame = {
    .phase = 3,
    .background = "phase3_background.png",
    .minigameMenu = {510, 950},
    .soundMenu = {640, 950},
    .settingMenu = {640, 950},
    .nextMenu = {640, 830},
    .particleZ = 500,
    .analyticsHit = "Phase_3",
    .nextScene = &Phase4::scene,
    .soundMenuOpen = {640, 830},
    .nextMenuOpen = {640, 710},
    .picker = &miniGame3,
    .emptyToolButton = "phase3_blank_button.png",
};
const ExpressionTable kExpressions = {
    .prefix = "boy_char%d_",
    .restLips = "boy_char%d_lips_17.png",
    .restRightEyebrow = "boy_char%d_eyebrow_R_1.png",
    .breathingAtCreation = 0.0f,
    .randomLooks = true,
    .randomLooksAtCreation = false,
    .lookStepActive = true,
    .followFinger = true,
    .eyeFollowFactor = 0.0195f,
    .bothEarsInLooksAndHappy = true,
};

// Tools 0 to 5 fill the basic bag and 6 to 11 the expert bag, so the remainder by 6 gives both the
// same column. Tool 8, the injection, has slot 2 and lies at y = 800 - 240 = 560.
constexpr int kSlotsPerBag = 6;
constexpr int kFlapHandZ = 500;
constexpr int kProbeZ = 500;

// Both bags use the same six slots, from (120, 800) down to (120, 200).
Vec2 slotOf(int tool) { return {120, 800.0f - 120.0f * static_cast<float>(tool % kSlotsPerBag)}; }

}  // namespace

namespace phase3 {
using P = Phase3;
// The rows must stand in the order of the Tool values, since tools, toolButton and this table
// share one index. In a row, after names the tool that must be done first and take is the method
// touchBegan calls; canTake reads the rest of the conditions.
const ToolRow kToolRows[P::kToolCount] = {
    {.button = "phase3_cotton_button.png", .voice = "take the cotton swab.mp3", .take = &P::Cotton_Action},
    {.button = "phase3_drop_button.png", .after = P::Cotton, .voice = "clean the nose.mp3", .take = &P::Dropper_Action},
    {.button = "phase3_Clip_button.png",
     .after = P::Dropper,
     .voice = "clip the cord properly.mp3",
     .take = &P::Clip_Action},
    {.button = "phase3_scissor_button.png",
     .after = P::Clip,
     .voice = "need to cut Umbilical_cord.mp3",
     .take = &P::Scissor_Action},
    {.button = "phase3_bandage_button.png", .after = P::Scissors, .take = &P::Bandage_Action},
    {.button = "phase3_stethscope_button.png",
     .after = P::Bandage,
     .voice = "check the babies heartbeat.mp3",
     .take = &P::Sthethoscope_Action},
    {.button = "phase3_scend_cotton_button.png", .take = &P::sceond_Cotton_Action},
    // Taken only while the second cotton lies ready (Phase3::canTake).
    {.button = "phase3_spray_button.png", .take = &P::Spray_Action},
    // Tapped again while the syringe is out, the button takes it afresh.
    {.button = "phase3_injection_button.png",
     .after = P::SecondCotton,
     .onlyWhenIdle = false,
     .take = &P::Injection_Action},
    {.button = "phase3_oil_button.png",
     .after = P::Injection,
     .voice = "apply some antiseptic lotion.mp3",
     .take = &P::Oil_Dropper_Action},
    // While the weighing runs the scale is not taken again.
    {.button = "phase3_weight_button.png", .after = P::Oil, .take = &P::Wieght_Action},
    // A second tap replays the voice line and shows the flap hands again.
    {.button = "phase3_blanket_button.png",
     .after = P::Weighing,
     .onlyWhenIdle = false,
     .voice = "ohh its the healthy baby.mp3",
     .take = &P::Diaper_Open},
};
}  // namespace phase3

namespace {
// The blanket's pieces: each flap open (under the baby) and folded (over it).
struct FlapRow {
    const char* open;
    Vec2 openAt;
    const char* folded;
    Vec2 foldedAt;
};
// The rows follow the Flap values, because openFlap, foldedFlap and flapHand are filled with the
// same index. The drawing order of the folded flaps is set apart from this, in kFoldedOrder.
const FlapRow kFlaps[Phase3::kFlapCount] = {
    {.open = "phase3_blanket_bottom_2.png", .openAt = {385, 254},
     .folded = "phase3_blanket_bottom_1.png", .foldedAt = {405, 320}},
    {.open = "phase3_blanket_left_2.png", .openAt = {189, 465},
     .folded = "phase3_blanket_left_1.png", .foldedAt = {360, 462}},
    {.open = "phase3_blanket_right_2.png", .openAt = {604, 455},
     .folded = "phase3_blanket_right_1.png", .foldedAt = {458, 477}},
    {.open = "phase3_blanket_top_2.png", .openAt = {411, 722},
     .folded = "phase3_blanket_top_1.png", .foldedAt = {417, 675}},
};
// The folded flaps are laid on in this order, so the right one ends up on top.
constexpr Phase3::Flap kFoldedOrder[Phase3::kFlapCount] = {Phase3::FlapTop, Phase3::FlapBottom, Phase3::FlapLeft,
                                                           Phase3::FlapRight};
}  // namespace

PAVOLUNE_REGISTER_SCENE(Phase3);

Phase3::Phase3() : PhaseScene(kFrame, kExpressions) {}

Scene* Phase3::scene() { return makePhaseScene<Phase3>(); }

Phase3* Phase3::create() { return createInit<Phase3>(); }

bool Phase3::init() {
    // The frame: host calls, Back key off for 1 s, background, hint hand, menu bar, sound switch,
    // completion burst and analytics.
    if (!initFrame()) return false;
    // Must be set before the bag opens, as Show_Panel reads it to choose which hint to give.
    currentBag = kBasicBag;
    // The order of these calls is the drawing order: bed and open blanket, buttons, baby, then the
    // folded flaps that cover the baby.
    if (!addScenery() || !addToolButtons() || !Character_Create() || !addFoldedBlanket()) return false;
    // Comes after addToolButtons, because buildTools copies the button pointers into the tools.
    if (!buildTools()) return false;
    probe = addNaturalProbe(0.4f, kProbeZ);
    if (!probe) return false;
    // Touch stays off until the basic bag has opened.
    setTouchEnabled(false);
    openBasicBag();
    return true;
}

bool Phase3::Character_Create() {
    return buildNewbornRig("boy_char1_body.png", Vec2(406, 378), Vec2(422, 796), true);
}

bool Phase3::addScenery() {
    bed = naturalSprite("phase3_bed.png", 413, 490);
    blanketBack = naturalSprite("phase3_blanket_backpart.png", 404, 542);
    if (!bed || !blanketBack) return false;
    addChild(bed);
    // The blanket's back, the open flaps and the weighing pan are added now but fully transparent.
    // This fixes their place beneath the baby; added later at the same z, they would draw over it.
    blanketBack->setOpacity(0);
    addChild(blanketBack);
    for (int f = 0; f < kFlapCount; ++f) {
        openFlap[f] = naturalSprite(kFlaps[f].open, kFlaps[f].openAt.x, kFlaps[f].openAt.y);
        if (!openFlap[f]) return false;
        openFlap[f]->setOpacity(0);
        addChild(openFlap[f]);
    }
    weighingPan = naturalSprite("phase3_weight_onBOdy.png", 358, 496);
    bag = naturalSprite("phase3_basic_bag.png", 122, 942);
    if (!weighingPan || !bag) return false;
    weighingPan->setOpacity(0);
    addChild(weighingPan);
    addChild(bag);
    return true;
}

bool Phase3::addToolButtons() {
    for (int t = 0; t < kToolCount; ++t) {
        const Vec2 slot = slotOf(t);
        toolButton[t] = Sprite::create(kToolRows[t].button);
        if (!toolButton[t]) return false;
        toolButton[t]->setPosition(dp(slot.x, slot.y));
        // Buttons of both bags start at size 0 in the same slots. openBasicBag grows the first
        // six, and Hide_Panel later shrinks those and grows the others.
        toolButton[t]->setScale(0);
        // The first tool of each bag starts as the current one.
        toolButton[t]->setOpacity(t == Cotton || t == SecondCotton ? 255 : 180);
        addChild(toolButton[t]);
    }
    return true;
}

bool Phase3::addFoldedBlanket() {
    for (Flap f : kFoldedOrder) {
        foldedFlap[f] = naturalSprite(kFlaps[f].folded, kFlaps[f].foldedAt.x, kFlaps[f].foldedAt.y);
        if (!foldedFlap[f]) return false;
        // Hidden, though already lying above the baby, until the blanket is folded.
        foldedFlap[f]->setVisible(false);
        addChild(foldedFlap[f]);
    }
    for (int f = 0; f < kFlapCount; ++f) {
        flapHand[f] = Sprite::create("Indication Hand.png");
        if (!flapHand[f]) return false;
        // Each hand hovers 120 units above the middle of its open flap.
        flapHand[f]->setPosition(dp(kFlaps[f].openAt.x, kFlaps[f].openAt.y) + off(0, 120));
        metrics::applyNaturalScale(flapHand[f], 0.5f);
        flapHand[f]->setRotation(-25);
        flapHand[f]->setVisible(false);
        addChild(flapHand[f], kFlapHandZ);
        // The two moves cancel out, so the hand bobs by 10 units without drifting. It runs from
        // the start, hidden or not, so showing a hand needs no new action.
        flapHand[f]->runAction(RepeatForever::create(
            Sequence::create({MoveBy::create(1.0f, off(0, 10)), MoveBy::create(1.0f, off(0, -10))})));
    }
    return true;
}

bool Phase3::buildTools() {
    // The tools are built in this order; some share a touch marker made by a later one.
    const bool ok = Spray_Create() && Cotton_Create() && Injection_Create() && Dropper_Create() && Clip_Create() &&
                    Scissor_Create() && Bandage_Create() && Sthethoscope_Create() && sceond_Cotton_Create() &&
                    Oil_Dropper_Create() && Wieght_Create();
    if (!ok) return false;
    // Set only after all the builders have run: Injection_Create comes before the builder that
    // makes this marker and would have copied a pointer not yet filled.
    tools[Injection].marker = secondCottonMarker;
    // Button and picture come from the shared arrays after the builders, so whatever a builder put
    // into these two fields is replaced.
    for (int t = 0; t < kToolCount; ++t) {
        tools[t].button = toolButton[t];
        tools[t].buttonImage = kToolRows[t].button;
    }
    return true;
}

// The buttons pop up one after the other: tool 0 waits 0.2 s and tool 5 waits 0.7 s, each then
// growing for 1 s. The last one to finish, after 1.7 s, calls Show_Panel, which is what lets
// touches in.
void Phase3::openBasicBag() {
    KivActionEffects::KivEntryAction(bag, 1, kEffectShake);
    const float avg = metrics::average();
    for (int t = Cotton; t <= Stethoscope; ++t) {
        std::vector<FiniteTimeAction*> steps = {DelayTime::create(0.2f + 0.1f * static_cast<float>(t)),
                                                EaseBounceOut::create(ScaleTo::create(1.0f, avg))};
        if (t == Stethoscope) steps.push_back(CallFunc::create([this] { Show_Panel(); }));
        toolButton[t]->runAction(Sequence::create(steps));
    }
}

// The end point of both openings. It switches touches on and then gives the hint for the first
// tool of the current bag; the second cotton gets no voice line here, as its row has none.
void Phase3::Show_Panel() {
    setTouchEnabled(true);
    if (currentBag == kBasicBag) {
        demonstrateFromButton(toolButton[Cotton], dp(425, 425));
        KivSound::playEffect(kToolRows[Cotton].voice);
    } else {
        pointAtButton(toolButton[SecondCotton]);
    }
}

// Swaps the basic bag for the expert one. The old buttons leave in reverse, tool 5 after 0.1 s and
// tool 0 after 0.6 s; the new ones follow from 0.8 s to 1.3 s, and the last calls Show_Panel at
// 2.3 s.
void Phase3::Hide_Panel() {
    // Changed first, so that the later Show_Panel call takes the expert branch.
    currentBag = kExpertBag;
    KivImage::imageChange(bag, "phase3_expert_bag.png");
    const float avg = metrics::average();
    for (int t = Cotton; t <= Stethoscope; ++t) {
        toolButton[t]->runAction(Sequence::create({DelayTime::create(0.6f - 0.1f * static_cast<float>(t)),
                                                   EaseBounceOut::create(ScaleTo::create(1.0f, 0))}));
    }
    bag->runAction(Sequence::create({DelayTime::create(0.7f), EaseBounceOut::create(ScaleTo::create(1.0f, avg))}));
    for (int t = SecondCotton; t <= Blanket; ++t) {
        // Subtracting SecondCotton makes the stagger start from 0 for the second bag as well.
        const float wait = 0.8f + 0.1f * static_cast<float>(t - SecondCotton);
        std::vector<FiniteTimeAction*> steps = {DelayTime::create(wait),
                                                EaseBounceOut::create(ScaleTo::create(1.0f, avg))};
        if (t == Blanket) steps.push_back(CallFunc::create([this] { Show_Panel(); }));
        toolButton[t]->runAction(Sequence::create(steps));
    }
}

// Decides whether a tap on a button takes its tool: it must be unfinished, its predecessor done
// and, where the row asks for it, idle. The clip, for example, stays locked until the dropper is
// done, and a finished tool is never taken again.
bool Phase3::canTake(Tool t) const {
    const phase3::ToolRow& row = kToolRows[t];
    const PhaseTool& it = tools[t];
    // The marker for a bag's first tool is compared before the index is used, so tools is read
    // only for a real predecessor.
    if (it.done || (row.after != phase3::kFirstOfItsBag && !tools[row.after].done)) return false;
    if (row.onlyWhenIdle && it.state != PhaseTool::kIdle) return false;
    // The spray is for the second cotton while it lies ready.
    if (t == Spray) return tools[SecondCotton].state == kLyingReady;
    return true;
}

// Gives a node's place in this layer's coordinates, so nodes with different parents can be
// compared. A direct child or a node without a parent already has its position in the right form;
// others go through world space. The node must not be null, as it is read at once.
Vec2 Phase3::positionInLayer(const Node* node) const {
    const Node* parent = node->getParent();
    if (!parent || parent == this) return node->getPosition();
    return convertToNodeSpace(parent->convertToWorldSpace(node->getPosition()));
}

// Shows the pictures one after the other and then calls the function once. Four pictures at 0.1 s
// call it after 0.4 s. Stopping the sprite's actions before that also drops the call, so a step
// that depends on it would never come.
void Phase3::playFrames(Sprite* sprite, const std::vector<std::string>& images, float delay,
                        std::function<void()> then) {
    Animation* animation = Animation::create({}, delay);
    for (const std::string& image : images) animation->addSpriteFrameWithFileName(image);
    sprite->runAction(Sequence::create({Animate::create(animation), CallFunc::create(std::move(then))}));
}

void Phase3::touchBegan(Touch* touch) {
    recordTouch(touch);
    // Every button is tested on every touch, in the order of the tool table.
    for (int t = 0; t < kToolCount; ++t) {
        // The loop does not stop at a hit, and canTake is asked anew for each tool, so it sees the
        // states left by a tool taken earlier in the same touch.
        if (!touchesButton(tools[t]) || !canTake(static_cast<Tool>(t))) continue;
        KivSound::playEffect("other button.mp3");
        SettingHide();
        // The table holds pointers to member functions, so the call needs this object and the ->*
        // operator.
        const auto take = kToolRows[t].take;
        (this->*take)();
    }
    // Tested after the buttons, so the tap that opens the blanket can also fold a flap if it lies
    // on one and the blanket is open by then.
    if (isBlanketOpen) foldFlapAt(touchPoint);
    followFingerBegan();
}

// Sends each move to the tools whose state asks for it. Most drag handlers need the tool in the
// finger; the later stages of the second cotton, the injection and the oil go by their own states
// instead.
void Phase3::touchMoved(Touch* touch) {
    recordTouch(touch);
    if (toolInHand(tools[Cotton])) cottonDragged();
    if (toolInHand(tools[Dropper])) dropperDragged();
    if (toolInHand(tools[Clip])) clipDragged();
    if (toolInHand(tools[Scissors])) scissorsDragged();
    if (toolInHand(tools[Bandage])) bandageDragged();
    if (toolInHand(tools[Stethoscope])) stethoscopeDragged();
    if (toolInHand(tools[Spray])) sprayDragged();
    // The cotton need not be in the finger here: once it is ready to rub, each move counts as a
    // stroke, wherever the touch began.
    if (tools[SecondCotton].state == kReadyToRub) secondCottonRubbed();
    if (toolInHand(tools[Injection])) {
        // The else keeps the stages apart: the move that places the needle does not push the
        // plunger too, and the oil bottle and gloves below follow the same pattern.
        needleDragged();
    } else if (tools[Injection].state == kPlaced) {
        plungerPushed(touch);
    }
    if (toolInHand(tools[Oil])) {
        oilBottleDragged();
    } else if (tools[Oil].state == kGlovesOn) {
        glovesRubbed();
    }
    followFingerMoved();
}

void Phase3::touchEnded(Touch* touch) {
    recordTouch(touch);
    // A tool still in the finger goes home unfinished, its progress kept.
    for (Tool t : {Cotton, Clip, Dropper, Stethoscope, Bandage, Scissors, Injection, Oil}) releaseTool(tools[t]);
    // The spray is released apart from the others because its mist must stop with it, and only if
    // it was in the finger.
    if (releaseTool(tools[Spray])) sprayMist->stopSystem();
    // The second cotton stays on the hand between strokes; its rubbing sound stops with the finger.
    rubSound.stop();
    followFingerEnded();
    logTouchPoint();
}
