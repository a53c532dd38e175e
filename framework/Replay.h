#pragma once

#include "Recording.h"
#include "platform/Events.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Plays a recording back: gives the game the recorded clock readings,
// input and window state at the points the recording took them, and checks
// each digest of the state against the one recorded. The first difference
// ends the replay with the tick and the fields of the dump that differ.
class TReplay {
public:
    // Reads a recording (a regular file of at most kMaxBytes); false with
    // the reason, naming the line of a broken one.
    bool Load(const std::string& path, std::string& error);
    static constexpr size_t kMaxBytes = 256u << 20;
    // Clock readings a recording may expand to: three days of frames at
    // 60 a second.
    static constexpr size_t kMaxReadings = 16u << 20;
    // Reads a recording's text; `path` names it in the reason.
    bool Parse(const std::string& text, const std::string& path, std::string& error);
    const TRecording::Header& Header() const { return header_; }
    // Writes the recorded starting files into the data folder `folder` and
    // the default settings into `prefix` + "data/Default.ini".
    bool Restore(const std::string& folder, const std::string& prefix, std::string& error);
    // Starts the replay: from here the clock reads as recorded.
    void Start();
    bool Active() const { return active_; }

    // Before each frame: the recorded changes of the state that came as no
    // input.
    void BeforeFrame();
    bool PollInput(platform::Event& event);
    bool WindowActive() const;
    // Whether the sound output opened at this point of the recording.
    bool AudioOpened() const;
    void WindowPosition(int& x, int& y) const;
    void AfterTick(unsigned long long tick);

    // Set at the first difference; Report() then says where and what.
    bool Diverged() const { return diverged_; }
    // The recorded clock has run out: the recording ends here.
    bool Exhausted() const { return exhausted_; }
    // A window's close request while a replay is watched.
    bool StopAsked() const { return stopAsked_; }
    const std::string& Report() const { return report_; }
    // How the recorded session ended ("quit", "fatal error: ..."); empty
    // when the recording stops without saying (the process was killed).
    const std::string& RecordedEnd() const { return end_; }
    // Whether every recorded input and digest has been met.
    bool AllMet() const {
        return group_ >= groups_.size() && digest_ >= digests_.size() && change_ >= changes_.size();
    }
    // "N digests and M inputs matched, up to tick T".
    std::string Progress() const;

private:
    struct Group {
        unsigned long long tick = 0;
        uint64_t reading = 0;
        unsigned poll = 0;
        int line = 0;
        std::vector<platform::Event> events;
    };
    struct Digest {
        unsigned long long tick = 0;
        std::string hash;
        std::map<std::string, std::string> changed;
        int line = 0;
    };
    template <typename T> struct Reading {
        uint64_t at;
        T value;
    };

    bool ParseLine(const std::string& line, int lineNo, bool& inHeader, std::string& error);
    void Diverge(const std::string& report);

    TRecording::Header header_;
    std::vector<uint64_t> readings_;
    std::vector<Group> groups_;
    std::vector<Digest> digests_;
    std::vector<Reading<std::pair<int, int>>> positions_;
    std::vector<Reading<bool>> actives_;
    std::vector<Reading<bool>> audio_;
    struct Change {
        uint64_t reading;
        std::string line;
        int lineNo;
    };
    std::vector<Change> changes_;
    size_t change_ = 0;
    std::string end_;
    size_t nextReading_ = 0;
    size_t group_ = 0;
    size_t event_ = 0;
    size_t digest_ = 0;
    uint64_t pollReading_ = 0;
    unsigned poll_ = 0;
    unsigned long long inputs_ = 0;
    unsigned long long lastTick_ = 0;
    TDigestFields expected_;
    bool active_ = false;
    bool diverged_ = false;
    bool exhausted_ = false;
    bool stopAsked_ = false;
    std::string report_;
};

extern TReplay Replay;

// What the game reads of the machine besides the clock goes through these,
// so a recording holds it and a replay gives it back: the input, and the
// window's focus and position.
bool PollInput(platform::Event& event);
bool MachineWindowActive();
// Opens the sound output; a replay opens one only where the recording did, and
// tells the game it opened there even on a machine without sound.
bool MachineOpenAudio(const std::string& name);
void MachineWindowPosition(int& x, int& y);
// Whether the run behaves as a headless one: a replay behaves as the
// recorded run did, watched in a window or not.
bool RunsHeadless();
// After every logic tick: the recording's digest or the replay's check.
void AfterLogicTick(unsigned long long tick);
