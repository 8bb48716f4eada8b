/*
 * Wraps the engine's action factories in static functions: timed changes, sequences and spawns,
 * repeats, easing, instant actions, callbacks and grid effects. Results are meant to be nested: a
 * timed action can go into an ease or a repeat, and the outcome into a sequence or a spawn. Beyond
 * forwarding arguments, the code packs x and y into a Vec2 and gathers null-terminated argument
 * lists into a vector, which the sequence and spawn classes share.
 */
#pragma once
// One-call shorthands for the engine's actions. Each builds the action (auto-released) and
// returns it for the caller to run; none runs anything or keeps state.

#include <cstdarg>
#include <vector>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionGrid3D.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTiledGrid.h"

// Fits where a sequence or spawn calls for an action but the node should not change.
class KivAction {
public:
    // An action with nothing of its own to do: a zero-length delay.
    static engine::FiniteTimeAction* create() { return engine::DelayTime::create(0); }
};

// A plain delay returned as the general interval type: it takes up the time and leaves the node as
// it is. KivDelayTime builds the same action but returns it as DelayTime.
class KivActionInterval {
public:
    static engine::ActionInterval* applyActionInterval(float duration) {
        return engine::DelayTime::create(duration);
    }
};

// The coordinates are the destination itself: from x = 10, a move to 50 ends at 50, while
// KivMoveBy with 50 ends at 60.
class KivMoveTo {
public:
    static engine::MoveTo* applyMove(float duration, float x, float y) {
        return engine::MoveTo::create(duration, engine::Vec2(x, y));
    }
};

// The coordinates are an offset from where the node stands, so the same call suits nodes at
// different places.
class KivMoveBy {
public:
    static engine::MoveBy* applyMove(float duration, float x, float y) {
        return engine::MoveBy::create(duration, engine::Vec2(x, y));
    }
};

// The factor is the final scale, not a multiplier: 2 ends at 2 whether the node began at 0.5 or at
// 1.
class KivScaleTo {
public:
    static engine::ScaleTo* applyScale(float duration, float scale) {
        return engine::ScaleTo::create(duration, scale);
    }
    // Separate factors allow an uneven result, as in the squash pulse of KivActionEffects.
    static engine::ScaleTo* applyScale(float duration, float scaleX, float scaleY) {
        return engine::ScaleTo::create(duration, scaleX, scaleY);
    }
};

// The factor multiplies the scale the node has: from 0.5, a factor of 2 ends at 1, where
// KivScaleTo would end at 2.
class KivScaleBy {
public:
    static engine::ScaleBy* applyScale(float duration, float scale) {
        return engine::ScaleBy::create(duration, scale);
    }
    static engine::ScaleBy* applyScale(float duration, float scaleX, float scaleY) {
        return engine::ScaleBy::create(duration, scaleX, scaleY);
    }
};

// The angle is the final rotation, so a node already at that angle does not end up anywhere new.
class KivRotateTo {
public:
    static engine::RotateTo* applyRotate(float duration, float angle) {
        return engine::RotateTo::create(duration, angle);
    }
};

// The angle is added to the present rotation: a node at 30 turned by 90 ends at 120.
class KivRotateBy {
public:
    static engine::RotateBy* applyRotate(float duration, float angle) {
        return engine::RotateBy::create(duration, angle);
    }
};

// The point (x, y) is where the last jump lands; `jumps` counts the hops made on the way within
// the one duration.
class KivJumpTo {
public:
    static engine::JumpTo* applyJump(float duration, float x, float y, float height, int jumps) {
        return engine::JumpTo::create(duration, engine::Vec2(x, y), height, jumps);
    }
};

// Here (x, y) is an offset from the start, so (0, 0) makes the node hop on the spot.
class KivJumpBy {
public:
    static engine::JumpBy* applyJump(float duration, float x, float y, float height, int jumps) {
        return engine::JumpBy::create(duration, engine::Vec2(x, y), height, jumps);
    }
};

// Put between two steps of a sequence, it holds back the second one; the entrances in
// KivActionEffects start with such a delay.
class KivDelayTime {
public:
    static engine::DelayTime* applyDelayTime(float seconds) { return engine::DelayTime::create(seconds); }
};

namespace kiv_detail {
// Collects a null-terminated list of actions that starts with `first`.
inline std::vector<engine::FiniteTimeAction*> collect(engine::FiniteTimeAction* first, va_list args) {
    // The vector holds bare pointers and owns nothing, so the actions must still be alive when the
    // engine's factory receives them.
    std::vector<engine::FiniteTimeAction*> actions;
    // The null is the only stop: without it va_arg reads past the arguments, which is undefined
    // behaviour. Each argument is read as a FiniteTimeAction* without conversion, so it should be
    // passed as that type. The list (a, b, nullptr) gives two actions, a null `first` gives none,
    // and a null in the middle cuts off whatever follows.
    for (engine::FiniteTimeAction* a = first; a; a = va_arg(args, engine::FiniteTimeAction*)) {
        actions.push_back(a);
    }
    return actions;
}
}  // namespace kiv_detail

// Runs its actions one after another, so the total time is the sum of theirs: 1 s and 3 s take 4
// s.
class KivSequence {
public:
    // Actions in order, the list ending with nullptr.
    static engine::Sequence* applySequence(engine::FiniteTimeAction* first, ...) {
        va_list args;
        // va_start and va_end must pair up within one function, so the arguments are collected
        // between them and the factory sees only the finished vector.
        va_start(args, first);
        auto actions = kiv_detail::collect(first, args);
        va_end(args);
        return engine::Sequence::create(actions);
    }
    // For a caller that is variadic itself. That caller has run va_start and must still run
    // va_end; the list is used up here, so it cannot be read further afterwards.
    static engine::Sequence* applyWithVariableList(engine::FiniteTimeAction* first, va_list args) {
        return engine::Sequence::create(kiv_detail::collect(first, args));
    }
    // The count is fixed at two, so no terminating null is passed.
    static engine::Sequence* applyWithTwoActions(engine::FiniteTimeAction* one, engine::FiniteTimeAction* two) {
        return engine::Sequence::createWithTwoActions(one, two);
    }
    // Suits a list put together at run time, for instance in a loop; the vector knows its size and
    // needs no terminator.
    static engine::Sequence* applyWithArray(const std::vector<engine::FiniteTimeAction*>& actions) {
        return engine::Sequence::create(actions);
    }
};

// Offers the same four forms as KivSequence, but the actions start together: 1 s and 3 s take 3 s
// here.
class KivSpawn {
public:
    // As with applySequence, the argument list must end with nullptr.
    static engine::Spawn* applySpawn(engine::FiniteTimeAction* first, ...) {
        va_list args;
        va_start(args, first);
        auto actions = kiv_detail::collect(first, args);
        va_end(args);
        return engine::Spawn::create(actions);
    }
    // Reads the caller's list to its null; va_end stays the caller's duty.
    static engine::Spawn* applyWithVariableList(engine::FiniteTimeAction* first, va_list args) {
        return engine::Spawn::create(kiv_detail::collect(first, args));
    }
    static engine::Spawn* applyWithTwoActions(engine::FiniteTimeAction* one, engine::FiniteTimeAction* two) {
        return engine::Spawn::createWithTwoActions(one, two);
    }
    static engine::Spawn* applyWithArray(const std::vector<engine::FiniteTimeAction*>& actions) {
        return engine::Spawn::create(actions);
    }
};

// Does not finish by itself: it goes on until the action is stopped on the node, so a step meant
// to follow it would not get its turn.
class KivRepeatForever {
public:
    static engine::RepeatForever* applyRepeatForever(engine::ActionInterval* action) {
        return engine::RepeatForever::create(action);
    }
};

// Repeating a 0.5 s action 4 times takes 2 s. The count is unsigned, so a negative argument would
// turn into a very large number.
class KivRepeat {
public:
    static engine::Repeat* applyRepeat(engine::FiniteTimeAction* action, unsigned times) {
        return engine::Repeat::create(action, times);
    }
};

// Draws back a little before setting off, so the value first moves away from its goal.
class KivEaseBackIn {
public:
    static engine::EaseBackIn* applyAction(engine::ActionInterval* a) { return engine::EaseBackIn::create(a); }
};
// Runs past the goal and settles back onto it; the pop-in and slide entrances in KivActionEffects
// get their swing from this ease.
class KivEaseBackOut {
public:
    static engine::EaseBackOut* applyAction(engine::ActionInterval* a) { return engine::EaseBackOut::create(a); }
};
// Draws back at the start and overshoots at the end.
class KivEaseBackInOut {
public:
    static engine::EaseBackInOut* applyAction(engine::ActionInterval* a) {
        return engine::EaseBackInOut::create(a);
    }
};

// Starts slowly and speeds up; `rate` sets how strong the effect is. The total duration stays that
// of the inner action.
class KivEaseIn {
public:
    static engine::EaseIn* applyEaseIn(engine::ActionInterval* a, float rate) { return engine::EaseIn::create(a, rate); }
};
// Starts fast and slows down towards the end, the reverse of KivEaseIn.
class KivEaseOut {
public:
    static engine::EaseOut* applyEaseOut(engine::ActionInterval* a, float rate) {
        return engine::EaseOut::create(a, rate);
    }
};
// Slow at both ends and fastest in the middle.
class KivEaseInOut {
public:
    static engine::EaseInOut* applyEaseInOut(engine::ActionInterval* a, float rate) {
        return engine::EaseInOut::create(a, rate);
    }
};

// Both forms return the general interval type, so callers do not depend on which elastic variant
// is used.
class KivEaseElastic {
public:
    // The elastic family's shared form: elastic out, the most common entrance.
    static engine::ActionInterval* applyEaseElastic(engine::ActionInterval* a) { return engine::EaseElasticOut::create(a); }
    // `period` sets the length of the swing; the form without it leaves the choice to the engine.
    static engine::ActionInterval* applyEaseElastic(engine::ActionInterval* a, float period) {
        return engine::EaseElasticOut::create(a, period);
    }
};
// The swinging comes at the start, before the value leaves for its goal.
class KivEaseElasticIn {
public:
    static engine::EaseElasticIn* applyEaseElasticIn(engine::ActionInterval* a) { return engine::EaseElasticIn::create(a); }
    static engine::EaseElasticIn* applyEaseElasticIn(engine::ActionInterval* a, float period) {
        return engine::EaseElasticIn::create(a, period);
    }
};
// Builds the same action as KivEaseElastic but returns it under its own type.
class KivEaseElasticOut {
public:
    static engine::EaseElasticOut* applyEaseElasticOut(engine::ActionInterval* a) { return engine::EaseElasticOut::create(a); }
    static engine::EaseElasticOut* applyEaseElasticOut(engine::ActionInterval* a, float period) {
        return engine::EaseElasticOut::create(a, period);
    }
};
// Swings at the start and at the end.
class KivEaseElasticInOut {
public:
    static engine::EaseElasticInOut* applyEaseElasticInOut(engine::ActionInterval* a) {
        return engine::EaseElasticInOut::create(a);
    }
    static engine::EaseElasticInOut* applyEaseElasticInOut(engine::ActionInterval* a, float period) {
        return engine::EaseElasticInOut::create(a, period);
    }
};

class KivEaseBounce {
public:
    // The plain bounce wrapper: the inner action's timing is unchanged.
    static engine::EaseBounce* applyEaseBounce(engine::ActionInterval* a) { return engine::EaseBounce::create(a); }
};
// The bounces come at the start of the movement.
class KivEaseBounceIn {
public:
    static engine::EaseBounceIn* applyEaseBounceIn(engine::ActionInterval* a) { return engine::EaseBounceIn::create(a); }
};
// The bounces come at the end, like a ball coming to rest; the drop-in entrance uses the same
// ease.
class KivEaseBounceOut {
public:
    static engine::EaseBounceOut* applyEaseBounceOut(engine::ActionInterval* a) { return engine::EaseBounceOut::create(a); }
};
// Bounces at both ends.
class KivEaseBounceInOut {
public:
    static engine::EaseBounceInOut* applyEaseBounceInOut(engine::ActionInterval* a) {
        return engine::EaseBounceInOut::create(a);
    }
};

// An instant action: it takes no time, so the next step of a sequence follows at once.
class KivHide {
public:
    static engine::Hide* create() { return engine::Hide::create(); }
};
class KivShow {
public:
    static engine::Show* create() { return engine::Show::create(); }
};

// To avoid a flash at full opacity before the action starts, set the node's opacity to 0 first, as
// the fade-in entrance does.
class KivFadeIn {
public:
    static engine::FadeIn* applyFadeIn(float duration) { return engine::FadeIn::create(duration); }
};
// Changes the opacity only; the node stays in its parent afterwards, so removing it is a separate
// step.
class KivFadeOut {
public:
    static engine::FadeOut* applyFadeOut(float duration) { return engine::FadeOut::create(duration); }
};
// The opacity runs from 0 to 255. A larger number wraps on conversion to uint8_t: 256 becomes 0.
class KivFadeTo {
public:
    static engine::FadeTo* applyFade(float duration, uint8_t opacity) { return engine::FadeTo::create(duration, opacity); }
};

// The function runs when the action gets its turn, not when it is created, so whatever it captures
// must still be alive by then.
class KivCallFunc {
public:
    static engine::CallFunc* create(std::function<void()> fn) { return engine::CallFunc::create(std::move(fn)); }
};
// The function is handed a node, so one function can serve several nodes without capturing each of
// them.
class KivCallFuncN {
public:
    static engine::CallFuncN* create(std::function<void(engine::Node*)> fn) {
        return engine::CallFuncN::create(std::move(fn));
    }
};
// `data` travels as a bare pointer that nothing here owns or frees; it must stay valid until the
// function has run.
class KivCallFuncND {
public:
    static engine::CallFuncND* create(std::function<void(engine::Node*, void*)> fn, void* data) {
        return engine::CallFuncND::create(std::move(fn), data);
    }
};

// Grid effects (the node is drawn through a grid while they run; see engine/actions/ActionGrid.h).

class KivShaky3D {
public:
    // `range` limits how far the grid's points are shaken; `shakeZ` extends the shaking to depth.
    static engine::Shaky3D* applyShaky3D(float duration, engine::GridSize gridSize, int range, bool shakeZ) {
        return engine::Shaky3D::create(duration, gridSize, range, shakeZ);
    }
};
// `waves` is a count and `amplitude` a height, both plain numbers side by side, so swapping them
// compiles without an error.
class KivWaves3D {
public:
    static engine::Waves3D* applyWaves3D(float duration, engine::GridSize gridSize, int waves, float amplitude) {
        return engine::Waves3D::create(duration, gridSize, waves, amplitude);
    }
};
class KivFlipX3D {
public:
    static engine::FlipX3D* applyFlipX3D(float duration) { return engine::FlipX3D::create(duration); }
};
class KivFlipY3D {
public:
    static engine::FlipY3D* applyFlipY3D(float duration) { return engine::FlipY3D::create(duration); }
};
// `position` is the centre of the ripple and `radius` its reach.
class KivRipple3D {
public:
    static engine::Ripple3D* applyRipple3D(float duration, engine::GridSize gridSize, const engine::Vec2& position,
                                           float radius, int waves, float amplitude) {
        return engine::Ripple3D::create(duration, gridSize, position, radius, waves, amplitude);
    }
};
class KivLiquid {
public:
    static engine::Liquid* applyLiquid(float duration, engine::GridSize gridSize, int waves, float amplitude) {
        return engine::Liquid::create(duration, gridSize, waves, amplitude);
    }
};
// The two flags switch the horizontal and vertical waves separately.
class KivWaves {
public:
    static engine::Waves* applyWaves(float duration, engine::GridSize gridSize, int waves, float amplitude,
                                     bool horizontal, bool vertical) {
        return engine::Waves::create(duration, gridSize, waves, amplitude, horizontal, vertical);
    }
};
// The picture is twisted around `position`; `twirls` says how often and `amplitude` how strongly.
class KivTwirl {
public:
    static engine::Twirl* applyTwirl(float duration, engine::GridSize gridSize, const engine::Vec2& position,
                                     int twirls, float amplitude) {
        return engine::Twirl::create(duration, gridSize, position, twirls, amplitude);
    }
};
// Works on separate tiles, so neighbours can come apart, whereas KivShaky3D bends a connected
// surface.
class KivShakyTiles3D {
public:
    static engine::ShakyTiles3D* applyShakyTiles3D(float duration, engine::GridSize gridSize, int range,
                                                   bool shakeZ) {
        return engine::ShakyTiles3D::create(duration, gridSize, range, shakeZ);
    }
};
class KivShatteredTiles3D {
public:
    static engine::ShatteredTiles3D* applyShatteredTiles3D(float duration, engine::GridSize gridSize, int range,
                                                           bool shatterZ) {
        return engine::ShatteredTiles3D::create(duration, gridSize, range, shatterZ);
    }
};
// The seed is required here, unlike in KivTurnOffTiles, so the caller decides whether the order
// varies between runs.
class KivShuffleTiles {
public:
    static engine::ShuffleTiles* applyShuffleTiles(float duration, engine::GridSize gridSize, uint32_t seed) {
        return engine::ShuffleTiles::create(duration, gridSize, seed);
    }
};
class KivFadeOutTRTiles {
public:
    static engine::FadeOutTRTiles* applyFadeOutTRTiles(float duration, engine::GridSize gridSize) {
        return engine::FadeOutTRTiles::create(duration, gridSize);
    }
};
class KivFadeOutBLTiles {
public:
    static engine::FadeOutBLTiles* applyFadeOutBLTiles(float duration, engine::GridSize gridSize) {
        return engine::FadeOutBLTiles::create(duration, gridSize);
    }
};
class KivFadeOutUpTiles {
public:
    static engine::FadeOutUpTiles* applyFadeOutUpTiles(float duration, engine::GridSize gridSize) {
        return engine::FadeOutUpTiles::create(duration, gridSize);
    }
};
class KivFadeOutDownTiles {
public:
    static engine::FadeOutDownTiles* applyFadeOutDownTiles(float duration, engine::GridSize gridSize) {
        return engine::FadeOutDownTiles::create(duration, gridSize);
    }
};
// Calls that leave out the seed all pass 0; pass a changing value to ask for a different order.
class KivTurnOffTiles {
public:
    static engine::TurnOffTiles* applyTurnOffTiles(float duration, engine::GridSize gridSize, uint32_t seed = 0) {
        return engine::TurnOffTiles::create(duration, gridSize, seed);
    }
};
class KivWavesTiles3D {
public:
    static engine::WavesTiles3D* applyWavesTiles3D(float duration, engine::GridSize gridSize, int waves,
                                                   float amplitude) {
        return engine::WavesTiles3D::create(duration, gridSize, waves, amplitude);
    }
};
class KivJumpTiles3D {
public:
    static engine::JumpTiles3D* applyJumpTiles3D(float duration, engine::GridSize gridSize, int jumps,
                                                 float amplitude) {
        return engine::JumpTiles3D::create(duration, gridSize, jumps, amplitude);
    }
};
// Takes a plain number of strips instead of a grid size, because the picture is divided in one
// direction only.
class KivSplitRows {
public:
    static engine::SplitRows* applySplitRows(float duration, int rows) { return engine::SplitRows::create(duration, rows); }
};
// The counterpart of KivSplitRows, with the strips standing side by side.
class KivSplitCols {
public:
    static engine::SplitCols* applySplitCols(float duration, int cols) { return engine::SplitCols::create(duration, cols); }
};
// `position` is the centre of the lens and `radius` its size.
class KivLens3D {
public:
    static engine::Lens3D* applyLens3D(float duration, engine::GridSize gridSize, const engine::Vec2& position,
                                       float radius) {
        return engine::Lens3D::create(duration, gridSize, position, radius);
    }
};
