/*
 * Phase timers counted in logic ticks. Init or Create set the first phase and AddPhase appends
 * more, up to MAX_PHASES. Start arms the timer, and Manage, called once per tick, moves Counter by
 * Delta: down from the phase length, or up from 0 when Reverse. When a phase runs out, EndAnim
 * moves to the next phase, wraps when Cycle is set, or finishes. A finished timer either holds its
 * end value (LeaveActive) or goes inactive. The ratio and easing getters and AnimFrame all read
 * Counter against the current phase's length.
 */
#include "Animation.h"

#include "FixedRateLogic.h"
#include "Game.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;

} // namespace

// Example: counter 30 of length 100 with 4 frames gives 1.2, so frame 1 ascending; descending
// gives 4 × 0.7 = 2.8, so frame 2. A counter of 100 ascending gives 4, which is clamped to 3.
int AnimFrame(float counter, float length, int frames, int ascending) {
    if (frames <= 1 || length <= 0) return 0;
    const float c = counter / length;
    const float value =
        ascending ? c * static_cast<float>(frames) : static_cast<float>(frames) * (1.0f - c);
    const int frame = static_cast<int>(std::floor(value));
    return std::clamp(frame, 0, frames - 1);
}

std::shared_ptr<TAnimation> TAnimation::Create(int lengthMs, int leaveActive, int reverse,
                                               int cycle) {
    auto a = std::make_shared<TAnimation>();
    a->Init(lengthMs, leaveActive, reverse, cycle);
    return a;
}

int TAnimation::Init(int lengthMs, int leaveActive, int reverse, int cycle) {
    // Resets TotalPhases to 1, so any phases added earlier are dropped and must be added again
    // after Init.
    Length[0] = Game->CalcAnimLength(lengthMs);
    LeaveActive = leaveActive;
    Reverse = reverse;
    Cycle = cycle;
    CurrentPhase = 0;
    TotalPhases = 1;
    Finished = 0;
    return 0;
}

int TAnimation::AddPhase(int lengthMs) {
    if (TotalPhases >= MAX_PHASES) return 0;
    Length[static_cast<size_t>(TotalPhases)] = Game->CalcAnimLength(lengthMs);
    TotalPhases += 1;
    return 1;
}

float TAnimation::PhaseLength() const {
    return Length[static_cast<size_t>(std::clamp(CurrentPhase, 0, MAX_PHASES - 1))];
}

int TAnimation::Start() {
    if (Reverse) {
        Counter = 0;
    } else if (Counter <= 0) {
        Counter = Length[0];
    }
    CurrentPhase = 0;
    Active = 1;
    Finished = 0;
    return 0;
}

int TAnimation::Reset() {
    Counter = 0;
    return Start();
}

int TAnimation::Clear() {
    Active = 0;
    Counter = 0;
    CurrentPhase = 0;
    Finished = 0;
    TotalPhases = 1;
    return 0;
}

int TAnimation::Stop() {
    CurrentPhase = TotalPhases - 1;
    return EndAnim();
}

int TAnimation::Manage() {
    if (!Active) return 0;
    if (Reverse) {
        Counter += Delta;
        if (Counter > PhaseLength()) {
            EndAnim();
            return 1;
        }
    } else {
        Counter -= Delta;
        if (Counter <= 0) {
            EndAnim();
            return 1;
        }
    }
    return 0;
}

int TAnimation::EndAnim() {
    CurrentPhase += 1;
    if (CurrentPhase >= TotalPhases) {
        if (!Cycle) {
            Finished = 1;
            if (LeaveActive) {
                CurrentPhase = TotalPhases - 1;
                // Holding the end value keeps the ratios at their final value, 1 for Reverse and 0
                // for forward, while Active stays set.
                Counter = Reverse ? PhaseLength() : 0;
            } else {
                Active = 0;
                Counter = 0;
                CurrentPhase = 0;
            }
            return 1;
        }
        CurrentPhase = 0;
    }
    Counter = Reverse ? 0 : PhaseLength();
    return 0;
}

int TAnimation::GetAnimFrame(int frames) const {
    return AnimFrame(Counter, PhaseLength(), frames, Reverse);
}

float TAnimation::GetRatio() const {
    const float length = PhaseLength();
    // For a forward timer the ratio falls from 1 to 0, e.g. Counter 25 of 100 gives 0.25.
    return length > 0 ? Counter / length : 0.0f;
}

float TAnimation::GetRatioInv() const {
    return 1.0f - GetRatio();
}

float TAnimation::GetRatioSine() const {
    return std::sin(GetRatio() * 90.0f * kDegrees);
}

float TAnimation::GetRatioSine180() const {
    return std::sin(GetRatio() * 90.0f * kDegrees);
}

float TAnimation::GetRatioInvSine() const {
    return std::sin((1.0f - GetRatio()) * 90.0f * kDegrees);
}

float TAnimation::GetRatioInvSine180() const {
    // An S-curve on the inverse ratio: inverse 0 gives 0.5 + sin(−90°)/2 = 0, inverse 0.5 gives
    // 0.5, and inverse 1 gives 1.
    return 0.5f + std::sin((GetRatioInv() - 0.5f) * 180.0f * kDegrees) / 2.0f;
}
