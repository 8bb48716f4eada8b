/*
 * Opens an SDL audio device whose callback, fill(), pulls blocks from the mixer. start() acquires
 * the audio subsystem and then the device, and stop() releases them in reverse, each only if held,
 * so it can be called repeatedly or after a start that got halfway.
 */
#include "engine/services/AudioSdlBackend.h"

#include "engine/base/Log.h"
#include "engine/services/AudioMixer.h"

namespace engine::audio {

SdlBackend::~SdlBackend() { stop(); }

bool SdlBackend::start(Mixer* mixer) {
    stop();
    // Set before the device opens, because fill() uses it from SDL's thread.
    mixer_ = mixer;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("AudioEngine: no audio output (%s); sounds are decoded but not heard", SDL_GetError());
        return false;
    }
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = 1024;
    want.callback = &SdlBackend::fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The final 0 allows no change of format, so SDL converts for the hardware and fill() can
    // count on float stereo.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        log("AudioEngine: no audio device (%s); sounds are decoded but not heard", SDL_GetError());
        stop();
        return false;
    }
    // SDL opens devices paused; without this the callback would not deliver sound.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlBackend::stop() {
    if (device_) {
        SDL_CloseAudioDevice(device_);  // waits for a running callback to return
        device_ = 0;
    }
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }
}

void SdlBackend::setSuspended(bool suspended) {
    if (device_) SDL_PauseAudioDevice(device_, suspended ? 1 : 0);
}

void SdlBackend::fill(void* user, Uint8* stream, int length) {
    auto* self = static_cast<SdlBackend*>(user);
    // SDL gives the length in bytes: 8192 bytes at 8 per stereo frame are 1024 frames.
    size_t frames = static_cast<size_t>(length) / (sizeof(float) * kChannels);
    self->mixer_->render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine::audio
