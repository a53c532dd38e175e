#pragma once

#include <cstdint>
#include <functional>
#include <string>

class TPlayer;

// What going out and resting do to the player: the sale limits of a place,
// leaving a place, and the rest of the sleep scene.

// The sale limits of a place: the most visitors, the most a visit can earn
// and the least it is topped up to.
struct TPlaceEarnings {
    int32_t venuemax = 0;
    int32_t earningscap = 0;
    int32_t earningsfloor = 0;
};

// The sale limits of a place ("library", "museum", "park") for a player with
// that social skill and renown wearing a dress with that sales bonus. The
// floor is a third of the cap plus the renown's share of two thirds of it,
// in real numbers truncated at the end, and never above the cap.
TPlaceEarnings PlaceEarnings(const std::string& place, int32_t socialskill, int32_t salesbonus,
                             int32_t renown);

// What leaving a place does to the player's statistics: the dress's renown
// bonus, the night out when she leaves at night, one turn passed and the
// rewards of the page shown (none without one), and the dress's stress and
// health bonuses (before the turn at the library, after it at the museum
// and the park).
void LeavePlace(TPlayer& player, bool bonusesBeforeTurn, const std::function<void()>& reward);

// What a rest does to the player before the turn passes: stress falls by 15,
// her pajamas (when she wears them) add their stress and health bonuses,
// stress below 1 becomes 0, and health rises by 5 up to its maximum.
void SleepRest(TPlayer& player);
