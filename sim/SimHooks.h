#pragma once

#include <functional>

// Where a rule of the simulation hands over to a screen, the screen sets a
// hook here; the simulation keeps the state change and calls the hook when
// it is set. Unset hooks do nothing (tests, the headless simulation).
class TSimHooks {
public:
    // A finished task sets the main screen's return marker (value 2), which
    // tells the main screen what to show when it loads again.
    std::function<void(int)> SetMainScreenReturnMarker;

    void ReturnMarker(int marker) const {
        if (SetMainScreenReturnMarker) SetMainScreenReturnMarker(marker);
    }
};

extern TSimHooks SimHooks;
