/*
 * Builds a bar of four picture buttons and runs the fly-out behind the settings button.
 * createMenuBar must succeed before other methods run, because they use the item and menu pointers
 * it fills without checking them. Each button is an item inside its own menu: the item carries
 * scale, turn and picture, the menu carries position, visibility and touch. A tap on settings
 * starts the movement, blocks further taps, and leaves a scheduled callback to let touches in
 * again. isSettingOpen links these steps, and isOpenMore links the minigame button with the Back
 * key.
 */
#include "phases/MenuBarLayer.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "minigames/MiniGame_LevelScreen.h"
#include "shell/Globals.h"
#include "shell/HelloWorld.h"
#include "shell/ScreenMetrics.h"
#include "toolkit/KivActionEffects.h"
#include "toolkit/KivNavigation.h"
#include "toolkit/KivSound.h"

using namespace engine;

namespace {
constexpr int kBarZ = 99;
constexpr int kTopZ = 100;
constexpr int kPickerZ = 100000;
constexpr float kFlyOutSeconds = 1.0f;
constexpr float kReenableSeconds = 1.3f;

Vec2 at(Vec2 design) { return metrics::designPoint(design.x, design.y); }

FiniteTimeAction* turnAfter(float delay, float degrees) {
    return Sequence::create({DelayTime::create(delay), RotateBy::create(kFlyOutSeconds, degrees)});
}
}  // namespace

MenuItemImage* MenuBarLayer::addMenuButton(const char* image, Vec2 designPos, int z,
                                           void (MenuBarLayer::*callback)(Ref*), Menu*& menu) {
    // Calling through the member pointer still dispatches virtually, so passing
    // &MenuBarLayer::NextAction reaches the scene's own override.
    MenuItemImage* item = MenuItemImage::create(image, image, [this, callback](Ref* sender) { (this->*callback)(sender); });
    if (!item) return nullptr;
    item->setScale(metrics::average());
    menu = Menu::createWithItem(item);
    menu->setPosition(at(designPos));
    addChild(menu, z);
    return item;
}

bool MenuBarLayer::createMenuBar() {
    miniGameItem = addMenuButton("MiniGame_Button.png", bar_.minigameMenu, kBarZ, &MenuBarLayer::minigame, miniGameMenu);
    soundItem = addMenuButton("Menu_SoundOn.png", bar_.soundMenu, kBarZ, &MenuBarLayer::SoundAction, soundMenu);
    settingItem = addMenuButton("Menu_Setting.png", bar_.settingMenu, kTopZ, &MenuBarLayer::SettingAction, settingMenu);
    nextItem = addMenuButton("Menu_Next.png", bar_.nextMenu, kTopZ, &MenuBarLayer::NextAction, nextMenu);
    // Checked before anything below uses the items; on false the buttons that did load stay
    // attached to the layer.
    if (!miniGameItem || !soundItem || !settingItem || !nextItem) return false;
    soundMenu->setVisible(false);
    soundMenu->setTouchEnabled(false);

    const float avg = metrics::average();
    // ScaleTo takes an absolute scale, so both ends are multiplied by the average: the button
    // swings between 90 % and 100 % of its normal size, two seconds per cycle.
    miniGameItem->runAction(RepeatForever::create(
        Sequence::create({ScaleTo::create(1.0f, 0.9f * avg), ScaleTo::create(1.0f, avg)})));
    applySoundState();
    return true;
}

void MenuBarLayer::applySoundState() {
    KivSoundSwitch::applyVolumes(bar_.sound);
    showSoundImage(KivSoundSwitch::image(bar_.sound));
}

void MenuBarLayer::showSoundImage(const char* image) {
    // Both sprites are made before either is used, so a missing picture leaves the button with its
    // old pair rather than a mixed one.
    Sprite* normal = Sprite::create(image);
    Sprite* selected = Sprite::create(image);
    if (normal && selected) {
        soundItem->setNormalImage(normal);
        soundItem->setSelectedImage(selected);
    }
}

void MenuBarLayer::set_key_pad_enable(float) { setKeypadEnabled(true); }

void MenuBarLayer::SettingAction(Ref*) {
    KivSound::playEffect("other button.mp3");
    settingItem->stopAllActions();
    if (bar_.squashSettingItem) KivActionEffects::KivEntryAction(settingItem, 0.3f, kEffectSquashPulse);
    // A slide may still be running here: with a sound delay of 0.4 s it ends 1.4 s after a tap,
    // while settings takes touches again after 1.3 s.
    soundItem->stopAllActions();
    soundMenu->stopAllActions();
    settingMenu->setTouchEnabled(false);
    // Must come before the branches below flip isSettingOpen, since the direction is read from the
    // old value.
    moveFlyOut(!isSettingOpen);

    if (!isSettingOpen) {
        unschedule(schedule_selector(MenuBarLayer::SettingEnable));
        scheduleOnce(schedule_selector(MenuBarLayer::SettingEnable), kReenableSeconds);
        isSettingOpen = true;
    } else {
        // Closing cuts off the sound button at once, while opening lets it take touches only when
        // SettingEnable runs.
        soundMenu->setTouchEnabled(false);
        unschedule(schedule_selector(MenuBarLayer::SettingDisable));
        scheduleOnce(schedule_selector(MenuBarLayer::SettingDisable), kReenableSeconds);
        isSettingOpen = false;
    }
}

// The settings button turns; the sound button turns and slides out of it (or back under it);
// where the table says so, the Next button turns and steps down (or back up).
void MenuBarLayer::moveFlyOut(bool opening) {
    const float turn = opening ? 360 : -360;
    const FlyOutTiming& t = opening ? bar_.opening : bar_.closing;
    settingItem->runAction(RotateBy::create(kFlyOutSeconds, turn));
    soundItem->runAction(turnAfter(t.soundDelay, turn));
    if (opening) {
        // Show comes before the slide out and, in the other branch, Hide after the slide back, so
        // the button is seen for the whole movement.
        soundMenu->runAction(Sequence::create({DelayTime::create(t.soundDelay), Show::create(),
            EaseBackOut::create(MoveTo::create(kFlyOutSeconds, at(bar_.soundMenuOpen)))}));
    } else {
        soundMenu->runAction(Sequence::create({DelayTime::create(t.soundDelay),
            EaseBackIn::create(MoveTo::create(kFlyOutSeconds, at(bar_.soundMenu))), Hide::create()}));
    }
    if (!bar_.nextInFlyOut) return;
    nextItem->runAction(turnAfter(t.nextItemDelay, turn));
    // The item turns while its menu moves, so the two actions work on different nodes and may have
    // different delays. With the default closing times the turn starts at 0.4 s and the move at
    // 0.5 s.
    nextMenu->runAction(Sequence::create({DelayTime::create(t.nextMenuDelay), Show::create(),
        EaseBackOut::create(MoveTo::create(kFlyOutSeconds, at(opening ? bar_.nextMenuOpen : bar_.nextMenu)))}));
}

void MenuBarLayer::SettingEnable(float) {
    settingMenu->setTouchEnabled(true);
    soundMenu->setTouchEnabled(true);
}

void MenuBarLayer::SettingDisable(float) {
    settingMenu->setTouchEnabled(true);
    soundMenu->setTouchEnabled(false);
}

void MenuBarLayer::SoundAction(Ref*) { showSoundImage(KivSoundSwitch::press(bar_.sound)); }

void MenuBarLayer::SettingHide() {
    settingMenu->setVisible(false);
    soundMenu->setVisible(false);
    miniGameMenu->setVisible(false);
    nextMenu->setVisible(false);
}

// Changes visibility alone; whether each menu takes touches stays as the fly-out callbacks left
// it.
void MenuBarLayer::SettingShow() {
    settingMenu->setVisible(true);
    miniGameMenu->setVisible(true);
    nextMenu->setVisible(true);
    if (isSettingOpen) soundMenu->setVisible(true);
}

void MenuBarLayer::minigame(Ref*) {
    KivSound::stopAllEffects();
    KivSound::playEffect("other button.mp3");
    // Makes the next Back press close the picker instead of leaving the scene.
    isOpenMore = 1;
    MiniGame_LevelScreen* picker = MiniGame_LevelScreen::create();
    *bar_.picker = picker;
    if (picker) addChild(picker, kPickerZ);
    stopAllActions();
}

void MenuBarLayer::keyBackClicked() {
    KivSound::stopAllEffects();
    if (isOpenMore == 1) {
        // Cleared first, so a second Back press takes the other branch and goes to the start
        // screen.
        isOpenMore = 0;
        // The picker may already be gone with an earlier scene: then there is nothing to remove.
        if (Layer* picker = bar_.picker->get(); picker && picker->getParent() == this) removeChild(picker, true);
        bar_.picker->reset();
    } else {
        KivNavigation::presentView(HelloWorld::scene());
    }
}
