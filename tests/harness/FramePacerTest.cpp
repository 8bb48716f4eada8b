// The window's frame pacing: a swap that waits for the display is trusted, one that does not is
// found out, and frames are then held to the display period without catching up on late ones.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "engine/platform/FramePacer.h"

using engine::FramePacer;
using namespace std::chrono_literals;

namespace {

constexpr double kPeriod = 1.0 / 60;
const auto kPeriodTicks = std::chrono::duration_cast<FramePacer::Clock::duration>(std::chrono::duration<double>(kPeriod));

// Plays frames that each take `work` before their swap returns, sleeping as the pacer says;
// the start times of the frames, from zero.
std::vector<FramePacer::Clock::duration> play(FramePacer& pacer, const std::vector<FramePacer::Clock::duration>& work) {
    const FramePacer::Clock::time_point zero{};
    FramePacer::Clock::time_point now = zero;
    std::vector<FramePacer::Clock::duration> starts;
    for (auto w : work) {
        const FramePacer::Clock::time_point start = now;
        starts.push_back(start - zero);
        now += w;
        now = std::max(now, pacer.frameDone(start, now));
    }
    starts.push_back(now - zero);
    return starts;
}

TEST(FramePacer, WithoutVsyncEveryFrameTakesItsPeriod) {
    FramePacer pacer(kPeriod, false);
    EXPECT_TRUE(pacer.pacedByClock());
    // Quick frames of 2 to 12 ms all start a period apart.
    std::vector<FramePacer::Clock::duration> work;
    for (int i = 0; i < 20; ++i) work.push_back(std::chrono::milliseconds(2 + i % 11));
    auto starts = play(pacer, work);
    for (size_t i = 1; i < starts.size(); ++i) EXPECT_EQ(starts[i] - starts[i - 1], kPeriodTicks) << i;
}

TEST(FramePacer, AWorkingVsyncIsLeftToPaceTheFrames) {
    FramePacer pacer(kPeriod, true);
    // The swap itself waited for the display: frames arrive a period apart and never sleep.
    std::vector<FramePacer::Clock::duration> work(100, kPeriodTicks);
    auto starts = play(pacer, work);
    for (size_t i = 1; i < starts.size(); ++i) EXPECT_EQ(starts[i] - starts[i - 1], kPeriodTicks) << i;
    EXPECT_FALSE(pacer.pacedByClock());
}

TEST(FramePacer, AVsyncThatDoesNotWaitIsReplacedByTheClock) {
    FramePacer pacer(kPeriod, true);
    std::vector<FramePacer::Clock::duration> work(FramePacer::kFastFramesToDistrust + 10, 3ms);
    auto starts = play(pacer, work);
    EXPECT_TRUE(pacer.pacedByClock());
    // Once found out, the frames take their period.
    for (size_t i = FramePacer::kFastFramesToDistrust + 2; i < starts.size(); ++i)
        EXPECT_EQ(starts[i] - starts[i - 1], kPeriodTicks) << i;
}

TEST(FramePacer, ALateFrameIsNotCaughtUpAndTheNextStartsAFreshPeriod) {
    FramePacer pacer(kPeriod, false);
    auto starts = play(pacer, {5ms, 40ms, 5ms, 5ms});
    EXPECT_EQ(starts[1] - starts[0], kPeriodTicks);
    EXPECT_EQ(starts[2] - starts[1], 40ms) << "a late frame is followed at once";
    EXPECT_EQ(starts[3] - starts[2], kPeriodTicks) << "and the next one is not shortened to catch up";
    EXPECT_EQ(starts[4] - starts[3], kPeriodTicks);
}

TEST(FramePacer, ARestartAfterIdlingBeginsAFreshPeriod) {
    FramePacer pacer(kPeriod, false);
    FramePacer::Clock::time_point t{};
    t = pacer.frameDone(t, t + 5ms);
    pacer.restart();
    // Half a second in the background: the next frame takes its period from its own start,
    // not at once as a frame that is late would.
    const auto later = t + 500ms;
    EXPECT_EQ(pacer.frameDone(later, later + 5ms), later + kPeriodTicks);
}

}  // namespace
