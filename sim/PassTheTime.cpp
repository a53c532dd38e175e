/*
 * Advances game time on the global Player and GameTime. PassTheTime counts a turn, ages the
 * pending applications and refreshes the offered task lists. When the turn reaches 3 it closes the
 * day: night-out effects, the calendar step, deadlines, health from endurance and the dress, and
 * mood; then the turn returns to 0. PhoneCallTurns repeats the same per-turn and day-end steps,
 * but without the pajamas, health, mood or night-out parts.
 */
#include "PassTheTime.h"

#include "GameTime.h"
#include "Player.h"
#include "PlayerChanges.h"
#include "SimLog.h"
#include "TaskOffers.h"

#include <algorithm>
#include <string>

int PassTheTime(uint16_t slept, uint8_t outing) {
    SimLog.Write("Entering independant function PassTheTime()");
    if (!Player || !GameTime) return 0;
    TPlayer& player = *Player;
    TGameTime& time = *GameTime;
    // Pajamas go on when the coming turn is 2, tested before onturn is raised. With remember 1 the
    // dress worn so far becomes lastdress, which the day's end puts back on.
    if (time.onturn + 1 == 2) player.ChangeClothes(player.jammies, 1);
    time.onturn += 1;
    UpdateApplicationWait();
    CreateOfferedTaskLists();
    // onturn runs 0, 1, 2 within a day and reaching 3 closes it; time.turn is lowered by one for
    // each day that ends.
    if (time.onturn == 3) {
        // Only an outing at the day's end, without sleep, takes the night-out effects.
        // NightOutEffects then chooses between an all-nighter and an evening out by
        // player.nightout.
        if (slept == 0 && outing == 1) NightOutEffects();
        time.UpDateTime(1);
        UpdateDeadLines(1);
        player.CalculateHealth();
        // A worn dress the wardrobe lacks gives no bonus.
        const int32_t bonus = player.Outfit().healthbonus;
        SimLog.Write("Public Function PassTheTime(): Player.outfit.healthbonus = " +
                     std::to_string(bonus));
        // Applied after CalculateHealth and held to 0 up to the maximum.
        ChangeStat(player, TStat::Health, bonus, Bounds::ZeroToMax);
        player.CalculateMood(0);
        time.onturn = 0;
        time.turn -= 1;
        player.WearDress(player.lastdress);
        player.PickBlink(player.mood, 0);
    }
    SimLog.Write("Exiting independant function PassTheTime()");
    return 0;
}

int NightOutEffects() {
    if (!Player) return 0;
    TPlayer& player = *Player;
    if (player.nightout == 0) {
        // With no evening-out flag the whole night was lost: the sleep-deprivation stress and
        // health costs apply and allnighter is set.
        ChangeStat(player, TStat::Stress, player.st_sleepdep, Bounds::AtMostMax);
        ChangeStat(player, TStat::Health, -int64_t(player.h_sleepdep), Bounds::AtLeastZero);
        player.allnighter = 1;
        SimLog.Write("0000000000000000 Player stayed out all night! 000000000000000");
    } else {
        // An evening out costs only some sleep: stress falls by 7 and health rises by 1. The flag
        // is cleared for the next night.
        ChangeStat(player, TStat::Stress, -7, Bounds::AtLeastZero);
        ChangeStat(player, TStat::Health, 1, Bounds::AtMostMax);
        player.nightout = 0;
        SimLog.Write("00000000000000000000 Player spent an evening out and got less sleep than "
                     "normal.");
    }
    return 0;
}

int UpdateDeadLines(uint16_t n) {
    SimLog.Write("Entering Public Function UpdateDeadLines()");
    if (Player && Player->tasks) {
        for (auto& [name, task] : *Player->tasks) {
            if (!task || task->isworkingon != 1) continue;
            // Signed: a deadline of fewer days than n must not wrap around.
            if (static_cast<int32_t>(task->daystocomplete) - static_cast<int32_t>(n) > 0) {
                task->daystocomplete = static_cast<uint16_t>(task->daystocomplete - n);
            } else {
                // Example: 1 day left and n 1 gives 0, which is not positive, so the result is set
                // and daystocomplete stays at 1. A task past its deadline is marked again each
                // day.
                task->resulttype =
                    task->hitpoints == 0 ? RESULT_DEADLINE_NO_POINTS : RESULT_DEADLINE;
            }
        }
    }
    SimLog.Write("Exiting Public Function UpdateDeadLines()");
    return 0;
}

int UpdateApplicationWait() {
    SimLog.Write("Entering UpdateApplicationWait()");
    if (Player && Player->jobapplications) {
        for (auto& [name, task] : *Player->jobapplications) {
            // The wait stops growing once it reaches responsearrivetime.
            if (task && task->ispending == 1 && task->responsewait < task->responsearrivetime)
                task->responsewait = static_cast<uint16_t>(task->responsewait + 1);
        }
    }
    SimLog.Write("Exiting Independant Function UpdateApplicationWait()");
    return 0;
}

void PhoneCallTurns(int32_t turns) {
    // Both GameTime and Player are used without the null checks PassTheTime makes, so both must
    // exist before a call.
    TGameTime& time = *GameTime;
    for (int32_t i = 0; i < turns; ++i) {
        time.onturn += 1;
        UpdateApplicationWait();
        CreateOfferedTaskLists();
        if (time.onturn >= 3) {
            time.UpDateTime(1);
            UpdateDeadLines(1);
            time.onturn = 0;
            time.turn -= 1;
            Player->WearDress(Player->lastdress);
            Player->PickBlink(Player->mood, 0);
        }
    }
}
