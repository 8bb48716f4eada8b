#pragma once
// The menu bar at the top of the story phases and the portrait designer: the minigame button
// (pulsing), the settings button whose fly-out brings out the sound switch (and, where the table
// says so, steps the Next button down), the Next button and the Back key that closes an open
// minigame picker or else leaves for the start screen. Each scene gives the table of what
// differs (places, the fly-out's timing, its sound switch, its picker global) and its NextAction.

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "toolkit/KivSoundSwitch.h"

// One direction of the settings fly-out: how long the sound button and the Next button wait.
struct FlyOutTiming {
    float soundDelay;     // the sound item turns and its menu moves after this
    float nextItemDelay;  // the Next item turns after this
    float nextMenuDelay;  // the Next menu moves after this
};

// Positions are design points.
struct MenuBarTable {
    engine::Vec2 minigameMenu{};
    engine::Vec2 soundMenu{};      // folded, under the settings button
    engine::Vec2 settingMenu{};
    engine::Vec2 nextMenu{};
    engine::Vec2 soundMenuOpen{};  // where the fly-out brings the sound button
    bool nextInFlyOut = true;      // the fly-out moves the Next button down, to nextMenuOpen
    engine::Vec2 nextMenuOpen{};
    FlyOutTiming opening{.soundDelay = 0.4f, .nextItemDelay = 0.2f, .nextMenuDelay = 0.2f};
    FlyOutTiming closing{.soundDelay = 0.1f, .nextItemDelay = 0.4f, .nextMenuDelay = 0.5f};
    bool squashSettingItem = false;  // the settings button squashes (entry effect 10) as it turns
    KivSoundSwitch::Scene sound = KivSoundSwitch::Scene::Phase;
    engine::WeakPtr<engine::Layer>* picker = nullptr;  // the scene's minigame picker global
};

class MenuBarLayer : public engine::Layer {
public:
    // --- menu callbacks ---
    void minigame(engine::Ref* sender);
    void SoundAction(engine::Ref* sender);
    void SettingAction(engine::Ref* sender);
    virtual void NextAction(engine::Ref* sender) = 0;
    // --- scheduled callbacks ---
    void set_key_pad_enable(float dt);
    void SettingEnable(float dt);
    void SettingDisable(float dt);
    // Hides the settings, sound, minigame and Next menus.
    void SettingHide();
    // Shows them again; the sound menu only while the settings fly-out is open.
    void SettingShow();
    // Back: closes only an open minigame picker, else leaves for the start screen.
    void keyBackClicked() override;

    const MenuBarTable& menuBarTable() const { return bar_; }

    engine::MenuItemImage* miniGameItem = nullptr;
    engine::Menu* miniGameMenu = nullptr;
    engine::MenuItemImage* settingItem = nullptr;
    engine::Menu* settingMenu = nullptr;
    engine::MenuItemImage* soundItem = nullptr;
    engine::Menu* soundMenu = nullptr;
    engine::MenuItemImage* nextItem = nullptr;
    engine::Menu* nextMenu = nullptr;
    bool isSettingOpen = false;

protected:
    explicit MenuBarLayer(const MenuBarTable& bar) : bar_(bar) {}
    // Adds the four buttons (minigame and sound menus z 99, settings and Next z 100), folds the
    // sound button away, starts the minigame button's pulse and applies the sound switch.
    // False when a picture is missing.
    bool createMenuBar();

private:
    void moveFlyOut(bool opening);
    void applySoundState();
    void showSoundImage(const char* image);
    engine::MenuItemImage* addMenuButton(const char* image, engine::Vec2 designPos, int z,
                                         void (MenuBarLayer::*callback)(engine::Ref*), engine::Menu*& menu);

    MenuBarTable bar_;
};
