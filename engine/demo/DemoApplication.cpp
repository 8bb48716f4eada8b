/*
 * Launch builds the first scene and hands it to the director, or returns false if there is none.
 * Entering the background stops the animation before pausing music and effects; returning restarts
 * them in the same order, so the two handlers must stay matched.
 */
#include "engine/demo/DemoApplication.h"

#include "engine/base/Log.h"
#include "engine/demo/DemoScene.h"
#include "engine/scene/Director.h"
#include "engine/services/AudioEngine.h"

namespace engine::demo {

bool DemoApplication::applicationDidFinishLaunching() {
    Scene* first = DemoScene::scene();
    if (!first) return false;
    Director::instance().runWithScene(first);
    return true;
}

void DemoApplication::applicationDidEnterBackground() {
    log("background");
    Director::instance().stopAnimation();
    AudioEngine::instance().pauseBackgroundMusic();
    AudioEngine::instance().pauseAllEffects();
}

void DemoApplication::applicationWillEnterForeground() {
    log("foreground");
    Director::instance().startAnimation();
    AudioEngine::instance().resumeBackgroundMusic();
    AudioEngine::instance().resumeAllEffects();
}

}  // namespace engine::demo
