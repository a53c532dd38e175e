/*
 * Runs a text script of commands, one per line, against the live game. Load parses and checks
 * every line up front, including argument counts, ranges, key names and if/end nesting, so Run can
 * convert arguments without failing. BeforeFrame, called each frame, runs commands from pc_ until
 * one needs more frames. It then injects mouse, key and text events through the platform layer, or
 * waits for a screen, idleness or a tick count, failing after TimeoutFrames. Checks read a JSON
 * dump built from registered sections, the current screen and the click targets. Other code
 * supplies targets, input-wait reasons, setters, a screen finder and generated commands through
 * setters on this class.
 */
#include "Automation.h"

#include "Dialog.h"
#include "Game.h"
#include "Input.h"
#include "platform/Display.h"
#include "platform/Events.h"
#include "platform/Files.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

// Global runner; the script, its position pc_, the phase_ of a multi-frame command and every hook
// live here between frames.
TAutomation Automation;

namespace {

// Upper-case names for key codes. Several names share a code, e.g. ENTER and RETURN both give 13.
const std::map<std::string, int>& KeyNames() {
    static const std::map<std::string, int> names = {
        {"BACKSPACE", 8}, {"TAB", 9},       {"ENTER", 13},  {"RETURN", 13}, {"SHIFT", 16},
        {"CTRL", 17},     {"ALT", 18},      {"ESCAPE", 27}, {"ESC", 27},    {"SPACE", 32},
        {"PAGEUP", 33},   {"PAGEDOWN", 34}, {"END", 35},    {"HOME", 36},   {"LEFT", 37},
        {"UP", 38},       {"RIGHT", 39},    {"DOWN", 40},   {"INSERT", 45}, {"DELETE", 46},
        {"MINUS", 189},   {"EQUALS", 187},
    };
    return names;
}

// Keys the framework answers on every screen whatever it is doing (pause,
// full screen, music, screenshot, vertical sync, drawing back end, and any
// Ctrl or Alt combination): a script never waits to press them.
bool FrameworkKey(const std::vector<int>& codes) {
    // Any Ctrl (17) or Alt (18) code anywhere in a combination counts. Otherwise only a single key
    // equal to one of the listed framework keys does.
    for (int code : codes) {
        if (code == 17 || code == 18) return true;
    }
    if (codes.size() != 1) return false;
    const int code = codes[0];
    for (int key : {KeyPause, KeyFullScreen, KeyMusic, KeyScreenshot, KeyVSync, KeyDriver}) {
        if (code == key) return true;
    }
    return false;
}

std::string Upper(std::string s) {
    // The cast to unsigned char keeps bytes above 127 from reaching toupper as negative values.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Splits on blanks; an argument that starts with a double quote runs to the
// closing quote, blanks included. Quotes inside an argument (JSON values
// such as ["Bea"]) are kept as they are.
std::vector<std::string> Tokens(const std::string& text) {
    std::vector<std::string> out;
    std::string cur;
    bool quoted = false, have = false;
    for (char c : text) {
        // A quote toggles quoting only when it opens an argument or closes an open one. So "Red
        // Shirt" 5 gives the tokens Red Shirt and 5 with the quotes dropped, while a quote after
        // the first character, as in ["Bea"], is kept as text.
        if (c == '"' && (quoted || !have)) {
            quoted = !quoted;
            have = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (have) out.push_back(cur);
            cur.clear();
            have = false;
        } else {
            cur += c;
            have = true;
        }
    }
    if (have) out.push_back(cur);
    return out;
}

// A lone "-" and a leading "+" are not numbers; there is no limit on the digit count here.
bool IsNumber(const std::string& s) {
    if (s.empty()) return false;
    size_t i = (s[0] == '-') ? 1 : 0;
    return i < s.size() && s.find_first_not_of("0123456789", i) == std::string::npos;
}

// A whole decimal number (an optional "-", then digits) from min to max;
// false for anything else, however many digits it has.
bool WholeNumber(const std::string& s, long long min, long long max, long long& out) {
    if (!IsNumber(s)) return false;
    const bool negative = s[0] == '-';
    // The largest magnitude the range takes; a number past it is refused
    // before it could overflow.
    const long long bound = negative ? -min : max;
    long long value = 0;
    for (size_t i = negative ? 1 : 0; i < s.size(); ++i) {
        const int digit = s[i] - '0';
        // Each digit is accepted only if value × 10 + digit stays within bound. For 0..255 and
        // "300", value 30 exceeds (255 − 0) / 10 = 25 and is refused. For an empty array, max is
        // −1, bound is negative, and every index is refused.
        if (bound < 0 || value > (bound - digit) / 10) return false;
        value = value * 10 + digit;
    }
    if (negative) value = -value;
    if (value < min || value > max) return false;
    out = value;
    return true;
}

// The longest `ticks` a script may ask for: about 58 days of logic, far
// beyond any script timeout.
constexpr long long kMaxScriptTicks = 1000000000;

// Follows a dotted path such as buttons.0.name. A part is a key for an object or a whole in-range
// index for an array, and anything else gives null. An empty path looks up the key "" in the root.
const nlohmann::json* Walk(const nlohmann::json& root, const std::string& path) {
    const nlohmann::json* node = &root;
    size_t start = 0;
    while (start <= path.size()) {
        size_t dot = path.find('.', start);
        if (dot == std::string::npos) dot = path.size();
        const std::string key = path.substr(start, dot - start);
        if (node->is_object()) {
            auto it = node->find(key);
            if (it == node->end()) return nullptr;
            node = &*it;
        } else if (node->is_array()) {
            long long index = 0;
            if (!WholeNumber(key, 0, static_cast<long long>(node->size()) - 1, index)) {
                return nullptr;
            }
            node = &(*node)[static_cast<size_t>(index)];
        } else {
            return nullptr;
        }
        start = dot + 1;
    }
    return node;
}

// Parse checks only "if" against these; an unknown operator in "expect" is reported by Expect when
// it runs.
bool KnownOperator(const std::string& op) {
    for (const char* known : {"==", "!=", "<", "<=", ">", ">=", "contains"}) {
        if (op == known) return true;
    }
    return false;
}

// Inclusive bounds on the argument count as Tokens splits the rest of the line; 999 serves as no
// upper limit.
struct Arity {
    size_t min, max;
};

const std::map<std::string, Arity>& Verbs() {
    static const std::map<std::string, Arity> verbs = {
        {"wait-screen", {1, 1}},
        {"wait-idle", {0, 0}},
        {"ticks", {1, 1}},
        {"click", {1, 999}},
        {"click-at", {2, 2}},
        {"right-click", {1, 999}},
        {"right-click-at", {2, 2}},
        {"key", {1, 1}},
        {"type", {0, 999}},
        {"screenshot", {1, 1}},
        {"dump", {1, 1}},
        {"expect", {3, 3}},
        {"quit", {0, 0}},
        {"set", {1, 999}},
        {"goto", {1, 1}},
        {"tap", {1, 999}},
        {"tap-at", {2, 2}},
        {"if", {3, 3}},
        {"end", {0, 0}},
    };
    return verbs;
}

} // namespace

// Blank and # lines succeed and add nothing. The verb runs to the first blank, and rest is the
// remainder without its leading blanks. Only a line that passes every check is appended to
// commands_.
bool TAutomation::Parse(const std::string& raw, int lineNo, std::string& error) {
    const size_t first = raw.find_first_not_of(" \t");
    if (first == std::string::npos || raw[first] == '#') return true;
    const std::string line = raw.substr(first);
    const size_t space = line.find_first_of(" \t");
    Command c;
    c.line = lineNo;
    c.verb = line.substr(0, space);
    if (space != std::string::npos) {
        const size_t start = line.find_first_not_of(" \t", space);
        if (start != std::string::npos) c.rest = line.substr(start);
    }
    c.args = Tokens(c.rest);
    const auto verb = Verbs().find(c.verb);
    if (verb == Verbs().end()) {
        error = "line " + std::to_string(lineNo) + ": unknown command '" + c.verb + "'";
        return false;
    }
    if (c.args.size() < verb->second.min || c.args.size() > verb->second.max) {
        error =
            "line " + std::to_string(lineNo) + ": wrong number of arguments for '" + c.verb + "'";
        return false;
    }
    const std::string at = "line " + std::to_string(lineNo) + ": ";
    long long number = 0;
    // Checked here so the stoull in Run can neither throw nor overflow.
    if (c.verb == "ticks" && !WholeNumber(c.args[0], 0, kMaxScriptTicks, number)) {
        error = at + "'ticks' takes a whole number from 0 to " + std::to_string(kMaxScriptTicks) +
                ", not '" + c.args[0] + "'";
        return false;
    }
    // A position a player can point at: on the logical screen.
    if ((c.verb == "click-at" || c.verb == "right-click-at" || c.verb == "tap-at") &&
        (!WholeNumber(c.args[0], 0, ScreenWidth - 1, number) ||
         !WholeNumber(c.args[1], 0, ScreenHeight - 1, number))) {
        error = at + "'" + c.verb + "' takes a position on the screen, X from 0 to " +
                std::to_string(ScreenWidth - 1) + " and Y from 0 to " +
                std::to_string(ScreenHeight - 1) + ", not '" + c.rest + "'";
        return false;
    }
    if (c.verb == "if" && !KnownOperator(c.args[1])) {
        error = at + "unknown operator '" + c.args[1] + "'";
        return false;
    }
    if (c.verb == "key" && KeyCodes(c.args[0]).empty()) {
        error = at + "unknown key '" + c.args[0] + "'";
        return false;
    }
    // "type" allows zero arguments by its arity, so a line with no text after the verb is caught
    // here.
    if (c.verb == "type" && c.rest.empty()) {
        error = at + "'type' needs the text to type";
        return false;
    }
    commands_.push_back(std::move(c));
    return true;
}

bool TAutomation::Load(const std::string& text, std::string& error) {
    // Clears any earlier script first; the trailing '\r' is removed so CRLF files parse the same
    // as LF files.
    commands_.clear();
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        if (!Parse(raw, lineNo, error)) return false;
    }
    // Every "if" has its "end" and every "end" its "if".
    std::vector<int> open;
    // A stack of the line numbers of open "if"s. An unmatched "if" is reported at the innermost
    // one still open.
    for (const Command& c : commands_) {
        if (c.verb == "if") open.push_back(c.line);
        if (c.verb != "end") continue;
        if (open.empty()) {
            error = "line " + std::to_string(c.line) + ": 'end' without an 'if'";
            return false;
        }
        open.pop_back();
    }
    if (!open.empty()) {
        error = "line " + std::to_string(open.back()) + ": 'if' without its 'end'";
        return false;
    }
    // The run state is reset only after the whole script has parsed and nested correctly.
    pc_ = 0;
    phase_ = 0;
    waited_ = 0;
    failed_ = false;
    error_.clear();
    active_ = true;
    return true;
}

bool TAutomation::LoadFile(const std::string& path, std::string& error) {
    std::string text;
    // The read is capped at kMaxScriptBytes, and the platform layer words the reason for a
    // refusal.
    const platform::ReadResult result = platform::ReadRegularFile(path, text, kMaxScriptBytes);
    if (result != platform::ReadResult::Read) {
        error = "cannot read script " + path + ": it " +
                platform::ReadRefusal(path, result, kMaxScriptBytes);
        return false;
    }
    if (Load(text, error)) return true;
    error = "script " + path + ", " + error;
    return false;
}

// Splits a name on "+" into codes, e.g. CTRL+SHIFT+F5 gives 17, 16, 116, because F keys are 111 +
// n for 1 to 12. A single letter or digit character gives its upper-case character code, and a
// number gives that code from 1 to 255. An empty vector means some part named no key.
std::vector<int> TAutomation::KeyCodes(const std::string& name) {
    std::vector<int> codes;
    size_t start = 0;
    while (start <= name.size()) {
        size_t plus = name.find('+', start);
        // A "+" at the end names the key itself.
        if (plus == name.size() - 1 && plus == start) plus = std::string::npos;
        const std::string part =
            name.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        long long code = 0;
        const std::string up = Upper(part);
        if (IsNumber(part)) {
            if (!WholeNumber(part, 1, 255, code)) return {};
        } else if (up.size() == 1 && std::isalnum(static_cast<unsigned char>(up[0]))) {
            code = up[0];
        } else if (up.size() >= 2 && up[0] == 'F' && IsNumber(up.substr(1))) {
            long long n = 0;
            if (WholeNumber(up.substr(1), 1, 12, n)) code = 111 + n;
        } else if (auto it = KeyNames().find(up); it != KeyNames().end()) {
            code = it->second;
        }
        // An unmatched part leaves code at 0, so one unknown part fails the whole combination.
        if (code <= 0 || code > 255) return {};
        codes.push_back(static_cast<int>(code));
        if (plus == std::string::npos) break;
        start = plus + 1;
    }
    return codes;
}

// Stops the run and records the message for error_; it returns false so callers can return its
// result directly.
bool TAutomation::Fail(const Command& c, const std::string& reason) {
    failed_ = true;
    active_ = false;
    error_ = "script line " + std::to_string(c.line) + " (" + c.verb + "): " + reason;
    return false;
}

bool TAutomation::Expect(const nlohmann::json& dump, const std::string& path, const std::string& op,
                         const std::string& value, std::string& reason) {
    const nlohmann::json* node = Walk(dump, path);
    if (!node) {
        reason = "no value at " + path;
        return false;
    }
    // The value is read as JSON when it parses and as plain text otherwise, so 5 is a number and
    // Bea is a string.
    nlohmann::json want = nlohmann::json::parse(value, nullptr, false);
    if (want.is_discarded()) want = value;
    // Settings and other text values compare with numbers by their text.
    if (node->is_string() && !want.is_string()) want = want.dump();
    // A number compared with a quoted value uses the parsed text, e.g. "5" matches 5.
    if (node->is_number() && want.is_string()) {
        const auto parsed = nlohmann::json::parse(want.get<std::string>(), nullptr, false);
        if (!parsed.is_discarded()) want = parsed;
    }
    bool ok = false;
    if (op == "==") {
        ok = *node == want;
    } else if (op == "!=") {
        ok = *node != want;
    } else if (op == "<" || op == "<=" || op == ">" || op == ">=") {
        if (!node->is_number() || !want.is_number()) {
            reason = path + " is not a number";
            return false;
        }
        const double a = node->get<double>(), b = want.get<double>();
        ok = op == "<" ? a < b : op == "<=" ? a <= b : op == ">" ? a > b : a >= b;
    } else if (op == "contains") {
        if (node->is_string()) {
            // For strings, "contains" searches for the raw value text, not the parsed JSON. For
            // arrays it compares each item with the parsed value; any other type never contains
            // anything.
            ok = node->get<std::string>().find(value) != std::string::npos;
        } else if (node->is_array()) {
            for (const auto& item : *node) ok = ok || item == want;
        }
    } else {
        reason = "unknown operator " + op;
        return false;
    }
    if (!ok) reason = "expected " + path + " " + op + " " + value + ", found " + node->dump();
    return ok;
}

// Returns true when the command is done and false to be called again on a later frame; phase_
// carries a multi-frame command's progress between calls.
bool TAutomation::Run(Command& c) {
    const auto& v = c.verb;
    if (v == "wait-screen") {
        // While interlude_ is non-empty, its name stands in for the current screen's script name.
        if (!interlude_.empty()) return c.args[0] == interlude_;
        return Game->CurrentTScreen && Game->CurrentTScreen->ScriptName() == c.args[0];
    }
    if (v == "wait-idle") {
        // Idle: no screen fade or fade of the screen's own, and no open
        // dialog still opening or closing (a dialog takes no clicks while it
        // moves).
        return interlude_.empty() && !Game->GameFade.Active && !Game->GameFade.Done &&
               !(Game->CurrentTScreen && Game->CurrentTScreen->OwnFadeRunning()) &&
               std::none_of(OpenDialogs.begin(), OpenDialogs.end(),
                            [](const TDialog* d) { return d->Transitioning != 0; });
    }
    if (v == "ticks") {
        if (phase_ == 0) {
            // The number was checked when the script was read.
            tickTarget_ = Game->LogicTicks + std::stoull(c.args[0]);
            phase_ = 1;
        }
        return Game->LogicTicks >= tickTarget_;
    }
    if (v == "click" || v == "click-at" || v == "right-click" || v == "right-click-at" ||
        v == "tap" || v == "tap-at") {
        // Button 2 for the right- verbs and 1 otherwise; at is true for the three verbs ending in
        // -at.
        const int button = v.rfind("right-", 0) == 0 ? 2 : 1;
        const bool at = v.size() > 3 && v.compare(v.size() - 3, 3, "-at") == 0;
        if (phase_ == 0) {
            int x = 0, y = 0;
            if (at) {
                x = std::stoi(c.args[0]);
                y = std::stoi(c.args[1]);
            } else {
                std::vector<TClickTarget> targets;
                if (targets_) targets = targets_();
                // A name with blanks runs to the end of the line.
                const std::string wanted = Upper(c.rest);
                const TClickTarget* found = nullptr;
                for (const auto& t : targets) {
                    // Names match without regard to case and only among active targets; when
                    // several match, the last one wins.
                    if (Upper(t.name) == wanted && t.active) found = &t;
                }
                if (!found) {
                    std::string names;
                    for (const auto& t : targets) names += (names.empty() ? "" : ", ") + t.name;
                    return Fail(c, "nothing to click named '" + c.rest +
                                       "' (visible: " + (names.empty() ? "none" : names) + ")");
                }
                // A target on show that takes no input yet is waited for:
                // a click now would be lost. A paused game changes nothing
                // while it waits, so there the click goes at once.
                std::string wait;
                if (!Game->Paused) {
                    wait = InputWait();
                    if (wait.empty() && Game->GameFade.Active) wait = "the screen is changing";
                }
                if (!wait.empty()) {
                    waitReason_ = "'" + c.rest + "' takes no click: " + wait;
                    return false;
                }
                // The click lands at the target's centre, with halves rounded down, e.g. x 10 and
                // w 25 give 22.
                x = found->x + found->w / 2;
                y = found->y + found->h / 2;
            }
            // Move, press and release go out on separate calls (phases 0, 1 and 2). BeforeFrame
            // returns after each unfinished call, so each step is a separate frame.
            platform::InjectMouseMove(x, y);
            phase_ = 1;
            return false;
        }
        if (phase_ == 1) {
            platform::InjectMouseButton(button, true);
            // A tap lets go within the same frame, as a touchpad does.
            if (v.rfind("tap", 0) == 0) {
                platform::InjectMouseButton(button, false);
                return true;
            }
            phase_ = 2;
            return false;
        }
        platform::InjectMouseButton(button, false);
        return true;
    }
    if (v == "key") {
        if (phase_ == 0) {
            heldKeys_ = KeyCodes(c.args[0]);
            // Framework keys and a paused game skip the input wait, since those keys are answered
            // whatever the screen is doing.
            if (!FrameworkKey(heldKeys_) && !Game->Paused) {
                const std::string wait = InputWait();
                if (!wait.empty()) {
                    waitReason_ = "key " + c.args[0] + " is not taken: " + wait;
                    return false;
                }
            }
            for (int code : heldKeys_) platform::InjectKey(code, true);
            phase_ = 1;
            return false;
        }
        // Keys are released in reverse order, so the modifiers pressed first go up last.
        for (auto it = heldKeys_.rbegin(); it != heldKeys_.rend(); ++it) {
            platform::InjectKey(*it, false);
        }
        heldKeys_.clear();
        return true;
    }
    if (v == "type") {
        // The whole rest of the line is sent at once, inner blanks included, and the command
        // finishes in one call.
        platform::InjectText(c.rest);
        return true;
    }
    if (v == "screenshot") {
        int w = 0, h = 0;
        const auto pixels = platform::GrabBackBuffer(w, h);
        if (!platform::WritePNG(c.args[0], w, h, pixels.data())) {
            return Fail(c, "cannot write " + c.args[0]);
        }
        return true;
    }
    if (v == "dump") {
        if (!WriteDump(c.args[0])) return Fail(c, "cannot write " + c.args[0]);
        return true;
    }
    if (v == "expect") {
        std::string reason;
        if (!Expect(Dump(), c.args[0], c.args[1], c.args[2], reason)) return Fail(c, reason);
        return true;
    }
    if (v == "set" || v == "goto") {
        if (!allowStateChanges_) return Fail(c, "'" + v + "' is allowed in headless runs only");
        if (v == "goto") {
            // Goto returns false while a fade runs and is retried on the next frame. A refusal or
            // an unknown name fails the run through Fail instead.
            if (!Goto(c)) return false;
            if (stateObserver_) stateObserver_(v + " " + c.rest);
            return true;
        }
        const std::string& path = c.args[0];
        const size_t dot = path.find('.');
        const auto setter = setters_.find(path.substr(0, dot));
        // The section is the part of the path before its first dot, and the setter receives the
        // rest. A path with no dot is refused.
        if (dot == std::string::npos || setter == setters_.end()) {
            return Fail(c, "nothing can be set at " + path);
        }
        // The value is the rest of the line after the path, blanks and all.
        // A path with blanks (an item's name) is written in double quotes.
        const size_t at = c.rest[0] == '"' ? c.rest.find('"', 1) + 1 : c.rest.find_first_of(" \t");
        const size_t start =
            at == std::string::npos ? std::string::npos : c.rest.find_first_not_of(" \t", at);
        const std::string value = start == std::string::npos ? "" : c.rest.substr(start);
        std::string reason;
        if (!setter->second(path.substr(dot + 1), value, reason)) return Fail(c, reason);
        if (stateObserver_) stateObserver_(v + " " + c.rest);
        return true;
    }
    if (v == "if") {
        // A state that does not hold (or a value that is not there) skips
        // to the matching "end".
        std::string reason;
        if (Expect(Dump(), c.args[0], c.args[1], c.args[2], reason)) return true;
        // Skips forward, counting nested "if"s, until the matching "end" follows pc_. For [if, x,
        // end, y], the loop stops with pc_ at 1, the increment below moves it to the "end", and
        // BeforeFrame's own increment moves it on to y.
        for (int depth = 0; pc_ + 1 < commands_.size(); ++pc_) {
            const std::string& next = commands_[pc_ + 1].verb;
            if (next == "if") ++depth;
            if (next == "end" && depth-- == 0) break;
        }
        ++pc_;
        return true;
    }
    if (v == "end") return true;
    if (v == "quit") {
        // A quit both closes the game and stops the runner, so BeforeFrame returns false right
        // after it.
        platform::InjectQuit();
        active_ = false;
        return true;
    }
    return Fail(c, "unknown command");
}

// Checks the refusal list before looking the screen up, so a refused name fails even when a screen
// of that name exists.
bool TAutomation::Goto(const Command& c) {
    if (const auto refused = gotoRefused_.find(c.args[0]); refused != gotoRefused_.end())
        return Fail(c, "cannot go to '" + c.args[0] + "': " + refused->second);
    TScreen* screen = screenFinder_ ? screenFinder_(c.args[0]) : nullptr;
    if (!screen) return Fail(c, "no screen named '" + c.args[0] + "'");
    // A running fade finishes first; the change then fades out as any
    // screen's own change would.
    if (Game->GameFade.Active) return false;
    Game->DestinationTScreen = screen;
    // Starts a fade to the screen set in DestinationTScreen, with the default fade length.
    Game->GameFade.Init(static_cast<float>(FadeLengthDefault), 1, nullptr, 0, 0);
    return true;
}

// Returns true while the script still runs and false once it has failed, finished or quit.
// Commands that finish in the same call are run back to back within one frame.
bool TAutomation::BeforeFrame() {
    if (!active_) return false;
    for (;;) {
        // When the list runs out, the command source is asked for another line; with none, the
        // loop ends and the run closes.
        if (pc_ >= commands_.size() && !NextGenerated()) {
            if (failed_) return false;
            break;
        }
        Command& c = commands_[pc_];
        const bool waiting = c.verb.rfind("wait", 0) == 0 || c.verb == "ticks" || c.verb == "goto";
        waitReason_.clear();
        const bool done = Run(c);
        if (failed_) return false;
        if (!done) {
            // Only waiting verbs, or commands that gave a waitReason_, count toward the timeout.
            // waited_ starts again from 0 for each command.
            if ((waiting || !waitReason_.empty()) && ++waited_ > TimeoutFrames) {
                return Fail(c, "timed out after " + std::to_string(TimeoutFrames) + " frames" +
                                   (waitReason_.empty() ? "" : ": " + waitReason_));
            }
            return true;
        }
        ++pc_;
        phase_ = 0;
        waited_ = 0;
        if (!active_) return false;
        // Input commands let the game see their events before the next one.
        if (c.verb == "click" || c.verb == "click-at" || c.verb == "tap" || c.verb == "tap-at" ||
            c.verb == "key" || c.verb == "type") {
            return true;
        }
    }
    // The end of the script ends the run the way a person would: a close
    // request.
    platform::InjectQuit();
    active_ = false;
    return false;
}

nlohmann::json TAutomation::Dump() const {
    nlohmann::json out = nlohmann::json::object();
    // Each section is built on every dump. The screen state that follows replaces a section stored
    // under the same name.
    for (const auto& [key, section] : sections_) out[key] = section();
    // The current screen's own state, under its script name.
    if (Game && Game->CurrentTScreen) {
        nlohmann::json state = Game->CurrentTScreen->DumpState();
        if (!state.is_null()) out[Game->CurrentTScreen->ScriptName()] = std::move(state);
    }
    // Whether the targets take input now, and why not when they do not.
    const std::string wait = InputWait();
    nlohmann::json buttons = nlohmann::json::array();
    if (targets_) {
        for (const auto& t : targets_()) {
            buttons.push_back({{"name", t.name},
                               {"x", t.x},
                               {"y", t.y},
                               {"w", t.w},
                               {"h", t.h},
                               {"active", t.active},
                               {"ready", t.active && wait.empty() ? 1 : 0}});
        }
    }
    out["buttons"] = buttons;
    out["inputwait"] = wait;
    return out;
}

bool TAutomation::WriteDump(const std::string& path) const {
    // Text of the program is Latin-1; anything that is not valid UTF-8 is
    // replaced rather than failing the dump.
    return platform::WriteFile(
        path, Dump().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

void TAutomation::AddDumpSection(const std::string& key, std::function<nlohmann::json()> section) {
    // A section added under an existing key replaces the old one.
    sections_[key] = std::move(section);
}

void TAutomation::RemoveDumpSection(const std::string& key) {
    sections_.erase(key);
}

void TAutomation::SetTargetSource(std::function<std::vector<TClickTarget>()> source) {
    targets_ = std::move(source);
}

void TAutomation::SetInputWaitSource(std::function<std::string()> source) {
    inputWait_ = std::move(source);
}

std::string TAutomation::InputWait() const {
    return inputWait_ ? inputWait_() : std::string();
}

std::vector<TClickTarget> TAutomation::Targets() const {
    return targets_ ? targets_() : std::vector<TClickTarget>{};
}

void TAutomation::SetCommandSource(std::function<std::string()> source) {
    source_ = std::move(source);
}

bool TAutomation::NextGenerated() {
    if (!source_) return false;
    const std::string line = source_();
    if (line.empty()) return false;
    // Generated commands replace the ones run, so an endless source keeps
    // the list short; each one counts as the next line.
    const int lineNo = commands_.empty() ? 1 : commands_.back().line + 1;
    commands_.clear();
    pc_ = 0;
    std::string error;
    // A line that fails to parse fails the run; the whole line stands as the verb in the message.
    if (!Parse(line, lineNo, error)) {
        Command c;
        c.line = lineNo;
        c.verb = line;
        Fail(c, "generated a bad command: " + error);
        return false;
    }
    return true;
}

void TAutomation::AddSetter(const std::string& section, Setter setter) {
    setters_[section] = std::move(setter);
}

void TAutomation::SetScreenFinder(std::function<TScreen*(const std::string&)> finder) {
    screenFinder_ = std::move(finder);
}

void TAutomation::SetStateChangeObserver(std::function<void(const std::string&)> observer) {
    stateObserver_ = std::move(observer);
}

// Runs one set or goto line at once, outside the script. It parses into commands_ and then trims
// the list back, so the loaded script is left as it was.
bool TAutomation::Apply(const std::string& line, std::string& error) {
    const size_t before = commands_.size();
    if (!Parse(line, 0, error)) return false;
    Command c = commands_.back();
    commands_.resize(before);
    if (c.verb != "set" && c.verb != "goto") {
        error = "'" + c.verb + "' is no change of the state";
        return false;
    }
    // State changes are allowed and phase_ is zeroed only for this call. Both are restored
    // afterwards, so a script command in progress carries on unaffected.
    const bool allowed = allowStateChanges_;
    allowStateChanges_ = true;
    const int phase = phase_;
    phase_ = 0;
    const bool done = Run(c);
    phase_ = phase;
    allowStateChanges_ = allowed;
    // A failure is handed back through error, and failed_ and error_ are cleared.
    if (failed_) {
        error = error_;
        failed_ = false;
        error_.clear();
        return false;
    }
    // A goto issued while a fade runs comes back not done, and the caller receives this message.
    if (!done) error = "'" + line + "' could not run at once";
    return done;
}

void TAutomation::RefuseGoto(const std::string& name, const std::string& reason) {
    // A later refusal for the same name replaces the earlier reason.
    gotoRefused_[name] = reason;
}
