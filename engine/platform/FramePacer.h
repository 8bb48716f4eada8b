#pragma once
// Paces a window's frames to the display period. With a working vsync the swap waits for the
// display and the pacer only watches; a swap that returns at once (no vsync, or a display that
// ignores it) is found out from the frame intervals, and from then on every frame is held to its
// period by the clock. A frame that runs late is not caught up: the next one starts a fresh
// period.
//
//   FramePacer pacer(1.0 / 60, window.hasVsync());
//   loop: start = now; step, draw, swap; std::this_thread::sleep_until(pacer.frameDone(start, Clock::now()));

#include <chrono>

namespace engine {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    // Frames in a row that come much faster than the period before the swap counts as unpaced.
    static constexpr int kFastFramesToDistrust = 30;

    FramePacer(double periodSeconds, bool vsync);
    // Called once a frame after the swap, with the time the frame started and the time now;
    // returns when the next frame may start (`now` when it may start at once).
    Clock::time_point frameDone(Clock::time_point frameStart, Clock::time_point now);
    // The loop went idle (the app in the background): the next frame starts a fresh period.
    void restart() { started_ = false; }
    bool pacedByClock() const { return byClock_; }
    Clock::duration period() const { return period_; }

private:
    Clock::duration period_;
    bool byClock_;
    bool started_ = false;
    int fastFrames_ = 0;
    Clock::time_point last_{};
    Clock::time_point next_{};
};

}  // namespace engine
