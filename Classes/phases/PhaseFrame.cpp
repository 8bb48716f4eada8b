// The frame every phase scene carries: background, menu bar, settings fly-out, sound switch,
// Next and minigame buttons, Back key, hint hand, completion burst and analytics.
#include <cstdio>

#include "bridges/GoogleAnalytics.h"
#include "bridges/demoClass.h"
#include "engine/base/Log.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "minigames/MiniGame_LevelScreen.h"
#include "phases/PhaseScene.h"
#include "shell/Globals.h"
#include "shell/HelloWorld.h"
#include "shell/LevelScreen.h"
#include "shell/ScreenMetrics.h"
#include "toolkit/KivNavigation.h"
#include "toolkit/KivSound.h"
#include "toolkit/KivSoundSwitch.h"

using namespace engine;

namespace {
constexpr int kBarZ = 99;
constexpr int kTopZ = 100;
constexpr int kPickerZ = 100000;
}  // namespace

MenuItemImage* PhaseScene::addMenuButton(const char* image, Vec2 designPos, int z,
                                         void (PhaseScene::*callback)(Ref*), Menu*& menu) {
    MenuItemImage* item = MenuItemImage::create(image, image, [this, callback](Ref* sender) { (this->*callback)(sender); });
    if (!item) return nullptr;
    item->setScale(metrics::average());
    menu = Menu::createWithItem(item);
    menu->setPosition(metrics::designPoint(designPos.x, designPos.y));
    addChild(menu, z);
    return item;
}

bool PhaseScene::initFrame() {
    if (!Layer::init()) return false;

    setScaleX(frame_.layerScaleX);
    // Every phase scene sets the same value: the game's "a phase is on" marker.
    Which_Phase = 3;
    demoClass::KivPromotion_HideMoreButton();
    demoClass::KivPromotion_ShowHomeScreenPopup(false);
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
    park(indicationHand);
    addChild(indicationHand, 30);

    miniGameItem = addMenuButton("MiniGame_Button.png", frame_.minigameMenu, kBarZ, &PhaseScene::minigame, miniGameMenu);
    soundItem = addMenuButton("Menu_SoundOn.png", frame_.soundMenu, kBarZ, &PhaseScene::SoundAction, soundMenu);
    settingItem = addMenuButton("Menu_Setting.png", frame_.settingMenu, kTopZ, &PhaseScene::SettingAction, settingMenu);
    nextItem = addMenuButton("Menu_Next.png", frame_.nextMenu, kTopZ, &PhaseScene::NextAction, nextMenu);
    if (!miniGameItem || !soundItem || !settingItem || !nextItem) return false;
    soundMenu->setVisible(false);
    soundMenu->setTouchEnabled(false);

    const float avg = metrics::average();
    miniGameItem->runAction(RepeatForever::create(
        Sequence::create({ScaleTo::create(1.0f, 0.9f * avg), ScaleTo::create(1.0f, avg)})));
    applySoundState();

    completeParticle = ParticleSystem::create("Complete_Phase.plist");
    if (!completeParticle) return false;
    metrics::applyNaturalScale(completeParticle);
    completeParticle->setPosition(winSize.width / 2, winSize.height / 2);
    completeParticle->stopSystem();
    addChild(completeParticle, frame_.particleZ);

    analytics = GoogleAnalytics::create();
    addChild(analytics);
    analytics->call_google_analytics(frame_.analyticsHit);

    scheduleOnce(schedule_selector(PhaseScene::set_key_pad_enable), 1.0f);
    return true;
}

void PhaseScene::applySoundState() {
    KivSoundSwitch::applyVolumes(KivSoundSwitch::Scene::Phase);
    showSoundImage(KivSoundSwitch::image(KivSoundSwitch::Scene::Phase));
}

void PhaseScene::showSoundImage(const char* image) {
    Sprite* normal = Sprite::create(image);
    Sprite* selected = Sprite::create(image);
    if (normal && selected) {
        soundItem->setNormalImage(normal);
        soundItem->setSelectedImage(selected);
    }
}

void PhaseScene::set_key_pad_enable(float) { setKeypadEnabled(true); }

void PhaseScene::SettingAction(Ref*) {
    KivSound::playEffect("other button.mp3");
    settingItem->stopAllActions();
    soundItem->stopAllActions();
    soundMenu->stopAllActions();
    settingMenu->setTouchEnabled(false);
    moveFlyOut(!isSettingOpen);

    if (!isSettingOpen) {
        unschedule(schedule_selector(PhaseScene::SettingEnable));
        scheduleOnce(schedule_selector(PhaseScene::SettingEnable), 1.3f);
        isSettingOpen = true;
    } else {
        soundMenu->setTouchEnabled(false);
        unschedule(schedule_selector(PhaseScene::SettingDisable));
        scheduleOnce(schedule_selector(PhaseScene::SettingDisable), 1.3f);
        isSettingOpen = false;
    }
}

// The settings button turns; the sound button turns and slides out of it (or back under it);
// where the table says so, the Next button turns and steps down (or back up).
void PhaseScene::moveFlyOut(bool opening) {
    const auto at = [](Vec2 design) { return metrics::designPoint(design.x, design.y); };
    if (opening) {
        settingItem->runAction(RotateBy::create(1.0f, 360));
        soundItem->runAction(Sequence::create({DelayTime::create(0.4f), RotateBy::create(1.0f, 360)}));
        soundMenu->runAction(Sequence::create({DelayTime::create(0.4f), Show::create(),
            EaseBackOut::create(MoveTo::create(1.0f, at(frame_.soundMenuOpen)))}));
    } else {
        settingItem->runAction(RotateBy::create(1.0f, -360));
        soundItem->runAction(Sequence::create({DelayTime::create(0.1f), RotateBy::create(1.0f, -360)}));
        soundMenu->runAction(Sequence::create({DelayTime::create(0.1f),
            EaseBackIn::create(MoveTo::create(1.0f, at(frame_.soundMenu))), Hide::create()}));
    }
    if (!frame_.nextInFlyOut) return;
    if (opening) {
        nextItem->runAction(Sequence::create({DelayTime::create(0.2f), RotateBy::create(1.0f, 360)}));
        nextMenu->runAction(Sequence::create({DelayTime::create(0.2f), Show::create(),
            EaseBackOut::create(MoveTo::create(1.0f, at(frame_.nextMenuOpen)))}));
    } else {
        nextItem->runAction(Sequence::create({DelayTime::create(0.4f), RotateBy::create(1.0f, -360)}));
        nextMenu->runAction(Sequence::create({DelayTime::create(0.5f),
            EaseBackOut::create(MoveTo::create(1.0f, at(frame_.nextMenu)))}));
    }
}

void PhaseScene::SettingEnable(float) {
    settingMenu->setTouchEnabled(true);
    soundMenu->setTouchEnabled(true);
}

void PhaseScene::SettingDisable(float) {
    settingMenu->setTouchEnabled(true);
    soundMenu->setTouchEnabled(false);
}

void PhaseScene::SoundAction(Ref*) { showSoundImage(KivSoundSwitch::press(KivSoundSwitch::Scene::Phase)); }

void PhaseScene::SettingHide() {
    settingMenu->setVisible(false);
    soundMenu->setVisible(false);
    miniGameMenu->setVisible(false);
    nextMenu->setVisible(false);
}

void PhaseScene::SettingShow() {
    settingMenu->setVisible(true);
    miniGameMenu->setVisible(true);
    nextMenu->setVisible(true);
    if (isSettingOpen) soundMenu->setVisible(true);
}

void PhaseScene::NextAction(Ref*) {
    if (!frame_.nextScene) return;
    if (frame_.adBeforeNext) demoClass::ShowFullScreenAd();
    KivSound::stopAllEffects();
    KivSound::playEffect("other button.mp3");
    KivNavigation::presentView(frame_.nextScene());
}

void PhaseScene::minigame(Ref*) {
    KivSound::stopAllEffects();
    KivSound::playEffect("other button.mp3");
    isOpenMore = 1;
    MiniGame_LevelScreen* picker = MiniGame_LevelScreen::create();
    *frame_.picker = picker;
    if (picker) addChild(picker, kPickerZ);
    stopAllActions();
}

void PhaseScene::keyBackClicked() {
    KivSound::stopAllEffects();
    if (isOpenMore == 1) {
        isOpenMore = 0;
        // The picker may already be gone with an earlier scene: then there is nothing to remove.
        if (Layer* picker = frame_.picker->get(); picker && picker->getParent() == this) removeChild(picker, true);
        frame_.picker->reset();
    } else {
        KivNavigation::presentView(HelloWorld::scene());
    }
}

void PhaseScene::playCompleteBurst() {
    burstCompleteParticle();
    KivSound::playEffect("Particle_1.m4a");
}

void PhaseScene::burstCompleteParticle() { completeParticle->resetSystem(); }

void PhaseScene::pulseNextItem() {
    const float avg = metrics::average();
    nextItem->runAction(RepeatForever::create(
        Sequence::create({ScaleTo::create(1.0f, 0.9f * avg), ScaleTo::create(1.0f, avg)})));
}

void PhaseScene::returnToPhasePicker() {
    View_No = frame_.phase;
    KivNavigation::presentView(LevelScreen::scene());
}

void PhaseScene::Next_Phase(float) { returnToPhasePicker(); }

void PhaseScene::completePhaseAfter(float delay) {
    playCompleteBurst();
    pulseNextItem();
    scheduleOnce(schedule_selector(PhaseScene::Next_Phase), delay);
}

void PhaseScene::recordTouch(Touch* touch) { touchPoint = convertTouchToNodeSpace(touch); }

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

void PhaseScene::touchBegan(Touch* touch) {
    recordTouch(touch);
    followFingerBegan();
}

void PhaseScene::touchMoved(Touch* touch) {
    recordTouch(touch);
    followFingerMoved();
}

void PhaseScene::touchEnded(Touch* touch) {
    recordTouch(touch);
    followFingerEnded();
}
