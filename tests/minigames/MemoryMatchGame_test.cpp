/*
 * Checks the memory-match minigame: the time allowed by health, the deck dealt per level and
 * inspiration by seconds left. It also covers the grade and token bonus with its forced-B counter,
 * card flip timing and the results applied to a Player. TMemoryMatchGame is driven by Start, then
 * Click and Update in milliseconds, both returning bit flags of events. The game moves from the
 * intro to Play, then to a sign (WinSign after a win), and finally to Finished. Each test seeds
 * the platform generator and clears force_b_reward so the deck and the bonus repeat.
 */
#include "MemoryMatchGame.h"

#include "../sim/SimTestSupport.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using MemoryMatchTest = SimTest;

// Health above 75 gives 45 seconds, 46 to 75 gives 35, and 45 or less gives 25.
TEST(MemoryMatchRules, TimeByHealth) {
    const struct {
        int health, seconds;
    } cases[] = {{100, 45}, {76, 45}, {75, 35}, {46, 35}, {45, 25}, {0, 25}};
    for (const auto& c : cases) EXPECT_EQ(MemoryMatchSeconds(c.health), c.seconds) << c.health;
}

// Across twenty seeds, every level must deal exactly ten motifs, each twice. Each level's listed
// motifs must be absent or present as a pair. At level 8 none of motifs 0, 1, 3, 4 or 5 appear,
// and all of 10 to 14 do.
TEST(MemoryMatchRules, DeckByLevelHoldsTenPairsWithTheLevelsSubstitutions) {
    const struct {
        int level;
        std::vector<int> absent, present;
    } cases[] = {{1, {10, 11, 12, 13, 14}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
                 {3, {3, 11, 12, 13, 14}, {0, 1, 2, 4, 5, 10}},
                 {5, {0, 3, 5, 11, 14}, {1, 4, 10, 12, 13}},
                 {8, {0, 1, 3, 4, 5}, {10, 11, 12, 13, 14, 2, 6, 7, 8, 9}}};
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        platform::SeedRnd(seed);
        for (const auto& c : cases) {
            const auto deck = DealMemoryDeck(c.level);
            std::map<int, int> tally;
            for (int m : deck) ++tally[m];
            EXPECT_EQ(tally.size(), 10u) << c.level;
            for (const auto& [m, n] : tally) EXPECT_EQ(n, 2) << "motif " << m;
            for (int m : c.absent) EXPECT_EQ(tally.count(m), 0u) << c.level << " " << m;
            for (int m : c.present) EXPECT_EQ(tally[m], 2) << c.level << " " << m;
        }
    }
}

TEST(MemoryMatchRules, InspirationBySecondsLeft) {
    const int expected[47] = {7,  1,  2,  3,  4,  5,  5,  6,  6,  6,  7,  8,  8,  8,  9,  9,
                              10, 10, 11, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15,
                              15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15};
    // 0 seconds keeps what she had (7 here); the table runs from 1 to 46.
    for (int s = 0; s <= 46; ++s) EXPECT_EQ(MemoryMatchInspiration(s, 7), expected[s]) << s;
    // The second argument does not add to the table: 18 seconds gives 11 whether she had 0 or 7.
    EXPECT_EQ(MemoryMatchInspiration(18, 0), 11);
    // Negative seconds are treated like 0 and keep what she had.
    EXPECT_EQ(MemoryMatchInspiration(-3, 4), 4);
}

// Each row gives level, roll, expected grade and expected tokens. forceB starts at 0 for each row,
// so the forced-B rule never fires. For example, level 8 with roll 20 gives C and 8 tokens, and
// level 9 with roll 90 gives B and 3. Levels 0 and 11 give nothing.
TEST(MemoryMatchRules, TokenBonusByLevelAndRoll) {
    const struct {
        int level, roll, grade, tokens;
    } cases[] = {{1, 99, GRADE_C, 1}, {2, 10, GRADE_C, 2}, {3, 51, GRADE_B, 1},
                 {4, 50, GRADE_C, 4}, {5, 80, GRADE_B, 1}, {6, 51, GRADE_B, 2},
                 {8, 20, GRADE_C, 8}, {9, 90, GRADE_B, 3}, {10, 1, GRADE_C, 10},
                 {11, 99, 0, 0},      {0, 99, 0, 0}};
    for (const auto& c : cases) {
        int32_t forceB = 0;
        const TTokenBonus b = DetermineTokenBonus(c.level, c.roll, forceB);
        EXPECT_EQ(b.grade, c.grade) << c.level << " " << c.roll;
        EXPECT_EQ(b.tokens, c.tokens) << c.level << " " << c.roll;
    }
}

// Ten C results at level 7 raise the counter to 10. The eleventh call then yields B with 1 token
// and resets the counter to 0.
TEST(MemoryMatchRules, GradeBIsForcedAfterTenGamesWithoutOneAboveLevelFive) {
    int32_t forceB = 0;
    for (int game = 0; game < 10; ++game) {
        EXPECT_EQ(DetermineTokenBonus(7, 10, forceB).grade, GRADE_C);
    }
    EXPECT_EQ(forceB, 10);
    const TTokenBonus forced = DetermineTokenBonus(7, 10, forceB);
    EXPECT_EQ(forced.grade, GRADE_B);
    EXPECT_EQ(forced.tokens, 1);
    EXPECT_EQ(forceB, 0);
    // Level 5 and below never counts.
    forceB = 10;
    EXPECT_EQ(DetermineTokenBonus(4, 10, forceB).grade, GRADE_C);
    EXPECT_EQ(forceB, 10);
}

// Plays a game: turns up a and b and lets the turns run.
void Pick(TMemoryMatchGame& g, int a, int b, unsigned& events) {
    events |= g.Click(a);
    events |= g.Update(300);
    events |= g.Click(b);
    events |= g.Update(300);
}

TEST(MemoryMatchRules, CardsAreJudgedWhenTheSecondReachesItsFaceFrame) {
    platform::SeedRnd(3);
    TMemoryMatchGame g;
    force_b_reward = 0;
    g.Start(1, 100, 30);
    EXPECT_EQ(g.Click(0), 0u) << "no input during the intro";
    g.Update(TMemoryMatchGame::kIntroMs);
    ASSERT_EQ(g.phase, TMemoryMatchGame::Play);
    // Chooses a card of another motif so the pick must be a mismatch.
    int other = 1;
    while (g.card[other].motif == g.card[0].motif) ++other;
    EXPECT_EQ(g.Click(0), unsigned(TMemoryMatchGame::EvFlip));
    EXPECT_EQ(g.Click(0), 0u) << "a turning card takes no click";
    EXPECT_EQ(g.Click(other), unsigned(TMemoryMatchGame::EvFlip));
    EXPECT_EQ(g.Click(19), 0u) << "two cards per pick";
    // Frame 6 of 13 over 600 ms falls at 277 ms.
    EXPECT_EQ(g.Update(276), 0u);
    EXPECT_EQ(g.card[0].Frame(), 5);
    // One more millisecond crosses 600 × 6 / 13 ≈ 276.9 ms, so the two differing cards are judged
    // a mismatch. They then hold at flipstate 3 until they turn back, which 400 ms completes, with
    // no score.
    EXPECT_EQ(g.Update(1) & TMemoryMatchGame::EvMismatch, unsigned(TMemoryMatchGame::EvMismatch));
    EXPECT_EQ(g.card[0].flipstate, 3);
    g.Update(400);
    EXPECT_EQ(g.card[0].flipstate, 0);
    EXPECT_EQ(g.score, 0);
}

// Every pair is found motif by motif, so the last Pick raises EvWin. InspireReward equals
// MemoryMatchInspiration of the seconds left, with 0 as the starting amount, and is set once the
// sign ends.
TEST_F(MemoryMatchTest, AWonGamePaysPointsInspirationAndTokensAndAQuitGameNoInspiration) {
    AddItemDefinition("Token - C Grade")->maxcount = 999;
    AddItemDefinition("Sketchbook Token")->maxcount = 99;
    platform::SeedRnd(5);
    force_b_reward = 0;
    TMemoryMatchGame g;
    g.Start(1, 100, 99);
    g.Update(TMemoryMatchGame::kIntroMs);
    unsigned ev = 0;
    for (int m = 0; m < kMemoryPairs; ++m) {
        std::vector<int> cards;
        for (int i = 0; i < kMemoryCards; ++i)
            if (g.card[i].motif == m) cards.push_back(i);
        Pick(g, cards[0], cards[1], ev);
    }
    EXPECT_TRUE(ev & TMemoryMatchGame::EvWin);
    EXPECT_EQ(g.phase, TMemoryMatchGame::WinSign);
    const int left = g.time;
    g.Update(TMemoryMatchGame::kSignMs);
    EXPECT_EQ(g.phase, TMemoryMatchGame::Finished);
    EXPECT_EQ(g.InspireReward, MemoryMatchInspiration(left, 0));
    EXPECT_GT(g.InspireReward, 0);

    // Ten pairs add 10 technical skill here; the single pair in the time-up test adds 1.
    // Inspiration 95 plus the reward is capped at 100. A level-1 C grade pays one C-grade token,
    // and the sketchbook token given beforehand stays at 1.
    Player->technicalskill = 100;
    Player->inspiration = 95;
    GiveSketchbookToken(*Player);
    EXPECT_EQ(ApplyMemoryMatchResults(*Player, g), "Token - C Grade");
    EXPECT_EQ(Player->technicalskill, 110);
    EXPECT_EQ(Player->inspiration, 100) << "capped";
    EXPECT_EQ(Player->Item("Token - C Grade")->count, 1);
    EXPECT_EQ(Player->Item("Sketchbook Token")->count, 1);

    // The same board quit from the pause overlay: points, no inspiration.
    g.didquit = 1;
    Player->inspiration = 10;
    ApplyMemoryMatchResults(*Player, g);
    EXPECT_EQ(Player->inspiration, 10);
    EXPECT_EQ(Player->technicalskill, 120);
}

TEST_F(MemoryMatchTest, TimeUpPaysThePairsFoundButNoInspirationOrTokens) {
    AddItemDefinition("Token - C Grade")->maxcount = 999;
    platform::SeedRnd(9);
    TMemoryMatchGame g;
    // Health 40 gives 25 seconds. One pair is found, then whole seconds run until EvTimeUp, with
    // at most 30 updates.
    g.Start(2, 40, 99);
    EXPECT_EQ(g.time, 25);
    g.Update(TMemoryMatchGame::kIntroMs);
    unsigned ev = 0;
    std::vector<int> cards;
    for (int i = 0; i < kMemoryCards; ++i)
        if (g.card[i].motif == g.card[0].motif) cards.push_back(i);
    Pick(g, cards[0], cards[1], ev);
    for (int s = 0; s < 30 && g.phase == TMemoryMatchGame::Play; ++s) ev |= g.Update(1000);
    EXPECT_TRUE(ev & TMemoryMatchGame::EvTimeUp);
    EXPECT_EQ(g.time, 0);
    // After time is up, clicks return no event.
    EXPECT_EQ(g.Click(5), 0u);
    g.Update(TMemoryMatchGame::kSignMs);
    EXPECT_EQ(g.phase, TMemoryMatchGame::Finished);
    Player->inspiration = 20;
    const int tech = Player->technicalskill;
    EXPECT_EQ(ApplyMemoryMatchResults(*Player, g), "");
    EXPECT_EQ(Player->inspiration, 20);
    EXPECT_EQ(Player->technicalskill, tech + 1);
    EXPECT_FALSE(Player->Item("Token - C Grade"));
}

} // namespace

namespace {

// Grades C, B and A map to their own outro pictures. Any other reward, including 0, 7 and -1,
// falls back to finish02. A time-up finish shows finish01 even with grade B.
TEST(MemoryMatchRules, EveryFinishBoxHasAPictureWithItsOkButtonEvenForAGradeOutsideTheTable) {
    const struct {
        int reward;
        bool timeUp;
        const char* picture;
    } cases[] = {{GRADE_C, false, "matching_outro_C"},
                 {GRADE_B, false, "matching_outro_B"},
                 {GRADE_A, false, "matching_outro_A"},
                 {0, false, "finish02"},
                 {7, false, "finish02"},
                 {-1, false, "finish02"},
                 {GRADE_B, true, "finish01"}};
    for (const auto& c : cases)
        EXPECT_EQ(MemoryMatchFinishPicture(c.reward, c.timeUp), c.picture) << c.reward;
}

} // namespace
