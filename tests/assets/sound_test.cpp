// Every generated sound decodes, has sound in it and lasts what its kind should: voice lines
// under 4 s and within their scene's window, effects under 2 s unless the game loops them, the
// music at least 20 s. Loops join without a click.

#include "AssetsSupport.h"

#include "engine/services/AudioDecoder.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace assetstest;

struct Level {
    double peak = 0;  // 0..1
    double rms = 0;
};

Level level(const engine::audio::PcmData& pcm, std::size_t from, std::size_t to) {
    Level l;
    double sum = 0;
    to = std::min(to, pcm.samples.size());
    for (std::size_t i = from; i < to; ++i) {
        const double v = pcm.samples[i] / 32768.0;
        l.peak = std::max(l.peak, std::fabs(v));
        sum += v * v;
    }
    if (to > from) l.rms = std::sqrt(sum / static_cast<double>(to - from));
    return l;
}

// The largest step between neighbouring frames of the left channel.
int largestStep(const engine::audio::PcmData& pcm) {
    int step = 0;
    for (std::size_t i = 2; i < pcm.samples.size(); i += 2) {
        step = std::max(step, std::abs(pcm.samples[i] - pcm.samples[i - 2]));
    }
    return step;
}

bool isSound(const Entry& e) {
    return e.recipe == "voice" || e.recipe == "effect" || e.recipe == "music";
}

}  // namespace

TEST(GeneratedSounds, DecodeWithSoundInsideAndTheRightLength) {
    requireGenerated();
    std::size_t checked = 0;
    for (const auto& e : manifest()) {
        if (!isSound(e)) continue;
        SCOPED_TRACE(e.name);
        std::string error;
        auto pcm = engine::audio::decodeFile((assetsDir() / e.name).string(), &error);
        ASSERT_NE(pcm, nullptr) << error;
        const Level l = level(*pcm, 0, pcm->samples.size());
        EXPECT_GT(l.peak, 0.2) << "(nearly) silent";
        EXPECT_GT(l.rms, 0.01) << "(nearly) silent";
        EXPECT_LT(l.peak, 0.999) << "clipped";
        if (e.recipe == "voice") {
            // A line ends before its scene plays the next one (its "window"), and is short.
            EXPECT_LE(pcm->seconds(), e.params.value("window", 4.0)) << "runs into the scene's next line";
            EXPECT_LT(pcm->seconds(), 4.0);
            EXPECT_GT(pcm->seconds(), 0.2);
        } else if (e.recipe == "music") {
            EXPECT_GE(pcm->seconds(), 20.0);
        } else if (e.params.value("loop", false)) {
            EXPECT_GE(pcm->seconds(), 0.5);
            EXPECT_LT(pcm->seconds(), 4.0);
        } else {
            EXPECT_LT(pcm->seconds(), 2.0);
        }
        ++checked;
    }
    EXPECT_EQ(checked, 77u);
}

TEST(GeneratedSounds, LoopsJoinWithoutAGapOrAClick) {
    requireGenerated();
    for (const auto& e : manifest()) {
        const bool loops = e.recipe == "music" || (e.recipe == "effect" && e.params.value("loop", false));
        if (!loops) continue;
        SCOPED_TRACE(e.name);
        auto pcm = engine::audio::decodeFile((assetsDir() / e.name).string(), nullptr);
        ASSERT_NE(pcm, nullptr);
        const std::size_t n = pcm->samples.size();
        ASSERT_GT(n, 8u);
        // Played again from the start, the last frame runs into the first: that step is no
        // bigger than the steps inside the sound.
        const int seam = std::abs(pcm->samples[0] - pcm->samples[n - 2]);
        EXPECT_LE(seam, std::max(64, largestStep(*pcm))) << "a click at the loop's seam";
        // No stretch of silence at either end (a gap when looping), for continuous loops.
        if (e.params.value("effect", std::string()) == "spray" || e.recipe == "music") {
            const std::size_t edge = 2 * 44100 / 20;  // 50 ms
            EXPECT_GT(level(*pcm, 0, edge).rms, 0.005) << "silent start";
            EXPECT_GT(level(*pcm, n - edge, n).rms, 0.005) << "silent end";
        }
    }
}
