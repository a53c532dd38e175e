#pragma once

#include <cstdint>

// The one place the random generator is seeded from the game's clock. The
// rules reseed before most rolls, so every roll made within one
// millisecond of that clock is the same. The clock is the platform's
// millisecond clock: the real clock in a window, and in a headless run the
// virtual clock, which advances a fixed step per presented frame, so a
// headless run (and a replay that restores this clock) repeats exactly.

// The clock reading a seed is taken from, in milliseconds.
uint64_t SeedClockMs();

// Seeds the generator with a reading of that clock.
void SeedFromClock(uint64_t clockMs);

// Seeds the generator with the clock as it reads now.
void ReseedFromClock();
