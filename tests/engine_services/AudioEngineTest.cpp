/*
 * Plays short tones through the shared audio engine, with a recorder in place of a sound device,
 * and checks the peaks, track positions, trace events and log lines that result. Sound time moves
 * when a test calls advance() on the recorder or update() on the engine, so nothing waits for real
 * playback. The fixture makes the sound files once, points the shared assets root at them and
 * resets the engine before each test. The last tests swap the output for a counting one and for a
 * silent one, or the folder for assets held in memory.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/services/AudioEngine.h"
#include "engine/services/AudioRecordingBackend.h"
#include "engine/services/FileUtils.h"
#include "engine_services/AudioTestSupport.h"

namespace {

using engine::AudioEngine;

class AudioEngineTest : public ::testing::Test {
protected:
    // Encoding the files is done once for all tests, which only read them. The lengths matter:
    // expected positions and end times below are worked out from 0.5 s for beep.wav, 0.3 s for
    // short.wav, 1 s for BG.mp3 and 0.4 s for Particle_1.m4a.
    static void SetUpTestSuite() {
        dir_ = new servicetest::ScratchDir();
        ASSERT_TRUE(servicetest::makeTone(dir_->file("beep.wav"), 0.5, 440, "-ar 44100"));
        ASSERT_TRUE(servicetest::makeTone(dir_->file("short.wav"), 0.3, 660, "-ar 44100"));
        ASSERT_TRUE(servicetest::makeTone(dir_->file("BG.mp3"), 1.0, 330, "-c:a libmp3lame"));
        ASSERT_TRUE(servicetest::makeTone(dir_->file("Particle_1.m4a"), 0.4, 880, "-c:a aac"));
        std::ofstream(dir_->file("corrupt.mp3"), std::ios::binary) << std::string(3000, '\x33');
        std::ofstream(dir_->file("empty.wav"), std::ios::binary);
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    // The engine outlives each test, so what an earlier one may have left is undone here: the
    // output, playing sounds, volumes and pauses. The capture is cleared last, because these calls
    // leave trace events of their own that must not be counted.
    void SetUp() override {
        savedRoot_ = engine::FileUtils::instance().assetsRoot();
        engine::FileUtils::instance().setAssetsRoot(dir_->path());
        audio().useRecordingBackend();
        audio().end();
        audio().setBackgroundMusicVolume(1.f);
        audio().setEffectsVolume(1.f);
        audio().resumeAll();
        capture_.clear();
    }
    // Ends the sounds and puts back the assets root that was found before the test.
    void TearDown() override {
        audio().end();
        engine::FileUtils::instance().setAssetsRoot(savedRoot_);
    }
    static AudioEngine& audio() { return AudioEngine::instance(); }
    // Works just while the recorder is the output: recording() is null with the silent output, so
    // a test that switches to it must not call this.
    static engine::audio::RecordingBackend& out() { return *audio().recording(); }
    // The peak of the next `seconds` of sound.
    static float peakOver(double seconds) {
        // Each call moves the sound on by that time, so two calls in a row measure two successive
        // stretches.
        out().advance(seconds);
        return out().lastPeak();
    }

    static servicetest::ScratchDir* dir_;
    std::string savedRoot_;
    servicetest::Capture capture_;
};
servicetest::ScratchDir* AudioEngineTest::dir_ = nullptr;

TEST_F(AudioEngineTest, TheRecorderIsTheOutputWhenChosen) {
    // The other tests reach the recorder through out(), which dereferences this pointer.
    EXPECT_TRUE(audio().isRecording());
    ASSERT_NE(audio().recording(), nullptr);
}

TEST_F(AudioEngineTest, AOneShotEffectSoundsForItsLengthThenEnds) {
    unsigned id = audio().playEffect("beep.wav");
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(audio().isEffectPlaying(id));
    // 0.125 is the amplitude of the generated tones at full volume.
    EXPECT_NEAR(peakOver(0.25), 0.125, 0.01);
    EXPECT_TRUE(audio().isEffectPlaying(id));
    // 0.25 s and 0.3 s make 0.55 s, just past the end of the 0.5 s sound.
    out().advance(0.3);
    EXPECT_FALSE(audio().isEffectPlaying(id));
    EXPECT_EQ(peakOver(0.1), 0.f);

    auto effects = capture_.events("effect");
    // One event in all: a sound that ends by itself is not traced as a stop.
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0], (nlohmann::json{{"t", 0.0}, {"ev", "effect"}, {"op", "play"}, {"file", "beep.wav"},
                                          {"loop", false}, {"id", id}}));
    EXPECT_TRUE(capture_.lines().empty());
}

TEST_F(AudioEngineTest, ALoopingEffectAtVolumeZeroKeepsItsIdUntilStopped) {
    audio().setEffectsVolume(0.f);
    unsigned id = audio().playEffect("beep.wav", true);
    // Two seconds are four rounds of the 0.5 s beep. Silence from volume 0 must not be taken for
    // the end of the effect.
    EXPECT_EQ(peakOver(2.0), 0.f);
    EXPECT_TRUE(audio().isEffectPlaying(id));
    audio().setEffectsVolume(1.f);
    // The new volume reaches an effect that is already playing.
    EXPECT_NEAR(peakOver(0.1), 0.125, 0.01);
    audio().stopEffect(id);
    EXPECT_FALSE(audio().isEffectPlaying(id));
    EXPECT_EQ(peakOver(0.1), 0.f);

    auto volumes = capture_.events("volume");
    ASSERT_EQ(volumes.size(), 2u);
    EXPECT_EQ(volumes[0]["effects"], 0.0);
    EXPECT_EQ(volumes[1]["effects"], 1.0);
    auto effects = capture_.events("effect");
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0]["loop"], true);
    // The time is still 0.0 after 2.1 s of sound, because advancing the recorder does not move the
    // trace's clock.
    EXPECT_EQ(effects[1], (nlohmann::json{{"t", 0.0}, {"ev", "effect"}, {"op", "stop"}, {"id", id}}));
}

TEST_F(AudioEngineTest, MusicVolumeScalesTheMixAndIsClamped) {
    audio().playBackgroundMusic("BG.mp3", true);
    // Passes over the start of the track, so the level is measured well inside the tone.
    out().advance(0.2);
    float full = peakOver(0.2);
    EXPECT_NEAR(full, 0.125, 0.02);
    audio().setBackgroundMusicVolume(0.2f);
    // Volume is a plain factor: 0.125 * 0.2 gives a peak of about 0.025.
    EXPECT_NEAR(peakOver(0.2), full * 0.2f, 0.005);
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.2f);
    // Values outside 0 to 1 are brought to the nearer end: 1.5 becomes 1 and -2 becomes 0.
    audio().setBackgroundMusicVolume(1.5f);
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 1.f);
    audio().setBackgroundMusicVolume(-2.f);
    EXPECT_EQ(audio().getBackgroundMusicVolume(), 0.f);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());  // volume 0 still plays

    auto volumes = capture_.events("volume");
    ASSERT_EQ(volumes.size(), 3u);
    // Compared as text, because 0.2f widened to double would print as 0.20000000298023224; the
    // trace must show the short form.
    EXPECT_EQ(volumes[0]["music"].dump(), "0.2");
    // The trace carries the clamped value, not the 1.5 that was asked for.
    EXPECT_EQ(volumes[1]["music"], 1.0);
    EXPECT_EQ(volumes[2]["music"], 0.0);
}

TEST_F(AudioEngineTest, EffectIdsIncreaseAndStopAllEndsEveryEffect) {
    std::vector<unsigned> ids;
    // All of them loop, so none can end before it is counted. beep.wav is there twice to show that
    // each play gets its own id, even for the same file.
    for (const char* f : {"beep.wav", "short.wav", "Particle_1.m4a", "beep.wav"}) ids.push_back(audio().playEffect(f, true));
    for (size_t i = 1; i < ids.size(); ++i) EXPECT_GT(ids[i], ids[i - 1]);
    EXPECT_EQ(audio().activeEffectCount(), 4u);
    // A single tone peaks at 0.125, so more than 0.2 is possible only when they are mixed.
    EXPECT_GT(peakOver(0.1), 0.2f);  // several tones at once
    audio().stopAllEffects();
    EXPECT_EQ(audio().activeEffectCount(), 0u);
    for (unsigned id : ids) EXPECT_FALSE(audio().isEffectPlaying(id));
    EXPECT_EQ(peakOver(0.1), 0.f);
    // Stopping everything leaves one event for the call, not one for each effect.
    EXPECT_EQ(capture_.events("effect").back()["op"], "stopAll");
}

TEST_F(AudioEngineTest, PauseAndResumeOneEffectOrAll) {
    unsigned a = audio().playEffect("beep.wav", true);
    unsigned b = audio().playEffect("short.wav", true);
    audio().pauseEffect(a);
    EXPECT_TRUE(audio().isEffectPaused(a));
    EXPECT_FALSE(audio().isEffectPaused(b));
    // Effect a is already paused here and b is not; afterwards both are.
    audio().pauseAllEffects();
    EXPECT_EQ(peakOver(0.2), 0.f);
    EXPECT_TRUE(audio().isEffectPlaying(a));  // paused effects keep their ids
    // One effect can be resumed out of a general pause while the other stays paused, so the pause
    // is kept for each effect.
    audio().resumeEffect(a);
    EXPECT_FALSE(audio().isEffectPaused(a));
    EXPECT_TRUE(audio().isEffectPaused(b));
    audio().resumeAllEffects();
    EXPECT_FALSE(audio().isEffectPaused(b));
    EXPECT_GT(peakOver(0.1), 0.f);

    std::vector<std::string> ops;
    for (auto& e : capture_.events("effect")) ops.push_back(e["op"]);
    EXPECT_EQ(ops, (std::vector<std::string>{"play", "play", "pause", "pauseAll", "resume", "resumeAll"}));
    auto effects = capture_.events("effect");
    EXPECT_EQ(effects[2]["id"], a);
    // An operation on all effects names none of them.
    EXPECT_FALSE(effects[3].contains("id"));
}

TEST_F(AudioEngineTest, BackgroundSilencesEverythingAndForegroundResumesWhereItWas) {
    audio().playBackgroundMusic("BG.mp3", true);
    unsigned id = audio().playEffect("beep.wav", true);
    out().advance(0.25);
    double position = audio().musicPosition();
    audio().pauseAll();
    // A full second passes in silence, and the music position must not move at all, hence the
    // exact comparison below.
    EXPECT_EQ(peakOver(1.0), 0.f);
    EXPECT_EQ(audio().musicPosition(), position);
    audio().resumeAll();
    EXPECT_GT(peakOver(0.1), 0.1f);
    // Playback goes on from the held position: 0.25 s before the pause and 0.1 s after it make
    // 0.35 s.
    EXPECT_NEAR(audio().musicPosition(), position + 0.1, 0.001);
    EXPECT_TRUE(audio().isEffectPlaying(id));
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, MusicPlaysPausesRewindsAndStops) {
    audio().playBackgroundMusic("short.wav", false);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(audio().currentMusicFile(), "short.wav");
    EXPECT_FALSE(audio().isMusicLooping());
    out().advance(0.5);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());  // a one-shot track ends
    // Nothing is left to resume once a one-shot track has run out, unlike the paused track further
    // down.
    EXPECT_FALSE(audio().willPlayBackgroundMusic());

    audio().playBackgroundMusic("short.wav", true);
    out().advance(0.5);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_NEAR(audio().musicPosition(), 0.2, 0.001);  // 0.5 s into a 0.3 s loop
    audio().pauseBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    // This is how a paused track differs from an ended one: it is not playing, but it still can.
    EXPECT_TRUE(audio().willPlayBackgroundMusic());
    out().advance(0.1);
    EXPECT_NEAR(audio().musicPosition(), 0.2, 0.001);
    audio().resumeBackgroundMusic();
    audio().rewindBackgroundMusic();
    // Exactly zero, since no sound time passes between the rewind and this check.
    EXPECT_EQ(audio().musicPosition(), 0.0);
    audio().stopBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(audio().currentMusicFile(), "");
    EXPECT_EQ(peakOver(0.1), 0.f);

    std::vector<std::string> ops;
    for (auto& e : capture_.events("music")) ops.push_back(e["op"]);
    // The two plays stand side by side because the first track ended by itself, which adds no
    // stop.
    EXPECT_EQ(ops, (std::vector<std::string>{"play", "play", "pause", "resume", "rewind", "stop"}));
    auto music = capture_.events("music");
    EXPECT_EQ(music[1], (nlohmann::json{{"t", 0.0}, {"ev", "music"}, {"op", "play"}, {"file", "short.wav"}, {"loop", true}}));
}

TEST_F(AudioEngineTest, MissingAndBrokenFilesLogOnceAndPlayNothing) {
    // A sound that works gives the first id to compare with. Failed plays use up ids too, so a
    // caller cannot tell the failure from the id.
    unsigned last = audio().playEffect("beep.wav");
    audio().stopAllEffects();
    // Four kinds of failure: no such file, junk content, an empty file and an empty name.
    for (const char* f : {"nothing.mp3", "corrupt.mp3", "empty.wav", ""}) {
        capture_.clear();
        unsigned id = audio().playEffect(f, true);
        EXPECT_GT(id, last) << f;
        last = id;
        EXPECT_FALSE(audio().isEffectPlaying(id)) << f;
        EXPECT_EQ(capture_.lines().size(), 1u) << f;
        auto missing = capture_.events("missing");
        ASSERT_EQ(missing.size(), 1u) << f;
        EXPECT_EQ(missing[0]["file"], f);
        // The id belongs to no playing effect, so these calls must pass without sound.
        audio().stopEffect(id);
        audio().pauseEffect(id);
        audio().resumeEffect(id);
        EXPECT_EQ(peakOver(0.1), 0.f) << f;

        // Cleared again so that the attempt as music is counted by itself: the same file is
        // reported anew, although it has just failed as an effect.
        capture_.clear();
        audio().playBackgroundMusic(f, true);
        EXPECT_FALSE(audio().isBackgroundMusicPlaying()) << f;
        EXPECT_EQ(capture_.lines().size(), 1u) << f;
        EXPECT_EQ(capture_.events("missing").size(), 1u) << f;
        // The request to play is traced even though no music starts.
        EXPECT_EQ(capture_.events("music").size(), 1u) << f;
    }
}

TEST_F(AudioEngineTest, PreloadCachesAndUnloadForgetsWithoutCuttingAPlayingEffect) {
    audio().preloadEffect("Particle_1.m4a");
    EXPECT_TRUE(audio().isEffectCached("Particle_1.m4a"));
    unsigned id = audio().playEffect("Particle_1.m4a", true);
    // Unloading drops the cached sound, but the effect that is playing must keep the samples it
    // needs.
    audio().unloadEffect("Particle_1.m4a");
    EXPECT_FALSE(audio().isEffectCached("Particle_1.m4a"));
    EXPECT_GT(peakOver(0.1), 0.1f);
    EXPECT_TRUE(audio().isEffectPlaying(id));

    capture_.clear();
    audio().preloadEffect("nothing.wav");
    // A failed preload is reported and leaves nothing in the cache.
    EXPECT_FALSE(audio().isEffectCached("nothing.wav"));
    EXPECT_EQ(capture_.events("missing").size(), 1u);

    audio().preloadBackgroundMusic("BG.mp3");
    // Preloading music must not start it.
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().playBackgroundMusic("BG.mp3", true);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, SoundsComeFromTheAssetSource) {
    // The bytes of a WAV file are stored under an MP3 name, so this also relies on the content
    // telling the format.
    auto source = std::make_unique<servicetest::MemoryAssets>(
        std::map<std::string, std::string>{{"packaged.mp3", servicetest::fileBytes(dir_->file("beep.wav"))}});
    // Taken before the move, which empties the unique_ptr; FileUtils owns the object from then on,
    // and this pointer is used just to ask for the read count.
    auto* assets = source.get();
    engine::FileUtils::instance().setAssetSource(std::move(source));
    unsigned id = audio().playEffect("packaged.mp3");
    EXPECT_TRUE(audio().isEffectPlaying(id));
    EXPECT_NEAR(peakOver(0.2), 0.125, 0.01);
    // Starting and playing the effect takes a single read of the asset.
    EXPECT_EQ(assets->reads("packaged.mp3"), 1);
    audio().playEffect("beep.wav");  // the folder's sounds are not there
    EXPECT_EQ(capture_.linesContaining("cannot find sound \"beep.wav\""), 1u);
}

// An output that counts what the engine asks of it.
class CountingOutput : public engine::audio::Backend {
public:
    // Kept apart from the output, because the engine owns that one and the counts must still be
    // readable after the engine has dropped it.
    struct Log {
        int starts = 0, stops = 0, suspends = 0, resumes = 0;
    };
    CountingOutput(Log& log, bool opens) : log_(log), opens_(opens) {}
    // Returning false plays the part of a device that cannot be opened.
    bool start(engine::audio::Mixer*) override {
        ++log_.starts;
        return opens_;
    }
    void stop() override { ++log_.stops; }
    // The conditional picks the counter and the increment applies to whichever was picked.
    void setSuspended(bool suspended) override { ++(suspended ? log_.suspends : log_.resumes); }
    void advance(double) override {}
    const char* name() const override { return "counting"; }

private:
    Log& log_;
    bool opens_;
};

TEST_F(AudioEngineTest, AChosenDeviceIsTheOutputOrTheRecorderStandsIn) {
    // The first round has a device that opens, the second one that does not, in which case the
    // recorder must take its place.
    for (bool opens : {true, false}) {
        CountingOutput::Log log;
        audio().useDeviceBackend([&] { return std::make_unique<CountingOutput>(log, opens); });
        audio().playEffect("beep.wav");
        EXPECT_EQ(log.starts, 1) << opens;
        EXPECT_EQ(audio().isRecording(), !opens) << opens;
        audio().pauseAll();
        audio().resumeAll();
        // An output that failed to start is asked for nothing more: no suspend, no resume and
        // later no stop.
        EXPECT_EQ(log.suspends, opens ? 1 : 0) << opens;
        EXPECT_EQ(log.resumes, opens ? 1 : 0) << opens;
        audio().end();
        EXPECT_EQ(log.stops, opens ? 1 : 0) << opens;
        // The recorder returns before log goes out of scope, since the counting output writes to
        // it through a reference.
        audio().useRecordingBackend();
    }
}

TEST_F(AudioEngineTest, UpdateAdvancesTheRecorderWithGameTime) {
    audio().playBackgroundMusic("beep.wav", true);
    // Earlier frames may already be counted, so just the difference is checked.
    size_t before = out().framesRendered();
    // Sixty steps of 1/60 s make one second, 735 frames a step and 44100 in all. The step is not
    // exact in binary, hence the tolerance of one frame.
    for (int i = 0; i < 60; ++i) audio().update(1.f / 60);
    EXPECT_NEAR(static_cast<double>(out().framesRendered() - before), 44100.0, 1.0);
    EXPECT_NEAR(audio().musicPosition(), 0.0, 0.001);  // one second into a half-second loop
}

// --- unheard: the headless player's silent output ---

// Heard by the recorder or not heard at all, the same calls give the same trace (a file that is
// no sound among them) and the same tracks at every step: each sound starts, loops, pauses and
// ends at the same frame.
TEST_F(AudioEngineTest, UnheardSoundsMoveExactlyAsHeardOnes) {
    // What one run leaves behind, so that the two can be compared entry by entry afterwards.
    struct Run {
        std::vector<nlohmann::json> trace;
        std::vector<std::string> playing;  // beep, tone, music: one entry a step
        std::vector<double> musicAt;
    } runs[2];
    // The first run uses the recorder chosen in SetUp, the second the silent output. Everything
    // after the reset is the same for both.
    for (int unheard = 0; unheard < 2; ++unheard) {
        if (unheard) audio().useSilentBackend();
        audio().end();
        capture_.clear();
        engine::trace::clearCaptured();
        Run& run = runs[unheard];
        audio().preloadEffect("short.wav");
        const unsigned beep = audio().playEffect("beep.wav");      // 0.5 s
        const unsigned tone = audio().playEffect("Particle_1.m4a");  // 0.4 s
        audio().playBackgroundMusic("BG.mp3", true);                // 1 s, looping
        audio().playEffect("corrupt.mp3");
        EXPECT_EQ(capture_.events("missing").size(), 1u) << "the file that is no sound, at once";
        // 150 steps are 2.5 s, of which steps 20 to 39 are paused, leaving 130 steps or about 2.17
        // s of sound. That is enough for both effects to end and for the 1 s music to start over
        // twice.
        for (int step = 0; step < 150; ++step) {
            if (step == 20) audio().pauseAll();
            if (step == 40) audio().resumeAll();
            if (step == 60) audio().playEffect("short.wav");
            audio().update(1.f / 60);
            run.playing.push_back(std::to_string(audio().isEffectPlaying(beep)) +
                                  std::to_string(audio().isEffectPlaying(tone)) +
                                  std::to_string(audio().isBackgroundMusicPlaying()));
            run.musicAt.push_back(audio().musicPosition());
        }
        audio().stopBackgroundMusic();
        run.trace = engine::trace::captured();
        for (auto& event : run.trace) event.erase("id");  // ids go on counting from run to run
    }
    EXPECT_EQ(audio().recording(), nullptr) << "nothing is recorded unheard";
    // Traces, states and positions must match exactly, without tolerance: both outputs have to
    // move the sounds by the same frames.
    EXPECT_EQ(runs[1].trace, runs[0].trace);
    EXPECT_EQ(runs[1].playing, runs[0].playing);
    EXPECT_EQ(runs[1].musicAt, runs[0].musicAt);
    // The steps saw the effects end, the pause hold the music, and its loop start over.
    EXPECT_EQ(runs[0].playing[5], "111");
    // The last digit is the music, which loops on, while both effects ended long before.
    EXPECT_EQ(runs[0].playing.back(), "001");
    // The pause at step 20 comes before that step's update, and the resume at step 40 likewise, so
    // entries 20 to 39 all hold one position.
    EXPECT_EQ(runs[0].musicAt[39], runs[0].musicAt[20]);
    // After step 100 the music has sounded for 81 steps, 1.35 s, and stands at about 0.35 s. At
    // the end it has sounded for 2.17 s and stands at about 0.17 s, a smaller value because it
    // started over in between.
    EXPECT_LT(runs[0].musicAt.back(), runs[0].musicAt[100]);
}

}  // namespace
