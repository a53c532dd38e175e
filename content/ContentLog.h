#pragma once

#include <deque>
#include <string>

// The developer debug log of the content loaders: the last lines in memory,
// never shown to the player and never written to disk. Tests read it to see
// what a loader reported.
class TContentLog {
public:
    static constexpr std::size_t MAX_LINES = 256;

    void Write(const std::string& line);
    const std::deque<std::string>& Lines() const { return lines_; }
    bool Contains(const std::string& line) const;
    void Clear() { lines_.clear(); }

private:
    std::deque<std::string> lines_;
};

extern TContentLog ContentLog;
