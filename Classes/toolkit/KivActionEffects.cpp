/*
 * Turns an effect number into an action sequence and runs it on the node. KivEntryAction reads the
 * window size and routes the number to one of three builders: the shake, the squash pulse or an
 * entrance. Apart from the wobble, an entrance first moves, shrinks or hides the node and then
 * animates it into place. Offsets and scales follow the window's size, measured against a 768 x
 * 1024 design.
 */
#include "toolkit/KivActionEffects.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

// The shake's steps as design offsets from the start; the last one returns to it.
constexpr float kShakeSteps[16][2] = {
    {3, 3}, {0, -4}, {-5, 0}, {3, 1}, {3, 3}, {0, -5}, {-5, 0}, {3, 3},
    {0, -4}, {-5, 0}, {3, 3}, {3, 3}, {0, -4}, {-5, 0}, {3, 3}, {0, 0},
};

// The mean of the width and height ratios: a 768 x 1024 window gives 1, and 1536 x 1024 gives (2 +
// 1) / 2 = 1.5.
float averageScale(const Size& win) { return (win.width / 768.0f + win.height / 1024.0f) / 2.0f; }

void shake(Node* node, float delay, const Size& win) {
    const Vec2 start = node->getPosition();
    std::vector<FiniteTimeAction*> steps;
    steps.push_back(DelayTime::create(delay));
    for (const auto& d : kShakeSteps) {
        // Each target is measured from `start`, so the offsets do not add up: in a window 1536
        // wide, {3, 3} lies 6 to the right of it. The sixteen moves take 0.48 s after the delay.
        steps.push_back(MoveTo::create(0.03f, Vec2(start.x + win.width * d[0] / 768.0f,
                                                   start.y + win.height * d[1] / 1024.0f)));
    }
    node->stopAllActions();
    node->runAction(Sequence::create(steps));
}

// Goes wide, tall, wide, tall and then even, so the whole pulse lasts five steps. The targets are
// absolute: the node ends at s whatever its scale was before.
void squashPulse(Node* node, float step, const Size& win) {
    const float s = averageScale(win);
    node->runAction(Sequence::create({ScaleTo::create(step, 1.2f * s, s), ScaleTo::create(step, s, 1.2f * s),
                                      ScaleTo::create(step, 1.2f * s, s), ScaleTo::create(step, s, 1.2f * s),
                                      ScaleTo::create(step, s)}));
}

// Entrances: the node comes into place from a fresh start over `duration` seconds
// (a, or 0.5 s when a is 0), after a delay of b seconds.
void entrance(Node* node, float a, float b, int effect, const Size& win) {
    const float d = a > 0 ? a : 0.5f;
    // The goal is read before the switch displaces the node; read afterwards, it would be the
    // displaced state.
    const Vec2 end = node->getPosition();
    const float sx = node->getScaleX();
    const float sy = node->getScaleY();
    FiniteTimeAction* body = nullptr;
    switch (effect) {
        case kEffectFadeIn:
            node->setOpacity(0);
            body = FadeIn::create(d);
            break;
        case kEffectDropIn:
            node->setPosition(end.x, end.y + win.height);
            body = EaseBounceOut::create(MoveTo::create(d, end));
            break;
        case kEffectPopIn:
            node->setScale(0);
            body = EaseBackOut::create(ScaleTo::create(d, sx, sy));
            break;
        case kEffectSlideFromLeft:
            node->setPosition(end.x - win.width, end.y);
            body = EaseBackOut::create(MoveTo::create(d, end));
            break;
        case kEffectSlideFromRight:
            node->setPosition(end.x + win.width, end.y);
            body = EaseBackOut::create(MoveTo::create(d, end));
            break;
        case kEffectSlideFromTop:
            node->setPosition(end.x, end.y + win.height);
            body = EaseBackOut::create(MoveTo::create(d, end));
            break;
        case kEffectSlideFromBottom:
            node->setPosition(end.x, end.y - win.height);
            body = EaseBackOut::create(MoveTo::create(d, end));
            break;
        case kEffectSpinIn:
            node->setScale(0);
            node->setRotation(-360);
            body = Spawn::create({EaseBackOut::create(ScaleTo::create(d, sx, sy)), RotateTo::create(d, 0)});
            break;
        case kEffectWobble:
            // Each swing takes a quarter of the time, 0.125 s for the default d of 0.5, and the
            // last one leaves the rotation at 0.
            body = Sequence::create({RotateTo::create(d / 4, 8), RotateTo::create(d / 4, -8),
                                     RotateTo::create(d / 4, 4), RotateTo::create(d / 4, 0)});
            break;
        default:
            return;
    }
    // Earlier actions are stopped so that none works against the new one. The starting state is
    // already set, so the node waits displaced, shrunk or hidden during the delay.
    node->stopAllActions();
    node->runAction(Sequence::create({DelayTime::create(b), body}));
}

}  // namespace

// The meaning of a and b depends on the effect: an entrance takes a as its duration and b as its
// delay, the shake uses b only, and the pulse uses a only, as the length of one step. A null node
// or a negative number does nothing.
void KivActionEffects::KivEntryAction(Node* node, float a, float b, int effect) {
    if (!node) return;
    const Size win = Director::instance().getWinSize();
    if (effect == kEffectShake) {
        shake(node, b, win);
    } else if (effect == kEffectSquashPulse) {
        squashPulse(node, a, win);
    } else if (effect >= 0 && effect < kEffectShake) {
        entrance(node, a, b, effect, win);
    }
}
