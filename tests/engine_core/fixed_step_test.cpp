// The fixed physics step: frame times become whole steps of one length, whatever the frame rate.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/physics/FixedStep.h"

using engine::physics::FixedStep;

namespace {

// Steps given over `seconds` of frames at `hz`, each frame time rounded to a float as the
// runners pass it.
int stepsOver(double seconds, double hz) {
    FixedStep stepper;
    int steps = 0;
    const int frames = int(std::lround(seconds * hz));
    for (int i = 0; i < frames; ++i) steps += stepper.advance(float(1.0 / hz));
    return steps;
}

TEST(FixedStep, TheSameGameTimeGivesTheSameStepsAtAnyFrameRate) {
    const int at60 = stepsOver(10, 60);
    EXPECT_EQ(at60, 600);
    for (double hz : {30.0, 120.0, 144.0, 240.0}) {
        SCOPED_TRACE(hz);
        // A frame rate that does not divide the step may leave the last step pending.
        EXPECT_NEAR(stepsOver(10, hz), at60, 1);
    }
}

TEST(FixedStep, SixtyHertzFramesBringOneStepEach) {
    FixedStep stepper;
    for (int i = 0; i < 3600; ++i) ASSERT_EQ(stepper.advance(float(1.0 / 60.0)), 1) << "frame " << i;
}

TEST(FixedStep, FastFramesWaitForAWholeStep) {
    FixedStep stepper;
    EXPECT_EQ(stepper.advance(1.0 / 120.0), 0);
    EXPECT_GT(stepper.pending(), 0);
    EXPECT_EQ(stepper.advance(1.0 / 120.0), 1);
    EXPECT_LT(stepper.pending(), 1e-6);
}

TEST(FixedStep, AStallSpendsAtMostTheCapAndDropsTheRest) {
    FixedStep stepper(1.0 / 60.0, 4);
    EXPECT_EQ(stepper.advance(1.0), 4);
    EXPECT_LT(stepper.pending(), stepper.step());
    EXPECT_LE(stepper.advance(1.0 / 60.0), 2);
}

TEST(FixedStep, BadFrameTimesCountAsNone) {
    FixedStep stepper;
    for (double bad : {-1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(stepper.advance(bad), 0);
        EXPECT_EQ(stepper.pending(), 0);
    }
}

}  // namespace
