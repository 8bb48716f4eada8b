/*
 * Shows the minigame picker over the current screen and starts the chosen game. One table drives
 * the layout: init turns each entry into a menu item, and all items report to one callback that
 * acts on the tag. A game's tag yields its number, its stored counter and the name under which its
 * scene is created and pushed. Closing moves the overlay out of view instead of removing it.
 */
#include "minigames/MiniGame_LevelScreen.h"

#include <cstdio>

#include "bridges/GoogleAnalytics.h"
#include "bridges/demoClass.h"
#include "engine/base/Log.h"
#include "engine/platform/SceneRegistry.h"
#include "engine/scene/Director.h"
#include "engine/services/UserDefault.h"
#include "engine/ui/Menu.h"
#include "shell/Globals.h"
#include "shell/ScreenMetrics.h"
#include "shell/StoredKeys.h"
#include "toolkit/KivSound.h"

using namespace engine;

namespace {

struct PickerItem {
    const char* image;
    float x, y;
    int tag;  // kInvalidTag: backdrop and panel
    bool uniformScale;
};

// Draw order is table order, so the backdrop and panel come before the buttons. Their x and y are
// not read: init centres untagged entries in the window.
constexpr PickerItem kItems[] = {
    {"Pausegame_Bg.png", 384, 512, kInvalidTag, false},
    {"MiniGameLevel_minigame_levelscreen.png", 384, 512, kInvalidTag, false},
    {"MiniGameLevel_fall-down.png", 225, 800, 51, false},
    {"MiniGameLevel_jumping-pig.png", 525, 800, 52, false},
    {"MiniGameLevel_cycle.png", 225, 515, 53, false},
    {"MiniGameLevel_shoot-balloon.png", 525, 515, 54, false},
    {"MiniGameLevel_sumon].png", 225, 250, 55, false},
    {"MiniGameLevel_shoot-jelly.png", 525, 250, 56, false},
    {"MiniGameLevel_close.png", 670, 940, 57, true},
};

// One key per game, each set to true whenever the picker is created. The order differs from that
// of the tags and has no effect.
const char* const kHelpKeys[] = {"FallDownHelp", "SumOnHelp", "BicycleHelp", "ShootJellyHelp", "BubbleHelp",
                                 "JumpingpigHelp"};

}  // namespace

// Returns null for any other tag, including Close, so a caller has to check the range first, as
// the Menu callback does.
const char* MiniGame_LevelScreen::gameSceneName(int tag) {
    switch (tag) {
        case kTagFallDown: return "FallDown";
        case kTagJumpingPig: return "JumpingPig_Playarea";
        case kTagBicycle: return "Bicycle_Playarea";
        case kTagBalloonShooter: return "Bubblel_Shooter";
        case kTagSumOn: return "SumOn_Playarea";
        case kTagShootTheJelly: return "ShootTheJelly_Playarea";
        default: return nullptr;
    }
}

MiniGame_LevelScreen* MiniGame_LevelScreen::create() { return createInit<MiniGame_LevelScreen>(); }

bool MiniGame_LevelScreen::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(false);

    demoClass::KivPromotion_ShowMoreButton();
    demoClass::KivPromotion_ShowHomeScreenPopup(false);
    demoClass::ShowFullScreenAd();

    setTouchEnabled(true);
    const Size win = metrics::win();
    // Stretch factors from the 768 × 1024 design: a window 1536 wide gives sx_ = 2.
    sx_ = win.width / 768.0f;
    sy_ = win.height / 1024.0f;

    for (const PickerItem& def : kItems) {
        MenuItemImage* item = MenuItemImage::create(def.image, def.image, [this](Ref* sender) { Menu(sender); });
        if (!item) return false;
        if (def.uniformScale) {
            // The close button takes the mean of both factors so that it isn't distorted: 2 and 1
            // give 1.5 on each axis.
            item->setScale((sx_ + sy_) / 2.0f);
        } else {
            item->setScaleX(sx_);
            item->setScaleY(sy_);
        }
        if (def.tag != kInvalidTag) item->setTag(def.tag);
        // The engine:: prefix is needed because inside this class plain Menu names the callback
        // method.
        engine::Menu* menu = engine::Menu::createWithItem(item);
        if (def.tag == kInvalidTag) {
            menu->setPosition(win.width / 2, win.height / 2);
        } else {
            menu->setPosition(metrics::designPoint(def.x, def.y));
        }
        addChild(menu);
    }

    UserDefault& store = UserDefault::instance();
    for (const char* key : kHelpKeys) {
        store.setBoolForKey(key, true);
        store.flush();
    }

    GoogleAnalytics* analytics = GoogleAnalytics::create();
    addChild(analytics);
    analytics->call_google_analytics("Minigame_levelscreen");

    scheduleOnce(schedule_selector(MiniGame_LevelScreen::set_key_pad_enable), 1.0f);
    return true;
}

// Senders that aren't nodes are ignored, and so are tags outside 51 to 57, which covers taps on
// the backdrop and panel.
void MiniGame_LevelScreen::Menu(Ref* sender) {
    auto* item = dynamic_cast<Node*>(sender);
    if (!item) return;
    const int tag = item->getTag();
    UserDefault& store = UserDefault::instance();
    if (tag >= kTagFallDown && tag <= kTagShootTheJelly) {
        // Games are numbered from 1: tag 51 gives 1 and tag 55 gives 5, hence
        // "RemainingMiniGameToPlay_5". With one digit the key takes 26 bytes including its
        // terminator, well within the buffer.
        const int game = tag - kTagFallDown + 1;
        char key[40];
        std::snprintf(key, sizeof key, "RemainingMiniGameToPlay_%d", game);
        if (tag == kTagSumOn) {
            store.setBoolForKey("isRestartSumGame", false);
            store.flush();
        }
        // Only a stored zero is raised to 1; any other count is left as it is.
        if (store.getIntegerForKey(key) == 0) store.setIntegerForKey(key, 1);
        if (tag == kTagSumOn) {
            store.setBoolForKey("isRestartSumGame", false);
            store.flush();
        }
        KivSound::playEffect("Button_Sound_5.mp3");
        const char* name = gameSceneName(tag);
        // A null scene means the name could not be created; the picker then stays up and only a
        // log line is written.
        if (Scene* game_scene = engine::platform::createScene(name)) {
            Director::instance().pushScene(game_scene);
        } else {
            engine::log("minigame picker: %s is not available; the button does nothing", name);
        }
    } else if (tag == kTagClose) {
        if (isOpenMore == 1) isOpenMore = 0;
        if (Which_Phase == 1) {
            demoClass::callHost("showMore");
            demoClass::callHost("mainScreenTrue");
        }
        // Puts the layer far outside the window. It stays attached to its parent, so its state and
        // children live on.
        setPosition(445454, 44444);
        KivSound::playEffect("Button_Sound_5.mp3");
    }
}

// Runs once, a second after init, and until then the picker doesn't handle Back. A parent that
// isn't a Layer, or whose keypad is off, is left alone.
void MiniGame_LevelScreen::set_key_pad_enable(float) {
    setKeypadEnabled(true);
    // Back goes to the layers in the order their keys were enabled, and the scene under the
    // picker removes the picker when it sees Back: its key is enabled again so that the
    // picker's own handler runs first.
    if (auto* host = dynamic_cast<Layer*>(getParent()); host && host->isKeypadEnabled()) host->setKeypadEnabled(true);
}

// Only tells the host; the picker is neither moved nor removed here. In phase 1 it sends the same
// "showMore" as the close button.
void MiniGame_LevelScreen::keyBackClicked() {
    demoClass::callHost(Which_Phase == 1 ? "showMore" : "hideMore");
}
