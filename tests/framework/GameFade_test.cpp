/*
 * Drives the game's fade and screen change through the main loop. GameFade counts ticks towards a
 * length set in milliseconds, and Manage steps it and reports whether it is running, ended or
 * aborted. Once a fade-out ends, ScreenChange swaps CurrentTScreen for DestinationTScreen and
 * calls the screens' life-cycle methods. CountingScreen records those calls so each test can check
 * which ran and how often. Each test starts from ResetFramework with screen a_ current.
 */
#include "GameFade.h"

#include "Game.h"
#include "Input.h"
#include "platform/Events.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

namespace {

// A screen that counts its life-cycle calls.
class CountingScreen : public TScreen {
public:
    explicit CountingScreen(const std::string& n) { name = n; }
    int loads = 0, starts = 0, coreStarts = 0, kills = 0, logics = 0, postFadeIns = 0;
    // Each override returns its new count. Start and CoreStart also run the base versions, so the
    // screen still starts normally.
    int Load() override { return ++loads; }
    int Start() override {
        ++starts;
        return TScreen::Start();
    }
    int CoreStart() override {
        ++coreStarts;
        return TScreen::CoreStart();
    }
    int Kill() override { return ++kills; }
    int Logic() override { return ++logics; }
    int PostFadeIn() override { return ++postFadeIns; }
};

class GameFadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FlushEvents();
        ResetFramework();
        Game->FixedRateLogic.Create();
        Game->CurrentTScreen = &a_;
    }

    // Runs one whole logic tick of the main loop.
    void Tick() {
        // FullDelta is set to 1 before LogicWrapper runs one pass of the loop, so each Tick counts
        // as one fade step in these tests.
        Game->FixedRateLogic.SetDelta(1.0f);
        Game->LogicWrapper();
    }

    CountingScreen a_{"a"}, b_{"b"};
};

TEST_F(GameFadeTest, FiveHundredMillisecondsIsOneHundredTicks) {
    auto& fade = Game->GameFade;
    EXPECT_EQ(fade.Init(500, 1, nullptr, 0, 0), 1);
    // 500 ms at 5 ms a tick gives a Length of 100. A fade-out's Ratio falls from 1, through 0.5 at
    // step 50, to 0 on the hundredth Manage, which returns 1.
    EXPECT_EQ(fade.Length, 100);
    EXPECT_FLOAT_EQ(fade.Ratio, 1.0f);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(fade.Manage(), 0);
    EXPECT_FLOAT_EQ(fade.Ratio, 0.5f);
    for (int i = 0; i < 49; ++i) fade.Manage();
    EXPECT_EQ(fade.Manage(), 1);
    EXPECT_EQ(fade.Active, 0);
    EXPECT_FLOAT_EQ(fade.Ratio, 0.0f);
    // GetDone reports the end once, then clears.
    EXPECT_EQ(fade.GetDone(), 1);
    EXPECT_EQ(fade.GetDone(), 0);
}

TEST_F(GameFadeTest, ARunningFadeIsNeverRestartedOrReversed) {
    auto& fade = Game->GameFade;
    fade.Init(500, 1, nullptr, 0, 0);
    fade.Manage();
    // Init on a running fade returns 0 and changes none of its fields.
    EXPECT_EQ(fade.Init(1000, 0, nullptr, 1, 0), 0);
    EXPECT_EQ(fade.Out, 1);
    EXPECT_EQ(fade.Length, 100);
    EXPECT_EQ(fade.AllowAnim, 0);
}

TEST_F(GameFadeTest, StartCounterSetsTheRatioAtOnce) {
    Game->GameFade.Init(500, 0, nullptr, 0, 25);
    // A start counter of 25 out of 100 gives a Ratio of 0.25 at once, without a Manage.
    EXPECT_FLOAT_EQ(Game->GameFade.Ratio, 0.25f);
}

TEST_F(GameFadeTest, AbortRules) {
    struct Case {
        const char* what;
        int out;
        int key;     // key pressed, 0 for none
        int presses; // recorded presses of that key
        bool click;
        int expectResult;
        int expectAborted;
        int expectAbortKey;
    };
    // A single press of a key, or a click, ends the fade with -1. Only during a fade-in is
    // FadeInAborted set and the key kept in AbortKey. Two presses of one key in a tick do not
    // abort.
    const Case cases[] = {
        {"key during fade-out", 1, 65, 1, false, -1, 0, -1},
        {"key during fade-in", 0, 65, 1, false, -1, 1, 65},
        {"click during fade-in", 0, 0, 0, true, -1, 1, -1},
        {"two presses in one tick", 0, 65, 2, false, 0, 0, -1},
        {"nothing pressed", 0, 0, 0, false, 0, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case resets the framework so that no fade, key count or click from the case before
        // carries over.
        ResetFramework();
        Game->FixedRateLogic.Create();
        Game->CurrentTScreen = &a_;
        auto& fade = Game->GameFade;
        fade.Init(500, c.out, nullptr, 0, 0);
        if (c.key) KeyHitCounts[static_cast<size_t>(c.key)] = c.presses;
        if (c.click) Game->Mouse.Press(1);
        Delta = 1.0f;
        EXPECT_EQ(fade.Manage(), c.expectResult);
        EXPECT_EQ(fade.FadeInAborted, c.expectAborted);
        EXPECT_EQ(fade.AbortKey, c.expectAbortKey);
        if (c.expectResult == -1) {
            EXPECT_EQ(fade.Active, 0);
            // An aborted fade jumps to its end value: 0 for a fade-out, 1 for a fade-in.
            EXPECT_FLOAT_EQ(fade.Ratio, c.out ? 0.0f : 1.0f);
        }
    }
}

TEST_F(GameFadeTest, FadeSettingOffFinishesAtOnceAndTheChangeFollows) {
    Game->Fade = 0;
    Game->DestinationTScreen = &b_;
    Game->GameFade.Init(500, 1, nullptr, 0, 0);
    // With Fade off, Init ends the fade at once. The screen change waits for the next tick's
    // LogicWrapper.
    EXPECT_EQ(Game->GameFade.Active, 0);
    EXPECT_EQ(Game->GameFade.Done, 1);
    Tick();
    EXPECT_EQ(Game->CurrentTScreen, &b_);
    EXPECT_EQ(a_.kills, 1);
    EXPECT_EQ(Game->LastTScreen, &a_);
}

TEST_F(GameFadeTest, ScreenChangeLifeCycle) {
    struct Case {
        int stopKill, stopInit;
        int kills, loads, starts, coreStarts;
    };
    // StopKill on the source skips its Kill, and StopInit on the destination skips Load and Start.
    // CoreStart runs once in every case.
    const Case cases[] = {
        {0, 0, 1, 1, 1, 1},
        {1, 0, 0, 1, 1, 1},
        {0, 1, 1, 0, 0, 1},
        {1, 1, 0, 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "StopKill " << c.stopKill << " StopInit " << c.stopInit);
        CountingScreen from("from"), to("to");
        ResetFramework();
        Game->FixedRateLogic.Create();
        Game->CurrentTScreen = &from;
        from.StopKill = c.stopKill;
        to.StopInit = c.stopInit;
        Game->DestinationTScreen = &to;
        Game->GameFade.Init(500, 1, nullptr, 0, 0);
        Game->GameFade.Finish();
        Delta = 1.0f;
        EXPECT_EQ(Game->ScreenChange(), 1);
        EXPECT_EQ(Game->CurrentTScreen, &to);
        EXPECT_EQ(from.kills, c.kills);
        EXPECT_EQ(to.loads, c.loads);
        EXPECT_EQ(to.starts, c.starts);
        EXPECT_EQ(to.coreStarts, c.coreStarts);
        // The destination is kept for the next change.
        EXPECT_EQ(Game->DestinationTScreen, &to);
    }
}

TEST_F(GameFadeTest, AFinishedFadeInDoesNotChangeScreens) {
    Game->DestinationTScreen = &b_;
    Game->GameFade.Init(500, 0, nullptr, 0, 0);
    Game->GameFade.Finish();
    // Finishing a fade-in calls PostFadeIn on the current screen; ScreenChange then returns 0 and
    // keeps that screen.
    EXPECT_EQ(a_.postFadeIns, 1);
    EXPECT_EQ(Game->ScreenChange(), 0);
    EXPECT_EQ(Game->CurrentTScreen, &a_);
}

TEST_F(GameFadeTest, ExitScreenEndsTheProgram) {
    Game->DestinationTScreen = Game->ExitScreen.get();
    Game->GameFade.Init(500, 1, nullptr, 0, 0);
    Game->GameFade.Finish();
    Game->ScreenChange();
    // Changing to ExitScreen sets InstantExit.
    EXPECT_EQ(Game->InstantExit, 1);
    EXPECT_EQ(Game->CurrentTScreen, Game->ExitScreen.get());
}

TEST_F(GameFadeTest, MissingDestinationIsFatal) {
    Game->DestinationTScreen = nullptr;
    Game->GameFade.Init(500, 1, nullptr, 0, 0);
    Game->GameFade.Finish();
    try {
        Game->ScreenChange();
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Screen 'a' does not have a destination screen set!");
    }
}

// The main loop runs the screen's logic during a fade only when the fade
// allows it, and always once no fade runs; a fade-out that ends changes
// the screen in the same tick, and the new screen's logic runs at once.
TEST_F(GameFadeTest, ScreenLogicRunsDuringAFadeOnlyWhenAllowed) {
    struct Case {
        const char* what;
        int out, allowAnim;
        int logicsDuring;
    };
    const Case cases[] = {
        {"fade-in", 0, 0, 0},
        {"fade-in with animation", 0, 1, 99},
        {"fade-out", 1, 0, 0},
        {"fade-out with animation", 1, 1, 99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs again for each case so the fade and the screens start afresh.
        SetUp();
        CountingScreen from("from"), to("to");
        Game->CurrentTScreen = &from;
        Game->DestinationTScreen = &to;
        Game->GameFade.Init(500, c.out, nullptr, c.allowAnim, 0);
        for (int i = 0; i < 99; ++i) Tick();
        EXPECT_EQ(Game->GameFade.Active, 1);
        // With AllowAnim the screen's logic runs on each of the 99 ticks; without it, not at all.
        EXPECT_EQ(from.logics, c.logicsDuring);
        // The hundredth tick ends the fade.
        Tick();
        EXPECT_EQ(Game->GameFade.Active, 0);
        EXPECT_EQ(Game->CurrentTScreen, c.out ? &to : &from);
        // On the last tick a fade-out changes screen and runs the new screen's logic once, while a
        // fade-in runs the old screen's logic once.
        EXPECT_EQ(from.logics, c.logicsDuring + (c.out ? 0 : 1));
        EXPECT_EQ(to.logics, c.out ? 1 : 0);
        Tick();
        EXPECT_EQ((c.out ? to : from).logics, (c.out ? 2 : c.logicsDuring + 2));
    }
}

TEST_F(GameFadeTest, NoFadeRunsWhilePaused) {
    Game->GameFade.Init(500, 0, nullptr, 1, 0);
    Game->Paused = 1;
    for (int i = 0; i < 150; ++i) Tick();
    EXPECT_EQ(Game->GameFade.Active, 1);
    // While Paused the fade's Counter stays at 0 and the screen's logic never runs, even with
    // AllowAnim set.
    EXPECT_EQ(Game->GameFade.Counter, 0.0f);
    EXPECT_EQ(a_.logics, 0);
}

} // namespace
