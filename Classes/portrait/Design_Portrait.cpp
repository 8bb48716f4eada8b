// The portrait designer: the scene's creation, the tool menu, the touches and Next.
#include "portrait/Design_Portrait.h"

#include "bridges/GoogleAnalytics.h"
#include "bridges/demoClass.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/platform/SceneRegistry.h"
#include "portrait/GameCompliteScreen.h"
#include "portrait/PictureCapture.h"
#include "shell/Globals.h"
#include "shell/ScreenMetrics.h"
#include "toolkit/KivNavigation.h"
#include "toolkit/KivSound.h"

using namespace engine;

PAVOLUNE_REGISTER_SCENE(Design_Portrait);

namespace {
constexpr int kToolMenuZ = 4;
constexpr int kStampZ = -1;
constexpr float kCanvasPixelsPerPoint = 1.0f;
// Where the stamps wait between draws.
const Vec2 kStampsParked(5454, 456645);
const Vec2 kStampsParkedAfterTouch(54544, 456645);

// The phase frame's menu bar with the designer's own fly-out timing, sound volumes and picker.
const MenuBarTable kMenuBar{
    .minigameMenu = {510, 950},
    .soundMenu = {640, 950},
    .settingMenu = {640, 950},
    .nextMenu = {640, 830},
    .soundMenuOpen = {640, 830},
    .nextInFlyOut = true,
    .nextMenuOpen = {640, 710},
    .opening = {.soundDelay = 0.4f, .nextItemDelay = 0.1f, .nextMenuDelay = 0.1f},
    .closing = {.soundDelay = 0.1f, .nextItemDelay = 0.6f, .nextMenuDelay = 1.0f},
    .squashSettingItem = true,
    .sound = KivSoundSwitch::Scene::PortraitDesigner,
    .picker = &miniGame_paint,
};
}  // namespace

Design_Portrait::Design_Portrait() : MenuBarLayer(kMenuBar) {}

Scene* Design_Portrait::scene() {
    Scene* scene = Scene::create();
    if (Design_Portrait* layer = Design_Portrait::create()) scene->addChild(layer);
    return scene;
}

Design_Portrait* Design_Portrait::create() { return createInit<Design_Portrait>(); }

bool Design_Portrait::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    demoClass::ShowFullScreenAd();
    demoClass::KivPromotion_ShowHomeScreenPopup(false);
    demoClass::KivPromotion_HideMoreButton();
    setKeypadEnabled(false);
    winSize = metrics::win();
    I5_Height = 0;

    // The state starts as the members say: pencil, no eraser, no sticker, sticker 1, red rainbow.
    if (!createPortrait() || !createMenuBar()) return false;
    if (!createToolMenu() || !createCanvases() || !Create_PaintView() || !Create_StickerView()) return false;
    Button_Animation(2);
    sliderKnob->setPositionX(metrics::designPoint(366, 0).x);
    brushStamp->setScale(0.45f * metrics::average());

    analytics = GoogleAnalytics::create();
    addChild(analytics);
    analytics->call_google_analytics("Design_View");
    scheduleOnce(schedule_selector(Design_Portrait::set_key_pad_enable), 1.0f);
    return true;
}

bool Design_Portrait::createPortrait() {
    // The picture Phase 5 saved, one pixel per point; without a usable one, the default picture.
    if (RefPtr<Texture2D> saved = PictureCapture::loadPicture()) {
        portrait = Sprite::createWithTexture(saved.get());
        portraitIsSaved = portrait != nullptr;
    }
    if (!portrait) {
        portrait = Sprite::create("Default.png");
        if (!portrait) return false;
        metrics::applyNaturalScale(portrait);
    }
    portrait->setPosition(winSize.width / 2, winSize.height / 2);
    addChild(portrait);
    return true;
}

bool Design_Portrait::createToolMenu() {
    const char* const images[] = {"Paint.png", "Sticker.png", "Eraser.png"};
    const int tags[] = {kTagPaint, kTagSticker, kTagEraser};
    std::vector<MenuItem*> items;
    for (size_t i = 0; i < toolItems.size(); ++i) {
        toolItems[i] = MenuItemImage::create(images[i], images[i], [this](Ref* s) { ParentViewMenu_Method(s); });
        if (!toolItems[i]) return false;
        toolItems[i]->setTag(tags[i]);
        toolItems[i]->setScale(metrics::average());
        items.push_back(toolItems[i]);
    }
    toolMenu = Menu::createWithItems(items);
    toolMenu->alignItemsHorizontallyWithPadding(winSize.width * 50 / 768);
    toolMenu->setPosition(metrics::designPoint(384, 150));
    addChild(toolMenu, kToolMenuZ);
    return true;
}

bool Design_Portrait::createCanvases() {
    // The canvases hold what the saved picture will, at its density: one pixel per point, as the
    // picture beneath them. (At the device's density a fast stroke would cost several times the
    // pixels, for detail the saved picture drops.)
    canvasTarget = paint::Canvas::createTarget(winSize, kCanvasPixelsPerPoint);
    glowCanvas = paint::Canvas::create(canvasTarget.get(), paint::Canvas::Part::Lower, winSize);
    paintCanvas = paint::Canvas::create(canvasTarget.get(), paint::Canvas::Part::Upper, winSize);
    if (!glowCanvas || !paintCanvas) return false;
    addChild(glowCanvas);
    if (!createStamps()) return false;
    // Added after the glow canvas, so drawn above it: the glow lies under the paint.
    addChild(paintCanvas);
    return true;
}

bool Design_Portrait::createStamps() {
    glowStamp = Sprite::create("particleTexture.png");
    eraserStamp = Sprite::create("Pencil_Brush.png");
    brushStamp = Sprite::create(paint::spec(paint::Brush::Pencil).stamp);
    if (!glowStamp || !eraserStamp || !brushStamp) return false;
    glowStamp->setScaleX(metrics::naturalX() + 0.4f);
    glowStamp->setScaleY(metrics::naturalY() + 0.4f);
    glowStamp->setOpacity(50);
    metrics::applyNaturalScale(eraserStamp);
    // Drawing the eraser keeps of what lies under it only what its opaque pixels leave.
    eraserStamp->setBlendFunc(BlendFunc{gl::ZERO, gl::ONE_MINUS_SRC_ALPHA});
    for (Sprite* stamp : {glowStamp, eraserStamp, brushStamp}) {
        stamp->setColor(Color3B{255, 255, 255});
        stamp->setPosition(kStampsParked);
        addChild(stamp, kStampZ);
    }
    return true;
}

void Design_Portrait::ParentViewMenu_Method(Ref* sender) {
    KivSound::playEffect("other button.mp3");
    auto* item = static_cast<MenuItemImage*>(sender);
    if (!isPanelClosed(paintPanel) || !isPanelClosed(stickerPanel)) return;
    const int tag = item->getTag();
    if (tag == kTagPaint || tag == kTagSticker) {
        pulseOnce(item, 0.95f);
        SettingHide();
        openPanel(tag == kTagSticker ? stickerPanel : paintPanel);
        isEraser = false;
        isSticker = tag == kTagSticker;
    } else if (tag == kTagEraser) {
        pulseOnce(item, 0.95f);
        isSticker = false;
        isEraser = true;
    }
}

void Design_Portrait::touchBegan(Touch* touch) {
    touchPoint = convertTouchToNodeSpace(touch);
    touchDraws = false;
    if (isPanelOpen(paintPanel) && sliderKnob->boundingBox().containsPoint(touchPoint)) isSliderDragging = true;
    if (paintPanel->isVisible() || stickerPanel->isVisible()) return;
    touchDraws = true;
    const Vec2 at = touch->getLocation();
    if (isSticker) {
        stampSticker(at);
    } else if (isEraser) {
        erase(at);
    } else {
        drawDot(at);
    }
}

void Design_Portrait::touchMoved(Touch* touch) {
    touchPoint = convertTouchToNodeSpace(touch);
    if (isSliderDragging && isPanelOpen(paintPanel)) moveSlider(touchPoint.x);
    // Strokes come only from a touch that began on the picture, while the paint panel is away.
    if (touchDraws && !paintPanel->isVisible() && !isSticker) drawStroke(touch->getPreviousLocation(), touch->getLocation());
    glowStamp->setScale(brushStamp->getScale() + 0.4f * metrics::average());
}

void Design_Portrait::touchEnded(Touch* touch) {
    touchPoint = convertTouchToNodeSpace(touch);
    brushStamp->setPosition(kStampsParkedAfterTouch);
    eraserStamp->setPosition(kStampsParkedAfterTouch);
    isSliderDragging = false;
    touchDraws = false;
    log("X==%f ,%f", double(touchPoint.x), double(touchPoint.y));
}

void Design_Portrait::keyBackClicked() {
    log("in keybackclicked");
    MenuBarLayer::keyBackClicked();
}

void Design_Portrait::NextAction(Ref*) {
    KivSound::stopAllEffects();
    KivSound::playEffect("other button.mp3");
    // The scene is left at the next switch: a second press before then must not capture again.
    nextMenu->setTouchEnabled(false);
    nextItem->setEnabled(false);
    PictureCapture::capture(
        getParent(),
        [this] {
            toolMenu->setVisible(false);
            SettingHide();
        },
        [this] {
            SettingShow();
            toolMenu->setVisible(true);
        });
    KivNavigation::presentView(GameCompliteScreen::scene());
}
