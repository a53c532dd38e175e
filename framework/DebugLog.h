#pragma once

#include <cstddef>
#include <deque>
#include <string>

// A developer debug log: the last lines in memory, never shown to the
// player and never written to disk. Tests read it to see what an operation
// reported; a long headless run may switch it off.
class TDebugLog {
public:
    explicit TDebugLog(std::size_t maxLines) : maxLines_(maxLines) {}

    int Enabled = 1;

    void Write(const std::string& line);
    const std::deque<std::string>& Lines() const { return lines_; }
    bool Contains(const std::string& line) const;
    void Clear() { lines_.clear(); }

private:
    std::size_t maxLines_;
    std::deque<std::string> lines_;
};
