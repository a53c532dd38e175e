/*
 * Holds the keyboard state in global arrays that the event pump fills through RecordKeyDown and
 * RecordKeyUp, and that KeyHit and KeyDown read. Typed characters wait in a ring queue. Codes
 * outside 0-255 are dropped on both sides, and code 0 is recorded but never reported.
 */
#include "Input.h"

#include "Game.h"

int UsePlatformInput = 0;
std::array<int, 256> KeyHitCounts{};
std::array<int, 256> KeyDownStates{};
TCharQueue CharQueue;

int KeyPause = 80, KeyVolumeDown = 189, KeyVolumeUp = 187, KeyQuit = 88, KeyFullScreen = 70,
    KeyMinimise = 66, KeyMusic = 77, KeySound = 83, KeyFast = 84, KeySlowMotion = 76,
    KeyScreenshot = 123, KeyFlipSync = 73, KeyNoTiming = 78, KeyVSync = 86, KeyDriver = 71,
    KeySoundDriver = 72, KeyDebug = 68;

namespace {

bool ValidCode(int code) {
    return code >= 0 && code < 256;
}

} // namespace

bool TCharQueue::Put(int c) {
    // put and get only grow. Their unsigned difference stays right across wraparound, and put %
    // 256 stays a valid slot because 256 divides the range of unsigned.
    if (Count() >= 256) return false;
    chars[put % 256] = c;
    ++put;
    return true;
}

int TCharQueue::Get() {
    if (Count() <= 0) return 0;
    const int c = chars[get % 256];
    ++get;
    return c;
}

int KeyHit(int code) {
    if (!ValidCode(code) || code == 0) return 0;
    // Several presses between two reads count as one hit, and reading clears the count, so the
    // next call returns 0 until another press.
    const int hit = KeyHitCounts[static_cast<size_t>(code)] > 0 ? 1 : 0;
    KeyHitCounts[static_cast<size_t>(code)] = 0;
    return hit;
}

int KeyDown(int code) {
    if (!ValidCode(code) || code == 0) return 0;
    return KeyDownStates[static_cast<size_t>(code)];
}

void FlushKeys() {
    KeyHitCounts.fill(0);
    // Held keys are released too, so a key still physically down reads as up until its next
    // recorded press.
    KeyDownStates.fill(0);
    CharQueue.Clear();
}

void FlushMouse() {
    if (Game) Game->Mouse.ClearButtons();
}

void FlushKeysAndMouse() {
    FlushKeys();
    FlushMouse();
}

void RecordKeyDown(int code) {
    if (!ValidCode(code)) return;
    KeyDownStates[static_cast<size_t>(code)] = 1;
    KeyHitCounts[static_cast<size_t>(code)] += 1;
}

void RecordKeyUp(int code) {
    if (!ValidCode(code)) return;
    KeyDownStates[static_cast<size_t>(code)] = 0;
}

// These start values must match the ones at the definitions above.
void ResetInput() {
    UsePlatformInput = 0;
    FlushKeys();
    KeyPause = 80;
    KeyVolumeDown = 189;
    KeyVolumeUp = 187;
    KeyQuit = 88;
    KeyFullScreen = 70;
    KeyMinimise = 66;
    KeyMusic = 77;
    KeySound = 83;
    KeyFast = 84;
    KeySlowMotion = 76;
    KeyScreenshot = 123;
    KeyFlipSync = 73;
    KeyNoTiming = 78;
    KeyVSync = 86;
    KeyDriver = 71;
    KeySoundDriver = 72;
    KeyDebug = 68;
}
