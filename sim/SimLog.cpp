#include "SimLog.h"

#include <algorithm>

TSimLog SimLog;

void TSimLog::Write(const std::string& line) {
    if (!Enabled) return;
    if (lines_.size() >= MAX_LINES) lines_.pop_front();
    lines_.push_back(line);
}

bool TSimLog::Contains(const std::string& line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}
