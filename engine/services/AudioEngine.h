#pragma once
// The game's sound: one music track and any number of effects, by file name.
//
// Files are decoded in full when first used (effects stay cached until unloaded). A missing or
// undecodable file logs one line, writes a "missing" trace event and plays nothing; playEffect
// then still returns a fresh id, which every later call ignores. Volume 0 still plays, so a
// looping effect keeps its id. Every call writes its "music", "effect" or "volume" trace event.
//
// The output is the audio device (SDL2 on the desktop, the host's output under a Java host), or
// the recording backend for headless runs and tests (chosen before the first sound; a device that
// cannot be opened falls back to it by itself).
// Game thread only, except where noted.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/services/AudioBackend.h"
#include "engine/services/AudioDecoder.h"
#include "engine/services/AudioMixer.h"

namespace engine {

namespace audio {
class RecordingBackend;
}

class AudioEngine {
public:
    static AudioEngine& instance();

    // --- output ---
    using DeviceFactory = std::function<std::unique_ptr<audio::Backend>()>;
    void useRecordingBackend();
    // The device made by `makeDevice` (empty: the platform's own, SDL2 on the desktop).
    void useDeviceBackend(DeviceFactory makeDevice = {});
    bool isRecording();
    // The recorder, when it is the output (starting the output if needed); else null.
    audio::RecordingBackend* recording();
    // Advances game time by dt seconds (the recorder renders it). Called once a frame.
    void update(float dt);
    // The app goes to the background / returns: everything falls silent and resumes where it was.
    void pauseAll();
    void resumeAll();
    // Stops every sound, forgets the cached data and closes the output.
    void end();

    // --- music ---
    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop = false);
    // releaseData also forgets the decoded track.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying();
    // A track is set (playing or paused) and has not ended.
    bool willPlayBackgroundMusic();
    float getBackgroundMusicVolume();
    void setBackgroundMusicVolume(float volume);

    // --- effects ---
    unsigned playEffect(const std::string& file, bool loop = false);
    void pauseEffect(unsigned id);
    void pauseAllEffects();
    void resumeEffect(unsigned id);
    void resumeAllEffects();
    void stopEffect(unsigned id);
    void stopAllEffects();
    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    float getEffectsVolume();
    void setEffectsVolume(float volume);

    // --- inspection ---
    bool isEffectPlaying(unsigned id);  // sounding or paused, not ended or stopped
    bool isEffectPaused(unsigned id);
    size_t activeEffectCount();
    std::string currentMusicFile();  // empty when no track is set
    double musicPosition();          // seconds
    bool isMusicLooping();
    bool isEffectCached(const std::string& file) const;

private:
    AudioEngine() = default;
    ~AudioEngine();
    void ensureOutput();
    // Stops and forgets the output; the next sound opens the one wanted.
    void closeOutput();
    std::shared_ptr<const audio::PcmData> load(const std::string& file);

    audio::Mixer mixer_;
    std::unique_ptr<audio::Backend> backend_;
    DeviceFactory makeDevice_;
    bool wantRecording_ = false;
    bool started_ = false;
    bool suspended_ = false;
    unsigned nextId_ = 1;
    std::map<std::string, std::shared_ptr<const audio::PcmData>> effects_;
    std::shared_ptr<const audio::PcmData> music_;  // the last track loaded or preloaded
};

}  // namespace engine
