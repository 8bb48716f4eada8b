/*
 * Keeps the volumes and the button picture in step with the global sound_flag. Each scene has a
 * row of constants, and both results are worked out from that row and the flag, so no second copy
 * of the state can drift. A press flips the flag first and then derives both again.
 */
#include "toolkit/KivSoundSwitch.h"

#include "shell/Globals.h"
#include "toolkit/KivSound.h"

namespace {

constexpr KivSoundSwitch::Variant kStartScreen{0.5f, 1.0f, "Button_3.png", "Button_3 mute.png", true};
constexpr KivSoundSwitch::Variant kPhase{0.2f, 1.0f, "Menu_SoundOn.png", "Menu_SoundOff.png", false};
constexpr KivSoundSwitch::Variant kPortrait{0.5f, 1.0f, "Menu_SoundOn.png", "Menu_SoundOff.png", false};

}  // namespace

const KivSoundSwitch::Variant& KivSoundSwitch::variant(Scene scene) {
    switch (scene) {
        case Scene::StartScreen: return kStartScreen;
        case Scene::Phase: return kPhase;
        case Scene::PortraitDesigner: return kPortrait;
    }
    // Reached only by a value outside the enum.
    return kStartScreen;
}

bool KivSoundSwitch::isOn() { return sound_flag == 1; }

void KivSoundSwitch::applyVolumes(Scene scene) {
    const Variant& v = variant(scene);
    KivSound::applyMusicVolume(isOn() ? v.musicOn : 0.0f);
    KivSound::applyEffectsVolume(isOn() ? v.effectsOn : 0.0f);
}

const char* KivSoundSwitch::image(Scene scene) {
    const Variant& v = variant(scene);
    return isOn() ? v.imageOn : v.imageOff;
}

const char* KivSoundSwitch::press(Scene scene) {
    // Stopping comes before the click, or the click would be cut off as well.
    if (variant(scene).stopEffectsFirst) KivSound::stopAllEffects();
    KivSound::playEffect("other button.mp3");
    if (sound_flag == 1) {
        sound_flag = 0;
    } else if (sound_flag == 0) {
        sound_flag = 1;
    }
    applyVolumes(scene);
    return image(scene);
}
