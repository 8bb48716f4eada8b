#pragma once
// The background music: a music-box arrangement of "Twinkle, Twinkle, Little Star" (a
// traditional melody, public domain) that loops without a gap.

#include "sound/Synth.h"

namespace assetgen::sound {

// `beatSeconds` is the length of a quarter note; the loop is 48 beats long.
Buffer musicBoxLullaby(double beatSeconds);

}  // namespace assetgen::sound
