// Headless speed: logic ticks per second of the real main loop (events,
// fixed-rate logic, fade, screen logic) with a full-screen picture and a
// translucent panel drawn every frame in the software renderer, as the
// end-to-end scripts run it.
#include "Game.h"
#include "GameImage.h"
#include "Screen.h"
#include "platform/Display.h"
#include "platform/Picture.h"
#include "platform/Platform.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

class TBenchScreen : public TScreen {
public:
    int Draw() override {
        TScreen::Draw();
        platform::SetBlend(platform::Blend::Alpha);
        platform::SetColor(40, 28, 30);
        platform::SetAlpha(0.8f);
        platform::DrawRect(150, 150, 500, 220, true);
        platform::SetAlpha(1.0f);
        platform::SetColor(255, 255, 255);
        return 0;
    }
};

void BM_HeadlessTicks(benchmark::State& state) {
    platform::Options options;
    options.headless = true;
    platform::Init(options);
    platform::OpenDisplay(800, 600, false, 0);
    ResetFramework();
    Game->FixedRateLogic.Create();
    std::vector<unsigned char> rgba(800 * 600 * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<unsigned char>(i * 31 % 251);
    TBenchScreen screen;
    screen.Image =
        TGameImage::CreateFromImage(platform::Picture::FromPixels(800, 600, rgba), "bench", 0);
    screen.CoreStart();
    Game->FixedRateLogic.Init();
    const auto start = Game->LogicTicks;
    for (auto _ : state) {
        Game->MainLogicLoop();
        Game->ScreenDraw();
    }
    state.counters["ticks/s"] = benchmark::Counter(static_cast<double>(Game->LogicTicks - start),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessTicks)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
