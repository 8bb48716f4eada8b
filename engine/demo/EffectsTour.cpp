/*
 * Plays a fixed table of transitions and grid effects, building a new scene for each step. When a
 * step's layer first enters, it starts the step's effect, if it has one, and sets a timer for
 * nextStep(). That builds the following scene and gives it to the director, wrapped in the new
 * step's transition when there is one. Only the step number passes from one scene to the next,
 * with -1 standing for the opening picture, and the table wraps round at its end.
 */
#include "engine/demo/EffectsTour.h"

#include <functional>
#include <string>

#include "engine/actions/ActionGrid3D.h"
#include "engine/actions/ActionTiledGrid.h"
#include "engine/base/Log.h"
#include "engine/demo/DemoArt.h"
#include "engine/demo/DemoNodes.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"
#include "engine/scene/TransitionFlip.h"
#include "engine/scene/TransitionGrid.h"
#include "engine/scene/TransitionMotion.h"
#include "engine/scene/TransitionProgress.h"
#include "engine/text/LabelTTF.h"

namespace engine::demo {
namespace {

constexpr float kWinW = 320, kWinH = 480;
// The point (160, 240), the centre for the ripple and the twirl.
const Vec2 kMiddle(kWinW / 2, kWinH / 2);

using MakeTransition = std::function<Scene*(float, Scene*)>;
using MakeEffect = std::function<ActionInterval*(float)>;

// Each table entry fills exactly one of the two functions. The other stays empty and tests false,
// which is how onEnter(), nextStep() and isTransitionStep() tell the kinds apart.
struct Step {
    const char* name;
    MakeTransition transition;  // a transition step brings the step's scene in with this
    MakeEffect effect;          // an effect step plays this on the picture
};

// T is named by the caller and Style is deduced from the argument. The style is captured by value
// because the returned function lives on in the table.
template <class T, class Style>
MakeTransition styled(Style style) {
    return [style](float d, Scene* s) { return T::create(d, s, style); };
}
// Flips need an axis and a zoom flag, so they do not fit styled(), which passes on a single value.
MakeTransition flip(TransitionFlip::Axis axis, bool zoom) {
    return [=](float d, Scene* s) { return TransitionFlip::create(d, s, axis, zoom); };
}

const std::vector<Step>& steps() {
    using Motion = TransitionMotion::Style;
    using Grid = TransitionGrid::Style;
    using Wipe = TransitionProgress::Style;
    using Axis = TransitionFlip::Axis;
    // Built once, on the first call, and kept, so references to its steps and their names stay
    // valid. The order is the order of play, transitions before effects. SplitRows, SplitCols and
    // TurnOffTiles stand in both halves, so a name alone does not identify a step; the index does.
    static const std::vector<Step> table = {
        {"Fade", [](float d, Scene* s) { return TransitionFade::create(d, s); }, {}},
        {"FadeWhite", [](float d, Scene* s) { return TransitionFade::create(d, s, colors::White); }, {}},
        {"CrossFade", [](float d, Scene* s) { return TransitionCrossFade::create(d, s); }, {}},
        {"FlipX", flip(Axis::X, false), {}},
        {"FlipY", flip(Axis::Y, false), {}},
        {"FlipAngular", flip(Axis::Angular, false), {}},
        {"ZoomFlipX", flip(Axis::X, true), {}},
        {"ZoomFlipY", flip(Axis::Y, true), {}},
        {"ZoomFlipAngular", flip(Axis::Angular, true), {}},
        {"ShrinkGrow", styled<TransitionMotion>(Motion::ShrinkGrow), {}},
        {"RotoZoom", styled<TransitionMotion>(Motion::RotoZoom), {}},
        {"JumpZoom", styled<TransitionMotion>(Motion::JumpZoom), {}},
        {"MoveInL", styled<TransitionMotion>(Motion::MoveInL), {}},
        {"MoveInR", styled<TransitionMotion>(Motion::MoveInR), {}},
        {"MoveInT", styled<TransitionMotion>(Motion::MoveInT), {}},
        {"MoveInB", styled<TransitionMotion>(Motion::MoveInB), {}},
        {"SlideInL", styled<TransitionMotion>(Motion::SlideInL), {}},
        {"SlideInR", styled<TransitionMotion>(Motion::SlideInR), {}},
        {"SlideInT", styled<TransitionMotion>(Motion::SlideInT), {}},
        {"SlideInB", styled<TransitionMotion>(Motion::SlideInB), {}},
        {"SplitRows", styled<TransitionGrid>(Grid::SplitRows), {}},
        {"SplitCols", styled<TransitionGrid>(Grid::SplitCols), {}},
        {"TurnOffTiles", styled<TransitionGrid>(Grid::TurnOffTiles), {}},
        {"FadeTR", styled<TransitionGrid>(Grid::FadeTR), {}},
        {"FadeBL", styled<TransitionGrid>(Grid::FadeBL), {}},
        {"FadeUp", styled<TransitionGrid>(Grid::FadeUp), {}},
        {"FadeDown", styled<TransitionGrid>(Grid::FadeDown), {}},
        {"PageTurn", styled<TransitionGrid>(Grid::PageTurn), {}},
        {"RadialCW", styled<TransitionProgress>(Wipe::RadialCW), {}},
        {"RadialCCW", styled<TransitionProgress>(Wipe::RadialCCW), {}},
        {"Horizontal", styled<TransitionProgress>(Wipe::Horizontal), {}},
        {"Vertical", styled<TransitionProgress>(Wipe::Vertical), {}},
        {"InOut", styled<TransitionProgress>(Wipe::InOut), {}},
        {"OutIn", styled<TransitionProgress>(Wipe::OutIn), {}},
        {"Shaky3D", {}, [](float d) { return Shaky3D::create(d, {10, 15}, 4, false); }},
        {"Waves3D", {}, [](float d) { return Waves3D::create(d, {10, 15}, 3, 40); }},
        {"FlipX3D", {}, [](float d) { return FlipX3D::create(d); }},
        {"FlipY3D", {}, [](float d) { return FlipY3D::create(d); }},
        {"Ripple3D", {}, [](float d) { return Ripple3D::create(d, {24, 36}, kMiddle, 240, 3, 120); }},
        {"Liquid", {}, [](float d) { return Liquid::create(d, {12, 18}, 3, 16); }},
        {"Waves", {}, [](float d) { return Waves::create(d, {12, 18}, 3, 16, true, true); }},
        {"Twirl", {}, [](float d) { return Twirl::create(d, {16, 24}, kMiddle, 1, 2.5f); }},
        {"Lens3D", {}, [](float d) { return Lens3D::create(d, {20, 30}, Vec2(110, 300), 110); }},
        {"PageTurn3D", {}, [](float d) { return PageTurn3D::create(d, {16, 24}); }},
        {"ShakyTiles3D", {}, [](float d) { return ShakyTiles3D::create(d, {10, 15}, 4, false); }},
        {"ShatteredTiles3D", {}, [](float d) { return ShatteredTiles3D::create(d, {10, 15}, 6, false); }},
        {"ShuffleTiles", {}, [](float d) { return ShuffleTiles::create(d, {8, 12}, 25); }},
        {"FadeOutTRTiles", {}, [](float d) { return FadeOutTRTiles::create(d, {10, 15}); }},
        {"FadeOutBLTiles", {}, [](float d) { return FadeOutBLTiles::create(d, {10, 15}); }},
        {"FadeOutUpTiles", {}, [](float d) { return FadeOutUpTiles::create(d, {10, 15}); }},
        {"FadeOutDownTiles", {}, [](float d) { return FadeOutDownTiles::create(d, {10, 15}); }},
        {"TurnOffTiles", {}, [](float d) { return TurnOffTiles::create(d, {10, 15}, 25); }},
        {"WavesTiles3D", {}, [](float d) { return WavesTiles3D::create(d, {10, 15}, 3, 50); }},
        {"JumpTiles3D", {}, [](float d) { return JumpTiles3D::create(d, {10, 15}, 2, 60); }},
        {"SplitRows", {}, [](float d) { return SplitRows::create(d, 9); }},
        {"SplitCols", {}, [](float d) { return SplitCols::create(d, 9); }},
    };
    return table;
}

// Fills the window with a picture: a day one and an evening one take turns.
Layer* picture(bool evening) {
    Layer* layer = Layer::create();
    // Skips a null sprite, so a picture that could not be made is simply absent.
    auto place = [layer](Sprite* s, Vec2 anchor, Vec2 at, float scale, Color3B tint, int z) {
        if (!s) return;
        s->setAnchorPoint(anchor);
        s->setPosition(at);
        s->setScale(scale);
        s->setColor(tint);
        layer->addChild(s, z);
    };
    if (Sprite* sky = paintedSprite(art::sky())) {
        // place() sets one scale for both axes, so the separate stretches below must come after it
        // or they would be lost.
        place(sky, Vec2(0, 0), Vec2(0, 0), 1, evening ? Color3B{255, 150, 110} : colors::White, 0);
        sky->setScaleX(kWinW / sky->getContentSize().width);
        sky->setScaleY(kWinH / sky->getContentSize().height);
    }
    // The evening reuses the day's sun picture, lower, larger and tinted.
    place(paintedSprite(art::sun()), Vec2(0.5f, 0.5f), evening ? Vec2(80, 150) : Vec2(250, 350),
          evening ? 0.9f : 0.62f, evening ? Color3B{255, 120, 80} : colors::White, 1);
    if (Sprite* hill = paintedSprite(art::hill())) {
        place(hill, Vec2(0.5f, 0), Vec2(kWinW / 2, 0), kWinW * 1.3f / hill->getContentSize().width,
              evening ? Color3B{150, 110, 140} : colors::White, 2);
    }
    // The day uses balloon colours 0 and 4, the evening 3 and 1, at different places, so the two
    // pictures are easy to tell apart during a transition.
    place(paintedSprite(art::balloon(evening ? 3 : 0)), Vec2(0.5f, 0.5f), evening ? Vec2(220, 280) : Vec2(100, 290),
          0.8f, colors::White, 3);
    place(paintedSprite(art::balloon(evening ? 1 : 4)), Vec2(0.5f, 0.5f), evening ? Vec2(150, 330) : Vec2(190, 220),
          0.5f, colors::White, 3);
    return layer;
}

}  // namespace

int EffectsTour::stepCount() { return int(steps().size()); }

// Any index outside the table, such as the opening's -1, gives an empty string and not null.
const char* EffectsTour::stepName(int step) {
    return step >= 0 && step < stepCount() ? steps()[size_t(step)].name : "";
}

bool EffectsTour::isTransitionStep(int step) {
    return step >= 0 && step < stepCount() && bool(steps()[size_t(step)].transition);
}

Scene* EffectsTour::scene() { return sceneForStep(-1); }

// The step must be -1 or a table index, since onEnter() looks it up without a range check. Unlike
// DemoScene::scene(), this returns null when the layer fails to initialise, and nextStep() relies
// on that.
Scene* EffectsTour::sceneForStep(int step) {
    Scene* s = Scene::create();
    if (!s) return nullptr;
    auto* tour = new EffectsTour();
    if (!autoreleasedIfInitialised(tour, tour->init(step))) return nullptr;
    s->addChild(tour);
    return s;
}

bool EffectsTour::init(int step) {
    if (!Layer::init()) return false;
    step_ = step;
    // Odd steps show the evening. In C++ -1 % 2 is -1, so the opening is an evening too and step 0
    // brings in the day. The table has 56 steps; this even count keeps the pictures alternating
    // across the wrap from step 55 to step 0. An odd count would show the day twice in a row
    // there.
    picture_ = picture(step % 2 != 0);
    // The picture is a layer of its own so that an effect can run on it while its siblings, the
    // band and the caption, stay still.
    addChild(picture_);
    // The name, on a band of its own above the picture (effects leave it alone).
    LayerColor* band = LayerColor::create(Color4B{20, 30, 60, 150}, kWinW, 44);
    band->setPosition(0, kWinH - 44);
    addChild(band, 10);
    // People count from 1: step 3 reads "4/56  FlipX".
    const std::string text =
        step < 0 ? std::string("Transitions and grid effects")
                 : std::to_string(step + 1) + "/" + std::to_string(stepCount()) + "  " + stepName(step);
    if (LabelTTF* caption = label(text, 20, Color3B{255, 255, 255})) {
        // The middle of the 44-point band, which spans 436 to 480.
        caption->setPosition(kWinW / 2, kWinH - 22);
        addChild(caption, 11);
    }
    return true;
}

void EffectsTour::onEnter() {
    Layer::onEnter();
    // A layer can enter its scene more than once. Without this guard a second entry would play the
    // effect again and set the timer anew.
    if (started_) return;
    started_ = true;
    if (step_ >= 0) {
        log("tour: %d/%d %s", step_ + 1, stepCount(), stepName(step_));
        const Step& s = steps()[size_t(step_)];
        // Empty for a transition step, whose movement comes from the scene wrapper made in
        // nextStep().
        if (s.effect) picture_->runAction(s.effect(kEffectSeconds));
    }
    // Transitions (1.2 s) and effects (1.6 s) are both shorter than the 2 s step, so each has
    // finished before the next scene is due. Keep that order when changing the times.
    scheduleOnce([this](float) { nextStep(); }, "tour next step", step_ < 0 ? kOpeningSeconds : kStepSeconds);
}

void EffectsTour::nextStep() {
    // The opening's -1 leads to step 0, and step 55 wraps to 0.
    const int next = (step_ + 1) % stepCount();
    Scene* scene = sceneForStep(next);
    // The timer fires once, so if no scene can be made the tour stays on the current picture.
    if (!scene) return;
    const Step& s = steps()[size_t(next)];
    // The transition belongs to the step being entered, not the one being left. A step with an
    // effect replaces the scene directly and starts the effect in its own onEnter().
    Director::instance().replaceScene(s.transition ? s.transition(kTransitionSeconds, scene) : scene);
}

}  // namespace engine::demo
