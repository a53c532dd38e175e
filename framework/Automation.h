#pragma once

#include "ClickTarget.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class TScreen;

// Plays a script of input through the real event queue, one command a line,
// and writes the program state as JSON. Commands:
//   wait-screen NAME | wait-idle | ticks N | click NAME | click-at X Y |
//   tap NAME | tap-at X Y |
//   key NAME|CODE | type TEXT | screenshot FILE.png | dump FILE.json |
//   expect PATH OP VALUE | set PATH VALUE | goto SCREEN | quit
// Blank lines and lines starting with "#" are skipped. `set` and `goto`
// change the game's state directly and are allowed only where the program
// allows them (headless runs).
class TAutomation {
public:
    struct Command {
        int line = 0;
        std::string verb;
        std::vector<std::string> args;
        std::string rest; // the text after the verb, for "type"
    };

    // Sets one field named by the path after the section's key
    // ("money" for "Player.money"); false with a reason.
    using Setter =
        std::function<bool(const std::string& path, const std::string& value, std::string& error)>;

    // Parses a script; false with `error` ("line N: reason") on a bad one.
    bool Load(const std::string& text, std::string& error);
    // Reads a script from a regular file of at most kMaxScriptBytes; false
    // with `error` naming the file and what is wrong with it.
    bool LoadFile(const std::string& path, std::string& error);
    static constexpr size_t kMaxScriptBytes = 16u << 20;
    bool Active() const { return active_; }

    // Runs the script up to the point where it must wait for the game;
    // called once per frame before the logic. Returns false once the script
    // has ended (then Failed() and Error() tell how).
    bool BeforeFrame();
    bool Failed() const { return failed_; }
    const std::string& Error() const { return error_; }

    // The state dump: every registered section, in key order.
    nlohmann::json Dump() const;
    bool WriteDump(const std::string& path) const;
    void AddDumpSection(const std::string& key, std::function<nlohmann::json()> section);
    void RemoveDumpSection(const std::string& key);
    // Lists what can be clicked now: the top open dialog's targets or the
    // current screen's.
    void SetTargetSource(std::function<std::vector<TClickTarget>()> source);
    std::vector<TClickTarget> Targets() const;
    // Tells why the targets on show take no input now (a dialog still
    // opening, a screen busy with its own animation); empty when they do.
    // `click` and `key` wait while it says so.
    void SetInputWaitSource(std::function<std::string()> source);
    std::string InputWait() const;
    // Asked for the next command line whenever the script has run out (the
    // monkey's random input); an empty line ends the run as the end of a
    // script does.
    void SetCommandSource(std::function<std::string()> source);
    // `set SECTION.PATH VALUE` goes to the setter of SECTION.
    void AddSetter(const std::string& section, Setter setter);
    // `goto NAME` finds the screen by its script name here.
    void SetScreenFinder(std::function<TScreen*(const std::string&)> finder);
    // A screen scripts know by name (`wait-screen`, the dump) that `goto`
    // cannot reach: `goto NAME` then fails with the reason.
    void RefuseGoto(const std::string& name, const std::string& reason);
    // Whether `set` and `goto` may run (headless runs only).
    void AllowStateChanges(bool allow) { allowStateChanges_ = allow; }
    // Told the line of every `set` and `goto` that has changed the state,
    // so a recording holds what did not come as input.
    void SetStateChangeObserver(std::function<void(const std::string& line)> observer);
    // Runs one `set` or `goto` line at once (a replay's recorded change);
    // false with the reason when it cannot.
    bool Apply(const std::string& line, std::string& error);
    // A loop of its own that runs before the main loop (the splash) names
    // itself while it runs: `wait-screen` matches that name, `wait-idle`
    // waits until it has ended, and the dump's "screen" gives it. Empty when
    // none runs.
    void SetInterlude(const std::string& name) { interlude_ = name; }
    const std::string& Interlude() const { return interlude_; }

    // Evaluates "PATH OP VALUE" against a dump; false with a reason.
    static bool Expect(const nlohmann::json& dump, const std::string& path, const std::string& op,
                       const std::string& value, std::string& reason);
    // A key name ("P", "Escape", "F12", "Ctrl+X") or number as virtual-key
    // codes; empty when unknown.
    static std::vector<int> KeyCodes(const std::string& name);

    // Frames a wait may take before the run fails.
    int TimeoutFrames = 60 * 120;

private:
    bool Fail(const Command& c, const std::string& reason);
    // Parses one line and appends its command; blank lines and comments
    // append nothing.
    bool Parse(const std::string& raw, int lineNo, std::string& error);
    // Takes the command source's next line; false when it has none.
    bool NextGenerated();
    // Runs one command; false when it must wait for a later frame.
    bool Run(Command& c);
    bool Goto(const Command& c);

    std::vector<Command> commands_;
    size_t pc_ = 0;
    int phase_ = 0;
    int waited_ = 0;
    unsigned long long tickTarget_ = 0;
    std::vector<int> heldKeys_;
    bool active_ = false;
    bool failed_ = false;
    std::string error_;
    std::map<std::string, std::function<nlohmann::json()>> sections_;
    std::function<std::vector<TClickTarget>()> targets_;
    std::function<std::string()> inputWait_;
    // Why the command being run waits, for the message when it times out.
    std::string waitReason_;
    std::map<std::string, Setter> setters_;
    std::function<TScreen*(const std::string&)> screenFinder_;
    std::map<std::string, std::string> gotoRefused_;
    std::function<std::string()> source_;
    std::function<void(const std::string&)> stateObserver_;
    bool allowStateChanges_ = false;
    std::string interlude_;
};

extern TAutomation Automation;

// Registers the framework's sections of the dump: the screen, the fade,
// the application object, the settings and the messages shown.
void RegisterFrameworkDump(TAutomation& automation);
