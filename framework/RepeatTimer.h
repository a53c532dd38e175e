#pragma once

// Turns something held (a mouse button, a key) into repeated presses: a
// press at once, the first repeat after an initial delay, then one every
// delay while it stays held.
class TRepeatTimer {
public:
    int InitialDelayLength = 0;
    float InitialDelayCounter = 0;
    int DelayLength = 0;
    int DelayCounter = 0;
    int LastState = 0;

    void ClearDelays();

protected:
    // 0 nothing, 1 the first press, 2 a repeat.
    int Step(bool held);
};
