/*
 * Plays small synthetic tracks through the mixer and checks the stereo samples it renders, along
 * with the state it reports afterwards. ramp() gives each frame its own value, so an output sample
 * shows which source frame it came from. Playback moves on only when a test calls render(), and
 * each test has its own Mixer, so positions are exact.
 */
#include <gtest/gtest.h>

#include "engine/services/AudioMixer.h"

namespace {

using engine::audio::Mixer;
using engine::audio::PcmData;

// A track whose frame i holds the value i+1 on both channels (times `scale`).
std::shared_ptr<const PcmData> ramp(size_t frames, int scale = 100) {
    auto pcm = std::make_shared<PcmData>();
    pcm->file = "ramp";
    for (size_t i = 0; i < frames; ++i) {
        // The product has to fit int16_t, so frames times scale may reach 32767 at most; the
        // loudest track here peaks at 10 * 3000 = 30000.
        auto v = static_cast<int16_t>((i + 1) * static_cast<size_t>(scale));
        pcm->samples.push_back(v);
        pcm->samples.push_back(v);
    }
    return pcm;
}

std::vector<float> render(Mixer& m, size_t frames) {
    // -9 lies outside the output range, so a sample that the mixer leaves unwritten can't pass for
    // silence.
    std::vector<float> out(frames * 2, -9.f);
    m.render(out.data(), frames);
    return out;
}

TEST(AudioMixer, LoopingMusicWrapsWithoutAGap) {
    Mixer m;
    m.setMusicVolume(0.5f);
    m.playMusic(ramp(100), true);
    auto out = render(m, 250);
    for (size_t f = 0; f < 250; ++f) {
        float expected = static_cast<float>((f % 100 + 1) * 100) * 0.5f / 32768.f;
        ASSERT_FLOAT_EQ(out[f * 2], expected) << f;
        ASSERT_FLOAT_EQ(out[f * 2 + 1], expected) << f;
    }
    EXPECT_TRUE(m.isMusicPlaying());
    // 250 frames make two full loops of 100 plus 50, and the position counts within the loop, in
    // seconds at 44100 frames each.
    EXPECT_NEAR(m.musicPosition(), 50.0 / 44100, 1e-9);
}

TEST(AudioMixer, OneShotEffectEndsOnItsLastFrame) {
    Mixer m;
    m.playEffect(7, ramp(100), false);
    auto out = render(m, 150);
    EXPECT_FLOAT_EQ(out[99 * 2], 10000.f / 32768.f);
    for (size_t f = 100; f < 150; ++f) ASSERT_EQ(out[f * 2], 0.f) << f;
    EXPECT_FALSE(m.isEffectActive(7));
    EXPECT_EQ(m.activeEffectCount(), 0u);

    m.playEffect(8, ramp(100), false);
    render(m, 100);  // exactly its length
    // The render that uses up the last frame must also retire the effect, without waiting for
    // another call.
    EXPECT_FALSE(m.isEffectActive(8));
}

TEST(AudioMixer, PausedTracksHoldTheirPlaceAndStoppedOnesGo) {
    Mixer m;
    m.playEffect(1, ramp(100), true);
    render(m, 30);
    m.pauseEffect(1);
    auto silent = render(m, 10);
    for (float s : silent) ASSERT_EQ(s, 0.f);
    EXPECT_TRUE(m.isEffectPaused(1));
    m.resumeEffect(1);
    auto out = render(m, 1);
    EXPECT_FLOAT_EQ(out[0], 3100.f / 32768.f);  // frame 30 follows frame 29
    m.stopEffect(1);
    EXPECT_FALSE(m.isEffectActive(1));
    m.stopEffect(12345);  // unknown ids are ignored
    m.pauseEffect(12345);
    m.resumeEffect(12345);
}

TEST(AudioMixer, LoudTracksAreClampedAndSuspensionSilencesWithoutAdvancing) {
    Mixer m;
    m.playMusic(ramp(10, 3000), true);
    m.playEffect(1, ramp(10, 3000), true);
    m.playEffect(2, ramp(10, 3000), true);
    auto out = render(m, 10);
    EXPECT_EQ(out[9 * 2], 1.f);  // 3 x 30000 / 32768 clipped
    m.setSuspended(true);
    double before = m.musicPosition();
    auto silent = render(m, 1000);
    for (float s : silent) ASSERT_EQ(s, 0.f);
    EXPECT_EQ(m.musicPosition(), before);
    EXPECT_TRUE(m.isEffectActive(1));
    m.setSuspended(false);
    // The 10 frames rendered earlier brought all three loops back to frame 0, so this sample mixes
    // 3 x 3000 and can't be zero by chance.
    EXPECT_NE(render(m, 1)[0], 0.f);
}

TEST(AudioMixer, VolumesAreClampedToTheUnitRange) {
    Mixer m;
    m.setMusicVolume(3.f);
    m.setEffectsVolume(-1.f);
    EXPECT_EQ(m.musicVolume(), 1.f);
    EXPECT_EQ(m.effectsVolume(), 0.f);
}

TEST(AudioMixer, RewindRestartsEvenAFinishedTrack) {
    Mixer m;
    m.playMusic(ramp(10), false);
    render(m, 20);
    EXPECT_FALSE(m.isMusicPlaying());
    EXPECT_FALSE(m.hasMusic());
    // The mixer has to keep a finished track for this, although hasMusic() already reports none.
    m.rewindMusic();
    EXPECT_TRUE(m.isMusicPlaying());
    EXPECT_FLOAT_EQ(render(m, 1)[0], 100.f / 32768.f);
}

}  // namespace
