#pragma once
// Timers on a node's scheduler.

#include "engine/scene/Node.h"

class KivTimer {
public:
    // Calls the selector on the node every `interval` seconds (0: every frame).
    static void KivSchedule(engine::Node* node, engine::SEL_SCHEDULE selector, float interval);
    // Calls it once after `delay` seconds.
    static void KivScheduleOnce(engine::Node* node, engine::SEL_SCHEDULE selector, float delay);
    // Cancels that selector.
    static void KivUnschedule(engine::Node* node, engine::SEL_SCHEDULE selector);
};
