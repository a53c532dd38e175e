/*
 * Keeps the game's calendar: it advances the day count and the weekday, counts how often each
 * weekday has come, and sets the start date.
 */
#include "GameTime.h"

#include <cstdint>

// Exists from program start, so it can be read before any game is set up.
std::shared_ptr<TGameTime> GameTime = std::make_shared<TGameTime>();

int TGameTime::Load() {
    month = {"January", "February", "March",     "April",   "May",      "June",
             "July",    "August",   "September", "October", "November", "December"};
    dayofweek = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    return 0;
}

int TGameTime::UpDateTime(uint16_t n) {
    day += n;
    dwe = static_cast<uint16_t>(dwe + n);
    // One subtraction only: a step of more than a week is not folded further.
    if (dwe >= 7) dwe = static_cast<uint16_t>(dwe - 7);
    return 0;
}

uint16_t* TGameTime::DOWCounter(int i) {
    switch (i) {
    case 0:
        return &sunnum;
    case 1:
        return &monnum;
    case 2:
        return &tuenum;
    case 3:
        return &wednum;
    case 4:
        return &thunum;
    case 5:
        return &frinum;
    case 6:
        return &satnum;
    default:
        return nullptr;
    }
}

int TGameTime::UpdateDOWInstances() {
    if (uint16_t* counter = DOWCounter(dwe)) *counter = static_cast<uint16_t>(*counter + 1);
    return 0;
}

int TGameTime::ResetDOWInstances() {
    // Indices 0-6 always give a counter, so no null check is needed.
    for (int i = 0; i < 7; ++i) *DOWCounter(i) = 0;
    return 0;
}

int TGameTime::StartCalendar(uint16_t startweekday, uint16_t monthIndex, int32_t startday,
                             uint16_t yearNumber, uint16_t turnofday) {
    me = monthIndex;
    day = startday;
    year = yearNumber;
    onturn = turnofday;
    // The loop runs startday + 1 times, counting the weekdays it walks over
    // before the start weekday is set.
    for (int64_t i = 0; i <= static_cast<int64_t>(startday); ++i) {
        // dwe is not folded here, so only steps that land on 0-6 are counted. E.g. dwe 0 and
        // startday 2: dwe becomes 1, 2, 3, adding one each to Monday, Tuesday and Wednesday, and
        // then dwe is set to startweekday.
        dwe = static_cast<uint16_t>(dwe + 1);
        UpdateDOWInstances();
    }
    dwe = startweekday;
    return 0;
}
