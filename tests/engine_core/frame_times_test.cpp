// The per-scene frame-time summary: its figures, and the trace events a scene's stretch makes.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Trace.h"
#include "engine/scene/FrameTimes.h"

using engine::FrameTimes;

namespace {

// Covers both halves of the frame-time figures: the pure calculation over a list of seconds, and
// the bookkeeping that decides which frames belong to which scene. The second test reads its
// results from the global trace capture, so it turns capture on and empties it first, and turns it
// off at the end.
TEST(FrameTimes, SummariesOfFrameTimes) {
    std::vector<float> slowOne(100, 0.001f);
    // One 50 ms frame among ninety-nine of 1 ms gives a mean of (99 + 50) / 100 = 1.49 ms. The
    // 99th of the sorted times is still 1 ms, so the spike shows only in the worst figure.
    slowOne[37] = 0.050f;
    std::vector<float> slowTwo(100, 0.001f);
    slowTwo[3] = 0.050f;
    // With two slow frames the 99th of the sorted times is the 20 ms one. They sit out of order in
    // the list, so the percentile can't depend on arrival order.
    slowTwo[80] = 0.020f;
    struct Case {
        const char* name;
        std::vector<float> seconds;
        size_t frames;
        double mean, p99, worst;
    } cases[] = {
        {"none", {}, 0, 0, 0, 0},
        {"one", {0.004f}, 1, 4, 4, 4},
        {"one slow frame in a hundred is not the 99th percentile", slowOne, 100, 1.49, 1, 50},
        {"the second slowest of a hundred is", slowTwo, 100, 1.68, 20, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FrameTimes::Summary s = FrameTimes::summarise(c.seconds);
        EXPECT_EQ(s.frames, c.frames);
        EXPECT_NEAR(s.meanMs, c.mean, 0.01);
        EXPECT_NEAR(s.p99Ms, c.p99, 0.01);
        EXPECT_NEAR(s.worstMs, c.worst, 0.01);
    }
}

TEST(FrameTimes, EachStretchIsTracedWhenItsSceneStopsRunning) {
    engine::trace::setCapture(true);
    engine::trace::clearCaptured();
    FrameTimes times;
    times.setEnabled(true);
    // If this half second leaked into A, its count would be 3 and its worst frame 500 ms.
    times.add(0.5f);  // before any scene: nobody's
    times.begin("A");
    times.add(0.002f);
    times.add(0.004f);
    times.begin("B");  // A ends
    times.begin("C");  // B ran no frame: no summary
    times.add(0.001f);
    times.end();
    times.end();  // nothing more
    std::vector<std::pair<std::string, int>> summaries;
    for (const auto& e : engine::trace::captured())
        if (e.value("ev", "") == "frames") summaries.emplace_back(e["name"], e["frames"]);
    EXPECT_EQ(summaries, (std::vector<std::pair<std::string, int>>{{"A", 2}, {"C", 1}}));
    ASSERT_FALSE(engine::trace::captured().empty());
    // As a double, 0.004f is slightly more than 0.004, further off than this comparison allows, so
    // the traced figure must have been rounded to 4.
    EXPECT_DOUBLE_EQ(engine::trace::captured().front()["worst_ms"].get<double>(), 4.0);

    // Off, nothing is kept or traced.
    engine::trace::clearCaptured();
    times.setEnabled(false);
    times.begin("D");
    times.add(0.001f);
    times.end();
    EXPECT_TRUE(engine::trace::captured().empty());
    engine::trace::setCapture(false);
}

}  // namespace
