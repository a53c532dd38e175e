#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

// The calendar of a game: the day count, the weekday with a counter per
// weekday, the turn of the day (0-2) and the countdown to the next phone
// call. The save game writes and reads it whole.
class TGameTime {
public:
    int32_t year = 0;
    std::array<std::string, 12> month;
    // Month index; it also holds the player's choice of pointer picture.
    uint16_t me = 0;
    int32_t day = 0;
    std::array<std::string, 7> dayofweek;
    uint16_t sunnum = 0;
    uint16_t monnum = 0;
    uint16_t tuenum = 0;
    uint16_t wednum = 0;
    uint16_t thunum = 0;
    uint16_t frinum = 0;
    uint16_t satnum = 0;
    // Weekday index, 0 = Sunday ... 6 = Saturday.
    uint16_t dwe = 0;
    // Days left until the next phone call; -1 means a call is due.
    int32_t turn = 0;
    uint16_t toleap = 0;
    int32_t onturn = 0;

    // Fills the month and weekday names.
    int Load();
    // Advances the day count and the weekday by n days.
    int UpDateTime(uint16_t n);
    // Counts one more instance of the weekday dwe.
    int UpdateDOWInstances();
    int ResetDOWInstances();
    int StartCalendar(uint16_t startweekday, uint16_t month, int32_t startday, uint16_t year,
                      uint16_t turnofday);
    // The counter of weekday index i (0-6), or null for any other index.
    uint16_t* DOWCounter(int i);
};

// The calendar of the game being played.
extern std::shared_ptr<TGameTime> GameTime;
