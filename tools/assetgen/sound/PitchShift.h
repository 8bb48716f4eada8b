#pragma once
// The pitch of speech, shifted pitch-synchronously (TD-PSOLA).
//
// The shift moves the voice's pitch and keeps its formants and its timing: each glottal period
// is cut out with a window two periods wide and laid down again at the new period, so the
// vocal tract's resonances inside every period stay where they were. That is what keeps a
// lowered or raised voice sounding like a person rather than a tape played at another speed.

#include "sound/Synth.h"

namespace assetgen::sound {

// Shifts the pitch by `semitones` (positive raises it); the length stays the same.
void shiftPitch(Buffer& b, double semitones);

}  // namespace assetgen::sound
