// The designer's menu bar: the minigame button, the settings fly-out with the sound switch, Next
// and the Back key.
#include "bridges/demoClass.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "minigames/MiniGame_LevelScreen.h"
#include "portrait/Design_Portrait.h"
#include "shell/Globals.h"
#include "shell/HelloWorld.h"
#include "shell/ScreenMetrics.h"
#include "toolkit/KivActionEffects.h"
#include "toolkit/KivButtonImage.h"
#include "toolkit/KivNavigation.h"
#include "toolkit/KivSound.h"
#include "toolkit/KivSoundSwitch.h"

using namespace engine;

namespace {

// The minigame and sound menus share this layer, one below the settings and Next menus. The sound
// button starts at the same spot as the settings button, so the lower z keeps it tucked behind.
constexpr int kBarZ = 99;
constexpr int kTopZ = 100;
constexpr int kPickerZ = 100000;
constexpr float kFlyOutSeconds = 1.0f;
// Counted from the press, so the settings button takes no touches during its own one-second turn.
constexpr float kReenableSeconds = 1.3f;

// One direction of the settings fly-out (positions are design points).
struct FlyOut {
    float turn;           // the settings, sound and Next items turn by this
    float soundDelay;     // the sound item and menu wait this long
    Vec2 soundTo;
    float nextItemDelay;  // before the Next item turns
    float nextMenuDelay;  // before the Next menu moves
    Vec2 nextTo;
};
// Next starts down first, after 0.1 s, to clear the slot at 830; the sound button leaves 950 for
// that slot after 0.4 s. Both travel 120 design points.
constexpr FlyOut kOpening{.turn = 360, .soundDelay = 0.4f, .soundTo = {640, 830},
                          .nextItemDelay = 0.1f, .nextMenuDelay = 0.1f, .nextTo = {640, 710}};
// The order is reversed: the sound button goes back up from 0.1 s to 1.1 s, and Next sets off for
// the slot at 830 only after 1.0 s.
constexpr FlyOut kClosing{.turn = -360, .soundDelay = 0.1f, .soundTo = {640, 950},
                          .nextItemDelay = 0.6f, .nextMenuDelay = 1.0f, .nextTo = {640, 830}};

// The turn is relative, so a full 360 or -360 degrees leaves the item at the angle it started
// from.
FiniteTimeAction* turnAfter(float delay, float degrees) {
    return Sequence::create({DelayTime::create(delay), RotateBy::create(kFlyOutSeconds, degrees)});
}

// The target is absolute, so a menu ends on its slot wherever the move began.
ActionInterval* moveTo(Vec2 design) { return MoveTo::create(kFlyOutSeconds, metrics::designPoint(design.x, design.y)); }

}  // namespace

// Builds one item in a menu of its own, so that each button can be moved, hidden and disabled
// separately. On failure it returns null and leaves `menu` unset, so the caller must check the
// item before using the menu.
MenuItemImage* Design_Portrait::addBarButton(const char* image, Vec2 designPos, int z,
                                             void (Design_Portrait::*callback)(Ref*), Menu*& menu) {
    MenuItemImage* item = KivButtonImage::imageAdd(image, image, this, callback);
    if (!item) return nullptr;
    item->setScale(metrics::average());
    menu = Menu::createWithItem(item);
    menu->setPosition(metrics::designPoint(designPos.x, designPos.y));
    addChild(menu, z);
    return item;
}

// Returns false as soon as a needed picture is missing. The other bar methods use these items and
// menus without null checks, so they depend on this having succeeded.
bool Design_Portrait::createMenuBar() {
    miniGameItem = MenuItemImage::create("MiniGame_Button.png", "MiniGame_Button.png",
                                         [this](Ref* sender) { minigame(sender); });
    if (!miniGameItem) return false;
    miniGameItem->setScale(metrics::average());
    miniGameMenu = Menu::createWithItem(miniGameItem);
    miniGameMenu->setPosition(metrics::designPoint(510, 950));
    addChild(miniGameMenu, kBarZ);

    soundItem = addBarButton("Menu_SoundOn.png", {640, 950}, kBarZ, &Design_Portrait::SoundAction, soundMenu);
    settingItem = addBarButton("Menu_Setting.png", {640, 950}, kTopZ, &Design_Portrait::SettingAction, settingMenu);
    nextItem = addBarButton("Menu_Next.png", {640, 830}, kTopZ, &Design_Portrait::NextAction, nextMenu);
    // This test has to come before the soundMenu calls below, because soundMenu is set only when
    // its item was made.
    if (!soundItem || !settingItem || !nextItem) return false;
    // The bar starts with the fly-out closed: the sound button is hidden and also refuses touches.
    soundMenu->setVisible(false);
    soundMenu->setTouchEnabled(false);

    const float avg = metrics::average();
    // A two-second breathing cycle between 0.9 and 1.0 of the average scale. It ends on the scale
    // set above, so it repeats without a jump.
    miniGameItem->runAction(RepeatForever::create(
        Sequence::create({ScaleTo::create(1.0f, 0.9f * avg), ScaleTo::create(1.0f, avg)})));
    return true;
}

// Sets the volumes, then puts the matching picture on the button. It needs soundItem, so
// createMenuBar must have run.
void Design_Portrait::applySoundState() {
    KivSoundSwitch::applyVolumes(KivSoundSwitch::Scene::PortraitDesigner);
    showSoundImage(KivSoundSwitch::image(KivSoundSwitch::Scene::PortraitDesigner));
}

// Two sprites are made because the normal and selected states each need their own node. If either
// fails to load, the button keeps both old pictures, so the states cannot differ.
void Design_Portrait::showSoundImage(const char* image) {
    Sprite* normal = Sprite::create(image);
    Sprite* selected = Sprite::create(image);
    if (normal && selected) {
        soundItem->setNormalImage(normal);
        soundItem->setSelectedImage(selected);
    }
}

void Design_Portrait::set_key_pad_enable(float) { setKeypadEnabled(true); }

// Toggles the fly-out. Old actions are stopped first, the two menus and their items are then
// animated by one FlyOut table, and a timer hands touch back at the end.
void Design_Portrait::SettingAction(Ref*) {
    KivSound::playEffect("other button.mp3");
    // This must precede the squash effect and the turn, which would otherwise be cancelled as
    // well.
    settingItem->stopAllActions();
    KivActionEffects::KivEntryAction(settingItem, 0.3f, kEffectSquashPulse);
    soundItem->stopAllActions();
    soundMenu->stopAllActions();
    // Blocks a second press while the buttons move; SettingEnable or SettingDisable lifts the
    // block.
    settingMenu->setTouchEnabled(false);

    // isSettingOpen still holds the state before this press, so true means the fly-out is now
    // closing.
    const FlyOut& f = isSettingOpen ? kClosing : kOpening;
    settingItem->runAction(RotateBy::create(kFlyOutSeconds, f.turn));
    soundItem->runAction(turnAfter(f.soundDelay, f.turn));
    if (!isSettingOpen) {
        // Show comes after the delay, so the button appears only as it starts to drop from behind
        // the settings button.
        soundMenu->runAction(Sequence::create({DelayTime::create(f.soundDelay), Show::create(),
                                               EaseBackOut::create(moveTo(f.soundTo))}));
    } else {
        // Hide comes last, so the button stays visible until it is back behind the settings button
        // at 1.1 s.
        soundMenu->runAction(Sequence::create({DelayTime::create(f.soundDelay),
                                               EaseBackIn::create(moveTo(f.soundTo)), Hide::create()}));
    }
    nextItem->runAction(turnAfter(f.nextItemDelay, f.turn));
    nextMenu->runAction(Sequence::create({DelayTime::create(f.nextMenuDelay), EaseBackOut::create(moveTo(f.nextTo))}));

    if (!isSettingOpen) {
        // Dropping any pending timer first makes the 1.3 s count from this press.
        unschedule(schedule_selector(Design_Portrait::SettingEnable));
        scheduleOnce(schedule_selector(Design_Portrait::SettingEnable), kReenableSeconds);
    } else {
        // On closing, the sound button stops taking touches at once; on opening, it gets them only
        // when the timer fires.
        soundMenu->setTouchEnabled(false);
        unschedule(schedule_selector(Design_Portrait::SettingDisable));
        scheduleOnce(schedule_selector(Design_Portrait::SettingDisable), kReenableSeconds);
    }
    // Flipped last, because both branches above read the old value.
    isSettingOpen = !isSettingOpen;
}

void Design_Portrait::SettingEnable(float) {
    settingMenu->setTouchEnabled(true);
    soundMenu->setTouchEnabled(true);
}

// Ends a closing: only the sound button stays disabled, while the settings button is usable again.
void Design_Portrait::SettingDisable(float) {
    settingMenu->setTouchEnabled(true);
    soundMenu->setTouchEnabled(false);
}

// Changes visibility only. isSettingOpen is kept, so SettingShow can bring back the same state.
void Design_Portrait::SettingHide() {
    settingMenu->setVisible(false);
    soundMenu->setVisible(false);
    nextMenu->setVisible(false);
    miniGameMenu->setVisible(false);
}

void Design_Portrait::SettingShow() {
    settingMenu->setVisible(true);
    miniGameMenu->setVisible(true);
    nextMenu->setVisible(true);
    // With the fly-out closed, the sound button must stay hidden behind the settings button.
    if (isSettingOpen) soundMenu->setVisible(true);
}

void Design_Portrait::SoundAction(Ref*) {
    showSoundImage(KivSoundSwitch::press(KivSoundSwitch::Scene::PortraitDesigner));
}

// Opens the level picker over the designer. isOpenMore records this, so that the Back key closes
// the picker instead of leaving the screen.
void Design_Portrait::minigame(Ref*) {
    // Effects are stopped before the click is played, or the click would be cut off too.
    KivSound::stopAllEffects();
    KivSound::playEffect("other button.mp3");
    isOpenMore = 1;
    MiniGame_LevelScreen* picker = MiniGame_LevelScreen::create();
    miniGame_paint = picker;
    if (picker) addChild(picker, kPickerZ);
    stopAllActions();
}

// Works in two stages: with the picker open, Back removes it and stays in the designer; otherwise
// Back goes to the start screen.
void Design_Portrait::keyBackClicked() {
    log("in keybackclicked");
    KivSound::stopAllEffects();
    if (isOpenMore == 1) {
        isOpenMore = 0;
        // The picker may be null if its creation failed, or may already have left this layer, so
        // both are checked before removal.
        if (Layer* picker = miniGame_paint.get()) {
            if (picker->getParent() == this) removeChild(picker, true);
        }
        miniGame_paint.reset();
        // The picker asked the host for its more-games button; over the designer it goes away again.
        demoClass::KivPromotion_HideMoreButton();
    } else {
        KivNavigation::presentView(HelloWorld::scene());
    }
}
