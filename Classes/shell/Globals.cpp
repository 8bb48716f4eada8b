#include "shell/Globals.h"

int LanguageID = 10;
int sound_flag = 1;
int Character_Selected = 1;
int Which_Phase = 0;
int View_No = 0;
int isOpenMore = 0;
int isLangOpen = 0;

engine::WeakPtr<engine::Layer> lang;
engine::WeakPtr<engine::Layer> miniGame;
engine::WeakPtr<engine::Layer> miniGame1;
engine::WeakPtr<engine::Layer> miniGame2;
engine::WeakPtr<engine::Layer> miniGame3;
engine::WeakPtr<engine::Layer> miniGame4;
engine::WeakPtr<engine::Layer> miniGame5;
engine::WeakPtr<engine::Layer> miniGame_paint;

int Current_Level_Score = 0;
int var_score = 0;
int var_timer = 60;
int var_type = 1;
float HurdlePosInterval = 0.0f;
int I5_Height = 0;
int I5 = 0;
int isIphone5 = 0;

std::atomic<float> ScalePixels{100.0f};
std::atomic<bool> IsScaleWithAnimation{false};

namespace globals {

void resetAll() {
    LanguageID = 10;
    sound_flag = 1;
    Character_Selected = 1;
    Which_Phase = 0;
    View_No = 0;
    isOpenMore = 0;
    isLangOpen = 0;
    for (auto* ref : {&lang, &miniGame, &miniGame1, &miniGame2, &miniGame3, &miniGame4, &miniGame5,
                      &miniGame_paint}) {
        ref->reset();
    }
    Current_Level_Score = 0;
    var_score = 0;
    var_timer = 60;
    var_type = 1;
    HurdlePosInterval = 0.0f;
    I5_Height = 0;
    I5 = 0;
    isIphone5 = 0;
    ScalePixels.store(100.0f);
    IsScaleWithAnimation.store(false);
}

}  // namespace globals
