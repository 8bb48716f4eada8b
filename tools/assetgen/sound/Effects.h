#pragma once
// The synthesised sound effects, by kind.

#include "sound/Synth.h"

#include <string>

namespace assetgen::sound {

struct EffectShape {
    std::string kind;
    unsigned seed = 1;     // noise seed and small variations between files of one kind
    double pitch = 1.0;    // frequency factor
};

// Synthesises the effect; throws for an unknown kind. Looping kinds come back already folded
// into a seamless loop.
Buffer synthesiseEffect(const EffectShape& shape);
bool effectLoops(const std::string& kind);

}  // namespace assetgen::sound
