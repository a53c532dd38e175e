// The simulation's cost: one pass of time with full task lists (it rebuilds
// the three offered lists), and a thousand simulated days of the headless
// balancing run over the stand-in pack.
#include "PassTheTime.h"
#include "Player.h"
#include "SimData.h"
#include "SimLog.h"
#include "Simulation.h"
#include "TaskOffers.h"

#include "ContentData.h"
#include "ItmFile.h"
#include "TaskFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// Lists of the sizes the game ships: 20 basic, 10 premium, 10 professional
// and 29 personal tasks, and a hundred items.
void FillFullLists() {
    ResetContent();
    ResetSim();
    for (int i = 0; i < 100; ++i) {
        auto item = std::make_shared<TItem>();
        item->name = "Item " + std::to_string(i);
        (*itemmap)[item->name] = item;
    }
    const std::pair<std::shared_ptr<TTaskMap>, int> lists[4] = {
        {basictaskmap, 20}, {premiumtaskmap, 10}, {protaskmap, 10}, {personaltaskmap, 29}};
    int n = 0;
    for (const auto& [map, count] : lists) {
        for (int i = 0; i < count; ++i, ++n) {
            auto task = std::make_shared<TTask>();
            task->name = "Task " + std::to_string(n);
            task->hitpoints = static_cast<float>(50 + 10 * i);
            task->daystocomplete = static_cast<uint16_t>(2 + i % 7);
            task->chance_of_generation = static_cast<uint16_t>(40 + 3 * i);
            for (auto& line : task->description) line = "A line of description text.";
            (*map)[task->name] = task;
        }
    }
    Player->Init(0);
    int k = 0;
    for (auto& [name, task] : *Player->tasks) {
        if (k % 4 == 0) task->Activate(TTask::CURRENT);
        if (k % 4 == 1) task->Activate(TTask::PENDING);
        ++k;
    }
}

void BM_PassTheTime(benchmark::State& state) {
    FillFullLists();
    SimLog.Enabled = static_cast<int>(state.range(0));
    for (auto _ : state) {
        PassTheTime(0, 1);
        benchmark::DoNotOptimize(totalofferedbasictasks);
    }
    SimLog.Enabled = 1;
    ResetSim();
    ResetContent();
}
BENCHMARK(BM_PassTheTime)->Arg(0)->Arg(1)->ArgName("log");

void BM_ThousandDays(benchmark::State& state) {
    std::FILE* out = std::fopen("/dev/null", "w");
    for (auto _ : state) {
        if (RunSimulation(1000, 1, out) != 0) {
            state.SkipWithError("the simulation could not load the pack");
            break;
        }
    }
    std::fclose(out);
    ResetSim();
    ResetContent();
}
BENCHMARK(BM_ThousandDays)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
