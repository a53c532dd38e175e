/*
 * Holds the rules of the memory match apart from any drawing. Free functions deal the deck, set
 * the clock from health, map seconds left to inspiration and pick the token award. Start resets a
 * TMemoryMatchGame and fills it from those functions; after that the caller feeds it Click and
 * Update and reads the returned event bits. ApplyMemoryMatchResults reads the final state to build
 * the payment. The award counter force_b_reward is the one piece of state that outlives a single
 * game.
 */
#include "MemoryMatchGame.h"

#include "MiniGameRewards.h"
#include "Player.h"
#include "SimLog.h"
#include "platform/Platform.h"

#include <algorithm>
#include <cstdio>

// Changed only by DetermineTokenBonus, which Start calls by reference, so the count carries from
// one game to the next.
int32_t force_b_reward = 0;

namespace {

// The turn reaches the motif when frame 6 of 13 is due.
bool AtFaceFrame(int ms) {
    // Integer form of ms >= 6 * 600 / 13, so the face frame is reached at 277 ms (277 * 13 = 3601
    // >= 3600).
    return ms * kCardFrames >= kCardFaceFrame * kCardFlipMs;
}

} // namespace

// Rejection sampling: a motif already dealt twice is drawn again. Twenty cards over ten motifs
// therefore give each motif exactly two cards, and a free motif always remains, so the loop ends.
std::array<int, kMemoryCards> DealMemoryDeck(int level) {
    std::array<int, kMemoryCards> deck{};
    std::array<int, kMemoryPairs> tally{};
    for (int i = 0; i < kMemoryCards; ++i) {
        int m = 0;
        do {
            m = platform::Rand(0, kMemoryPairs - 1);
        } while (tally[m] >= 2);
        ++tally[m];
        deck[i] = m;
    }
    // Substitution runs after the deal on every card, so both cards of a pair change together. For
    // example, at level 5 the motifs 3, 0 and 5 become 10, 13 and 12.
    for (int& m : deck) {
        if (level >= 3 && m == 3)
            m = 10;
        else if (level >= 5 && m == 0)
            m = 13;
        else if (level >= 5 && m == 5)
            m = 12;
        else if (level >= 8 && m == 1)
            m = 11;
        else if (level >= 8 && m == 4)
            m = 14;
    }
    return deck;
}

// Health 80 gives 45 seconds, 60 gives 35, and 45 or less gives 25.
int MemoryMatchSeconds(int health) {
    if (health > 75) return 45;
    if (health > 45) return 35;
    return 25;
}

// The first row whose bound is at least s supplies the value. For example, s = 7 passes 1, 2, 3, 4
// and 6 and stops at {9, 6}, giving 6; s = 46 gives 15.
int MemoryMatchInspiration(int s, int current) {
    if (s <= 0) return current;
    static const int kUpTo[][2] = {{1, 1},   {2, 2},   {3, 3},   {4, 4},   {6, 5},
                                   {9, 6},   {10, 7},  {13, 8},  {15, 9},  {17, 10},
                                   {21, 11}, {24, 12}, {27, 13}, {30, 14}, {46, 15}};
    for (const auto& row : kUpTo) {
        if (s <= row[0]) return row[1];
    }
    // The clock never starts above 45 seconds; more is not in the table.
    return current;
}

// Levels 1 and 2 always give grade C. Levels 3 to 10 give grade B on a roll above 50, and
// otherwise grade C with as many tokens as the level. Any other level gets grade 0 unless the
// counter forces a B.
TTokenBonus DetermineTokenBonus(int level, int r, int32_t& forceB) {
    TTokenBonus b;
    if (level == 1) {
        b = {GRADE_C, 1};
    } else if (level == 2) {
        b = {GRADE_C, 2};
    } else if (level >= 3 && level <= 10) {
        const int bTokens = level <= 5 ? 1 : level <= 8 ? 2 : 3;
        if (r > 50) {
            b = {GRADE_B, bTokens};
            forceB = 0;
        } else {
            b = {GRADE_C, level};
        }
    }
    // Above level 5 the counter either forces the grade-B award once it reaches 10, resetting to
    // 0, or grows by one.
    if (level > 5) {
        if (forceB == 10) {
            b = {GRADE_B, 1};
            forceB = 0;
        } else {
            forceB += 1;
        }
    }
    return b;
}

int TCard::Frame() const {
    switch (flipstate) {
    case 1:
        // Integer division over the 600 ms strip, capped at the face frame while the card turns
        // up.
        return std::min(kCardFaceFrame, animMs * kCardFrames / kCardFlipMs);
    case 2:
        return kCardFaceFrame;
    case 3:
        // A turn down starts at 276 ms (3600 / 13), which computes to frame 5 and climbs to frame
        // 12 before 600 ms.
        return std::min(kCardFrames - 1, animMs * kCardFrames / kCardFlipMs);
    default:
        return 0;
    }
}

std::string TMemoryMatchGame::MotifName(int motif) {
    char name[16];
    // Motif 0 gives "mm01" and motif 14 gives "mm15".
    std::snprintf(name, sizeof name, "mm%02d", motif + 1);
    return name;
}

void TMemoryMatchGame::Start(int level, int health, int roll) {
    *this = TMemoryMatchGame{};
    const auto deck = DealMemoryDeck(level);
    for (int i = 0; i < kMemoryCards; ++i) card[i].motif = deck[i];
    time = MemoryMatchSeconds(health);
    const TTokenBonus bonus = DetermineTokenBonus(level, roll, force_b_reward);
    // The grade goes into both be and rewardgiven; picswon holds the token count.
    be = rewardgiven = static_cast<uint16_t>(bonus.grade);
    picswon = static_cast<uint16_t>(bonus.tokens);
}

unsigned TMemoryMatchGame::Click(int i) {
    if (phase != Play || pausecards || i < 0 || i >= kMemoryCards) return 0;
    // The totalflipped guard refuses a third card until Update settles the current pair.
    if (!card[i].Clickable() || totalflipped >= 2) return 0;
    card[i].flipstate = 1;
    card[i].animMs = 0;
    ++totalflipped;
    return EvFlip;
}

unsigned TMemoryMatchGame::Update(int ms) {
    unsigned ev = 0;
    // The intro only counts time and does not animate or time cards.
    if (phase == Intro) {
        phaseMs += ms;
        if (phaseMs >= kIntroMs) {
            phase = Play;
            phaseMs = 0;
        }
        return ev;
    }
    for (int i = 0; i < kMemoryCards; ++i) {
        TCard& c = card[i];
        if (c.fading) {
            c.alpha -= static_cast<float>(ms) / kFadeMs;
            if (c.alpha <= 0) {
                c.alpha = 0;
                c.fading = false;
                c.gone = true;
            }
        }
        if (c.flipstate == 3) {
            c.animMs += ms;
            if (c.animMs >= kCardFlipMs) {
                c.flipstate = 0;
                c.animMs = 0;
            }
        }
        // Only a card turning up can complete a pick. The first to reach its face frame becomes p1
        // and the next becomes p2.
        if (c.flipstate != 1) continue;
        c.animMs += ms;
        if (!AtFaceFrame(c.animMs)) continue;
        c.flipstate = 2;
        if (p1 < 0) {
            p1 = i;
            continue;
        }
        p2 = i;
        if (card[p1].motif != card[p2].motif) {
            SimLog.Write("No match!");
            for (int p : {p1, p2}) {
                card[p].flipstate = 3;
                // A mismatched card starts turning down from the face frame's offset, not from
                // zero.
                card[p].animMs = kCardFaceFrame * kCardFlipMs / kCardFrames;
            }
            ev |= EvMismatch;
        } else {
            ++matchesmade;
            ++score;
            card[p1].fading = card[p2].fading = true;
            ev |= EvMatch;
        }
        // Clearing the picks and the flip count lets Click accept the next pair.
        p1 = p2 = -1;
        totalflipped = 0;
        if (matchesmade == kMemoryPairs && phase == Play) {
            SimLog.Write("TMemoryMatchScreen.Logic(): Match over, preparing game results.");
            phase = WinSign;
            phaseMs = 0;
            ev |= EvWin;
        }
    }
    if (phase == Play) {
        timerMs += ms;
        // Whole seconds are taken from timerMs. Time-up fires only when a decrement would go below
        // zero, so 0 stays on the clock for a full second.
        while (timerMs >= 1000 && phase == Play) {
            timerMs -= 1000;
            time -= 1;
            if (time < 0) {
                time = 0;
                pausecards = 1;
                phase = TimeUpSign;
                phaseMs = 0;
                ev |= EvTimeUp;
            }
        }
    } else if (phase == WinSign || phase == TimeUpSign) {
        phaseMs += ms;
        if (phaseMs >= kSignMs) {
            // A time-up passes 0, which keeps the current inspiration.
            InspireReward = MemoryMatchInspiration(phase == WinSign ? time : 0, InspireReward);
            phase = Finished;
            ev |= EvFinish;
        }
    }
    return ev;
}

std::string MemoryMatchFinishPicture(int rewardgiven, bool timeUp) {
    // Time-up comes first, whatever the grade.
    if (timeUp) return "finish01";
    switch (rewardgiven) {
    case GRADE_C:
        return "matching_outro_C";
    case GRADE_B:
        return "matching_outro_B";
    case GRADE_A:
        return "matching_outro_A";
    default:
        return "finish02";
    }
}

// The quit flag and the counts go to PayMemoryMatch, whose return value, the token item name or
// empty, is passed on.
std::string ApplyMemoryMatchResults(TPlayer& player, const TMemoryMatchGame& game) {
    TMemoryMatchPay pay;
    pay.points = game.score;
    pay.inspiration = game.InspireReward;
    pay.quit = game.didquit != 0;
    // Only a finished, graded board pays tokens.
    if (game.be != 0 && game.matchesmade == kMemoryPairs) {
        pay.tokenItem = game.be == GRADE_B ? "Token - B Grade" : "Token - C Grade";
        pay.tokens = game.picswon;
    }
    return PayMemoryMatch(player, pay);
}
