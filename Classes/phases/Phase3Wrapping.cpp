// Phase 3's last two tools: the weighing scale, which runs by itself, and the blanket whose four
// flaps the child folds over the baby to end the phase.
#include <cstdio>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "phases/Phase3.h"
#include "phases/Phase3Tables.h"
#include "shell/ScreenMetrics.h"
#include "toolkit/KivImage.h"
#include "toolkit/KivSound.h"

using namespace engine;
using phase3::kToolRows;

namespace {
constexpr uint8_t kDimmed = 180;
constexpr float kTick = 0.1f;
constexpr float kArrowStep = 0.8f;  // degrees per tick
constexpr double kWeightStep = 0.05;
constexpr float kBabyWeight = 3.5f;

std::string weightText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%0.2f", static_cast<double>(value));
    return text;
}
}  // namespace

// --- weighing ---

bool Phase3::Wieght_Create() {
    weighingDisplay = naturalSprite("phase3_stethscope_macxhine.png", 1500, 703);
    weighingLabel = LabelTTF::create(weightText(0), "Arial Black", 30);
    weighingArrow = Sprite::create("phase3_weight_arrow.png");
    if (!weighingDisplay || !weighingLabel || !weighingArrow) return false;
    addChild(weighingDisplay, 20);
    const Size display = weighingDisplay->getContentSize();
    weighingLabel->setColor(colors::Black);
    weighingLabel->setPosition(display.width / 2.5f, display.height / 2);
    weighingDisplay->addChild(weighingLabel);
    const Size pan = weighingPan->getContentSize();
    weighingArrow->setPosition(pan.width / 10.5f, pan.height / 2.2f);
    weighingArrow->setAnchorPoint(Vec2(0.5f, 0));
    weighingArrow->setVisible(false);
    weighingPan->addChild(weighingArrow);
    return true;
}

void Phase3::Wieght_Action() {
    Indication_Hide();
    // Nothing interrupts the weighing: touch stays off until it ends.
    setTouchEnabled(false);
    tools[Weighing].state = kWeighingRuns;
    weighingDisplay->runAction(MoveTo::create(0.2f, dp(647, 703)));
    KivImage::imageChange(toolButton[Weighing], frameTable().emptyToolButton);
    weighingPan->runAction(FadeIn::create(0.5f));
    pulseForever(weighingPan, 1.1f);
    weighingArrow->setVisible(true);
    scheduleOnce(schedule_selector(Phase3::Wieght_Animation_Start), 0.5f);
}

void Phase3::Wieght_Animation_Start(float) { schedule(schedule_selector(Phase3::Wieght_Animation), kTick); }

void Phase3::Wieght_Animation(float) {
    weighingArrow->setRotation(weighingArrow->getRotation() + kArrowStep);
    // The weight is kept as a 32-bit float, each step added in double precision.
    weighingValue = static_cast<float>(static_cast<double>(weighingValue) + kWeightStep);
    weighingLabel->setString(weightText(weighingValue));
    if (weighingValue >= kBabyWeight) finishWeighing();
}

void Phase3::finishWeighing() {
    KivSound::playEffect(kToolRows[Blanket].voice);
    setTouchEnabled(true);
    weighingPan->stopAllActions();
    weighingPan->runAction(FadeOut::create(0.5f));
    unschedule(schedule_selector(Phase3::Wieght_Animation));
    const float avg = metrics::average();
    weighingDisplay->stopAllActions();
    weighingDisplay->runAction(Sequence::create(
        {ScaleTo::create(0.5f, 1.1f * avg), ScaleTo::create(0.5f, avg), MoveTo::create(0.2f, dp(1500, 703))}));
    PhaseTool& scale = tools[Weighing];
    KivImage::imageChange(toolButton[Weighing], scale.buttonImage);
    toolButton[Weighing]->setOpacity(kDimmed);
    scale.done = true;
    scale.state = PhaseTool::kIdle;
    playCompleteBurst();
    makeToolCurrent(tools[Blanket], nullptr);
    weighingArrow->setVisible(false);
    pointAtButton(toolButton[Blanket]);
    // The menu bar, hidden when the scale was tapped, stays hidden for the rest of the phase.
}

// --- blanket ---

void Phase3::Diaper_Open() {
    KivSound::playEffect("wrap the baby in the  blanket.mp3");
    Indication_Hide();
    isBlanketOpen = true;
    // A second tap shows every flap hand again; folded flaps stay folded.
    for (Sprite* hand : flapHand) hand->setVisible(true);
    blanketBack->runAction(FadeIn::create(0.5f));
    for (Sprite* flap : openFlap) flap->runAction(FadeIn::create(0.5f));
    KivImage::imageChange(toolButton[Blanket], frameTable().emptyToolButton);
}

void Phase3::foldFlapAt(Vec2 point) {
    // One flap per touch: the first open one under the finger, in the order bottom, left, right, top.
    int f = 0;
    while (f < kFlapCount && (flapFolded[f] || !openFlap[f]->boundingBox().containsPoint(point))) ++f;
    if (f == kFlapCount) return;
    flapFolded[f] = true;
    flapHand[f]->setVisible(false);
    openFlap[f]->setVisible(false);
    foldedFlap[f]->setVisible(true);
    KivSound::playEffect("Diaper_rip.mp3");
    for (bool folded : flapFolded) {
        if (!folded) return;
    }
    if (!tools[Blanket].done) scheduleOnce(schedule_selector(Phase3::Diaper_Hide), 1.0f);
}

void Phase3::Diaper_Hide(float) {
    tools[Blanket].done = true;
    KivImage::imageChange(toolButton[Blanket], tools[Blanket].buttonImage);
    playCompleteBurst();
    pulseNextItem();
    returnToPhasePicker();
}
