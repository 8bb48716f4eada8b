#pragma once
// Every key of the stored-settings store, with its type and the value a read returns before the
// key was ever written. The game never stores strings or doubles and never deletes a key.

#include <array>
#include <string>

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
// "RemainingMiniGameToPlay_%d" for game 1..6.
inline std::string RemainingMiniGameToPlay(int game) {
    return "RemainingMiniGameToPlay_" + std::to_string(game);
}

// bool, absent false: the number-sums countdown has already run.
inline constexpr char isRestartSumGame[] = "isRestartSumGame";
// bool, absent false: a rewarded video is available (written by the host's callbacks).
inline constexpr char isAdColonyAdAvailable[] = "isAdColonyAdAvailable";

enum class Type { Bool, Int, Float };

struct KeyInfo {
    const char* key;
    Type type;
    // The read before any write: false, 0 or 0.0 for every key.
    float absent;
};

inline constexpr std::array<KeyInfo, 24> kAll = {{
    {Scale_Ratio, Type::Float, 0.0f},
    {Ad_Gravity_Bottom, Type::Bool, 0.0f},
    {IsLocalAppLanguage, Type::Bool, 0.0f},
    {MyMultiLanguageID, Type::Int, 0.0f},
    {PlayareaHighScore, Type::Int, 0.0f},
    {JumpingPig_PlayareaHighScore, Type::Int, 0.0f},
    {FallDownHighScore, Type::Int, 0.0f},
    {BubbleShooterHighScore, Type::Int, 0.0f},
    {ShootTheJellyHighScore, Type::Int, 0.0f},
    {SumOn_PlayareaHighScore, Type::Int, 0.0f},
    {BicycleHelp, Type::Bool, 0.0f},
    {BubbleHelp, Type::Bool, 0.0f},
    {FallDownHelp, Type::Bool, 0.0f},
    {JumpingpigHelp, Type::Bool, 0.0f},
    {ShootJellyHelp, Type::Bool, 0.0f},
    {SumOnHelp, Type::Bool, 0.0f},
    {RemainingMiniGameToPlay_1, Type::Int, 0.0f},
    {RemainingMiniGameToPlay_2, Type::Int, 0.0f},
    {RemainingMiniGameToPlay_3, Type::Int, 0.0f},
    {RemainingMiniGameToPlay_4, Type::Int, 0.0f},
    {RemainingMiniGameToPlay_5, Type::Int, 0.0f},
    {RemainingMiniGameToPlay_6, Type::Int, 0.0f},
    {isRestartSumGame, Type::Bool, 0.0f},
    {isAdColonyAdAvailable, Type::Bool, 0.0f},
}};

}  // namespace keys
