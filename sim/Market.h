#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TItem;
class TPlayer;
class TSaleItem;
class TSaleItemList;

// What a page's sale does: how many visitors come, what each buys, and the
// top-up that guarantees a place's least earnings. The conversation decides
// when a sale happens and logs it; the outcome is computed here.

// The visitors a sale draws: 100 where the place sets no limit, 1 for a
// player without renown, else her renown's share (in per cent) of the
// place's most visitors, truncated.
int32_t DetermineVisitors(int32_t renown, int32_t venuemax);

// How a sale to the visitors went for its item.
struct TSaleOutcome {
    // A sale took her last one.
    bool soldOut = false;
    // A visitor found none left (or a count below zero, set back to 0); the
    // visitors after it were not served.
    bool ranOut = false;
};

// Each visitor in turn, while the list's earnings stay below the cap, rolls
// 1…100 and buys one at the sale's price when the roll is at most the
// sale's chance and she holds one: her money rises, the item's count falls,
// the sale and the list count it.
TSaleOutcome SellToVisitors(TPlayer& player, TItem& item, TSaleItem& sale, TSaleItemList& list,
                            int32_t visitors, int32_t earningscap);

// The items a sale guarantees (those offered with a chance of 15 or more),
// by name, with the names listed in the map's order and their number.
using TCapUpItems = std::map<std::string, std::shared_ptr<TSaleItem>>;

// Tops the list's earnings up to the floor: an item of the guarantee drawn
// at random sells one at its sale price until the floor is reached; an item
// she no longer holds (or has no sale) leaves the guarantee, so the loop
// ends when none is left. names and total follow the guarantee.
void CapUpSales(TPlayer& player, TSaleItemList& list, TCapUpItems& capup,
                std::vector<std::string>& names, int32_t& total, int32_t earningsfloor);
