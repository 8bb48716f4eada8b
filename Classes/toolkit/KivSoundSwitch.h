#pragma once
// The sound on/off switch of the start screen, the story phases and the portrait designer.
// sound_flag (1 on, 0 off) is applied as music and effects volumes whenever one of those scenes
// is created, so the state carries over between scenes; pressing a switch toggles it.

class KivSoundSwitch {
public:
    enum class Scene { StartScreen, Phase, PortraitDesigner };

    struct Variant {
        float musicOn;
        float effectsOn;
        const char* imageOn;
        const char* imageOff;
        // The start screen silences the effects already playing before its click.
        bool stopEffectsFirst;
    };
    static const Variant& variant(Scene scene);

    // True when sound_flag says on.
    static bool isOn();
    // The volumes of the scene's variant for the current sound_flag (both 0 when off).
    static void applyVolumes(Scene scene);
    // The switch picture for the current sound_flag.
    static const char* image(Scene scene);
    // The switch pressed: (start screen: stop all effects), the click "other button.mp3",
    // toggle sound_flag (1 <-> 0; any other value is left alone), apply the volumes. Returns the
    // switch picture for the new state.
    static const char* press(Scene scene);
};
