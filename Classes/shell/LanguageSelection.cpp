/*
 * Builds the language picker as a stack of menu items, each in its own menu, and sends all their
 * taps to Menu_Clicked, which tells them apart by tag. Tags 0 to 10 are language indexes, so the
 * loop counter that picks a button's picture and place is also the value stored when it is tapped.
 * Closing moves the layer out of view rather than removing it, while choosing a language also
 * opens a freshly built start screen.
 */
#include "shell/LanguageSelection.h"

#include <string>

#include "bridges/GoogleAnalytics.h"
#include "bridges/demoClass.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/services/UserDefault.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "shell/Globals.h"
#include "shell/HelloWorld.h"
#include "shell/Languages.h"
#include "shell/ScreenMetrics.h"
#include "shell/StoredKeys.h"
#include "toolkit/KivNavigation.h"
#include "toolkit/KivSound.h"

using namespace engine;

namespace {

constexpr float kColumns[] = {180, 380, 580};
// Columns run left to right and rows top to bottom, because y grows upwards.
constexpr float kRows[] = {740, 570, 400, 240};

// An item showing the picture (the same when pressed), scaled and tagged, alone in its own menu
// at `at` on the parent. Null when the picture cannot be loaded.
MenuItemImage* addButton(Node* parent, const std::string& image, int tag, float scaleX, float scaleY,
                         const Vec2& at, const MenuCallback& handler) {
    MenuItemImage* item = MenuItemImage::create(image, image, handler);
    if (!item) return nullptr;
    item->setScaleX(scaleX);
    item->setScaleY(scaleY);
    item->setTag(tag);
    engine::Menu* menu = engine::Menu::createWithItem(item);
    menu->setPosition(at);
    parent->addChild(menu);
    return item;
}

}  // namespace

LanguageSelection* LanguageSelection::create() { return createInit<LanguageSelection>(); }

// Fills the grid row by row: button 7 takes column 1 and row 2, giving (380, 400), and button 10
// stands alone in the last row at (380, 240). The modulo operations keep both array indexes in
// bounds for any i that is not negative.
Vec2 LanguageSelection::buttonDesignPoint(int i) {
    return {kColumns[i % 3], kRows[(i / 3) % 4]};
}

bool LanguageSelection::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    setKeypadEnabled(false);  // Back stays with the start screen

    const Size win = metrics::win();
    const float sx = win.width / 768.0f;
    const float sy = win.height / 1024.0f;
    const MenuCallback handler = [this](Ref* sender) { Menu_Clicked(sender); };

    // The backdrop covers the window: taps outside the buttons end on it and do nothing.
    MenuItemImage* backdrop =
        addButton(this, "PopUp_Bg.png", kTagBackdrop, sx, sy, Vec2(win.width / 2, win.height / 2), handler);
    if (!backdrop) return false;

    Sprite* box = Sprite::create("PopUp_Box.png");
    if (!box) return false;
    // The box is a child of the backdrop item, so it is centred in the backdrop's own unscaled
    // content size and inherits its sx and sy.
    const Size backdropSize = backdrop->getContentSize();
    box->setPosition(backdropSize.width / 2, backdropSize.height / 2);
    backdrop->addChild(box);

    const float closeScale = (sx + sy) / 2;
    if (!addButton(this, "PopUp_Close.png", kTagClose, closeScale, closeScale, metrics::designPoint(675, 850),
                   handler)) {
        return false;
    }

    // Averaging the two axis scales keeps the buttons from stretching. In a 320 x 480 window, sx
    // is 0.417 and sy is 0.469, so the result is about 0.266.
    const float languageScale = (sx + sy) / 2 * 0.6f;
    for (int i = 0; i < languages::kCount; ++i) {
        const Vec2 p = buttonDesignPoint(i);
        if (!addButton(this, languages::pickerButtonImage(i), i, languageScale, languageScale,
                       metrics::designPoint(p.x, p.y), handler)) {
            return false;
        }
    }

    GoogleAnalytics* analytics = GoogleAnalytics::create();
    addChild(analytics);
    analytics->call_google_analytics("Language_Selection");
    return true;
}

void LanguageSelection::park() { setPosition(kParkedX, kParkedY); }

// The backdrop's tag, 1000, matches neither branch, which is how a tap beside the buttons is
// swallowed.
void LanguageSelection::Menu_Clicked(Ref* sender) {
    auto* item = dynamic_cast<Node*>(sender);
    if (!item) return;
    const int tag = item->getTag();
    if (tag == kTagClose) {
        KivSound::playEffect("other button.mp3");
        if (Which_Phase == 1) demoClass::KivPromotion_ShowMoreButton();
        // The flag stays raised until the start screen's Back key clears it.
        park();
    } else if (tag >= 0 && tag < languages::kCount) {
        // Stopping the effects has to come first, or it would cut off the click sound started on
        // the next line.
        KivSound::stopAllEffects();
        KivSound::playEffect("other button.mp3");
        // LanguageID must be set before HelloWorld::scene() runs below, so that the new start
        // screen is built with the new choice already in place.
        LanguageID = tag;
        UserDefault& store = UserDefault::instance();
        store.setBoolForKey(keys::IsLocalAppLanguage, true);
        store.flush();
        store.setIntegerForKey(keys::MyMultiLanguageID, tag);
        store.flush();
        park();
        KivNavigation::presentView(HelloWorld::scene());
    }
}

void LanguageSelection::touchBegan(Touch* touch) { touchPoint_ = convertTouchToNodeSpace(touch); }
void LanguageSelection::touchMoved(Touch* touch) { touchPoint_ = convertTouchToNodeSpace(touch); }
void LanguageSelection::touchEnded(Touch* touch) {
    touchPoint_ = convertTouchToNodeSpace(touch);
    engine::log("X==%f ,%f", touchPoint_.x, touchPoint_.y);
}
