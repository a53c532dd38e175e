// What recording a session costs a frame: the clock's reading, the input
// found waiting, and the logic ticks of a frame at 60 frames a second, one
// in every 200 of which writes a digest of a dump the size of the game's.
#include "Automation.h"
#include "Recording.h"
#include "platform/Files.h"
#include "platform/Platform.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A dump section about as large as the game's sections together: a few
// hundred fields, some of them long lists.
nlohmann::json GameSizedSection() {
    nlohmann::json section = nlohmann::json::object();
    for (int i = 0; i < 300; ++i) section["field" + std::to_string(i)] = i * 7;
    for (int i = 0; i < 20; ++i) {
        nlohmann::json list = nlohmann::json::array();
        for (int k = 0; k < 40; ++k) list.push_back("item " + std::to_string(k));
        section["list" + std::to_string(i)] = list;
    }
    return section;
}

void BM_RecordingFrame(benchmark::State& state) {
    const nlohmann::json section = GameSizedSection();
    Automation.AddDumpSection("Bench", [&] { return section; });
    const std::string folder = platform::MakeScratchFolder("pelmora-bench-");
    TRecording::Header header;
    header.frameMs = 1000.0 / 60.0;
    std::string error;
    if (folder.empty() || !Recording.Start(folder + "bench.txt", header, error)) {
        state.SkipWithError("cannot start a recording");
        return;
    }
    uint64_t reading = 1000;
    unsigned long long tick = 0;
    unsigned long long frame = 0;
    for (auto _ : state) {
        Recording.Clock(reading += 16);
        Recording.InputDrained();
        // 200 ticks a second at 60 frames a second.
        const int ticks = frame++ % 3 == 0 ? 4 : 3;
        for (int i = 0; i < ticks; ++i) Recording.AfterTick(++tick);
    }
    Recording.Finish("quit");
    Automation.RemoveDumpSection("Bench");
    platform::RemoveTree(folder);
}
BENCHMARK(BM_RecordingFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
