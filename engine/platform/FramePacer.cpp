/*
 * Turns the time of each swap into the time the next frame may start. Once byClock_ is set it
 * stays set, also across restart().
 */
#include "engine/platform/FramePacer.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

FramePacer::FramePacer(double periodSeconds, bool vsync)
    : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(periodSeconds))),
      byClock_(!vsync) {}

FramePacer::Clock::time_point FramePacer::frameDone(Clock::time_point frameStart, Clock::time_point now) {
    if (!started_) {
        started_ = true;
        fastFrames_ = 0;
        last_ = now;
        next_ = frameStart + period_;
        return byClock_ ? std::max(next_, now) : now;
    }
    // At 60 Hz an interval under 12.5 ms counts as fast, and one slower frame sets the count back
    // to zero.
    const Clock::duration interval = now - last_;
    last_ = now;
    if (!byClock_) {
        // A swap that waits for the display spaces frames by about the period.
        fastFrames_ = interval < period_ * 3 / 4 ? fastFrames_ + 1 : 0;
        if (fastFrames_ < kFastFramesToDistrust) return now;
        byClock_ = true;
        log("frames: the swap does not wait for the display; frames are paced by the clock");
        next_ = now;
    }
    // With a 16 ms period and next_ at 100, now = 110 gives 116, but now = 130 gives 130.
    next_ = std::max(next_ + period_, now);
    return next_;
}

}  // namespace engine
