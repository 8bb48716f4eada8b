#pragma once
// The output of headless runs and tests: renders the mix as game time advances and keeps
// figures about what it heard instead of playing it.

#include <cstddef>
#include <vector>

#include "engine/services/AudioBackend.h"

namespace engine::audio {

class RecordingBackend : public Backend {
public:
    bool start(Mixer* mixer) override;
    void stop() override;
    void setSuspended(bool) override {}
    // Renders the frames of `seconds` of game time (fractions carry over to the next call).
    void advance(double seconds) override;
    const char* name() const override { return "recording"; }

    // Renders exactly `frames` frames now and returns them (interleaved stereo).
    std::vector<float> render(size_t frames);

    size_t framesRendered() const { return framesRendered_; }
    // The largest absolute sample of the last render.
    float lastPeak() const { return lastPeak_; }
    // Frames of the last render that were not silent.
    size_t lastAudibleFrames() const { return lastAudible_; }

private:
    Mixer* mixer_ = nullptr;
    double carry_ = 0;
    size_t framesRendered_ = 0;
    float lastPeak_ = 0;
    size_t lastAudible_ = 0;
    std::vector<float> scratch_;
};

}  // namespace engine::audio
