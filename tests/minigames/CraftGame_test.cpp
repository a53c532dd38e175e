/*
 * Checks the crafting puzzle's rules and its token reward. The rule tests call CraftLevelRange,
 * CraftEndLevelBonus and TCraftGame directly, seeding the platform random generator first so that
 * each shuffle repeats. The reward tests run on the SimTest fixture, which supplies a Player and
 * item definitions. Solve finishes a board through the same SwapTiles and RightClick calls a
 * player makes, so the reward is always measured on a board the game itself judged complete.
 */
#include "CraftGame.h"

#include "../sim/SimTestSupport.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using CraftRewardTest = SimTest;

// Each row gives level, health and inspiration, each stat out of 100, with the expected low and
// high ends. Health sits on either side of 50 (40, 49, 50) and inspiration at 0, 50 and 100.
TEST(CraftRules, LevelRangeByStatistics) {
    const struct {
        int level, health, insp, low, high;
    } cases[] = {{5, 100, 100, 6, 5}, // inspiration lifts the design above her level
                 {5, 100, 0, 1, 5},   {12, 100, 100, 10, 10}, {8, 49, 0, 1, 4},
                 {8, 40, 100, 3, 4},  {1, 100, 50, 1, 1},     {10, 50, 50, 3, 10}};
    for (const auto& c : cases) {
        const auto r = CraftLevelRange(c.level, c.health, 100, c.insp, 100);
        EXPECT_EQ(r.low, c.low) << c.level << " " << c.health << " " << c.insp;
        EXPECT_EQ(r.high, c.high) << c.level << " " << c.health << " " << c.insp;
    }
}

// Levels 0 and 11 lie outside the range 1 to 10 and pay no bonus.
TEST(CraftRules, EndBonusPerLevel) {
    const int bonus[] = {0, 2, 3, 4, 5, 6, 8, 10, 12, 15, 20, 0};
    for (int level = 0; level <= 11; ++level) EXPECT_EQ(CraftEndLevelBonus(level), bonus[level]);
}

// Over thirty seeds, every tile except tile 0 must be off its home cell or turned. Rotations stay
// within 0, 90 and 180. Tile 0 stays inactive at position 0 and counts as the one tile already
// placed.
TEST(CraftRules, ShuffleKeepsTileZeroAndLeavesNoOtherTilePlaced) {
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        platform::SeedRnd(seed);
        TCraftGame g;
        g.Start(3);
        EXPECT_EQ(g.tiletally, 1);
        EXPECT_EQ(g.Tile[0].pos, 0);
        EXPECT_EQ(g.Tile[0].active, 0);
        std::set<int> positions;
        for (int i = 0; i < kCraftTiles; ++i) {
            positions.insert(g.Tile[i].pos);
            if (i == 0) continue;
            EXPECT_TRUE(g.Tile[i].rotation == 0 || g.Tile[i].rotation == 90 ||
                        g.Tile[i].rotation == 180);
            EXPECT_FALSE(g.Tile[i].pos == g.Tile[i].home && g.Tile[i].rotation == 0) << i;
        }
        // Sixteen distinct positions means no two tiles share a cell.
        EXPECT_EQ(positions.size(), 16u);
    }
}

TEST(CraftRules, FourTurnsReturnATileToItsFirstRotation) {
    platform::SeedRnd(4);
    TCraftGame g;
    g.Start(2);
    // Picks the first tile off its home cell, so the right clicks act on a tile the game still
    // treats as in play.
    int i = 1;
    while (g.Tile[i].pos == g.Tile[i].home) ++i;
    const int first = g.Tile[i].rotation;
    for (int n = 0; n < 4; ++n) g.RightClick(i);
    EXPECT_EQ(g.Tile[i].rotation, first);
    // A left click selects; clicking the selected tile turns it.
    g.LeftClick(i);
    // The first left click only selects, storing the tile's index in t1e; the second click on the
    // same tile turns it by 90.
    EXPECT_EQ(g.t1e, i);
    g.LeftClick(i);
    EXPECT_EQ(g.Tile[i].rotation, (first + 90) % 360);
}

// Takes each active tile whose cell is wrong and swaps it with whichever tile sits on its home
// cell. It then right-clicks the tile until the game clears its active flag.
TCraftGame Solve(int level) {
    TCraftGame g;
    g.Start(level);
    for (int i = 1; i < kCraftTiles; ++i) {
        if (!g.Tile[i].active) continue;
        if (g.Tile[i].pos != g.Tile[i].home) g.SwapTiles(i, g.TileAt(g.Tile[i].home));
        while (g.Tile[i].active) g.RightClick(i);
    }
    return g;
}

// Worked case: crafttally 15 plus the level-10 end bonus of 20 pays 35 tokens.
TEST_F(CraftRewardTest, AFinishedBoardPaysTilesAndTheLevelsBonus) {
    AddItemDefinition("Token - Crafts")->maxcount = 9999;
    platform::SeedRnd(8);
    const TCraftGame g = Solve(10);
    ASSERT_TRUE(g.Complete());
    EXPECT_EQ(g.crafttally, 15);
    EXPECT_EQ(GiveCraftReward(*Player, g), 35);
    EXPECT_EQ(Player->Item("Token - Crafts")->count, 35);
}

// One tile is placed by hand on a level-6 board. The pay equals crafttally without the level's
// bonus of 8. With didquit set, it pays 0 and the count stays at placed.
TEST_F(CraftRewardTest, AnUnfinishedBoardPaysItsTilesButNoBonusAndAQuitPaysNothing) {
    AddItemDefinition("Token - Crafts")->maxcount = 9999;
    platform::SeedRnd(8);
    TCraftGame g;
    g.Start(6);
    int i = 1;
    while (g.Tile[i].pos == g.Tile[i].home) ++i;
    g.SwapTiles(i, g.TileAt(g.Tile[i].home));
    while (g.Tile[i].active) g.RightClick(i);
    ASSERT_FALSE(g.Complete());
    const int placed = g.crafttally;
    EXPECT_GE(placed, 1);
    EXPECT_EQ(GiveCraftReward(*Player, g), placed);
    g.didquit = 1;
    EXPECT_EQ(GiveCraftReward(*Player, g), 0);
    EXPECT_EQ(Player->Item("Token - Crafts")->count, placed);
}

// The player already holds 30. A solved level-10 board pays at least the bonus of 20, yet the
// count stops at the maximum of 40. An unknown item name pays 0 and gives the player no such item.
TEST_F(CraftRewardTest, TheCountStopsAtTheItemsMaximumAndAnUnknownItemIsSkipped) {
    AddItemDefinition("Token - Crafts", 0)->maxcount = 40;
    platform::SeedRnd(2);
    const TCraftGame g = Solve(10);
    Player->AddItem(CopyItem((*itemmap)["Token - Crafts"]));
    Player->Item("Token - Crafts")->count = 30;
    GiveCraftReward(*Player, g);
    EXPECT_EQ(Player->Item("Token - Crafts")->count, 40);
    EXPECT_EQ(GiveCraftReward(*Player, g, "No Such Token"), 0);
    EXPECT_FALSE(Player->Item("No Such Token"));
}

} // namespace
