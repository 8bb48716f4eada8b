#pragma once
// The output of a headless player, which nobody hears: game time moves every track on, decoded,
// started and ended exactly as the recorder moves it, but no sample is mixed.

#include "engine/services/AudioBackend.h"

namespace engine::audio {

class SilentBackend : public Backend {
public:
    bool start(Mixer* mixer) override;
    void stop() override;
    void setSuspended(bool) override {}
    // Moves the tracks on by `seconds` of game time (fractions of a frame carry over).
    void advance(double seconds) override;
    const char* name() const override { return "silent"; }

private:
    Mixer* mixer_ = nullptr;
    double carry_ = 0;
};

}  // namespace engine::audio
