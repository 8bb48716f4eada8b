/*
 * Shows the splash picture with the play button above it and waits for a touch to end on the
 * button. Only the point where the finger lifts decides, so a touch may begin elsewhere and slide
 * onto it. An accepted tap starts the music, presents the start screen and then turns off this
 * layer's touches.
 */
#include "shell/SplashActivity.h"

#include "bridges/demoClass.h"
#include "engine/base/Log.h"
#include "engine/platform/SceneRegistry.h"
#include "engine/scene/Director.h"
#include "shell/HelloWorld.h"
#include "shell/ScreenMetrics.h"
#include "toolkit/KivNavigation.h"
#include "toolkit/KivSound.h"

using namespace engine;

PAVOLUNE_REGISTER_SCENE(SplashActivity);

Scene* SplashActivity::scene() {
    Scene* scene = Scene::create();
    if (SplashActivity* layer = SplashActivity::create()) scene->addChild(layer);
    return scene;
}

SplashActivity* SplashActivity::create() { return createInit<SplashActivity>(); }

bool SplashActivity::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    setKeypadEnabled(true);

    win_ = Director::instance().getWinSize();
    demoClass::KivPromotion_HideMoreButton();
    sx_ = win_.width / 768.0f;
    sy_ = win_.height / 1024.0f;

    splash_ = Sprite::create("splash_zelvaro_portarit.png");
    play_ = Sprite::create("play_portrait.png");
    // touchEnded uses play_ without a null test, so init has to fail when either picture is
    // missing.
    if (!splash_ || !play_) return false;

    splash_->setPosition(win_.width / 2, win_.height / 2);
    splash_->setScaleX(sx_);
    splash_->setScaleY(sy_);
    addChild(splash_, 0);

    play_->setScaleX(sx_);
    play_->setScaleY(sy_);
    // In a 320 x 480 window with no tall-screen offset this lands at about (165.8, 110.6).
    play_->setPosition(metrics::designPoint(398, 236));
    addChild(play_, 1);
    return true;
}

void SplashActivity::touchBegan(Touch* touch) { touchPoint_ = convertTouchToNodeSpace(touch); }

void SplashActivity::touchMoved(Touch* touch) { touchPoint_ = convertTouchToNodeSpace(touch); }

void SplashActivity::touchEnded(Touch* touch) {
    touchPoint_ = convertTouchToNodeSpace(touch);
    // The play button is a direct child of this layer, so its bounding box and the converted touch
    // point share one coordinate space. Moving the button under another node would break this
    // test.
    if (play_->boundingBox().containsPoint(touchPoint_)) {
        KivSound::playMusic("BG.mp3", true);
        KivSound::applyMusicVolume(0.2f);
        KivNavigation::presentView(HelloWorld::scene());
        // Taps queued behind this one in the same frame must not open a second start screen.
        setTouchEnabled(false);
        engine::log("method called");
    }
    engine::log("ccp(POSX*%2.0f,POSY*%2.0f)", touchPoint_.x, touchPoint_.y);
}

void SplashActivity::keyBackClicked() { demoClass::getInstance(); }
