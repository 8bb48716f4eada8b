// The designer's two drop-down panels: what they share (background, close button, opening and
// the closing rule) and the sticker panel.
#include <cstdio>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/text/LabelTTF.h"
#include "portrait/Design_Portrait.h"
#include "shell/Globals.h"
#include "shell/KivMultiLanguageString.h"
#include "shell/ScreenMetrics.h"
#include "toolkit/KivSound.h"

using namespace engine;

namespace {
// Below the menu bar's 99 and 100, so a visible bar is drawn over an open panel.
constexpr int kPanelZ = 5;
constexpr float kPanelSeconds = 1.0f;
constexpr float kOpenPeriod = 0.5f;
constexpr float kClosePeriod = 0.8f;
constexpr int kJapanese = 6;
// The thumbnail grid, in design points, numbered left to right and top to bottom.
constexpr float kGridX[] = {160, 250, 340, 430, 520, 610};
// Four rows of six hold 24 thumbnails; a larger kStickerCount would index past this array.
constexpr float kGridY[] = {671, 561, 451, 341};
}  // namespace

// The position alone is not enough: a panel that has just been told to open is still at the window
// height, but already has a running action. The exact comparison works because parkPanel and
// closePanel both use winSize.height.
bool Design_Portrait::isPanelClosed(const Layer* panel) const {
    return panel->getPositionY() == winSize.height && panel->numberOfRunningActions() == 0;
}

bool Design_Portrait::isPanelOpen(const Layer* panel) const {
    return panel->isVisible() && panel->getPositionY() == 0;
}

// Adds the panel to the layer only once both pictures have loaded. closeItem is assigned before
// that check, so callers should judge success by the returned panel.
Layer* Design_Portrait::createPanel(void (Design_Portrait::*close)(Ref*), MenuItemImage*& closeItem) {
    Layer* panel = Layer::create();
    Sprite* background = Sprite::create("Portrait_background.png");
    // The member pointer is copied into the handler, so each panel's button calls its own close
    // method.
    closeItem = MenuItemImage::create("btn_close.png", "btn_close.png",
                                                     [this, close](Ref* sender) { (this->*close)(sender); });
    if (!background || !closeItem) return nullptr;
    background->setPosition(winSize.width / 2, winSize.height / 2);
    metrics::applyNaturalScale(background);
    panel->addChild(background);
    metrics::applyNaturalScale(closeItem);
    Menu* closeMenu = Menu::createWithItem(closeItem);
    closeMenu->setPosition(metrics::designPoint(690, 825));
    panel->addChild(closeMenu);
    addChild(panel, kPanelZ);
    return panel;
}

// Puts the panel one window height up, just out of view, which is where openPanel's move starts
// and closePanel's ends.
void Design_Portrait::parkPanel(Layer* panel, float windowHeight) {
    panel->setPosition(0, windowHeight);
    panel->setVisible(false);
    panel->setTouchEnabled(false);
}

// Drops the panel to (0, 0) with a springy finish. It is made visible in the same call, so the
// whole drop is seen. Unlike closePanel, it does not check for a move already running.
void Design_Portrait::openPanel(Layer* panel) {
    panel->runAction(EaseElasticOut::create(MoveTo::create(kPanelSeconds, Vec2(0, 0)), kOpenPeriod));
    panel->setVisible(true);
    panel->setTouchEnabled(true);
    // The tool buttons lie under the panel: while it is shown they must not take its touches
    // (the brush-size knob stands right over the Sticker button).
    toolMenu->setTouchEnabled(false);
}

// Shared by the close buttons and by choosing a swatch or sticker. A call during a move returns
// before the sound, so a double press neither clicks twice nor starts a second move.
void Design_Portrait::closePanel(Layer* panel) {
    if (panel->numberOfRunningActions() != 0) return;  // a moving panel cannot be closed
    // The menu bar comes back at once, while the panel is still leaving.
    SettingShow();
    KivSound::playEffect("other button.mp3");
    // The order matters: the panel is hidden only after its one-second move, and the tool buttons
    // take touches again only once it is gone.
    panel->runAction(Sequence::create(
        {EaseElasticIn::create(MoveTo::create(kPanelSeconds, Vec2(0, winSize.height)), kClosePeriod), Hide::create(),
         CallFunc::create([this] { toolMenu->setTouchEnabled(true); })}));
}

// Does two separate jobs: it resets every item in the list, then starts an endless pulse on one.
// An empty list only starts a pulse and a null item only stops them. An item already pulsing
// should be in the list, or a second pulse is added to the first.
void Design_Portrait::pulseOnly(const std::vector<MenuItemImage*>& items, MenuItemImage* pulsing, float scaleTo,
                                float stepSeconds) {
    const float avg = metrics::average();
    for (MenuItemImage* item : items) {
        if (!item) continue;
        item->stopAllActions();
        // An item stopped in mid-pulse would otherwise stay slightly shrunk.
        item->setScale(avg);
    }
    if (pulsing) {
        pulsing->runAction(RepeatForever::create(Sequence::create(
            {ScaleTo::create(stepSeconds, scaleTo * avg), ScaleTo::create(stepSeconds, avg)})));
    }
}

// Ends on the average scale, so the item is back at its normal size after 0.3 s.
void Design_Portrait::pulseOnce(Node* item, float scaleTo) {
    const float avg = metrics::average();
    item->runAction(Sequence::create({ScaleTo::create(0.15f, scaleTo * avg), ScaleTo::create(0.15f, avg)}));
}

bool Design_Portrait::Create_StickerView() {
    stickerPanel = createPanel(&Design_Portrait::Sticker_Close_Method, stickerCloseItem);
    if (!stickerPanel) return false;

    LabelTTF* title = LabelTTF::create(KivMultiLanguageString("Choose Your Stickers"), "Carter One",
                                       LanguageID == kJapanese ? 25.0f : 30.0f);
    if (!title) return false;
    metrics::applyNaturalScale(title);
    title->setPosition(metrics::designPoint(375, 840));
    stickerPanel->addChild(title);
    stickerTitle = title;

    std::vector<MenuItem*> items;
    const Vec2 half(winSize.width / 2, winSize.height / 2);
    for (int n = 1; n <= kStickerCount; ++n) {
        char image[40];
        std::snprintf(image, sizeof image, "Stickers_Thumbs (%d).png", n);
        MenuItemImage* thumb = MenuItemImage::create(image, image, [this](Ref* s) { Sticker_Method(s); });
        if (!thumb) return false;
        // The number is carried in the tag, and Sticker_Method subtracts the same base to get it
        // back.
        thumb->setTag(kStickerTagBase + n);
        metrics::applyNaturalScale(thumb);
        const int column = (n - 1) % 6, row = (n - 1) / 6;
        // Thumbnail 9 has column 8 % 6 = 2 and row 8 / 6 = 1, so design point (340, 561). Half a
        // window is taken off because the menu itself sits at the centre.
        thumb->setPosition(metrics::designPoint(kGridX[column], kGridY[row]) - half);
        stickerThumbs[size_t(n - 1)] = thumb;
        items.push_back(thumb);
    }
    stickerMenu = Menu::createWithItems(items);
    stickerMenu->setPosition(half);
    stickerPanel->addChild(stickerMenu);

    // selectedSticker counts from 1 and must already lie in 1..kStickerCount here, as it indexes
    // the array.
    pulseOnly({}, stickerThumbs[size_t(selectedSticker - 1)], 0.95f, 0.15f);
    parkPanel(stickerPanel, winSize.height);
    return true;
}

// Records the choice and moves the pulse before asking the panel to close, so the choice stands
// even if the panel is still moving.
void Design_Portrait::Sticker_Method(Ref* sender) {
    auto* thumb = static_cast<MenuItemImage*>(sender);
    selectedSticker = thumb->getTag() - kStickerTagBase;
    pulseOnly({stickerThumbs.begin(), stickerThumbs.end()}, thumb, 0.95f, 0.15f);
    closePanel(stickerPanel);
}

void Design_Portrait::Sticker_Close_Method(Ref*) { closePanel(stickerPanel); }
