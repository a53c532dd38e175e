#pragma once

#include "platform/Events.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The state a digest line checks: the dump cut into fields (each member of
// a section, or the section itself when it is no object), each held as its
// compact JSON text when short and as "#" and a hash of that text when not.
// The cost section (what the machine spent) and the data folder's paths
// are left out: they tell of the machine, not of the game.
using TDigestFields = std::map<std::string, std::string>;
TDigestFields DigestFields(const nlohmann::json& dump);
// One hash of all the fields, as the digest line gives it.
uint64_t DigestHash(const TDigestFields& fields);
// A hash of bytes in 16 hex digits (the pack's fingerprint).
std::string Fingerprint(std::string_view bytes);
// A field's text as a digest line holds it: a short value as it is, a long
// one as its hash.
std::string DigestValue(const nlohmann::json& value);

// Text of a recording's line arguments: bytes outside printable ASCII, and
// "%", '"' and blanks, as %XX, so any bytes fit one line and one argument.
std::string EscapeBytes(const std::string& bytes);
// The bytes back; false on a broken escape.
bool UnescapeBytes(const std::string& text, std::string& bytes);

// Writes one session as a recording: plain text in the script language's
// form (one command a line, "#" comments). A header gives the program and
// pack, the files of the data folder as they were at the start, and where
// random seeds come from; then come the clock's readings, every input with
// the tick and the reading it was taken at, the window's state when the
// game read it, and every kDigestTicks logic ticks a digest of the state.
class TRecording {
public:
    // A file of the data folder as it was when the session started.
    struct StartingFile {
        std::string name; // relative to the data folder, "/" between folders
        std::string bytes;
    };
    struct Header {
        std::string version;
        std::string pack;  // fingerprint of the pack inside the program
        bool data = false; // content of the player's own over it
        bool headless = false;
        double frameMs = 0; // the virtual clock's step per frame
        std::vector<StartingFile> files;
        // The default settings file as it was, or none.
        bool hasDefaults = false;
        std::string defaults;
    };

    static constexpr unsigned long long kDigestTicks = 200;
    // The first line of every recording.
    static constexpr const char* kMagic = "# Pelmora recording";
    static constexpr int kFormat = 1;

    // Opens the file and writes the header; false with the reason.
    bool Start(const std::string& path, const Header& header, std::string& error);
    bool Active() const { return file_ != nullptr; }
    const std::string& Path() const { return path_; }

    // A reading of the clock (the platform's journal).
    void Clock(uint64_t reading);
    // An input event the game took at logic tick `tick`.
    void Input(const platform::Event& event, unsigned long long tick);
    // The game found no more input waiting.
    void InputDrained();
    void WindowPosition(int x, int y);
    void WindowActive(bool active);
    // Whether a sound output opened when the game asked for one.
    void AudioOpened(bool opened);
    // A script's change of the state that came as no input (`set`, `goto`).
    void StateChange(const std::string& line);
    // After each logic tick: the digest, every kDigestTicks ticks.
    void AfterTick(unsigned long long tick);
    // Writes what is buffered (the tail of the clock's readings) and lets
    // the file catch up, so a process that ends abruptly leaves it whole.
    void Flush();
    // Ends the recording with how the session ended.
    void Finish(const std::string& how);

private:
    void Line(const std::string& text);
    void FlushClock();
    void FlushTyped();
    // Starts an "at" group when the input comes at a new reading or poll.
    void Group(unsigned long long tick);

    std::FILE* file_ = nullptr;
    std::string path_;
    std::vector<uint64_t> readings_;
    uint64_t lastReading_ = 0;
    bool haveReading_ = false;
    // Where the input being taken is: the clock's reading and the number of
    // times the game found no input since that reading.
    uint64_t pollReading_ = 0;
    unsigned poll_ = 0;
    uint64_t groupReading_ = UINT64_MAX;
    unsigned groupPoll_ = 0;
    std::string typed_;
    int windowX_ = 0, windowY_ = 0;
    bool windowKnown_ = false;
    bool active_ = true;
    TDigestFields fields_;
};

extern TRecording Recording;

// Rotates the numbered recordings of a folder ("session-1.txt" newest),
// keeping `keep` of them with room for a new first one; its path.
std::string RotateRecordings(const std::string& folder, int keep);
