#pragma once
// Decodes a sound file (mp3, m4a/AAC, wav, ogg, ...) to interleaved 16-bit stereo at 44100 Hz.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::audio {

inline constexpr int kSampleRate = 44100;
inline constexpr int kChannels = 2;

struct PcmData {
    std::string file;              // the name it was loaded under
    std::vector<int16_t> samples;  // interleaved left, right
    size_t frames() const { return samples.size() / kChannels; }
    double seconds() const { return static_cast<double>(frames()) / kSampleRate; }
};

// The whole file decoded (its `file` left for the caller to name); null with `error` set when it
// cannot be read or holds no audio.
std::shared_ptr<PcmData> decodeFile(const std::string& path, std::string* error);
// The same for a file already in memory (an asset read from the app package); `name` only helps
// to tell the container apart.
std::shared_ptr<PcmData> decodeData(const std::vector<uint8_t>& data, const std::string& name, std::string* error);

}  // namespace engine::audio
