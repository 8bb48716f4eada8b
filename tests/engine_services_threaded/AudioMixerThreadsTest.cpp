/*
 * Runs one mixer from two threads: one renders blocks of 512 frames without pause while the test's
 * thread starts, stops, pauses and rewinds sounds and changes volume. What is mixed meanwhile is
 * not checked; the test has to get through and then find the mixer stopped and silent.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/base/Random.h"
#include "engine/services/AudioMixer.h"

namespace {

std::shared_ptr<const engine::audio::PcmData> tone(size_t frames) {
    auto pcm = std::make_shared<engine::audio::PcmData>();
    // Two samples per frame, all nonzero, so a sound left playing would show in the last buffer.
    pcm->samples.assign(frames * 2, 1000);
    return pcm;
}

// The device thread pulls the mix while the game thread starts, stops and changes sounds.
TEST(AudioMixerThreads, TheOutputThreadAndTheGameThreadShareTheMixer) {
    engine::audio::Mixer mixer;
    std::atomic<bool> stop{false};
    std::atomic<size_t> renders{0};
    std::thread device([&] {
        std::vector<float> buffer(512 * 2);
        while (!stop.load()) {
            mixer.render(buffer.data(), 512);
            renders.fetch_add(1);
            std::this_thread::yield();
        }
    });
    // Counts finished renders. One may already be running at the call, so waiting for two ensures
    // that one began after it.
    auto waitForRenders = [&](size_t n) {
        size_t start = renders.load();
        while (renders.load() < start + n) std::this_thread::yield();
    };

    waitForRenders(1);
    engine::random::seed(5);
    // 300 frames end within a single render, while 44100 last for about 86.
    auto shortTone = tone(300);
    auto longTone = tone(44100);
    std::vector<unsigned> ids;
    for (unsigned id = 1; id <= 500; ++id) {
        mixer.playEffect(id, engine::random::between(0, 1) ? shortTone : longTone, engine::random::between(0, 3) == 0);
        ids.push_back(id);
        switch (engine::random::between(0, 5)) {
            // The id may belong to an effect that has already ended or been stopped.
            case 0: mixer.stopEffect(ids[static_cast<size_t>(engine::random::between(0, static_cast<int>(ids.size()) - 1))]); break;
            case 1: mixer.pauseAllEffects(); break;
            case 2: mixer.resumeAllEffects(); break;
            case 3: mixer.setEffectsVolume(engine::random::unit()); break;
            case 4: mixer.playMusic(longTone, true); break;
            default: mixer.rewindMusic(); break;
        }
        (void)mixer.isEffectActive(id);
        (void)mixer.musicPosition();
    }
    waitForRenders(2);
    mixer.stopAllEffects();
    mixer.stopMusic();
    EXPECT_EQ(mixer.activeEffectCount(), 0u);
    EXPECT_FALSE(mixer.isMusicPlaying());
    stop.store(true);
    device.join();

    // Filled with ones, so zeros afterwards prove that render() wrote the silence.
    std::vector<float> after(256 * 2, 1.f);
    mixer.render(after.data(), 256);
    for (float s : after) ASSERT_EQ(s, 0.f);
}

}  // namespace
