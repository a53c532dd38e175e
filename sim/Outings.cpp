#include "Outings.h"

#include "GameTime.h"
#include "PassTheTime.h"
#include "Player.h"
#include "PlayerChanges.h"

#include <algorithm>

TPlaceEarnings PlaceEarnings(const std::string& place, int32_t socialskill, int32_t salesbonus,
                             int32_t renown) {
    TPlaceEarnings e;
    if (place == "museum") {
        e.venuemax = 0;
        e.earningscap = 500;
        e.earningsfloor = 0;
        return e;
    }
    const bool library = place == "library";
    e.venuemax = library ? 200 : 400;
    const int64_t cap = int64_t(library ? 10 : 15) * socialskill + salesbonus;
    e.earningscap = static_cast<int32_t>(std::clamp<int64_t>(cap, INT32_MIN, INT32_MAX));
    if (renown == 0 || e.earningscap == 0) {
        e.earningsfloor = e.earningscap;
        return e;
    }
    const double capd = e.earningscap;
    const double floor = capd / 3.0 + renown / 100.0 * capd * 0.66;
    e.earningsfloor = static_cast<int32_t>(std::min<double>(floor, capd));
    return e;
}

void LeavePlace(TPlayer& p, bool bonusesBeforeTurn, const std::function<void()>& reward) {
    // A dress's renown may take her below the 10 her level counts from; the
    // level is left as it was.
    ChangeStat(p, TStat::Renown, p.Outfit().renownbonus, Bounds::ZeroToMax, TLevel::Keep);
    if (GameTime && GameTime->onturn == 2) p.nightout = 1;
    auto bonuses = [&p]() {
        const TDress& worn = p.Outfit();
        ChangeStat(p, TStat::Stress, worn.stressbonus, Bounds::ZeroToMax);
        ChangeStat(p, TStat::Health, worn.healthbonus, Bounds::ZeroToMax);
    };
    if (bonusesBeforeTurn) bonuses();
    PassTheTime(0, 1);
    if (reward) reward();
    if (!bonusesBeforeTurn) bonuses();
}

void SleepRest(TPlayer& p) {
    const bool pajamas = p.outfit && p.outfit->name == p.jammies;
    const int64_t stressBonus = pajamas ? p.outfit->stressbonus : 0;
    const int64_t healthBonus = pajamas ? p.outfit->healthbonus : 0;
    ChangeStat(p, TStat::Stress, -15 + stressBonus, Bounds::ZeroToMax);
    // Health is held only to its maximum: pajamas with a health cost may
    // leave it below 0 until the day's rules hold it again.
    ChangeStat(p, TStat::Health, healthBonus + 5, Bounds::AtMostMax);
}
