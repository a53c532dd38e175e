#pragma once

#include <cstdint>
#include <string>

class TPlayer;

// Adds amount to the count of the inventory's item of that name, copying
// the item in from the catalogue when she lacks it, never above the item's
// maximum. An item the catalogue does not know is skipped with a log line
// naming `who`. Returns the new count, or -1 when skipped.
int32_t AddInventoryCount(TPlayer& player, const std::string& name, int32_t amount,
                          const std::string& who);
