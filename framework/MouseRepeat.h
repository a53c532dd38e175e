#pragma once

#include "RepeatTimer.h"

#include <memory>

// Turns a held mouse button into repeated clicks.
class TMouseRepeat : public TRepeatTimer {
public:
    static std::shared_ptr<TMouseRepeat> Create(int initialDelayMs, int delayMs);
    // 0 nothing, 1 an ordinary click, 2 a repeated click.
    int GetButton();
};
