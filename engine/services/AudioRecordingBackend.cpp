/*
 * Stands in for a device by pulling blocks from the mixer on the caller's thread. advance() turns
 * game time into whole frames and discards the samples after measuring them, while render() hands
 * them back. Both add to the same frame count and overwrite the same peak and audible figures.
 */
#include "engine/services/AudioRecordingBackend.h"

#include <cmath>

#include "engine/services/AudioMixer.h"

namespace engine::audio {
namespace {

// Adds the loudest absolute sample and the frames that are not silent of interleaved stereo.
void measure(const float* samples, size_t frames, float& peak, size_t& audible) {
    // Adds to the caller's totals without resetting them, so one step rendered in several pieces
    // gets a single peak and count.
    for (size_t f = 0; f < frames; ++f) {
        const float m = std::fmax(std::fabs(samples[f * 2]), std::fabs(samples[f * 2 + 1]));
        peak = std::fmax(peak, m);
        if (m > 0) ++audible;
    }
}

}  // namespace

bool RecordingBackend::start(Mixer* mixer) {
    mixer_ = mixer;
    carry_ = 0;
    return true;
}

void RecordingBackend::stop() { mixer_ = nullptr; }

void RecordingBackend::advance(double seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative time.
    if (!mixer_ || !(seconds > 0)) return;
    double exact = seconds * kSampleRate + carry_;
    auto frames = static_cast<size_t>(exact);
    // A step of 1/32 s is 1378.125 frames: 1378 are rendered and 0.125 is kept, so the eighth such
    // step renders 1379.
    carry_ = exact - static_cast<double>(frames);
    // Long steps are rendered in pieces so the scratch buffer stays small.
    float peak = 0;
    size_t audible = 0;
    while (frames > 0) {
        size_t n = frames < kGameTimePieceFrames ? frames : kGameTimePieceFrames;
        scratch_.resize(n * kChannels);
        mixer_->render(scratch_.data(), n);
        measure(scratch_.data(), n, peak, audible);
        framesRendered_ += n;
        frames -= n;
    }
    lastPeak_ = peak;
    lastAudible_ = audible;
}

std::vector<float> RecordingBackend::render(size_t frames) {
    std::vector<float> out(frames * kChannels);
    // Without a mixer the result is silence of the asked length, and the figures keep their old
    // values.
    if (!mixer_) return out;
    mixer_->render(out.data(), frames);
    float peak = 0;
    size_t audible = 0;
    measure(out.data(), frames, peak, audible);
    framesRendered_ += frames;
    lastPeak_ = peak;
    lastAudible_ = audible;
    return out;
}

}  // namespace engine::audio
