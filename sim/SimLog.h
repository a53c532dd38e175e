#pragma once

#include <deque>
#include <string>

// The developer debug log of the simulation: the last lines in memory, never
// shown to the player and never written to disk. Tests read it to see what
// an operation reported; the headless simulation switches it off.
class TSimLog {
public:
    static constexpr std::size_t MAX_LINES = 512;

    int Enabled = 1;

    void Write(const std::string& line);
    const std::deque<std::string>& Lines() const { return lines_; }
    bool Contains(const std::string& line) const;
    void Clear() { lines_.clear(); }

private:
    std::deque<std::string> lines_;
};

extern TSimLog SimLog;
