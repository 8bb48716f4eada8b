#pragma once
// The front for the audio engine: one looping music track and short effects. No state of its
// own; every call forwards to the engine.

#include <string>

class KivSound {
public:
    static void applyPreloadMusic(const std::string& file);
    static void playMusic(const std::string& file, bool loop = false);
    // Stops the music, optionally releasing its data.
    static void stopMusic(bool release = false);
    static void pauseMusic();
    static void resumeMusic();
    static void rewindMusic();
    // Whether music will play (a track is loaded and not stopped).
    static bool checkPlayMusic();
    static bool checkMusicPlaying();

    static float fetchMusicVolume();
    static void applyMusicVolume(float volume);
    static float fetchEffectsVolume();
    static void applyEffectsVolume(float volume);

    // Plays an effect and returns its id (an effect at volume 0 still plays and keeps its id).
    static unsigned playEffect(const std::string& file, bool loop = false);
    static void pauseEffect(unsigned id);
    static void resumeEffect(unsigned id);
    static void stopEffect(unsigned id);
    static void pauseAllEffects();
    static void resumeAllEffects();
    static void stopAllEffects();
    static void preloadEffect(const std::string& file);
    static void unloadEffect(const std::string& file);
};
