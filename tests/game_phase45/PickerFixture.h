#pragma once
// The story's last two phases, each opened the way a child reaches it: by the phase picker.
#include "support/GameFixture.h"

template <class PhaseT>
class PickerFixture : public GameFixture {
protected:
    static constexpr double kPickerOpensPhase = 2.3;  // the picker opens the phase 2.2 s after it appears

    // The picker after the phase `finished` (View_No), then the phase it opens.
    void openFromPicker(int finished, const char* phase) {
        View_No = finished;
        launch("LevelScreen");
        harness.wait(kPickerOpensPhase);
        ASSERT_EQ(sceneName(), phase);
        p = layer<PhaseT>();
        ASSERT_NE(p, nullptr);
    }
    PhaseT* p = nullptr;
};
