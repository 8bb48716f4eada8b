#pragma once
// Ready-made effects that a scene plays on a sprite, a menu item or a menu with one call.

#include "engine/scene/Node.h"

enum ActionEffects {
    kEffectFadeIn = 0,
    kEffectDropIn = 1,
    kEffectPopIn = 2,
    kEffectSlideFromLeft = 3,
    kEffectSlideFromRight = 4,
    kEffectSlideFromTop = 5,
    kEffectSlideFromBottom = 6,
    kEffectSpinIn = 7,
    kEffectWobble = 8,
    kEffectShake = 9,
    kEffectSquashPulse = 10,
};

class KivActionEffects {
public:
    // Builds the effect from the node's position and the window size now and runs it on the node.
    // Effect numbers above 10 do nothing.
    static void KivEntryAction(engine::Node* node, float a, float b, int effect);
    static void KivEntryAction(engine::Node* node, float a, int effect) { KivEntryAction(node, a, 0, effect); }
    static void KivEntryAction(engine::Node* node, int effect) { KivEntryAction(node, 0, 0, effect); }
};
