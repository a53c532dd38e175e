#include "ClockSeed.h"

#include "platform/Platform.h"

uint64_t SeedClockMs() {
    return platform::Millisecs();
}

void SeedFromClock(uint64_t clockMs) {
    // The seed is the low 32 bits of the reading, so the sequence of seeds
    // wraps after 49.7 days of play, as the clock's own counter would.
    platform::SeedRnd(static_cast<uint32_t>(clockMs));
}

void ReseedFromClock() {
    SeedFromClock(SeedClockMs());
}
