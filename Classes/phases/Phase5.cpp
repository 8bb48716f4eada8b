#include "phases/Phase5.h"

#include "engine/platform/SceneRegistry.h"
#include "shell/ScreenMetrics.h"
#include "toolkit/KivNavigation.h"
#include "toolkit/KivSound.h"

using namespace engine;

namespace {
const PhaseFrameTable kFrame = {5, "main_background.png", {510, 950}, {640, 950}, {640, 950}, {640, 830}, 500, "Phase_5", nullptr, false};
const ExpressionTable kExpressions = {"boy_char%d_", "boy_char%d_lips_17.png", "boy_char%d_eyebrow_R_1.png", 3.0f, false, false, true, true, 0.0195f, false};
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
