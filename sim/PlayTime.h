#pragma once

#include <cstdint>
#include <memory>
#include <string>

class TBitmapFont;

// Real play time in hours, minutes and seconds, advanced by the main loop.
class TPlayTime {
public:
    int32_t hours = 0;
    int32_t minutes = 0;
    int32_t seconds = 0;
    // Millisecond clock reading of the last counted second.
    int32_t counter = 0;

    int Start();
    // Counts a second once 1,000 ms have passed since the last one.
    int Manage();
    // "H:MM:SS".
    std::string Text() const;
    int Draw(TBitmapFont& font, double x, double y);
};

extern std::shared_ptr<TPlayTime> PlayTime;
