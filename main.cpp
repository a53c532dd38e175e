// Entry point: the start-up sequence, the main loop and the orderly end.
#include "Automation.h"
#include "ButtonShift.h"
#include "CommandLine.h"
#include "GameScreens.h"
#include "PagePlayerScreen.h"
#include "ErrorReport.h"
#include "Fonts.h"
#include "Game.h"
#include "ImageBank.h"
#include "SoundBank.h"
#include "SplashScreen.h"
#include "DialogOK.h"
#include "DialogTextInput.h"
#include "DialogYesNo.h"
#include "DifFile.h"
#include "GameTime.h"
#include "Input.h"
#include "PlayerManager.h"
#include "Profile.h"
#include "SaveData.h"
#include "PlayTime.h"
#include "SimDump.h"
#include "Simulation.h"
#include "ListBox.h"
#include "LoadData.h"
#include "Loaders.h"
#include "LoadingScreen.h"
#include "Monkey.h"
#include "Recording.h"
#include "Replay.h"
#include "System.h"
#include "platform/Display.h"
#include "platform/Files.h"
#include "platform/Platform.h"
#include "platform/Store.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace {

TCommandLine g_commandLine;
int g_exitStatus = 0;
std::unique_ptr<TMonkey> g_monkey;
// The scratch data folder of a replay, removed at its end.
std::string g_replayHome;
// Recordings windowed play keeps in the data folder.
constexpr int kKeptRecordings = 3;

// What the run costs, for the performance suite: start-up to the end of
// loading in real time and in processor time, and the processor time of
// the logic and drawing of every frame since (processor time, so that other
// programs on a busy machine do not count).
struct TRunCost {
    uint64_t started = 0;
    uint64_t loadingMicros = 0;
    uint64_t loadingCpuMicros = 0;
    // The loading sequence alone, after the splash picture's own loop.
    uint64_t loadDataMicros = 0;
    uint64_t loadDataCpuMicros = 0;
    unsigned long long frames = 0;
    uint64_t frameMicros = 0;
    uint64_t maxFrameMicros = 0;
} g_cost;

void RegisterCostDump() {
    Automation.AddDumpSection("Cost", [] {
        return nlohmann::json{{"loadingMicros", g_cost.loadingMicros},
                              {"loadingCpuMicros", g_cost.loadingCpuMicros},
                              {"loadDataMicros", g_cost.loadDataMicros},
                              {"loadDataCpuMicros", g_cost.loadDataCpuMicros},
                              {"frames", g_cost.frames},
                              {"frameMicros", g_cost.frameMicros},
                              {"maxFrameMicros", g_cost.maxFrameMicros},
                              {"logicTicks", Game ? Game->LogicTicks : 0},
                              {"peakResidentKB", platform::PeakResidentKilobytes()}};
    });
}

// What a soak run played, on standard error: the summary, and after a
// failure the last actions and the command that replays it.
void ReportMonkey(bool failed) {
    if (!g_monkey) return;
    std::fprintf(stderr, "%s\n", g_monkey->Summary().c_str());
    // A run the game ended early (a quit button, Ctrl+X) says how it got
    // there.
    if (!failed && g_monkey->ActionsPlayed() >= g_commandLine.monkeyActions) return;
    std::fprintf(stderr, "last actions:\n");
    for (const auto& line : g_monkey->Trail()) std::fprintf(stderr, "  %s\n", line.c_str());
    std::fprintf(stderr, "replay: pelmora --monkey %u --monkey-actions %d\n", g_monkey->Seed(),
                 g_monkey->ActionsPlayed());
    if (!Recording.Path().empty()) {
        std::fprintf(stderr, "recording: %s\n", Recording.Path().c_str());
    }
}

// How a replay ended, on standard error, and the status it ends with.
void ReportReplay() {
    if (!Replay.Active()) return;
    if (Replay.Diverged()) {
        std::fprintf(stderr, "replay: %s\n", Replay.Report().c_str());
        g_exitStatus = 1;
    } else if (Replay.StopAsked()) {
        std::fprintf(stderr, "replay: stopped in its window; %s\n", Replay.Progress().c_str());
    } else if (!Replay.AllMet()) {
        std::fprintf(stderr, "replay: the game ended before the recording did; %s\n",
                     Replay.Progress().c_str());
        g_exitStatus = 1;
    } else if (g_exitStatus == 0) {
        std::fprintf(stderr, "replay: matches the recording to its end; %s\n",
                     Replay.Progress().c_str());
    }
    if (!g_replayHome.empty()) platform::RemoveTree(g_replayHome);
}

// The only orderly way out: the clean-exit marker, the system pointer back,
// the audio released.
[[noreturn]] void EndProgram() {
    Recording.Finish(g_exitStatus == 0 ? "quit" : "failed");
    ReportMonkey(g_exitStatus != 0);
    if (Game) {
        TGame::MakeGoodExit();
        if (!g_commandLine.dumpState.empty() && !Automation.WriteDump(g_commandLine.dumpState)) {
            std::fprintf(stderr, "pelmora: --dump-state: cannot write %s\n",
                         g_commandLine.dumpState.c_str());
            if (g_exitStatus == 0) g_exitStatus = 1;
        }
    }
    platform::ShowSystemPointer(true);
    if (Game) Game->Kill();
    platform::StoreShutdown();
    platform::Shutdown();
    ReportReplay();
    std::fflush(nullptr);
    std::exit(g_exitStatus);
}

// The files of the data folder a session starts from: settings, markers
// and profiles, without the lock, the error log, screenshots and the
// recordings themselves.
void CaptureDataFolder(const std::string& folder, const std::string& prefix,
                       std::vector<TRecording::StartingFile>& files) {
    for (const auto& name : platform::ListFolder(folder + prefix)) {
        const std::string relative = prefix + name;
        const std::string path = folder + relative;
        const platform::FileKind kind = platform::KindOf(path, false);
        if (kind == platform::FileKind::Folder) {
            if (relative != "recordings") CaptureDataFolder(folder, relative + "/", files);
            continue;
        }
        const bool picture = name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
        if (kind != platform::FileKind::Regular || picture || relative == "Pelmora.lock" ||
            relative == "ErrorLog.txt") {
            continue;
        }
        TRecording::StartingFile file{relative, {}};
        if (platform::ReadRegularFile(path, file.bytes, platform::kMaxReadFileBytes) ==
            platform::ReadResult::Read) {
            files.push_back(std::move(file));
        }
    }
}

// Starts the session's recording before the game reads its first file: to
// the file --record names, or, in a window and in a monkey run, to the
// newest of the data folder's recordings.
void StartRecording(const std::string& dataFolder) {
    std::string path = g_commandLine.record;
    if (path.empty()) {
        if (g_commandLine.platform.headless && !g_commandLine.monkey) return;
        const std::string folder = dataFolder + "recordings/";
        if (!platform::CreateFolders(folder)) return;
        path = RotateRecordings(folder, kKeptRecordings);
    }
    TRecording::Header header;
    header.version = ProgramVersion();
    header.pack = Fingerprint(platform::EmbeddedPack());
    header.data = !g_commandLine.data.empty();
    header.headless = g_commandLine.platform.headless;
    header.frameMs = g_commandLine.platform.virtualFrameMs;
    CaptureDataFolder(dataFolder, "", header.files);
    header.hasDefaults = Game->ReadDefaultSettings(header.defaults);
    std::string error;
    if (!Recording.Start(path, header, error)) {
        // Play goes on without its recording; one asked for by name is not
        // dropped without a word.
        std::fprintf(stderr, "pelmora: %s\n", error.c_str());
        if (g_commandLine.record.empty()) return;
        g_exitStatus = 2;
        EndProgram();
    }
    platform::RecordClock([](uint64_t reading) { Recording.Clock(reading); });
    Automation.SetStateChangeObserver([](const std::string& line) { Recording.StateChange(line); });
}

// Puts the recorded starting files into the replay's scratch data folder
// and starts the recorded clock.
void StartReplay(const std::string& dataFolder) {
    std::string error;
    const std::string pack = Fingerprint(platform::EmbeddedPack());
    if (Replay.Header().pack != pack) {
        error = "the recording was made with another content pack (" + Replay.Header().pack +
                ", this program has " + pack + ")";
    } else if (Replay.Header().data != !g_commandLine.data.empty()) {
        error = Replay.Header().data
                    ? "the recording was made with content of the player's own: give it with --data"
                    : "the recording was made without --data";
    } else {
        // The default settings are read from the scratch folder too, so the
        // replay starts from the recorded ones or, as the recording did,
        // from none.
        Game->DataPrefix = g_replayHome;
        Replay.Restore(dataFolder, g_replayHome, error);
    }
    if (!error.empty()) {
        std::fprintf(stderr, "pelmora: --replay: %s\n", error.c_str());
        g_exitStatus = 2;
        EndProgram();
    }
    if (Replay.Header().version != ProgramVersion()) {
        std::fprintf(stderr, "replay: the recording was made by version %s, this is %s\n",
                     Replay.Header().version.c_str(), ProgramVersion());
    }
    // A fatal error ends the replay as it ends a game; it says whether the
    // recorded session ended the same way.
    FatalExit = [](int status) {
        const bool recorded = Replay.RecordedEnd().rfind("fatal error", 0) == 0;
        std::fprintf(stderr, "replay: the game stopped with a fatal error, %s; %s\n",
                     recorded ? "as the recorded session did"
                              : "which the recorded session did not",
                     Replay.Progress().c_str());
        if (!g_replayHome.empty()) platform::RemoveTree(g_replayHome);
        std::fflush(nullptr);
        std::_Exit(status);
    };
    Replay.Start();
}

// The content pack inside the program, with the player's own content over
// it.
void MountContent(const char* argv0) {
    if (!platform::StoreInit(argv0) || !platform::MountEmbeddedPack()) {
        RaiseError("The content pack inside the program cannot be read");
    }
    if (!g_commandLine.data.empty()) {
        std::string error;
        if (!platform::MountOverlay(g_commandLine.data, error)) RaiseError(error);
    }
    InstallPictureErrorHandler();
}

// Prints every resource the program asks for: what the loading sequence
// loads, and what each screen and dialog loads when it opens.
[[noreturn]] void ListResources() {
    for (const auto& entry : AllScreens()) {
        entry.screen->Load();
        entry.screen->Kill();
    }
    auto ok = TDialogOK::Create("", nullptr, 0, 0, 0);
    auto yesNo = TDialogYesNo::Create("", nullptr, 0, 0, 0, 1);
    auto prompt = TDialogTextInput::Create("", "", 10, nullptr, 300, 0, 0, 0);
    prompt->MenuCreate(1, 20);
    for (const auto& path : ResourcesAsked()) std::printf("%s\n", path.c_str());
    EndProgram();
}

// The splash picture, shown once before loading in a loop of its own; a
// script plays through it as through the main loop. Listing the resources
// only loads it.
void RunSplash() {
    TSplashScreen splash;
    splash.Load(0);
    if (g_commandLine.listResources) return;
    splash.BeforeFrame = [] {
        if (Replay.Active()) Replay.BeforeFrame();
        if (!Automation.Active() || Automation.BeforeFrame()) return true;
        return !Automation.Failed();
    };
    Automation.SetInterlude("splash");
    splash.RunSplashScreens();
    Automation.SetInterlude("");
    if (Automation.Failed()) {
        std::fprintf(stderr, "%s\n", Automation.Error().c_str());
        g_exitStatus = 1;
        EndProgram();
    }
}

// Refuses, before anything starts, what the command line names but the run
// could not use: a page to play that is not there or cannot be read.
void CheckPlayPage() {
    if (g_commandLine.playPage.empty()) return;
    const std::string file = PagePlayerFile(g_commandLine.playPage);
    if (TDIF_File::LoadDifFile(file)) return;
    std::fprintf(stderr, "pelmora: --play-page %s: no dialog page %s%s can be read\n",
                 g_commandLine.playPage.c_str(), DIF_FOLDER.c_str(), file.c_str());
    g_exitStatus = 2;
    EndProgram();
}

void Run(const char* argv0) {
    MountContent(argv0);
    CheckPlayPage();
    // Single instance: the lock lives in the shared data folder, taken
    // before anything touches the marker files.
    const std::string lockFolder = platform::SharedDataRoot() + "Corvenna/Pelmora/";
    platform::CreateFolders(lockFolder);
    std::string why;
    switch (platform::AcquireInstanceLock(lockFolder, "Pelmora", why)) {
    case platform::InstanceLock::Taken:
        break;
    case platform::InstanceLock::HeldElsewhere:
        std::fprintf(stderr, "Pelmora is already running with the data folder %s\n",
                     lockFolder.c_str());
        // A script run that did not run at all has failed.
        std::exit(g_commandLine.script.empty() ? 0 : 3);
    case platform::InstanceLock::Failed:
        // Without the lock nothing stops a second game from writing the
        // same files.
        std::fprintf(stderr,
                     "Pelmora does not start: its lock file %sPelmora.lock cannot be taken (%s), "
                     "so another game could be using the same data folder\n",
                     lockFolder.c_str(), why.c_str());
        std::exit(1);
    }

    ScreenWidth = 800;
    ScreenHeight = 600;
    ErrorsOnScreen = 0;
    Game = std::make_unique<TGame>();
    Game->SetSubPathWrapper("Corvenna/Pelmora");
    if (Replay.Header().frameMs > 0) {
        StartReplay(lockFolder);
    } else {
        StartRecording(lockFolder);
    }
    Game->CheckGoodExit();
    Game->Init(0);
    Game->ChannelsCreate(16);
    Game->IgnoreEscapeKey = 1;
    DebugDisplayX = DebugDisplayY = 5;
    KeyVolumeDown = KeyVolumeUp = KeyMinimise = KeySound = KeyFast = KeyFlipSync = KeyNoTiming =
        KeySoundDriver = 0;

    Game->SetImagePath("incbin::Data/graphics/");
    Game->SetMusicPath("incbin::Data/music/");
    Game->SetSoundPath("incbin::Data/sound/");
    Game->SetSpeechPath("incbin::Data/speech/");
    Game->SetMenuPath("incbin::Data/menus/");
    ImageBank.SetPath(Game->ImagePath);
    SoundBank.SetPath(Game->SoundPath);
    SpeechBank.SetPath(Game->SpeechPath);
    LoadFonts();

    NameScreens();
    RegisterFrameworkDump(Automation);
    RegisterSimDump(Automation);
    RegisterDialogDump(Automation);
    RegisterProfileDump(Automation);
    RegisterSplashDump(Automation);
    RegisterCostDump();
    InstallSaveGameHooks();
    Game->SaveCurrentProfile = [] { SaveSignedInProfile(); };
    Automation.SetScreenFinder(FindScreen);
    Automation.RefuseGoto("splash", "the splash picture plays once, before loading");
    Automation.RefuseGoto("loading", "the loading screen runs once, at start-up");
    Automation.AllowStateChanges(g_commandLine.platform.headless);
    if (g_commandLine.monkey) {
        // Random input from the seed; every screen of the game is a place
        // to jump to.
        std::vector<std::string> screens;
        for (const auto& entry : AllScreens()) screens.push_back(entry.scriptName);
        g_monkey = std::make_unique<TMonkey>(g_commandLine.monkeySeed, g_commandLine.monkeyActions,
                                             std::move(screens));
        std::fprintf(stderr, "monkey seed %u, %d actions\n", g_commandLine.monkeySeed,
                     g_commandLine.monkeyActions);
        // A fatal error box ends the process without the orderly end: the
        // report goes out first.
        FatalExit = [](int status) {
            ReportMonkey(true);
            std::fflush(nullptr);
            std::_Exit(status);
        };
        std::string error;
        Automation.Load("", error);
        Automation.TimeoutFrames = g_commandLine.scriptTimeoutSeconds * 60;
        Automation.SetCommandSource([] {
            const std::string screen =
                !Automation.Interlude().empty()
                    ? Automation.Interlude()
                    : (Game->CurrentTScreen ? Game->CurrentTScreen->ScriptName() : "");
            return g_monkey->Next(Automation.Targets(), screen, Game->Paused != 0);
        });
    } else if (!g_commandLine.script.empty()) {
        std::string error;
        // A wait may take this long in frames of the display rate.
        Automation.TimeoutFrames = g_commandLine.scriptTimeoutSeconds * 60;
        if (!Automation.LoadFile(g_commandLine.script, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            g_exitStatus = 2;
            EndProgram();
        }
    }

    ErrorsOnScreen = 1;
    Game->GraphicsCreate();
    platform::ShowSystemPointer(false);

    RunSplash();
    const uint64_t loadStart = platform::RealMicroseconds();
    const uint64_t loadCpuStart = platform::ProcessCpuMicroseconds();
    LoadData();
    g_cost.loadDataMicros = platform::RealMicroseconds() - loadStart;
    g_cost.loadDataCpuMicros = platform::ProcessCpuMicroseconds() - loadCpuStart;
    g_cost.loadingMicros = platform::RealMicroseconds() - g_cost.started;
    g_cost.loadingCpuMicros = platform::ProcessCpuMicroseconds();
    if (g_commandLine.listResources) ListResources();
    if (!g_commandLine.playPage.empty()) {
        // The loading screen hands over to the page player instead of the
        // title.
        PagePlayerStart = g_commandLine.playPage;
        Game->LoadingScreen->Destination = FindScreen("pageplayer");
    }
    FlushKeysAndMouse();
    ButtonShift = TButtonShift::Create(0, 5);
    PlayTime->Start();
    GameTime->Load();
    Game->FixedRateLogic.Init();
    Game->Sound = 1;
    Game->IgnoreDebugKey = 1;

    for (;;) {
        if (Replay.Active()) {
            Replay.BeforeFrame();
            // The end of the recorded clock is the end of the recording.
            if (Replay.Diverged() || Replay.StopAsked() || Replay.Exhausted()) EndProgram();
        }
        if (Automation.Active() && !Automation.BeforeFrame() && Automation.Failed()) {
            std::fprintf(stderr, "%s\n", Automation.Error().c_str());
            g_exitStatus = 1;
            EndProgram();
        }
        const uint64_t frameStart = platform::ThreadCpuMicroseconds();
        if (Game->MainLogicLoop() == -1) EndProgram();
        PlayTime->Manage();
        Game->ScreenDraw();
        const uint64_t cost = platform::ThreadCpuMicroseconds() - frameStart;
        ++g_cost.frames;
        g_cost.frameMicros += cost;
        g_cost.maxFrameMicros = std::max(g_cost.maxFrameMicros, cost);
    }
}

// The folder a file name is in: "." for a bare name.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A dump file that could never be written is refused before the run
// rather than after it; false with the reason.
bool CheckDumpPath(const std::string& path, std::string& error) {
    if (path.empty()) return true;
    if (platform::FolderExists(path)) {
        error = "--dump-state " + path + ": that is a folder, not a file";
        return false;
    }
    if (!platform::FolderExists(FolderOf(path))) {
        error = "--dump-state " + path + ": there is no folder " + FolderOf(path);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    g_cost.started = platform::RealMicroseconds();
    std::string error;
    if (!ParseCommandLine(argc, argv, g_commandLine, error)) {
        std::fprintf(stderr, "pelmora: %s\n", error.c_str());
        std::fputs(CommandLineUsage(), stderr);
        return 2;
    }
    if (g_commandLine.help) {
        std::fputs(CommandLineUsage(), stdout);
        std::fputs("\n", stdout);
        std::fputs(CommandLineHelp(), stdout);
        return 0;
    }
    if (g_commandLine.version) {
        std::printf("pelmora %s\n", ProgramVersion());
        return 0;
    }
    if (!CheckDumpPath(g_commandLine.dumpState, error)) {
        std::fprintf(stderr, "pelmora: %s\n", error.c_str());
        return 2;
    }
    if (!g_commandLine.replay.empty()) {
        // A replay plays in a data folder of its own, never the player's,
        // at the recorded run's pace of the virtual clock.
        if (!Replay.Load(g_commandLine.replay, error)) {
            std::fprintf(stderr, "pelmora: --replay: %s\n", error.c_str());
            return 2;
        }
        g_replayHome = platform::MakeScratchFolder("pelmora-replay-");
        if (g_replayHome.empty()) {
            std::fprintf(stderr, "pelmora: --replay: no scratch folder can be made\n");
            return 1;
        }
        g_commandLine.platform.home = g_replayHome;
        g_commandLine.platform.virtualFrameMs = Replay.Header().frameMs;
    }
    if (!platform::Init(g_commandLine.platform)) return 1;
    // The crash handler guards the whole run, from the settings on.
    try {
        if (g_commandLine.simulateDays > 0) {
            // Balancing runs play the simulation alone, without screens.
            ResetFramework();
            MountContent(argv[0]);
            const int status =
                RunSimulation(g_commandLine.simulateDays, g_commandLine.seed, stdout);
            platform::StoreShutdown();
            platform::Shutdown();
            return status;
        }
        Run(argv[0]);
    } catch (const std::exception& e) {
        platform::CloseDisplay();
        platform::ShowSystemPointer(true);
        const std::string text = StartupStage != 0
                                     ? "(" + std::to_string(StartupStage) + ") " + e.what()
                                     : std::string(e.what());
        platform::ShowMessageBox("Pelmora", text);
        ReportFatalError(text);
        Recording.Finish("fatal error: " + text);
        g_exitStatus = 1;
        EndProgram();
    }
    return 0;
}
