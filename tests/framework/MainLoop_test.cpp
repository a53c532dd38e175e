/*
 * Drives the framework's main loop through injected platform events and checks how input, pausing,
 * fades, close requests, focus changes, frame timing, setting keys and the error box change the
 * shared Game state and the global key and character queues. Each test starts from ResetFramework
 * with its own settings folder, a newly created fixed-rate logic and a TestScreen as the current
 * screen. TearDown clears any pointer the game still holds to that screen. Tests inject events,
 * then call DoPeekEvent, ReadKeys or LogicWrapper to have them read, and check the fields
 * afterwards.
 */
#include "Game.h"

#include "Input.h"
#include "platform/Events.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Counts calls to Logic and SpecificKeys so a test can tell whether screen code ran during a tick;
// each returns the new count.
class TestScreen : public TScreen {
public:
    explicit TestScreen(const std::string& n) { name = n; }
    int logics = 0, keys = 0;
    int Logic() override { return ++logics; }
    int SpecificKeys() override { return ++keys; }
};

class MainLoopTest : public ::testing::Test {
protected:
    // The table-driven tests also call this at the start of each case, so it must bring an already
    // used framework back to a known state.
    void SetUp() override {
        platform::FlushEvents();
        ResetFramework();
        const auto dir = std::filesystem::path(platform::SharedDataRoot()) / "mainloop";
        std::filesystem::create_directories(dir);
        // The trailing slash matters: the ini file name here and the error log folder later are
        // built by appending to SubPath.
        Game->SubPath = dir.string() + "/";
        Game->Ini.FileName = Game->SubPath + "pelmora";
        Game->IniFill();
        Game->FixedRateLogic.Create();
        Game->CurrentTScreen = &screen_;
        Game->MusicRestart = 0;
    }

    // The test's screen dies with the test: the game is left pointing at
    // no screen, so a later test never reaches a dead one.
    void TearDown() override {
        platform::FlushEvents();
        // Fades can leave the screen as destination or last screen, so all three pointers are
        // checked.
        for (TScreen** s : {&Game->CurrentTScreen, &Game->DestinationTScreen, &Game->LastTScreen})
            if (*s == &screen_) *s = nullptr;
    }

    // One logic tick with the given key pressed (and released) before it.
    int TickWithKey(int code) {
        // The release is injected after the tick and read by DoPeekEvent, so the key is down for
        // exactly one LogicWrapper call and no later step sees it held.
        platform::InjectKey(code, true);
        const int r = Game->LogicWrapper();
        platform::InjectKey(code, false);
        Game->DoPeekEvent();
        return r;
    }

    TestScreen screen_{"test"};
};

TEST_F(MainLoopTest, KeyHitCountsPressesOncePerQuery) {
    // Three queued presses still make KeyHit return 1 once and then 0, so a query consumes the
    // whole count. Codes below 0 or from 256 up read as 0, and recording them must not disturb a
    // valid key such as 66.
    KeyHitCounts[65] = 3;
    EXPECT_EQ(KeyHit(65), 1);
    EXPECT_EQ(KeyHit(65), 0);
    EXPECT_EQ(KeyHit(-1), 0);
    EXPECT_EQ(KeyHit(256), 0);
    EXPECT_EQ(KeyDown(1000), 0);
    RecordKeyDown(300);
    RecordKeyDown(-5);
    RecordKeyDown(66);
    EXPECT_EQ(KeyDown(66), 1);
    RecordKeyUp(66);
    EXPECT_EQ(KeyDown(66), 0);
}

TEST_F(MainLoopTest, CharacterQueueDropsTheTwoHundredFiftySeventh) {
    // The first 256 Puts cycle through the 26 letters and all succeed; the 257th fails and the
    // count stays at 256. Reading one entry frees a slot for the next Put, and after FlushKeys an
    // empty queue yields 0.
    for (int i = 0; i < 256; ++i) EXPECT_TRUE(CharQueue.Put('a' + i % 26));
    EXPECT_FALSE(CharQueue.Put('!'));
    EXPECT_EQ(CharQueue.Count(), 256);
    EXPECT_EQ(CharQueue.Get(), 'a');
    EXPECT_TRUE(CharQueue.Put('!'));
    FlushKeys();
    EXPECT_EQ(CharQueue.Get(), 0);
}

TEST_F(MainLoopTest, TypedTextAndControlKeysReachTheCharacterQueue) {
    // Typed text and the key with code 8 reach the queue in the order they arrived; the byte after
    // 'h' comes back as the positive value 0xE9, and the key press also counts as a hit.
    platform::InjectText("h\xe9!");
    platform::InjectKey(8, true);
    platform::InjectKey(8, false);
    Game->DoPeekEvent();
    EXPECT_EQ(CharQueue.Get(), 'h');
    EXPECT_EQ(CharQueue.Get(), 0xE9);
    EXPECT_EQ(CharQueue.Get(), '!');
    EXPECT_EQ(CharQueue.Get(), 8);
    EXPECT_EQ(KeyHitCounts[8], 1);
}

TEST_F(MainLoopTest, MouseEventsFillThePointer) {
    platform::InjectMouseMove(120, 340);
    platform::InjectMouseButton(1, true);
    Game->DoPeekEvent();
    EXPECT_EQ(Game->Mouse.x, 120);
    EXPECT_EQ(Game->Mouse.y, 340);
    EXPECT_EQ(Game->Mouse.b1, 1);
    // mh records the press once it is read.
    EXPECT_EQ(Game->Mouse.mh, 1);
    platform::InjectMouseButton(1, false);
    Game->DoPeekEvent();
    EXPECT_EQ(Game->Mouse.mb, 0);
    // The hit outlives the release: mb drops to 0 while GetMh(1) still reports 1.
    EXPECT_EQ(Game->Mouse.GetMh(1), 1);
    EXPECT_EQ(Game->Mouse.GetMh(0), 0);
}

TEST_F(MainLoopTest, PauseKeyPausesAndEscapeOnlyUnpauses) {
    // The tick in which the pause key is pressed returns 0 and switches the music off.
    EXPECT_EQ(TickWithKey(80), 0);
    EXPECT_EQ(Game->Paused, 1);
    EXPECT_EQ(Game->Music, 0);
    // While paused no screen logic runs, but keys are still read.
    EXPECT_EQ(screen_.logics, 0);
    // Escape while paused only ends the pause and turns the music back on; unlike Escape while
    // running, it starts no fade-out and sets no instant exit.
    TickWithKey(27);
    EXPECT_EQ(Game->Paused, 0);
    EXPECT_EQ(Game->Music, 1);
    EXPECT_EQ(Game->GameFade.Active, 0);
    EXPECT_EQ(Game->InstantExit, 0);
}

TEST_F(MainLoopTest, AClickWhilePausedUnpauses) {
    TickWithKey(80);
    platform::InjectMouseButton(1, true);
    // LogicWrapper reads pending events itself, so the injected press needs no separate
    // DoPeekEvent.
    Game->LogicWrapper();
    EXPECT_EQ(Game->Paused, 0);
}

TEST_F(MainLoopTest, EscapeDuringAFadeInFinishesIt) {
    // The second argument 0 starts a fade-in, as the close test uses 1 for a fade-out; Escape cuts
    // it short, setting Ratio to 1 and FadeInAborted while the current screen stays.
    Game->GameFade.Init(500, 0, nullptr, 0, 0);
    TickWithKey(27);
    EXPECT_EQ(Game->GameFade.Active, 0);
    EXPECT_EQ(Game->GameFade.FadeInAborted, 1);
    EXPECT_FLOAT_EQ(Game->GameFade.Ratio, 1.0f);
    EXPECT_EQ(Game->CurrentTScreen, &screen_);
}

TEST_F(MainLoopTest, EscapeIsPassedToTheScreenWhenTheFrameworkIgnoresIt) {
    // With IgnoreEscapeKey set, ReadKeys leaves the Escape hit in KeyHitCounts for the screen and
    // starts no fade.
    Game->IgnoreEscapeKey = 1;
    platform::InjectKey(27, true);
    Game->DoPeekEvent();
    Game->ReadKeys();
    EXPECT_EQ(KeyHit(27), 1);
    EXPECT_EQ(Game->GameFade.Active, 0);
}

TEST_F(MainLoopTest, EscapeLeavesForTheExitScreenWhenHandledByTheFramework) {
    // Handled by the framework, Escape starts a fade-out whose destination is the exit screen.
    TickWithKey(27);
    EXPECT_EQ(Game->GameFade.Active, 1);
    EXPECT_EQ(Game->GameFade.Out, 1);
    EXPECT_EQ(Game->DestinationTScreen, Game->ExitScreen.get());
}

// A close request fades out to the exit screen; it skips the fade only where
// the fade would lose it (no tick runs a fade while paused or in the
// background, and a running fade-in refuses a new fade). A fade-out already
// running to another screen ends at the exit screen instead.
TEST_F(MainLoopTest, CloseRequestEndsTheProgramInEveryState) {
    struct Case {
        const char* what;
        int paused, suspended, fadeIn, fadeOut, fadeSetting, fadeOnExit;
        // Ticks from the request to the end: the 100 ticks of a 500 ms fade,
        // the 70 left of a fade-out 30 ticks along, or at once.
        int minTicks, maxTicks;
    };
    const Case cases[] = {
        {"running, fade on exit", 0, 0, 0, 0, 1, 1, 100, 101},
        {"running, no fade on exit", 0, 0, 0, 0, 1, 0, 1, 1},
        {"fades switched off", 0, 0, 0, 0, 0, 1, 1, 2},
        {"paused", 1, 0, 0, 0, 1, 1, 1, 1},
        {"in the background", 0, 1, 0, 0, 1, 1, 1, 1},
        {"during a fade-in", 0, 0, 1, 0, 1, 1, 1, 1},
        {"during a fade-out to another screen", 0, 0, 0, 1, 1, 1, 70, 71},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The outer SetUp and TearDown run once around the whole loop, so each case resets the
        // framework itself.
        SetUp();
        TestScreen other{"other"};
        Game->FadeOnExit = c.fadeOnExit;
        Game->Fade = c.fadeSetting;
        Game->Paused = c.paused;
        if (c.suspended) {
            Game->Suspended = 1;
            Game->SuspendedEvent = 1;
        }
        if (c.fadeIn) Game->GameFade.Init(500, 0, nullptr, 0, 0);
        if (c.fadeOut) {
            Game->DestinationTScreen = &other;
            Game->GameFade.Init(500, 1, nullptr, 0, 0);
            // Thirty ticks at Delta 1 move the fade-out along before the close; each must return 1
            // so nothing ends early.
            for (int tick = 0; tick < 30; ++tick) {
                Delta = 1.0f;
                ASSERT_EQ(Game->LogicWrapper(), 1);
            }
        }
        platform::InjectQuit();
        int result = 0;
        int ticks = 0;
        // The cap of 200 ticks, twice the longest expected case, stops a close that never
        // completes from looping for ever.
        while (ticks < 200 && result != -1) {
            Delta = 1.0f;
            result = Game->LogicWrapper();
            ++ticks;
        }
        EXPECT_EQ(result, -1);
        EXPECT_EQ(Game->InstantExit, 1);
        EXPECT_GE(ticks, c.minTicks);
        EXPECT_LE(ticks, c.maxTicks);
        EXPECT_EQ(other.logics, 0) << "the close must not go to the other screen";
    }
}

TEST_F(MainLoopTest, ACloseHookCanCancelTheClose) {
    // A hook returning 1 keeps the program running: the tick returns 1 as usual and neither a fade
    // nor an instant exit starts.
    Game->TerminatedUserFunction = [] { return 1; };
    platform::InjectQuit();
    EXPECT_EQ(Game->LogicWrapper(), 1);
    EXPECT_EQ(Game->GameFade.Active, 0);
    EXPECT_EQ(Game->InstantExit, 0);
}

TEST_F(MainLoopTest, CtrlXSavesTheProfileOnlyOnTheGameScreen) {
    // Ctrl with X ends the run on any screen (LogicWrapper returns -1), but the save hook is
    // called only when the current screen is named game.
    for (const char* name : {"game", "title"}) {
        SCOPED_TRACE(name);
        SetUp();
        screen_.name = name;
        int saves = 0;
        Game->SaveCurrentProfile = [&] { ++saves; };
        platform::InjectKey(17, true);
        platform::InjectKey('X', true);
        EXPECT_EQ(Game->LogicWrapper(), -1);
        EXPECT_EQ(saves, std::string(name) == "game" ? 1 : 0);
        platform::FlushEvents();
    }
}

TEST_F(MainLoopTest, FocusLossSilencesAndFocusReturnRestores) {
    // CheckWindow reads SuspendedEvent: at 1 it puts the game in the background, muting music and
    // speech, and a tick then returns 0.
    Game->SuspendedEvent = 1;
    Game->CheckWindow();
    EXPECT_EQ(Game->Suspended, 1);
    EXPECT_EQ(Game->Music, 0);
    EXPECT_EQ(Game->Speech, 0);
    EXPECT_EQ(Game->LogicWrapper(), 0);
    Game->SuspendedEvent = 0;
    Game->CheckWindow();
    EXPECT_EQ(Game->Suspended, 0);
    EXPECT_EQ(Game->Music, 1);
    EXPECT_EQ(Game->Speech, 1);
    // Leaving the background while paused leaves the music off.
    TickWithKey(80);
    Game->SuspendedEvent = 1;
    Game->CheckWindow();
    Game->SuspendedEvent = 0;
    Game->CheckWindow();
    EXPECT_EQ(Game->Paused, 1);
    EXPECT_EQ(Game->Music, 0);
}

TEST_F(MainLoopTest, FrameRunsWholeTicksThenOnePartialTick) {
    // Init takes virtual time 50000 as its start. At 5 ms a tick (500 ms gives 100 ticks), 13 ms
    // later is 2.6 ticks: two whole ticks plus one partial tick, so three Logic calls and Delta
    // 0.6.
    double now = 50000;
    platform::SetVirtualMillisecs(now);
    Game->FixedRateLogic.Init();
    platform::SetVirtualMillisecs(now + 13);
    EXPECT_EQ(Game->MainLogicLoop(), 1);
    EXPECT_EQ(screen_.logics, 3);
    EXPECT_NEAR(Delta, 0.6f, 1e-5);
    // With NoTiming the frame ignores the clock and runs NoTimingTicks logic ticks, taking the
    // count from 3 to 5.
    Game->NoTiming = 1;
    Game->NoTimingTicks = 2;
    EXPECT_EQ(Game->MainLogicLoop(), 1);
    EXPECT_EQ(screen_.logics, 5);
}

TEST_F(MainLoopTest, FrameworkKeysSwitchAndSaveSettings) {
    // Each setting key is pressed for one tick and its effect checked afterwards; the VSync key
    // also clears FlipSync and writes VSYNC as 0 to the ini.
    TickWithKey(86);
    EXPECT_EQ(Game->VSync, 0);
    EXPECT_EQ(FlipSync, 0);
    EXPECT_NE(Game->Ini.Find("VSYNC"), nullptr);
    EXPECT_EQ(*Game->Ini.Find("VSYNC"), "0");
    TickWithKey(77);
    EXPECT_EQ(Game->Music, 0);
    // Keys set to 0 by the game never fire, and debug keys need Debug.
    KeySound = 0;
    TickWithKey(83);
    EXPECT_EQ(Game->Sound, 1);
    TickWithKey(76);
    EXPECT_EQ(Game->SlowMotion, 0);
    // With Debug set, the same key now turns slow motion on.
    Game->Debug = 1;
    TickWithKey(76);
    EXPECT_EQ(Game->SlowMotion, 1);
}

TEST_F(MainLoopTest, ParticlesAndVolumesClamp) {
    struct Case {
        int start, change, expected;
    };
    // Each case sets a start value and then applies a change: 80+30 clamps to 100, 5-10 clamps to
    // 0, 50+10 gives 60, for particles and music volume alike.
    for (const Case& c : {Case{80, 30, 100}, Case{5, -10, 0}, Case{50, 10, 60}}) {
        Game->ParticlesSet(c.start, 0);
        Game->ParticlesChange(c.change);
        EXPECT_EQ(Game->Particles, c.expected);
        Game->MusicSetVolume(c.start, 0);
        Game->MusicChangeVolume(c.change);
        EXPECT_EQ(Game->MusicVolume, c.expected);
    }
    // The out-of-range 250 is brought down to 100 before the change, so -10 gives 90 rather than
    // 240.
    Game->MusicVolume = 250;
    Game->MusicChangeVolume(-10);
    EXPECT_EQ(Game->MusicVolume, 90);
}

} // namespace

#include "ErrorReport.h"
#include "platform/Display.h"

namespace {

TEST_F(MainLoopTest, AfterANonFatalErrorBoxInputIsFlushedAndTheLogicRetimed) {
    // The error box needs an open display.
    ASSERT_TRUE(platform::OpenDisplay(800, 600, false, 0));
    ErrorsOnScreen = 1;
    ErrorLogFolder = Game->SubPath;
    KeyHitCounts[65] = 2;
    CharQueue.Put('a');
    Game->Mouse.Press(1);
    // Key 66 is injected but not read, so it is still pending when ShowError runs.
    platform::InjectKey(66, true);
    // First is set to 0 so the check below can see ShowError set it to FirstMax.
    Game->FixedRateLogic.First = 0;
    ShowError("Something went wrong", 0);
    EXPECT_EQ(KeyHitCounts[65], 0);
    EXPECT_EQ(CharQueue.Count(), 0);
    EXPECT_EQ(Game->Mouse.mh, 0);
    EXPECT_EQ(Game->FixedRateLogic.First, Game->FixedRateLogic.FirstMax);
    // Nothing typed before the box reaches the game afterwards.
    Game->DoPeekEvent();
    EXPECT_EQ(KeyHitCounts[66], 0);
    EXPECT_EQ(ErrorMessagesShown.back(), "Something went wrong");
    // Both globals are restored so later tests neither show error boxes nor keep the display.
    ErrorsOnScreen = 0;
    platform::CloseDisplay();
}

} // namespace
