#pragma once
// The process-wide state the scenes share. Every variable starts with its initial value when the
// library is loaded and is never saved; a destroyed scene does not reset any of them.
//
// All of them belong to the game thread, except ScalePixels and IsScaleWithAnimation, which the
// host's view-scale call writes from the host's thread.

#include <atomic>

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"

// Current language index 0..10 (Chinese, French, German, Spanish, Russian, Korean, Japanese,
// Dutch, Arabic, Hindi, English). At launch it briefly holds the device language number instead,
// until the start screen maps it.
extern int LanguageID;  // initial 10
// 1 sound on, 0 sound off.
extern int sound_flag;  // initial 1
// The number in the character image names ("char%d_lips_17.png"); always 1.
extern int Character_Selected;  // initial 1
// 1 while the start screen is the scene underneath, 3 once a phase was entered.
extern int Which_Phase;  // initial 0
// The phase just finished, so the phase picker can move on to the next one.
extern int View_No;  // initial 0
// A minigame picker is open over the start screen, a phase or the portrait designer.
extern int isOpenMore;  // initial 0
// The language picker is open over the start screen.
extern int isLangOpen;  // initial 0

// The pickers opened over a scene, so that its Back key can remove them. Non-owning: they read
// null once the picker is destroyed with its scene.
extern engine::WeakPtr<engine::Layer> lang;            // language picker over the start screen
extern engine::WeakPtr<engine::Layer> miniGame;        // minigame picker over the start screen
extern engine::WeakPtr<engine::Layer> miniGame1;       // ... over Phase1
extern engine::WeakPtr<engine::Layer> miniGame2;       // ... over Phase2
extern engine::WeakPtr<engine::Layer> miniGame3;       // ... over Phase3
extern engine::WeakPtr<engine::Layer> miniGame4;       // ... over Phase4
extern engine::WeakPtr<engine::Layer> miniGame5;       // ... over Phase5
extern engine::WeakPtr<engine::Layer> miniGame_paint;  // ... over the portrait designer

// Score of the running bicycle or jumping-pig game.
extern int Current_Level_Score;  // initial 0
// Score of the running number-sums game.
extern int var_score;  // initial 0
// Seconds left in the running bicycle or number-sums game.
extern int var_timer;  // initial 60
// Number-sums layout type.
extern int var_type;  // initial 1
// The y coordinate at which the falling game creates its next row of hurdles.
extern float HurdlePosInterval;  // initial 0.0
// Vertical design offset; scenes set it to 0 when created, and it stays 0.
extern int I5_Height;  // initial 0
// Vertical offset of the minigame panels; always 0.
extern int I5;  // initial 0
// Tall-screen flag; never raised on this platform.
extern int isIphone5;  // initial 0

// The view scale the host sent (n + 1) and whether one was sent. Nothing reads them.
extern std::atomic<float> ScalePixels;           // initial 100.0
extern std::atomic<bool> IsScaleWithAnimation;  // initial false

namespace globals {
// Puts every global back to its initial value (for tests that start the game more than once in
// one process).
void resetAll();
}  // namespace globals
