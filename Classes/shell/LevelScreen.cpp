/*
 * Runs the map as a timed chain that needs no input. init starts the thumbnails flying and
 * schedules Highlight, which marks the thumbnail at index View_No and schedules OpenPhase, which
 * replaces the map with that phase. View_No is read again at each stage, so it has to stay
 * unchanged while the map is showing. Touches are only recorded and logged; the Back key leaves
 * for the start screen.
 */
#include "shell/LevelScreen.h"

#include <cstdio>

#include "bridges/GoogleAnalytics.h"
#include "bridges/demoClass.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/SceneRegistry.h"
#include "phases/Phase1.h"
#include "phases/Phase2.h"
#include "phases/Phase3.h"
#include "phases/Phase4.h"
#include "phases/Phase5.h"
#include "shell/Globals.h"
#include "shell/HelloWorld.h"
#include "shell/ScreenMetrics.h"
#include "toolkit/KivNavigation.h"
#include "toolkit/KivSound.h"

using namespace engine;

namespace {
// Resting places of the five thumbnails in design points, indexed like thumbs_ and View_No.
constexpr float kTargets[5][2] = {
    {235.360062f, 761.624329f}, {535.773743f, 758.598572f}, {237.305191f, 494.926117f},
    {536.746277f, 492.116516f}, {380.055725f, 236.440689f},
};
}  // namespace

PAVOLUNE_REGISTER_SCENE(LevelScreen);

Scene* LevelScreen::scene() {
    Scene* scene = Scene::create();
    if (LevelScreen* layer = LevelScreen::create()) scene->addChild(layer);
    return scene;
}

LevelScreen* LevelScreen::create() { return createInit<LevelScreen>(); }

bool LevelScreen::init() {
    if (!Layer::init()) return false;
    const Size win = metrics::win();
    const float nx = metrics::naturalX();
    const float ny = metrics::naturalY();

    demoClass::ShowFullScreenAd();
    demoClass::KivPromotion_ShowMoreButton();
    demoClass::KivPromotion_ShowHomeScreenPopup(false);
    setTouchEnabled(true);

    background_ = Sprite::create("main_background.png");
    board_ = Sprite::create("Level_popup.png");
    if (!background_ || !board_) return false;
    // The order in this list is the drawing order: the board is added second and so lies over the
    // background.
    for (Sprite* s : {background_, board_}) {
        s->setPosition(win.width / 2, win.height / 2);
        metrics::applyNaturalScale(s);
        addChild(s);
    }

    for (int i = 0; i < 5; ++i) {
        char name[32];
        // Picture names count from 1 while indexes count from 0, so thumbs_[0] shows
        // Level_Thumb_1.png.
        std::snprintf(name, sizeof name, "Level_Thumb_%d.png", i + 1);
        Sprite* thumb = Sprite::create(name);
        if (!thumb) return false;
        targets_[i] = metrics::designPoint(kTargets[i][0], kTargets[i][1]);
        // With a horizontal scale of 0 the thumbnail starts out invisible, at a random height on
        // the left edge, and widens as it flies in.
        thumb->setScaleX(0);
        thumb->setScaleY(ny);
        thumb->setRotation(static_cast<float>(random::between(0, 360)));
        thumb->setPosition(0, static_cast<float>(random::between(0, static_cast<int>(win.height))));
        addChild(thumb);
        // The flight takes 0.5 s and the small bounce two steps of 0.1 s, 0.7 s in all. The bounce
        // ends on the natural scale, which Highlight's pulse also starts from and returns to.
        thumb->runAction(Sequence::create({
            Spawn::create({RotateTo::create(0.5f, 360), ScaleTo::create(0.5f, nx, ny), MoveTo::create(0.5f, targets_[i])}),
            ScaleTo::create(0.1f, 1.1f * nx, 1.1f * ny),
            ScaleTo::create(0.1f, nx, ny),
        }));
        thumbs_[i] = thumb;
    }

    // This delay equals the length of the entrance above; a shorter one would let the pulse and
    // the entrance drive the same scale at once. Change the two together.
    scheduleOnce(schedule_selector(LevelScreen::Highlight), 0.7f);

    GoogleAnalytics* analytics = GoogleAnalytics::create();
    addChild(analytics);
    analytics->call_google_analytics("level_screen");
    // Back is switched on one second in, after the entrance has finished.
    scheduleOnce(schedule_selector(LevelScreen::set_key_pad_enable), 1.0f);
    return true;
}

// Five pulses of 0.2 s last 1.0 s, so the 1.5 s delay leaves half a second of rest before the
// phase opens, about 2.2 s after init. When View_No is outside 0..4, all five thumbnails are
// dimmed.
void LevelScreen::Highlight(float) {
    const float nx = metrics::naturalX();
    const float ny = metrics::naturalY();
    for (int i = 0; i < 5; ++i) {
        if (i == View_No) {
            thumbs_[i]->runAction(Repeat::create(
                Sequence::create({ScaleTo::create(0.1f, 1.1f * nx, 1.1f * ny), ScaleTo::create(0.1f, nx, ny)}), 5));
        } else {
            thumbs_[i]->setOpacity(127);
        }
    }
    scheduleOnce(schedule_selector(LevelScreen::OpenPhase), 1.5f);
}

// Builds only the scene that is needed. The default case returns before presentView, so an
// unmatched View_No never passes it a null scene.
void LevelScreen::OpenPhase(float) {
    Scene* next = nullptr;
    switch (View_No) {
        case 0: next = Phase1::scene(); break;
        case 1: next = Phase2::scene(); break;
        case 2: next = Phase3::scene(); break;
        case 3: next = Phase4::scene(); break;
        case 4: next = Phase5::scene(); break;
        default: return;  // nothing to open: the map stays
    }
    KivNavigation::presentView(next);
}

void LevelScreen::set_key_pad_enable(float) { setKeypadEnabled(true); }

void LevelScreen::touchBegan(Touch* touch) { touchPoint_ = convertTouchToNodeSpace(touch); }
void LevelScreen::touchMoved(Touch* touch) { touchPoint_ = convertTouchToNodeSpace(touch); }
void LevelScreen::touchEnded(Touch* touch) {
    touchPoint_ = convertTouchToNodeSpace(touch);
    engine::log("%f,%f", touchPoint_.x, touchPoint_.y);
}

void LevelScreen::keyBackClicked() {
    engine::log("in keybackclicked");
    KivSound::stopAllEffects();
    KivNavigation::presentView(HelloWorld::scene());
}
