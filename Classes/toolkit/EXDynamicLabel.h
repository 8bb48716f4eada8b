#pragma once
// A bitmap-font label that counts towards a target value, one step per frame, with steps that
// shrink as it nears the target: a tenth of the distance while more than 10 away, then single
// steps, then a jump onto the target once within 2. From 0 to 100: 10, 19, 27, 34, ...

#include <string>

#include "engine/text/LabelBMFont.h"

class EXDynamicLabel : public engine::LabelBMFont {
public:
    // A label of the font showing "0", with target 0 (the text argument gives the label's
    // first layout only). An empty label when the font cannot be loaded (see LabelBMFont).
    static EXDynamicLabel* create(const std::string& text, const std::string& fntFile, float width = 0,
                                  engine::TextHAlignment alignment = engine::TextHAlignment::Left);

    // Sets the target and starts counting unless the label is counting already.
    void setDynamicValue(int target);

    // One counting step (the timer's callback).
    void countStep(float dt);

    int target() const { return target_; }
    bool isCounting() const { return counting_; }
    // The value shown now.
    int value() const;

    // The counting timer's interval: shorter than any frame, so it steps once a frame.
    static constexpr float kStepInterval = 0.001f;

private:
    EXDynamicLabel() = default;
    void show(int value);

    int target_ = 0;
    bool counting_ = false;
};
