/*
 * Runs the application object: start-up, fixed-rate logic and drawing each frame, keyboard and
 * window handling, pause and suspend, screen changes and the debug panel, plus the framework
 * globals that ResetFramework puts back. Each frame MainLogicLoop calls LogicWrapper once per
 * logic tick. LogicWrapper drains platform events into Mouse and the key state, lets ReadKeys act
 * on them (CheckWindow first handling quit and focus), then advances the fade and the current
 * screen. ScreenDraw then draws and flips. Paused, Suspended, SuspendedEvent, TerminatedEvent and
 * InstantExit carry state between these steps, and InstantExit is how any of them ends the loop.
 */
#include "Game.h"

#include "ButtonShift.h"
#include "ErrorReport.h"
#include "GameImage.h"
#include "Input.h"
#include "LoadingScreen.h"
#include "Replay.h"
#include "Sprite.h"
#include "platform/Display.h"
#include "System.h"
#include "platform/Events.h"
#include "platform/Files.h"
#include "platform/Picture.h"
#include "ClockSeed.h"
#include "platform/Platform.h"

#include <cmath>

// ResetFramework sets these same start values again, so a change here needs the same change there.
int ScreenWidth = 800;
int ScreenHeight = 600;
int FlipSync = 1;
int FadeLengthDefault = 500;
int StartupStage = 0;
std::string PointerNames[9] = {"pointer01", "pointer02", "pointer03", "pointer04", "pointer05",
                               "pointer06", "pointer07", "pointer08", "pointer09"};
int DebugDisplayX = 0, DebugDisplayY = 0;

std::unique_ptr<TGame> Game;

TGame::TGame()
    : LoadingScreen(std::make_unique<TLoadingScreen>()),
      ExitScreen(std::make_unique<TExitScreen>()) {
    // Taken from the current settings, so an UnPause or resume that comes before any Pause turns
    // back on only what is on.
    PausedMusicState = Music;
    PausedSpeechState = Speech;
}

TGame::~TGame() = default;

void ResetFramework() {
    // The old object goes first, so old and new never exist at once, and the new one is built only
    // after the globals and input are reset.
    Game.reset();
    ScreenWidth = 800;
    ScreenHeight = 600;
    FlipSync = 1;
    FadeLengthDefault = 500;
    StartupStage = 0;
    DebugDisplayX = DebugDisplayY = 0;
    Delta = 0.0f;
    ErrorsOnScreen = 0;
    FatalErrorReported = 0;
    ErrorMessagesShown.clear();
    ResetInput();
    Game = std::make_unique<TGame>();
    ButtonShift = TButtonShift::Create(0, 5);
}

int TGame::Init(int soundDriverChoice) {
    StartupStage = 1;
    ReseedFromClock();
    FixedRateLogic.Label = "Ticks   ";
    LogicTime.Label = "Logic   ";
    DrawTime.Label = "Draw    ";
    CodeTime.Label = "Code    ";
    FPS.Label = "FPS     ";
    InitFolders();
    StartupStage = 3;
    Ini.FileName = SubPath + platform::ProgramBaseName();
    RemoveStaleTemporaries();
    StartupStage = 4;
    IniFill();
    StartupStage = 5;
    IniLoad();
    StartupStage = 6;
    IniExtract();
    InitProfilesFolder();
    StartupStage = 7;
    SetFlipSync();
    StartupStage = 8;
    StartupStage = 8001;
    // A setting of "None" becomes Trevanmix, and a soundDriverChoice of 1, 2 or 3 picks a driver
    // outright; any other choice keeps the setting. The line after then switches any OS but
    // "Windows XP" to OpenAL.
    std::string driver = SoundDriver == "None" ? "Trevanmix" : SoundDriver;
    if (soundDriverChoice == 1) driver = "Trevanmix";
    if (soundDriverChoice == 2) driver = "DirectSound";
    if (soundDriverChoice == 3) driver = "OpenAL Generic Software";
    ChangeSoundDriver(driver, 0);
    StartupStage = 8002;
    OSVersion = GetOSName();
    if (OSVersion != "Windows XP") ChangeSoundDriver("OpenAL Generic Software", 0);
    StartupStage = 8004;
    FixedRateLogic.Create();
    StartupStage = 2;
    return 0;
}

void TGame::Retime(bool clearHistory) {
    // Init re-bases the timer so blocked time is not run as ticks; clearHistory also drops the
    // history, as FastOn and FastOff ask, while particle changes keep it.
    FixedRateLogic.Init();
    if (clearHistory) FixedRateLogic.HistoryClear();
}

int TGame::MainLogicLoop() {
    FixedRateLogic.Calc();
    // With NoTiming the clock's count is overridden, so every frame runs exactly NoTimingTicks
    // ticks.
    if (NoTiming) FixedRateLogic.NumTicks = NoTimingTicks;
    LogicTime.Start();
    // Whole ticks run with delta 1 and the fraction as one shorter tick: NumTicks 2.4 gives ticks
    // of 1, 1 and 0.4; 0.7 gives one tick of 0.7. A -1 from any tick ends the frame at once and
    // skips LogicTime.Calc.
    const int whole = static_cast<int>(FixedRateLogic.NumTicks);
    for (int i = 1; i <= whole; ++i) {
        FixedRateLogic.SetDelta(1.0f);
        if (LogicWrapper() == -1) return -1;
        AfterLogicTick(LogicTicks);
    }
    const double r = std::fmod(FixedRateLogic.NumTicks, 1.0);
    if (r > 0) {
        FixedRateLogic.SetDelta(static_cast<float>(r));
        if (LogicWrapper() == -1) return -1;
        AfterLogicTick(LogicTicks);
    }
    LogicTime.Calc();
    return 1;
}

int TGame::LogicWrapper() {
    ++LogicTicks;
    Mouse.ClearMouseHit();
    Mouse.Manage();
    DoPeekEvent();
    ReadKeys();
    // ReadKeys' return value is unused; InstantExit is what stops the loop. While paused or
    // suspended, events and keys are still read, so unpausing works, but fade and screen logic
    // stand still.
    if (InstantExit) return -1;
    if (Paused || Suspended) return 0;
    GameFade.Manage();
    // A fade that does not allow animation freezes the screen's logic; ScreenChange is tried every
    // running tick, before the current screen's Logic.
    if (!GameFade.Active || GameFade.AllowAnim) {
        ScreenChange();
        if (CurrentTScreen) CurrentTScreen->Logic();
    }
    return 1;
}

int TGame::DoPeekEvent() {
    platform::Event e;
    while (PollInput(e)) {
        switch (e.type) {
        case platform::EventType::MouseMove:
            Mouse.x = e.x;
            Mouse.y = e.y;
            break;
        case platform::EventType::MouseDown:
            // Earlier clicks of this tick are forgotten.
            Mouse.ClearMouseHit();
            Mouse.x = e.x;
            Mouse.y = e.y;
            Mouse.Press(e.button);
            break;
        case platform::EventType::MouseUp:
            Mouse.x = e.x;
            Mouse.y = e.y;
            Mouse.Release(e.button);
            break;
        case platform::EventType::MouseWheel:
            Mouse.z += e.wheel;
            break;
        case platform::EventType::KeyDown:
            RecordKeyDown(e.key);
            break;
        case platform::EventType::KeyUp:
            RecordKeyUp(e.key);
            break;
        case platform::EventType::Character:
            CharQueue.Put(e.character);
            break;
        case platform::EventType::Quit:
            TerminatedEvent = 1;
            break;
        case platform::EventType::FocusLost:
            SuspendedEvent = 1;
            break;
        case platform::EventType::FocusGained:
            SuspendedEvent = 0;
            break;
        default:
            break;
        }
    }
    // If the window is active again while suspended but no focus-gained event cleared the request,
    // it is cleared here so CheckWindow resumes.
    if (Suspended == 1 && SuspendedEvent == 1 && MachineWindowActive()) SuspendedEvent = 0;
    return 0;
}

int TGame::ReadKeys() {
    // CheckWindow runs first, so quit and focus changes are handled even with BlockKeys set.
    if (CheckWindow() == -1) {
        if (FadeOnExit) {
            // The close fades out to the exit screen, except where the fade
            // would never end or never start and the close would be lost:
            // while paused or in the background no tick advances a fade,
            // and a running fade-in refuses a new fade. A fade-out already
            // running goes on and ends at the exit screen instead.
            if (Paused || Suspended || (GameFade.Active && !GameFade.Out)) {
                InstantExit = 1;
                return -1;
            }
            // InstantExit, set by GameTerminated, is cleared so LogicWrapper keeps running and the
            // exit comes through ScreenChange once the fade ends at ExitScreen.
            InstantExit = 0;
            if (!GameFade.Active) {
                GameFade.Init(static_cast<float>(FadeLengthDefault), 1, MusicChannel, 1, 0);
            }
            DestinationTScreen = ExitScreen.get();
        } else {
            return -1;
        }
    }
    if (BlockKeys) return 0;

    if (!IgnorePauseKey) {
        // While paused, a hit of mouse button 1 also unpauses; the flush stops the same press
        // acting again below or in the screen.
        if (KeyHit(KeyPause) || (Paused && Mouse.GetMh(1))) {
            Paused = 1 - Paused;
            if (Paused) {
                Pause();
            } else {
                UnPause();
            }
            FlushKeysAndMouse();
        }
    }

    // Escape goes to the first case that applies: an active fade is finished (a fade-in marked
    // aborted), a pause is ended, or a fade-out to the screen's escape destination starts; with
    // IgnoreEscapeKey one hit is left recorded for other readers.
    if (KeyHit(27)) {
        if (GameFade.Active) {
            if (!GameFade.Out) {
                GameFade.FadeInAborted = 1;
                GameFade.AbortKey = 0;
            }
            GameFade.Finish();
        } else if (Paused) {
            Paused = 0;
            UnPause();
            FlushKeysAndMouse();
        } else if (!IgnoreEscapeKey) {
            EscapeSoundPlay();
            int length = CurrentTScreen ? CurrentTScreen->SetEscDestination() : 0;
            // SetEscDestination gives the fade length; 0 falls back to FadeLengthDefault, 500 at
            // start.
            if (length == 0) length = FadeLengthDefault;
            // Music fades with the screen only when FadeMusic is 1; it is set back to 1 after, so
            // a screen's choice holds for one escape only.
            GameFade.Init(static_cast<float>(length), 1,
                          FadeMusic == 1 ? MusicChannel : platform::SoundChannel(), 0, 0);
            FadeMusic = 1;
        } else {
            KeyHitCounts[27] = 1;
        }
    }

    if ((KeyDown(18) || KeyDown(164) || KeyDown(165)) && KeyHit(13)) {
        ToggleFullScreen();
        FlushKeys();
    }

    if (!IgnoreFrameworkKeys) {
        if (KeyHit(KeyVolumeDown)) {
            SoundChangeVolume(-10);
            MusicChangeVolume(-10);
            SpeechChangeVolume(-10);
            FlushKeys();
        }
        if (KeyHit(KeyVolumeUp)) {
            SoundChangeVolume(10);
            MusicChangeVolume(10);
            SpeechChangeVolume(10);
            FlushKeys();
        }
        if (KeyHit(KeyQuit)) {
            // The quit key acts only with key 17, 162 or 163 held; alone it is just flushed.
            // LogicWrapper then returns -1 in the same tick.
            if (KeyDown(17) || KeyDown(162) || KeyDown(163)) {
                InstantExit = 1;
                if (SaveCurrentProfile && CurrentTScreen && CurrentTScreen->name == "game") {
                    SaveCurrentProfile();
                }
            }
            FlushKeys();
        }
        if (KeyHit(KeyFullScreen)) {
            ToggleFullScreen();
            FlushKeys();
        }
        if (KeyHit(KeyMinimise)) {
            platform::MinimiseWindow();
            FlushKeys();
        }
        if (KeyHit(KeyMusic)) {
            ToggleMusic();
            FlushKeys();
        }
        if (KeyHit(KeySound)) {
            ToggleSound();
            FlushKeys();
        }
        if (KeyHit(KeyFast)) {
            // The fast, slow-motion, flip-sync and timing keys act only in debug mode but are
            // flushed either way.
            if (Debug == 1) {
                if (Fast) {
                    FastOff();
                } else {
                    FastOn();
                }
            }
            FlushKeys();
        }
        if (KeyHit(KeySlowMotion)) {
            if (Debug == 1) {
                if (SlowMotion) {
                    SlowMotionOff();
                } else {
                    SlowMotionOn();
                }
            }
            FlushKeys();
        }
        if (KeyHit(KeyScreenshot)) TakeScreenshot();
        if (KeyHit(KeyFlipSync)) {
            if (Debug == 1) FlipSync = FlipSync == 0 ? 1 : (FlipSync == 1 ? -1 : 0);
            FlushKeys();
        }
        if (KeyHit(KeyNoTiming)) {
            if (Debug == 1) NoTiming = 1 - NoTiming;
            FlushKeys();
        }
        if (KeyHit(KeyVSync)) {
            ToggleVSync();
            FlushKeys();
        }
        if (KeyHit(KeyDriver)) {
            SetDriver(1 - Driver);
            FlushKeys();
        }
        if (KeyHit(KeySoundDriver)) {
            std::string next = "Trevanmix";
            if (SoundDriver == "Trevanmix") next = "DirectSound";
            if (SoundDriver == "DirectSound") next = "OpenAL Generic Software";
            ChangeSoundDriver(next, 1);
            FlushKeys();
        }
    }

    if (!IgnoreDebugKey && KeyHit(KeyDebug)) {
        Debug = 1 - Debug;
        if (Debug) {
            DebugReset();
            LogicTime.Start();
            if (KeyDown(16) || KeyDown(160) || KeyDown(161)) DebugShowFPSOnly = 1;
        }
    }

    if (GraphicPlacement) {
        if (KeyHit(37)) gpX -= 1;
        if (KeyHit(39)) gpX += 1;
        if (KeyHit(38)) gpY -= 1;
        if (KeyHit(40)) gpY += 1;
    }

    if (!Paused && !Suspended && CurrentTScreen) CurrentTScreen->SpecificKeys();
    return 1;
}

int TGame::GameTerminated() {
    if (!TerminatedEvent) return 1;
    TerminatedEvent = 0;
    // A non-zero user function vetoes the quit; the event is already consumed, so that close
    // request is dropped.
    if (TerminatedUserFunction && TerminatedUserFunction() != 0) return 1;
    InstantExit = 1;
    if (SaveCurrentProfile && CurrentTScreen && CurrentTScreen->name == "game") {
        SaveCurrentProfile();
    }
    return -1;
}

int TGame::CheckWindow() {
    if (GameTerminated() == -1) return -1;
    // Runs once on losing focus. With PauseOnLossOfFocus the game is paused as by the pause key;
    // otherwise, unless already paused, the same steps as Pause run without setting Paused.
    if (SuspendedEvent && !Suspended) {
        if (PauseOnLossOfFocus && !Paused) {
            Paused = 1;
            Pause();
        }
        if (!Paused) {
            PausedMusicState = Music;
            PausedSpeechState = Speech;
            if (Music) MusicOff();
            if (Speech) SpeechOff();
            if (PausedUserFunction) PausedUserFunction();
            platform::SetProcessPriority(0, 0);
        }
        Suspended = 1;
        if (UserSuspendFunction) UserSuspendFunction();
    }
    // On regaining focus, audio and priority come back only if not paused, since a pause keeps
    // them off until UnPause; the timer is re-based either way so background time is not caught
    // up.
    if (!SuspendedEvent && Suspended == 1) {
        if (!Paused) {
            if (PausedMusicState == 1) MusicOn();
            if (PausedSpeechState == 1) SpeechOn();
            SetPriority();
        }
        FixedRateLogic.Init();
        Suspended = 0;
        if (UserResumeFunction) UserResumeFunction();
        FlushKeysAndMouse();
    }
    if (!Suspended && !Paused) {
        // The end of music or speech is only noticed while running, and looping music is never
        // reported as stopped.
        if (Music == 1 && !MusicLooped && MusicChannel && !MusicChannel->Playing()) {
            MusicStopped = 1;
        }
        if (Speech == 1 && SpeechChannel && !SpeechChannel->Playing()) SpeechStopped = 1;
        MusicFadeInManage();
        MusicFadeOutManage();
    }
    if (Suspended) platform::Delay(1);
    return 1;
}

int TGame::ScreenDraw() {
    DrawTime.Start();
    // NoDraw skips one whole frame, flip included, and clears itself.
    if (NoDraw) {
        NoDraw = 0;
        return 0;
    }
    if (CurrentTScreen) CurrentTScreen->Draw();
    // The pause overlay goes under the fade when none runs and over it during one; FadeMouse
    // decides whether the pointer fades with the screen.
    if (!GameFade.Active) ShowPaused();
    if (FadeMouse) Mouse.Draw();
    GameFade.Draw();
    if (GameFade.Active) ShowPaused();
    if (!FadeMouse) Mouse.Draw();
    DrawTime.Calc();
    DebugPrint();
    PostDraw();
    return 0;
}

int TGame::PostDraw() {
    FPS.Calc();
    platform::Flip(FlipSync);
    return 0;
}

int TGame::ScreenChange() {
    if (!GameFade.GetDone() || GameFade.Out != 1) return 0;
    if (CurrentTScreen && CurrentTScreen->StopKill == 0) CurrentTScreen->Kill();
    if (!DestinationTScreen) {
        ShowError("Screen '" + (CurrentTScreen ? CurrentTScreen->name : std::string()) +
                      "' does not have a destination screen set!",
                  1);
        return 0;
    }
    LastTScreen = CurrentTScreen;
    // Choosing the exit screen sets InstantExit, which LogicWrapper checks on the following tick.
    if (DestinationTScreen == ExitScreen.get()) {
        InstantExit = 1;
        CurrentTScreen = ExitScreen.get();
    } else {
        // The last screen's pictures give way to the new screen's.
        platform::Picture::StartScreen();
        DestinationTScreen->PreStart();
        DestinationTScreen->Precache();
    }
    FlushKeysAndMouse();
    return 1;
}

int TGame::ShowPaused() {
    // Draws nothing without a pause sprite; DimWhenPaused first darkens the whole screen at half
    // alpha.
    if (!(Paused || Suspended) || !SpritePaused) return 0;
    platform::SetBlend(platform::Blend::Alpha);
    if (DimWhenPaused) {
        platform::SetColor(0, 0, 0);
        platform::SetAlpha(0.5f);
        platform::DrawRect(0, 0, static_cast<float>(ScreenWidth), static_cast<float>(ScreenHeight),
                           true);
    }
    platform::SetColor(255, 255, 255);
    platform::SetAlpha(1.0f);
    SpritePaused->Draw();
    return 1;
}

int TGame::SpritePausedCreate(const std::shared_ptr<TGameImage>& image) {
    SpritePaused = TSprite::Create(image, 0, 0);
    // A null image is allowed: the sprite is made anyway and only a real image gets MidHandle.
    if (image) image->MidHandle(1);
    return 0;
}

int TGame::FadeOff() {
    NoFade = 1;
    return 0;
}

int TGame::FastOn() {
    Fast = 1;
    LastFlipSync = FlipSync;
    FlipSync = 0;
    Retime(true);
    return 0;
}

int TGame::FastOff() {
    // Without this check a second FastOff would restore a stale LastFlipSync.
    if (Fast != 1) return 0;
    Fast = 0;
    FlipSync = LastFlipSync;
    Retime(true);
    return 0;
}

int TGame::SlowMotionOn() {
    SlowMotion = 1;
    CurrentSpeed = SlowMotionSpeed;
    // Framerate is scaled by SlowMotionSpeed, for example 60 × 0.25 = 15, and CalcMS and Init must
    // follow so the timer uses it.
    FixedRateLogic.Framerate =
        static_cast<float>(FixedRateLogic.FramerateDefault) * SlowMotionSpeed;
    FixedRateLogic.CalcMS();
    FixedRateLogic.Init();
    return 0;
}

int TGame::SlowMotionOff() {
    SlowMotion = 0;
    CurrentSpeed = 1.0f;
    FixedRateLogic.Framerate = static_cast<float>(FixedRateLogic.FramerateDefault);
    FixedRateLogic.CalcMS();
    FixedRateLogic.Init();
    return 0;
}

int TGame::Pause() {
    // Pause does not set Paused itself; callers do. UnPause turns back on only the audio that was
    // on here.
    PausedMusicState = Music;
    PausedSpeechState = Speech;
    if (Music) MusicOff();
    if (Speech) SpeechOff();
    if (PausedUserFunction) PausedUserFunction();
    platform::SetProcessPriority(0, 0);
    return 0;
}

int TGame::UnPause() {
    if (PausedMusicState == 1) MusicOn();
    if (PausedSpeechState == 1) SpeechOn();
    SetPriority();
    FixedRateLogic.Init();
    return 0;
}

int TGame::ParticlesSet(int amount, int save) {
    // Clamped to 0..100, so 150 becomes 100; save = 1 also writes the settings and re-times, which
    // ParticlesChange always does.
    Particles = std::clamp(amount, 0, 100);
    if (save == 1) {
        IniUpdate(1);
        Retime(false);
    }
    return 0;
}

int TGame::ParticlesChange(int delta) {
    Particles = std::clamp(Particles + delta, 0, 100);
    IniUpdate(1);
    Retime(false);
    return 0;
}

float TGame::CalcAnimLength(int milliseconds) const {
    // Milliseconds to ticks: with MS 10 and CurrentSpeed 1, 500 gives 50; CalcMilliSecsFromFrames
    // goes back, cutting toward zero.
    return static_cast<float>(milliseconds) / FixedRateLogic.MS / CurrentSpeed;
}

float TGame::CalcAnimLengthFromFloat(float milliseconds) const {
    return milliseconds / FixedRateLogic.MS / CurrentSpeed;
}

int TGame::CalcMilliSecsFromFrames(int ticks) const {
    return static_cast<int>(static_cast<float>(ticks) * FixedRateLogic.MS * CurrentSpeed);
}

int TGame::MoveBar() {
    // Draws and flips at once, without waiting for ScreenDraw.
    LoadingScreen->Progress();
    LoadingScreen->Draw();
    platform::Flip(FlipSync);
    return 0;
}

int TGame::DebugReset() {
    LogicTime.Init();
    DrawTime.Init();
    CodeTime.Init();
    FPS.Init();
    FixedRateLogic.maximum = 0;
    return 0;
}

int TGame::DebugPrint() {
    if (!Debug) return 0;
    const float x = static_cast<float>(DebugDisplayX);
    float y = static_cast<float>(DebugDisplayY);
    const float gap = static_cast<float>(DebugImageFontGap);
    platform::SetBlend(platform::Blend::Alpha);
    platform::SetColor(0, 0, 0);
    platform::SetAlpha(DebugPanel);
    // Panel height is one row plus 6 in FPS-only mode, else nine rows (FPS, four timers, four text
    // lines) plus 6, so a gap of 12 gives 18 or 114.
    platform::DrawRect(x - 3, y - 3, 230, DebugShowFPSOnly ? gap + 6 : gap * 9 + 6, true);
    platform::SetAlpha(1.0f);
    platform::SetColor(255, 255, 255);
    FPS.Display(static_cast<int>(x), static_cast<int>(y));
    if (DebugShowFPSOnly) return 0;
    for (const TTrackingVar* v :
         {static_cast<const TTrackingVar*>(&FixedRateLogic),
          static_cast<const TTrackingVar*>(&LogicTime), static_cast<const TTrackingVar*>(&DrawTime),
          static_cast<const TTrackingVar*>(&CodeTime)}) {
        y += gap;
        v->Display(static_cast<int>(x), static_cast<int>(y));
    }
    const std::string lines[] = {
        "Screen  " + (CurrentTScreen ? CurrentTScreen->name : std::string("-")),
        "Mouse   " + std::to_string(Mouse.x) + "," + std::to_string(Mouse.y),
        "Debug   " + std::to_string(Debug1) + " " + std::to_string(Debug2),
        "gp      " + std::to_string(gpX) + "," + std::to_string(gpY)};
    for (const auto& line : lines) {
        y += gap;
        platform::DrawDefaultText(x, y, line);
    }
    return 0;
}

int TGame::SetGP(int x, int y) {
    gpX = x;
    gpY = y;
    return 0;
}
