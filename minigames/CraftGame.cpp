/*
 * Holds the craft game's rules apart from drawing. CraftLevelRange and CraftEndLevelBonus choose a
 * board level and its bonus, and Start shuffles and turns the sixteen tiles. Both click handlers
 * end in RotateTile or SwapTiles, and each of these reruns RunPositionTest and returns a mask of
 * Ev flags; the selection waits in t1e between calls.
 */
#include "CraftGame.h"

#include "MiniGameRewards.h"
#include "Player.h"
#include "SimLog.h"
#include "TaskOffers.h"
#include "platform/Platform.h"

#include <algorithm>
#include <utility>

TCraftLevelRange CraftLevelRange(int level, int health, int maxhealth, int inspiration,
                                 int maxinspiration) {
    const int L = std::min(level, 10);
    TCraftLevelRange r;
    if (inspiration != 0) {
        const float h =
            CalculateTimeRatio(static_cast<float>(health), static_cast<float>(maxhealth));
        const float i =
            CalculateTimeRatio(static_cast<float>(inspiration), static_cast<float>(maxinspiration));
        // Example: at level 8 with ratios h = 0.5 and i = 0.5, e = 1 + 4 = 5 and low = 2. Without
        // inspiration low stays 1.
        const int e = static_cast<int>(1.0f + i * static_cast<float>(L));
        r.low = std::max(1, static_cast<int>(h * static_cast<float>(std::min(e, 10))));
    }
    // Health 50 at level 12 gives high 10; health 49 gives 4.
    r.high = health > 49 ? L : 4;
    return r;
}

int CraftEndLevelBonus(int level) {
    static const int kBonus[10] = {2, 3, 4, 5, 6, 8, 10, 12, 15, 20};
    return level >= 1 && level <= 10 ? kBonus[level - 1] : 0;
}

void TCraftGame::Start(int designLevel) {
    *this = TCraftGame{};
    level = designLevel;
    endlevelbonus = static_cast<uint16_t>(CraftEndLevelBonus(designLevel));
    for (int i = 0; i < kCraftTiles; ++i) Tile[i] = {i, i, 0, 1};
    // Tile 0 is never drawn as j, and the loop rejects j == i because positions are distinct, so
    // every pass really swaps.
    for (int i = 1; i < kCraftTiles; ++i) {
        int j = 0;
        do {
            j = platform::Rand(1, kCraftTiles - 1);
        } while (Tile[j].pos == Tile[i].pos);
        std::swap(Tile[i].pos, Tile[j].pos);
    }
    for (int i = 1; i < kCraftTiles; ++i) {
        // A tile that ended on its home gets a nonzero turn, so it cannot count as placed at the
        // first test.
        Tile[i].rotation =
            Tile[i].pos == Tile[i].home ? 90 * platform::Rand(1, 2) : 90 * platform::Rand(0, 2);
    }
    // Tile 0 stays in place, upright, and counts as placed.
    Tile[0] = {0, 0, 0, 0};
    // Counting tile 0 here means Complete is reached once the other fifteen are placed.
    tiletally = 1;
}

int TCraftGame::TileAt(int p) const {
    for (int i = 0; i < kCraftTiles; ++i)
        if (Tile[i].pos == p) return i;
    return NOTCHOSEN;
}

unsigned TCraftGame::LeftClick(int i) {
    // A miss from ScanTiles arrives as NOTCHOSEN (16) and is turned away by the range check, as
    // are placed tiles.
    if (Complete() || i < 0 || i >= kCraftTiles || !Tile[i].active) return 0;
    if (t1e == NOTCHOSEN) {
        t1e = static_cast<uint16_t>(i);
        return 0;
    }
    if (t1e == i) return RotateTile(i);
    t2e = static_cast<uint16_t>(i);
    return SwapTiles(t1e, t2e);
}

unsigned TCraftGame::RightClick(int i) {
    if (Complete()) return 0;
    // With a selection, a right click anywhere turns the selected tile, even on a miss.
    if (t1e != NOTCHOSEN) return RotateTile(t1e);
    if (i < 0 || i >= kCraftTiles || !Tile[i].active) return 0;
    return RotateTile(i);
}

unsigned TCraftGame::RotateTile(int i) {
    Tile[i].rotation = (Tile[i].rotation + 90) % 360;
    return EvRotate | RunPositionTest();
}

unsigned TCraftGame::SwapTiles(int a, int b) {
    std::swap(Tile[a].pos, Tile[b].pos);
    t1e = t2e = NOTCHOSEN;
    return EvSwap | RunPositionTest();
}

unsigned TCraftGame::RunPositionTest() {
    unsigned ev = 0;
    for (auto& t : Tile) {
        if (!t.active || t.pos != t.home) continue;
        // A tile at home but turned raises EvWrongTurn on every test until it is turned upright or
        // moved away.
        if (t.rotation != 0) {
            ev |= EvWrongTurn;
            continue;
        }
        t.active = 0;
        crafttally += tilevalue;
        tiletally += 1;
        t1e = t2e = NOTCHOSEN;
        ev |= EvPlaced;
    }
    // EvComplete needs a placement in this same test, so it is raised once per board.
    if ((ev & EvPlaced) && Complete()) {
        SimLog.Write("Going to Outro via game complete.");
        ev |= EvComplete;
    }
    return ev;
}

int GiveCraftReward(TPlayer& player, const TCraftGame& game, const std::string& item) {
    return PayCraftGame(player, game.didquit != 0, game.crafttally, game.Complete(),
                        game.endlevelbonus, item);
}
