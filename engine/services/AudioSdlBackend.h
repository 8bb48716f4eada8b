#pragma once
// Plays the mix through an SDL2 audio device (float stereo, 44100 Hz, pulled by SDL's thread).

#include <SDL.h>

#include "engine/services/AudioBackend.h"

namespace engine::audio {

class SdlBackend : public Backend {
public:
    ~SdlBackend() override;
    bool start(Mixer* mixer) override;
    void stop() override;
    void setSuspended(bool suspended) override;
    void advance(double) override {}
    const char* name() const override { return "device"; }

private:
    static void fill(void* user, Uint8* stream, int length);
    SDL_AudioDeviceID device_ = 0;
    Mixer* mixer_ = nullptr;
    bool subsystem_ = false;
};

}  // namespace engine::audio
