// The frame every phase scene carries: background, menu bar, settings fly-out, sound switch,
// Next and minigame buttons, Back key, hint hand, completion burst and analytics.
#include <cstdio>

#include "bridges/GoogleAnalytics.h"
#include "bridges/demoClass.h"
#include "engine/base/Log.h"
#include "engine/actions/ActionInterval.h"
#include "phases/PhaseScene.h"
#include "shell/Globals.h"
#include "shell/LevelScreen.h"
#include "shell/ScreenMetrics.h"
#include "toolkit/KivNavigation.h"
#include "toolkit/KivSound.h"
#include "toolkit/KivSoundSwitch.h"

using namespace engine;

// Static and fed by its argument because the constructor calls it to build the MenuBarLayer base,
// before frame_ has been initialised; reading frame_ here would read an unconstructed member.
MenuBarTable PhaseScene::menuBarOf(const PhaseFrameTable& frame) {
    return MenuBarTable{.minigameMenu = frame.minigameMenu,
                        .soundMenu = frame.soundMenu,
                        .settingMenu = frame.settingMenu,
                        .nextMenu = frame.nextMenu,
                        .soundMenuOpen = frame.soundMenuOpen,
                        .nextInFlyOut = frame.nextInFlyOut,
                        .nextMenuOpen = frame.nextMenuOpen,
                        .sound = KivSoundSwitch::Scene::Phase,
                        .picker = frame.picker};
}

// A false return can come after the globals and some nodes are already set, since nothing is
// rolled back; the caller must give up on the layer.
bool PhaseScene::initFrame() {
    if (!Layer::init()) return false;

    setScaleX(frame_.layerScaleX);
    // Every phase scene sets the same value: the game's "a phase is on" marker.
    Which_Phase = 3;
    demoClass::KivPromotion_HideMoreButton();
    demoClass::KivPromotion_ShowHomeScreenPopup(false);
    // Keys stay off while the scene is built; set_key_pad_enable is scheduled as the last step, to
    // run once 1 s later.
    setKeypadEnabled(false);
    winSize = metrics::win();

    I5_Height = 0;
    background = Sprite::create(frame_.background);
    if (!background) return false;
    background->setPosition(metrics::designPointNoOffset(384, 512));
    metrics::applyNaturalScale(background);
    addChild(background, -1);

    indicationHand = Sprite::create("Indication Hand.png");
    if (!indicationHand) return false;
    metrics::applyNaturalScale(indicationHand, 0.5f);
    // Parked, not hidden: pointIndicationHand only moves the hand and never makes it visible.
    park(indicationHand);
    addChild(indicationHand, 30);

    if (!createMenuBar()) return false;

    completeParticle = ParticleSystem::create("Complete_Phase.plist");
    if (!completeParticle) return false;
    metrics::applyNaturalScale(completeParticle);
    completeParticle->setPosition(winSize.width / 2, winSize.height / 2);
    // Stopped at once so that no burst shows on entry; burstCompleteParticle restarts this same
    // system when it is needed.
    completeParticle->stopSystem();
    addChild(completeParticle, frame_.particleZ);

    analytics = GoogleAnalytics::create();
    addChild(analytics);
    analytics->call_google_analytics(frame_.analyticsHit);

    scheduleOnce(schedule_selector(PhaseScene::set_key_pad_enable), 1.0f);
    return true;
}

void PhaseScene::NextAction(Ref*) {
    if (!frame_.nextScene) return;
    if (frame_.adBeforeNext) demoClass::ShowFullScreenAd();
    // Must come before the click sound, which would otherwise be cut off with the rest.
    KivSound::stopAllEffects();
    KivSound::playEffect("other button.mp3");
    KivNavigation::presentView(frame_.nextScene());
}

void PhaseScene::playCompleteBurst() {
    burstCompleteParticle();
    KivSound::playEffect("Particle_1.m4a");
}

void PhaseScene::burstCompleteParticle() { completeParticle->resetSystem(); }

void PhaseScene::pulseNextItem() { pulseForever(nextItem, 0.9f); }

void PhaseScene::returnToPhasePicker() {
    // Set before LevelScreen::scene() runs, so the finished phase's number is in place while the
    // picker is built.
    View_No = frame_.phase;
    KivNavigation::presentView(LevelScreen::scene());
}

// The float is there only to fit the scheduler's callback signature.
void PhaseScene::Next_Phase(float) { returnToPhasePicker(); }

// Returns at once; only the move to the picker waits for `delay`.
void PhaseScene::completePhaseAfter(float delay) {
    playCompleteBurst();
    pulseNextItem();
    scheduleOnce(schedule_selector(PhaseScene::Next_Phase), delay);
}

void PhaseScene::recordTouch(Touch* touch) { touchPoint = convertTouchToNodeSpace(touch); }

// Coordinates are rounded to whole numbers: (383.6, 512.2) logs as POSX*384, POSY*512.
void PhaseScene::logTouchPoint() const { log("->setPosition(ccp(POSX*%3.0f, POSY*%3.0f));", touchPoint.x, touchPoint.y); }

void PhaseScene::followFingerBegan() {
    if (expr_.followFinger) fun_eyeRotateInit();
}

void PhaseScene::followFingerMoved() {
    if (!expr_.followFinger) return;
    fun_eyeRotateStart();
    fun_faceRotateStart();
}

void PhaseScene::followFingerEnded() {
    if (!expr_.followFinger) return;
    fun_eyeRotateStop();
    fun_faceRotateStop();
}

// The point is recorded first because the follow calls are passed no touch.
void PhaseScene::touchBegan(Touch* touch) {
    recordTouch(touch);
    followFingerBegan();
}

void PhaseScene::touchMoved(Touch* touch) {
    recordTouch(touch);
    followFingerMoved();
}

// Cancelled touches arrive here too, through touchCancelled; as the call is virtual, a phase's
// override receives them as well.
void PhaseScene::touchEnded(Touch* touch) {
    recordTouch(touch);
    followFingerEnded();
}
