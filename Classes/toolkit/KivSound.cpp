/*
 * Passes music and effect calls on to the engine's single audio instance, so volumes and effect
 * ids are the engine's own. Music is one track addressed without an id; effects are handled one by
 * one through the id that playing returns, or all together.
 */
#include "toolkit/KivSound.h"

#include "engine/services/AudioEngine.h"

namespace {
// Fetched anew on each call, so no pointer to the engine is kept here.
engine::AudioEngine& audio() { return engine::AudioEngine::instance(); }
}  // namespace

void KivSound::applyPreloadMusic(const std::string& file) { audio().preloadBackgroundMusic(file); }
void KivSound::playMusic(const std::string& file, bool loop) { audio().playBackgroundMusic(file, loop); }
void KivSound::stopMusic(bool release) { audio().stopBackgroundMusic(release); }
void KivSound::pauseMusic() { audio().pauseBackgroundMusic(); }
void KivSound::resumeMusic() { audio().resumeBackgroundMusic(); }
void KivSound::rewindMusic() { audio().rewindBackgroundMusic(); }
bool KivSound::checkPlayMusic() { return audio().willPlayBackgroundMusic(); }
bool KivSound::checkMusicPlaying() { return audio().isBackgroundMusicPlaying(); }

float KivSound::fetchMusicVolume() { return audio().getBackgroundMusicVolume(); }
// Volumes are handed over unchanged. KivSoundSwitch mutes by setting both to 0, which does not
// stop or pause the music.
void KivSound::applyMusicVolume(float volume) { audio().setBackgroundMusicVolume(volume); }
float KivSound::fetchEffectsVolume() { return audio().getEffectsVolume(); }
void KivSound::applyEffectsVolume(float volume) { audio().setEffectsVolume(volume); }

// Keep the id of a looping effect: pauseEffect, resumeEffect and stopEffect need it to single that
// effect out.
unsigned KivSound::playEffect(const std::string& file, bool loop) { return audio().playEffect(file, loop); }
void KivSound::pauseEffect(unsigned id) { audio().pauseEffect(id); }
void KivSound::resumeEffect(unsigned id) { audio().resumeEffect(id); }
void KivSound::stopEffect(unsigned id) { audio().stopEffect(id); }
void KivSound::pauseAllEffects() { audio().pauseAllEffects(); }
void KivSound::resumeAllEffects() { audio().resumeAllEffects(); }
void KivSound::stopAllEffects() { audio().stopAllEffects(); }
void KivSound::preloadEffect(const std::string& file) { audio().preloadEffect(file); }
void KivSound::unloadEffect(const std::string& file) { audio().unloadEffect(file); }
