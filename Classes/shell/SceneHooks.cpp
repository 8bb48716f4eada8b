/*
 * Supplies two director callbacks that apply the stored pivot edge and vertical scale to scenes.
 * The settings are read again on each call, so a changed value takes effect from the next scene or
 * switch.
 */
#include "shell/SceneHooks.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/UserDefault.h"
#include "shell/StoredKeys.h"

namespace scenehooks {

void onSceneCreated(engine::Scene* scene) {
    if (!scene) return;
    const bool top = engine::UserDefault::instance().getBoolForKey(keys::Ad_Gravity_Bottom);
    scene->setAnchorPoint(top ? engine::Vec2(0.5f, 1.0f) : engine::Vec2(0.5f, 0.0f));
    scene->ignoreAnchorPointForPosition(true);
}

void onSceneSwitch(engine::Scene* outgoing, engine::Scene* incoming) {
    if (outgoing) {
        outgoing->stopAllActions();
        outgoing->setScaleY(1.0f);
    }
    if (incoming) {
        incoming->setScaleY(1.0f);
        // Scale_Ratio reads 0.0 until it is written, which would flatten the scene, so it must be
        // stored before the first switch.
        incoming->setScaleY(engine::UserDefault::instance().getFloatForKey(keys::Scale_Ratio));
    }
}

// Must run before the first scene is created, or that scene misses its pivot.
void install() {
    engine::Director& director = engine::Director::instance();
    director.setSceneCreatedHook(onSceneCreated);
    director.setSceneSwitchHook(onSceneSwitch);
}

}  // namespace scenehooks
