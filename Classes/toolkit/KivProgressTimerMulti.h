#pragma once
// A progress timer that swaps its picture by percentage range: each state is a picture with the
// range of percentages it stands for, and setting a percentage shows the picture of the state
// whose range holds it.

#include <map>
#include <string>

#include "engine/scene/Sprite.h"
#include "engine/ui/ProgressTimer.h"

class KivProgressTimerMulti : public engine::ProgressTimer {
public:
    // A bar-type timer with no state yet (of an empty sprite when the image cannot be loaded).
    static KivProgressTimerMulti* create(const std::string& file);

    // Adds a state for lowest..highest percent showing the image at this opacity. The first state
    // added also becomes the timer's picture (an empty one when the image cannot be loaded).
    bool addState(float lowest, float highest, const std::string& file, uint8_t opacity = 255);

    // When p lies outside the current state's range, every state whose range holds p (in the
    // order they were added; the last such one wins) becomes current and shows its picture; then
    // the timer shows p percent.
    void setPercentage(float p) override;

    // The key of the current state (states are keyed 0, 1, 2... in the order added), -1 before
    // the first one becomes current.
    int currentState() const { return current_; }
    float rangeLow() const { return low_; }
    float rangeHigh() const { return high_; }
    size_t stateCount() const { return states_.size(); }

private:
    struct State {
        engine::RefPtr<engine::Sprite> sprite;
        float lowest = 0, highest = 0;
    };

    KivProgressTimerMulti() = default;

    std::map<int, State> states_;
    int current_ = -1;
    float low_ = -1.0f, high_ = -1.0f;
};

class KivProgressBar {
public:
    // A bar-type multi progress timer at the position with one state (the image for
    // lowest..highest percent), showing `percentage`, at the average scale (W/768 + H/1024) / 2.
    // The bar fills from left to right.
    static KivProgressTimerMulti* addProgressBar(const std::string& file, float lowest, float highest,
                                                 float percentage, const engine::Vec2& position);
};
