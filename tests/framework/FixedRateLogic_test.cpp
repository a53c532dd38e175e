/*
 * Checks the fixed-rate tick counter against a virtual clock. Each test frame moves the clock,
 * calls Calc and reads NumTicks, the number of 5 ms logic ticks that frame's time is worth. The
 * cases cover the raw, capped first frames after Create, the running average over a fifty-entry
 * history that follows, the vsync shortcut for quick frames, a clock that goes backwards, fast
 * mode and slow motion, and how SetDelta scales the global Delta.
 */
#include "FixedRateLogic.h"

#include "Game.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class FixedRateLogicTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetFramework();
        // The virtual clock must start where now_ starts, or the first frame's time would be off
        // by the gap.
        platform::SetVirtualMillisecs(10000);
        Game->FixedRateLogic.Create();
    }

    // Advances the clock by ms and measures one frame.
    double Frame(double ms) {
        now_ += ms;
        platform::SetVirtualMillisecs(now_);
        Game->FixedRateLogic.Calc();
        return Game->FixedRateLogic.NumTicks;
    }

    double now_ = 10000;
};

TEST_F(FixedRateLogicTest, DefaultsGiveFiveMillisecondTicks) {
    EXPECT_FLOAT_EQ(Game->FixedRateLogic.MS, 5.0f);
    EXPECT_EQ(Game->FixedRateLogic.First, 5);
}

TEST_F(FixedRateLogicTest, FirstFramesAreUnsmoothedAndCapped) {
    struct Case {
        double ms;
        double ticks;
    };
    // The first five frames after a re-time use the raw time, capped at 50.
    const std::vector<Case> cases = {{3, 0.6}, {10, 2.0}, {12, 2.4}, {2000, 10.0}, {50, 10.0}};
    // The 2000 ms frame is capped to 50 ms, so it gives 50 / 5 = 10 ticks rather than 400.
    for (const auto& c : cases) {
        EXPECT_NEAR(Frame(c.ms), c.ticks, 1e-9) << c.ms << " ms";
    }
}

TEST_F(FixedRateLogicTest, LaterFramesFollowTheRunningAverage) {
    for (int i = 0; i < 5; ++i) Frame(10);
    // History: 10, then 20 -> averages 10 / 2, then 15 / 5... without vsync.
    Game->VSync = 0;
    // The first five frames stay out of the history. It holds only 10 here (2 ticks), then 10 and
    // 20 (average 15, 3 ticks), then 10, 20 and 12 (average 14, 2.8 ticks).
    EXPECT_NEAR(Frame(10), 2.0, 1e-9);
    EXPECT_NEAR(Frame(20), 15.0 / 5.0, 1e-9);
    EXPECT_NEAR(Frame(12), (10 + 20 + 12) / 3.0 / 5.0, 1e-9);
}

TEST_F(FixedRateLogicTest, SpeedUpWithVSyncIgnoresTheHistory) {
    for (int i = 0; i < 5; ++i) Frame(10);
    Game->VSync = 1;
    Frame(20);
    Frame(20);
    // A frame clearly shorter than the average is taken as it is.
    EXPECT_NEAR(Frame(4), 4 / 5.0, 1e-9);
    Game->VSync = 0;
    // Without vsync the 4 ms frame is averaged with the longer frames before it, so it comes out
    // above 0.8 ticks.
    EXPECT_GT(Frame(4), 4 / 5.0);
}

TEST_F(FixedRateLogicTest, HistoryWrapsAtFiftyEntries) {
    auto& logic = Game->FixedRateLogic;
    for (int i = 0; i < 5; ++i) Frame(10);
    for (int i = 0; i < 60; ++i) Frame(10);
    EXPECT_EQ(logic.HistorySize, 50);
    EXPECT_LT(logic.HistoryCounter, 50);
    logic.HistoryClear();
    EXPECT_EQ(logic.HistorySize, 1);
    EXPECT_EQ(logic.HistoryCounter, 0);
}

TEST_F(FixedRateLogicTest, ClockGoingBackwardsRepeatsTheLastFrame) {
    Frame(15);
    now_ -= 100;
    platform::SetVirtualMillisecs(now_);
    Game->FixedRateLogic.Calc();
    // Going back 100 ms gives no new time, so NumTicks keeps the 3 ticks of the 15 ms frame.
    EXPECT_NEAR(Game->FixedRateLogic.NumTicks, 3.0, 1e-9);
}

TEST_F(FixedRateLogicTest, FastModeRunsOneTickPerFrame) {
    Game->FastOn();
    EXPECT_EQ(FlipSync, 0);
    EXPECT_DOUBLE_EQ(Frame(40), 1.0);
    EXPECT_DOUBLE_EQ(Frame(1), 1.0);
    Game->FastOff();
    EXPECT_EQ(FlipSync, 1);
}

TEST_F(FixedRateLogicTest, SlowMotionKeepsAnimationLengthsInRealTime) {
    EXPECT_FLOAT_EQ(Game->CalcAnimLength(1000), 200.0f);
    EXPECT_FLOAT_EQ(Game->CalcAnimLength(500), 100.0f);
    Game->SlowMotionOn();
    EXPECT_FLOAT_EQ(Game->FixedRateLogic.Framerate, 50.0f);
    EXPECT_FLOAT_EQ(Game->FixedRateLogic.MS, 20.0f);
    EXPECT_FLOAT_EQ(Game->CalcAnimLength(1000), 200.0f);
    // In slow motion a tick is 20 ms, yet animation lengths still count 5 ms units: 1000 ms is 200
    // either way.
    EXPECT_EQ(Game->CalcMilliSecsFromFrames(200), 1000);
    // 20 ms is one slow tick.
    EXPECT_NEAR(Frame(20), 1.0, 1e-9);
    Game->SlowMotionOff();
    EXPECT_FLOAT_EQ(Game->FixedRateLogic.MS, 5.0f);
    EXPECT_FLOAT_EQ(Game->CalcAnimLengthFromFloat(2.5f), 0.5f);
}

TEST_F(FixedRateLogicTest, SetDeltaScalesTheGlobalDelta) {
    auto& logic = Game->FixedRateLogic;
    logic.DeltaMultiplier = 0.5f;
    logic.SetDelta(0.6f);
    EXPECT_FLOAT_EQ(logic.FullDelta, 0.6f);
    // Delta is FullDelta times DeltaMultiplier: 0.6 × 0.5 = 0.3.
    EXPECT_FLOAT_EQ(Delta, 0.3f);
}

} // namespace
