/*
 * Checks the audio decoder with tones made on the spot and with bytes that are no sound. Each test
 * writes its files to its own scratch directory, decodes them from disk or from memory into
 * interleaved 16-bit stereo samples, and looks at length, loudness or the samples themselves.
 * Where two ways of decoding must agree, whole sample vectors are compared, so one differing
 * sample fails the test. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/services/AudioDecoder.h"
#include "engine_services/AudioTestSupport.h"

namespace {

// Both values are fractions of full scale, where 1.0 stands for a sample of magnitude 32768.
struct Level {
    double peak = 0, rms = 0;
};

// Takes the samples of both channels together: the peak is the largest magnitude, the rms the
// square root of the mean square.
Level measure(const engine::audio::PcmData& pcm) {
    Level l;
    double sum = 0;
    for (int16_t s : pcm.samples) {
        double v = std::fabs(s / 32768.0);
        l.peak = std::max(l.peak, v);
        sum += v * v;
    }
    // Without samples the division would be 0 / 0 and give NaN, so silence is reported instead.
    l.rms = pcm.samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(pcm.samples.size()));
    return l;
}

TEST(AudioDecoder, CommonFormatsDecodeToTheirDurationAndAreNotSilent) {
    servicetest::ScratchDir dir;
    struct Case {
        const char* name;
        const char* options;
        double peak;  // lavfi's sine has amplitude 1/8; ffmpeg's own upmix lowers it by 3 dB
    };
    // The cases differ in container, codec, sample rate and channel count, so rate and channel
    // conversion are tested along with decoding.
    const Case cases[] = {
        {"tone.mp3", "-ar 44100 -c:a libmp3lame", 0.125},
        {"tone.m4a", "-ar 44100 -c:a aac", 0.125},
        {"tone.wav", "-ar 22050 -ac 1", 0.125},  // another rate: resampled
        {"tone.ogg", "-ar 48000 -ac 2 -c:a libvorbis", 0.125 * 0.7071},
    };
    for (const Case& c : cases) {
        std::string path = dir.file(c.name);
        ASSERT_TRUE(servicetest::makeTone(path, 1.5, 440, c.options)) << c.name;
        std::string error;
        auto pcm = engine::audio::decodeFile(path, &error);
        ASSERT_TRUE(pcm) << c.name << ": " << error;
        // Lossy codecs work in whole blocks, 1152 samples or about 26 ms for MP3 at 44.1 kHz, so
        // the length may differ a little from the tone's.
        EXPECT_NEAR(pcm->seconds(), 1.5, 0.06) << c.name;
        // Left and right alternate, so an odd count would mean half a frame.
        EXPECT_EQ(pcm->samples.size() % 2, 0u);
        Level level = measure(*pcm);
        // Mono files play at full level on both channels.
        EXPECT_NEAR(level.peak, c.peak, 0.01) << c.name;
        // A sine's rms is its peak divided by the square root of 2, here 0.125 * 0.7071 = 0.088. A
        // lone click or a mostly silent result could reach the peak but not this.
        EXPECT_NEAR(level.rms, c.peak * 0.7071, 0.01) << c.name;
        // Both channels carry the tone.
        double left = 0, right = 0;
        for (size_t f = 0; f < pcm->frames(); ++f) {
            left += std::abs(pcm->samples[f * 2]);
            right += std::abs(pcm->samples[f * 2 + 1]);
        }
        EXPECT_NEAR(left / right, 1.0, 0.01) << c.name;
    }
}

TEST(AudioDecoder, FilesThatAreNotSoundFailWithAReason) {
    servicetest::ScratchDir dir;
    // The files cover different failures: repeated junk bytes, no bytes at all, plain text, and
    // absent.m4a, which is never written.
    std::ofstream(dir.file("noise.mp3"), std::ios::binary) << std::string(4096, '\x5a');
    std::ofstream(dir.file("empty.wav"), std::ios::binary);
    std::ofstream(dir.file("text.ogg")) << "this is not a sound";
    for (const char* name : {"noise.mp3", "empty.wav", "text.ogg", "absent.m4a"}) {
        // A new string for each file, so an earlier reason cannot stand in for a missing one.
        std::string error;
        EXPECT_FALSE(engine::audio::decodeFile(dir.file(name), &error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

TEST(AudioDecoder, AFileInMemoryDecodesAsOnDiskWhateverItsName) {
    servicetest::ScratchDir dir;
    struct Case {
        const char* file;
        const char* options;
        const char* name;  // the name it is decoded under
    };
    const Case cases[] = {
        {"tone.mp3", "-c:a libmp3lame", "tone.mp3"},
        {"tone.m4a", "-c:a aac", "tone.m4a"},
        {"tone.wav", "-ar 44100", "Music.mp3"},  // the content tells the container, not the name
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(servicetest::makeTone(dir.file(c.file), 0.5, 440, c.options)) << c.file;
        const std::string bytes = servicetest::fileBytes(dir.file(c.file));
        std::string error;
        auto fromMemory = engine::audio::decodeData(std::vector<uint8_t>(bytes.begin(), bytes.end()), c.name, &error);
        ASSERT_TRUE(fromMemory) << c.file << ": " << error;
        auto fromDisk = engine::audio::decodeFile(dir.file(c.file), &error);
        ASSERT_TRUE(fromDisk) << c.file << ": " << error;
        EXPECT_EQ(fromMemory->samples, fromDisk->samples) << c.file;
        EXPECT_NEAR(fromMemory->seconds(), 0.5, 0.06) << c.file;
    }
    // An empty buffer and a junk one must both fail, although the name promises an MP3.
    for (const std::string& junk : {std::string(), std::string(5000, '\x5a')}) {
        std::string error;
        EXPECT_FALSE(engine::audio::decodeData(std::vector<uint8_t>(junk.begin(), junk.end()), "junk.mp3", &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(AudioDecoder, AContainerKnownByNameAndBytesDecodesAsProbingFindsIt) {
    // Under its own name a file is opened with its container's demuxer at once; under a name
    // that says nothing every demuxer is probed. Both must give the very same samples.
    servicetest::ScratchDir dir;
    const std::pair<const char*, const char*> cases[] = {
        {"tone.mp3", "-c:a libmp3lame"},
        {"tone.m4a", "-c:a aac"},
        {"TONE.WAV", "-ar 22050 -ac 1"},
        {"tone.ogg", "-c:a libvorbis"},
    };
    for (const auto& [file, options] : cases) {
        ASSERT_TRUE(servicetest::makeTone(dir.file(file), 0.5, 440, options)) << file;
        const std::string bytes = servicetest::fileBytes(dir.file(file));
        const std::vector<uint8_t> data(bytes.begin(), bytes.end());
        std::string error;
        auto known = engine::audio::decodeData(data, file, &error);
        ASSERT_TRUE(known) << file << ": " << error;
        // A name without an extension gives no hint, so here the bytes alone must identify the
        // container.
        auto probed = engine::audio::decodeData(data, "sound", &error);
        ASSERT_TRUE(probed) << file << ": " << error;
        // Two empty results would also be equal, so the comparison below needs sound to compare.
        EXPECT_GT(known->frames(), 0u) << file;
        EXPECT_EQ(known->samples, probed->samples) << file;
    }
}

TEST(AudioDecoder, ATruncatedFileKeepsWhatCouldBeDecoded) {
    servicetest::ScratchDir dir;
    std::string path = dir.file("long.mp3");
    ASSERT_TRUE(servicetest::makeTone(path, 2.0, 440, "-c:a libmp3lame"));
    // Bytes and time run roughly in step in this file, so half of it holds about one of its two
    // seconds.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
    std::string error;
    auto pcm = engine::audio::decodeFile(path, &error);
    // Running out of data midway counts as success with a shorter sound, not as a failure.
    ASSERT_TRUE(pcm) << error;
    EXPECT_NEAR(pcm->seconds(), 1.0, 0.15);
}

}  // namespace
