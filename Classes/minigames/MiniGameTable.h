#pragma once
// What differs between the six minigames' common frame (MiniGameFrame.h): one row per game,
// filled field by field with designated initializers in MiniGameTables.cpp. The frame's code
// runs once for all six and reads its row wherever the games differ.

#include "engine/base/Types.h"

// The heads-up display's design points (before the design-point conversion).
struct MiniGameHudLayout {
    engine::Vec2 topPanel;
    engine::Vec2 pauseButton;
    engine::Vec2 clockPanel;
    engine::Vec2 ticksLabel;
    engine::Vec2 scorePanel;
    engine::Vec2 scoreHeading;
    engine::Vec2 scoreLabel;
};

// Where a number of the frame lives: a member of the game layer, or one of the shared globals
// (which is how SumOn carries its clock and score into the next board's scene).
enum class MiniGameTicksStore { Member, VarTimer };
enum class MiniGameScoreStore { Member, CurrentLevelScore, VarScore };

// Which touch phase tests the pause button (MiniGameFrame's default touch handlers).
enum class MiniGamePauseTouch { Began, Ended };

// What a press on the pause button stops (and Close resumes).
enum class MiniGamePauseScope {
    Nothing,           // nothing is paused (the clock may still be unscheduled)
    Layer,             // the game layer's own timers and actions
    LayerAndChildren,  // the game layer's and those of each of its children
};

// What the end of the clock stops before the game-over panel.
enum class MiniGameClockEnd {
    PauseLayer,      // the game layer's timers and actions are paused
    StopEverything,  // the layer and its children are paused, and every timer and the per-frame
                     // update of the layer are removed
};

// When the Back key stops the sound effects.
enum class MiniGameBackEffects { BeforePop, AfterPop, Never };

struct MiniGameTable {
    // The game's scene class, as the scene registry and the trace name it ("FallDown").
    const char* sceneName;

    // --- hint, stored keys, analytics ---
    const char* hintPicture;
    float hintExtraScale;  // the hint item's scale is (sx + this, sy + this)
    const char* helpKey;
    const char* highScoreKey;
    const char* analyticsHit;

    // --- clock and score ---
    float clockInterval;  // seconds per tick; 60 ticks in all
    MiniGameTicksStore ticks;
    MiniGameScoreStore score;
    bool scoreResetAtCreation;       // the shared score global is set to 0 when the scene is made
    bool labelsShowStoredValues;     // first label texts: the values ("%d") instead of "60" / "00"
    MiniGameHudLayout hud;

    // --- pause ---
    MiniGamePauseTouch pauseTouch;
    bool pauseSound;                 // the pause button plays "Button_Sound_5.mp3"
    MiniGamePauseScope pauseScope;   // Close resumes the same
    bool pauseUnschedulesClock;      // Close schedules it again at clockInterval
    bool pauseTurnsTiltOff;          // Close turns the accelerometer on again

    // --- Restart, Quit, Back ---
    bool restartTurnsTiltOn;
    const char* restartClearsKey;    // a bool key stored false (and flushed) on Restart, or null
    bool leaveResetsSharedGlobals;   // Restart, Quit and Back set var_timer to 60 and var_score to 0
    bool quitAdvert;                 // Quit asks the host for a full-screen advert
    bool backAdvert;                 // the Back key asks the host for a full-screen advert
    MiniGameBackEffects backEffects;

    // --- clock end and game over ---
    MiniGameClockEnd clockEnd;
    bool clockEndResetsTicks;        // ticks left go back to 60 when the clock ends the game
    const char* gameOverSound;       // played first by the game over, or null
    bool gameOverTurnsTiltOff;
    bool gameOverPausesChildren;
};

// The standard heads-up layout, and the bicycle's, whose game layer is drawn at scale 0.85: every
// node 50 design units higher, the pause button at x 700, the clock panel at x 50 and the ticks
// label at x 140.
extern const MiniGameHudLayout kStandardHud;
extern const MiniGameHudLayout kBicycleHud;

// The six rows.
extern const MiniGameTable kFallDownFrame;
extern const MiniGameTable kJumpingPigFrame;
extern const MiniGameTable kBicycleFrame;
extern const MiniGameTable kBubbleShooterFrame;
extern const MiniGameTable kSumOnFrame;
extern const MiniGameTable kShootTheJellyFrame;

// All six, in the picker's order (FallDown, JumpingPig, Bicycle, balloon shooter, SumOn,
// ShootTheJelly).
extern const MiniGameTable* const kMiniGameFrames[6];
