/*
 * Keeps the state of the music and the effects as Track records and turns them into samples on
 * demand. The control methods only edit those records under the mutex; sound moves on when the
 * output calls render() or advance(), which both go through mixAll(). That takes the tracks one
 * after another to mixTrack(), which asks readable() for runs of frames and copes with gaps, loops
 * and ends. The lock is held for a full pass, so a control call lands between two blocks and not
 * inside one.
 */
#include "engine/services/AudioMixer.h"

#include <algorithm>
#include <cstring>

namespace engine::audio {

// The pointer leads into the sound's own data, so it is good only while the track holds that
// sound; musicFile() copies the string before it lets go of the lock.
const std::string* Mixer::Track::file() const {
    if (pcm) return &pcm->file;
    if (stream) return &stream->file();
    return nullptr;
}

void Mixer::playMusic(std::shared_ptr<const PcmData> pcm, bool loop) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The values follow Track's field order: pcm, stream, position, loop, paused, finished. One
    // source is set and the other stays null.
    music_ = Track{std::move(pcm), nullptr, 0, loop, false, false};
}

void Mixer::playMusic(std::shared_ptr<PcmStream> stream, bool loop) {
    std::lock_guard<std::mutex> lock(mutex_);
    music_ = Track{nullptr, std::move(stream), 0, loop, false, false};
}

void Mixer::stopMusic() {
    std::lock_guard<std::mutex> lock(mutex_);
    music_ = Track{};
}

void Mixer::pauseMusic() {
    std::lock_guard<std::mutex> lock(mutex_);
    // A track that played to its end stays in music_ with finished set, so pausing or resuming it
    // does nothing.
    if (music_.playing()) music_.paused = true;
}

void Mixer::resumeMusic() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (music_.playing()) music_.paused = false;
}

void Mixer::rewindMusic() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Rewinding also revives a finished track and unpauses a paused one, because all three fields
    // are reset.
    if (!music_.pcm && !music_.stream) return;
    music_.position = 0;
    music_.finished = false;
    music_.paused = false;
}

bool Mixer::isMusicPlaying() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return music_.playing() && !music_.paused;
}

bool Mixer::hasMusic() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return music_.playing();
}

double Mixer::musicPosition() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // At 44100 Hz, position 66150 reads as 1.5 seconds. A one-shot that ended keeps its last
    // position, so this then gives its full length.
    return static_cast<double>(music_.position) / kSampleRate;
}

std::string Mixer::musicFile() const {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string* file = music_.file();
    return file ? *file : std::string();
}

bool Mixer::isMusicLooping() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return (music_.pcm || music_.stream) && music_.loop;
}

void Mixer::playEffect(unsigned id, std::shared_ptr<const PcmData> pcm, bool loop) {
    std::lock_guard<std::mutex> lock(mutex_);
    effects_[id] = Track{std::move(pcm), nullptr, 0, loop, false, false};
}

void Mixer::playEffect(unsigned id, std::shared_ptr<PcmStream> stream, bool loop) {
    std::lock_guard<std::mutex> lock(mutex_);
    effects_[id] = Track{nullptr, std::move(stream), 0, loop, false, false};
}

void Mixer::setWaitsForDecoding(bool wait) {
    std::lock_guard<std::mutex> lock(mutex_);
    waitsForDecoding_ = wait;
}

void Mixer::pauseEffect(unsigned id) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Looks the id up with find() because operator[] would add an empty track, which mixTrack()
    // never marks finished and which would count as active for good.
    if (auto it = effects_.find(id); it != effects_.end()) it->second.paused = true;
}

void Mixer::resumeEffect(unsigned id) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (auto it = effects_.find(id); it != effects_.end()) it->second.paused = false;
}

void Mixer::stopEffect(unsigned id) {
    std::lock_guard<std::mutex> lock(mutex_);
    effects_.erase(id);
}

void Mixer::pauseAllEffects() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& [id, track] : effects_) track.paused = true;
}

void Mixer::resumeAllEffects() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Effects paused one by one resume here too: a track holds a single paused flag and not who
    // set it.
    for (auto& [id, track] : effects_) track.paused = false;
}

void Mixer::stopAllEffects() {
    std::lock_guard<std::mutex> lock(mutex_);
    effects_.clear();
}

bool Mixer::isEffectActive(unsigned id) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Being in the map is what makes an effect active: mixAll() erases it when it ends and
    // stopEffect() when it is stopped.
    return effects_.count(id) != 0;
}

bool Mixer::isEffectPaused(unsigned id) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = effects_.find(id);
    return it != effects_.end() && it->second.paused;
}

size_t Mixer::activeEffectCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return effects_.size();
}

void Mixer::setMusicVolume(float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    musicVolume_ = std::clamp(volume, 0.f, 1.f);
}

void Mixer::setEffectsVolume(float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    effectsVolume_ = std::clamp(volume, 0.f, 1.f);
}

float Mixer::musicVolume() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return musicVolume_;
}

float Mixer::effectsVolume() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return effectsVolume_;
}

void Mixer::setSuspended(bool suspended) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Kept apart from the tracks' paused flags, so a sound paused before the suspension is still
    // paused after it.
    suspended_ = suspended;
}

bool Mixer::isSuspended() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return suspended_;
}

// Needs a track with a source, which mixTrack() checks through playing(). For a 1000-frame sound
// at position 400 it points samples at index 800 (two per frame) and returns 600.
size_t Mixer::readable(Track& track, const int16_t*& samples, bool& ended) const {
    if (track.pcm) {
        const size_t length = track.pcm->frames();
        ended = track.position >= length;
        if (ended) return 0;
        samples = track.pcm->samples.data() + track.position * kChannels;
        return length - track.position;
    }
    PcmStream& stream = *track.stream;
    // The mixer's lock is held during this wait, so control calls from another thread block until
    // it returns.
    if (waitsForDecoding_) stream.waitFor(track.position);
    // Complete is read before the frames: a sound that completes in between is only seen a
    // little later, never cut short.
    const bool complete = stream.isComplete();
    const size_t n = stream.span(track.position, samples);
    // No frames alone may just mean that the decoder is behind; only together with a complete
    // stream is it the end.
    ended = n == 0 && complete;
    return n;
}

// Fills the block run by run. A loop of 1000 frames at position 900, asked for 300, adds 100
// frames, goes back to 0, adds 200 and is left at position 200.
void Mixer::mixTrack(Track& track, float volume, float* out, size_t frames) const {
    if (!track.playing() || track.paused) return;
    // Brings 16-bit samples into -1..1 and applies the volume in one factor: 16384 at volume 0.5
    // becomes 0.25.
    const float gain = volume / 32768.f;
    const int16_t* src = nullptr;
    bool ended = false;
    size_t done = 0;
    while (done < frames) {
        size_t n = readable(track, src, ended);
        if (n == 0) {
            if (!ended) return;  // not decoded yet: the track waits where it is
            // An end at position 0 means the sound has no frames. A loop must finish here as well,
            // or it would restart forever without filling the block.
            if (!track.loop || track.position == 0) {
                track.finished = true;
                return;
            }
            track.position = 0;  // the loop restarts on the very next frame: no gap
            continue;
        }
        n = std::min(n, frames - done);
        if (out) {
            float* dst = out + done * kChannels;
            for (size_t i = 0; i < n * kChannels; ++i) dst[i] += static_cast<float>(src[i]) * gain;
        }
        // Moves on even when out is null, which keeps advance() in step with render().
        track.position += n;
        done += n;
    }
    // A one-shot sound ends at its last frame; a loop stands ready at its first.
    if (readable(track, src, ended) == 0 && ended) {
        // Checked now rather than in the next block, so an effect whose last frame was just mixed
        // is already inactive when the game asks, and a loop's position reads 0 instead of its
        // length.
        if (track.loop && track.position > 0) {
            track.position = 0;
        } else {
            track.finished = true;
        }
    }
}

void Mixer::render(float* out, size_t frames) {
    // Tracks are added onto what is in out, so it must start at zero; while suspended these zeros
    // are the whole result.
    std::memset(out, 0, frames * kChannels * sizeof(float));
    mixAll(out, frames);
}

void Mixer::advance(size_t frames) { mixAll(nullptr, frames); }

void Mixer::mixAll(float* out, size_t frames) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (suspended_) return;
    mixTrack(music_, musicVolume_, out, frames);
    for (auto it = effects_.begin(); it != effects_.end();) {
        mixTrack(it->second, effectsVolume_, out, frames);
        if (it->second.finished) {
            // erase() returns the next effect, since the erased iterator can no longer be stepped.
            it = effects_.erase(it);
        } else {
            ++it;
        }
    }
    if (!out) return;
    // Clamped only after the whole sum: 0.8 + 0.7 - 0.6 gives 0.9, while clamping on the way would
    // give 0.4.
    for (size_t i = 0; i < frames * kChannels; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

}  // namespace engine::audio
