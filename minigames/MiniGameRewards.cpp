/*
 * Grants a counted inventory reward. When the player lacks the item, it is brought in from the
 * catalogue at a count of 0, and the new count is then clamped.
 */
#include "MiniGameRewards.h"

#include "ItmFile.h"
#include "Player.h"
#include "SimLog.h"

#include <algorithm>

int32_t AddInventoryCount(TPlayer& player, const std::string& name, int32_t amount,
                          const std::string& who) {
    auto item = player.Item(name);
    if (!item && itemmap) {
        auto it = itemmap->find(name);
        if (it != itemmap->end() && it->second) {
            item = CopyItem(it->second);
            item->count = 0;
            (*player.inventory)[name] = item;
        }
    }
    if (!item) {
        SimLog.Write(who + ": " + name + " is not a known item; no reward given.");
        return -1;
    }
    // A maximum of 0 in the catalogue means the item has no limit set.
    const int64_t sum = static_cast<int64_t>(item->count) + amount;
    const int64_t cap = item->maxcount > 0 ? item->maxcount : INT32_MAX;
    // The sum is taken in 64 bits so it cannot overflow. With a maximum of 10, a count of 8 plus 5
    // ends at 10, and 8 minus 20 ends at 0.
    item->count = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::max<int64_t>(cap, 0)));
    return item->count;
}
