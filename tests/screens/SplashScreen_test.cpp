#include "SplashScreen.h"

#include "Game.h"
#include "GameImage.h"
#include "Input.h"
#include "platform/Platform.h"
#include "platform/Store.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SplashScreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        platform::StoreInit("test");
        ASSERT_TRUE(platform::MountEmbeddedPack());
    }
    static void TearDownTestSuite() { platform::StoreShutdown(); }

    void SetUp() override {
        ResetFramework();
        Game->FixedRateLogic.Create();
        // The back end the splash asks for, so none is opened.
        Game->Driver = 1;
        platform::SetVirtualMillisecs(now_);
    }
    void TearDown() override { FlushKeysAndMouse(); }

    // Runs the splash's steps as frames of the given length would, without
    // drawing; returns the milliseconds until it finished.
    double RunFrames(TSplashScreen& splash, double frameMs) {
        double elapsed = 0;
        for (int frame = 0; frame < 100000; ++frame) {
            now_ += frameMs;
            elapsed += frameMs;
            platform::SetVirtualMillisecs(now_);
            for (int due = splash.TimerLogic(); due > 0; --due) {
                if (splash.Logic()) return elapsed;
            }
        }
        return -1;
    }

    double now_ = 5000;
};

TEST_F(SplashScreenTest, FadesInHoldsAndFadesOutInStepsOfFiveMilliseconds) {
    TSplashScreen splash;
    splash.Load(0);
    ASSERT_TRUE(splash.Image);
    EXPECT_EQ(splash.Image->midhandled, 1);
    EXPECT_FLOAT_EQ(splash.holdduration, 120.0f);
    int step = 0;
    auto run = [&](int steps) {
        for (int i = 0; i < steps; ++i, ++step) ASSERT_EQ(splash.Logic(), 0) << "step " << step;
    };
    run(99);
    EXPECT_EQ(splash.onphase, 0);
    EXPECT_NEAR(splash.blackalpha, 0.99f, 1e-4);
    run(1);
    EXPECT_EQ(splash.onphase, 1);
    EXPECT_FLOAT_EQ(splash.blackalpha, 1.0f);
    EXPECT_FLOAT_EQ(splash.blackdelta, -0.01f);
    run(119);
    EXPECT_EQ(splash.onphase, 1);
    run(1);
    EXPECT_EQ(splash.onphase, 2);
    run(99);
    EXPECT_NEAR(splash.blackalpha, 0.01f, 1e-4);
    EXPECT_EQ(splash.Logic(), 1);
    EXPECT_FLOAT_EQ(splash.blackalpha, 0.0f);
}

TEST_F(SplashScreenTest, LastsAsLongAtAnyFrameRate) {
    struct Case {
        double frameMs;
        double lastsMs;
    };
    // 320 steps of 5 ms; a frame may catch up ten steps at most, so only
    // frames longer than 50 ms stretch it.
    const Case cases[] = {
        {1, 1600},   {5, 1600}, {1000.0 / 60, 1600}, {1000.0 / 30, 1600}, {50, 1600},
        {100, 3200}, {7, 1603}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frameMs);
        TSplashScreen splash;
        splash.Load(0);
        const double lasted = RunFrames(splash, c.frameMs);
        EXPECT_GE(lasted, c.lastsMs - c.frameMs - 1e-6);
        EXPECT_LE(lasted, c.lastsMs + c.frameMs + 1e-6);
    }
}

TEST_F(SplashScreenTest, ShownTwiceWhenAskedFor) {
    TSplashScreen once, twice;
    once.Load(0);
    const double one = RunFrames(once, 5);
    twice.Load(1);
    EXPECT_NEAR(RunFrames(twice, 5), 2 * one, 5);
}

TEST_F(SplashScreenTest, ClockGoingBackRestartsTheTiming) {
    TSplashScreen splash;
    splash.Load(0);
    // A little back: nothing is due until the clock has caught up.
    platform::SetVirtualMillisecs(now_ - 50);
    EXPECT_EQ(splash.TimerLogic(), 0);
    // Far back: one step, and the timing starts again from there.
    platform::SetVirtualMillisecs(now_ - 500);
    EXPECT_EQ(splash.TimerLogic(), 1);
    platform::SetVirtualMillisecs(now_ - 490);
    EXPECT_EQ(splash.TimerLogic(), 2);
}

TEST_F(SplashScreenTest, MouseButtonsSpaceAndEnterSkipItOtherKeysDoNot) {
    struct Case {
        const char* input;
        int mouseButton;
        int key;
        bool skips;
    };
    const Case cases[] = {
        {"left button", 1, 0, true}, {"right button", 2, 0, true}, {"middle button", 3, 0, false},
        {"Space", 0, 32, true},      {"Enter", 0, 13, true},       {"Escape", 0, 27, false},
        {"A", 0, 65, false},         {"P", 0, 80, false},          {"nothing", 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        TSplashScreen splash;
        splash.Load(0);
        int frame = 0;
        int stepsAtPress = -1;
        // The input arrives in the tenth frame and is held.
        splash.BeforeFrame = [&] {
            if (++frame == 10) {
                stepsAtPress = TSplashScreen::LastRun.steps;
                if (c.mouseButton) Game->Mouse.Press(c.mouseButton);
                if (c.key) RecordKeyDown(c.key);
            }
            return true;
        };
        splash.RunSplashScreens();
        ASSERT_GT(stepsAtPress, 0);
        EXPECT_EQ(TSplashScreen::LastRun.skipped, c.skips ? 1 : 0);
        if (c.skips) {
            // It ends in the next step, with the picture gone.
            EXPECT_EQ(TSplashScreen::LastRun.steps, stepsAtPress + 1);
            EXPECT_FLOAT_EQ(splash.blackalpha, 0.0f);
        } else {
            EXPECT_EQ(TSplashScreen::LastRun.steps, 320);
        }
        // Afterwards the pointer's buttons and the keys are forgotten.
        EXPECT_EQ(Game->Mouse.b1 + Game->Mouse.b2 + Game->Mouse.b3, 0);
        EXPECT_EQ(KeyDown(c.key ? c.key : 13), 0);
        EXPECT_EQ(UsePlatformInput, 0);
    }
}

TEST_F(SplashScreenTest, APressBetweenTwoLooksStillSkips) {
    TSplashScreen splash;
    splash.Load(0);
    int frame = 0;
    splash.BeforeFrame = [&] {
        // Down and up again before the splash looks.
        if (++frame == 5) {
            RecordKeyDown(13);
            RecordKeyUp(13);
        }
        return true;
    };
    splash.RunSplashScreens();
    EXPECT_EQ(TSplashScreen::LastRun.skipped, 1);
}

TEST_F(SplashScreenTest, AFailedScriptOrACloseRequestEndsIt) {
    {
        TSplashScreen splash;
        splash.Load(0);
        int frames = 0;
        splash.BeforeFrame = [&] { return ++frames < 3; };
        splash.RunSplashScreens();
        EXPECT_EQ(frames, 3);
        EXPECT_LT(TSplashScreen::LastRun.steps, 320);
    }
    {
        TSplashScreen splash;
        splash.Load(0);
        Game->TerminatedEvent = 1;
        splash.RunSplashScreens();
        EXPECT_EQ(TSplashScreen::LastRun.skipped, 1);
        // The close request is left for the main loop.
        EXPECT_EQ(Game->TerminatedEvent, 1);
    }
}

TEST_F(SplashScreenTest, UnderTheVirtualClockItTakesNoRealTime) {
    // Each drawn frame moves the virtual clock a sixtieth of a second, so
    // the whole splash is about a hundred frames.
    TSplashScreen splash;
    splash.Load(0);
    int frames = 0;
    splash.BeforeFrame = [&] {
        ++frames;
        return true;
    };
    splash.RunSplashScreens();
    EXPECT_EQ(TSplashScreen::LastRun.skipped, 0);
    EXPECT_NEAR(frames, 1600 / (1000.0 / 60), 2);
    EXPECT_NEAR(TSplashScreen::LastRun.milliseconds, 1600, 20);
}

} // namespace
