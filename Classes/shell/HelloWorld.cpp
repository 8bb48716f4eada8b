/*
 * Builds the start screen and routes its input. init() lays out background, title, family and
 * buttons in that order and gives up with false when one of their sprites cannot be made.
 * Afterwards a tap reaches pressButton(), which either lays a picker over this layer, switches the
 * sound or presents the phase picker. An open picker is recorded in a global flag and a global
 * weak pointer, and the Back key reads those flags to choose what to close. Button jumps and the
 * wobble run as actions on the same sprites, so tags keep them apart.
 */
#include "shell/HelloWorld.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bridges/GoogleAnalytics.h"
#include "bridges/demoClass.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animate.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/SceneRegistry.h"
#include "minigames/MiniGame_LevelScreen.h"
#include "shell/Globals.h"
#include "shell/LanguageSelection.h"
#include "shell/Languages.h"
#include "shell/LevelScreen.h"
#include "shell/ScreenMetrics.h"
#include "toolkit/KivImage.h"
#include "toolkit/KivNavigation.h"
#include "toolkit/KivSound.h"
#include "toolkit/KivSoundSwitch.h"

using namespace engine;

PAVOLUNE_REGISTER_SCENE(HelloWorld);

namespace {

// The button jumps (coming in, and in place when tapped) carry this tag, so that a tap stops only
// an earlier jump and never the wobble.
constexpr int kJumpTag = 1;

// The title's resting place, in design points.
constexpr float kTitleX = 393.023224f;
constexpr float kTitleY = 820.410278f;

// The frames of a loop that goes up from frame 1 to `top` and back down to 1.
Animation* upAndDown(const char* pattern, int top, float delay) {
    std::vector<SpriteFrame*> frames;
    auto add = [&](int n) {
        char name[64];
        std::snprintf(name, sizeof name, pattern, n);
        // A frame that cannot be made is left out, which shortens the loop instead of failing it.
        if (SpriteFrame* frame = SpriteFrame::create(name)) frames.push_back(frame);
    };
    for (int n = 1; n <= top; ++n) add(n);
    // Starting at top - 1 shows the peak once: top 5 gives 1 2 3 4 5 4 3 2 1, nine frames.
    for (int n = top - 1; n >= 1; --n) add(n);
    return Animation::create(frames, delay);
}

}  // namespace

Scene* HelloWorld::scene() {
    Scene* scene = Scene::create();
    // When the layer cannot be made the caller still gets a scene, only an empty one.
    if (HelloWorld* layer = HelloWorld::create()) scene->addChild(layer);
    return scene;
}

HelloWorld* HelloWorld::create() { return createInit<HelloWorld>(); }

Vec2 HelloWorld::buttonTarget(int slot) {
    const Size win = metrics::win();
    // x1 = trunc(W·184/768), x(k+1) = trunc(xk + W·150/768), y = trunc(H·163/1024) − I5_Height.
    float x = std::trunc(win.width * 184.0f / 768.0f);
    // Truncating at each step affects the result: a window 320 wide gives 76, 138, 200 and 262,
    // whereas truncating only the final sum would put slot 4 at 264.
    for (int k = 1; k < slot; ++k) x = std::trunc(x + win.width * 150.0f / 768.0f);
    const float y = std::trunc(win.height * 163.0f / 1024.0f) - static_cast<float>(I5_Height);
    return {x, y};
}

bool HelloWorld::init() {
    if (!Layer::init()) return false;
    // Must come before createButtons(), because buttonTarget() subtracts this offset from every
    // button's height.
    I5_Height = 0;

    setTouchEnabled(true);
    Which_Phase = 1;
    // Back stays off until set_key_pad_enable() runs one second later.
    setKeypadEnabled(false);
    demoClass::KivPromotion_ShowMoreButton();
    demoClass::KivPromotion_ShowHomeScreenPopup(true);

    const Size win = metrics::win();
    background_ = Sprite::create("main_background.png");
    if (!background_) return false;
    background_->setPosition(win.width / 2, win.height / 2);
    metrics::applyNaturalScale(background_);
    addChild(background_, 0);

    // LanguageID may still hold the device's number here, so it has to be mapped before
    // createTitle() picks a picture by it.
    languages::chooseStartScreenLanguage();
    if (!createTitle() || !createFamily() || !createButtons()) return false;

    // Needs the sound button from createButtons(), and sets the volumes before the first effect
    // plays.
    applySoundState();
    KivSound::playEffect("Pavolune.mp3");

    // The last button's wobble ends 2.7 seconds after a call (1.8 of delay, 0.9 of movement), so
    // one round is over before the next begins.
    schedule(schedule_selector(HelloWorld::fun_buttonWobble), 6.0f);

    GoogleAnalytics* analytics = GoogleAnalytics::create();
    addChild(analytics);
    analytics->call_google_analytics("start_screen");

    scheduleOnce(schedule_selector(HelloWorld::set_key_pad_enable), 1.0f);
    return true;
}

bool HelloWorld::createTitle() {
    const Size win = metrics::win();
    const float sx = metrics::naturalX();
    const float sy = metrics::naturalY();
    title_ = Sprite::create(languages::titlePicture(LanguageID));
    if (!title_) return false;
    demoClass::My_LanguageCodeIs(languages::normalized(LanguageID));

    metrics::applyNaturalScale(title_);
    title_->setPosition(-win.width * kTitleX / 768.0f, 0);
    title_->setSkewX(10);
    title_->setSkewY(20);
    addChild(title_, 0);

    titleTarget_ = metrics::designPoint(kTitleX, kTitleY);
    // The steps take 2 seconds in total. The negative vertical scale turns the title upside down
    // and the next step rights it. Until the sequence ends the title has a running action, so
    // touchBegan() ignores taps on it.
    title_->runAction(Sequence::create({
        EaseElasticOut::create(MoveTo::create(0.8f, titleTarget_)),
        Spawn::create({SkewTo::create(0.4f, 0, 0), ScaleTo::create(0.4f, sx, -sy)}),
        ScaleTo::create(0.4f, sx, sy),
        ScaleTo::create(0.2f, 1.1f * sx, 1.1f * sy),
        ScaleTo::create(0.2f, sx, sy),
    }));
    return true;
}

bool HelloWorld::createFamily() {
    const Size win = metrics::win();
    family_ = Layer::create();
    family_->setContentSize(win);
    // The whole layer starts one window width to the right and moves to 0, carrying its sprites
    // along, so they can be placed at their final points straight away.
    family_->setPosition(win.width, 0);
    addChild(family_, 1);
    family_->runAction(EaseExponentialIn::create(JumpTo::create(1.1f, Vec2(0, 0), 50, 3)));

    smallBaby_ = Sprite::create("small-babiani_1.png");
    girl_ = Sprite::create("girl_1.png");
    drinkingBaby_ = Sprite::create("baby-drink.png");
    bed_ = Sprite::create("bed.png");
    if (!smallBaby_ || !girl_ || !drinkingBaby_ || !bed_) return false;

    struct Placement {
        Sprite* sprite;
        float x, y;
        int z;
    };
    const Placement placements[] = {
        {smallBaby_, 243.248627f, 277.504425f, 2},
        {girl_, 489.847198f, 325.268036f, 2},
        {drinkingBaby_, 241.0f, 268.0f, 3},
        {bed_, 369.033356f, 193.647949f, 1},
    };
    // Depths put the bed (1) behind the small baby and the girl (2), with the drinking baby (3) in
    // front.
    for (const Placement& p : placements) {
        metrics::applyNaturalScale(p.sprite);
        p.sprite->setPosition(metrics::designPoint(p.x, p.y));
        family_->addChild(p.sprite, p.z);
    }

    // Nine frames of 0.15 seconds plus the pause make a 3.85 second cycle. The girl's seven frames
    // and longer pause make 4.05, so the two loops drift apart and do not move in step.
    smallBaby_->runAction(RepeatForever::create(Sequence::create({
        Animate::create(upAndDown("small-babiani_%d.png", 5, 0.15f)),
        DelayTime::create(2.5f),
    })));
    girl_->runAction(RepeatForever::create(Sequence::create({
        Animate::create(upAndDown("girl_%d.png", 4, 0.15f)),
        DelayTime::create(3.0f),
    })));
    // The layer's own entrance takes 1.1 seconds, so this hop starts after the family has landed.
    scheduleOnce(schedule_selector(HelloWorld::fun_familyJump), 2.0f);
    return true;
}

bool HelloWorld::createButtons() {
    const float scale = metrics::average();
    for (int slot = 1; slot <= kSlots; ++slot) {
        // Picture numbers run one ahead of the slots: slot 1 uses Button_2.png and slot 4 uses
        // Button_5.png.
        const int n = slot + 1;
        Sprite* button = Sprite::create("Button_" + std::to_string(n) + ".png");
        if (!button) return false;
        button->setScale(scale);
        button->setPosition(2, 0);
        addChild(button, 5);
        // All four buttons first jump to one shared point, then fan out to their own targets.
        Action* comeIn = button->runAction(Sequence::create({
            JumpTo::create(0.5f, metrics::designPoint(384, 280), 100, 1),
            JumpTo::create(0.5f, buttonTarget(slot), 100, 2),
        }));
        comeIn->setTag(kJumpTag);
        buttons_[static_cast<size_t>(slot - 1)] = button;

        ParticleSystem* bubbles = ParticleSystem::create("BubbleParticle" + std::to_string(n) + ".plist");
        // Unlike a button picture, a missing particle file is tolerated: the slot keeps null, so
        // callers of particles() must check for it.
        if (bubbles) {
            bubbles->setScale(scale);
            bubbles->setPosition(metrics::win().width / 2, -100);
            addChild(bubbles, 5);
        }
        particles_[static_cast<size_t>(slot - 1)] = bubbles;
    }

    Sprite* play = buttons_[0];
    star_ = Sprite::create("2_up-star.png");
    if (!star_) return false;
    const Size size = play->getContentSize();
    star_->setPosition(size.width / 3.0f, size.height / 1.3f);
    // As a child of the Play button the star follows its jumps and wobbles, and its position is in
    // the button's own coordinates. At 30 degrees per 0.2 seconds it turns once every 2.4 seconds.
    play->addChild(star_);
    star_->runAction(RepeatForever::create(RotateBy::create(0.2f, 30)));
    return true;
}

void HelloWorld::applySoundState() {
    KivSoundSwitch::applyVolumes(KivSoundSwitch::Scene::StartScreen);
    KivImage::imageChange(buttons_[1], KivSoundSwitch::image(KivSoundSwitch::Scene::StartScreen));
}

void HelloWorld::fun_familyJump(float) {
    // A jump by (0, 0) ends where it began, and the girl's two turns cancel out, so nobody is left
    // displaced.
    smallBaby_->runAction(JumpBy::create(1.0f, Vec2(0, 0), 200, 1));
    drinkingBaby_->runAction(JumpBy::create(1.0f, Vec2(0, 0), 220, 1));
    girl_->runAction(Sequence::create({RotateBy::create(0.5f, -2), RotateBy::create(0.5f, 2)}));
}

void HelloWorld::fun_buttonWobble(float) {
    for (int k = 0; k < kSlots; ++k) {
        // Delays of 0.3, 0.8, 1.3 and 1.8 seconds pass the wobble along the row. The skew returns
        // to 0, and 720 is a whole number of turns, so each button ends upright.
        buttons_[static_cast<size_t>(k)]->runAction(Sequence::create({
            DelayTime::create(0.3f + 0.5f * static_cast<float>(k)),
            SkewTo::create(0.2f, 5, 5),
            SkewTo::create(0.2f, -5, -5),
            Spawn::create({SkewTo::create(0.5f, 0, 0), RotateTo::create(0.5f, 720)}),
        }));
    }
}

void HelloWorld::set_key_pad_enable(float) { setKeypadEnabled(true); }

// Static, as is the next one, so that openPicker() can take it as a plain function pointer.
Layer* HelloWorld::createLanguagePicker() { return LanguageSelection::create(); }

Layer* HelloWorld::createMiniGamePicker() { return MiniGame_LevelScreen::create(); }

void HelloWorld::titleTapped() {
    const float sx = metrics::naturalX();
    const float sy = metrics::naturalY();
    // Lasts 3 seconds and ends at the natural scale. touchBegan() starts it only when the title
    // has no running action, so two sequences never compete over the scale.
    title_->runAction(Sequence::create({
        ScaleTo::create(0.5f, sx, -sy),
        ScaleTo::create(0.5f, sx, sy),
        ScaleTo::create(0.5f, 1.1f * sx, 1.1f * sy),
        ScaleTo::create(0.5f, sx, sy),
        ScaleTo::create(0.5f, 1.1f * sx, 1.1f * sy),
        ScaleTo::create(0.5f, sx, sy),
    }));
    KivSound::playEffect("Pavolune.mp3");
}

void HelloWorld::touchBegan(Touch* touch) {
    touchPoint_ = convertTouchToNodeSpace(touch);
    // There is no return here, so a tap that falls on both the title and a button acts on both.
    // Among the buttons only the lowest matching slot responds.
    if (title_->boundingBox().containsPoint(touchPoint_) && title_->numberOfRunningActions() == 0) titleTapped();

    for (int slot = 1; slot <= kSlots; ++slot) {
        if (button(slot)->boundingBox().containsPoint(touchPoint_)) {
            pressButton(slot);
            return;
        }
    }
}

void HelloWorld::pressButton(int slot) {
    Sprite* pressed = button(slot);
    // The jump is in place: from the button's resting point, even when a tap lands while the
    // button is still jumping in or from an earlier tap. Only the jumps stop: a wobble under
    // way goes on and leaves the button upright.
    pressed->stopActionByTag(kJumpTag);
    pressed->setPosition(buttonTarget(slot));
    // The jump has no net displacement, so the position must be set first. The tag lets the next
    // tap find and stop it.
    pressed->runAction(JumpBy::create(0.5f, Vec2(0, 0), 50, 1))->setTag(kJumpTag);
    switch (slot) {
        case 3: openPicker(isLangOpen, lang, createLanguagePicker); break;
        case 4: openPicker(isOpenMore, miniGame, createMiniGamePicker); break;
        case 2: KivImage::imageChange(pressed, KivSoundSwitch::press(KivSoundSwitch::Scene::StartScreen)); break;
        case 1:
            demoClass::KivPromotion_HideMoreButton();
            KivSound::stopAllEffects();
            KivSound::playEffect("Play Button.mp3");
            // Cleared before the phase picker's scene is made, so that it finds no phase marked as
            // just finished.
            View_No = 0;
            KivNavigation::presentView(LevelScreen::scene());
            // The phase picker takes over at this frame's switch: no second one from a later tap.
            setTouchEnabled(false);
            break;
        default: break;
    }
}

void HelloWorld::touchMoved(Touch* touch) { touchPoint_ = convertTouchToNodeSpace(touch); }

void HelloWorld::touchEnded(Touch* touch) {
    touchPoint_ = convertTouchToNodeSpace(touch);
    engine::log("%f,%f", touchPoint_.x, touchPoint_.y);
}

void HelloWorld::openPicker(int& openFlag, WeakPtr<Layer>& picker, Layer* (*make)()) {
    demoClass::KivPromotion_HideMoreButton();
    openFlag = 1;
    // Effects are stopped before the click is played; the other way round the click would be cut
    // off as well.
    KivSound::stopAllEffects();
    KivSound::playEffect("other button.mp3");
    Layer* layer = make();
    picker = layer;
    // If no picker could be made the weak pointer is null but the flag is still up; the next Back
    // press then only lowers the flag.
    if (layer) addChild(layer, kPickerZ);
    stopAllActions();
}

void HelloWorld::closePicker(int& openFlag, WeakPtr<Layer>& picker) {
    openFlag = 0;
    // The weak pointer reads null once the picker is destroyed, and the parent check keeps this
    // layer from removing a picker that is not its own child.
    if (Layer* layer = picker.get(); layer && layer->getParent() == this) removeChild(layer);
    picker.reset();
    engine::log("\n\n\nClose");
}

void HelloWorld::keyBackClicked() {
    // The minigame flag is tested first, and one press closes at most one picker. Only this branch
    // repeats the home-screen popup call that init() made.
    if (isOpenMore == 1) {
        engine::log("Start 1");
        demoClass::KivPromotion_ShowHomeScreenPopup(true);
        closePicker(isOpenMore, miniGame);
    } else if (isLangOpen == 1) {
        engine::log("Start 1");
        closePicker(isLangOpen, lang);
    } else {
        engine::log("Start else");
        isOpenMore = 0;
        KivSound::stopAllEffects();
        demoClass::getInstance();
    }
}
