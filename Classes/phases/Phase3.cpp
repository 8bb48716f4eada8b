#include "phases/Phase3.h"

#include "engine/platform/SceneRegistry.h"
#include "phases/Phase4.h"
#include "shell/ScreenMetrics.h"
#include "toolkit/KivNavigation.h"
#include "toolkit/KivSound.h"

using namespace engine;

namespace {
const PhaseFrameTable kFrame = {3, "phase3_background.png", {510, 950}, {640, 950}, {640, 950}, {640, 830}, 500, "Phase_3", &Phase4::scene, false};
const ExpressionTable kExpressions = {"boy_char%d_", "boy_char%d_lips_17.png", "boy_char%d_eyebrow_R_1.png", 0.0f, true, false, true, true, 0.0195f, true};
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
