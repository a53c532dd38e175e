#include "WorkTurn.h"

#include "DressList.h"
#include "PassTheTime.h"
#include "Player.h"
#include "SimLog.h"
#include "TaskFile.h"
#include "TaskOffers.h"

#include <algorithm>
#include <cmath>

float WorkBarScale(double points, double hitpoints) {
    if (!(hitpoints > 0) || !(points > 0)) return 0.0f;
    return static_cast<float>(std::min(1.0, points / hitpoints));
}

int32_t ScaleWorkExperience(TTask& task, const TPlayer& player) {
    SimLog.Write("Entering TWorkResultScreen.ScaleExperience()");
    const int32_t skill = player.technicalskill;
    const double reward = skill == 0 ? 0.0 : static_cast<double>(task.hitpoints) / skill;
    task.techreward = std::max(0, static_cast<int32_t>(std::trunc(reward)));
    SimLog.Write("Exiting TWorkResultsScreen.ScaleExperience()");
    return task.techreward;
}

void ScaleRenown(TPlayer& player, const TTask& task) {
    if ((task.jobclass == TTask::BASIC && player.renown < 30) ||
        (task.jobclass == TTask::PREMIUM && player.renown < 70) || task.jobclass == TTask::PRO)
        ++player.renown;
    if (player.socialskill > 64) ++player.renown;
    player.renown = std::min(player.renown, player.maxrenown);
}

namespace {

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

void SetLines(TTask& task, std::initializer_list<const char*> lines) {
    for (auto& line : task.description) line.clear();
    size_t i = 0;
    for (const char* line : lines) task.description[i++] = line;
}

} // namespace

void GiveTaskReward(TPlayer& p, TTask& task) {
    p.money += task.rewardmoney[0];
    for (int k = 0; k < TTask::REWARD_SLOTS; ++k) {
        const auto slot = static_cast<size_t>(k);
        const std::string& itemName = task.rewarditems[0][slot];
        if (!itemName.empty()) {
            if (auto item = p.Item(itemName)) {
                item->count += task.rewarditemamounts[0][slot];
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
                item->count = std::clamp(item->count, 0, std::max(0, item->maxcount));
            }
        }
        const int32_t bonus = task.rewardstatbonuses[0][slot];
        switch (k) {
        case 0:
            ScaleWorkExperience(task, p);
            p.technicalskill =
                std::clamp(p.technicalskill + task.techreward, 0, std::max(0, p.maxtechnicalskill));
            p.CalculateTechnicalLevel();
            break;
        case 3:
            if (bonus != 0) {
                p.stress -= p.workstress + p.Outfit().stressbonus;
                p.stress = std::clamp(p.stress + bonus, 0, std::max(0, p.maxstress));
            }
            break;
        case 5:
            if (bonus != 0) {
                p.inspiration += 5 - p.Outfit().inspirationbonus;
                p.inspiration = std::clamp(p.inspiration + bonus, 0, std::max(0, p.maxinspiration));
            }
            break;
        case 7:
            p.renown += bonus;
            if (task.jobclass != TTask::PERSONAL) ScaleRenown(p, task);
            // A project's renown is held to the bounds and its level
            // recalculated like every other change of renown.
            p.renown = std::clamp(p.renown, 10, std::max(10, p.maxrenown));
            p.CalculateRenownLevel();
            break;
        default:
            break;
        }
    }
    SimLog.Write("Approaching TWorkResultScreen's rewardtask filter.");
    if (!task.rewardtask[0].empty() && personaltaskmap) {
        auto it = personaltaskmap->find(task.rewardtask[0]);
        if (it != personaltaskmap->end() && it->second) {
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
    const bool finished = p.WorkOnTask(task, night ? 1 : 0) == 1;
    if (finished) GiveTaskReward(p, *task);
    PassTheTime(0, 1);
    if (task->costcovered == 0 && task->cost > 0) {
        p.money -= task->cost;
        task->costcovered = 1;
    }
    return finished;
}
