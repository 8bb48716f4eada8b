#pragma once
// Turns frame times into whole physics steps of one fixed length, so that a world advances in the
// same way whatever the frame rate: a 60 Hz display, a 120 Hz one and the headless player all
// give the same steps for the same game time, and a seeded run plays the same game everywhere.
//
// Frame time is accumulated and spent in steps of `step` seconds; what is left over waits for
// the next frame. A frame that brings more than `maxStepsPerFrame` steps (a stall) spends that
// many and drops the rest, so a slow machine slows the game down instead of freezing it.
//
//   engine::physics::FixedStep stepper;                    // 1/60 s steps
//   for (int n = stepper.advance(dt); n > 0; --n) world.Step(stepper.step(), 8, 3);

namespace engine::physics {

class FixedStep {
public:
    static constexpr double kDefaultStep = 1.0 / 60.0;
    static constexpr int kDefaultMaxSteps = 8;

    explicit FixedStep(double step = kDefaultStep, int maxStepsPerFrame = kDefaultMaxSteps);

    // Adds one frame's time (negative or non-finite times count as none) and returns how many
    // steps are due now.
    int advance(double frameSeconds);
    double step() const { return step_; }
    // Time accumulated but not yet spent, always below one step.
    double pending() const { return pending_; }
    void reset() { pending_ = 0; }

private:
    double step_;
    int maxSteps_;
    double pending_ = 0;
};

}  // namespace engine::physics
