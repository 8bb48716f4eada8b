#pragma once
// What differs between the six minigames' common frame (MiniGameFrame.h): one row per game,
// filled with designated initializers in MiniGameTables.cpp, naming only what differs from the
// defaults below. The frame's code runs once for all six and reads its row where games differ.

#include <initializer_list>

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

// The standard heads-up layout, and the bicycle's, whose game layer is drawn at scale 0.85: every
// node 50 design units higher, the pause button at x 700, the clock panel at x 50 and the ticks
// label at x 140.
inline constexpr MiniGameHudLayout kStandardHud{
    .topPanel = {384, 950},
    .pauseButton = {650, 970},
    .clockPanel = {100, 970},
    .ticksLabel = {190, 966},
    .scorePanel = {384, 950},
    .scoreHeading = {384, 995},
    .scoreLabel = {384, 946},
};
inline constexpr MiniGameHudLayout kBicycleHud = [] {
    MiniGameHudLayout hud = kStandardHud;
    for (engine::Vec2* p : {&hud.topPanel, &hud.pauseButton, &hud.clockPanel, &hud.ticksLabel, &hud.scorePanel,
                            &hud.scoreHeading, &hud.scoreLabel}) {
        p->y += 50;
    }
    hud.pauseButton.x = 700;
    hud.clockPanel.x = 50;
    hud.ticksLabel.x = 140;
    return hud;
}();

// One game's row. The defaults are what most games do; a row names only where its game differs.
struct MiniGameTable {
    // The game's scene class, as the scene registry and the trace name it ("FallDown").
    const char* sceneName = nullptr;

    // --- hint, stored keys, analytics ---
    const char* hintPicture = nullptr;
    float hintExtraScale = 0.2f;  // the hint item's scale is (sx + this, sy + this)
    const char* helpKey = nullptr;
    const char* highScoreKey = nullptr;
    const char* analyticsHit = nullptr;

    // --- clock and score ---
    float clockInterval = 1.0f;  // seconds per tick; 60 ticks in all
    MiniGameTicksStore ticks = MiniGameTicksStore::Member;
    MiniGameScoreStore score = MiniGameScoreStore::Member;
    bool scoreResetAtCreation = false;    // the shared score global is set to 0 when the scene is made
    bool labelsShowStoredValues = false;  // first label texts: the values ("%d"), not "60" and "00"
    MiniGameHudLayout hud = kStandardHud;

    // --- pause ---
    MiniGamePauseTouch pauseTouch = MiniGamePauseTouch::Began;
    bool pauseSound = true;  // the pause button plays "Button_Sound_5.mp3"
    MiniGamePauseScope pauseScope = MiniGamePauseScope::LayerAndChildren;  // Close resumes the same
    bool pauseUnschedulesClock = false;  // Close schedules it again at clockInterval
    bool pauseTurnsTiltOff = false;      // Close turns the accelerometer on again

    // --- Restart, Quit, Back ---
    bool restartTurnsTiltOn = false;
    const char* restartClearsKey = nullptr;  // a bool key stored false (and flushed) on Restart
    bool leaveResetsSharedGlobals = false;   // Restart, Quit and Back: var_timer 60, var_score 0
    bool quitAdvert = true;                  // Quit asks the host for a full-screen advert
    bool backAdvert = true;                  // the Back key asks the host for a full-screen advert
    MiniGameBackEffects backEffects = MiniGameBackEffects::BeforePop;

    // --- clock end and game over ---
    MiniGameClockEnd clockEnd = MiniGameClockEnd::PauseLayer;
    bool clockEndResetsTicks = false;     // ticks left go back to 60 when the clock ends the game
    const char* gameOverSound = nullptr;  // played first by the game over
    bool gameOverTurnsTiltOff = false;
    bool gameOverPausesChildren = false;
};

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
