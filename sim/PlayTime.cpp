/*
 * Keeps a real play-time clock in the global PlayTime. Start records the millisecond clock. Each
 * Manage call adds at most one second once 1000 ms have passed, carrying seconds into minutes and
 * minutes into hours. Text and Draw render the result.
 */
#include "PlayTime.h"

#include "BitmapFont.h"
#include "platform/Platform.h"

#include <string>

std::shared_ptr<TPlayTime> PlayTime = std::make_shared<TPlayTime>();

int TPlayTime::Start() {
    counter = static_cast<int32_t>(platform::Millisecs());
    return 0;
}

int TPlayTime::Manage() {
    const auto now = static_cast<int32_t>(platform::Millisecs());
    // counter is reset to now rather than advanced by 1000, so the surplus is dropped and a slow
    // frame loses time instead of catching up later.
    if (static_cast<int64_t>(now) - counter < 1000) return 0;
    counter = now;
    if (seconds == 59) {
        seconds = 0;
        if (minutes == 59) {
            minutes = 0;
            hours += 1;
        } else {
            minutes += 1;
        }
    } else {
        // Hours are never wrapped; only seconds and minutes roll over at 59.
        seconds += 1;
    }
    return 0;
}

std::string TPlayTime::Text() const {
    // Appended in place: minutes and seconds always show two digits.
    std::string text = std::to_string(hours);
    // Example: 1 hour, 5 minutes and 30 seconds give "1:05:30".
    for (const int32_t n : {minutes, seconds}) {
        text += n < 10 ? ":0" : ":";
        text += std::to_string(n);
    }
    return text;
}

int TPlayTime::Draw(TBitmapFont& font, double x, double y) {
    font.Draw(Text(), x, y, 0, 0, 0, 0, 0);
    return 0;
}
