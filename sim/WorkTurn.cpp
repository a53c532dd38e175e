/*
 * Applies a turn of work on a task and pays a finished task's reward. ApplyWorkTurn makes the task
 * the global CurrentTask and lets the player's WorkOnTask add the points. When that reports
 * completion it calls GiveTaskReward, then passes one turn of time and charges a project's cost
 * once. GiveTaskReward walks the reward slots of set 0, using each slot index both for an item and
 * for a statistic bonus, and may attach a follow-up personal task from personaltaskmap.
 * WorkBarScale, ScaleWorkExperience and ScaleRenown hold the arithmetic of that reward and of the
 * work bar.
 */
#include "WorkTurn.h"

#include "DressList.h"
#include "PassTheTime.h"
#include "Player.h"
#include "PlayerChanges.h"
#include "SimLog.h"
#include "TaskFile.h"
#include "TaskOffers.h"

#include <algorithm>
#include <cmath>

// The negated tests also send a NaN to 0. Example: 30 points of 120 gives 0.25, and 200 of 100 is
// capped to 1.
float WorkBarScale(double points, double hitpoints) {
    if (!(hitpoints > 0) || !(points > 0)) return 0.0f;
    return static_cast<float>(std::min(1.0, points / hitpoints));
}

int32_t ScaleWorkExperience(TTask& task, const TPlayer& player) {
    SimLog.Write("Entering TWorkResultScreen.ScaleExperience()");
    const int32_t skill = player.technicalskill;
    // Example: 250 hitpoints at skill 60 gives 4.17, truncated to 4; a negative skill gives a
    // negative quotient that the max turns into 0.
    const double reward = skill == 0 ? 0.0 : static_cast<double>(task.hitpoints) / skill;
    task.techreward = std::max(0, static_cast<int32_t>(std::trunc(reward)));
    SimLog.Write("Exiting TWorkResultsScreen.ScaleExperience()");
    return task.techreward;
}

// Example: a basic job at renown 20 with social skill 70 adds 2, and at renown 30 it adds only the
// social point. The last call adds 0 and only applies the cap; TLevel::Keep is passed on every
// call here.
void ScaleRenown(TPlayer& player, const TTask& task) {
    if ((task.jobclass == TTask::BASIC && player.renown < 30) ||
        (task.jobclass == TTask::PREMIUM && player.renown < 70) || task.jobclass == TTask::PRO)
        ChangeStat(player, TStat::Renown, 1, Bounds::Unbounded, TLevel::Keep);
    if (player.socialskill > 64)
        ChangeStat(player, TStat::Renown, 1, Bounds::Unbounded, TLevel::Keep);
    ChangeStat(player, TStat::Renown, 0, Bounds::AtMostMax, TLevel::Keep);
}

namespace {

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// Every description line is cleared first, so lines past the ones given end up empty.
void SetLines(TTask& task, std::initializer_list<const char*> lines) {
    for (auto& line : task.description) line.clear();
    size_t i = 0;
    for (const char* line : lines) task.description[i++] = line;
}

} // namespace

void GiveTaskReward(TPlayer& p, TTask& task) {
    AddMoney(p, task.rewardmoney[0]);
    // The slot index k selects the item reward and the statistic bonus alike; the statistic a
    // bonus changes is fixed by k in the switch below, and slots not named there give no
    // statistic.
    for (int k = 0; k < TTask::REWARD_SLOTS; ++k) {
        const auto slot = static_cast<size_t>(k);
        const std::string& itemName = task.rewarditems[0][slot];
        if (!itemName.empty()) {
            // A reward item the player has no entry for is skipped without a message, while the
            // slot's statistic bonus below is still applied.
            if (auto item = p.Item(itemName)) {
                // Held to its range only after the follow-ups below.
                ChangeItemCount(*item, task.rewarditemamounts[0][slot], Bounds::Unbounded);
                SimLog.Write("Preparing to use CheckIfADress():");
                if (Contains(item->name, "Dress")) {
                    SimLog.Write("Calling Player.AddDressSet()");
                    p.wardrobe = UpdatePlayerWardrobe();
                    task.selectable = 0;
                }
                if (item->name == "Issue#6") {
                    task.selectable = 0;
                    task.active = 1;
                    SetLines(task, {"And that finishes my first series!",
                                    "I should go show it to Allen and",
                                    "everyone back at Artists' Alley./n",
                                    "What should I do after that, though?"});
                }
                if (item->name == "Book Complete") {
                    for (auto& line : task.description) line.clear();
                    p.DeactivatePersonalTask(task, task.description[0], task.description[1]);
                    SetLines(task,
                             {"It's done!/n", "Now I just need to work up the nerve",
                              "to show it to Justin. That shouldn't", "be too hard... right?"});
                }
                ChangeItemCount(*item, 0, Bounds::ZeroToMax);
            }
        }
        const int32_t bonus = task.rewardstatbonuses[0][slot];
        switch (k) {
        case 0:
            // Slot 0 does not read its bonus: the technical gain is the experience computed from
            // hitpoints and skill, also kept in techreward.
            ScaleWorkExperience(task, p);
            ChangeStat(p, TStat::Technical, task.techreward, Bounds::ZeroToMax);
            break;
        case 3:
            // A stress reward first takes back the turn's work stress.
            if (bonus != 0) {
                ChangeStat(p, TStat::Stress, -(int64_t(p.workstress) + p.Outfit().stressbonus),
                           Bounds::Unbounded);
                ChangeStat(p, TStat::Stress, bonus, Bounds::ZeroToMax);
            }
            break;
        case 5:
            if (bonus != 0) {
                ChangeStat(p, TStat::Inspiration, 5 - int64_t(p.Outfit().inspirationbonus),
                           Bounds::Unbounded);
                ChangeStat(p, TStat::Inspiration, bonus, Bounds::ZeroToMax);
            }
            break;
        case 7:
            ChangeStat(p, TStat::Renown, bonus, Bounds::Unbounded, TLevel::Keep);
            if (task.jobclass != TTask::PERSONAL) ScaleRenown(p, task);
            // A project's renown is held to the bounds and its level
            // recalculated like every other change of renown.
            ChangeStat(p, TStat::Renown, 0, Bounds::TenToMax);
            break;
        default:
            break;
        }
    }
    SimLog.Write("Approaching TWorkResultScreen's rewardtask filter.");
    // A missing personaltaskmap or an empty name skips this step; a name not in the map is logged
    // and nothing is added.
    if (!task.rewardtask[0].empty() && personaltaskmap) {
        auto it = personaltaskmap->find(task.rewardtask[0]);
        if (it != personaltaskmap->end() && it->second) {
            // The follow-up is activated as personal and assigned into the player's personal tasks
            // under its own name.
            auto next = CopyTask(it->second);
            next->Activate(TTask::PERSONAL);
            next->jobclass = TTask::PERSONAL;
            (*p.personaltasks)[next->name] = next;
        } else {
            SimLog.Write("GiveTaskReward(): " + task.rewardtask[0] + " not defined.");
        }
    }
    SimLog.Write("Cleared TWorkResultScreen's rewardtask filter.");
}

bool ApplyWorkTurn(const std::shared_ptr<TTask>& task, bool night) {
    if (!task || !Player) return false;
    TPlayer& p = *Player;
    CurrentTask = task;
    // WorkOnTask is given 1 at night and 0 by day; a result of 1 means the task was finished.
    const bool finished = p.WorkOnTask(task, night ? 1 : 0) == 1;
    if (finished) GiveTaskReward(p, *task);
    PassTheTime(0, 1);
    // costcovered guards the charge, so the cost is taken on the first turn applied to the task
    // whether or not it finished; a cost of 0 leaves the flag unset.
    if (task->costcovered == 0 && task->cost > 0) {
        AddMoney(p, -int64_t(task->cost));
        task->costcovered = 1;
    }
    return finished;
}
