/*
 * Plays music and effects by file name: it loads the sounds and passes play, pause and volume on
 * to mixer_, which feeds the output backend. Choosing another backend notes it in wanted_ and
 * closes the present one; ensureOutput opens the new one when a later call needs it. load returns
 * a PcmStream while a background worker decodes it, and update later reports the decodes that gave
 * nothing. music_ holds one track, effects_ the preloaded effects, and decoding_ the streams to
 * watch.
 */
#include "engine/services/AudioEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/base/Background.h"
#include "engine/base/Log.h"
#include "engine/base/ShortestDecimal.h"
#include "engine/base/Trace.h"
#include "engine/services/AudioRecordingBackend.h"
#include "engine/services/AudioSilentBackend.h"
#include "engine/services/FileUtils.h"
#if !defined(__ANDROID__)
#include "engine/services/AudioSdlBackend.h"
#endif

namespace engine {
namespace {

// NaN would pass through std::clamp unchanged, so whatever is not finite becomes 0, infinity
// included; 1.5 becomes 1 and -0.2 becomes 0.
float clampVolume(float volume) {
    if (!std::isfinite(volume)) return 0.f;
    return std::clamp(volume, 0.f, 1.f);
}

void musicEvent(const char* op) { trace::emit({{"ev", "music"}, {"op", op}}); }
void effectEvent(const char* op) { trace::emit({{"ev", "effect"}, {"op", op}}); }
void effectEvent(const char* op, unsigned id) { trace::emit({{"ev", "effect"}, {"op", op}, {"id", id}}); }

// The audio device of the platform when no other is chosen: SDL2 on the desktop; on Android the
// host's output, which its natives install (there is none before).
std::unique_ptr<audio::Backend> platformDevice() {
#if defined(__ANDROID__)
    // Null makes ensureOutput fall back to the recorder.
    return nullptr;
#else
    return std::make_unique<audio::SdlBackend>();
#endif
}

}  // namespace

AudioEngine& AudioEngine::instance() {
    static AudioEngine* engine = new AudioEngine();  // lives to the end: the device thread may still run
    return *engine;
}

AudioEngine::~AudioEngine() { end(); }

void AudioEngine::useRecordingBackend() {
    // Nothing changes when the recorder is open by choice or is next to be opened. A recorder that
    // merely stands in for a device has another wanted_, so it is closed and opened anew.
    if (wanted_ == Output::Recording && (!started_ || isRecording())) return;
    wanted_ = Output::Recording;
    closeOutput();
}

void AudioEngine::useSilentBackend() {
    if (wanted_ == Output::Silent && (!started_ || isSilent())) return;
    wanted_ = Output::Silent;
    closeOutput();
}

void AudioEngine::useDeviceBackend(DeviceFactory makeDevice) {
    // The platform's device is kept when it is already the output; a factory always opens anew.
    const bool same = wanted_ == Output::Device && !makeDevice && !makeDevice_;
    makeDevice_ = std::move(makeDevice);
    if (same) return;
    wanted_ = Output::Device;
    closeOutput();
}

// The backend is stopped before it is destroyed, so that it no longer pulls from the mixer. mixer_
// itself is left as it is, and clearing started_ lets ensureOutput open the output now wanted.
void AudioEngine::closeOutput() {
    if (backend_) backend_->stop();
    backend_.reset();
    started_ = false;
}

void AudioEngine::ensureOutput() {
    if (started_) return;
    // Stays set whatever comes of the attempt: a device that fails to start is not tried again
    // until closeOutput has run.
    started_ = true;
    if (wanted_ == Output::Silent) {
        // The tracks move as the recorder moves them: each waits for its decoding.
        mixer_.setWaitsForDecoding(true);
        backend_ = std::make_unique<audio::SilentBackend>();
        backend_->start(&mixer_);
        return;
    }
    if (wanted_ == Output::Device) {
        std::unique_ptr<audio::Backend> device = makeDevice_ ? makeDevice_() : platformDevice();
        // Set before start, since the device may pull from the mixer as soon as it runs. It plays
        // in real time and cannot wait for a decode.
        mixer_.setWaitsForDecoding(false);
        if (device && device->start(&mixer_)) {
            backend_ = std::move(device);
            if (suspended_) backend_->setSuspended(true);
            return;
        }
    }
    // The recorder hears every sound whole, as a device would once decoded.
    mixer_.setWaitsForDecoding(true);
    backend_ = std::make_unique<audio::RecordingBackend>();
    backend_->start(&mixer_);
}

// Opens the output before it answers, because a wanted device may turn out to be the recorder.
bool AudioEngine::isRecording() {
    ensureOutput();
    return dynamic_cast<audio::RecordingBackend*>(backend_.get()) != nullptr;
}

audio::RecordingBackend* AudioEngine::recording() {
    ensureOutput();
    return dynamic_cast<audio::RecordingBackend*>(backend_.get());
}

void AudioEngine::update(float dt) {
    // update opens no output itself, so until another call has done so there is nothing to
    // advance.
    if (started_ && backend_) backend_->advance(dt);
    reportFailedDecodes();
}

bool AudioEngine::isSilent() const { return dynamic_cast<audio::SilentBackend*>(backend_.get()) != nullptr; }

// A decode can fail on the worker long after load has returned, so the streams are looked at here.
// One still decoding stays on the list; one that is complete, or that its users have let go, is
// removed. A stream that gave some frames before its error is not reported, as failed() asks for
// none.
void AudioEngine::reportFailedDecodes() {
    for (auto it = decoding_.begin(); it != decoding_.end();) {
        std::shared_ptr<audio::PcmStream> stream = it->lock();
        if (stream && !stream->isComplete()) {
            ++it;
            continue;
        }
        if (stream && stream->failed()) {
            log("AudioEngine: cannot decode sound \"%s\": %s", stream->file().c_str(), stream->error().c_str());
            trace::missing(stream->file());
        }
        it = decoding_.erase(it);
    }
}

void AudioEngine::pauseAll() {
    // Remembered for a device that is opened later, which ensureOutput then suspends as soon as it
    // has started.
    suspended_ = true;
    mixer_.setSuspended(true);
    if (backend_) backend_->setSuspended(true);
}

void AudioEngine::resumeAll() {
    suspended_ = false;
    mixer_.setSuspended(false);
    if (backend_) backend_->setSuspended(false);
}

// The output closes first, so that no backend pulls from the mixer while its tracks are stopped.
// The engine can be used afterwards: the next play opens an output again.
void AudioEngine::end() {
    closeOutput();
    mixer_.stopMusic();
    mixer_.stopAllEffects();
    effects_.clear();
    music_.reset();
    decoding_.clear();
}

std::shared_ptr<audio::PcmStream> AudioEngine::load(const std::string& file) {
    // An empty name is not looked up and counts as a missing file.
    auto data = file.empty() ? std::nullopt : FileUtils::instance().getFileData(file);
    if (!data) {
        log("AudioEngine: cannot find sound \"%s\"", file.c_str());
        trace::missing(file);
        return nullptr;
    }
    std::string error;
    // Opening reads the headers at once, so a file that is no sound gives null here; a decode that
    // later yields nothing shows up in reportFailedDecodes.
    std::unique_ptr<audio::Decoder> decoder = audio::openSound(std::move(*data), file, &error);
    if (!decoder) {
        log("AudioEngine: cannot decode sound \"%s\": %s", file.c_str(), error.c_str());
        trace::missing(file);
        return nullptr;
    }
    auto stream = std::make_shared<audio::PcmStream>(file, std::move(decoder));
    Background::instance().submit(stream);
    decoding_.push_back(stream);
    return stream;
}

// --- music ---

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    ensureOutput();
    if (music_ && music_->file() == file) return;
    // A failed load leaves the earlier track in music_.
    if (auto pcm = load(file)) music_ = std::move(pcm);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    ensureOutput();
    trace::emit({{"ev", "music"}, {"op", "play"}, {"file", file}, {"loop", loop}});
    if (!music_ || music_->file() != file) {
        auto pcm = load(file);
        if (!pcm) {
            // The previous track stops even though the new one is missing. music_ still holds its
            // data, so asking for that file again needs no load.
            mixer_.stopMusic();
            return;
        }
        music_ = std::move(pcm);
    }
    mixer_.playMusic(music_, loop);
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    musicEvent("stop");
    mixer_.stopMusic();
    if (releaseData) music_.reset();
}

void AudioEngine::pauseBackgroundMusic() {
    musicEvent("pause");
    mixer_.pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    musicEvent("resume");
    mixer_.resumeMusic();
}

void AudioEngine::rewindBackgroundMusic() {
    musicEvent("rewind");
    mixer_.rewindMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() { return mixer_.isMusicPlaying(); }

bool AudioEngine::willPlayBackgroundMusic() { return mixer_.hasMusic(); }

float AudioEngine::getBackgroundMusicVolume() { return mixer_.musicVolume(); }

void AudioEngine::setBackgroundMusicVolume(float volume) {
    volume = clampVolume(volume);
    trace::emit({{"ev", "volume"}, {"music", shortestDecimal(volume)}});
    mixer_.setMusicVolume(volume);
}

// --- effects ---

unsigned AudioEngine::playEffect(const std::string& file, bool loop) {
    ensureOutput();
    // The id is used up and returned even when the sound cannot be loaded, so the caller gets a
    // number it can pass to stopEffect either way. After the largest unsigned value nextId_ wraps
    // to 0 and is moved on to 1.
    unsigned id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;  // 0 is never an id
    trace::emit({{"ev", "effect"}, {"op", "play"}, {"file", file}, {"loop", loop}, {"id", id}});
    // A preloaded effect plays from its cache; any other is decoded for this play and goes when
    // it ends.
    std::shared_ptr<audio::PcmStream> pcm;
    if (auto it = effects_.find(file); it != effects_.end()) {
        // Plays of a preloaded effect share one stream, even while it is still being decoded.
        pcm = it->second;
    } else {
        pcm = load(file);
        if (!pcm) return id;
    }
    mixer_.playEffect(id, std::move(pcm), loop);
    return id;
}

void AudioEngine::pauseEffect(unsigned id) {
    effectEvent("pause", id);
    mixer_.pauseEffect(id);
}

void AudioEngine::pauseAllEffects() {
    effectEvent("pauseAll");
    mixer_.pauseAllEffects();
}

void AudioEngine::resumeEffect(unsigned id) {
    effectEvent("resume", id);
    mixer_.resumeEffect(id);
}

void AudioEngine::resumeAllEffects() {
    effectEvent("resumeAll");
    mixer_.resumeAllEffects();
}

void AudioEngine::stopEffect(unsigned id) {
    effectEvent("stop", id);
    mixer_.stopEffect(id);
}

void AudioEngine::stopAllEffects() {
    effectEvent("stopAll");
    mixer_.stopAllEffects();
}

void AudioEngine::preloadEffect(const std::string& file) {
    ensureOutput();
    if (effects_.count(file)) return;
    // A failed load puts nothing in the cache, so the next play or preload tries the file again.
    if (auto pcm = load(file)) effects_[file] = std::move(pcm);
}

// Drops the cache's reference without telling the mixer to stop anything; the next play loads the
// file afresh.
void AudioEngine::unloadEffect(const std::string& file) { effects_.erase(file); }

float AudioEngine::getEffectsVolume() { return mixer_.effectsVolume(); }

void AudioEngine::setEffectsVolume(float volume) {
    // Clamped before the trace, which therefore shows the value the mixer is given.
    volume = clampVolume(volume);
    trace::emit({{"ev", "volume"}, {"effects", shortestDecimal(volume)}});
    mixer_.setEffectsVolume(volume);
}

// --- inspection ---

bool AudioEngine::isEffectPlaying(unsigned id) { return mixer_.isEffectActive(id); }
bool AudioEngine::isEffectPaused(unsigned id) { return mixer_.isEffectPaused(id); }
size_t AudioEngine::activeEffectCount() { return mixer_.activeEffectCount(); }
// Asks the mixer and not music_, which a preload can replace and which may stay set after a stop.
std::string AudioEngine::currentMusicFile() { return mixer_.hasMusic() ? mixer_.musicFile() : std::string(); }
double AudioEngine::musicPosition() { return mixer_.musicPosition(); }
bool AudioEngine::isMusicLooping() { return mixer_.isMusicLooping(); }
bool AudioEngine::isEffectCached(const std::string& file) const { return effects_.count(file) != 0; }

}  // namespace engine
