#pragma once
// Mixes one music track and any number of effects into interleaved float stereo.
//
// The game thread changes tracks; the output (the audio device's thread, or the recording
// backend) pulls mixed frames with render(). Every method is safe from either thread.
//
// A track is a whole decoded sound or one still decoding (PcmStream). Where a sound is not
// decoded yet the device hears silence and the track waits there; the recorder, which must hear
// exactly what was played, waits for the decode (setWaitsForDecoding).

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/services/AudioDecoder.h"

namespace engine::audio {

class Mixer {
public:
    // Starts the music from its beginning (replacing any current track).
    void playMusic(std::shared_ptr<const PcmData> pcm, bool loop);
    void playMusic(std::shared_ptr<PcmStream> stream, bool loop);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    void rewindMusic();
    // A track is loaded, not paused and not played to its end.
    bool isMusicPlaying() const;
    // A track is loaded and not played to its end (it may be paused).
    bool hasMusic() const;
    double musicPosition() const;  // seconds into the track
    std::string musicFile() const;
    bool isMusicLooping() const;

    void playEffect(unsigned id, std::shared_ptr<const PcmData> pcm, bool loop);
    void playEffect(unsigned id, std::shared_ptr<PcmStream> stream, bool loop);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void stopEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    // The effect is still sounding or paused (a one-shot effect ends at its last frame).
    bool isEffectActive(unsigned id) const;
    bool isEffectPaused(unsigned id) const;
    size_t activeEffectCount() const;

    void setMusicVolume(float volume);
    void setEffectsVolume(float volume);
    float musicVolume() const;
    float effectsVolume() const;

    // Whether render() waits for sounds still decoding (the recorder) or plays silence where they
    // are not decoded yet (the device).
    void setWaitsForDecoding(bool wait);
    // While suspended (the app is in the background) render() gives silence and nothing advances.
    void setSuspended(bool suspended);
    bool isSuspended() const;

    // Writes `frames` frames of interleaved stereo into `out`.
    void render(float* out, size_t frames);
    // Moves every track on by `frames` exactly as render() does, mixing nothing (an output
    // nobody hears).
    void advance(size_t frames);

private:
    struct Track {
        std::shared_ptr<const PcmData> pcm;  // or
        std::shared_ptr<PcmStream> stream;
        size_t position = 0;  // frames
        bool loop = false;
        bool paused = false;
        bool finished = false;
        bool playing() const { return (pcm || stream) && !finished; }
        const std::string* file() const;
    };
    // The readable run of the track's frames from its position (0: none now); `ended` when the
    // sound has no frames there at all.
    size_t readable(Track& track, const int16_t*& samples, bool& ended) const;
    // Adds the track into out (unless it is null) and advances it; marks it finished at its end.
    void mixTrack(Track& track, float volume, float* out, size_t frames) const;
    // Mixes every track into out (unless it is null), dropping the effects that finished.
    void mixAll(float* out, size_t frames);

    mutable std::mutex mutex_;
    Track music_;
    std::map<unsigned, Track> effects_;
    float musicVolume_ = 1.f;
    float effectsVolume_ = 1.f;
    bool suspended_ = false;
    bool waitsForDecoding_ = false;
};

}  // namespace engine::audio
