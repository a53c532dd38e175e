#include "SplashScreen.h"

#include "Automation.h"
#include "Game.h"
#include "GameImage.h"
#include "Input.h"
#include "Loaders.h"
#include "SimLog.h"
#include "platform/Display.h"
#include "platform/Events.h"
#include "platform/Platform.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>

TSplashScreen::TRun TSplashScreen::LastRun;

namespace {

// Alpha steps of 0.01 summed in floats stop a hair short of 1 and of 0.
constexpr float kAlphaEpsilon = 1e-4f;

} // namespace

int TSplashScreen::Load(int doDistributorImage) {
    dodistributorimage = static_cast<uint8_t>(doDistributorImage);
    Image = LoadGameImageOrStop("incbin::Data/graphics/KVO.jpg", 0, 1);
    blackalpha = 0;
    SetupFadeToBlack();
    holdduration = 3000.0f * fpms / mpf;
    maintimer = static_cast<double>(platform::Millisecs());
    UsePlatformInput = 1;
    Game->SetDriver(1);
    return 0;
}

int TSplashScreen::SetupFadeToBlack() {
    blackdelta = 0.01f;
    return 0;
}

int TSplashScreen::TimerLogic() {
    const double now = static_cast<double>(platform::Millisecs());
    if (now + 100.0 < maintimer) {
        maintimer = now;
        return 1;
    }
    if (now - maintimer < mpf) return 0;
    const double due = std::floor((now - maintimer) / mpf);
    if (due > kMaxCatchUpSteps) {
        maintimer = now;
        return kMaxCatchUpSteps;
    }
    // The remainder stays on the clock, so the splash lasts as long at any
    // frame rate.
    maintimer += due * mpf;
    return static_cast<int>(due);
}

int TSplashScreen::Logic() {
    ++LastRun.steps;
    if (skipsplash) {
        blackalpha = 0;
        return 1;
    }
    if (onphase == 0) {
        blackalpha += blackdelta;
        if (blackalpha >= 1.0f - kAlphaEpsilon) {
            blackalpha = 1.0f;
            blackdelta = -blackdelta;
            SimLog.Write("blackdelta = " + std::to_string(blackdelta));
            onphase = 1;
        }
    } else if (onphase == 1) {
        holdtimer += 1;
        if (static_cast<float>(holdtimer) >= holdduration) onphase = 2;
    } else {
        blackalpha += blackdelta;
        if (blackalpha <= kAlphaEpsilon) {
            blackalpha = 0;
            // A second showing of the same picture when asked for.
            if (dodistributorimage && rounds_ == 0) {
                rounds_ = 1;
                onphase = 0;
                holdtimer = 0;
                SetupFadeToBlack();
                return 0;
            }
            return 1;
        }
    }
    return 0;
}

int TSplashScreen::Draw() {
    // The picture is opaque and fades over black, so darkening it gives the
    // same pixels as blending it, at a fraction of the cost.
    platform::SetBlend(platform::Blend::Solid);
    platform::Cls();
    const int shade = static_cast<int>(std::lround(std::clamp(blackalpha, 0.0f, 1.0f) * 255.0f));
    platform::SetColor(shade, shade, shade);
    if (Image) Image->Draw(400, 300);
    platform::SetColor(255, 255, 255);
    platform::SetBlend(platform::Blend::Alpha);
    platform::Flip(FlipSync);
    return 0;
}

bool TSplashScreen::SkipInput() {
    const TMousePointer& m = Game->Mouse;
    const bool mouse = m.b1 || m.b2 || m.h1 || m.h2;
    const bool keys = KeyDown(13) || KeyDown(32) || KeyHitCounts[13] > 0 || KeyHitCounts[32] > 0;
    return mouse || keys;
}

int TSplashScreen::RunSplashScreens() {
    LastRun = TRun{};
    LastRun.shown = 1;
    const double start = static_cast<double>(platform::Millisecs());
    FlushKeysAndMouse();
    int finished = 0;
    while (!finished) {
        if (BeforeFrame && !BeforeFrame()) break;
        // Presses stay counted until the splash ends, so a tap between two
        // passes still skips it.
        Game->DoPeekEvent();
        // A close request ends the splash; the main loop then quits.
        if (SkipInput() || Game->TerminatedEvent) skipsplash = 1;
        for (int due = TimerLogic(); due > 0 && !finished; --due) {
            // Steps count as logic ticks, so a script's "ticks" waits here too.
            ++Game->LogicTicks;
            finished = Logic();
        }
        Draw();
    }
    LastRun.skipped = skipsplash;
    LastRun.milliseconds = static_cast<double>(platform::Millisecs()) - start;
    FlushMouse();
    UsePlatformInput = 0;
    platform::FlushEvents();
    FlushKeys();
    return 0;
}

void RegisterSplashDump(TAutomation& automation) {
    automation.AddDumpSection("Splash", [] {
        const auto& r = TSplashScreen::LastRun;
        return nlohmann::json{{"shown", r.shown},
                              {"skipped", r.skipped},
                              {"steps", r.steps},
                              {"milliseconds", r.milliseconds}};
    });
}
