#include "phases/Phase3.h"

#include "engine/platform/SceneRegistry.h"
#include "phases/Phase4.h"
#include "shell/Globals.h"
#include "shell/ScreenMetrics.h"
#include "toolkit/KivNavigation.h"
#include "toolkit/KivSound.h"

using namespace engine;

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
}  // namespace

PAVOLUNE_REGISTER_SCENE(Phase3);

Phase3::Phase3() : PhaseScene(kFrame, kExpressions) {}

Scene* Phase3::scene() { return makePhaseScene<Phase3>(); }

Phase3* Phase3::create() { return createInit<Phase3>(); }

bool Phase3::init() {
    if (!initFrame()) return false;
    if (!Character_Create()) return false;
    startExpressions();
    setTouchEnabled(true);
    return true;
}

bool Phase3::Character_Create() {
    return buildNewbornRig("boy_char1_body.png", engine::Vec2(406, 378), engine::Vec2(422, 796), true);
}
