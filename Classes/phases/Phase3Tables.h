#pragma once
// Phase 3's tool table: each tool's button, when it can be taken, its voice line and its take
// operation, in the order of the buttons.

#include "phases/Phase3.h"

namespace phase3 {

inline constexpr int kFirstOfItsBag = -1;

struct ToolRow {
    const char* button;               // the button's own picture
    int after = kFirstOfItsBag;       // the tool that must be done before this one can be taken
    bool onlyWhenIdle = true;         // not while the tool is out
    const char* voice = nullptr;      // said when the tool becomes the current one
    void (Phase3::*take)() = nullptr;
};

extern const ToolRow kToolRows[Phase3::kToolCount];

}  // namespace phase3
