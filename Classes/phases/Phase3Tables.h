#pragma once
// Phase 3's tool table: each tool's button, when it can be taken, its voice line and its take
// operation, in the order of the buttons.

#include "phases/Phase3.h"

namespace phase3 {

struct ToolRow {
    const char* button;   // the button's own picture
    int after;            // the tool that must be done before this one can be taken (-1: none)
    bool onlyWhenIdle;    // not while the tool is out (the injection and the blanket can be taken again)
    const char* voice;    // said when the tool becomes the current one (null: nothing)
    void (Phase3::*take)();
};

extern const ToolRow kToolRows[Phase3::kToolCount];

}  // namespace phase3
