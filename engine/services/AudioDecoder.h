#pragma once
// Decodes a sound file (mp3, m4a/AAC, wav, ogg, ...) to interleaved 16-bit stereo at 44100 Hz:
// all at once (decodeFile), or while it plays (PcmStream: opened at once, so that a file that is
// no sound is known at once, then decoded on a background worker).

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Background.h"

namespace engine::audio {

inline constexpr int kSampleRate = 44100;
inline constexpr int kChannels = 2;

struct PcmData {
    std::string file;              // the name it was loaded under
    std::vector<int16_t> samples;  // interleaved left, right
    size_t frames() const { return samples.size() / kChannels; }
    double seconds() const { return static_cast<double>(frames()) / kSampleRate; }
};

// An opened sound file, ready to decode.
class Decoder {
public:
    struct Session;  // the libav objects of one decode
    ~Decoder();
    using Sink = std::function<void(const int16_t* samples, size_t frames)>;
    // Decodes the rest of the file, handing the frames to `sink` in order. False with `error`
    // set when the samples cannot be converted; damaged packets are skipped.
    bool decode(const Sink& sink, std::string* error);
    // The same a packet at a time: More while there is more to decode.
    enum class Step { More, Done, Failed };
    Step step(const Sink& sink, std::string* error);

private:
    friend std::unique_ptr<Decoder> openSound(std::vector<uint8_t> data, const std::string& name, std::string* error);
    Decoder();
    std::unique_ptr<Session> session_;
    int stream_ = -1;
    bool finished_ = false;
    std::vector<int16_t> scratch_;
};

// Opens the bytes of a sound file and reads what it takes to decode them (container, codec,
// stream); `name` only helps to tell the container apart. Null with `error` set when they are
// not a sound.
std::unique_ptr<Decoder> openSound(std::vector<uint8_t> data, const std::string& name, std::string* error);
// The same for a file on disk.
std::unique_ptr<Decoder> openSound(const std::string& path, std::string* error);
// What is left of an opened sound, decoded at once (null: the decoder, or `error` set).
std::shared_ptr<PcmData> decodeAll(std::unique_ptr<Decoder> decoder, std::string* error);

// The whole file decoded (its `file` left for the caller to name); null with `error` set when it
// cannot be read or holds no audio.
std::shared_ptr<PcmData> decodeFile(const std::string& path, std::string* error);
// The same for a file already in memory (an asset read from the app package); `name` only helps
// to tell the container apart.
std::shared_ptr<PcmData> decodeData(const std::vector<uint8_t>& data, const std::string& name, std::string* error);

// A sound decoded by a background worker while it plays. Its frames become readable in order;
// its length is known once the decode is complete. Whoever needs frames that are not decoded yet
// decodes them itself, as far as it needs (waitFor), and leaves the rest to the worker.
class PcmStream : public BackgroundTask {
public:
    PcmStream(std::string file, std::unique_ptr<Decoder> decoder);
    const std::string& file() const { return file_; }
    // The run of readable frames from `frame` on, up to the end of its block: its samples and
    // its length in frames (0 when none is readable there yet, or the sound ends there).
    size_t span(size_t frame, const int16_t*& samples) const;
    size_t framesReady() const { return ready_.load(std::memory_order_acquire); }
    // The decode has ended: framesReady() is the length.
    bool isComplete() const { return complete_.load(std::memory_order_acquire); }
    // Complete without a single frame (error() says why).
    bool failed() const { return isComplete() && framesReady() == 0; }
    std::string error() const;
    // Returns once frame `frame` is readable or the decode is complete.
    void waitFor(size_t frame);

protected:
    void run() override;

private:
    static constexpr size_t kBlockFrames = 32768;
    void append(const int16_t* samples, size_t frames);
    // Decodes one packet; false once the decode is complete.
    bool decodeStep();

    std::string file_;
    std::unique_ptr<Decoder> decoder_;  // guarded by decoderMutex_
    std::mutex decoderMutex_;
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<int16_t[]>> blocks_;  // guarded by mutex_; their frames below ready_ never change
    std::atomic<size_t> ready_{0};
    std::atomic<bool> complete_{false};
    std::string error_;
};

}  // namespace engine::audio
