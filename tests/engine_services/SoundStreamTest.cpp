// Sounds are decoded while they play: a stream holds the same frames as a decode all at once,
// the device plays silence where a sound is not decoded yet while the recorder waits for it, and
// a sound that was not preloaded goes when it ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/services/AudioDecoder.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/AudioMixer.h"
#include "engine/services/FileUtils.h"
#include "engine_services/AudioTestSupport.h"
#include "support/BlockedWorkers.h"

namespace {

using engine::audio::Mixer;
using engine::audio::PcmStream;

// A file that cannot be opened is recorded as a failed expectation and gives nullptr, so callers
// assert on the result before they use the stream.
std::shared_ptr<PcmStream> openStream(const std::string& path) {
    std::string error;
    auto decoder = engine::audio::openSound(path, &error);
    EXPECT_TRUE(decoder) << error;
    return decoder ? std::make_shared<PcmStream>(path, std::move(decoder)) : nullptr;
}

// Every frame of the stream, read span by span.
std::vector<int16_t> readAll(PcmStream& stream) {
    std::vector<int16_t> out;
    // Positions count frames while the buffer holds two samples for each, so a span of n frames
    // appends n * 2 values. Waiting for the frame before asking for its span is what makes an
    // empty span mean the end of the sound; without the wait it could also mean "not decoded yet",
    // and the loop would stop early.
    for (size_t at = 0;;) {
        stream.waitFor(at);
        const int16_t* samples = nullptr;
        const size_t n = stream.span(at, samples);
        if (n == 0) break;
        out.insert(out.end(), samples, samples + n * 2);
        at += n;
    }
    return out;
}

TEST(SoundStream, AStreamHoldsTheFramesOfADecodeAllAtOnce) {
    servicetest::ScratchDir dir;
    // Long enough to span several blocks of the stream.
    for (const char* name : {"long.wav", "long.mp3"}) {
        const std::string path = dir.file(name);
        ASSERT_TRUE(servicetest::makeTone(path, 2.5, 330, "-ar 44100")) << name;
        std::string error;
        auto whole = engine::audio::decodeFile(path, &error);
        ASSERT_TRUE(whole) << error;
        auto stream = openStream(path);
        ASSERT_TRUE(stream);
        // The stream was not submitted to the background workers, so the waits inside readAll() do
        // the decoding on this thread.
        const std::vector<int16_t> streamed = readAll(*stream);
        EXPECT_TRUE(stream->isComplete()) << name;
        EXPECT_EQ(stream->framesReady(), whole->frames()) << name;
        EXPECT_TRUE(streamed == whole->samples) << name;
    }
}

TEST(SoundStream, TheDevicePlaysSilenceUntilASoundIsDecodedWhileTheRecorderWaitsForIt) {
    servicetest::ScratchDir dir;
    const std::string path = dir.file("tone.wav");
    ASSERT_TRUE(servicetest::makeTone(path, 0.5, 440, "-ar 44100"));
    // Largest absolute sample, which is 0 only when the whole buffer is silent.
    auto peak = [](const std::vector<float>& out) {
        float p = 0;
        for (float v : out) p = std::max(p, std::fabs(v));
        return p;
    };
    BlockedWorkers blocked;  // the decode stays queued
    auto stream = openStream(path);
    ASSERT_TRUE(stream);
    engine::Background::instance().submit(stream);
    Mixer mixer;
    mixer.playEffect(1, stream, false);
    std::vector<float> out(1024 * 2);
    mixer.render(out.data(), 1024);
    EXPECT_EQ(peak(out), 0.f) << "not decoded yet: silence";
    EXPECT_TRUE(mixer.isEffectActive(1)) << "the effect waits where it is";
    EXPECT_FALSE(stream->isComplete());
    // The same effect goes on in the same mixer. The silent render did not move it forward, so
    // this one starts at the first frame and has to decode it here, as the workers are still
    // blocked.
    mixer.setWaitsForDecoding(true);
    mixer.render(out.data(), 1024);
    EXPECT_GT(peak(out), 0.1f) << "the recorder hears it from its first frame";
}

TEST(SoundStream, WhoeverWaitsDecodesOnlyAsFarAsItNeeds) {
    servicetest::ScratchDir dir;
    const std::string path = dir.file("song.mp3");
    ASSERT_TRUE(servicetest::makeTone(path, 3.0, 330, "-ar 44100"));
    BlockedWorkers blocked;  // no worker takes the decode
    auto stream = openStream(path);
    ASSERT_TRUE(stream);
    engine::Background::instance().submit(stream);
    stream->waitFor(1000);
    // Waiting for frame 1000 makes that frame itself readable, and counting from 0 this takes at
    // least 1001 frames.
    EXPECT_GT(stream->framesReady(), 1000u);
    EXPECT_LT(stream->framesReady(), size_t(engine::audio::kSampleRate)) << "a moment of a three-second sound";
    EXPECT_FALSE(stream->isComplete()) << "the rest is the worker's";
    blocked.release();
    stream->wait();
    EXPECT_TRUE(stream->isComplete());
    // The bound is 2.9 seconds rather than 3, so the decoded length of the mp3 may differ a little
    // from the length asked for.
    EXPECT_GT(stream->framesReady(), size_t(2.9 * engine::audio::kSampleRate));
}

TEST(SoundStream, AnEffectThatWasNotPreloadedGoesWhenItEnds) {
    servicetest::ScratchDir dir;
    ASSERT_TRUE(servicetest::makeTone(dir.file("blip.wav"), 0.1, 880, "-ar 44100"));
    engine::FileUtils& files = engine::FileUtils::instance();
    // The assets root is shared by the whole process, so it is kept here and put back at the end.
    // The only fatal assertion comes before the change, so a failed check below cannot skip the
    // restore.
    const std::string oldRoot = files.assetsRoot();
    files.setAssetsRoot(dir.path());
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    audio.useRecordingBackend();
    audio.end();
    const unsigned id = audio.playEffect("blip.wav");
    EXPECT_TRUE(audio.isEffectPlaying(id));
    EXPECT_FALSE(audio.isEffectCached("blip.wav"));
    // The recording backend moves on by the time given to update(), so 0.2 seconds take the 0.1
    // second blip past its end without a real wait.
    audio.update(0.2f);
    EXPECT_FALSE(audio.isEffectPlaying(id));
    EXPECT_FALSE(audio.isEffectCached("blip.wav"));
    audio.preloadEffect("blip.wav");
    audio.update(0.2f);
    EXPECT_TRUE(audio.isEffectCached("blip.wav")) << "a preloaded effect stays until unloaded";
    audio.end();
    files.setAssetsRoot(oldRoot);
}

}  // namespace
