// The shared globals and their initial values.

#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "shell/Globals.h"

// Every integer is first set to -7, which is none of the expected initial values (10, 1, 0 and
// 60), so a global that the reset forgets cannot pass by chance. A new global has to be added both
// to the lists that spoil the values and to those that check them.
TEST(Globals, ResetGivesEveryGlobalItsInitialValue) {
    for (int* value : {&LanguageID, &sound_flag, &Character_Selected, &Which_Phase, &View_No, &isOpenMore,
                       &isLangOpen, &Current_Level_Score, &var_score, &var_timer, &var_type, &I5_Height, &I5,
                       &isIphone5}) {
        *value = -7;
    }
    HurdlePosInterval = 123.5f;
    ScalePixels.store(3.0f);
    IsScaleWithAnimation.store(true);
    engine::RefPtr<engine::Layer> picker(engine::Layer::create());
    ASSERT_NE(picker.get(), nullptr);
    // picker holds its own reference across this drain, so the layer is still alive when the
    // globals take it below.
    engine::AutoreleasePool::instance().drain();
    for (auto* ref : {&lang, &miniGame, &miniGame1, &miniGame2, &miniGame3, &miniGame4, &miniGame5, &miniGame_paint}) {
        *ref = picker.get();
    }

    globals::resetAll();

    // The table copies the values as it is built, so it has to come after resetAll(); built
    // earlier it would hold the -7s.
    const std::pair<const char*, std::pair<int, int>> ints[] = {
        {"LanguageID", {LanguageID, 10}},
        {"sound_flag", {sound_flag, 1}},
        {"Character_Selected", {Character_Selected, 1}},
        {"Which_Phase", {Which_Phase, 0}},
        {"View_No", {View_No, 0}},
        {"isOpenMore", {isOpenMore, 0}},
        {"isLangOpen", {isLangOpen, 0}},
        {"Current_Level_Score", {Current_Level_Score, 0}},
        {"var_score", {var_score, 0}},
        {"var_timer", {var_timer, 60}},
        {"var_type", {var_type, 1}},
        {"I5_Height", {I5_Height, 0}},
        {"I5", {I5, 0}},
        {"isIphone5", {isIphone5, 0}},
    };
    for (const auto& [name, values] : ints) EXPECT_EQ(values.first, values.second) << name;
    EXPECT_FLOAT_EQ(HurdlePosInterval, 0.0f);
    EXPECT_FLOAT_EQ(ScalePixels.load(), 100.0f);
    EXPECT_FALSE(IsScaleWithAnimation.load());
    for (auto* ref : {&lang, &miniGame, &miniGame1, &miniGame2, &miniGame3, &miniGame4, &miniGame5, &miniGame_paint}) {
        EXPECT_EQ(ref->get(), nullptr);
    }
}
