#pragma once

#include <array>
#include <memory>

// The frame of a strip for an animation position: counter / length of the
// way through `frames` frames, ascending or descending, always within the
// strip (a counter before the start or past the end gives the first or last
// frame).
int AnimFrame(float counter, float length, int frames, int ascending);

// A phase timer: one or more phases of given lengths in ticks, counting down
// (or up when Reverse), with ratios and easing curves for what it drives.
class TAnimation {
public:
    static constexpr int MAX_PHASES = 50;

    int Active = 0;
    float Counter = 0;
    int CurrentPhase = 0;
    int Finished = 0;
    int TotalPhases = 1;
    int Cycle = 0;
    std::array<float, MAX_PHASES> Length{};
    int LeaveActive = 0;
    int Reverse = 0;

    static std::shared_ptr<TAnimation> Create(int lengthMs, int leaveActive, int reverse,
                                              int cycle);
    int AddPhase(int lengthMs);
    int Clear();
    int EndAnim();
    int GetAnimFrame(int frames) const;
    float GetRatio() const;
    float GetRatioSine() const;
    float GetRatioSine180() const;
    float GetRatioInv() const;
    float GetRatioInvSine() const;
    float GetRatioInvSine180() const;
    int Init(int lengthMs, int leaveActive, int reverse, int cycle);
    // Once per tick: 1 when a phase ended in this tick.
    int Manage();
    int Reset();
    int Start();
    int Stop();

private:
    float PhaseLength() const;
};
