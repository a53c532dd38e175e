#pragma once

#include <cstdint>
#include <string>

class TPlayer;

// What the mini-games pay when they are left, by their reward rules. The
// games report their outcome; the rules here change the player, so the
// screens and the balancing run pay alike.

// Adds amount to the count of the inventory's item of that name, copying
// the item in from the catalogue when she lacks it, never above the item's
// maximum (a maximum of 0 means no limit). An item the catalogue does not
// know is skipped with a log line naming `who`. Returns the new count, or
// -1 when skipped.
int32_t AddInventoryCount(TPlayer& player, const std::string& name, int32_t amount,
                          const std::string& who);

// The writing game: stress falls by the reduction (not below 0); a
// positive bonus goes to the topic's statistic (0 technical, 1 social,
// else inspiration), held only to its maximum, the skill's level following.
void PayWritingGame(TPlayer& player, int32_t topic, int32_t bonus, int32_t stressReduction);

// The memory match's outcome.
struct TMemoryMatchPay {
    // Technical skill from the pairs found.
    int32_t points = 0;
    // Inspiration by the time left; not paid when she quit.
    int32_t inspiration = 0;
    bool quit = false;
    // The token item a finished, graded board pays, and how many; none
    // when empty.
    std::string tokenItem;
    int32_t tokens = 0;
};
// Pays the memory match: the points and the inspiration held only to their
// maxima, then the tokens. Returns the token item when tokens were given.
std::string PayMemoryMatch(TPlayer& player, const TMemoryMatchPay& pay);
// Adds the sketchbook token of a finished board, up to its maximum.
void GiveSketchbookToken(TPlayer& player);

// The craft game: nothing when she quit; else the tiles' tally and, for a
// finished board, the level's end bonus, in that item. Returns the tokens
// paid (0 for an unknown item).
int32_t PayCraftGame(TPlayer& player, bool quit, int32_t tally, bool finished, int32_t endBonus,
                     const std::string& item);
