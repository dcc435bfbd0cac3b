// SPDX-License-Identifier: MIT
#pragma once

// The process-wide random generator behind Random(n): a 32-bit linear congruential
// generator. Every TQuor reseeds it from the clock when it is created.

#include <cstdint>

namespace quor {

// Sets the seed from the time of day in universal time, in milliseconds since midnight.
void RandomizeFromClock();

void SetRandomSeed(uint32_t seed);
uint32_t RandomSeed();

// One draw: advances the seed and returns a value in 0 .. bound - 1 (0 for bound 0).
uint32_t RandomDraw(uint32_t bound);

}  // namespace quor
