/*
 * Checks the framework's timing pieces: frame choice within a strip, TAnimation phases, endings
 * and easing ratios, slow motion, the sine counter and sprite glow, sprite frame animation,
 * motion, scale and rotation, and the cross-fade. SetUp resets the framework, creates the
 * fixed-rate logic and sets Delta to 1, so each Manage call is exactly one tick. Lengths given in
 * milliseconds come out in ticks: 500 ms gives 100 and 100 ms gives 20.
 */
#include "Animation.h"

#include "FixedRateLogic.h"
#include "Game.h"
#include "SineCounter.h"
#include "Sprite.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetFramework();
        Game->FixedRateLogic.Create();
        Delta = 1.0f;
    }
};

TEST_F(AnimationTest, AnimFrameStaysInsideTheStrip) {
    struct Case {
        float counter, length;
        int frames, ascending, frame;
    };
    // Each frame covers length/frames of the counter: with 5 frames over 100, 19.9 is frame 0 and
    // 20 is frame 1. Counters beyond either end (150, -30) clamp to the last or first frame.
    // Descending mirrors the order. A length of 0 or a single frame gives 0.
    const Case cases[] = {
        {0, 100, 5, 1, 0},   {100, 100, 5, 1, 4},   {100, 100, 5, 0, 0}, {0, 100, 5, 0, 4},
        {50, 100, 5, 1, 2},  {19.9f, 100, 5, 1, 0}, {20, 100, 5, 1, 1},  {150, 100, 5, 1, 4},
        {-30, 100, 5, 1, 0}, {-30, 100, 5, 0, 4},   {150, 100, 5, 0, 0}, {10, 0, 5, 1, 0},
        {10, 100, 1, 1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnimFrame(c.counter, c.length, c.frames, c.ascending), c.frame)
            << c.counter << "/" << c.length << " of " << c.frames << " asc " << c.ascending;
    }
}

TEST_F(AnimationTest, PhasesCountDownAndFinish) {
    TAnimation a;
    a.Init(500, 0, 0, 0);
    EXPECT_FLOAT_EQ(a.Length[0], 100.0f);
    // A second phase of 50 ms, which is 10 ticks.
    a.AddPhase(50);
    a.Start();
    EXPECT_FLOAT_EQ(a.Counter, 100.0f);
    int ends = 0;
    // 99 ticks bring the counter from 100 down to 1, a ratio of 0.01.
    for (int i = 0; i < 99; ++i) ends += a.Manage();
    EXPECT_EQ(ends, 0);
    EXPECT_FLOAT_EQ(a.GetRatio(), 0.01f);
    // The 100th tick ends phase 0, and the counter reloads with phase 1's 10 ticks.
    EXPECT_EQ(a.Manage(), 1);
    EXPECT_EQ(a.CurrentPhase, 1);
    EXPECT_FLOAT_EQ(a.Counter, 10.0f);
    for (int i = 0; i < 10; ++i) a.Manage();
    EXPECT_EQ(a.Finished, 1);
    EXPECT_EQ(a.Active, 0);
    // Once finished, Manage reports no further endings.
    EXPECT_EQ(a.Manage(), 0);
}

TEST_F(AnimationTest, EndingVariants) {
    struct Case {
        const char* what;
        int leaveActive, reverse, cycle;
        int active, finished, phase;
        float counter;
    };
    // Each case runs 20 ticks to its single end. A reversed animation counts up, so when held it
    // stays at 20. Cycling reloads the counter to its starting value: 20 when counting down, 0
    // when reversed.
    const Case cases[] = {
        {"stops", 0, 0, 0, 0, 1, 0, 0},
        {"held at the end", 1, 0, 0, 1, 1, 0, 0},
        {"held at the end, reverse", 1, 1, 0, 1, 1, 0, 20},
        {"cycles", 0, 0, 1, 1, 0, 0, 20},
        {"cycles, reverse", 0, 1, 1, 1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TAnimation a;
        a.Init(100, c.leaveActive, c.reverse, c.cycle);
        a.Start();
        int ends = 0;
        for (int i = 0; i < 21 && ends == 0; ++i) ends += a.Manage();
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(a.Active, c.active);
        EXPECT_EQ(a.Finished, c.finished);
        EXPECT_EQ(a.CurrentPhase, c.phase);
        EXPECT_FLOAT_EQ(a.Counter, c.counter);
    }
}

TEST_F(AnimationTest, EasingCurves) {
    TAnimation a;
    // Reversed, so after 5 of 20 ticks the counter is 5 and the ratio is 0.25. With 4 frames, 0.25
    // × 4 selects frame 1.
    a.Init(100, 0, 1, 0);
    a.Start();
    for (int i = 0; i < 5; ++i) a.Manage();
    EXPECT_FLOAT_EQ(a.GetRatio(), 0.25f);
    EXPECT_FLOAT_EQ(a.GetRatioInv(), 0.75f);
    EXPECT_NEAR(a.GetRatioSine(), std::sin(0.25 * M_PI / 2), 1e-6);
    EXPECT_NEAR(a.GetRatioInvSine(), std::sin(0.75 * M_PI / 2), 1e-6);
    EXPECT_NEAR(a.GetRatioInvSine180(), 0.5 + std::sin(0.25 * M_PI) / 2, 1e-6);
    EXPECT_EQ(a.GetAnimFrame(4), 1);
}

TEST_F(AnimationTest, SlowMotionKeepsTheTickCountAndTakesLonger) {
    // In slow motion each tick lasts 20 ms, yet 500 ms still gives 100 ticks, so the animation
    // keeps its tick count and takes longer in real time.
    Game->SlowMotionOn();
    TAnimation a;
    a.Init(500, 0, 0, 0);
    EXPECT_FLOAT_EQ(a.Length[0], 100.0f);
    EXPECT_FLOAT_EQ(Game->FixedRateLogic.MS, 20.0f);
}

TEST_F(AnimationTest, SineCounterWrapsAndPulsingGlowRepeatsEvery90Ticks) {
    TSineCounter s;
    s.Init(0, 360, 100);
    // Four ticks bring the counter to 40, so here it advances 10 a tick.
    for (int i = 0; i < 4; ++i) s.Manage();
    EXPECT_FLOAT_EQ(s.Counter, 40.0f);
    EXPECT_NEAR(s.ratio, std::sin(40 * M_PI / 180), 1e-6);

    TSprite sprite;
    // The expected glow repeats every 90 ticks, peaks at 0.8 and never falls below 0.2.
    sprite.SetGlow(3, 0, 2, 0.2f, 0.8f);
    std::vector<float> glow;
    for (int i = 0; i < 180; ++i) {
        sprite.ManageGlow();
        glow.push_back(sprite.Glow);
    }
    for (int i = 0; i < 90; ++i)
        EXPECT_NEAR(glow[static_cast<size_t>(i)], glow[static_cast<size_t>(i) + 90], 1e-3);
    EXPECT_NEAR(glow[44], 0.8f, 1e-3); // 90 degrees after 45 ticks
    EXPECT_GE(*std::min_element(glow.begin(), glow.end()), 0.2f - 1e-5f);
}

TEST_F(AnimationTest, SpriteAnimationLoopsPingPongsAndStops) {
    struct Case {
        const char* what;
        int dir, reverse, pingPong, loopCount;
        int ticks;
        int expectFrame;
        int expectStops;
        int expectLoop;
    };
    // 5 frames over 100 ms = 20 ticks, 4 ticks a frame.
    const Case cases[] = {
        {"ascending wraps", 1, 0, 0, 0, 22, 0, 1, 1},
        // Counting down: one wrap calls the hook, the run-out does not, and
        // every tick at the stopped end calls it again (20 more).
        {"loop count 2 wraps once then stops on the first frame", 0, 0, 0, 2, 60, 4, 21, 0},
        {"ping-pong never calls the stop hook", 1, 0, 1, 0, 100, -1, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TSprite s;
        int stops = 0;
        // The hook counts its calls, so the test can check how often the animation reports a stop.
        s.AnimStoppedFunction = [&](TSprite&) { return ++stops; };
        s.SetupAnim(5, 100, c.dir, c.reverse, 0, c.pingPong, c.loopCount);
        EXPECT_EQ(s.AnimLength, 20);
        EXPECT_FLOAT_EQ(s.FrameLength, 4.0f);
        for (int i = 0; i < c.ticks; ++i) {
            s.ManageAnim();
            // In every mode the frame stays within the five frames on every tick.
            EXPECT_GE(s.frame, 0);
            EXPECT_LT(s.frame, 5);
        }
        if (c.expectFrame >= 0) {
            EXPECT_EQ(s.frame, c.expectFrame);
        }
        EXPECT_EQ(stops, c.expectStops);
        EXPECT_EQ(s.Loop, c.expectLoop);
    }
}

TEST_F(AnimationTest, SpriteMotionScaleAndRotation) {
    TSprite s;
    s.dx = 2;
    s.dy = -1;
    s.ygravity = 0.5f;
    // Half a tick moves x by 2 × 0.5 = 1 and y by −1 × 0.5 = −0.5, which is the speed before
    // gravity applies. dy then becomes −1 + 0.5 × 0.5 = −0.75.
    Delta = 0.5f;
    s.Move();
    EXPECT_FLOAT_EQ(s.x, 1.0f);
    EXPECT_FLOAT_EQ(s.y, -0.5f);
    EXPECT_FLOAT_EQ(s.dy, -0.75f);
    Delta = 1.0f;

    // A second value of 0 sets ScaleY to the same value as ScaleX.
    s.SetScaleXY(2, 0);
    EXPECT_FLOAT_EQ(s.ScaleX, 2.0f);
    EXPECT_FLOAT_EQ(s.ScaleY, 2.0f);
    // Scaling lasts 50 ms, which is 10 ticks, so the 20 calls end at 2 + 10 × 0.1 = 3 and 2 + 10 ×
    // 0.2 = 4. The last 10 calls change nothing.
    s.SetupScale(0.1f, 0.2f, 50);
    for (int i = 0; i < 20; ++i) s.ManageScale();
    EXPECT_NEAR(s.ScaleX, 3.0f, 1e-4);
    EXPECT_NEAR(s.ScaleY, 4.0f, 1e-4);

    s.SetupRotation(10, 0, 1, 0);
    for (int i = 0; i < 40; ++i) s.ManageRotation();
    EXPECT_NEAR(s.Rotation, 40.0f, 1e-3);
    s.RotationLoop = 0;
    s.ClearRotation();
    s.SetupRotation(3, 50, 0, 0);
    for (int i = 0; i < 30; ++i) s.ManageRotation();
    EXPECT_NEAR(s.Rotation, 30.0f, 1e-4);

    s.Rotation = 90;
    s.speed = 2;
    s.x = s.y = 0;
    // At 90 degrees, moving forward moves the full speed along +x and nothing along y.
    s.MoveForward();
    EXPECT_NEAR(s.x, 2.0f, 1e-5);
    EXPECT_NEAR(s.y, 0.0f, 1e-5);

    s.w = 40;
    s.h = 20;
    s.w2 = 20;
    s.h2 = 10;
    s.x = -5;
    s.y = 900;
    // The position is clamped by the half sizes: x −5 rises to w2 = 20, and y 900 falls to 600 −
    // h2 = 590.
    s.BoundsCheck();
    EXPECT_FLOAT_EQ(s.x, 20.0f);
    EXPECT_FLOAT_EQ(s.y, 590.0f);
    // At −41 the sprite is more than its full width of 40 past the left edge.
    s.x = -41;
    EXPECT_TRUE(s.OutOfBounds());
    s.x = 100;
    EXPECT_FALSE(s.OutOfBounds());
}

} // namespace

#include "CrossFade.h"

namespace {

TEST_F(AnimationTest, CrossFadeBringsTheSecondPictureIn) {
    // 100 ms is 20 ticks, so the inverse ratio is 0.5 after 10 ticks and the fade has finished
    // after 20.
    auto fade = TCrossFade::Create(nullptr, nullptr, 100);
    EXPECT_FLOAT_EQ(fade->Anim->GetRatioInv(), 0.0f);
    for (int i = 0; i < 10; ++i) fade->Manage();
    EXPECT_FLOAT_EQ(fade->Anim->GetRatioInv(), 0.5f);
    for (int i = 0; i < 10; ++i) fade->Manage();
    EXPECT_EQ(fade->Anim->Finished, 1);
}

} // namespace
