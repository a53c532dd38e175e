#include "Monkey.h"

#include "Game.h"

#include <algorithm>
#include <cctype>

namespace {

// Keys a person might press anywhere: confirming, cancelling, moving,
// deleting, letters and digits, the game's own switches (pause, full
// screen, vertical sync, back end, music) and the function keys. Ctrl+X
// closes the program, so it is rare, and F12 (a screenshot on disk per
// press) is left out.
const char* const kKeys[] = {
    "Enter",     "Escape",    "Space",  "Left",  "Right",  "Up",       "Down", "Backspace",
    "Tab",       "Delete",    "Home",   "End",   "PageUp", "PageDown", "A",    "Z",
    "Y",         "N",         "1",      "2",     "3",      "4",        "9",    "P",
    "F",         "V",         "G",      "M",     "F1",     "F2",       "F5",   "F10",
    "Alt+Enter", "Shift+Tab", "Ctrl+A", "Minus", "Equals",
};

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Buttons that end the program; pressed now and then, not at every chance,
// so a run gets somewhere before it closes.
bool EndsProgram(const std::string& name) {
    const std::string up = Upper(name);
    return up == "QUIT" || up == "EXIT" || up == "QUITGAME" || up == "EXITGAME";
}

} // namespace

TMonkey::TMonkey(uint32_t seed, int actions, std::vector<std::string> screens)
    : seed_(seed), actions_(actions), screens_(std::move(screens)), rng_(seed) {}

int TMonkey::Below(int n) {
    return n <= 1 ? 0 : static_cast<int>(rng_() % static_cast<uint32_t>(n));
}

std::string TMonkey::RandomText() {
    // Mostly short words, now and then a long run to overflow a field,
    // with Latin-1 letters beyond ASCII as the fonts carry them.
    const int length = Below(10) == 0 ? 40 + Below(200) : 1 + Below(12);
    std::string text;
    for (int i = 0; i < length; ++i) {
        const int kind = Below(10);
        if (kind < 6) {
            text += static_cast<char>('a' + Below(26));
        } else if (kind < 8) {
            text += static_cast<char>(' ' + Below(95));
        } else {
            text += static_cast<char>(0xA0 + Below(0x60));
        }
    }
    // A leading blank would be taken for the separator after the verb.
    if (text[0] == ' ') text[0] = '_';
    return text;
}

std::string TMonkey::Pick(const std::vector<TClickTarget>& targets) {
    std::vector<const TClickTarget*> live;
    for (const auto& t : targets) {
        if (t.active && t.w > 0 && t.h > 0 && (!EndsProgram(t.name) || Below(40) == 0)) {
            live.push_back(&t);
        }
    }
    if (live.empty()) return "";
    const TClickTarget& t = *live[static_cast<size_t>(Below(static_cast<int>(live.size())))];
    // Anywhere inside the target, not only its centre, and on the screen
    // (a target sliding in may still reach past its edge).
    const int x = std::clamp(t.x + Below(t.w), 0, ScreenWidth - 1);
    const int y = std::clamp(t.y + Below(t.h), 0, ScreenHeight - 1);
    return "click-at " + std::to_string(x) + " " + std::to_string(y);
}

std::string TMonkey::Next(const std::vector<TClickTarget>& targets, const std::string& screen,
                          bool paused) {
    if (!screen.empty()) seen_.insert(screen);
    if (played_ >= actions_) return "";
    ++played_;
    std::string line;
    const int roll = Below(100);
    if (roll < 45) {
        line = Pick(targets);
    } else if (roll < 58) {
        line = "click-at " + std::to_string(Below(800)) + " " + std::to_string(Below(600));
    } else if (roll < 75) {
        line = std::string("key ") + kKeys[Below(static_cast<int>(std::size(kKeys)))];
    } else if (roll < 83) {
        line = "type " + RandomText();
    } else if (roll < 96) {
        line = "ticks " + std::to_string(1 + Below(Below(4) == 0 ? 600 : 60));
    } else if (roll < 99 && paused) {
        // A paused game runs no fade, and a jump waits for the running one
        // to end: the pause ends first.
        line = "key P";
    } else if (roll < 99 && !screens_.empty()) {
        line = "goto " + screens_[static_cast<size_t>(Below(static_cast<int>(screens_.size())))];
    } else {
        line = Below(20) == 0 ? "key Ctrl+X" : "key Escape";
    }
    // Nothing to click: a click anywhere instead.
    if (line.empty()) {
        line = "click-at " + std::to_string(Below(800)) + " " + std::to_string(Below(600));
    }
    trail_.push_back(std::to_string(played_) + " [" + screen + "] " + line);
    if (trail_.size() > kTrailLength) trail_.pop_front();
    return line;
}

std::string TMonkey::Summary() const {
    std::string names;
    for (const auto& s : seen_) names += (names.empty() ? "" : " ") + s;
    return "monkey seed " + std::to_string(seed_) + ": " + std::to_string(played_) + " actions, " +
           std::to_string(seen_.size()) + " screens (" + names + ")";
}
