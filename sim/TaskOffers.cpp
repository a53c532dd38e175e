#include "TaskOffers.h"

#include "Player.h"
#include "SimLog.h"

#include "ClockSeed.h"
#include "platform/Platform.h"

#include <vector>

std::shared_ptr<TTaskMap> offeredbasictasks = std::make_shared<TTaskMap>();
std::shared_ptr<TTaskMap> offeredpremiumtasks = std::make_shared<TTaskMap>();
std::shared_ptr<TTaskMap> offeredprotasks = std::make_shared<TTaskMap>();
uint16_t totalofferedbasictasks = 0;
uint16_t totalofferedpremiumtasks = 0;
uint16_t totalofferedprotasks = 0;
std::shared_ptr<TTask> CurrentTask;

namespace {

bool Flagged(const std::shared_ptr<TTaskMap>& map, const std::string& name, uint8_t TTask::*flag) {
    if (!map) return false;
    auto it = map->find(name);
    return it != map->end() && it->second && (*it->second).*flag == 1;
}

// Copies of tasks that left an offered list and that nothing else holds,
// kept per list: a new list fills them again in place, so a task's texts
// reuse their storage instead of being allocated anew on every pass of time.
using TSpareCopies = std::vector<std::shared_ptr<TTask>>;
TSpareCopies spareBasic, sparePremium, sparePro;

void KeepSpares(std::shared_ptr<TTaskMap> last, TSpareCopies& spares) {
    if (!last || last.use_count() != 1) return;
    for (auto& [name, task] : *last)
        if (task && task.use_count() == 1) spares.push_back(std::move(task));
}

std::shared_ptr<TTask> OfferedCopy(const std::shared_ptr<TTask>& definition, TSpareCopies& spares) {
    if (spares.empty()) return CopyTask(definition);
    auto copy = std::move(spares.back());
    spares.pop_back();
    CopyTaskInto(*copy, *definition);
    return copy;
}

// Rebuilds one offered list. The basic list asks the player's maps even
// when they are missing (a missing map offers everything).
int CreateOfferedList(const std::shared_ptr<TTaskMap>& source, std::shared_ptr<TTaskMap>& target,
                      uint16_t& total, TSpareCopies& spares, bool logInsertions) {
    KeepSpares(std::move(target), spares);
    target = std::make_shared<TTaskMap>();
    total = 0;
    if (!source) return 0;
    const auto playerTasks = Player ? Player->tasks : nullptr;
    const auto applications = Player ? Player->jobapplications : nullptr;
    // Every roll reseeds from the clock, so all rolls of one millisecond are
    // equal: the roll is drawn again only when the clock has moved, which
    // leaves the generator exactly as a reseed per roll would.
    bool rolled = false;
    uint64_t rollMs = 0;
    int r = 0;
    for (const auto& [key, definition] : *source) {
        // The copy carries the definition's name and chance, so the tests
        // are made on the definition and only offered tasks are copied.
        if (!definition || definition->name.empty()) continue;
        if (Flagged(playerTasks, definition->name, &TTask::isworkingon)) continue;
        if (Flagged(applications, definition->name, &TTask::ispending)) continue;
        const uint64_t now = SeedClockMs();
        if (!rolled || now != rollMs) {
            SeedFromClock(now);
            r = platform::Rand(1, 100);
            rolled = true;
            rollMs = now;
        }
        if (definition->chance_of_generation < r) continue;
        auto copy = OfferedCopy(definition, spares);
        copy->rating = RateTaskDifficulty(*copy);
        copy->acceptable = 1;
        const bool inserted = target->emplace(copy->name, copy).second;
        if (logInsertions) {
            SimLog.Write(copy->name + (inserted
                                           ? " successfully entered into offeredpremiumtasks."
                                           : " failed to be accepted by offeredpremiumtasks."));
        }
        if (inserted) total = static_cast<uint16_t>(total + 1);
    }
    return 0;
}

} // namespace

int CreateOfferedBasicTaskList() {
    SimLog.Write("beginning public function CreateOfferedBasicTaskList()");
    CreateOfferedList(basictaskmap, offeredbasictasks, totalofferedbasictasks, spareBasic, false);
    SimLog.Write("Exiting public function CreateOfferedBasicTaskList()");
    return 0;
}

int CreateOfferedPremiumTaskList() {
    SimLog.Write("beginning Public function CreateOfferedPremiumTaskList()");
    CreateOfferedList(premiumtaskmap, offeredpremiumtasks, totalofferedpremiumtasks, sparePremium,
                      true);
    SimLog.Write("Exiting Public Function CreateOfferedPremiumTaskList()");
    return 0;
}

int CreateOfferedProTaskList() {
    SimLog.Write("beginning public function CreateOfferedProTaskList()");
    CreateOfferedList(protaskmap, offeredprotasks, totalofferedprotasks, sparePro, false);
    SimLog.Write("ending pubic function CreateOfferedProTaskList()");
    return 0;
}

void CreateOfferedTaskLists() {
    CreateOfferedBasicTaskList();
    CreateOfferedPremiumTaskList();
    CreateOfferedProTaskList();
}

float CalculateTimeRatio(float turns, float turnsneeded) {
    if (turns == 0 || turnsneeded == 0) return 0;
    return turns / turnsneeded;
}

std::string RateTaskDifficulty(const TTask& task) {
    int32_t baseprogress = 0;
    if (Player) {
        Player->CalculateBaseProgress();
        baseprogress = Player->baseprogress;
    }
    if (task.hitpoints == 0) return DIFFICULTY_NO_WORK;
    // ratio = 2 x days / (hitpoints / baseprogress) = 2 x days x baseprogress
    // / hitpoints, compared with the thresholds exactly (in hundredths), so
    // a ratio of exactly 0.51 or 0.86 takes the easier word.
    double num = 2.0 * static_cast<double>(task.daystocomplete) * baseprogress * 100.0;
    double den = task.hitpoints;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    if (num >= 300.0 * den) return DIFFICULTY_WORTHLESS;
    if (num >= 160.0 * den) return DIFFICULTY_EASY;
    if (num >= 86.0 * den) return DIFFICULTY_NORMAL;
    if (num >= 51.0 * den) return DIFFICULTY_HARD;
    return DIFFICULTY_IMPOSSIBLE;
}

void ResetTaskOffers() {
    offeredbasictasks = std::make_shared<TTaskMap>();
    offeredpremiumtasks = std::make_shared<TTaskMap>();
    offeredprotasks = std::make_shared<TTaskMap>();
    totalofferedbasictasks = 0;
    totalofferedpremiumtasks = 0;
    totalofferedprotasks = 0;
    CurrentTask = nullptr;
    for (TSpareCopies* spares : {&spareBasic, &sparePremium, &sparePro}) spares->clear();
}
