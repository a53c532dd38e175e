#include "Monkey.h"

#include "Automation.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

const std::vector<TClickTarget> kTargets = {
    {"PLAYGAME", 300, 200, 200, 40, 1},
    {"OPTIONS", 300, 260, 200, 40, 1},
    {"GREYED", 300, 320, 200, 40, 0},
    {"QUIT", 300, 380, 200, 40, 1},
};

std::vector<std::string> Play(uint32_t seed, int actions, bool paused = false) {
    TMonkey monkey(seed, actions, {"title", "main", "sleep"});
    std::vector<std::string> lines;
    for (;;) {
        const std::string line = monkey.Next(kTargets, "title", paused);
        if (line.empty()) break;
        lines.push_back(line);
    }
    return lines;
}

// A failing seed must replay its failure: the same seed on the same screens
// gives the same actions, and another seed different ones.
TEST(Monkey, SameSeedSameRunAndTheRunEndsAfterItsActions) {
    const auto a = Play(42, 3000);
    EXPECT_EQ(a.size(), 3000u);
    EXPECT_EQ(a, Play(42, 3000));
    EXPECT_NE(a, Play(43, 3000));
    // A shorter replay is the start of the longer run.
    const auto head = Play(42, 100);
    EXPECT_TRUE(std::equal(head.begin(), head.end(), a.begin()));
}

// Every generated line is a command the automation accepts, of every kind;
// clicks land on the screen, aimed at the active targets (the greyed-out
// button of the same size gets only the stray clicks anywhere).
TEST(Monkey, EveryLineIsAValidCommandOfEveryKind) {
    const auto lines = Play(7, 5000);
    std::string script;
    for (const auto& l : lines) script += l + "\n";
    TAutomation automation;
    std::string error;
    ASSERT_TRUE(automation.Load(script, error)) << error;

    std::map<std::string, int> verbs;
    int quitClicks = 0, targetClicks = 0, greyedClicks = 0, optionsClicks = 0;
    for (const auto& l : lines) {
        std::istringstream in(l);
        std::string verb;
        in >> verb;
        ++verbs[verb];
        if (verb != "click-at") continue;
        int x = -1, y = -1;
        in >> x >> y;
        ASSERT_TRUE(x >= 0 && x < 800 && y >= 0 && y < 600) << l;
        if (x >= 300 && x < 500 && y >= 320 && y < 360) ++greyedClicks;
        if (x >= 300 && x < 500 && y >= 260 && y < 300) ++optionsClicks;
        if (x >= 300 && x < 500 && y >= 380 && y < 420) ++quitClicks;
        if (x >= 300 && x < 500 && y >= 200 && y < 300) ++targetClicks;
    }
    for (const char* verb : {"click-at", "key", "type", "ticks", "goto"}) {
        EXPECT_GT(verbs[verb], 0) << verb;
    }
    // Buttons that end the program are pressed rarely, the others often.
    EXPECT_GT(targetClicks, 10 * quitClicks);
    EXPECT_GT(optionsClicks, 10 * greyedClicks);
}

// While paused no fade runs, so a jump would wait for ever: the monkey
// presses the pause key instead.
TEST(Monkey, NoJumpWhilePaused) {
    const auto lines = Play(9, 3000, true);
    int pauseKeys = 0;
    for (const auto& l : lines) {
        EXPECT_NE(l.rfind("goto ", 0), 0u) << l;
        if (l == "key P") ++pauseKeys;
    }
    EXPECT_GT(pauseKeys, 0);
}

TEST(Monkey, SummaryAndTrail) {
    TMonkey monkey(5, 40, {"title"});
    for (int i = 0; i < 20; ++i) monkey.Next(kTargets, "title", false);
    for (int i = 0; i < 30; ++i) monkey.Next({}, "main", false);
    EXPECT_EQ(monkey.ActionsPlayed(), 40);
    EXPECT_EQ(monkey.ScreensSeen(), (std::set<std::string>{"title", "main"}));
    ASSERT_EQ(monkey.Trail().size(), TMonkey::kTrailLength);
    EXPECT_EQ(monkey.Trail().back().rfind("40 [main] ", 0), 0u) << monkey.Trail().back();
    EXPECT_EQ(monkey.Summary().rfind("monkey seed 5: 40 actions, 2 screens (main title)", 0), 0u)
        << monkey.Summary();
}

// The automation asks its command source whenever the script has run out
// and ends the run on an empty line.
TEST(Monkey, AutomationPlaysGeneratedCommandsUntilTheSourceEnds) {
    TAutomation automation;
    std::string error;
    ASSERT_TRUE(automation.Load("", error));
    int asked = 0;
    automation.SetCommandSource([&]() -> std::string {
        ++asked;
        return asked <= 3 ? "expect a == 1" : "";
    });
    automation.AddDumpSection("a", [] { return nlohmann::json(1); });
    EXPECT_FALSE(automation.BeforeFrame());
    EXPECT_FALSE(automation.Failed()) << automation.Error();
    EXPECT_EQ(asked, 4);

    // A line the automation refuses fails the run with the reason.
    TAutomation bad;
    ASSERT_TRUE(bad.Load("", error));
    bad.SetCommandSource([] { return std::string("jump 3"); });
    EXPECT_FALSE(bad.BeforeFrame());
    EXPECT_TRUE(bad.Failed());
    EXPECT_NE(bad.Error().find("unknown command 'jump'"), std::string::npos) << bad.Error();
}

} // namespace
