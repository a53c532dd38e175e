#pragma once

#include <array>
#include <cstdint>
#include <string>

class TPlayer;

// No tile selected.
constexpr uint16_t NOTCHOSEN = 16;
constexpr int kCraftTiles = 16;

// The bounds of the design level drawn for the player (the draw takes them
// in either order).
struct TCraftLevelRange {
    int low = 1, high = 1;
};
TCraftLevelRange CraftLevelRange(int level, int health, int maxhealth, int inspiration,
                                 int maxinspiration);
// Craft tokens for finishing a board of that level.
int CraftEndLevelBonus(int level);

// One tile of the board.
struct TCraftTile {
    int pos = 0;
    int home = 0;
    int rotation = 0;
    uint8_t active = 1;
};

// The craft game's rules without pictures: the shuffled board, swaps,
// rotations and the tiles that click into place.
class TCraftGame {
public:
    enum : unsigned { EvSwap = 1, EvRotate = 2, EvPlaced = 4, EvWrongTurn = 8, EvComplete = 16 };

    std::array<TCraftTile, kCraftTiles> Tile{};
    int level = 1;
    uint16_t t1e = NOTCHOSEN, t2e = NOTCHOSEN;
    uint16_t crafttally = 0;
    uint16_t tiletally = 0;
    uint16_t tilevalue = 1;
    uint16_t endlevelbonus = 0;
    uint8_t didquit = 0;

    // A shuffled board of that level.
    void Start(int designLevel);
    bool Complete() const { return tiletally >= kCraftTiles; }
    // A left click on tile i: selects it, swaps it with the selected tile,
    // or turns it when it is the selected tile.
    unsigned LeftClick(int i);
    // A right click on tile i: turns the selected tile, or else tile i.
    unsigned RightClick(int i);
    unsigned RotateTile(int i);
    unsigned SwapTiles(int a, int b);
    unsigned RunPositionTest();
    // The tile standing on board position p, or NOTCHOSEN.
    int TileAt(int p) const;
};

// What leaving pays: the tiles placed, and the end bonus only for a
// finished board; nothing when she left through the quit question. The
// count is kept within the item's maximum; an unknown item is skipped with
// a log line. Returns the tokens paid.
int GiveCraftReward(TPlayer& player, const TCraftGame& game,
                    const std::string& item = "Token - Crafts");
