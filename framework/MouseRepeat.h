#pragma once

#include <memory>

// Turns a held mouse button into repeated clicks: one at once, the first
// repeat after an initial delay, then one every delay.
class TMouseRepeat {
public:
    int InitialDelayLength = 0;
    float InitialDelayCounter = 0;
    int DelayLength = 0;
    int DelayCounter = 0;
    int LastState = 0;

    static std::shared_ptr<TMouseRepeat> Create(int initialDelayMs, int delayMs);
    void ClearDelays();
    // 0 nothing, 1 an ordinary click, 2 a repeated click.
    int GetButton();
};
