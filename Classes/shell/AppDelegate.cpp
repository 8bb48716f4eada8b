#include "shell/AppDelegate.h"

#include "bridges/demoClass.h"
#include "engine/scene/Director.h"
#include "engine/services/UserDefault.h"
#include "shell/Languages.h"
#include "shell/SceneHooks.h"
#include "shell/SplashActivity.h"
#include "shell/StoredKeys.h"
#include "toolkit/KivSound.h"

bool AppDelegate::applicationDidFinishLaunching() {
    // The design resolution (320 x 480, fill and crop) is the director's fixed window; the hooks
    // give every new scene its pivot and its vertical scale.
    scenehooks::install();

    engine::UserDefault& store = engine::UserDefault::instance();
    store.setFloatForKey(keys::Scale_Ratio, 1.0f);
    store.flush();
    store.setBoolForKey(keys::Ad_Gravity_Bottom, true);
    store.flush();

    demoClass::My_LanguageCodeIs(languages::chooseLaunchLanguage());

    engine::Director::instance().runWithScene(SplashActivity::scene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::instance().stopAnimation();
    KivSound::pauseMusic();
    KivSound::pauseAllEffects();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::instance().startAnimation();
    KivSound::resumeMusic();
    KivSound::resumeAllEffects();
}
