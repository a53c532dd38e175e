// Drawing cost: one frame of 500 sprites with alpha, scale and rotation in
// the headless software renderer; and start-up: mounting the pack and
// filling a picture bank from it.
#include "Game.h"
#include "GameImage.h"
#include "ImageBank.h"
#include "Loaders.h"
#include "Sprite.h"
#include "platform/Display.h"
#include "platform/Picture.h"
#include "platform/Platform.h"
#include "platform/Store.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Brings up the headless platform and an 800x600 display, resets the framework and creates the
// game's fixed-rate logic. Both benchmarks draw and load into this state.
struct Headless {
    Headless() {
        platform::Options options;
        options.headless = true;
        platform::Init(options);
        platform::OpenDisplay(800, 600, false, 0);
        ResetFramework();
        Game->FixedRateLogic.Create();
    }
};

// A function-local static runs the set-up only on the first call, so running both benchmarks in
// one process initialises the platform once.
void EnsureHeadless() {
    static Headless headless;
}

void BM_Draw500Sprites(benchmark::State& state) {
    EnsureHeadless();
    // The picture is a 64x64 RGBA image with fixed red and blue, green stepping with the byte
    // offset, and alpha stepping by 4 from 0 to 252 along each row. Blending therefore meets many
    // alpha values.
    std::vector<unsigned char> rgba(64 * 64 * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = 240;
        rgba[i + 1] = static_cast<unsigned char>(i % 256);
        rgba[i + 2] = 120;
        rgba[i + 3] = static_cast<unsigned char>((i / 4) % 64 * 4);
    }
    auto image =
        TGameImage::CreateFromImage(platform::Picture::FromPixels(64, 64, rgba), "ball", 1);
    std::vector<std::shared_ptr<TSprite>> sprites;
    for (int i = 0; i < 500; ++i) {
        // The factors 37 and 53 spread the 500 sprites over the display; e.g. sprite 30 lands at
        // 1110 mod 800 = 310 and 1590 mod 600 = 390.
        auto s = TSprite::Create(image, static_cast<float>(i * 37 % 800),
                                 static_cast<float>(i * 53 % 600));
        // Alpha cycles from 0.5 to 0.9, scale from 0.5 to 1.25, and rotation moves in steps of 7
        // degrees, so neighbouring sprites draw differently.
        s->Alpha = 0.5f + static_cast<float>(i % 5) / 10.0f;
        s->SetScaleXY(0.5f + static_cast<float>(i % 4) / 4.0f, 0);
        s->Rotation = static_cast<float>(i * 7 % 360);
        sprites.push_back(s);
    }
    for (auto _ : state) {
        platform::Cls();
        platform::SetBlend(platform::Blend::Alpha);
        for (auto& s : sprites) s->Draw();
        platform::Flip(0);
    }
}
BENCHMARK(BM_Draw500Sprites)->Unit(benchmark::kMillisecond);

void BM_MountPackAndFillBank(benchmark::State& state) {
    EnsureHeadless();
    for (auto _ : state) {
        // The store is set up and torn down inside the loop, so each iteration times a cold mount
        // and a full fill of the bank.
        platform::StoreInit("bench");
        if (!platform::MountEmbeddedPack()) {
            state.SkipWithError("no embedded pack");
            break;
        }
        // Cleared before loading so the pictures counter reflects this iteration alone.
        ImageBank.Clear();
        ImageBank.SetPath("incbin::Data/graphics/");
        for (const auto& file : platform::StoreList("Data/graphics")) {
            ImageBank.Load(file, "", -1, 1);
        }
        benchmark::DoNotOptimize(ImageBank.Images.size());
        state.counters["pictures"] = static_cast<double>(ImageBank.Images.size());
        ImageBank.Clear();
        platform::StoreShutdown();
    }
}
BENCHMARK(BM_MountPackAndFillBank)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
