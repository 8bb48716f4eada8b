#include "engine/services/AudioRecordingBackend.h"

#include <cmath>

#include "engine/services/AudioMixer.h"

namespace engine::audio {

bool RecordingBackend::start(Mixer* mixer) {
    mixer_ = mixer;
    carry_ = 0;
    return true;
}

void RecordingBackend::stop() { mixer_ = nullptr; }

void RecordingBackend::advance(double seconds) {
    if (!mixer_ || !(seconds > 0)) return;
    double exact = seconds * kSampleRate + carry_;
    auto frames = static_cast<size_t>(exact);
    carry_ = exact - static_cast<double>(frames);
    // Long steps are rendered in pieces so the scratch buffer stays small.
    constexpr size_t kChunk = 4096;
    float peak = 0;
    size_t audible = 0;
    while (frames > 0) {
        size_t n = frames < kChunk ? frames : kChunk;
        scratch_.resize(n * kChannels);
        mixer_->render(scratch_.data(), n);
        for (size_t f = 0; f < n; ++f) {
            float l = std::fabs(scratch_[f * 2]), r = std::fabs(scratch_[f * 2 + 1]);
            float m = l > r ? l : r;
            if (m > peak) peak = m;
            if (m > 0) ++audible;
        }
        framesRendered_ += n;
        frames -= n;
    }
    lastPeak_ = peak;
    lastAudible_ = audible;
}

std::vector<float> RecordingBackend::render(size_t frames) {
    std::vector<float> out(frames * kChannels);
    if (!mixer_) return out;
    mixer_->render(out.data(), frames);
    float peak = 0;
    size_t audible = 0;
    for (size_t f = 0; f < frames; ++f) {
        float m = std::fmax(std::fabs(out[f * 2]), std::fabs(out[f * 2 + 1]));
        peak = std::fmax(peak, m);
        if (m > 0) ++audible;
    }
    framesRendered_ += frames;
    lastPeak_ = peak;
    lastAudible_ = audible;
    return out;
}

}  // namespace engine::audio
