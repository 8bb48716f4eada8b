/*
 * Collects the wall times of one scene's frames and reports them as a single trace event when the
 * stretch closes. begin closes the stretch before and names the next one, add appends to it, and
 * end emits the summary and clears the name, after which frames are ignored until the next begin.
 */
#include "engine/scene/FrameTimes.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Trace.h"

namespace engine {
namespace {

// Rounds to whole microseconds first, so 0.0123456 s becomes 12.346 ms.
double milliseconds(double seconds) { return std::round(seconds * 1e6) / 1e3; }

}  // namespace

void FrameTimes::setEnabled(bool on) {
    enabled_ = on;
    scene_.clear();
    seconds_.clear();
}

void FrameTimes::begin(const std::string& scene) {
    if (!enabled_) return;
    end();
    scene_ = scene;
}

void FrameTimes::add(double seconds) {
    if (enabled_ && !scene_.empty()) seconds_.push_back(float(seconds));
}

void FrameTimes::end() {
    if (!enabled_ || scene_.empty()) return;
    if (!seconds_.empty()) {
        const Summary s = summarise(std::move(seconds_));
        trace::emit({{"ev", "frames"},
                     {"name", scene_},
                     {"frames", s.frames},
                     {"mean_ms", s.meanMs},
                     {"p99_ms", s.p99Ms},
                     {"worst_ms", s.worstMs}});
    }
    seconds_.clear();
    scene_.clear();
}

FrameTimes::Summary FrameTimes::summarise(std::vector<float> seconds) {
    Summary s;
    s.frames = seconds.size();
    if (seconds.empty()) return s;
    double total = 0;
    for (float t : seconds) total += t;
    // Nearest rank: the smallest time that at least 99 % of the frames do not exceed.
    const size_t rank = size_t(std::ceil(0.99 * double(seconds.size())));
    // Ranks count from one and indexes from zero: for 150 frames, 148.5 rounds up to rank 149,
    // which is index 148.
    std::nth_element(seconds.begin(), seconds.begin() + long(rank - 1), seconds.end());
    s.p99Ms = milliseconds(seconds[rank - 1]);
    s.worstMs = milliseconds(*std::max_element(seconds.begin(), seconds.end()));
    s.meanMs = milliseconds(total / double(seconds.size()));
    return s;
}

}  // namespace engine
