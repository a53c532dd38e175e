/*
 * Copies the calendar and player values that entry pages test into a context, along with a live
 * lookup of inventory counts.
 */
#include "EntryContext.h"

#include "GameTime.h"
#include "Player.h"

TEntryContext MakeEntryContext(const TGameTime& time, const TPlayer& player) {
    TEntryContext ctx;
    ctx.onturn = time.onturn;
    ctx.dwe = time.dwe;
    // A weekday index out of range counts no instance.
    const uint16_t counts[7] = {time.sunnum, time.monnum, time.tuenum, time.wednum,
                                time.thunum, time.frinum, time.satnum};
    ctx.weekdayCount = time.dwe < 7 ? counts[time.dwe] : 0;
    ctx.year = time.year;
    ctx.money = player.money;
    ctx.stats[0] = player.technicalskill;
    ctx.stats[1] = player.socialskill;
    ctx.stats[2] = player.Health;
    ctx.stats[3] = player.stress;
    // Stats 4 and 6 keep the context's defaults.
    ctx.stats[5] = player.inspiration;
    ctx.stats[7] = player.renown;
    ctx.renownlevel = player.renownlevel;
    ctx.itemCount = [&player](const std::string& name) -> int32_t {
        auto item = player.Item(name);
        // -1 marks an item missing from the inventory, as distinct from one held with a count of
        // 0.
        return item ? item->count : -1;
    };
    return ctx;
}

TEntryContext CurrentEntryContext() {
    // With no game loaded, a default-built calendar and player stand in. Because they are static,
    // they outlive any context that reads them.
    static const TGameTime noTime;
    static const TPlayer noPlayer;
    return MakeEntryContext(GameTime ? *GameTime : noTime, Player ? *Player : noPlayer);
}
