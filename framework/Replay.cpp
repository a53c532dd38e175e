/*
 * Reads a recording line by line into its header and into time-ordered lists of clock readings,
 * input groups, digests, window and audio readings and state changes, then plays them back once
 * Start hands the clock those readings. Every lookup goes by the platform's current clock reading:
 * PollInput releases each group only at its recorded reading, poll count and tick, BeforeFrame
 * applies changes, and AfterTick checks digests against a fresh dump. The first mismatch becomes
 * the report and stops all further matching. The free functions at the end send input, focus,
 * sound and window position to the replay when it is active, otherwise to the platform with the
 * answer recorded.
 */
#include "Replay.h"

#include "Automation.h"
#include "Game.h"
#include "platform/Display.h"
#include "platform/Audio.h"
#include "platform/Files.h"
#include "platform/Platform.h"

#include <sstream>

// The one replay the free functions at the end consult; it stays inactive until Start.
TReplay Replay;

namespace {

// Splits on every blank the stream skips (spaces, tabs, form feeds), so runs of blanks yield no
// empty words and every word has at least one character.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

// Accepts an optional leading '-' and then only digits, at most 19 characters in all, within [min,
// max]; on failure out keeps its old value. "-12" in [-100, 100] gives -12; "+12", "1e3" and "-"
// fail.
bool Number(const std::string& text, long long min, long long max, long long& out) {
    if (text.empty() || text.size() > 19) return false;
    size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size()) return false;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    if (text[0] == '-') value = -value;
    if (value < min || value > max) return false;
    out = value;
    return true;
}

constexpr long long kMaxCoordinate = 100000;

} // namespace

// Reads at most kMaxBytes of a regular file; the platform's refusal text completes the sentence
// after "it".
bool TReplay::Load(const std::string& path, std::string& error) {
    std::string text;
    const platform::ReadResult result = platform::ReadRegularFile(path, text, kMaxBytes);
    if (result != platform::ReadResult::Read) {
        error = "cannot read the recording " + path + ": it " +
                platform::ReadRefusal(path, result, kMaxBytes);
        return false;
    }
    return Parse(text, path, error);
}

bool TReplay::Parse(const std::string& text, const std::string& path, std::string& error) {
    if (text.rfind(TRecording::kMagic, 0) != 0) {
        error = path + " is not a recording of this game";
        return false;
    }
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    bool inHeader = true;
    while (std::getline(in, line)) {
        ++lineNo;
        // Dropping a trailing carriage return lets a recording saved with CRLF line ends parse the
        // same.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!ParseLine(line, lineNo, inHeader, error)) {
            error = "recording " + path + ", line " + std::to_string(lineNo) + ": " + error;
            return false;
        }
    }
    // Without a "start" line no frame step was checked and no body was read.
    if (inHeader) {
        error = "recording " + path + " ends inside its header";
        return false;
    }
    return true;
}

// Header verbs are taken until "start"; after it only body verbs are, so a header verb there is an
// unknown command. Blank lines and lines whose first non-blank is '#' are skipped.
bool TReplay::ParseLine(const std::string& line, int lineNo, bool& inHeader, std::string& error) {
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') return true;
    const std::vector<std::string> w = Words(line);
    // A line of other blanks (form feeds, vertical tabs) holds no word.
    if (w.empty()) return true;
    const std::string& verb = w[0];
    // Checks that exactly n values follow the verb, setting the error when not.
    auto args = [&](size_t n) {
        if (w.size() == n + 1) return true;
        error = "'" + verb + "' takes " + std::to_string(n) + " values";
        return false;
    };
    long long a = 0, b = 0, c = 0, d = 0;
    auto bad = [&](const std::string& what) {
        error = "'" + verb + "' has a bad " + what;
        return false;
    };
    if (inHeader) {
        if (verb == "recording") {
            if (!args(1) || !Number(w[1], 1, 1000, a)) return false;
            if (a != TRecording::kFormat) {
                error = "format " + w[1] + " is not the format this program reads (" +
                        std::to_string(TRecording::kFormat) + ")";
                return false;
            }
        } else if (verb == "version") {
            if (!args(1)) return false;
            header_.version = w[1];
        } else if (verb == "pack") {
            if (!args(1)) return false;
            header_.pack = w[1];
        } else if (verb == "data") {
            if (!args(1)) return false;
            header_.data = w[1] == "yes";
        } else if (verb == "headless") {
            if (!args(1)) return false;
            header_.headless = w[1] == "1";
        } else if (verb == "frame-ms") {
            if (!args(1)) return false;
            try {
                header_.frameMs = std::stod(w[1]);
            } catch (const std::exception&) {
                return bad("step");
            }
            // Written negated so NaN also fails; the step must lie strictly between 0 and 10000
            // ms.
            if (!(header_.frameMs > 0 && header_.frameMs < 10000)) return bad("step");
        } else if (verb == "seeds") {
            if (!args(1)) return false;
            if (w[1] != "clock") {
                error = "random seeds from '" + w[1] + "' cannot be replayed";
                return false;
            }
        } else if (verb == "defaults") {
            // An empty file has no text after its name (a marker file).
            if (w.size() > 2 && !args(1)) return false;
            if (w.size() == 2 && !UnescapeBytes(w[1], header_.defaults)) return bad("text");
            header_.hasDefaults = true;
        } else if (verb == "file") {
            // One value is a name with empty bytes, two are name and bytes; other counts fail
            // through args(2).
            if ((w.size() < 2 || w.size() > 3) && !args(2)) return false;
            TRecording::StartingFile f;
            if (!UnescapeBytes(w[1], f.name) || (w.size() == 3 && !UnescapeBytes(w[2], f.bytes))) {
                return bad("text");
            }
            // A name that climbs out of the data folder is never written.
            if (f.name.empty() || f.name[0] == '/' ||
                ("/" + f.name + "/").find("/../") != std::string::npos) {
                // Wrapping the name in slashes lets one search catch ".." as a whole part
                // anywhere: "../x", "a/.." and "a/../b" fail, "a..b" passes.
                return bad("file name");
            }
            header_.files.push_back(std::move(f));
        } else if (verb == "start") {
            if (header_.frameMs <= 0) {
                error = "the header gives no frame-ms";
                return false;
            }
            inHeader = false;
        } else {
            error = "unknown header line '" + verb + "'";
            return false;
        }
        return true;
    }
    // "=N" sets an absolute reading, "S" adds step S to the last one and "S*K" adds it K times:
    // "clock =1000 16 17*3" yields 1000, 1016, 1033, 1050, 1067.
    if (verb == "clock") {
        for (size_t i = 1; i < w.size(); ++i) {
            const std::string& item = w[i];
            if (readings_.size() >= kMaxReadings)
                return bad("count (more readings than a recording holds)");
            if (item[0] == '=') {
                if (!Number(item.substr(1), 0, INT64_MAX / 2, a)) return bad("reading");
                readings_.push_back(static_cast<uint64_t>(a));
                continue;
            }
            // A step needs an earlier reading to add to, from this line or a previous one.
            if (readings_.empty()) return bad("first reading");
            const size_t star = item.find('*');
            if (!Number(item.substr(0, star), -1000000000, 1000000000, a)) return bad("step");
            b = 1;
            if (star != std::string::npos && !Number(item.substr(star + 1), 1, 100000000, b)) {
                return bad("count");
            }
            // A run of equal steps expands in memory: the whole recording
            // holds at most kMaxReadings, so a damaged count cannot ask for
            // more memory than a long session would use.
            if (static_cast<unsigned long long>(b) > kMaxReadings - readings_.size()) {
                return bad("count (more readings than a recording holds)");
            }
            // A negative step cast to uint64_t wraps, so the sum subtracts: 1000 with step -5
            // gives 995.
            for (long long k = 0; k < b; ++k) {
                readings_.push_back(readings_.back() + static_cast<uint64_t>(a));
            }
        }
        return true;
    }
    // Opens a group at tick, clock reading and poll count; groups must rise strictly by (reading,
    // poll), while the tick is checked only when PollInput reaches the group.
    if (verb == "at") {
        if (!args(3) || !Number(w[1], 0, INT64_MAX / 2, a) || !Number(w[2], 0, INT64_MAX / 2, b) ||
            !Number(w[3], 0, 1000000000, c)) {
            return bad("place");
        }
        Group g;
        g.tick = static_cast<unsigned long long>(a);
        g.reading = static_cast<uint64_t>(b);
        g.poll = static_cast<unsigned>(c);
        g.line = lineNo;
        if (!groups_.empty() &&
            (groups_.back().reading > g.reading ||
             (groups_.back().reading == g.reading && groups_.back().poll >= g.poll))) {
            error = "input out of order";
            return false;
        }
        groups_.push_back(std::move(g));
        return true;
    }
    // The tick and hash are followed by a JSON object of the fields changed since the previous
    // digest, starting at the line's first '{'; parsing without exceptions turns bad JSON into a
    // value that is no object.
    if (verb == "digest") {
        if (w.size() < 4 || !Number(w[1], 0, INT64_MAX / 2, a)) return bad("tick");
        Digest dg;
        dg.tick = static_cast<unsigned long long>(a);
        dg.hash = w[2];
        dg.line = lineNo;
        const size_t json = line.find('{');
        const auto changed = nlohmann::json::parse(
            json == std::string::npos ? std::string() : line.substr(json), nullptr, false);
        if (!changed.is_object()) return bad("list of fields");
        for (const auto& [name, value] : changed.items()) {
            // A value already in hashed form, and the "#gone" marker, stay as written; any other
            // is reduced by DigestValue so it compares like the output of DigestFields.
            const bool hashed = value.is_string() && value.get<std::string>().rfind('#', 0) == 0;
            dg.changed[name] = hashed ? value.get<std::string>() : DigestValue(value);
        }
        // Digest ticks must rise strictly, as AfterTick meets them one at a time in order.
        if (!digests_.empty() && digests_.back().tick >= dg.tick) {
            error = "digests out of order";
            return false;
        }
        digests_.push_back(std::move(dg));
        return true;
    }
    // window-position, window-active and audio each give a reading and a value; the lookups stop
    // at the first later entry, so these lines count in file order.
    if (verb == "window-position") {
        if (!args(3) || !Number(w[1], 0, INT64_MAX / 2, a) ||
            !Number(w[2], -kMaxCoordinate, kMaxCoordinate, b) ||
            !Number(w[3], -kMaxCoordinate, kMaxCoordinate, c)) {
            return bad("position");
        }
        positions_.push_back(
            {static_cast<uint64_t>(a), {static_cast<int>(b), static_cast<int>(c)}});
        return true;
    }
    if (verb == "window-active") {
        if (!args(2) || !Number(w[1], 0, INT64_MAX / 2, a) || !Number(w[2], 0, 1, b)) {
            return bad("value");
        }
        actives_.push_back({static_cast<uint64_t>(a), b == 1});
        return true;
    }
    if (verb == "audio") {
        if (!args(2) || !Number(w[1], 0, INT64_MAX / 2, a) || !Number(w[2], 0, 1, b)) {
            return bad("value");
        }
        audio_.push_back({static_cast<uint64_t>(a), b == 1});
        return true;
    }
    // The change is the escaped script line that BeforeFrame applies at this reading.
    if (verb == "change") {
        std::string text;
        if (!args(2) || !Number(w[1], 0, INT64_MAX / 2, a) || !UnescapeBytes(w[2], text)) {
            return bad("change");
        }
        changes_.push_back({static_cast<uint64_t>(a), text, lineNo});
        return true;
    }
    if (verb == "end") {
        if (!args(1) || !UnescapeBytes(w[1], end_)) return bad("text");
        return true;
    }
    // The rest is input, in the group of the last "at".
    if (groups_.empty()) {
        error = "input before any 'at'";
        return false;
    }
    using platform::EventType;
    // Most verbs fill one event; "type" replaces it with one Character event per byte, in order.
    std::vector<platform::Event> events(1);
    platform::Event& e = events[0];
    // Sets e.x and e.y only when both numbers parse; the comma expression yields true after
    // storing them.
    auto position = [&](size_t at) {
        return Number(w[at], -kMaxCoordinate, kMaxCoordinate, a) &&
               Number(w[at + 1], -kMaxCoordinate, kMaxCoordinate, b) &&
               ((e.x = static_cast<int>(a)), (e.y = static_cast<int>(b)), true);
    };
    if (verb == "move") {
        if (!args(2) || !position(1)) return bad("position");
        e.type = EventType::MouseMove;
    } else if (verb == "press" || verb == "release") {
        if (!args(3) || !Number(w[1], 1, 3, d) || !position(2)) return bad("button or position");
        e.type = verb == "press" ? EventType::MouseDown : EventType::MouseUp;
        e.button = static_cast<int>(d);
    } else if (verb == "wheel") {
        if (!args(1) || !Number(w[1], -100000, 100000, a)) return bad("step");
        e.type = EventType::MouseWheel;
        e.wheel = static_cast<int>(a);
    } else if (verb == "key-down" || verb == "key-up") {
        if (!args(1) || !Number(w[1], 1, 255, a)) return bad("key");
        e.type = verb == "key-down" ? EventType::KeyDown : EventType::KeyUp;
        e.key = static_cast<int>(a);
    } else if (verb == "type") {
        std::string text;
        if (!args(1) || !UnescapeBytes(w[1], text) || text.empty()) return bad("text");
        events.clear();
        for (unsigned char ch : text) {
            platform::Event typed;
            typed.type = EventType::Character;
            typed.character = ch;
            events.push_back(typed);
        }
    } else if (verb == "close") {
        if (!args(0)) return false;
        e.type = EventType::Quit;
    } else if (verb == "focus") {
        if (!args(1) || !Number(w[1], 0, 1, a)) return bad("value");
        e.type = a ? EventType::FocusGained : EventType::FocusLost;
    } else if (verb == "window-moved") {
        if (!args(0)) return false;
        e.type = EventType::WindowMoved;
    } else {
        error = "unknown command '" + verb + "'";
        return false;
    }
    // Input lines add to the last group, so a group holds everything up to the next "at".
    auto& target = groups_.back().events;
    target.insert(target.end(), events.begin(), events.end());
    return true;
}

// folder is joined to each name as is: "save/" with "maps/a.txt" writes "save/maps/a.txt" after
// creating "save/maps/".
bool TReplay::Restore(const std::string& folder, const std::string& prefix, std::string& error) {
    for (const auto& f : header_.files) {
        const std::string path = folder + f.name;
        const size_t slash = path.find_last_of('/');
        if (!platform::CreateFolders(path.substr(0, slash + 1)) ||
            !platform::WriteFile(path, f.bytes)) {
            error = "cannot restore the recorded file " + f.name + " in " + folder;
            return false;
        }
    }
    if (header_.hasDefaults &&
        (!platform::CreateFolders(prefix + "data/") ||
         !platform::WriteFile(prefix + "data/Default.ini", header_.defaults))) {
        error = "cannot restore the recorded default settings in " + prefix;
        return false;
    }
    return true;
}

// From here each clock read takes the next recorded reading; when none is left the callback marks
// the replay exhausted and returns false to the platform.
void TReplay::Start() {
    active_ = true;
    platform::ReplayClock([this](uint64_t& reading) {
        if (nextReading_ >= readings_.size()) {
            exhausted_ = true;
            return false;
        }
        reading = readings_[nextReading_++];
        return true;
    });
}

void TReplay::Diverge(const std::string& report) {
    // Only the first divergence is kept, so the report names where things first went apart.
    if (diverged_) return;
    diverged_ = true;
    report_ = report;
}

// Hands out a group's events one per call only when the clock reading, the count of empty polls at
// that reading and the logic tick all equal the recorded ones. A group at reading 500, poll 1: the
// first call at 500 has poll_ 0 and returns nothing, making poll_ 1; the next call gives the first
// event.
bool TReplay::PollInput(platform::Event& event) {
    // The window of a watched replay still hears its own close request;
    // the rest of the machine's input is not the recording's.
    platform::Event own;
    while (platform::PollEvent(own)) {
        if (own.type == platform::EventType::Quit) stopAsked_ = true;
    }
    const uint64_t reading = platform::ClockReadings();
    // A new reading restarts the count of empty polls, as the recording counts them since each
    // reading.
    if (reading != pollReading_) {
        pollReading_ = reading;
        poll_ = 0;
    }
    const unsigned long long tick = Game ? Game->LogicTicks : 0;
    while (!diverged_ && group_ < groups_.size()) {
        const Group& g = groups_[group_];
        if (g.reading > reading || (g.reading == reading && g.poll > poll_)) break;
        // A waiting group whose place has already passed, or whose tick is not the current one,
        // means the game asked for input at other points than the recorded session did.
        if (g.reading != reading || g.poll != poll_ || g.tick != tick) {
            Diverge("the game did not take the input of tick " + std::to_string(g.tick) +
                    " (line " + std::to_string(g.line) + " of the recording) where it was taken: " +
                    "the replay is at tick " + std::to_string(tick));
            break;
        }
        if (event_ < g.events.size()) {
            event = g.events[event_++];
            ++inputs_;
            return true;
        }
        ++group_;
        event_ = 0;
    }
    // Only a call that hands out nothing counts as a poll, matching the empty polls the recording
    // side notes through InputDrained.
    ++poll_;
    return false;
}

// Applies every change recorded at the current reading; one whose reading already passed means no
// frame began there, and it is reported rather than applied. The index advances either way.
void TReplay::BeforeFrame() {
    const uint64_t reading = platform::ClockReadings();
    while (!diverged_ && change_ < changes_.size() && changes_[change_].reading <= reading) {
        const Change& c = changes_[change_];
        std::string error;
        if (c.reading < reading) {
            Diverge("the change '" + c.line + "' (line " + std::to_string(c.lineNo) +
                    " of the recording) was not made where it was recorded");
        } else if (!Automation.Apply(c.line, error)) {
            Diverge("the change '" + c.line + "' (line " + std::to_string(c.lineNo) +
                    " of the recording) failed: " + error);
        }
        ++change_;
    }
}

// The last entry at or before the current reading wins; before any entry the window counts as
// active.
bool TReplay::WindowActive() const {
    bool active = true;
    const uint64_t now = platform::ClockReadings();
    for (const auto& r : actives_) {
        if (r.at > now) break;
        active = r.value;
    }
    return active;
}

bool TReplay::AudioOpened() const {
    bool opened = false;
    const uint64_t now = platform::ClockReadings();
    for (const auto& r : audio_) {
        if (r.at > now) break;
        opened = r.value;
    }
    return opened;
}

void TReplay::WindowPosition(int& x, int& y) const {
    x = y = 0;
    const uint64_t now = platform::ClockReadings();
    for (const auto& r : positions_) {
        if (r.at > now) break;
        x = r.value.first;
        y = r.value.second;
    }
}

// Each digest lists only the fields changed since the previous one, so expected_ accumulates them
// and "#gone" drops a field; the whole set is then compared with a fresh dump both ways and by
// hash. On a mismatch digest_ stays put and the replay diverges.
void TReplay::AfterTick(unsigned long long tick) {
    lastTick_ = tick;
    if (diverged_ || digest_ >= digests_.size() || digests_[digest_].tick != tick) return;
    const Digest& dg = digests_[digest_];
    for (const auto& [name, value] : dg.changed) {
        if (value == "#gone") {
            expected_.erase(name);
        } else {
            expected_[name] = value;
        }
    }
    const TDigestFields now = DigestFields(Automation.Dump());
    std::string differ;
    int shown = 0;
    auto add = [&](const std::string& name, const std::string& recorded,
                   const std::string& replayed) {
        // shown counts every difference but only the first 20 get text: 23 differences give 20
        // lines and "and 3 more".
        if (++shown > 20) return;
        differ += "\n  " + name + ": recorded " + recorded + ", replayed " + replayed;
    };
    for (const auto& [name, value] : expected_) {
        const auto it = now.find(name);
        if (it == now.end()) {
            add(name, value, "(none)");
        } else if (it->second != value) {
            add(name, value, it->second);
        }
    }
    for (const auto& [name, value] : now) {
        if (!expected_.count(name)) add(name, "(none)", value);
    }
    if (shown > 20) differ += "\n  and " + std::to_string(shown - 20) + " more";
    char hash[20];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(DigestHash(now)));
    // Fields that all match but a different hash yield a report of the hash alone.
    if (shown > 0 || dg.hash != hash) {
        Diverge("the state differs at tick " + std::to_string(tick) + " (digest on line " +
                std::to_string(dg.line) + " of the recording):" +
                (shown > 0 ? differ : "\n  the digest's hash, " + dg.hash + ", is not " + hash));
        return;
    }
    ++digest_;
}

std::string TReplay::Progress() const {
    return std::to_string(digest_) + " of " + std::to_string(digests_.size()) + " digests and " +
           std::to_string(inputs_) + " inputs matched, up to tick " + std::to_string(lastTick_);
}

// During a replay only recorded input reaches the game; otherwise each platform event is recorded
// with the current tick, and an empty poll is recorded too, so the replay can count polls the same
// way.
bool PollInput(platform::Event& event) {
    if (Replay.Active()) return Replay.PollInput(event);
    if (platform::PollEvent(event)) {
        Recording.Input(event, Game ? Game->LogicTicks : 0);
        return true;
    }
    Recording.InputDrained();
    return false;
}

// A replay gives the recorded focus; a live run reads it and records it at each call.
bool MachineWindowActive() {
    if (Replay.Active()) return Replay.WindowActive();
    const bool active = platform::WindowActive();
    Recording.WindowActive(active);
    return active;
}

bool MachineOpenAudio(const std::string& name) {
    if (Replay.Active()) {
        // The game sees what the recorded session saw. A replay watched on
        // a machine without sound still opened its output where the
        // recording did: it plays silent.
        if (!Replay.AudioOpened()) {
            platform::OpenAudio("None");
            return false;
        }
        platform::OpenAudio(name);
        return true;
    }
    const bool opened = platform::OpenAudio(name);
    Recording.AudioOpened(opened);
    return opened;
}

void MachineWindowPosition(int& x, int& y) {
    if (Replay.Active()) {
        Replay.WindowPosition(x, y);
        return;
    }
    platform::WindowPosition(x, y);
    Recording.WindowPosition(x, y);
}

// A replay follows the recorded headless flag whatever machine it runs on.
bool RunsHeadless() {
    return Replay.Active() ? Replay.Header().headless : platform::Headless();
}

// Exactly one of the two sees each tick: digests are checked in a replay and written otherwise.
void AfterLogicTick(unsigned long long tick) {
    if (Replay.Active()) {
        Replay.AfterTick(tick);
    } else {
        Recording.AfterTick(tick);
    }
}
