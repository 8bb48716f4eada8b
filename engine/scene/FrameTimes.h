#pragma once
// How long the frames of each scene took, in wall time: a summary goes to the trace when a scene
// stops running (replaced, pushed over, popped, or the game ends) as
//   {"ev":"frames","name":CLASS,"frames":N,"mean_ms":M,"p99_ms":P,"worst_ms":W}
// for the frames since the trace last reported it running. Wall times differ from run to run, so
// the summaries are kept only when asked for: a seeded trace stays the same to the byte.

#include <string>
#include <vector>

namespace engine {

class FrameTimes {
public:
    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    // A scene was reported running: the stretch of the one before ends.
    void begin(const std::string& scene);
    // One frame's wall time.
    void add(double seconds);
    // Traces the summary of the stretch so far (nothing without frames) and starts none.
    void end();

    struct Summary {
        size_t frames = 0;
        double meanMs = 0, p99Ms = 0, worstMs = 0;
    };
    // The summary of a list of frame times in seconds (the 99th percentile by the nearest rank).
    static Summary summarise(std::vector<float> seconds);

private:
    bool enabled_ = false;
    std::string scene_;
    std::vector<float> seconds_;
};

}  // namespace engine
