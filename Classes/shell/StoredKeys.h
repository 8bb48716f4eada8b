#pragma once
// Every key of the stored-settings store, with its type and the value a read returns before the
// key was ever written. The game never stores strings or doubles and never deletes a key.

namespace keys {

// float, absent 0.0: the vertical scale every new scene gets (1.0 written at each launch).
inline constexpr char Scale_Ratio[] = "Scale_Ratio";
// bool, absent false: scenes pivot at their top edge (true, written at each launch) or bottom.
inline constexpr char Ad_Gravity_Bottom[] = "Ad_Gravity_Bottom";
// bool, absent false: the player chose a language inside the game.
inline constexpr char IsLocalAppLanguage[] = "IsLocalAppLanguage";
// int, absent 0: the chosen language index.
inline constexpr char MyMultiLanguageID[] = "MyMultiLanguageID";

// int, absent 0: best scores, rewritten only when beaten.
inline constexpr char PlayareaHighScore[] = "PlayareaHighScore";  // bicycle
inline constexpr char JumpingPig_PlayareaHighScore[] = "JumpingPig_PlayareaHighScore";
inline constexpr char FallDownHighScore[] = "FallDownHighScore";
inline constexpr char BubbleShooterHighScore[] = "BubbleShooterHighScore";
inline constexpr char ShootTheJellyHighScore[] = "ShootTheJellyHighScore";
inline constexpr char SumOn_PlayareaHighScore[] = "SumOn_PlayareaHighScore";

// bool, absent false: the minigame shows its help panel before its next start.
inline constexpr char BicycleHelp[] = "BicycleHelp";
inline constexpr char BubbleHelp[] = "BubbleHelp";
inline constexpr char FallDownHelp[] = "FallDownHelp";
inline constexpr char JumpingpigHelp[] = "JumpingpigHelp";
inline constexpr char ShootJellyHelp[] = "ShootJellyHelp";
inline constexpr char SumOnHelp[] = "SumOnHelp";

// int, absent 0: minigame 1..6 (falling, jumping pig, bicycle, balloon shooter, number sums,
// jelly shooting) was opened at least once.
inline constexpr char RemainingMiniGameToPlay_1[] = "RemainingMiniGameToPlay_1";
inline constexpr char RemainingMiniGameToPlay_2[] = "RemainingMiniGameToPlay_2";
inline constexpr char RemainingMiniGameToPlay_3[] = "RemainingMiniGameToPlay_3";
inline constexpr char RemainingMiniGameToPlay_4[] = "RemainingMiniGameToPlay_4";
inline constexpr char RemainingMiniGameToPlay_5[] = "RemainingMiniGameToPlay_5";
inline constexpr char RemainingMiniGameToPlay_6[] = "RemainingMiniGameToPlay_6";

// bool, absent false: the number-sums countdown has already run.
inline constexpr char isRestartSumGame[] = "isRestartSumGame";
// bool, absent false: a rewarded video is available (written by the host's callbacks).
inline constexpr char isAdColonyAdAvailable[] = "isAdColonyAdAvailable";

}  // namespace keys
