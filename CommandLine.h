#pragma once

#include "platform/Platform.h"

#include <cstdint>
#include <string>

// The options of the program's command line, as parsed.
struct TCommandLine {
    platform::Options platform;
    std::string script;
    std::string dumpState;
    std::string data;
    bool listResources = false;
    int simulateDays = 0;
    uint32_t seed = 1;
    int scriptTimeoutSeconds = 120;
    // A dialog page to play on its own after loading (headless tests of
    // content).
    std::string playPage;
    // Random input from this seed instead of a script (soak runs), for
    // this many actions.
    bool monkey = false;
    uint32_t monkeySeed = 0;
    int monkeyActions = 2000;
    // Where to record the session (windowed play records on its own into
    // the data folder).
    std::string record;
    // A recording to play back in a scratch data folder: headless, or in a
    // window at the recorded speed.
    std::string replay;
    bool replayVisible = false;
    bool help = false;
    bool version = false;
};

// The ranges of the numeric options. More days than this and the
// simulation's money would no longer fit its numbers; a longer wait than a
// day is no wait a script means, and in frames it must fit an int.
constexpr int kMaxSimulateDays = 100000;
constexpr int kMaxScriptTimeoutSeconds = 86400;
constexpr int kMaxMonkeyActions = 100000000;

// The usage text printed after a command line that cannot be parsed.
const char* CommandLineUsage();

// The text of --help: every option with what it does.
const char* CommandLineHelp();
// The program's version, as --version prints it.
const char* ProgramVersion();

// Parses argv[1..argc-1]. Numbers are whole decimal numbers only (no sign,
// blank or other character) within each option's range, and options that
// name a file or folder refuse an empty value. False with the reason in
// error, naming the option, when the command line cannot be used.
bool ParseCommandLine(int argc, const char* const* argv, TCommandLine& out, std::string& error);
