#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The contract between the game and the machine it runs on: start-up of the
// platform modules, the clock, random numbers and the operating-system
// services. The rest of the program never calls SDL or the OS directly.
namespace platform {

struct Options {
    // Offscreen video, null audio output and a virtual clock.
    bool headless = false;
    // Overrides the shared data folder (tests, portable installs).
    std::string home;
    // Milliseconds the virtual clock advances per presented frame.
    double virtualFrameMs = 1000.0 / 60.0;
};

// Initialises the platform modules; false (with a message on stderr) when
// the video subsystem cannot start at all, or when a run with a window finds
// no display to open it on.
bool Init(const Options& options);
void Shutdown();
bool Headless();

// Milliseconds since start: the real clock, or the virtual clock of a
// headless run, which moves only when a frame is presented or a sleep asks.
uint64_t Millisecs();
void Delay(int ms);
// Called once per presented frame; advances the virtual clock.
void AdvanceFrameClock();
// Frames presented since start.
uint64_t FramesShown();
// Sets the virtual clock (tests step time by hand).
void SetVirtualMillisecs(double ms);

// The clock's journal, for recording a run and playing it back exactly.
// While a journal runs, the clock is read at fixed points only: once when
// it starts, after each presented frame and after each Delay; between them
// Millisecs() repeats the last reading. A recorded run hands every reading
// to `journal`. A replayed run takes its readings from `source` in the same
// order (false once it has none left: the clock then goes on as a headless
// run's virtual clock would); in a window it waits until the real clock has
// come as far since the first reading, so it plays at the recorded speed.
void RecordClock(std::function<void(uint64_t reading)> journal);
void ReplayClock(std::function<bool(uint64_t& reading)> source);
// Whether a journal runs: then whatever the program would read of the
// machine's own timing (when a sound ends) goes by the clock instead.
bool ClockJournaled();
// Readings taken since the journal started: the number of the reading
// Millisecs() gives now, counting from 1.
uint64_t ClockReadings();

// The host's steady clock in microseconds, whatever the run's clock: for
// measuring what the program costs (never for game time).
uint64_t RealMicroseconds();
// Processor time the calling thread, or the whole process, has used, in
// microseconds: costs that other programs on the machine do not inflate.
uint64_t ThreadCpuMicroseconds();
uint64_t ProcessCpuMicroseconds();
// The most resident memory the process has held so far, in kilobytes.
long PeakResidentKilobytes();

// Calendar date and time of the host, for file names and logs.
struct DateTime {
    int year, month, day, hour, minute, second;
};
DateTime Now();

// The one seedable generator used by every random draw of the program.
void SeedRnd(uint32_t seed);
// Uniform integer in [a, b] (either order).
int Rand(int a, int b);
// Uniform real in [0, 1).
double Rnd();

// A modal message box (never blocks a headless run); the text also goes to
// stderr.
void ShowMessageBox(const std::string& title, const std::string& text);

// How taking the single-instance lock ended.
enum class InstanceLock {
    Taken,
    // Another process holds it: the game runs there.
    HeldElsewhere,
    // The lock file cannot be made or locked (a link, a folder or a pipe in
    // its place, a folder that cannot be written); why says what.
    Failed,
};
// Takes the single-instance lock folder + name + ".lock", held until the
// process ends. A link at that name is never followed, and nothing but a
// regular file is locked.
InstanceLock AcquireInstanceLock(const std::string& folder, const std::string& name,
                                 std::string& why);

// The user's data folder root, with a trailing slash: the --home option or
// PELMORA_HOME when given, otherwise $XDG_DATA_HOME or ~/.local/share.
std::string SharedDataRoot();

// Base name of the running program without folder or extension.
std::string ProgramBaseName();

// Name of the operating system as the Windows version table gives it;
// empty on every other system.
std::string OSName();
// Installed DirectX version text; empty where there is none.
std::string DirectXRegistryVersion();

// Process and thread priorities: accepted and kept, never raised (that would
// need privileges).
void SetProcessPriority(int classCode, int threadPriority);

} // namespace platform
