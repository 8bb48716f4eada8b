/*
 * Turns a transition number into an engine transition wrapped around the incoming scene and hands
 * the result to the director. A table of factory functions, indexed by the kind, holds what
 * differs between the kinds. The helpers before it fix a style and leave the duration and the
 * scene to be given at the switch. The remaining calls go straight to the director.
 */
#include "toolkit/KivNavigation.h"

#include <array>
#include <functional>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "engine/scene/TransitionFlip.h"
#include "engine/scene/TransitionGrid.h"
#include "engine/scene/TransitionMotion.h"
#include "engine/scene/TransitionProgress.h"

namespace {

using engine::Scene;
using engine::TransitionScene;
using Maker = std::function<TransitionScene*(float, Scene*)>;

engine::Director& director() { return engine::Director::instance(); }

// The axis and the zoom are captured by value, so the returned maker stays valid after this call
// ends.
Maker flip(engine::TransitionFlip::Axis axis, bool zoom) {
    return [=](float d, Scene* s) { return engine::TransitionFlip::create(d, s, axis, zoom); };
}
Maker motion(engine::TransitionMotion::Style style) {
    return [=](float d, Scene* s) { return engine::TransitionMotion::create(d, s, style); };
}
Maker grid(engine::TransitionGrid::Style style) {
    return [=](float d, Scene* s) { return engine::TransitionGrid::create(d, s, style); };
}
Maker wipe(engine::TransitionProgress::Style style) {
    return [=](float d, Scene* s) { return engine::TransitionProgress::create(d, s, style); };
}

// The engine transition of each kind, in the kinds' order.
const std::array<Maker, KivNavigation::kTransitionCount>& makers() {
    using Axis = engine::TransitionFlip::Axis;
    using Motion = engine::TransitionMotion::Style;
    using Grid = engine::TransitionGrid::Style;
    using Wipe = engine::TransitionProgress::Style;
    // Position is the only link to the enum: entry 7, flip(Axis::X, false), answers FlipX = 7. A
    // new kind must therefore go in at the same place in both, with kTransitionCount raised. Too
    // few entries would still compile and leave empty makers at the end, which throw when called.
    // The table is built on first use and then kept.
    static const std::array<Maker, KivNavigation::kTransitionCount> table = {
        [](float d, Scene* s) { return engine::TransitionFade::create(d, s); },
        [](float d, Scene* s) { return engine::TransitionFade::create(d, s, engine::colors::White); },
        [](float d, Scene* s) { return engine::TransitionCrossFade::create(d, s); },
        grid(Grid::FadeTR), grid(Grid::FadeBL), grid(Grid::FadeUp), grid(Grid::FadeDown),
        flip(Axis::X, false), flip(Axis::Y, false), flip(Axis::Angular, false),
        flip(Axis::X, true), flip(Axis::Y, true), flip(Axis::Angular, true),
        motion(Motion::JumpZoom), motion(Motion::RotoZoom), motion(Motion::ShrinkGrow),
        motion(Motion::MoveInL), motion(Motion::MoveInR), motion(Motion::MoveInT), motion(Motion::MoveInB),
        motion(Motion::SlideInL), motion(Motion::SlideInR), motion(Motion::SlideInT), motion(Motion::SlideInB),
        grid(Grid::SplitCols), grid(Grid::SplitRows), grid(Grid::TurnOffTiles), grid(Grid::PageTurn),
        wipe(Wipe::RadialCCW), wipe(Wipe::RadialCW), wipe(Wipe::Horizontal), wipe(Wipe::Vertical),
        wipe(Wipe::InOut), wipe(Wipe::OutIn),
    };
    return table;
}

}  // namespace

void KivNavigation::presentView(engine::Scene* scene) {
    if (scene) director().replaceScene(scene);
}

void KivNavigation::presentView(engine::Scene* scene, Transition kind, float duration) {
    if (!scene) return;
    const int number = static_cast<int>(kind);
    // An enum value can be cast from any int, so the range is checked before it indexes the table:
    // 33 is the last valid kind, while 34 or -1 takes the plain switch.
    if (number < 0 || number >= kTransitionCount) {
        engine::log("presentView: no transition of kind %d, switching at once", number);
        director().replaceScene(scene);
        return;
    }
    // When the maker returns null the scene still changes, only without the effect.
    if (TransitionScene* transition = makers()[size_t(number)](duration, scene)) {
        director().replaceScene(transition);
    } else {
        director().replaceScene(scene);
    }
}

void KivNavigation::pushView(engine::Scene* scene) {
    if (scene) director().pushScene(scene);
}
void KivNavigation::popView() { director().popScene(); }
void KivNavigation::popToRootView() { director().popToRootScene(); }
void KivNavigation::endDirector() { director().end(); }
void KivNavigation::pauseDirector() { director().pause(); }
void KivNavigation::resumeDirector() { director().resume(); }
