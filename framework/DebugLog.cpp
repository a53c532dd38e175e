/*
 * Keeps only the newest lines, dropping the oldest first.
 */
#include "DebugLog.h"

#include <algorithm>

void TDebugLog::Write(const std::string& line) {
    if (!Enabled) return;
    if (lines_.size() >= maxLines_) lines_.pop_front();
    lines_.push_back(line);
}

bool TDebugLog::Contains(const std::string& line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}
