#pragma once

#include <cstdint>
#include <memory>
#include <string>

class TDIF_File;
class TItem;
class TPlayer;
class TTask;

// Every change the rules make to the player goes through here: a statistic
// held to the range its rule gives, money, an item's count, and the two
// failure penalties. Rules differ in their ranges on purpose (a page's
// stress command is unbounded, a mini-game's reward has no floor, a dress
// may take renown below ten); each caller names its range, so a deliberate
// difference reads as one and the arithmetic exists once.

// The statistics rules change, by their index in the content's ten-entry
// statistic tables (task and page rewards, requirements).
enum class TStat : uint8_t {
    Technical = 0,
    Social = 1,
    Health = 2,
    Stress = 3,
    Inspiration = 5,
    Renown = 7
};

// The bounds a rule holds a figure to after a change: an optional floor and
// an optional ceiling at the figure's maximum (a statistic's max…, an item's
// maxcount). Where the maximum lies below the floor, the floor wins.
struct TBounds {
    bool hasFloor = false;
    int32_t floor = 0;
    bool hasCeiling = false;
    // A maximum of 0 or less counts as no limit (the mini-games' items).
    bool noLimitAtZero = false;
};

namespace Bounds {
inline constexpr TBounds Unbounded{};
inline constexpr TBounds AtMostMax{false, 0, true};
inline constexpr TBounds AtLeastZero{true, 0, false};
inline constexpr TBounds AtLeastTen{true, 10, false};
inline constexpr TBounds ZeroToMax{true, 0, true};
inline constexpr TBounds TenToMax{true, 10, true};
inline constexpr TBounds ZeroToLimit{true, 0, true, true};
} // namespace Bounds

// The range most rules hold a statistic to: 10 … max for the social skill
// and renown (their levels start at 10), 0 … max for the others.
TBounds UsualBounds(TStat stat);

// Whether a change of the technical skill, social skill or renown
// recomputes its level (which also raises a social skill or renown below 10
// to 10).
enum class TLevel : uint8_t { Recompute, Keep };

int32_t& StatOf(TPlayer& player, TStat stat);
int32_t StatMaximum(const TPlayer& player, TStat stat);
// The statistic of a table index (0 technical, 1 social, 2 health, 3 stress,
// 5 inspiration, 7 renown); false for the indices no statistic has.
bool StatAtIndex(int index, TStat& stat);

// Adds delta (saturating at the int32 range) and holds the statistic to the
// bounds; the level follows unless kept. Returns the new value.
int32_t ChangeStat(TPlayer& player, TStat stat, int64_t delta, TBounds bounds,
                   TLevel level = TLevel::Recompute);
// Sets a statistic as read (a saved game, a script); its level follows.
void SetStat(TPlayer& player, TStat stat, int32_t value);

// Adds money (negative to spend), saturating at the int32 range.
void AddMoney(TPlayer& player, int64_t amount);

// Adds to an item's count and holds it to the bounds; returns the count.
int32_t ChangeItemCount(TItem& item, int64_t delta, TBounds bounds);
// The same for the inventory's item of that name; none when she has no
// entry of it (nothing changes).
std::shared_ptr<TItem> ChangeItemCount(TPlayer& player, const std::string& name, int64_t delta,
                                       TBounds bounds);

// The statistic commands of a page, "&STAT01" … "&STAT10": 01 technical,
// 02 social, 03 health (each held to its usual range, the level
// following), 04 stress and 05 inspiration (unbounded), 06 renown (10 …
// max); 07 to 10 change nothing.
void ApplyPageStatCommand(TPlayer& player, int32_t which, int32_t amount);

// The rewards of a page a conversation ends on: its money, its items (held
// to 0 … maxcount) and its statistics (each held to its usual range).
void GivePageReward(TPlayer& player, const TDIF_File& page);

// The two rules that apply a task's failure row (reward set 1).
enum class TFailure : uint8_t {
    // A deadline passed with work left (the morning mail): the whole row's
    // money, items and social, health, stress and inspiration changes;
    // renown, first held to its maximum, loses 3, 9 or 16 by job class
    // (basic, premium, professional) and stays at least 10.
    MissedDeadline,
    // She quit the job: half the row's money and statistic changes (toward
    // zero), the items whole, half the experience the task would have given
    // (ScaleQuitExperience); renown loses 1 for a premium and 2 for a
    // professional job, held to 10 … max.
    Quit
};
// Applies the failure row by its rule, then swaps the task's follow-up
// personal project (rewardtask[1]) in for it.
void GiveFailurePenalty(TPlayer& player, TTask& task, TFailure rule);

// The experience quitting counts with: hitpoints / technical skill × 3,
// truncated, at least 0 (0 for a technical skill of 0). Stored in the
// task's techreward.
int32_t ScaleQuitExperience(TTask& task, const TPlayer& player);

// The memberships the job listing sells, and their prices.
enum class TMembership : uint8_t { Premium, Professional };
inline constexpr int32_t PREMIUM_MEMBERSHIP_PRICE = 2000;
inline constexpr int32_t PROFESSIONAL_MEMBERSHIP_PRICE = 5000;

// Buys a membership for the game's player when her money covers the price:
// snapshots her statistics for the change display, takes the money and sets
// the membership's flag. False, and nothing charged, when it does not.
bool BuyMembership(TMembership kind);
