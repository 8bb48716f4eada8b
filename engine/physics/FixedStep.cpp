#include "engine/physics/FixedStep.h"

#include <cmath>

namespace engine::physics {
namespace {
// Frame times arrive as floats: 1/60 s reads as 0.016666668. A step is due when the time
// gathered is within this much of it, so that float rounding never skips or doubles a step.
constexpr double kTolerance = 1e-6;
}  // namespace

FixedStep::FixedStep(double step, int maxStepsPerFrame)
    : step_(step > 0 && std::isfinite(step) ? step : kDefaultStep),
      maxSteps_(maxStepsPerFrame > 0 ? maxStepsPerFrame : 1) {}

int FixedStep::advance(double frameSeconds) {
    if (frameSeconds > 0 && std::isfinite(frameSeconds)) pending_ += frameSeconds;
    int steps = 0;
    while (pending_ + kTolerance >= step_ && steps < maxSteps_) {
        pending_ -= step_;
        ++steps;
    }
    if (pending_ < 0) pending_ = 0;
    // After a stall the steps beyond the cap are dropped rather than carried into later frames.
    if (pending_ >= step_) pending_ = std::fmod(pending_, step_);
    return steps;
}

}  // namespace engine::physics
