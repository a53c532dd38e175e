#include "WritingGame.h"

#include "../sim/SimTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using WritingRewardTest = SimTest;

// Plays the guesses in order and returns the game.
TWritingGame Play(const std::string& word, int category, const std::string& guesses) {
    TWritingGame g;
    g.Start(word, category);
    for (char c : guesses) g.GuessLetter(c);
    return g;
}

TEST(WritingRules, BoardLayoutPaddingAndBlanks) {
    const struct {
        const char* word;
        int padding;
        std::array<int, kLetterCells> cells;
    } cases[] = {
        // Eleven letters fill the board.
        {"illustrator", 0, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"accessories", 0, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        // Odd spare cells put the extra blank on the left.
        {"gesso", 3, {0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0}},
        {"stanza", 3, {0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0}},
        // The blank of a two-word entry shows as an empty cell from the start.
        {"hot dogs", 2, {0, 0, 1, 1, 1, 0, 1, 1, 1, 1, 0}},
        {"line art", 2, {0, 0, 1, 1, 1, 1, 0, 1, 1, 1, 0}},
    };
    for (const auto& c : cases) {
        TWritingGame g;
        g.Start(c.word, 0);
        EXPECT_EQ(g.WordBoard.FindPadding(), c.padding) << c.word;
        EXPECT_EQ(g.WordBoard.CellFrames(), c.cells) << c.word;
        EXPECT_EQ(g.WordBoard.totalflippedletters, 0) << c.word;
        EXPECT_EQ(g.WordBoard.AllFlipped(), 0) << c.word;
    }
}

TEST(WritingRules, EveryWordFitsTheBoard) {
    for (const char* w : WritingWordList) {
        TWritingGame g;
        g.Start(w, 0);
        const int len = static_cast<int>(std::string(w).size());
        EXPECT_LE(g.WordBoard.FindPadding() + len, kLetterCells) << w;
        EXPECT_EQ(g.WordBoard.totalletters, len);
    }
}

TEST(WritingRules, OutcomesOfGuessSequences) {
    const struct {
        const char* word;
        int category;
        const char* guesses;
        int revealed, tries;
        int phase;
        int stress, bonus;
    } cases[] = {
        // A perfect solve: five tries times the topic's factor, 35 stress.
        {"gesso", 0, "GESO", 5, 5, TWritingGame::Results, 35, 15},
        {"gesso", 1, "GESO", 5, 5, TWritingGame::Results, 35, 5},
        {"gesso", 2, "GESO", 5, 5, TWritingGame::Results, 35, 25},
        // Lower case guesses count the same.
        {"gesso", 2, "geso", 5, 5, TWritingGame::Results, 35, 25},
        // A repeated letter reveals every cell at once and costs no try.
        {"accessories", 2, "CS", 5, 5, TWritingGame::Guessing, 10, 0},
        // Two wrong letters before the solve.
        {"stanza", 0, "QSTXANZ", 6, 3, TWritingGame::Results, 35, 9},
        // The blank needs no guess.
        {"hot dogs", 1, "HOTDGS", 7, 5, TWritingGame::Results, 35, 5},
        {"line art", 2, "LINEARTZ", 7, 5, TWritingGame::Results, 35, 25},
        // A solve on the last try; a guess after the solve is not counted.
        {"gesso", 2, "ABCDGESO", 5, 1, TWritingGame::Results, 35, 5},
        // Losing: five stress per revealed letter, at most 35.
        {"mortgage", 0, "MORTBCDFH", 4, 0, TWritingGame::Results, 20, 0},
        {"research", 2, "RESACBDFJK", 7, 0, TWritingGame::Results, 35, 0},
        {"accessories", 2, "ACESBDFGH", 8, 0, TWritingGame::Results, 35, 0},
        {"pattern", 1, "BCDFG", 0, 0, TWritingGame::Results, 0, 0},
        // Still playing: the stress of a quit stays at the starting 10.
        {"exhibit", 0, "EQ", 1, 4, TWritingGame::Guessing, 10, 0},
    };
    for (const auto& c : cases) {
        const auto g = Play(c.word, c.category, c.guesses);
        const std::string what = std::string(c.word) + " " + c.guesses;
        EXPECT_EQ(g.WordBoard.totalflippedletters, c.revealed) << what;
        EXPECT_EQ(g.totaltries, c.tries) << what;
        EXPECT_EQ(g.GamePhase, c.phase) << what;
        EXPECT_EQ(g.StressReduction, c.stress) << what;
        EXPECT_EQ(g.BonusPoints, c.bonus) << what;
        EXPECT_EQ(g.Won(), c.phase == TWritingGame::Results && c.tries > 0) << what;
    }
}

TEST(WritingRules, RevealedLettersShowTheirFrames) {
    const auto g = Play("gesso", 0, "S");
    EXPECT_EQ(g.WordBoard.CellFrames(),
              (std::array<int, kLetterCells>{0, 0, 0, 1, 1, LetterFrame('S'), LetterFrame('S'), 1,
                                             0, 0, 0}));
    EXPECT_EQ(LetterFrame('A'), 2);
    EXPECT_EQ(LetterFrame('Z'), 27);
}

// A letter can be guessed once, whichever way it comes in: a repeated wrong
// key must not cost another try, a repeated right one changes nothing.
TEST(WritingRules, RepeatedGuessIsIgnored) {
    TWritingGame g;
    g.Start("gesso", 0);
    EXPECT_EQ(g.GuessLetter('Q'), TWritingGame::Wrong);
    EXPECT_EQ(g.GuessLetter('Q'), TWritingGame::Ignored);
    EXPECT_EQ(g.GuessLetter('q'), TWritingGame::Ignored);
    EXPECT_EQ(g.totaltries, 4);
    EXPECT_EQ(g.GuessLetter('S'), TWritingGame::Right);
    EXPECT_EQ(g.GuessLetter('S'), TWritingGame::Ignored);
    EXPECT_EQ(g.WordBoard.totalflippedletters, 2);
    EXPECT_EQ(g.Guesses(), "QS");
    // Not letters at all.
    EXPECT_EQ(g.GuessLetter(' '), TWritingGame::Ignored);
    EXPECT_EQ(g.GuessLetter('1'), TWritingGame::Ignored);
    EXPECT_EQ(g.totaltries, 4);
}

// Once the game has ended, by a solve or by running out of tries, further
// guesses change neither the board, the tries nor the result.
TEST(WritingRules, NoGuessesAfterTheEnd) {
    auto won = Play("gesso", 2, "GESO");
    ASSERT_EQ(won.GamePhase, TWritingGame::Results);
    EXPECT_EQ(won.GuessLetter('Z'), TWritingGame::Ignored);
    EXPECT_EQ(won.totaltries, 5);
    EXPECT_EQ(won.BonusPoints, 25);
    EXPECT_TRUE(won.Won());

    auto lost = Play("gesso", 2, "GABCDF");
    ASSERT_EQ(lost.GamePhase, TWritingGame::Results);
    ASSERT_EQ(lost.StressReduction, 5);
    EXPECT_EQ(lost.GuessLetter('E'), TWritingGame::Ignored);
    EXPECT_EQ(lost.GuessLetter('S'), TWritingGame::Ignored);
    EXPECT_EQ(lost.WordBoard.totalflippedletters, 1);
    EXPECT_EQ(lost.StressReduction, 5);
    EXPECT_EQ(lost.BonusPoints, 0);
    EXPECT_EQ(lost.totaltries, 0);

    // Before the game starts nothing counts either.
    TWritingGame idle;
    EXPECT_EQ(idle.GuessLetter('A'), TWritingGame::Ignored);
}

TEST_F(WritingRewardTest, RewardGoesToTheTopicsStatisticWithinItsMaximum) {
    const struct {
        int category;
        int stress, technical, social, inspiration;
        const char* guesses;
        int wantStress, wantTechnical, wantSocial, wantInspiration, wantLevel;
    } cases[] = {
        // A perfect inspiration solve: 25 inspiration, 35 less stress.
        {2, 50, 100, 10, 30, "GESO", 15, 100, 10, 55, 1},
        {2, 50, 100, 10, 90, "GESO", 15, 100, 10, 100, 1},
        // Technical: the level follows the skill.
        {0, 50, 190, 10, 0, "GESO", 15, 205, 10, 0, 2},
        {0, 20, 995, 10, 0, "GESO", 0, 1000, 10, 0, 10},
        {1, 40, 100, 97, 0, "GESO", 5, 100, 100, 0, 1},
        // A loss with one letter shown: 5 less stress, no bonus.
        {2, 40, 100, 10, 30, "GABCDF", 35, 100, 10, 30, 1},
        // A quit mid-game keeps the starting stress reduction of 10.
        {0, 4, 100, 10, 30, "G", 0, 100, 10, 30, 1},
    };
    for (const auto& c : cases) {
        ResetSim();
        Player->stress = c.stress;
        Player->technicalskill = c.technical;
        Player->CalculateTechnicalLevel();
        Player->socialskill = c.social;
        Player->inspiration = c.inspiration;
        const auto g = Play("gesso", c.category, c.guesses);
        GiveWritingReward(*Player, g);
        const std::string what = std::to_string(c.category) + " " + c.guesses;
        EXPECT_EQ(Player->stress, c.wantStress) << what;
        EXPECT_EQ(Player->technicalskill, c.wantTechnical) << what;
        EXPECT_EQ(Player->socialskill, c.wantSocial) << what;
        EXPECT_EQ(Player->inspiration, c.wantInspiration) << what;
        EXPECT_EQ(Player->level, c.wantLevel) << what;
    }
}

} // namespace
