#include "ContentLog.h"

#include <algorithm>

TContentLog ContentLog;

void TContentLog::Write(const std::string& line) {
    lines_.push_back(line);
    while (lines_.size() > MAX_LINES) lines_.pop_front();
}

bool TContentLog::Contains(const std::string& line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}
