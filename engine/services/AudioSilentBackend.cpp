/*
 * Turns game time into whole frames and moves the mixer's tracks by them without a sample buffer,
 * between start() and stop().
 */
#include "engine/services/AudioSilentBackend.h"

#include "engine/services/AudioMixer.h"

namespace engine::audio {

bool SilentBackend::start(Mixer* mixer) {
    mixer_ = mixer;
    carry_ = 0;
    return true;
}

void SilentBackend::stop() { mixer_ = nullptr; }

void SilentBackend::advance(double seconds) {
    if (!mixer_ || !(seconds > 0)) return;
    // The frames and the pieces of the recorder's render.
    const double exact = seconds * kSampleRate + carry_;
    auto frames = static_cast<size_t>(exact);
    // The leftover fraction joins the next step, so many short steps add up to the same frames as
    // one long one.
    carry_ = exact - static_cast<double>(frames);
    while (frames > 0) {
        const size_t n = frames < kGameTimePieceFrames ? frames : kGameTimePieceFrames;
        mixer_->advance(n);
        frames -= n;
    }
}

}  // namespace engine::audio
