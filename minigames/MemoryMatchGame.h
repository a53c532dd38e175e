#pragma once

#include "MiniGameRewards.h"

#include <array>
#include <cstdint>
#include <string>

class TPlayer;

// Token grades of the memory match.
constexpr int GRADE_C = 1;
constexpr int GRADE_B = 2;
constexpr int GRADE_A = 3;

constexpr int kMemoryCards = 20;
constexpr int kMemoryPairs = 10;
// Motif strips: 13 frames over 600 ms, the motif fully shown at frame 6.
constexpr int kCardFrames = 13;
constexpr int kCardFlipMs = 600;
constexpr int kCardFaceFrame = 6;

// The motif index (0-14, 10 and up the hard set) of each of the twenty
// cards, dealt with the program's generator: ten pairs of the normal set,
// with the substitutions of the player's technical level applied to both
// cards of a pair.
std::array<int, kMemoryCards> DealMemoryDeck(int level);
// Seconds on the clock by health.
int MemoryMatchSeconds(int health);
// Inspiration for finishing with secondsLeft; current is kept for 0 or less.
int MemoryMatchInspiration(int secondsLeft, int current);

// The token award of a game: its grade (0 none) and number of tokens.
struct TTokenBonus {
    int grade = 0;
    int tokens = 0;
};
// The award for a technical level and a roll r of 1-100; forceB counts the
// games since the last grade-B award and forces one after ten.
TTokenBonus DetermineTokenBonus(int level, int r, int32_t& forceB);

// One card on the desk.
struct TCard {
    int motif = 0;
    // 0 face down, 1 turning up, 2 face up, 3 turning down.
    uint16_t flipstate = 0;
    // Milliseconds into the running turn.
    int animMs = 0;
    // Part of a found pair: fading out, then gone.
    bool fading = false;
    bool gone = false;
    float alpha = 1.0f;

    // The strip frame to draw.
    int Frame() const;
    bool Clickable() const { return flipstate == 0 && !gone && !fading; }
};

// The rules of one memory match, without pictures: the deck, the two picks,
// the clock and the end of the game. The screen feeds it clicks and elapsed
// milliseconds and plays the sounds and faces of the events it reports.
class TMemoryMatchGame {
public:
    enum Phase { Intro, Play, WinSign, TimeUpSign, Finished };
    // Events reported by Update and Click.
    enum : unsigned {
        EvFlip = 1,
        EvMatch = 2,
        EvMismatch = 4,
        EvWin = 8,
        EvTimeUp = 16,
        EvFinish = 32
    };
    static constexpr int kIntroMs = 2000;
    static constexpr int kSignMs = 3000;
    static constexpr int kFadeMs = 500;

    std::array<TCard, kMemoryCards> card{};
    Phase phase = Intro;
    int phaseMs = 0;
    int32_t time = 0;
    int timerMs = 0;
    uint16_t score = 0;
    uint16_t matchesmade = 0;
    int p1 = -1, p2 = -1;
    uint16_t totalflipped = 0;
    uint16_t pausecards = 0;
    int32_t InspireReward = 0;
    uint8_t didquit = 0;
    uint16_t be = 0;
    uint16_t rewardgiven = 0;
    uint16_t picswon = 0;

    // A new game for a player of that level and health.
    void Start(int level, int health, int roll);
    // Starts turning card i up when it may be turned now; EvFlip when it did.
    unsigned Click(int i);
    // Advances animations and the clock by ms (nothing while paused).
    unsigned Update(int ms);
    static std::string MotifName(int motif);
};

// The picture of the finish box: the grade's outro for a finished board,
// "finish01" after a time-up, and "finish02" for a grade outside the table
// (a damaged save), so that every finish box has its OK button and closes.
std::string MemoryMatchFinishPicture(int rewardgiven, bool timeUp);

// What leaving the game pays the player: the technical points of the pairs
// found, the inspiration unless she quit, the tokens of a finished board.
// Returns the token item's name when tokens were given, else empty.
std::string ApplyMemoryMatchResults(TPlayer& player, const TMemoryMatchGame& game);

// Games since the last grade-B award; kept across games.
extern int32_t force_b_reward;
