/*
 * Holds the writing game's rules apart from drawing. TWordBoard lays a word over the eleven cells
 * and tracks which tiles are revealed. TWritingGame::Start loads a word and resets the score. Each
 * GuessLetter marks the letter used and flips matching tiles. On the last tile or the last try, it
 * fixes StressReduction and BonusPoints and moves to Results, which GiveWritingReward then pays.
 */
#include "WritingGame.h"

#include "MiniGameRewards.h"
#include "Player.h"

#include <algorithm>
#include <cctype>

const std::array<const char*, 20> WritingWordList = {
    "acrylic",  "stanza",   "mortgage",    "sidewalk",    "exhibit", "screentone", "hot dogs",
    "souvenir", "terrazzo", "gesso",       "illustrator", "hemline", "research",   "sketching",
    "doodling", "line art", "stylization", "paintbrush",  "pattern", "accessories"};

namespace {

char Upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool IsLetter(char upper) {
    return upper >= 'A' && upper <= 'Z';
}

} // namespace

void TWordBoard::AddWord(const std::string& word) {
    Word = word;
    Tiles.clear();
    totalflippedletters = 0;
    for (char c : word) Tiles.push_back({Upper(c), 0, 0});
    totalletters = static_cast<int>(Tiles.size());
    const int pad = FindPadding();
    for (int i = 0; i < totalletters; ++i) {
        Tiles[i].pos = pad + i;
        // Characters other than A-Z, such as the space in "hot dogs", start revealed so AllFlipped
        // can succeed, but they are not added to totalflippedletters.
        if (!IsLetter(Tiles[i].letter)) Tiles[i].isflipped = 1;
    }
}

int TWordBoard::CorrectGuess(char letter) const {
    const char u = Upper(letter);
    return std::any_of(Tiles.begin(), Tiles.end(),
                       [u](const TLetterTile& t) { return t.letter == u; })
               ? 1
               : 0;
}

int TWordBoard::FlipTiles(char letter) {
    const char u = Upper(letter);
    int flipped = 0;
    for (auto& t : Tiles) {
        if (t.letter == u && !t.isflipped) {
            t.isflipped = 1;
            ++flipped;
        }
    }
    totalflippedletters += flipped;
    return flipped;
}

int TWordBoard::AllFlipped() const {
    return std::all_of(Tiles.begin(), Tiles.end(),
                       [](const TLetterTile& t) { return t.isflipped != 0; })
               ? 1
               : 0;
}

int TWordBoard::FindPadding() const {
    // A word longer than the board gets no padding rather than a negative one.
    const int spare = std::max(kLetterCells - totalletters, 0);
    // An odd number of spare cells puts the extra blank on the left. "acrylic" has 7 letters, so
    // spare is 4 and padding 2. "hot dogs" has 8, so spare is 3 and padding 2. "stylization" fills
    // all 11 cells with padding 0.
    return (spare + 1) / 2;
}

std::array<int, kLetterCells> TWordBoard::CellFrames() const {
    std::array<int, kLetterCells> frames{};
    frames.fill(kCellBlank);
    // A flipped letter shows its own frame, 'A' being 65 - 63 = 2, and an unflipped letter shows
    // the hidden frame.
    for (const auto& t : Tiles) {
        // Tiles past the last cell, which a word over eleven characters would have, are left out
        // of the strip.
        if (t.pos < 0 || t.pos >= kLetterCells) continue;
        if (!IsLetter(t.letter))
            frames[t.pos] = kCellBlank;
        else
            frames[t.pos] = t.isflipped ? LetterFrame(t.letter) : kCellHidden;
    }
    return frames;
}

void TWritingGame::Start(const std::string& word, int topic) {
    category = std::clamp(topic, 0, 2);
    WordBoard.AddWord(word);
    GamePhase = Guessing;
    totaltries = kWritingTries;
    // 10 is what a game pays if it reaches Results by neither a win nor a loss, as when the screen
    // ends it on a quit.
    StressReduction = 10;
    BonusPoints = 0;
    didquit = 0;
    used.fill(0);
}

TWritingGame::Guess TWritingGame::GuessLetter(char letter) {
    const char u = Upper(letter);
    // used is indexed by letter with 'A' at 0. A rejected guess returns here before it can cost a
    // try.
    if (GamePhase != Guessing || !IsLetter(u) || used[u - 'A']) return Ignored;
    used[u - 'A'] = 1;
    if (WordBoard.CorrectGuess(u)) {
        WordBoard.FlipTiles(u);
        if (WordBoard.AllFlipped()) {
            static constexpr int kPerTry[] = {3, 1, 5};
            // The bonus is tries left times the topic's rate. Winning with 3 tries left pays 9 on
            // Technical Skill, 3 on Social Skill and 15 on Inspiration.
            BonusPoints = totaltries * kPerTry[category];
            StressReduction = 35;
            GamePhase = Results;
        }
        return Right;
    }
    totaltries = std::max(totaltries - 1, 0);
    if (totaltries == 0) {
        // A loss earns 5 per revealed tile, at most 35, so 4 tiles shown gives 20. A letter counts
        // once per tile, so guessing G in "mortgage" adds 2.
        StressReduction = std::min(5 * WordBoard.totalflippedletters, 35);
        BonusPoints = 0;
        GamePhase = Results;
    }
    return Wrong;
}

bool TWritingGame::Used(char letter) const {
    const char u = Upper(letter);
    return IsLetter(u) && used[u - 'A'] != 0;
}

const char* TWritingGame::Subject() const {
    static constexpr const char* kSubjects[] = {"Technical Skill", "Social Skill", "Inspiration"};
    return kSubjects[std::clamp(category, 0, 2)];
}

std::string TWritingGame::Guesses() const {
    std::string s;
    for (int i = 0; i < 26; ++i)
        if (used[i]) s += static_cast<char>('A' + i);
    return s;
}

void GiveWritingReward(TPlayer& player, const TWritingGame& game) {
    PayWritingGame(player, game.category, game.BonusPoints, game.StressReduction);
}
