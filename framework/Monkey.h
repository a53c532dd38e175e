#pragma once

#include "ClickTarget.h"

#include <cstdint>
#include <deque>
#include <random>
#include <set>
#include <string>
#include <vector>

// Random input for soak runs: clicks on what the screen offers and anywhere
// else, keys, typed text, pauses and jumps to any screen, as script command
// lines for the automation to play. The same seed on the same game makes
// the same run, so a failing seed replays its failure.
class TMonkey {
public:
    TMonkey(uint32_t seed, int actions, std::vector<std::string> screens);

    // The next command line given what can be clicked now, the current
    // screen's script name and whether the game is paused; empty once every
    // action has been played.
    std::string Next(const std::vector<TClickTarget>& targets, const std::string& screen,
                     bool paused);

    uint32_t Seed() const { return seed_; }
    int ActionsPlayed() const { return played_; }
    const std::set<std::string>& ScreensSeen() const { return seen_; }
    // The last commands played, oldest first, each with the screen it was
    // played on.
    const std::deque<std::string>& Trail() const { return trail_; }
    // One line: seed, actions and the screens seen.
    std::string Summary() const;

    // How many of the last commands the trail keeps.
    static constexpr size_t kTrailLength = 16;

private:
    int Below(int n);
    std::string RandomText();
    std::string Pick(const std::vector<TClickTarget>& targets);

    uint32_t seed_;
    int actions_;
    int played_ = 0;
    std::vector<std::string> screens_;
    std::mt19937 rng_;
    std::set<std::string> seen_;
    std::deque<std::string> trail_;
};
