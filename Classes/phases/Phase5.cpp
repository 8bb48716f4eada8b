#include "phases/Phase5.h"

#include "engine/platform/SceneRegistry.h"
#include "shell/Globals.h"
#include "shell/ScreenMetrics.h"
#include "toolkit/KivNavigation.h"
#include "toolkit/KivSound.h"

using namespace engine;

namespace {
const PhaseFrameTable kFrame = {
    .phase = 5,
    .background = "main_background.png",
    .minigameMenu = {510, 950},
    .soundMenu = {640, 950},
    .settingMenu = {640, 950},
    .nextMenu = {640, 830},
    .particleZ = 500,
    .analyticsHit = "Phase_5",
    .nextScene = nullptr,
    .soundMenuOpen = {640, 830},
    .nextMenuOpen = {640, 710},
    .picker = &miniGame5,
};
const ExpressionTable kExpressions = {
    .prefix = "boy_char%d_",
    .restLips = "boy_char%d_lips_17.png",
    .restRightEyebrow = "boy_char%d_eyebrow_R_1.png",
    .breathingAtCreation = 3.0f,
    .randomLooks = false,
    .randomLooksAtCreation = false,
    .lookStepActive = true,
    .followFinger = true,
    .eyeFollowFactor = 0.0195f,
    .bothEarsInLooksAndHappy = false,
};
}  // namespace

PAVOLUNE_REGISTER_SCENE(Phase5);

Phase5::Phase5() : PhaseScene(kFrame, kExpressions) {}

Scene* Phase5::scene() { return makePhaseScene<Phase5>(); }

Phase5* Phase5::create() { return createInit<Phase5>(); }

bool Phase5::init() {
    if (!initFrame()) return false;
    if (!Character_Create()) return false;
    startExpressions();
    setTouchEnabled(true);
    return true;
}

bool Phase5::Character_Create() {
    return buildNewbornRig("phase5_boy_char1_body.png", engine::Vec2(414, 379), engine::Vec2(419, 796), false);
}

void Phase5::NextAction(engine::Ref*) {
    // The snapshot of the dressed baby goes into the portrait designer.
    if (engine::Scene* designer = engine::platform::createScene("Design_Portrait")) {
        KivSound::stopAllEffects();
        KivSound::playEffect("other button.mp3");
        KivNavigation::presentView(designer);
    }
}
