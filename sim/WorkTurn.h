#pragma once

#include <cstdint>
#include <memory>

class TPlayer;
class TTask;

// A turn of work on a task as the work screen applies it when it is left:
// the work points (doubled at night), the reward of a finished task, one
// turn of game time and a project's cost; and the rules of that reward.

// The share of a task's work done: points / hitpoints, 0 for a task of no
// work points, held to 0 ... 1.
float WorkBarScale(double points, double hitpoints);

// The experience a finished task gives: hitpoints / technical skill,
// truncated, at least 0 (0 for a technical skill of 0). Stored in the
// task's techreward.
int32_t ScaleWorkExperience(TTask& task, const TPlayer& player);

// The renown a finished job adds besides its own bonus: one point for a
// basic job below 30 renown, a premium job below 70, every professional
// job; one more with a social skill above 64; held to the maximum.
void ScaleRenown(TPlayer& player, const TTask& task);

// Pays the reward of a finished task (reward set 0): money, items, the
// statistics and a follow-up personal project.
void GiveTaskReward(TPlayer& player, TTask& task);

// Applies one turn of work on task (the global CurrentTask while it runs):
// the work points, at night doubled; a finished task's reward; one turn of
// game time; a project's cost, once. True when the task was finished.
bool ApplyWorkTurn(const std::shared_ptr<TTask>& task, bool night);
