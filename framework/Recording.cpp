/*
 * Writes one session to a text file, one line per item. Start writes the header and the files it
 * is given. As the session runs, Input, Clock, the window, audio and state-change calls add lines,
 * and AfterTick adds periodic digests of the automation dump; Finish ends and closes the file.
 * Typed characters collect in typed_ and clock readings in readings_, and each other line first
 * writes out the pending characters, so lines keep the order in which things happened. The methods
 * that write do nothing while no file is open, that is before a successful Start or after Finish.
 */
#include "Recording.h"

#include "Automation.h"
#include "platform/Files.h"
#include "platform/Platform.h"

#include <cinttypes>

TRecording Recording;

namespace {

// Values longer than this are held as a hash in a digest line.
constexpr size_t kShortValue = 40;
// Clock readings a "clock" line holds.
constexpr size_t kReadingsPerLine = 60;

// 64-bit FNV-1a: each byte is xored in, then the hash is multiplied; passing in a hash continues
// it over more text, as DigestHash does.
uint64_t Fnv1a(std::string_view text, uint64_t hash = 14695981039346656037ull) {
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Sixteen zero-padded lower-case hex digits; the buffer holds them and the terminator.
std::string Hex(uint64_t value) {
    char buf[20];
    std::snprintf(buf, sizeof buf, "%016" PRIx64, value);
    return buf;
}

// Writes with no indentation and no ASCII escaping; invalid UTF-8 is replaced rather than thrown
// on, so any dump can be written.
std::string Compact(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

// Example: 12 stays "12"; a 50-character array becomes "#" followed by sixteen hex digits.
std::string DigestValue(const nlohmann::json& value) {
    std::string text = Compact(value);
    // A text of its own that starts with "#" is hashed too, so it never
    // reads as a hash.
    if (text.size() <= kShortValue && text.rfind("\"#", 0) != 0) return text;
    return "#" + Hex(Fnv1a(text));
}

TDigestFields DigestFields(const nlohmann::json& dump) {
    TDigestFields fields;
    for (const auto& [key, section] : dump.items()) {
        if (key == "Cost") continue;
        // A non-empty object is split into "Section.member" fields, so a digest can name the
        // member that changed; anything else, including an empty object, is one field.
        if (section.is_object() && !section.empty()) {
            for (const auto& [member, value] : section.items()) {
                // The data folder's paths name the machine's folders, not the
                // game's state: a replay plays in a folder of its own, and a
                // recording holds no folder names.
                if (key == "Game" && (member == "SubPath" || member == "ProfilePath")) continue;
                fields[key + "." + member] = DigestValue(value);
            }
        } else {
            fields[key] = DigestValue(section);
        }
    }
    return fields;
}

uint64_t DigestHash(const TDigestFields& fields) {
    uint64_t hash = 14695981039346656037ull;
    // Each field is hashed as a "name=value" line, continuing one hash, so the names, the values
    // and their order all affect the result.
    for (const auto& [name, value] : fields) hash = Fnv1a(name + "=" + value + "\n", hash);
    return hash;
}

std::string Fingerprint(std::string_view bytes) {
    return Hex(Fnv1a(bytes));
}

// Printable ASCII other than space, '%' and '"' is kept. Every other byte becomes %XX in upper
// case, e.g. a space becomes %20, so escaped text never splits a space-separated line.
std::string EscapeBytes(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (unsigned char c : bytes) {
        if (c > ' ' && c < 0x7f && c != '%' && c != '"') {
            out += static_cast<char>(c);
        } else {
            char buf[4];
            // Three characters and the terminator fill buf.
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

// Reverses EscapeBytes. It returns false for a '%' not followed by two upper-case hex digits, e.g.
// "a%4" or "%2f"; bytes then holds what was decoded up to that point.
bool UnescapeBytes(const std::string& text, std::string& bytes) {
    bytes.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            bytes += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return false;
        unsigned value = 0;
        for (size_t k = i + 1; k <= i + 2; ++k) {
            const char c = text[k];
            value <<= 4;
            if (c >= '0' && c <= '9') {
                value |= static_cast<unsigned>(c - '0');
            } else if (c >= 'A' && c <= 'F') {
                value |= static_cast<unsigned>(c - 'A' + 10);
            } else {
                return false;
            }
        }
        bytes += static_cast<char>(value);
        i += 2;
    }
    return true;
}

bool TRecording::Start(const std::string& path, const Header& header, std::string& error) {
    file_ = platform::CreatePrivateFile(path);
    if (!file_) {
        error = "cannot write the recording " + path;
        return false;
    }
    path_ = path;
    Line(std::string(kMagic) + ": one session's input, the clock as the game read it and");
    Line("# digests of its state. Play it back with: pelmora --replay FILE");
    Line("recording " + std::to_string(kFormat));
    Line("version " + header.version);
    Line("pack " + header.pack);
    Line(std::string("data ") + (header.data ? "yes" : "no"));
    Line(std::string("headless ") + (header.headless ? "1" : "0"));
    char ms[32];
    // %.17g writes enough digits for the double to read back as the same value.
    std::snprintf(ms, sizeof ms, "%.17g", header.frameMs);
    Line(std::string("frame-ms ") + ms);
    Line("# Every random number is seeded from the clock readings below.");
    Line("seeds clock");
    // An empty file (a marker) is its name alone.
    auto withBytes = [](std::string line, const std::string& bytes) {
        return bytes.empty() ? line : line + " " + EscapeBytes(bytes);
    };
    if (header.hasDefaults) Line(withBytes("defaults", header.defaults));
    for (const auto& f : header.files) Line(withBytes("file " + EscapeBytes(f.name), f.bytes));
    Line("start");
    Flush();
    return true;
}

void TRecording::Line(const std::string& text) {
    if (!file_) return;
    std::fputs(text.c_str(), file_);
    std::fputc('\n', file_);
}

// Readings wait in readings_ and are written sixty to a line.
void TRecording::Clock(uint64_t reading) {
    if (!file_) return;
    readings_.push_back(reading);
    if (readings_.size() >= kReadingsPerLine) FlushClock();
}

void TRecording::FlushClock() {
    if (readings_.empty()) return;
    // The first reading as it is, then each as the step from the one
    // before; a run of equal steps as STEP*COUNT.
    std::string line = "clock";
    size_t i = 0;
    // Only the session's first clock line gives an absolute value; later lines continue from
    // lastReading_, which carries over from the line before.
    if (!haveReading_) {
        line += " =" + std::to_string(readings_[0]);
        lastReading_ = readings_[0];
        haveReading_ = true;
        i = 1;
    }
    // Example: a first batch of 100, 116, 132, 148, 150 writes "clock =100 16*3 2". The run of
    // three 16-steps ends where the step changes to 2, and lastReading_ becomes 150.
    while (i < readings_.size()) {
        const long long step =
            static_cast<long long>(readings_[i]) - static_cast<long long>(lastReading_);
        size_t run = 1;
        while (i + run < readings_.size() &&
               static_cast<long long>(readings_[i + run]) -
                       static_cast<long long>(readings_[i + run - 1]) ==
                   step) {
            ++run;
        }
        line += " " + std::to_string(step);
        if (run > 1) line += "*" + std::to_string(run);
        lastReading_ = readings_[i + run - 1];
        i += run;
    }
    readings_.clear();
    Line(line);
}

void TRecording::Group(unsigned long long tick) {
    // poll_ counts InputDrained calls at the present reading and restarts at 0 when the reading
    // changes.
    const uint64_t reading = platform::ClockReadings();
    if (reading != pollReading_) {
        pollReading_ = reading;
        poll_ = 0;
    }
    // Events with the same reading and poll count share one "at" line; a new group first writes
    // out the characters typed in the group before.
    if (reading == groupReading_ && poll_ == groupPoll_) return;
    FlushTyped();
    groupReading_ = reading;
    groupPoll_ = poll_;
    Line("at " + std::to_string(tick) + " " + std::to_string(reading) + " " +
         std::to_string(poll_));
}

void TRecording::FlushTyped() {
    if (typed_.empty()) return;
    Line("type " + EscapeBytes(typed_));
    typed_.clear();
}

void TRecording::Input(const platform::Event& e, unsigned long long tick) {
    if (!file_) return;
    Group(tick);
    using platform::EventType;
    if (e.type == EventType::Character) {
        // Characters wait here to be joined into one "type" line.
        typed_ += static_cast<char>(e.character);
        return;
    }
    // Any other event first ends the run of typed characters, which keeps their order relative to
    // it. An event type not listed below writes no line of its own, though its "at" line is
    // already written.
    FlushTyped();
    const auto xy = " " + std::to_string(e.x) + " " + std::to_string(e.y);
    switch (e.type) {
    case EventType::MouseMove:
        Line("move" + xy);
        break;
    case EventType::MouseDown:
        Line("press " + std::to_string(e.button) + xy);
        break;
    case EventType::MouseUp:
        Line("release " + std::to_string(e.button) + xy);
        break;
    case EventType::MouseWheel:
        Line("wheel " + std::to_string(e.wheel));
        break;
    case EventType::KeyDown:
        Line("key-down " + std::to_string(e.key));
        break;
    case EventType::KeyUp:
        Line("key-up " + std::to_string(e.key));
        break;
    case EventType::Quit:
        Line("close");
        break;
    case EventType::FocusLost:
        Line("focus 0");
        break;
    case EventType::FocusGained:
        Line("focus 1");
        break;
    case EventType::WindowMoved:
        Line("window-moved");
        break;
    default:
        break;
    }
}

void TRecording::InputDrained() {
    if (!file_) return;
    const uint64_t reading = platform::ClockReadings();
    // This follows the same restart rule as Group, so both use the same count for a reading.
    if (reading != pollReading_) {
        pollReading_ = reading;
        poll_ = 0;
    }
    ++poll_;
}

void TRecording::WindowPosition(int x, int y) {
    // Only a change is written; the first call always writes, because no position is known yet.
    if (!file_ || (windowKnown_ && x == windowX_ && y == windowY_)) return;
    windowKnown_ = true;
    windowX_ = x;
    windowY_ = y;
    FlushTyped();
    Line("window-position " + std::to_string(platform::ClockReadings()) + " " + std::to_string(x) +
         " " + std::to_string(y));
}

void TRecording::WindowActive(bool active) {
    // Nothing is written while the state matches active_.
    if (!file_ || active == active_) return;
    active_ = active;
    FlushTyped();
    Line("window-active " + std::to_string(platform::ClockReadings()) + " " + (active ? "1" : "0"));
}

void TRecording::AudioOpened(bool opened) {
    if (!file_) return;
    FlushTyped();
    Line("audio " + std::to_string(platform::ClockReadings()) + " " + (opened ? "1" : "0"));
}

void TRecording::StateChange(const std::string& line) {
    if (!file_) return;
    FlushTyped();
    Line("change " + std::to_string(platform::ClockReadings()) + " " + EscapeBytes(line));
}

void TRecording::AfterTick(unsigned long long tick) {
    // Digests come every kDigestTicks ticks, tick 0 among them.
    if (!file_ || tick % kDigestTicks != 0) return;
    const TDigestFields fields = DigestFields(Automation.Dump());
    // The line gives the fields that changed since the last digest (a field
    // gone as "#gone"), so a replay knows every field's value to name the
    // ones that differ.
    nlohmann::json changed = nlohmann::json::object();
    for (const auto& [name, value] : fields) {
        const auto it = fields_.find(name);
        if (it == fields_.end() || it->second != value) {
            // A short value as itself, a long one as its hash.
            changed[name] = value[0] == '#' ? nlohmann::json(value) : nlohmann::json::parse(value);
        }
    }
    for (const auto& [name, value] : fields_) {
        if (!fields.count(name)) changed[name] = "#gone";
    }
    // The full set is kept as the base for the next digest's changes.
    fields_ = fields;
    FlushTyped();
    // Pending characters and clock readings are written first, so the digest line follows every
    // reading and character taken before it.
    FlushClock();
    Line("digest " + std::to_string(tick) + " " + Hex(DigestHash(fields)) + " " + Compact(changed));
    // Flushed at once, so each digest line is written out as soon as it is made.
    std::fflush(file_);
}

void TRecording::Flush() {
    if (!file_) return;
    FlushTyped();
    FlushClock();
    std::fflush(file_);
}

void TRecording::Finish(const std::string& how) {
    if (!file_) return;
    FlushTyped();
    FlushClock();
    Line("end " + EscapeBytes(how));
    // file_ becomes null, so every later call does nothing.
    std::fclose(file_);
    file_ = nullptr;
}

// Example: keep 3 deletes session-3, renames session-2 to session-3 and session-1 to session-2,
// and returns the path of session-1. Renaming from the highest number down never overwrites a file
// still to be moved, and a missing file is skipped.
std::string RotateRecordings(const std::string& folder, int keep) {
    auto name = [&](int n) { return folder + "session-" + std::to_string(n) + ".txt"; };
    platform::DeleteFile(name(keep));
    for (int n = keep - 1; n >= 1; --n) {
        if (platform::FileExists(name(n))) platform::RenameFile(name(n), name(n + 1));
    }
    return name(1);
}
