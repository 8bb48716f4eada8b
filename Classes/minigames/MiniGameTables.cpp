// The six minigames' rows of the frame table: each names what its game does otherwise than the
// defaults of MiniGameTable.
#include "minigames/MiniGameTable.h"

#include "shell/StoredKeys.h"

// The only row with a game-over sound, and the only one whose Quit shows no advert; its Back key
// keeps the default and does. Pausing stops the layer alone, not its children.
const MiniGameTable kFallDownFrame{
    .sceneName = "FallDown",
    .hintPicture = "Hint_FallDown.png",
    .helpKey = keys::FallDownHelp,
    .highScoreKey = keys::FallDownHighScore,
    .analyticsHit = "FallDown",
    .pauseTouch = MiniGamePauseTouch::Ended,
    .pauseScope = MiniGamePauseScope::Layer,
    .quitAdvert = false,
    .gameOverSound = "character fall on floor.mp3",
};

// A tilt game: the accelerometer goes off on pause and at game over, and Close or Restart turns it
// on again. Pausing also unschedules the clock, so Close has to schedule it at this row's 0.75 s,
// not at the default second.
const MiniGameTable kJumpingPigFrame{
    .sceneName = "JumpingPig_Playarea",
    .hintPicture = "Hint_Jumping Pig.png",
    .helpKey = keys::JumpingpigHelp,
    .highScoreKey = keys::JumpingPig_PlayareaHighScore,
    .analyticsHit = "Jumping_Pig",
    .clockInterval = 0.75f,  // so its 60 ticks last 45 s
    .score = MiniGameScoreStore::CurrentLevelScore,
    .scoreResetAtCreation = true,
    .pauseSound = false,
    .pauseUnschedulesClock = true,
    .pauseTurnsTiltOff = true,
    .restartTurnsTiltOn = true,
    .backEffects = MiniGameBackEffects::AfterPop,
    .clockEndResetsTicks = true,
    .gameOverTurnsTiltOff = true,
    .gameOverPausesChildren = true,
};

// Clock and score both live in shared globals. The score is cleared when the scene is made, while
// the ticks go back to 60 when the clock ends the game.
const MiniGameTable kBicycleFrame{
    .sceneName = "Bicycle_Playarea",
    .hintPicture = "Hint_Bycicle.png",
    .helpKey = keys::BicycleHelp,
    .highScoreKey = keys::PlayareaHighScore,
    .analyticsHit = "Bicycle_Area",
    .ticks = MiniGameTicksStore::VarTimer,
    .score = MiniGameScoreStore::CurrentLevelScore,
    .scoreResetAtCreation = true,
    .labelsShowStoredValues = true,
    .hud = kBicycleHud,
    .pauseUnschedulesClock = true,
    .backAdvert = false,
    .clockEndResetsTicks = true,
};

// Ticks and score keep the default Member store, so this game shares neither with another scene.
const MiniGameTable kBubbleShooterFrame{
    .sceneName = "Bubblel_Shooter",
    .hintPicture = "Hint_BaloonHit.png",
    .helpKey = keys::BubbleHelp,
    .highScoreKey = keys::BubbleShooterHighScore,
    .analyticsHit = "Bubble_Shooter",
    .backEffects = MiniGameBackEffects::Never,
    .clockEnd = MiniGameClockEnd::StopEverything,
    .gameOverPausesChildren = true,
};

// With a pause scope of Nothing, unscheduling the clock is what stops the time during a pause.
// Because clock and score outlive the scene, Restart, Quit and Back must set them back to 60 and
// 0, or the next game would go on from the old values.
const MiniGameTable kSumOnFrame{
    .sceneName = "SumOn_Playarea",
    .hintPicture = "Hint_Sumon.png",
    .helpKey = keys::SumOnHelp,
    .highScoreKey = keys::SumOn_PlayareaHighScore,
    .analyticsHit = "Sum_on_playarea",
    .ticks = MiniGameTicksStore::VarTimer,
    .score = MiniGameScoreStore::VarScore,  // not reset at creation: it carries over to the next board
    .labelsShowStoredValues = true,
    .pauseScope = MiniGamePauseScope::Nothing,
    .pauseUnschedulesClock = true,
    .restartClearsKey = keys::isRestartSumGame,
    .leaveResetsSharedGlobals = true,
    .clockEndResetsTicks = true,
};

const MiniGameTable kShootTheJellyFrame{
    .sceneName = "ShootTheJelly_Playarea",
    .hintPicture = "Hint_ShootTheJellys.png",
    .hintExtraScale = 0.4f,
    .helpKey = keys::ShootJellyHelp,
    .highScoreKey = keys::ShootTheJellyHighScore,
    .analyticsHit = "Shoot_the_Jelly",
    .pauseTouch = MiniGamePauseTouch::Ended,
    .clockEnd = MiniGameClockEnd::StopEverything,  // the game also hides every jelly (onClockEnd)
};

// The index is the picker's button tag minus 51: SumOn, tag 55, is entry 4. Keep the two orders in
// step.
const MiniGameTable* const kMiniGameFrames[6] = {&kFallDownFrame,      &kJumpingPigFrame, &kBicycleFrame,
                                                 &kBubbleShooterFrame, &kSumOnFrame,      &kShootTheJellyFrame};
