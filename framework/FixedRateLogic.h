#pragma once

#include "TrackingVar.h"

#include <vector>

// The logic timer: how many fixed ticks are due this frame, smoothed over a
// history of recent frames and capped so that a stall never turns into a
// long burst of catch-up. `current` is the whole ticks of the last frame.
class TFixedRateLogic : public TTrackingVar {
public:
    int FramerateDefault = 200;
    float Framerate = 200.0f;
    double LastTime = 0;
    double TmpMS = 0;
    double NumTicks = 0;
    double LastNumTicks = 0;
    float MS = 0;
    float DeltaMultiplier = 1.0f;
    float FullDelta = 0;
    int Threshold = 50;
    int JitterCorrection = 1;
    int HistorySize = 1;
    int HistorySizeMax = 50;
    std::vector<int> History;
    int HistoryCounter = 0;
    int First = 0;
    int FirstMax = 5;
    int IgnoreHistoryOnSpeedUp = 1;

    // Re-times: the next frame measures from now, unsmoothed for a while.
    void Init();
    void Create();
    void CalcMS();
    void SetThreshold(int ms);
    // Measures the frame that just passed and sets NumTicks.
    void Calc();
    void SetDelta(float delta);
    void SetDefaultFramerate(int rate);
    void HistoryClear();
};

// Time scale of the logic tick being run.
extern float Delta;
