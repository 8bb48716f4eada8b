#pragma once
// The game's sound: one music track and any number of effects, by file name.
//
// A file is opened when it is asked for and decoded by a background worker while it plays (the
// recorder waits for the decode, so it hears exactly what a device would). Decoded sounds are
// kept while they play, and after that only as asked: a preloaded effect until it is unloaded,
// the music track until it is released or replaced. A missing file, or one that is not a sound,
// logs one line, writes a "missing" trace event and plays nothing; playEffect then still returns
// a fresh id, which every later call ignores. Volume 0 still plays, so a
// looping effect keeps its id. Every call writes its "music", "effect" or "volume" trace event.
//
// The output is the audio device (SDL2 on the desktop, the host's output under a Java host), the
// recording backend for tests (chosen before the first sound; a device that cannot be opened
// falls back to it by itself), or silence for the headless player, which nobody hears: its sounds
// are decoded and move on, start and end exactly as the recorder's, but no sample is mixed.
// Game thread only, except where noted.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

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
    void useSilentBackend();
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
    // Opens the file and has it decoded in the background; null (with the log line and the
    // trace event) when it is missing or not a sound.
    std::shared_ptr<audio::PcmStream> load(const std::string& file);
    // Reports the sounds that turned out to hold nothing decodable.
    void reportFailedDecodes();
    bool isSilent() const;

    audio::Mixer mixer_;
    std::unique_ptr<audio::Backend> backend_;
    DeviceFactory makeDevice_;
    enum class Output { Device, Recording, Silent };
    Output wanted_ = Output::Device;
    bool started_ = false;
    bool suspended_ = false;
    unsigned nextId_ = 1;
    std::map<std::string, std::shared_ptr<audio::PcmStream>> effects_;  // preloaded
    std::shared_ptr<audio::PcmStream> music_;  // the last track loaded or preloaded
    std::vector<std::weak_ptr<audio::PcmStream>> decoding_;  // loaded, not known to be whole yet
};

}  // namespace engine
