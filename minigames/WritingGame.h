#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TPlayer;

// Cells of the writing board and wrong letters allowed.
constexpr int kLetterCells = 11;
constexpr int kWritingTries = 5;
// The words the game draws from, the same for every topic.
extern const std::array<const char*, 20> WritingWordList;

// Frames of the letter strip: a blank cell, a hidden letter, then A-Z.
constexpr int kCellBlank = 0;
constexpr int kCellHidden = 1;
constexpr int LetterFrame(char upper) {
    return upper - 63;
}

// One character of the word on the board.
struct TLetterTile {
    char letter = ' ';
    uint8_t isflipped = 0;
    int pos = 0;
};

// The hidden word: its tiles in order and how many guesses have revealed.
class TWordBoard {
public:
    std::string Word;
    std::vector<TLetterTile> Tiles;
    int totalletters = 0;
    int totalflippedletters = 0;

    // Lays the word out upper-cased, centred on the eleven cells; a blank
    // is shown from the start and is not counted as guessed.
    void AddWord(const std::string& word);
    int CorrectGuess(char letter) const;
    // Reveals every tile holding the letter; returns how many were newly
    // revealed.
    int FlipTiles(char letter);
    int AllFlipped() const;
    // Blank cells left of the word.
    int FindPadding() const;
    // The strip frame of each of the eleven cells.
    std::array<int, kLetterCells> CellFrames() const;
};

// The writing game's rules without pictures: guesses, tries, and what the
// end of the game is worth.
class TWritingGame {
public:
    enum Phase : int { Idle = 0, Guessing = 1, Results = 2 };
    enum Guess : int { Ignored = 0, Right = 1, Wrong = 2 };

    TWordBoard WordBoard;
    int category = 0;
    int GamePhase = Idle;
    int totaltries = kWritingTries;
    int StressReduction = 10;
    int BonusPoints = 0;
    uint8_t didquit = 0;
    // The letters guessed so far, from the buttons or the keyboard alike.
    std::array<uint8_t, 26> used{};

    void Start(const std::string& word, int topic);
    // One guess of a letter (either case). A letter already guessed, a
    // character that is not a letter, or a guess while no game runs is
    // ignored and costs nothing.
    Guess GuessLetter(char letter);
    bool Used(char letter) const;
    bool Won() const { return GamePhase == Results && totaltries > 0; }
    // "Technical Skill", "Social Skill" or "Inspiration".
    const char* Subject() const;
    // The guesses so far as letters, in alphabetical order.
    std::string Guesses() const;
};

// What leaving pays: less stress, and the bonus on the topic's statistic
// within its maximum (the level recalculated for the two skills).
void GiveWritingReward(TPlayer& player, const TWritingGame& game);
