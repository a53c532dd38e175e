#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <memory>

class TAutomation;
class TGameImage;

// The picture shown once at start-up, before loading: it fades in, holds
// and fades out in a loop of its own (the main loop has not started yet),
// and a mouse button, Space or Enter ends it at once.
class TSplashScreen {
public:
    std::shared_ptr<TGameImage> Image;
    float framerate = 0;
    float blackalpha = 0;
    float blackdelta = 0;
    int holdtimer = 0;
    float holdduration = 0;
    int16_t onphase = 0;
    // Clock of the last step, in milliseconds.
    double maintimer = 0;
    uint8_t dodistributorimage = 0;
    uint8_t skipsplash = 0;
    float mpf = 5.0f;
    float fps = 200.0f;
    float fpms = 0.2f;

    // Steps a pass of the loop may catch up at most, so a stall (a window
    // dragged, a slow disk) does not end the splash in one frame.
    static constexpr int kMaxCatchUpSteps = 10;

    // Runs at the top of every pass of the loop; false ends the splash (the
    // program's script has failed).
    std::function<bool()> BeforeFrame;

    int Load(int doDistributorImage);
    // One step; 1 when the splash has finished.
    int Logic();
    int Draw();
    int SetupFadeToBlack();
    // The steps due since the last call: one per mpf milliseconds passed,
    // at most kMaxCatchUpSteps; one when the clock went back by more than
    // 100 ms.
    int TimerLogic();
    // Whether the input state holds a skip: mouse button 1 or 2, Space or
    // Enter held, or pressed since the last look.
    static bool SkipInput();
    // The loop: input, due steps, a frame; then the pointer's buttons are
    // forgotten and the event queue drained.
    int RunSplashScreens();

    // What the last run did, for the state dump.
    struct TRun {
        int shown = 0;
        int skipped = 0;
        int steps = 0;
        double milliseconds = 0;
    };
    static TRun LastRun;

private:
    int rounds_ = 0;
};

// Registers the "Splash" section of the state dump: whether the splash
// was shown, skipped, and its steps and milliseconds.
void RegisterSplashDump(TAutomation& automation);
