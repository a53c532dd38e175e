/*
 * Formats tracked values for the developer panel and fills two kinds of them: TDebugVar measures
 * milliseconds between Start and Calc, and TFPSCounter counts frames in windows of about a second.
 */
#include "TrackingVar.h"

#include "platform/Display.h"
#include "platform/Platform.h"

#include <algorithm>

void TTrackingVar::Init() {
    current = 0;
    maximum = 0;
    displayLimit = 999;
}

std::string TTrackingVar::GetDisplay() const {
    // The value is capped at displayLimit and left-padded to displayLimitChars, so 7 with 3 chars
    // gives "  7".
    std::string value = std::to_string(std::min(current, displayLimit));
    if (static_cast<int>(value.size()) < displayLimitChars) {
        value.insert(0, static_cast<size_t>(displayLimitChars) - value.size(), ' ');
    }
    return Label + value + " (" + std::to_string(std::min(maximum, displayLimit)) + ")";
}

void TTrackingVar::Display(int x, int y) const {
    platform::DrawDefaultText(static_cast<float>(x), static_cast<float>(y), GetDisplay());
}

void TDebugVar::Start() {
    current = static_cast<int>(platform::Millisecs());
}

void TDebugVar::Calc() {
    // Between Start and Calc, current holds the start time; Calc replaces it with the elapsed
    // time.
    current = static_cast<int>(platform::Millisecs()) - current;
    // The peak is stored capped at displayLimit.
    if (current > maximum) maximum = std::min(current, displayLimit);
}

void TFPSCounter::Calc() {
    ++counter;
    const int now = static_cast<int>(platform::Millisecs());
    // A window closes after more than 1001 ms, and its frame count becomes current.
    if (time + 1001 < now) {
        framerate = counter;
        counter = 0;
        time = now;
        maximum = std::max(maximum, framerate);
        minimum = std::min(minimum, framerate);
        current = framerate;
    }
}
