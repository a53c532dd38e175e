#include "Simulation.h"

#include "GameTime.h"
#include "PassTheTime.h"
#include "Player.h"
#include "SimData.h"
#include "SimLog.h"
#include "TaskOffers.h"

#include "ContentData.h"
#include "ItmFile.h"
#include "TaskFile.h"
#include "platform/Platform.h"
#include "platform/Store.h"

#include <algorithm>
#include <random>
#include <string>

namespace {

// Statistic index of the content's ten-entry arrays to the player's field.
int32_t* StatField(TPlayer& p, int index) {
    switch (index) {
    case 0:
        return &p.technicalskill;
    case 1:
        return &p.socialskill;
    case 2:
        return &p.Health;
    case 3:
        return &p.stress;
    case 5:
        return &p.inspiration;
    case 7:
        return &p.renown;
    default:
        return nullptr;
    }
}

int32_t StatMax(const TPlayer& p, int index) {
    switch (index) {
    case 0:
        return p.maxtechnicalskill;
    case 1:
        return p.maxsocialskill;
    case 2:
        return p.maxhealth;
    case 3:
        return p.maxstress;
    case 5:
        return p.maxinspiration;
    case 7:
        return p.maxrenown;
    default:
        return 0;
    }
}

// A stored requirement r: at least r for 0-999, exactly r - 1000 from 1000,
// at most -r when negative.
bool MeetsRequirement(int32_t value, int32_t r) {
    if (r < 0) return value <= -r;
    if (r >= 1000) return value == r - 1000;
    return value >= r;
}

bool Qualifies(TPlayer& p, const TTask& task, const std::array<int32_t, 10>& stats) {
    for (int i = 0; i < 10; ++i) {
        const int32_t* field = StatField(p, i);
        if (field && stats[i] != 0 && !MeetsRequirement(*field, stats[i])) return false;
    }
    if (!task.qualifying_item.empty()) {
        auto item = p.Item(task.qualifying_item);
        if (!item || item->count <= 0) return false;
    }
    return true;
}

// One simulated game: the policy and the steps the screens take around the
// simulation's operations (filing an application, the morning mail, paying
// a finished task, the rest of the sleep screen).
class TSimulatedGame {
public:
    TSimulatedGame(uint32_t seed, std::FILE* out) : clock_(seed), out_(out) {}

    void PlayDay() {
        const int doneBefore = tasksDone_;
        for (int turn = 0; turn < 2; ++turn) PlayTurn(turn);
        // The evening: sleep.
        PassMinutes();
        Rest();
        std::fprintf(out_,
                     "day %3d %-9s money %6d health %3d stress %3d inspiration %3d technical "
                     "%4d social %3d renown %3d mood %s current %d pending %d done %d (total %d, "
                     "missed %d)\n",
                     GameTime->day - 1, DayName().c_str(), Player->money, Player->Health,
                     Player->stress, Player->inspiration, Player->technicalskill,
                     Player->socialskill, Player->renown, Player->mood.c_str(), Player->totaltasks,
                     Player->totaljobapplications, tasksDone_ - doneBefore, tasksDone_, missed_);
    }

private:
    static constexpr int MAX_OPEN_JOBS = 3;
    static constexpr int REST_STRESS = 60;
    static constexpr int REST_HEALTH = 50;

    std::string DayName() const {
        const uint16_t yesterday = GameTime->dwe == 0 ? 6 : GameTime->dwe - 1;
        return GameTime->dayofweek[yesterday];
    }

    // Time the player spends on one activity moves the clock that every
    // random draw reseeds from.
    void PassMinutes() {
        std::uniform_int_distribution<int> ms(4000, 90000);
        platform::SetVirtualMillisecs(static_cast<double>(platform::Millisecs() + ms(clock_)));
    }

    void PlayTurn(int turn) {
        PassMinutes();
        if (GameTime->onturn == 0) ReadMail();
        Player->TallyTasks();
        Player->TallyJobApplications();
        const int open = Player->totaltasks + Player->totaljobapplications;
        if (Player->stress >= REST_STRESS || Player->Health < REST_HEALTH) {
            Rest();
        } else if (turn == 0 && open < MAX_OPEN_JOBS && Apply()) {
            PassTheTime(0, 1);
        } else if (auto task = MostUrgentTask()) {
            Work(task);
            PassTheTime(0, 1);
        } else if (open < MAX_OPEN_JOBS && Apply()) {
            PassTheTime(0, 1);
        } else {
            Rest();
        }
    }

    // The morning mail: answers to applications whose wait is over, and
    // tasks whose deadline came.
    void ReadMail() {
        for (auto& [name, task] : *Player->jobapplications) {
            if (task->ispending != 1 || task->responsewait < task->responsearrivetime) continue;
            platform::SeedRnd(static_cast<uint32_t>(platform::Millisecs()));
            const bool accepted = Qualifies(*Player, *task, task->acceptance_statistics) &&
                                  platform::Rand(1, 100) <= task->acceptance_chance;
            task->Deactivate(TTask::PENDING);
            if (accepted) task->Activate(TTask::CURRENT);
        }
        for (auto& [name, task] : *Player->tasks) {
            if (task->isworkingon != 1) continue;
            if (task->resulttype != RESULT_DEADLINE &&
                task->resulttype != RESULT_DEADLINE_NO_POINTS)
                continue;
            task->Deactivate(TTask::CURRENT);
            task->resulttype = 0;
            ++missed_;
        }
    }

    // Files an application for the best paid listed job she qualifies for
    // and can finish in time.
    bool Apply() {
        std::shared_ptr<TTask> best;
        const std::shared_ptr<TTaskMap> lists[3] = {
            offeredbasictasks, Player->has_premium_membership ? offeredpremiumtasks : nullptr,
            Player->has_professional_membership ? offeredprotasks : nullptr};
        for (const auto& list : lists) {
            if (!list) continue;
            for (const auto& [name, offer] : *list) {
                if (offer->rating == DIFFICULTY_IMPOSSIBLE || offer->rating == DIFFICULTY_HARD)
                    continue;
                if (!Qualifies(*Player, *offer, offer->qualifying_statistics)) continue;
                if (!best || offer->rewardmoney[0] > best->rewardmoney[0]) best = offer;
            }
        }
        if (!best) return false;
        auto it = Player->jobapplications->find(best->name);
        if (it == Player->jobapplications->end()) return false;
        TTask& application = *it->second;
        application.Activate(TTask::PENDING);
        application.responsewait = 0;
        platform::SeedRnd(static_cast<uint32_t>(platform::Millisecs()));
        application.responsearrivetime = static_cast<uint16_t>(platform::Rand(3, 6));
        return true;
    }

    std::shared_ptr<TTask> MostUrgentTask() const {
        std::shared_ptr<TTask> best;
        for (const auto& [name, task] : *Player->tasks) {
            if (task->isworkingon != 1) continue;
            if (!best || task->daystocomplete < best->daystocomplete) best = task;
        }
        return best;
    }

    void Work(const std::shared_ptr<TTask>& task) {
        CurrentTask = task;
        // The reward is read before the finished task is filed away.
        const TTask reward = *task;
        if (Player->WorkOnTask(task, 0) == 1) {
            Pay(reward);
            ++tasksDone_;
        }
        CurrentTask = nullptr;
    }

    void Pay(const TTask& task) {
        TPlayer& p = *Player;
        p.money += task.rewardmoney[0];
        for (int i = 0; i < 10; ++i) {
            int32_t* field = StatField(p, i);
            if (!field || task.rewardstatbonuses[0][i] == 0) continue;
            *field = std::clamp(*field + task.rewardstatbonuses[0][i], 0, StatMax(p, i));
        }
        for (int k = 0; k < TTask::REWARD_SLOTS; ++k) {
            const std::string& name = task.rewarditems[0][k];
            if (name.empty()) continue;
            if (auto item = p.Item(name)) item->count += task.rewarditemamounts[0][k];
        }
    }

    // The sleep screen's rest: less stress, a little health (more in the
    // pajamas), then the turn passes as sleep.
    void Rest() {
        TPlayer& p = *Player;
        p.stress -= 15;
        if (p.outfit && p.outfit->name == p.jammies) {
            p.stress += p.outfit->stressbonus;
            p.Health += p.outfit->healthbonus;
        }
        p.stress = std::min(p.stress, p.maxstress);
        if (p.stress < 1) p.stress = 0;
        p.Health = std::min(p.Health + 5, p.maxhealth);
        PassTheTime(1, 1);
    }

    std::mt19937 clock_;
    std::FILE* out_;
    int tasksDone_ = 0;
    int missed_ = 0;
};

bool LoadContent(std::FILE* out) {
    platform::StoreInit("pelmora");
    const std::string itm = ITM_FILE_PATH.substr(std::string("incbin::").size());
    if (!platform::StoreExists(itm)) platform::MountEmbeddedPack();
    for (const std::string* path :
         {&ITM_FILE_PATH, &TSK_BASIC_PATH, &TSK_PREMIUM_PATH, &TSK_PRO_PATH, &TSK_PERSONAL_PATH}) {
        if (!platform::StoreExists(*path)) {
            std::fprintf(out, "simulate: the content file %s is missing\n", path->c_str());
            return false;
        }
    }
    ResetContent();
    ItemFile->itm_addy = ITM_FILE_PATH;
    return ItemFile->LoadItmFile() == 0 && LoadTaskFiles() == 0;
}

} // namespace

int RunSimulation(int days, uint32_t seed, std::FILE* out) {
    if (!out) return 1;
    if (!LoadContent(out)) return 1;
    ResetSim();
    // The debug log would only churn through thousands of lines.
    SimLog.Enabled = 0;
    platform::SetVirtualMillisecs(1000.0 + seed % 100000);
    platform::SeedRnd(seed);
    Player->Init(0);
    CreateOfferedBasicTaskList();
    CreateOfferedPremiumTaskList();
    CreateOfferedProTaskList();
    TSimulatedGame game(seed, out);
    for (int d = 0; d < days; ++d) game.PlayDay();
    SimLog.Enabled = 1;
    return 0;
}
