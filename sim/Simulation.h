#pragma once

#include <cstdint>
#include <cstdio>

// Plays days of the game without screens, for balancing the content: the
// player reads her mail, works her most urgent current task, applies for
// the best paid job not rated hard, rests when worn out and sleeps every
// evening, through the operations the screens call (FileJobApplication,
// CollectMail and ReadNextLetter, ApplyWorkTurn, SleepRest, PassTheTime).
// Prints one line per day (day, money, statistics, tasks done) to out.
//
// Loads the content from the resource store (mounting the embedded pack when
// the store does not hold it yet). The platform should run headless: the
// random draws reseed from the millisecond clock, and only the virtual clock
// makes a run repeat exactly for the same seed.
// Returns 0, or 1 when the content cannot be found (a line says why).
int RunSimulation(int days, uint32_t seed, std::FILE* out);
