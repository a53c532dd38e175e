#pragma once

#include "FixedRateLogic.h"
#include "GameFade.h"
#include "IniFile.h"
#include "MousePointer.h"
#include "Screen.h"
#include "TrackingVar.h"
#include "platform/Audio.h"

#include <functional>
#include <memory>
#include <string>

class TChannelArray;
class TGameImage;
class TGameSound;
class TLoadingScreen;
class TSprite;

extern int ScreenWidth;
extern int ScreenHeight;
extern int FlipSync;
extern int FadeLengthDefault;
extern int StartupStage;
extern std::string PointerNames[9];
extern int DebugDisplayX, DebugDisplayY;

// The application object: settings, folders, the display, the main loop
// with its fixed-rate logic, pause and suspend, screen changes and the
// orderly end of the program.
class TGame {
public:
    TGame();
    ~TGame();

    TIniFile Ini;
    int FullScreen = 0;
    int ForceWindowedMode = 0;
    int Hertz = 60;
    int Depth = 0;
    int DesktopRefreshRate = 0;
    int GameRefreshRate = 0;
    int Fast = 0;
    int LastFlipSync = 0;
    int SlowMotion = 0;
    float SlowMotionSpeed = 0.25f;
    float CurrentSpeed = 1.0f;
    int WindowHandle = 0;
    int WindowX = 0, WindowY = 0;
    int ClientX = 0, ClientY = 0;
    float ScrollX = 0, ScrollY = 0;
    TScreen* CurrentTScreen = nullptr;
    TScreen* DestinationTScreen = nullptr;
    TScreen* LastTScreen = nullptr;
    int LagFix = 0;
    int VSync = 1;
    int FadeOnExit = 1;
    int NoTiming = 0;
    int NoTimingTicks = 1;
    int Driver = 0;
    std::string DirectXVersion;
    int FadeMouse = 0;
    int DesktopWidth = 0, DesktopHeight = 0;
    int FullScreenProcess = 0, FullScreenThread = 0, WindowedProcess = 0, WindowedThread = 0;
    int DataInAppBundle = 0;
    int UseCorrectPath = 1;
    std::string SubPath = "Halvicon/My Game/";
    std::string DataPrefix;
    std::string ImagePath, SoundPath, MusicPath, SpeechPath, MenuPath, ProfilePath, TextPath,
        LevelsPath;

    // Audio state (the audio manager, GameAudio.cpp). The music, speech and
    // escape channels exist from the start, so no operation meets a missing
    // one before Kill.
    int Sound = 1, Music = 1, Speech = 1;
    int SoundVolume = 100, MusicVolume = 100, SpeechVolume = 100;
    platform::SoundSample MusicSample;
    platform::SoundChannel MusicChannel = platform::AllocChannel();
    std::string MusicFileName = "none";
    std::string MusicName = "none";
    int MusicLooped = 1;
    int MusicRestart = 1;
    int MusicStopped = 0;
    float MusicFadeIn = 50.0f;
    float MusicFadeInCounter = 0;
    float MusicFadeOut = 1000.0f;
    float MusicFadeOutCounter = 0;
    float PauseFadeLength = 100.0f;
    float PauseFadeCounter = 0;
    int PauseFadeDirection = 0;
    platform::SoundChannel SpecialChannel;
    int FadeMusic = 1;
    std::shared_ptr<TGameSound> EscapeSound;
    platform::SoundChannel EscapeChannel = platform::AllocChannel();
    std::string SoundDriver = "Trevanmix";
    std::shared_ptr<TChannelArray> Channels;
    platform::SoundChannel SpeechChannel = platform::AllocChannel();
    int SpeechStopped = 0;

    std::shared_ptr<TSprite> SpritePaused;
    int FirstTime = 1;
    int InstantExit = 0;
    int Fade = 1;
    int NoFade = 0;
    int NoDraw = 0;
    int Particles = 80;
    int PortalSplash = 0, PortalSplash2 = 0, IntroShow = 0;
    int Paused = 0;
    int DimWhenPaused = 1;
    int PauseOnLossOfFocus = 0;
    int PausedMusicState = 1, PausedSpeechState = 1;
    int Suspended = 0;
    int BlockKeys = 0;
    int MaxLevels = 10;
    int TerminatedEvent = 0;
    std::function<int()> TerminatedUserFunction;
    int SuspendedEvent = 0;
    int IgnoreEscapeKey = 0, IgnoreFrameworkKeys = 0, IgnorePauseKey = 0, IgnoreDebugKey = 0;
    std::string OSVersion = "Mac OSX";
    std::function<int()> PausedUserFunction, UserSuspendFunction, UserResumeFunction;
    TFixedRateLogic FixedRateLogic;
    int Debug = 0;
    int DebugImageFontGap = 12;
    int DebugShadow = 1;
    int DebugShowFPSOnly = 0;
    float DebugPanel = 0.4f;
    int Debug1 = 0, Debug2 = 0;
    float Debug3 = 0, Debug4 = 0;
    TDebugVar LogicTime, DrawTime, CodeTime;
    TFPSCounter FPS;
    int GraphicPlacement = 0;
    int gpX = 0, gpY = 0;
    std::unique_ptr<TLoadingScreen> LoadingScreen;
    std::unique_ptr<TScreen> ExitScreen;
    TGameFade GameFade;
    TMousePointer Mouse;
    // The signed-in player's profile is saved through this hook when a quit
    // happens on the screen named "game".
    std::function<void()> SaveCurrentProfile;
    std::string ProfileName;
    // Logic ticks run since start, for scripts that wait a number of ticks.
    unsigned long long LogicTicks = 0;
    int Region = 0, SubRegion = 0;

    // Start-up of the object: folders, settings, sound driver, timer.
    int Init(int soundDriverChoice);

    // Settings (the settings file and its markers).
    int IniFill();
    int IniExtract();
    int IniUpdate(int markChanged);
    // Reads the settings file into Ini (after IniFill) as start-up does: a
    // missing file starts as a copy of data/Default.ini, and a file holding
    // no setting at all (damaged, or not a settings file) is replaced with
    // those defaults, which is said on standard error and in the error log.
    int IniLoad();
    static int MakeGoodExit();
    int CheckGoodExit();
    int SetDefaultPaths();
    int SetSubPath(const std::string& path);
    int SetSubPathWrapper(const std::string& path);
    int ApplySubPath();
    int SetImagePath(const std::string& path);
    int SetSoundPath(const std::string& path);
    int SetMusicPath(const std::string& path);
    int SetSpeechPath(const std::string& path);
    int SetMenuPath(const std::string& path);
    int SetProfilePath(const std::string& path);
    int SetTextPath(const std::string& path);
    int SetLevelsPath(const std::string& path);
    int SetPriority();
    int TakeScreenshot();
    // Start-up stages of the shared data folder and the profiles folder.
    void InitFolders();
    void InitProfilesFolder();
    // Removes what interrupted saves of the settings, the markers and the
    // profiles left at their temporary names: files, links and anything
    // else but a folder holding something. Start-up runs it before the
    // first write (CheckGoodExit, Init), after taking the single-instance
    // lock, so no other instance can be writing them.
    void RemoveStaleTemporaries();
    // Path of the settings file, with ".ini".
    std::string SettingsFilePath() const;
    // The default settings file (data/Default.ini under DataPrefix) read
    // whole: false when there is none, or when it is not a regular file of
    // a settings file's size, which standard error is told.
    bool ReadDefaultSettings(std::string& bytes) const;
    // Whether the display should be full screen: any non-zero setting.
    bool FullScreenWanted() const { return FullScreen != 0; }

    // Display.
    int GraphicsCreate();
    int ToggleFullScreen();
    int ToggleVSync();
    int SetDriver(int driver);
    int SetWindowCoords();
    int SetClientCoords();
    int SetFlipSync();
    int RestoreMouseCoords();

    // Main loop.
    int MainLogicLoop();
    int LogicWrapper();
    int DoPeekEvent();
    int ReadKeys();
    int CheckWindow();
    int GameTerminated();
    int ScreenDraw();
    int PostDraw();
    int ScreenChange();
    int ShowPaused();
    int SpritePausedCreate(const std::shared_ptr<TGameImage>& image);
    int Fading() const { return GameFade.Active; }
    int FadeOff();
    int FastOn();
    int FastOff();
    int SlowMotionOn();
    int SlowMotionOff();
    int Pause();
    int UnPause();
    int ParticlesSet(int amount, int save);
    int ParticlesChange(int delta);
    float CalcAnimLength(int milliseconds) const;
    float CalcAnimLengthFromFloat(float milliseconds) const;
    int CalcMilliSecsFromFrames(int ticks) const;
    int MoveBar();
    int DebugReset();
    int DebugPrint();
    int SetGP(int x, int y);
    // Re-times the logic so that a blocking operation is not caught up.
    void Retime(bool clearHistory);

    // Audio: music, effects and speech (GameAudio.cpp). vol is 0..100 and
    // clamped; save = 1 writes the settings file.
    int MusicLoad(const std::string& file, int loop);
    int MusicSet(const platform::SoundSample& sample, const std::string& file, int loop);
    int MusicStop();
    int MusicPlay(int fadeIn);
    int MusicNone();
    float MusicFadeInCalc() const;
    float MusicFadeOutCalc() const;
    int MusicFadeInApply();
    int MusicFadeOutApply();
    int MusicFadeInManage();
    int MusicFadeOutManage();
    int MusicFadeOutSet(float ms);
    int MusicSetVolume(int vol, int save);
    int MusicChangeVolume(int delta);
    int ToggleMusic();
    int MusicOff();
    int MusicOn();
    float PauseFadeCalc() const;
    int PauseFadeApply();
    int PauseFadeManage();
    int ChannelsCreate(int n);
    int ChannelsKill();
    int ChangeSoundDriver(const std::string& name, int save);
    int SoundPlay(const platform::SoundSample& sample);
    int SoundPlaySameChannel(platform::SoundChannel& channel, const platform::SoundSample& sample);
    int SoundPlayReturnChannel(platform::SoundChannel& channel, const platform::SoundSample& sample,
                               float rate);
    int GameSoundPlay(platform::SoundChannel& channel, TGameSound& sound, float pan);
    int SoundSetVolume(int vol, int save);
    int SoundChangeVolume(int delta);
    int ToggleSound();
    int SoundOff();
    int SoundOn();
    int SpeechStop();
    int SpeechPlay(const std::shared_ptr<TGameSound>& sound, int force);
    int SpeechSetVolume(int vol, int save);
    int SpeechChangeVolume(int delta);
    int SpeechOff();
    int SpeechOn();
    int StopChannels();
    int SetEscapeSound(const std::string& name);
    int EscapeSoundPlay();
    // Stops and drops the music, speech and escape channels and the effect
    // pool.
    int Kill();
};

// The one application object.
extern std::unique_ptr<TGame> Game;

// Creates a fresh application object and puts every framework global back
// to its start value (tests start from here).
void ResetFramework();
