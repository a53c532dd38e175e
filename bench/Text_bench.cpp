// Text cost per frame: measuring, wrapping and drawing a 27-line page of
// dialog text in the pack's dialog font, headless.
#include "BitmapFont.h"
#include "Fonts.h"
#include "Game.h"
#include "Label.h"
#include "Text.h"
#include "platform/Display.h"
#include "platform/Platform.h"
#include "platform/Store.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Builds 27 numbered lines of one sentence each, every one ending in a newline.
std::string Page() {
    std::string page;
    for (int i = 0; i < 27; ++i) {
        page += "Line " + std::to_string(i + 1) +
                ": the gallery owner taps the sketch and smiles, asking for two more.\n";
    }
    return page;
}

bool Setup() {
    platform::Options options;
    options.headless = true;
    platform::Init(options);
    platform::OpenDisplay(800, 600, false, 0);
    ResetFramework();
    Game->FixedRateLogic.Create();
    // Fonts are loaded only after both the store and the embedded pack are in place; false when
    // either fails.
    if (!platform::StoreInit("bench") || !platform::MountEmbeddedPack()) return false;
    LoadFonts();
    return true;
}

void BM_DialogPage(benchmark::State& state) {
    // The static runs Setup once per process, although the benchmark function is entered many
    // times.
    static const bool ready = Setup();
    if (!ready) {
        state.SkipWithError("no embedded pack");
        return;
    }
    const std::string page = Page();
    for (auto _ : state) {
        // Each iteration splits the page at its newlines, wraps it to 560 wide in the dialog font,
        // measures every wrapped line and draws them, all timed together.
        auto lines = WrapLines(SplitLines(page), 560, FontDialog16.get(), 1.0);
        double width = 0;
        for (const auto& line : lines) width += FontDialog16->StringWidth(line);
        benchmark::DoNotOptimize(width);
        FontDialog16->DrawStringArray(lines, 120, 40, 0, 0, 1, 1, 1, 19, 0);
        platform::Flip(0);
    }
}
BENCHMARK(BM_DialogPage)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
