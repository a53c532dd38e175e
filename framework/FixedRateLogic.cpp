/*
 * Measures each frame's length and turns it into a count of fixed logic ticks. Create sizes the
 * history and calls Init, which restarts timing. Calc is then called once per frame and leaves the
 * count in NumTicks and its whole part in current. Frame times are capped at Threshold, averaged
 * over up to HistorySizeMax recent frames after FirstMax unsmoothed ones, and divided by MS, the
 * length of one tick.
 */
#include "FixedRateLogic.h"

#include "Game.h"
#include "Replay.h"
#include "platform/Display.h"
#include "platform/Platform.h"

float Delta = 0.0f;

void TFixedRateLogic::Init() {
    CalcMS();
    LastTime = static_cast<double>(platform::Millisecs());
    NumTicks = 0;
    // A clock step back right after Init runs one tick.
    LastNumTicks = 1;
    SetDelta(1.0f);
    TTrackingVar::Init();
    // The next FirstMax frames use their own time, not the average.
    First = FirstMax;
}

void TFixedRateLogic::Create() {
    History.assign(static_cast<size_t>(HistorySizeMax), 0);
    HistorySize = 1;
    HistoryCounter = 0;
    Init();
}

void TFixedRateLogic::CalcMS() {
    const int whole = static_cast<int>(Framerate);
    // Uses the whole part of Framerate; a rate below 1 falls back to one tick per second.
    MS = whole > 0 ? 1000.0f / static_cast<float>(whole) : 1000.0f;
}

void TFixedRateLogic::SetThreshold(int ms) {
    Threshold = ms;
}

void TFixedRateLogic::Calc() {
    // Fast mode runs exactly one tick per frame, with no timing.
    if (Game && Game->Fast) {
        NumTicks = 1;
        current = static_cast<int>(NumTicks);
        return;
    }
    if (Game && platform::DisplayOpen()) {
        int wx = 0, wy = 0;
        MachineWindowPosition(wx, wy);
        if (wx != Game->WindowX || wy != Game->WindowY) {
            // The window was dragged, which blocked the loop.
            Init();
            Game->SetWindowCoords();
            Game->SetClientCoords();
        }
    }
    const double now = static_cast<double>(platform::Millisecs());
    if (now < LastTime) {
        // The clock went backwards: the previous count is repeated.
        NumTicks = LastNumTicks;
    } else {
        TmpMS = now - LastTime;
        // At Framerate 200, MS is 5: a 12 ms frame gives 2.4 ticks, and a 300 ms stall is cut to
        // 50 ms, i.e. 10 ticks.
        if (TmpMS > Threshold) TmpMS = Threshold;
        double avg = 0;
        if (First > 0) {
            First -= 1;
            avg = TmpMS;
        } else {
            if (History.size() < static_cast<size_t>(HistorySizeMax)) {
                // Grows History if it is shorter than HistorySizeMax, e.g. when Calc runs without
                // Create.
                History.resize(static_cast<size_t>(HistorySizeMax), 0);
            }
            History[static_cast<size_t>(HistoryCounter)] = static_cast<int>(TmpMS);
            double sum = 0;
            for (int i = 0; i < HistorySize; ++i) sum += History[static_cast<size_t>(i)];
            avg = sum / HistorySize;
            // The write slot moves on and wraps at the current size; while the history fills, the
            // size grows one ahead, so the counter first wraps once all HistorySizeMax slots are
            // used.
            HistoryCounter += 1;
            if (HistorySize < HistorySizeMax) HistorySize += 1;
            if (HistoryCounter >= HistorySize) HistoryCounter = 0;
        }
        if (JitterCorrection) {
            const bool vsync = Game && Game->VSync == 1;
            // With vsync, a frame more than 1 ms shorter than the average is taken as it is, so a
            // speed-up is not held back by slower frames in the history.
            if (IgnoreHistoryOnSpeedUp && vsync && TmpMS < avg - 1) avg = TmpMS;
            NumTicks = avg / MS;
        } else {
            NumTicks = TmpMS / MS;
        }
    }
    LastTime = now;
    LastNumTicks = NumTicks;
    if (NumTicks > maximum) maximum = static_cast<int>(NumTicks);
    current = static_cast<int>(NumTicks);
}

void TFixedRateLogic::SetDelta(float delta) {
    FullDelta = delta;
    // Delta, the global read during a tick, is scaled by DeltaMultiplier; FullDelta keeps the
    // unscaled value.
    Delta = delta * DeltaMultiplier;
}

void TFixedRateLogic::SetDefaultFramerate(int rate) {
    FramerateDefault = rate;
    Framerate = static_cast<float>(rate);
}

void TFixedRateLogic::HistoryClear() {
    // Zeros only the slots in use and stays within the vector's size, so it also works before
    // Create allocates History.
    for (int i = 0; i < HistorySize && i < static_cast<int>(History.size()); ++i) {
        History[static_cast<size_t>(i)] = 0;
    }
    HistorySize = 1;
    HistoryCounter = 0;
}
