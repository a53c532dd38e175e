#pragma once

#include <array>

// The framework's own keyboard state, filled from the event queue once per
// logic tick, so that key queries cost an array read. Codes are Windows
// virtual-key codes; nothing outside 0-255 ever indexes the arrays.

extern int UsePlatformInput;
extern std::array<int, 256> KeyHitCounts;
extern std::array<int, 256> KeyDownStates;

// Typed characters in arrival order: a 256-entry ring with put and get
// counters; a character arriving when 256 are waiting is dropped.
struct TCharQueue {
    std::array<int, 256> chars{};
    unsigned put = 0;
    unsigned get = 0;

    int Count() const { return static_cast<int>(put - get); }
    bool Put(int c);
    // The next character, or 0 when the queue is empty.
    int Get();
    void Clear() { put = get = 0; }
};
extern TCharQueue CharQueue;

// Framework key codes; 0 never fires.
extern int KeyPause, KeyVolumeDown, KeyVolumeUp, KeyQuit, KeyFullScreen, KeyMinimise, KeyMusic,
    KeySound, KeyFast, KeySlowMotion, KeyScreenshot, KeyFlipSync, KeyNoTiming, KeyVSync, KeyDriver,
    KeySoundDriver, KeyDebug;

// 1 once for each recorded press (several presses in one tick count as one)
// and clears the count; 0 for codes outside 0-255.
int KeyHit(int code);
int KeyDown(int code);
void FlushKeys();
void FlushMouse();
void FlushKeysAndMouse();

// Records a key event (used by the event pump).
void RecordKeyDown(int code);
void RecordKeyUp(int code);

// Puts every input global back to its start value.
void ResetInput();
