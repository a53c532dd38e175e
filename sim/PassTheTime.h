#pragma once

#include <cstdint>

// The step of game time that ends every activity: passes a turn, ages the
// pending applications, refreshes the offered lists and, after the evening
// turn, rolls the day and applies its changes to the player. slept is 1 for
// sleep; outing is 1 for every caller of the game.
int PassTheTime(uint16_t slept, uint8_t outing);
// Advances the deadlines of the player's current tasks by n days; a deadline
// that comes marks the task's result (4 with work left, 5 for a task of no
// work points).
int UpdateDeadLines(uint16_t n);
// One turn more of waiting for each pending application still waiting.
int UpdateApplicationWait();
// A day that ended while the player was not asleep.
int NightOutEffects();

// The turns a phone call takes, in the call's own loop: each passes a turn,
// ages the applications and refreshes the offers; a day that ends rolls the
// calendar and the deadlines, counts down to the next call and dresses her
// in her last dress again. No pajamas, night out or dress bonus here.
void PhoneCallTurns(int32_t turns);
