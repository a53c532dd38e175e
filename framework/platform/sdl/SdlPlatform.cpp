#include "platform/Platform.h"
#include "platform/Display.h"
#include "platform/SeededTwister.h"

#include "SdlState.h"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>

namespace platform {
namespace {

bool g_headless = false;
bool g_initialised = false;
std::string g_home;
double g_virtualMs = 0.0;
double g_virtualFrameMs = 1000.0 / 60.0;
SeededTwister g_rng{1};
volatile std::sig_atomic_t g_hangup = 0;
bool g_hangupHandled = false;

enum class Journal { None, Record, Replay };
Journal g_journal = Journal::None;
uint64_t g_reading = 0;
uint64_t g_readings = 0;
std::function<void(uint64_t)> g_journalSink;
std::function<bool(uint64_t&)> g_journalSource;
// The first replayed reading and the real clock then, for the pace of a
// replay in a window.
uint64_t g_replayFirst = 0;
uint64_t g_replayStartedAt = 0;

uint64_t FreeClock() {
    if (g_headless) return static_cast<uint64_t>(g_virtualMs);
    return SDL_GetTicks64();
}

// Takes the clock's next reading at one of the journal's fixed points.
void TakeReading() {
    if (g_journal == Journal::None) return;
    ++g_readings;
    if (g_journal == Journal::Record) {
        g_reading = FreeClock();
        g_journalSink(g_reading);
        return;
    }
    uint64_t next = 0;
    if (g_journalSource(next)) {
        g_reading = next;
        g_virtualMs = static_cast<double>(next);
    } else {
        g_reading = static_cast<uint64_t>(g_virtualMs);
    }
    if (g_readings == 1) {
        g_replayFirst = g_reading;
        g_replayStartedAt = SDL_GetTicks64();
    } else if (!g_headless && g_reading > g_replayFirst) {
        const uint64_t due = g_replayStartedAt + (g_reading - g_replayFirst);
        const uint64_t now = SDL_GetTicks64();
        if (due > now) SDL_Delay(static_cast<Uint32>(std::min<uint64_t>(due - now, 1000)));
    }
}

void OnHangup(int) {
    g_hangup = 1;
}

// A hang-up of the terminal asks the program to close, like SIGTERM. A
// hang-up ignored by whoever started the program (nohup) stays ignored.
void HandleHangup() {
    struct sigaction old {};
    if (::sigaction(SIGHUP, nullptr, &old) != 0 || old.sa_handler != SIG_DFL) return;
    struct sigaction action {};
    action.sa_handler = OnHangup;
    sigemptyset(&action.sa_mask);
    g_hangupHandled = ::sigaction(SIGHUP, &action, nullptr) == 0;
}

// True when SDL fell back to a driver that draws into memory only. Without
// an X server or Wayland compositor SDL picks one, and the game would run
// where nobody can see it; such a driver serves only when SDL_VIDEODRIVER
// names it.
bool NoVisibleDisplay(const char* driver) {
    if (driver == nullptr) return true;
    for (const char* invisible : {"offscreen", "dummy", "evdev"}) {
        if (SDL_strcasecmp(driver, invisible) != 0) continue;
        const char* asked = std::getenv("SDL_VIDEODRIVER");
        return asked == nullptr || SDL_strcasestr(asked, invisible) == nullptr;
    }
    return false;
}

} // namespace

namespace sdl {

bool TakeHangup() {
    if (!g_hangup) return false;
    g_hangup = 0;
    return true;
}

} // namespace sdl

bool Init(const Options& options) {
    g_headless = options.headless;
    g_home = options.home;
    g_virtualFrameMs = options.virtualFrameMs;
    // The virtual clock starts away from zero so that "no time yet" values
    // of the game (0) never equal a real reading.
    g_virtualMs = 1000.0;
#if defined(__GLIBC__)
    // Large blocks (decoded pictures, textures) come from and go back to the
    // system directly; by default the threshold grows with each such block
    // freed, and a freed texture then stays in the process for good.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    if (g_headless) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("ALSOFT_DRIVERS", "null", 0);
    }
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "Cannot start the video system: %s\n", SDL_GetError());
        return false;
    }
    if (!g_headless && NoVisibleDisplay(SDL_GetCurrentVideoDriver())) {
        std::fprintf(stderr, "Cannot start the video system: no display is available (no X "
                             "server or Wayland compositor answered)\n");
        SDL_Quit();
        return false;
    }
    HandleHangup();
    g_initialised = true;
    return true;
}

void Shutdown() {
    if (!g_initialised) return;
    CloseDisplay();
    SDL_Quit();
    if (g_hangupHandled) {
        std::signal(SIGHUP, SIG_DFL);
        g_hangupHandled = false;
    }
    g_initialised = false;
}

bool Headless() {
    return g_headless;
}

uint64_t Millisecs() {
    if (g_journal != Journal::None) return g_reading;
    return FreeClock();
}

void Delay(int ms) {
    if (ms <= 0) return;
    if (g_headless || g_journal == Journal::Replay) {
        g_virtualMs += ms;
    } else {
        SDL_Delay(static_cast<Uint32>(ms));
    }
    TakeReading();
}

uint64_t g_framesShown = 0;

void AdvanceFrameClock() {
    ++g_framesShown;
    if (g_headless || g_journal == Journal::Replay) g_virtualMs += g_virtualFrameMs;
    TakeReading();
}

void RecordClock(std::function<void(uint64_t)> journal) {
    g_journalSink = std::move(journal);
    g_journal = Journal::Record;
    g_readings = 0;
    TakeReading();
}

void ReplayClock(std::function<bool(uint64_t&)> source) {
    g_journalSource = std::move(source);
    g_journal = Journal::Replay;
    g_readings = 0;
    TakeReading();
}

bool ClockJournaled() {
    return g_journal != Journal::None;
}

uint64_t ClockReadings() {
    return g_readings;
}

uint64_t FramesShown() {
    return g_framesShown;
}

void SetVirtualMillisecs(double ms) {
    g_virtualMs = ms;
}

DateTime Now() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void SeedRnd(uint32_t seed) {
    g_rng.seed(seed);
}

int Rand(int a, int b) {
    if (a > b) std::swap(a, b);
    std::uniform_int_distribution<int> dist(a, b);
    return dist(g_rng);
}

double Rnd() {
    std::uniform_real_distribution<double> dist(0.0, 1.0);
    return dist(g_rng);
}

void ShowMessageBox(const std::string& title, const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    if (g_headless || !g_initialised) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(),
                             sdl::Window());
}

std::string SharedDataRoot() {
    std::string root;
    if (!g_home.empty()) {
        root = g_home;
    } else if (const char* env = std::getenv("PELMORA_HOME"); env && *env) {
        root = env;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        root = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        root = std::string(home) + "/.local/share";
    } else {
        return "";
    }
    if (root.back() != '/') root += '/';
    return root;
}

} // namespace platform
