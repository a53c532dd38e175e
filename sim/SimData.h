#pragma once

// The program-wide objects of the simulation together: the calendar, the
// play time, the player and her snapshot, the offered lists, the current
// task, the sale list, the hooks and the debug log.

// Makes every object new, so each test starts clean. The content maps are
// not touched (ResetContent does that).
void ResetSim();
