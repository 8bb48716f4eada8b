#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/services/AudioEngine.h"
#include "engine_services/AudioTestSupport.h"

namespace {

// The SDL output with SDL's dummy driver: its own thread pulls the mix as a sound card would,
// while the game thread keeps changing what plays.
TEST(AudioDevice, TheDeviceThreadPlaysEffectsToTheirEnd) {
    servicetest::ScratchDir dir;
    ASSERT_TRUE(servicetest::makeTone(dir.file("blip.wav"), 0.2, 500, "-ar 44100"));
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto& audio = engine::AudioEngine::instance();
    audio.useDeviceBackend();
    ASSERT_FALSE(audio.isRecording());

    std::string blip = dir.file("blip.wav");
    unsigned looping = audio.playEffect(blip, true);
    unsigned once = audio.playEffect(blip, false);
    audio.playBackgroundMusic(blip, true);
    for (int i = 0; i < 200; ++i) {
        audio.setEffectsVolume(static_cast<float>(i % 10) / 10.f);
        audio.setBackgroundMusicVolume(static_cast<float>(i % 7) / 7.f);
        (void)audio.musicPosition();
    }
    // The one-shot effect ends once the device has consumed it (bounded wait for that event).
    for (int i = 0; i < 60000 && audio.isEffectPlaying(once); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(audio.isEffectPlaying(once));
    EXPECT_TRUE(audio.isEffectPlaying(looping));
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    // In the background nothing advances, however long the device keeps running.
    audio.pauseAll();
    double held = audio.musicPosition();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(audio.musicPosition(), held);
    EXPECT_TRUE(audio.isEffectPlaying(looping));
    audio.resumeAll();
    audio.end();
    EXPECT_FALSE(audio.isEffectPlaying(looping));
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
