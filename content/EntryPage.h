#pragma once

#include "DifFile.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// What an entry page's requirements are tested against: the calendar and
// the player's figures at the moment a place, the phone or the help is
// entered.
struct TEntryContext {
    // Turn of the day 0-2, weekday 0 (Sunday) - 6, how many of this weekday
    // the calendar has counted, and the year.
    int32_t onturn = 0;
    int32_t dwe = 0;
    int32_t weekdayCount = 0;
    int32_t year = 0;
    int32_t money = 0;
    // Statistics by the page's statistic index (0 technical, 1 social,
    // 2 health, 3 stress, 5 inspiration, 7 renown).
    std::array<int32_t, 10> stats{};
    int32_t renownlevel = 1;
    // The count of an inventory item, or -1 when she has no entry of it.
    std::function<int32_t(const std::string&)> itemCount;
};

// How a directory reads the money and renown requirements: the places and
// the help want at least the money; the phone offers a call up to a money
// limit and reads the renown requirement as a range of renown levels.
enum class TEntryRules { Place, Phone };

// Whether a page's time-of-day and weekday requirements hold: reqTOD 2 any
// turn, 0 morning and afternoon, 1 night; reqDOW 7 any day, else the
// weekday (not that weekday when reqDOWI is 1); a reqDOWI above 1 also asks
// for that instance of the weekday.
bool EntryTimeQualifies(const TDIF_File& page, int32_t onturn, int32_t dwe, int32_t weekdayCount);

// Whether an entry page qualifies in the context under the rules. reqMOY and
// the page's skill requirements are not tested.
bool EntryPageQualifies(const TDIF_File& page, const TEntryContext& ctx, TEntryRules rules);

// The renown levels a stored phone requirement names: 46 is levels 4 to 6,
// 510 is 5 to 10 (the leading digit is the lowest level, the rest the
// highest). False for a negative value, which no renown meets.
bool EntryRenownRange(int32_t n, int32_t& minLevel, int32_t& maxLevel);

// The first page of a directory map (name order, by character code) that
// qualifies; none when none does. Names whose page is absent are skipped.
std::shared_ptr<TDIF_File>
FirstQualifyingPage(const std::map<std::string, std::shared_ptr<TDIF_File>>& pages,
                    const TEntryContext& ctx, TEntryRules rules = TEntryRules::Place);

// Every qualifying page in name order (the phone picks one of them).
std::vector<std::shared_ptr<TDIF_File>>
QualifyingPages(const std::map<std::string, std::shared_ptr<TDIF_File>>& pages,
                const TEntryContext& ctx, TEntryRules rules);
