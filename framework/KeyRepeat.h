#pragma once

#include <memory>

// Turns a held key into repeated presses: one at once, the next after an
// initial delay, then one every delay while the key stays down.
class TKeyRepeat {
public:
    int InitialDelayLength = 0;
    float InitialDelayCounter = 0;
    int DelayLength = 0;
    int DelayCounter = 0;
    int LastState = 0;

    static std::shared_ptr<TKeyRepeat> Create(int initialDelayMs, int delayMs);
    void ClearDelays();
    // 1 on the press and on each repeat, else 0.
    int GetKey(int code);
};
