/*
 * Counts a label towards a target in timed steps that shrink as it gets closer. The shown text is
 * itself the current value: each step parses it, moves it and writes it back.
 */
#include "toolkit/EXDynamicLabel.h"

#include <cstdlib>
#include <string>

EXDynamicLabel* EXDynamicLabel::create(const std::string& text, const std::string& fntFile, float width,
                                       engine::TextHAlignment alignment) {
    auto* label = new EXDynamicLabel();
    if (!engine::autoreleasedIfInitialised(label, label->initWithString(text, fntFile, width, alignment))) {
        return nullptr;
    }
    // Starts the count from 0, whatever text was passed in.
    label->show(0);
    return label;
}

int EXDynamicLabel::value() const { return std::atoi(getString().c_str()); }

void EXDynamicLabel::show(int value) { setString(std::to_string(value)); }

void EXDynamicLabel::setDynamicValue(int target) {
    target_ = target;
    // A count already running picks up the new target at its next step, so it must not be
    // scheduled twice.
    if (counting_) return;
    counting_ = true;
    schedule(schedule_selector(EXDynamicLabel::countStep), kStepInterval);
}

void EXDynamicLabel::countStep(float) {
    const int shown = value();
    // In 64 bits, so that no pair of ints overflows the difference.
    const long long diff = (long long)target_ - shown;
    // Going from 0 to 100 shows 10, then 19. From 10 down to 3 away it moves by one, and any
    // closer it lands on the target and stops.
    const long long distance = std::llabs(diff);
    if (distance > 10) {
        show(int(shown + diff / 10));  // integer division rounds towards zero
    } else if (distance >= 3) {
        show(int(shown + diff / distance));
    } else {
        show(target_);
        unschedule(schedule_selector(EXDynamicLabel::countStep));
        counting_ = false;
    }
}
