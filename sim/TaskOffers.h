#pragma once

#include "TaskFile.h"

#include <cstdint>
#include <memory>
#include <string>

// The listed tasks offered this turn, rebuilt by every pass of time, and the
// task the player is looking at or working on.
extern std::shared_ptr<TTaskMap> offeredbasictasks;
extern std::shared_ptr<TTaskMap> offeredpremiumtasks;
extern std::shared_ptr<TTaskMap> offeredprotasks;
extern uint16_t totalofferedbasictasks;
extern uint16_t totalofferedpremiumtasks;
extern uint16_t totalofferedprotasks;
extern std::shared_ptr<TTask> CurrentTask;

// The difficulty words, easiest first.
inline const std::string DIFFICULTY_WORTHLESS = "Super Easy";
inline const std::string DIFFICULTY_EASY = "Fairly Simple";
inline const std::string DIFFICULTY_NORMAL = "I Can Handle This";
inline const std::string DIFFICULTY_HARD = "This Might Be Hard";
inline const std::string DIFFICULTY_IMPOSSIBLE = "No Chance";
inline const std::string DIFFICULTY_NO_WORK = "Oh! Is It Coming That Soon?";

// Result types of a work turn or a deadline.
constexpr uint16_t RESULT_FINISHED = 0;
constexpr uint16_t RESULT_ON_SCHEDULE = 1;
constexpr uint16_t RESULT_BEHIND = 2;
constexpr uint16_t RESULT_FAR_BEHIND = 3;
constexpr uint16_t RESULT_DEADLINE = 4;
constexpr uint16_t RESULT_DEADLINE_NO_POINTS = 5;

int CreateOfferedBasicTaskList();
int CreateOfferedPremiumTaskList();
int CreateOfferedProTaskList();
// The three offered lists drawn again, basic, premium and professional.
void CreateOfferedTaskLists();

// The difficulty words of a task for the player's technical skill.
std::string RateTaskDifficulty(const TTask& task);
// turns / turnsneeded, 0 when either is 0.
float CalculateTimeRatio(float turns, float turnsneeded);

// Empties the offered lists and forgets the current task.
void ResetTaskOffers();
