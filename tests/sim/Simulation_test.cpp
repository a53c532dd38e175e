#include "Simulation.h"

#include "Player.h"
#include "SimData.h"

#include "ContentData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Simulate(int days, uint32_t seed, int* status = nullptr) {
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    const int rc = RunSimulation(days, seed, out);
    std::fclose(out);
    std::string text(buffer, size);
    std::free(buffer);
    if (status) *status = rc;
    ResetSim();
    ResetContent();
    return text;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

int Field(const std::string& line, const std::string& key) {
    const auto at = line.find(" " + key + " ");
    if (at == std::string::npos) return -1;
    return std::atoi(line.c_str() + at + key.size() + 2);
}

// The sanitizers slow the simulation down several times over, and a shared
// machine more; the budget still catches a simulation gone quadratic.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kSimulationBudgetMs = 10000;
#else
constexpr long kSimulationBudgetMs = 1000;
#endif

} // namespace

TEST(Simulation, SixtyDaysRunQuicklyAndMoneyGrowsWithWork) {
    const auto start = std::chrono::steady_clock::now();
    int rc = -1;
    const auto lines = Lines(Simulate(60, 1, &rc));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(rc, 0);
    ASSERT_EQ(lines.size(), 60u);
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count(),
              kSimulationBudgetMs);
    EXPECT_EQ(lines.front().rfind("day   1 Sunday", 0), 0u) << lines.front();
    const int money10 = Field(lines[9], "money");
    const int money30 = Field(lines[29], "money");
    const int money60 = Field(lines[59], "money");
    EXPECT_GT(money10, 0);
    EXPECT_GT(money30, money10);
    EXPECT_GT(money60, money30);
    // The last line's running total of finished tasks explains the money.
    EXPECT_GT(Field(lines[59], "(total"), 20);
    // Working never wears her down to nothing.
    for (const auto& line : lines) EXPECT_GT(Field(line, "health"), 0) << line;
}

TEST(Simulation, SameSeedRepeatsAndSeedsDiffer) {
    const std::string a = Simulate(20, 7);
    const std::string b = Simulate(20, 7);
    EXPECT_EQ(a, b);
    bool anyDiffers = false;
    for (uint32_t seed : {1u, 2u, 3u}) anyDiffers = anyDiffers || Simulate(20, seed) != a;
    EXPECT_TRUE(anyDiffers);
}

// The stand-in story is balanced to be won within 150 days by the policy
// of the balancing run, playing the game's own rules.
TEST(Simulation, TheStandInStoryIsWonWithin150Days) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        const auto lines = Lines(Simulate(150, seed));
        ASSERT_EQ(lines.size(), 150u);
        int day = 0;
        for (std::size_t i = 0; i < lines.size() && day == 0; ++i) {
            if (Field(lines[i], "money") >= WINNING_AMOUNT) day = static_cast<int>(i) + 1;
        }
        EXPECT_GT(day, 0) << "seed " << seed << ": " << lines.back();
    }
}

TEST(Simulation, ZeroDaysPrintsNothing) {
    int rc = -1;
    EXPECT_EQ(Simulate(0, 1, &rc), "");
    EXPECT_EQ(rc, 0);
}
