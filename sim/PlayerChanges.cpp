/*
 * Each statistic change, item change and money change here is worked out in 64 bits, held to the
 * bounds the caller names, then saturated to int32 before it is stored, so an overflowing sum
 * never wraps. A table of member pointers takes a statistic's table index to its field and its
 * maximum. Only technical, social and renown changes recompute a level afterwards. Page commands,
 * page rewards and the failure penalties are built from these primitives. BuyMembership works on
 * the global Player and takes a snapshot with CopyPlayerStats before it charges her.
 */
#include "PlayerChanges.h"

#include "Player.h"
#include "SimLog.h"

#include "DifFile.h"
#include "Item.h"
#include "Task.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace {

// Each statistic's field and maximum by its table index; 4 and 6 name none.
struct TStatFields {
    // Both pointers are null at indices 4 and 6. StatAtIndex refuses those indices, and no TStat
    // value names them.
    int32_t TPlayer::*value;
    int32_t TPlayer::*maximum;
};
// The row order must match the TStat values, because StatOf and StatMaximum index this table
// directly with the enum.
constexpr TStatFields STAT_FIELDS[8] = {{&TPlayer::technicalskill, &TPlayer::maxtechnicalskill},
                                        {&TPlayer::socialskill, &TPlayer::maxsocialskill},
                                        {&TPlayer::Health, &TPlayer::maxhealth},
                                        {&TPlayer::stress, &TPlayer::maxstress},
                                        {nullptr, nullptr},
                                        {&TPlayer::inspiration, &TPlayer::maxinspiration},
                                        {nullptr, nullptr},
                                        {&TPlayer::renown, &TPlayer::maxrenown}};

// Pins a 64-bit result to the int32 range: for example, 2147483000 + 1000 gives 2147483647.
int32_t Saturate(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// The ceiling is applied before the floor, so the floor wins. With maximum 5, floor 10 and v 20,
// min gives 5 and max then gives 10. Under noLimitAtZero, a maximum of 0 or less becomes
// INT32_MAX, so the count is not pinned at 0.
int64_t Hold(int64_t v, TBounds bounds, int64_t maximum) {
    if (bounds.hasCeiling) {
        if (bounds.noLimitAtZero && maximum <= 0) maximum = INT32_MAX;
        v = std::min(v, maximum);
    }
    if (bounds.hasFloor) v = std::max<int64_t>(v, bounds.floor);
    return v;
}

void RecomputeLevel(TPlayer& p, TStat stat) {
    switch (stat) {
    case TStat::Technical:
        p.CalculateTechnicalLevel();
        break;
    case TStat::Social:
        p.CalculateSocialLevel();
        break;
    case TStat::Renown:
        p.CalculateRenownLevel();
        break;
    default:
        break;
    }
}

} // namespace

TBounds UsualBounds(TStat stat) {
    return stat == TStat::Social || stat == TStat::Renown ? Bounds::TenToMax : Bounds::ZeroToMax;
}

int32_t& StatOf(TPlayer& p, TStat stat) {
    return p.*STAT_FIELDS[static_cast<size_t>(stat)].value;
}

int32_t StatMaximum(const TPlayer& p, TStat stat) {
    return p.*STAT_FIELDS[static_cast<size_t>(stat)].maximum;
}

// Index 4 gives false and index 7 gives Renown. Indices 8 and 9 of the ten-entry tables fall
// outside the table and also give false.
bool StatAtIndex(int index, TStat& stat) {
    if (index < 0 || index >= int(std::size(STAT_FIELDS)) || !STAT_FIELDS[index].value)
        return false;
    stat = static_cast<TStat>(index);
    return true;
}

// The value returned is read after the level recomputation, so it already includes any change that
// recomputation makes.
int32_t ChangeStat(TPlayer& p, TStat stat, int64_t delta, TBounds bounds, TLevel level) {
#ifdef PELMORA_TEST_HOOKS
    // A test build changes every statistic by one more with
    // PELMORA_TEST_RULE=stats: a rule changed at will, for the test that a
    // replay finds such a change.
    static const bool changed = [] {
        const char* rule = std::getenv("PELMORA_TEST_RULE");
        return rule != nullptr && std::string(rule) == "stats";
    }();
    // Moves the delta one step further from zero: -3 becomes -4. A zero delta stays zero.
    if (changed && delta != 0) delta += delta > 0 ? 1 : -1;
#endif
    int32_t& field = StatOf(p, stat);
    // The bounds are compared in 64 bits before the saturation, so a sum past int32 is held first
    // and truncated only after.
    field = Saturate(Hold(int64_t(field) + delta, bounds, StatMaximum(p, stat)));
    if (level == TLevel::Recompute) RecomputeLevel(p, stat);
    return field;
}

// No bounds are applied; the value is stored exactly as given.
void SetStat(TPlayer& p, TStat stat, int32_t value) {
    StatOf(p, stat) = value;
    RecomputeLevel(p, stat);
}

// Only saturation applies here; there is no floor, so spending can take money below zero.
void AddMoney(TPlayer& p, int64_t amount) {
    p.money = Saturate(int64_t(p.money) + amount);
}

int32_t ChangeItemCount(TItem& item, int64_t delta, TBounds bounds) {
    item.count = Saturate(Hold(int64_t(item.count) + delta, bounds, item.maxcount));
    return item.count;
}

std::shared_ptr<TItem> ChangeItemCount(TPlayer& p, const std::string& name, int64_t delta,
                                       TBounds bounds) {
    auto item = p.Item(name);
    if (item) ChangeItemCount(*item, delta, bounds);
    return item;
}

// The switch takes the 1-based command number, not the table index: command 4 is stress (index 3),
// 5 is inspiration (index 5) and 6 is renown (index 7). Any other value is ignored.
void ApplyPageStatCommand(TPlayer& p, int32_t which, int32_t amount) {
    switch (which) {
    case 1:
        ChangeStat(p, TStat::Technical, amount, UsualBounds(TStat::Technical));
        break;
    case 2:
        ChangeStat(p, TStat::Social, amount, UsualBounds(TStat::Social));
        break;
    case 3:
        ChangeStat(p, TStat::Health, amount, UsualBounds(TStat::Health));
        break;
    case 4:
        ChangeStat(p, TStat::Stress, amount, Bounds::Unbounded);
        break;
    case 5:
        ChangeStat(p, TStat::Inspiration, amount, Bounds::Unbounded);
        break;
    case 6:
        ChangeStat(p, TStat::Renown, amount, UsualBounds(TStat::Renown));
        break;
    default:
        break;
    }
}

// The item slot and the statistic slot share the same index i. Slots with no statistic are
// skipped, and an item missing from the inventory is left alone.
void GivePageReward(TPlayer& p, const TDIF_File& page) {
    AddMoney(p, page.rewardmoney);
    for (int i = 0; i < TDIF_File::SLOTS; ++i) {
        const std::string& name = page.rewarditem[i];
        if (!name.empty()) ChangeItemCount(p, name, page.rewarditembonus[i], Bounds::ZeroToMax);
        TStat stat;
        if (StatAtIndex(i, stat)) ChangeStat(p, stat, page.rewardstats[i], UsualBounds(stat));
    }
}

// Worked example: hitpoints 300 with skill 100 gives 300/100×3 = 9. A negative skill gives a
// negative quotient, which the max with 0 lifts to 0.
int32_t ScaleQuitExperience(TTask& task, const TPlayer& player) {
    SimLog.Write("Entering TMainScreen.ScaleExperience()");
    const int32_t skill = player.technicalskill;
    const double reward = skill == 0 ? 0.0 : static_cast<double>(task.hitpoints) / skill * 3.0;
    task.techreward = std::max(0, static_cast<int32_t>(reward));
    SimLog.Write("Exiting TMainScreen.ScaleExperience()");
    return task.techreward;
}

void GiveFailurePenalty(TPlayer& p, TTask& task, TFailure rule) {
    const bool quit = rule == TFailure::Quit;
    // Quitting costs half of what a missed deadline costs, toward zero.
    const int32_t share = quit ? 2 : 1;
    // Integer division truncates toward zero, so on a quit a row money of -75 becomes -37.
    AddMoney(p, task.rewardmoney[1] / share);
    for (int k = 0; k < TTask::REWARD_SLOTS; ++k) {
        const auto slot = static_cast<size_t>(k);
        const std::string& itemName = task.rewarditems[1][slot];
        // Items are taken whole by both rules.
        if (!itemName.empty())
            ChangeItemCount(p, itemName, task.rewarditemamounts[1][slot], Bounds::ZeroToMax);
        TStat stat;
        if (!StatAtIndex(k, stat)) continue;
        if (stat == TStat::Technical) {
            // The row's own technical change is never applied; quitting
            // still counts half the experience of the work done.
            if (quit) {
                // Refreshes techreward first; the halving below reads it. For example, 9 becomes
                // 4.
                ScaleQuitExperience(task, p);
                ChangeStat(p, stat, task.techreward / 2, Bounds::ZeroToMax);
            }
        } else if (stat == TStat::Renown) {
            // The row's renown change is never applied; renown is lost by
            // job class instead.
            if (quit) {
                const int32_t loss = task.jobclass == TTask::PREMIUM ? 1
                                     : task.jobclass == TTask::PRO   ? 2
                                                                     : 0;
                ChangeStat(p, stat, -loss, Bounds::TenToMax);
            } else {
                const int32_t loss = task.jobclass == TTask::BASIC     ? 3
                                     : task.jobclass == TTask::PREMIUM ? 9
                                     : task.jobclass == TTask::PRO     ? 16
                                                                       : 0;
                // Held to the maximum before the loss, so a renown above it
                // loses from the maximum.
                ChangeStat(p, stat, 0, Bounds::AtMostMax, TLevel::Keep);
                ChangeStat(p, stat, -loss, Bounds::AtLeastTen);
            }
        } else {
            // Social, health, stress and inspiration use the row value; on a quit it is halved
            // toward zero, so -5 becomes -2.
            ChangeStat(p, stat, task.rewardstatbonuses[1][slot] / share, UsualBounds(stat));
        }
    }
    SimLog.Write("Approaching TWorkResultScreen's rewardtask filter.");
    // The failed task is deactivated before its follow-up is filed. If the follow-up's name is not
    // defined, AddPersonalTask logs it and files nothing, and the task stays deactivated.
    if (!task.rewardtask[1].empty()) {
        p.RemovePersonalTask(task);
        p.AddPersonalTask(task.rewardtask[1], 1, 1);
    }
    SimLog.Write(quit ? "Cleared TWorkResultScreen's rewardtask filter."
                      : "Cleared TAnnouncementDialog.GiveFailurePenalty().");
}

bool BuyMembership(TMembership kind) {
    const int32_t price =
        kind == TMembership::Premium ? PREMIUM_MEMBERSHIP_PRICE : PROFESSIONAL_MEMBERSHIP_PRICE;
    // The test uses >, so money exactly equal to the price is enough. A missing Player refuses the
    // purchase.
    if (!Player || price > Player->money) return false;
    SimLog.Write("STARTTING TActionDialog.ActivatePremiumAccount()");
    // The snapshot is taken before the charge so the main screen can show the money drop.
    CopyPlayerStats();
    AddMoney(*Player, -int64_t(price));
    if (kind == TMembership::Premium)
        Player->has_premium_membership = 1;
    else
        Player->has_professional_membership = 1;
    return true;
}
