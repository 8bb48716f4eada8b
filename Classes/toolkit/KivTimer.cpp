/*
 * Forwards timer requests to the node's own scheduling calls and ignores them when the node is
 * null.
 */
#include "toolkit/KivTimer.h"

void KivTimer::KivSchedule(engine::Node* node, engine::SEL_SCHEDULE selector, float interval) {
    if (node) node->schedule(selector, interval);
}

void KivTimer::KivScheduleOnce(engine::Node* node, engine::SEL_SCHEDULE selector, float delay) {
    if (node) node->scheduleOnce(selector, delay);
}

// The selector identifies the timer to cancel.
void KivTimer::KivUnschedule(engine::Node* node, engine::SEL_SCHEDULE selector) {
    if (node) node->unschedule(selector);
}
