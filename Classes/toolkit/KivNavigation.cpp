#include "toolkit/KivNavigation.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"

namespace {
engine::Director& director() { return engine::Director::instance(); }
}  // namespace

void KivNavigation::presentView(engine::Scene* scene) {
    if (scene) director().replaceScene(scene);
}

void KivNavigation::presentView(engine::Scene* scene, Transition, float duration) {
    if (!scene) return;
    if (engine::TransitionFade* fade = engine::TransitionFade::create(duration, scene)) {
        director().replaceScene(fade);
    } else {
        director().replaceScene(scene);
    }
}

void KivNavigation::pushView(engine::Scene* scene) {
    if (scene) director().pushScene(scene);
}
void KivNavigation::popView() { director().popScene(); }
void KivNavigation::popToRootView() { director().popToRootScene(); }
void KivNavigation::endDirector() { director().end(); }
void KivNavigation::pauseDirector() { director().pause(); }
void KivNavigation::resumeDirector() { director().resume(); }
