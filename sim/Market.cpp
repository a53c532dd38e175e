/*
 * Works out what a sale brings in: how many visitors come, based on renown; a random purchase roll
 * for each visitor; and a top-up loop that keeps selling guaranteed items until the earnings floor
 * is reached. Every sale in both loops goes through SellOne. It raises the sale's sold count, the
 * list's earnings and the player's money by the price, and lowers the item's count by one, so all
 * four stay in step.
 */
#include "Market.h"

#include "Player.h"
#include "PlayerChanges.h"
#include "SaleItemList.h"

#include "Item.h"

#include "platform/Platform.h"

int32_t DetermineVisitors(int32_t renown, int32_t venuemax) {
    // The place is checked before renown, so a renown of 0 still draws 100 visitors where no limit
    // is set.
    if (venuemax == 0) return 100;
    if (renown == 0) return 1;
    // Example: renown 25 at a place of 400 visitors gives 25 / 100 × 400 = 100 visitors. The
    // result is truncated toward zero.
    return static_cast<int32_t>(static_cast<double>(renown) / 100.0 * venuemax);
}

namespace {

void SellOne(TPlayer& player, TItem& item, TSaleItem& sale, TSaleItemList& list) {
    sale.howmanysold += 1;
    list.totalearned += sale.saleprice;
    AddMoney(player, sale.saleprice);
    ChangeItemCount(item, -1, Bounds::Unbounded);
}

} // namespace

TSaleOutcome SellToVisitors(TPlayer& player, TItem& item, TSaleItem& sale, TSaleItemList& list,
                            int32_t visitors, int32_t earningscap) {
    TSaleOutcome outcome;
    // The cap is checked only before each visitor, so the last sale can carry totalearned past the
    // cap by up to one price.
    for (int32_t v = 0; v < visitors && list.totalearned < earningscap; ++v) {
        const int roll = platform::Rand(1, 100);
        if (roll <= sale.salechance && item.count > 0) {
            SellOne(player, item, sale, list);
            if (item.count == 0) outcome.soldOut = true;
        } else if (item.count <= 0) {
            item.count = 0;
            outcome.ranOut = true;
            break;
        }
    }
    return outcome;
}

void CapUpSales(TPlayer& player, TSaleItemList& list, TCapUpItems& capup,
                std::vector<std::string>& names, int32_t& total, int32_t earningsfloor) {
    auto rebuild = [&] {
        names.clear();
        for (const auto& entry : capup) names.push_back(entry.first);
        total = static_cast<int32_t>(names.size());
    };
    rebuild();
    while (list.totalearned < earningsfloor && !capup.empty()) {
        // The index is drawn from names, which rebuild keeps equal to capup's keys, so it stays in
        // range while capup is not empty.
        const std::string name = names[platform::Rand(0, static_cast<int>(names.size()) - 1)];
        auto item = player.Item(name);
        auto sale = list.Find(name);
        if (item && item->count > 0 && sale) SellOne(player, *item, *sale, list);
        // An item that can no longer sell, including one just sold down to 0, leaves the
        // guarantee. This ends the loop once every item is gone, even when the floor is never
        // reached.
        if (!item || item->count <= 0 || !sale) {
            capup.erase(name);
            rebuild();
        }
    }
}
