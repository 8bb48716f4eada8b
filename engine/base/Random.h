#pragma once
// One seedable generator of uniform 32-bit numbers for the whole game.

#include <cstdint>

namespace engine::random {

void seed(uint64_t seed);
uint32_t next();
// a + next() mod (b - a + 1): the game's rule for random whole numbers in [a, b].
int between(int a, int b);
// Uniform in [0, 1).
float unit();
// Uniform in [-1, 1], for variances.
float minusOneToOne();

}  // namespace engine::random
