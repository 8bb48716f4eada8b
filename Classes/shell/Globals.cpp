#include "shell/Globals.h"

// Every plain global with its initial value: the one list both the definitions and the reset
// are made from.
#define PAVOLUNE_PLAIN_GLOBALS(X)     \
    X(int, LanguageID, 10)            \
    X(int, sound_flag, 1)             \
    X(int, Character_Selected, 1)     \
    X(int, Which_Phase, 0)            \
    X(int, View_No, 0)                \
    X(int, isOpenMore, 0)             \
    X(int, isLangOpen, 0)             \
    X(int, Current_Level_Score, 0)    \
    X(int, var_score, 0)              \
    X(int, var_timer, 60)             \
    X(int, var_type, 1)               \
    X(float, HurdlePosInterval, 0.0f) \
    X(int, I5_Height, 0)              \
    X(int, I5, 0)                     \
    X(int, isIphone5, 0)

// The pickers opened over a scene; they start empty.
#define PAVOLUNE_PICKER_GLOBALS(X) \
    X(lang) X(miniGame) X(miniGame1) X(miniGame2) X(miniGame3) X(miniGame4) X(miniGame5) X(miniGame_paint)

#define PAVOLUNE_DEFINE_PLAIN(type, name, initial) type name = initial;
#define PAVOLUNE_DEFINE_PICKER(name) engine::WeakPtr<engine::Layer> name;
PAVOLUNE_PLAIN_GLOBALS(PAVOLUNE_DEFINE_PLAIN)
PAVOLUNE_PICKER_GLOBALS(PAVOLUNE_DEFINE_PICKER)
#undef PAVOLUNE_DEFINE_PLAIN
#undef PAVOLUNE_DEFINE_PICKER

// Written by the host's thread.
constexpr float kInitialScalePixels = 100.0f;
constexpr bool kInitialIsScaleWithAnimation = false;
std::atomic<float> ScalePixels{kInitialScalePixels};
std::atomic<bool> IsScaleWithAnimation{kInitialIsScaleWithAnimation};

namespace globals {

void resetAll() {
#define PAVOLUNE_RESET_PLAIN(type, name, initial) name = initial;
#define PAVOLUNE_RESET_PICKER(name) name.reset();
    PAVOLUNE_PLAIN_GLOBALS(PAVOLUNE_RESET_PLAIN)
    PAVOLUNE_PICKER_GLOBALS(PAVOLUNE_RESET_PICKER)
#undef PAVOLUNE_RESET_PLAIN
#undef PAVOLUNE_RESET_PICKER
    ScalePixels.store(kInitialScalePixels);
    IsScaleWithAnimation.store(kInitialIsScaleWithAnimation);
}

}  // namespace globals
