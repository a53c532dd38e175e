/*
 * Applies the mini-games' rewards to the player through the bounded stat and item changers.
 * AddInventoryCount is the shared path for item rewards. It takes the inventory's record, or
 * copies the catalogue's record in at count 0. It returns -1 for an unknown name, so the callers
 * skip their own log line or report nothing paid.
 */
#include "MiniGameRewards.h"

#include "Player.h"
#include "PlayerChanges.h"
#include "SimLog.h"

#include "ItmFile.h"

int32_t AddInventoryCount(TPlayer& player, const std::string& name, int32_t amount,
                          const std::string& who) {
    auto item = player.Item(name);
    if (!item && itemmap) {
        auto it = itemmap->find(name);
        if (it != itemmap->end() && it->second) {
            item = CopyItem(it->second);
            // Starting the copy at 0 makes the reward the whole count, whatever count the
            // catalogue's record holds.
            item->count = 0;
            (*player.inventory)[name] = item;
        }
    }
    if (!item) {
        SimLog.Write(who + ": " + name + " is not a known item; no reward given.");
        return -1;
    }
    // A maximum of 0 in the catalogue means the item has no limit set.
    return ChangeItemCount(*item, amount, Bounds::ZeroToLimit);
}

void PayWritingGame(TPlayer& player, int32_t topic, int32_t bonus, int32_t stressReduction) {
    // Stress is lowered before the bonus check, so a bonus of 0 or less still reduces it.
    ChangeStat(player, TStat::Stress, -int64_t(stressReduction), Bounds::AtLeastZero);
    if (bonus <= 0) return;
    // Topic 0 is technical and 1 is social. Any other value, negatives included, goes to
    // inspiration.
    const TStat stat = topic == 0   ? TStat::Technical
                       : topic == 1 ? TStat::Social
                                    : TStat::Inspiration;
    ChangeStat(player, stat, bonus, Bounds::AtMostMax);
}

std::string PayMemoryMatch(TPlayer& player, const TMemoryMatchPay& pay) {
    ChangeStat(player, TStat::Technical, pay.points, Bounds::AtMostMax);
    // Technical points are paid even when she quit; only the inspiration depends on not quitting.
    if (!pay.quit) ChangeStat(player, TStat::Inspiration, pay.inspiration, Bounds::AtMostMax);
    if (pay.tokenItem.empty()) return {};
    const int32_t count = AddInventoryCount(player, pay.tokenItem, pay.tokens,
                                            "TMemoryMatchScreen.GiveTokenReward()");
    // An unknown token item returns an empty name, the same answer as when no tokens were due.
    if (count < 0) return {};
    SimLog.Write("TMemoryMatchScreen.GiveTokenReward(): " + pay.tokenItem + " count is now " +
                 std::to_string(count) + ".");
    return pay.tokenItem;
}

void GiveSketchbookToken(TPlayer& player) {
    // The check only logs. AddInventoryCount still copies the token in from the catalogue when the
    // catalogue knows it.
    if (!player.Item("Sketchbook Token")) {
        SimLog.Write("TMemoryMatchScreen.MainLogic(): Sketchbook Token was not found in the "
                     "player's inventory.");
    }
    AddInventoryCount(player, "Sketchbook Token", 1, "TMemoryMatchScreen.MainLogic()");
}

int32_t PayCraftGame(TPlayer& player, bool quit, int32_t tally, bool finished, int32_t endBonus,
                     const std::string& item) {
    if (quit) return 0;
    const int32_t amount = tally + (finished ? endBonus : 0);
    if (amount <= 0) return 0;
    // Returns the amount asked for, not the clamped count. Example: a tally of 4 and an end bonus
    // of 6 on a finished board pay 10.
    return AddInventoryCount(player, item, amount, "TCraftGameScreen.GiveReward()") < 0 ? 0
                                                                                        : amount;
}
