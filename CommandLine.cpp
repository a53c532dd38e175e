/*
 * Parses the program's arguments into a TCommandLine and supplies the usage, help and version
 * texts. ParseCommandLine walks argv once, filling out option by option and noting each option
 * name it meets in a set. The option before a value consumes that value. After the walk it checks
 * the kConflicts rows and then the kNeeds rows against that set, so the position of an option on
 * the line never changes those checks. Numbers go through ParseNumber with each option's own
 * range, and the first problem ends parsing with its reason in error.
 */
#include "CommandLine.h"

#include <limits>
#include <set>

namespace {

// A whole decimal number from min to max, digits only: no sign, blank,
// leading "+" or trailing text, and no wrap-around however many digits.
bool ParseNumber(const std::string& text, unsigned long long min, unsigned long long max,
                 unsigned long long& out) {
    // The largest unsigned long long has 20 digits, so longer text is refused before the loop.
    // Text of 20 digits above the maximum is still caught by the overflow test below. Empty text
    // is refused rather than read as zero.
    if (text.empty() || text.size() > 20) return false;
    unsigned long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        const unsigned digit = static_cast<unsigned>(c - '0');
        // Multiplying by 10 and adding the digit would pass the maximum exactly when value exceeds
        // (max - digit) / 10 in integer division. At the edge, with value 1844674407370955161,
        // digit 5 still fits and gives the maximum 18446744073709551615, while digit 6 is refused.
        if (value > (std::numeric_limits<unsigned long long>::max() - digit) / 10) return false;
        value = value * 10 + digit;
    }
    // The range is tested on the finished number, so leading zeros are allowed: "007" within 1 to
    // 10 reads as 7. out is written only on success and keeps its old value on any failure.
    if (value < min || value > max) return false;
    out = value;
    return true;
}

// Pairs of options of which the second would be dropped without a word:
// the kinds of run (the simulation, the monkey, the resource list, a
// script) exclude each other, and a run without screens plays no page and
// writes no dump.
struct Conflict {
    const char* first;
    const char* second;
    const char* why;
};
// Checked in this order after all arguments are read. The first row whose two options were both
// given is the one reported, so a line that breaks several rules names only the earliest. A row
// matches whichever of its options came first.
constexpr Conflict kConflicts[] = {
    {"--simulate", "--monkey", "each is a run of its own"},
    {"--simulate", "--list-resources", "each is a run of its own"},
    {"--simulate", "--script", "the simulation plays without screens"},
    {"--simulate", "--play-page", "the simulation plays without screens"},
    {"--simulate", "--dump-state", "the simulation writes its summary instead"},
    {"--monkey", "--list-resources", "each is a run of its own"},
    {"--monkey", "--script", "the monkey makes its own input"},
    {"--list-resources", "--script", "listing the resources plays nothing"},
    {"--list-resources", "--play-page", "listing the resources plays nothing"},
    {"--replay", "--replay-visible", "each is a replay of its own"},
    {"--replay", "--script", "a replay plays the recorded input"},
    {"--replay", "--monkey", "a replay plays the recorded input"},
    {"--replay", "--simulate", "each is a run of its own"},
    {"--replay", "--list-resources", "each is a run of its own"},
    {"--replay", "--play-page", "a replay starts where the recording did"},
    {"--replay", "--record", "a replay is checked against its recording"},
    {"--replay", "--home", "a replay plays in a scratch data folder of its own"},
    {"--replay-visible", "--script", "a replay plays the recorded input"},
    {"--replay-visible", "--monkey", "a replay plays the recorded input"},
    {"--replay-visible", "--simulate", "each is a run of its own"},
    {"--replay-visible", "--list-resources", "each is a run of its own"},
    {"--replay-visible", "--play-page", "a replay starts where the recording did"},
    {"--replay-visible", "--record", "a replay is checked against its recording"},
    {"--replay-visible", "--home", "a replay plays in a scratch data folder of its own"},
    {"--replay-visible", "--headless", "it shows the replay in a window"},
    {"--record", "--simulate", "the simulation plays without screens"},
    {"--record", "--list-resources", "listing the resources plays nothing"},
    {"--record", "--play-page", "a recording starts from the game's own start"},
};

// Options that mean something only beside another one.
struct Needs {
    const char* option;
    const char* needed;
};
// Each option here is refused unless its partner appears somewhere on the line, before or after
// it. For example, "--seed 5" alone fails with "--seed is for --simulate runs only". Conflicts are
// checked first, so a line that breaks both kinds of rule reports the conflict.
constexpr Needs kNeeds[] = {
    {"--seed", "--simulate"},
    {"--monkey-actions", "--monkey"},
};

} // namespace

const char* CommandLineUsage() {
    return "usage: pelmora [--headless] [--home DIR] [--data DIR_OR_ZIP] [--script FILE]\n"
           "               [--script-timeout SECONDS] [--dump-state FILE] [--list-resources]\n"
           "               [--play-page PAGE] [--record FILE]\n"
           "       pelmora --simulate DAYS [--seed N] [--data DIR_OR_ZIP]\n"
           "       pelmora --monkey SEED [--monkey-actions N] [--home DIR]\n"
           "       pelmora --replay FILE | --replay-visible FILE [--data DIR_OR_ZIP]\n"
           "       pelmora --help | --version\n";
}

const char* CommandLineHelp() {
    return "Pelmora: a life simulation about a young artist.\n"
           "\n"
           "  --headless              no window and no sound; a virtual clock makes runs\n"
           "                          reproducible\n"
           "  --home DIR              keep settings, profiles, screenshots and the error log\n"
           "                          in DIR (also PELMORA_HOME) instead of\n"
           "                          $XDG_DATA_HOME/Corvenna/Pelmora\n"
           "  --data DIR_OR_ZIP       content of your own over the built-in pack\n"
           "  --script FILE           play a script of input (see the README)\n"
           "  --script-timeout SECS   how long a wait of a script may take (1 to 86400,\n"
           "                          default 120)\n"
           "  --dump-state FILE       write the program state as JSON at the end\n"
           "  --list-resources        print every resource path the program asks for\n"
           "  --play-page PAGE        play one dialog page after loading (content tests)\n"
           "  --simulate DAYS         play the simulation without screens, a summary per\n"
           "                          day (1 to 100000)\n"
           "  --seed N                the simulation's seed (default 1)\n"
           "  --monkey SEED           headless random input from SEED (soak tests)\n"
           "  --monkey-actions N      how many random actions (default 2000)\n"
           "  --record FILE           record the session in FILE (play in a window keeps\n"
           "                          the last three in the data folder's recordings)\n"
           "  --replay FILE           play a recording back headless in a scratch data\n"
           "                          folder and check it step by step\n"
           "  --replay-visible FILE   the same in a window, at the recorded speed\n"
           "  --help                  this text\n"
           "  --version               the program's version\n"
           "\n"
           "Keys: P pause, F or Alt+Enter full screen, V vertical sync, G drawing back end,\n"
           "M music, F12 screenshot, Ctrl+X quit.\n";
}

const char* ProgramVersion() {
    return PELMORA_VERSION;
}

// Only options that appear write to out, so each field left out keeps what out held on entry. A
// repeated option overwrites its earlier value. On failure, out may already hold the options read
// before the bad one.
bool ParseCommandLine(int argc, const char* const* argv, TCommandLine& out, std::string& error) {
    // Cleared first so that a true result never carries text from an earlier call.
    error.clear();
    std::set<std::string> given;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Only arguments met in option position reach the set: value() consumes the next argument
        // with ++i before the loop turns. So "--script --monkey" names a script file called
        // --monkey and does not count as the monkey option.
        given.insert(arg);
        // The option's value; false (with the reason) when there is none.
        auto value = [&](std::string& text) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            // The pre-increment moves i onto the value, so the loop's own ++i then steps past it
            // to the next option.
            text = argv[++i];
            return true;
        };
        // A file or folder: an empty one would silently mean "none".
        auto path = [&](std::string& text) {
            if (!value(text)) return false;
            if (text.empty()) {
                error = arg + " needs a file or folder name, not an empty one";
                return false;
            }
            return true;
        };
        // The error quotes the range and the rejected text, e.g. --simulate 0 gives: --simulate
        // takes a whole number from 1 to 100000, not "0".
        auto number = [&](unsigned long long min, unsigned long long max,
                          unsigned long long& result) {
            std::string text;
            if (!value(text)) return false;
            if (!ParseNumber(text, min, max, result)) {
                error = arg + " takes a whole number from " + std::to_string(min) + " to " +
                        std::to_string(max) + ", not \"" + text + "\"";
                return false;
            }
            return true;
        };
        // Shared by the numeric branches. number() has already confined n to each option's range,
        // so the casts to int and uint32_t below never change the value.
        unsigned long long n = 0;
        if (arg == "--headless") {
            out.platform.headless = true;
        } else if (arg == "--home") {
            if (!path(out.platform.home)) return false;
        } else if (arg == "--list-resources") {
            out.listResources = true;
            // Runs without screens turn headless on by themselves, so --headless need not be given
            // beside --list-resources, --simulate or --monkey.
            out.platform.headless = true;
        } else if (arg == "--simulate") {
            if (!number(1, kMaxSimulateDays, n)) return false;
            out.simulateDays = static_cast<int>(n);
            out.platform.headless = true;
        } else if (arg == "--seed") {
            if (!number(0, std::numeric_limits<uint32_t>::max(), n)) return false;
            out.seed = static_cast<uint32_t>(n);
        } else if (arg == "--data") {
            if (!path(out.data)) return false;
        } else if (arg == "--script") {
            if (!path(out.script)) return false;
        } else if (arg == "--script-timeout") {
            if (!number(1, kMaxScriptTimeoutSeconds, n)) return false;
            out.scriptTimeoutSeconds = static_cast<int>(n);
        } else if (arg == "--dump-state") {
            if (!path(out.dumpState)) return false;
        } else if (arg == "--play-page") {
            if (!path(out.playPage)) return false;
        } else if (arg == "--monkey") {
            if (!number(0, std::numeric_limits<uint32_t>::max(), n)) return false;
            out.monkey = true;
            out.monkeySeed = static_cast<uint32_t>(n);
            out.platform.headless = true;
        } else if (arg == "--monkey-actions") {
            if (!number(1, kMaxMonkeyActions, n)) return false;
            out.monkeyActions = static_cast<int>(n);
        } else if (arg == "--record") {
            if (!path(out.record)) return false;
        } else if (arg == "--replay" || arg == "--replay-visible") {
            if (!path(out.replay)) return false;
            out.replayVisible = arg == "--replay-visible";
            // headless is the opposite of replayVisible. The conflict table refuses --headless,
            // --simulate, --monkey, --list-resources and --replay beside --replay-visible, so no
            // other option can turn off its window.
            out.platform.headless = !out.replayVisible;
        } else if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--version") {
            out.version = true;
        } else {
            // Anything else ends parsing, including a stray value whose option was never given,
            // such as a lone "12".
            error = "unknown option " + arg;
            return false;
        }
    }
    for (const Conflict& c : kConflicts) {
        if (given.count(c.first) && given.count(c.second)) {
            error = std::string(c.first) + " cannot be combined with " + c.second + ": " + c.why;
            return false;
        }
    }
    for (const Needs& n : kNeeds) {
        if (given.count(n.option) && !given.count(n.needed)) {
            error = std::string(n.option) + " is for " + n.needed + " runs only";
            return false;
        }
    }
    return true;
}
