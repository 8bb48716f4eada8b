/*
 * Shows the saved picture with a replay button, and leads back to the start screen by that button
 * or the Back key. scene() wraps the layer, and init() does the setup: promotion and ad calls,
 * picture, button, then analytics. The Back key is switched off at the start of init() and
 * returned by a timer one second later. Touches elsewhere have no effect beyond a stored point and
 * some log lines.
 */
#include "portrait/GameCompliteScreen.h"

#include "bridges/GoogleAnalytics.h"
#include "bridges/demoClass.h"
#include "engine/base/Log.h"
#include "engine/platform/SceneRegistry.h"
#include "portrait/PictureCapture.h"
#include "shell/HelloWorld.h"
#include "shell/ScreenMetrics.h"
#include "toolkit/KivMemoryManagement.h"
#include "toolkit/KivNavigation.h"
#include "toolkit/KivSound.h"

using namespace engine;

PAVOLUNE_REGISTER_SCENE(GameCompliteScreen);

// If the layer cannot be created, the caller still gets a scene, but an empty one.
Scene* GameCompliteScreen::scene() {
    Scene* scene = Scene::create();
    if (GameCompliteScreen* layer = GameCompliteScreen::create()) scene->addChild(layer);
    return scene;
}

GameCompliteScreen* GameCompliteScreen::create() { return createInit<GameCompliteScreen>(); }

bool GameCompliteScreen::init() {
    if (!Layer::init()) return false;
    demoClass::KivPromotion_HideMoreButton();
    demoClass::KivPromotion_ShowHomeScreenPopup(false);
    demoClass::ShowFullScreenAd();
    setKeypadEnabled(false);
    setTouchEnabled(true);

    // The picture is read from its file as last written, never from an older cached copy.
    KivMemoryManagement::purgeAllTextures();
    const Size win = metrics::win();
    if (RefPtr<Texture2D> saved = PictureCapture::loadPicture()) picture = Sprite::createWithTexture(saved.get());
    // Must be read before the fallback below, which would make an empty sprite count as a picture.
    pictureShown = picture != nullptr;
    // The empty sprite keeps `picture` non-null when no file could be loaded, so the layout code
    // needs no special case.
    if (!picture) picture = createInit<Sprite>();
    if (!picture) return false;
    picture->setPosition(win.width / 2, win.height / 2);
    addChild(picture);

    replayItem = MenuItemImage::create("menu_rply.png", "", [this](Ref* s) { replayGame(s); });
    if (!replayItem) return false;
    replayItem->setScale(metrics::average());
    replayMenu = Menu::createWithItem(replayItem);
    // Fractions of a 768 by 1024 layout, so the button keeps its relative place in any window
    // size.
    replayMenu->setPosition(win.width * 633 / 768, win.height * 180 / 1024);
    addChild(replayMenu);

    analytics = GoogleAnalytics::create();
    addChild(analytics);
    analytics->call_google_analytics("Game_Complete_Screen");
    // Until this fires, a Back press, perhaps left over from the previous screen, cannot close
    // this one.
    scheduleOnce(schedule_selector(GameCompliteScreen::set_key_pad_enable), 1.0f);
    return true;
}

void GameCompliteScreen::replayGame(Ref*) {
    KivSound::playEffect("other button.mp3");
    KivNavigation::presentView(HelloWorld::scene());
}

void GameCompliteScreen::set_key_pad_enable(float) { setKeypadEnabled(true); }

// Leads to the same place as replayGame, but silences running effects instead of playing a click.
void GameCompliteScreen::keyBackClicked() {
    log("in keybackclicked");
    KivSound::stopAllEffects();
    KivNavigation::presentView(HelloWorld::scene());
}

void GameCompliteScreen::touchBegan(Touch* touch) { touchPoint = convertTouchToNodeSpace(touch); }
void GameCompliteScreen::touchMoved(Touch* touch) { touchPoint = convertTouchToNodeSpace(touch); }

void GameCompliteScreen::touchEnded(Touch* touch) {
    touchPoint = convertTouchToNodeSpace(touch);
    log("============================================");
    log(" locationX=%2.0f", double(touchPoint.x));
    log(" locationY=%2.0f", double(touchPoint.y));
    log("============================================");
}
