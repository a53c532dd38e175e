#pragma once

#include "RepeatTimer.h"

#include <memory>

// Turns a held key into repeated presses.
class TKeyRepeat : public TRepeatTimer {
public:
    static std::shared_ptr<TKeyRepeat> Create(int initialDelayMs, int delayMs);
    // 1 on the press and on each repeat, else 0.
    int GetKey(int code);
};
