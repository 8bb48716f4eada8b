/*
 * Builds a small interactive scene from pictures painted at run time and keeps it moving. init()
 * makes the nodes, remembers the ones that change later and then turns on input and frame updates.
 * Tilt readings and the Back key leave values in members, which update() turns into positions,
 * angles and opacity on the next frames; touches move the sparkle directly. A picture or label
 * that could not be made leaves its member null, so the later code tests the pointer before using
 * it.
 */
#include "engine/demo/DemoScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/demo/DemoArt.h"
#include "engine/demo/DemoNodes.h"
#include "engine/demo/EffectsTour.h"
#include "engine/platform/SceneRegistry.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"
#include "engine/text/LabelTTF.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

namespace engine::demo {
namespace {

// The engine's demo scenes, for --start.
[[maybe_unused]] const bool kRegistered =
    platform::registerScene("Demo", []() -> Scene* { return DemoScene::scene(); }, false) &&
    platform::registerScene("EffectsTour", []() -> Scene* { return EffectsTour::scene(); }, false);

constexpr float kWinW = 320, kWinH = 480;
// At a steady 0.5 g the balloon drifts 0.5 * 260 = 130 points in a second; the vertical push in
// update() is half as strong.
constexpr float kBalloonSpeed = 260;  // points per second at 1 g

}  // namespace

Scene* DemoScene::scene() {
    Scene* s = Scene::create();
    if (!s) return nullptr;
    // If the layer cannot be made, the caller still gets a scene, only an empty one.
    if (DemoScene* layer = DemoScene::create()) s->addChild(layer);
    return s;
}

DemoScene* DemoScene::create() { return createInit<DemoScene>(); }

// Fails only when the base layer fails. A missing picture or label just leaves its part out of the
// scene.
bool DemoScene::init() {
    if (!Layer::init()) return false;

    if (Sprite* sky = paintedSprite(art::sky())) {
        sky->setAnchorPoint(Vec2(0, 0));
        sky->setPosition(0, 0);
        // The two axes are scaled separately, so the sky fills the window whatever its
        // proportions: a picture 64 points wide would get 320 / 64 = 5.
        sky->setScaleX(kWinW / sky->getContentSize().width);
        sky->setScaleY(kWinH / sky->getContentSize().height);
        addChild(sky, -10);
    }
    sun_ = paintedSprite(art::sun());
    if (sun_) {
        sun_->setPosition(258, 340);
        sun_->setScale(0.62f);
        addChild(sun_, -5);
    }
    if (Sprite* hill = paintedSprite(art::hill())) {
        hill->setAnchorPoint(Vec2(0.5f, 0));
        hill->setPosition(kWinW / 2, 0);
        // 1.3 window widths are 416 points; centred on 160, the hill runs from -48 to 368 and its
        // ends stay out of sight.
        hill->setScale(kWinW * 1.3f / hill->getContentSize().width);
        addChild(hill, -4);
    }
    // The seeded generator picks the balloon: a run is reproducible, another seed looks different.
    balloonColour_ = random::between(0, art::kBalloonColours - 1);
    balloon_ = paintedSprite(art::balloon(balloonColour_));
    if (balloon_) {
        // The drift is measured from this x, so update() needs it set to the place where the
        // balloon starts.
        balloonHome_ = 92;
        balloon_->setPosition(balloonHome_, 300);
        balloon_->setScale(0.7f);
        addChild(balloon_, 1);
    }
    sparkle_ = paintedSprite(art::sparkle());
    if (sparkle_) {
        sparkle_->setVisible(false);
        addChild(sparkle_, 20);
    }
    // Has the highest z of the layer's children, so the Back flash covers them. It starts hidden,
    // and update() alone shows it.
    veil_ = paintedSprite(art::white());
    if (veil_) {
        veil_->setAnchorPoint(Vec2(0, 0));
        veil_->setScaleX(kWinW / veil_->getContentSize().width);
        veil_->setScaleY(kWinH / veil_->getContentSize().height);
        veil_->setOpacity(0);
        veil_->setVisible(false);
        addChild(veil_, 30);
    }

    // The same text 1.5 points to the right and below, one z under the title, makes the shadow.
    if (LabelTTF* shadow = label("Pavolune", 40, Color3B{60, 110, 170})) {
        shadow->setPosition(kWinW / 2 + 1.5f, 428.5f);
        shadow->setOpacity(150);
        addChild(shadow, 4);
    }
    if (LabelTTF* title = label("Pavolune", 40, Color3B{255, 255, 255})) {
        title->setPosition(kWinW / 2, 430);
        addChild(title, 5);
    }
    if (LabelTTF* hint = label("tap, drag, tilt, back", 15, Color3B{70, 90, 130})) {
        hint->setPosition(kWinW / 2, 396);
        addChild(hint, 5);
    }

    Sprite* face = paintedSprite(art::button(false));
    Sprite* pressed = paintedSprite(art::button(true));
    // The button needs both pictures; without either one there is no menu and button_ stays null.
    if (face && pressed) {
        MenuItemSprite* item =
            MenuItemSprite::create(face, pressed, [this](Ref* sender) { onButton(sender); });
        if (item) {
            item->setScale(0.7f);
            if (LabelTTF* caption = label("Tap me!", 26, Color3B{255, 255, 255})) {
                // The caption is a child of the item, so it is placed in the picture's unscaled
                // points and grows and shrinks with the button.
                caption->setPosition(face->getContentSize().width / 2,
                                     face->getContentSize().height / 2 + 3);
                item->addChild(caption, 10);
            }
            Menu* menu = Menu::createWithItem(item);
            if (menu) {
                // With the menu at the origin, the item's position reads directly as a point of
                // this layer.
                menu->setPosition(0, 0);
                item->setPosition(kWinW / 2, 150);
                addChild(menu, 10);
                button_ = item;
            }
        }
    }

    // Continues the count stored by earlier runs, or starts at 0. It must be read before
    // showCount() below.
    taps_ = UserDefault::instance().getIntegerForKey(kTapsKey, 0);
    if (LabelTTF* counter = label("", 22, Color3B{40, 70, 40})) {
        counter->setPosition(kWinW / 2, 96);
        addChild(counter, 5);
        counter_ = counter;
    }
    showCount();

    setTouchEnabled(true);
    setKeypadEnabled(true);
    setAccelerometerEnabled(true);
    scheduleUpdate();
    return true;
}

// Casting a null counter_ gives null, so without a label this does nothing.
void DemoScene::showCount() {
    if (auto* counter = dynamic_cast<LabelTTF*>(counter_))
        counter->setString(taps_ == 1 ? "1 tap" : std::to_string(taps_) + " taps");
}

// Saves and flushes on each tap, so the count does not depend on a clean exit.
void DemoScene::onButton(Ref*) {
    ++taps_;
    log("tapped %d", taps_);
    UserDefault::instance().setIntegerForKey(kTapsKey, taps_);
    UserDefault::instance().flush();
    if (FileUtils::instance().isFileExist(kTapSound)) AudioEngine::instance().playEffect(kTapSound);
    showCount();
    // A short pop: update() shrinks the button by 0.8 a second, so it is back at 0.7 after about
    // 0.125 s.
    if (button_) button_->setScale(0.8f);
}

void DemoScene::touchBegan(Touch* touch) {
    Vec2 p = touch->getLocation();
    log("touch began %.1f,%.1f", p.x, p.y);
    if (sparkle_) {
        sparkle_->setPosition(p);
        sparkle_->setVisible(true);
    }
}

void DemoScene::touchMoved(Touch* touch) {
    if (sparkle_) sparkle_->setPosition(touch->getLocation());
}

void DemoScene::touchEnded(Touch* touch) {
    Vec2 p = touch->getLocation();
    log("touch ended %.1f,%.1f", p.x, p.y);
    if (sparkle_) sparkle_->setVisible(false);
}

void DemoScene::touchCancelled(Touch*) {
    if (sparkle_) sparkle_->setVisible(false);
}

void DemoScene::keyBackClicked() {
    log("back");
    // Only sets the level; update() draws the flash and fades it out in about a third of a second.
    backFlash_ = 1;
}

void DemoScene::didAccelerate(const Acceleration& a) {
    tiltX_ = a.x;
    tiltY_ = a.y;
    // Readings come every frame; the log notes the changes that matter.
    const double kNotable = 0.05;
    // Compares with the last logged reading, not the previous one, so a slow tilt still gets
    // noted: after a logged 0.00, 0.03 is silent and 0.06 is logged. The flag lets the first
    // reading through.
    if (!tiltLogged_ || std::fabs(a.x - loggedX_) > kNotable || std::fabs(a.y - loggedY_) > kNotable ||
        std::fabs(a.z - loggedZ_) > kNotable) {
        log("tilt %.2f,%.2f,%.2f", a.x, a.y, a.z);
        tiltLogged_ = true;
        loggedX_ = a.x;
        loggedY_ = a.y;
        loggedZ_ = a.z;
    }
}

void DemoScene::update(float dt) {
    clock_ += dt;
    if (sun_) {
        sun_->setScale(0.62f + 0.025f * float(std::sin(clock_ * 2.0)));
        // Six degrees a second, a full turn a minute; fmod keeps the angle below 360.
        sun_->setRotation(float(std::fmod(clock_ * 6.0, 360.0)));
    }
    if (balloon_) {
        // The tilt pushes the balloon sideways; it stays inside the window.
        balloonDrift_ += float(tiltX_) * kBalloonSpeed * dt;
        // Half the drawn width, so that the balloon's edge and not its centre stops at the
        // window's side.
        float half = balloon_->getContentSize().width * balloon_->getScaleX() / 2;
        float x = std::clamp(balloonHome_ + balloonDrift_, half, kWinW - half);
        // Keeps the clamped drift, so that tilting back moves the balloon at once instead of first
        // undoing drift piled up beyond the edge. With a half width of 40, x stops at 280 and the
        // drift at 280 - 92 = 188.
        balloonDrift_ = x - balloonHome_;
        // The lift keeps the height between 240 and 380, before the bobbing adds up to 8 points
        // either way.
        balloonLift_ = std::clamp(balloonLift_ + float(tiltY_) * kBalloonSpeed * 0.5f * dt, -60.f, 80.f);
        float y = 300 + balloonLift_ + 8 * float(std::sin(clock_ * 1.7));
        balloon_->setPosition(x, y);
        balloon_->setRotation(float(-tiltX_ * 15 + 3 * std::sin(clock_ * 1.3)));
    }
    if (sparkle_ && sparkle_->isVisible())
        sparkle_->setRotation(float(std::fmod(clock_ * 90.0, 360.0)));
    if (button_ && button_->getScale() > 0.7f)
        button_->setScale(std::max(0.7f, button_->getScale() - dt * 0.8f));
    if (veil_) {
        // Drawn before the level drops, so the first frame after Back shows the full opacity of
        // 140; a level of 0.5 gives 70. The frame after the level reaches 0 hides the veil.
        veil_->setVisible(backFlash_ > 0);
        veil_->setOpacity(uint8_t(std::lround(std::clamp(backFlash_, 0.f, 1.f) * 140)));
        backFlash_ = std::max(0.f, backFlash_ - dt * 3);
    }
}

}  // namespace engine::demo
