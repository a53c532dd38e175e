#include "CraftGameScreen.h"

#include "FixedRateLogic.h"
#include "Game.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class CraftHandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetFramework();
        Game->FixedRateLogic.Create();
        Game->FixedRateLogic.MS = 5;
        Delta = 1.0f;
    }
    // The frame shown at each of `ticks` ticks.
    std::vector<int> Frames(int ticks) {
        std::vector<int> frames;
        for (int t = 0; t < ticks; ++t) {
            frames.push_back(screen.HandsFrame());
            screen.ManageCraftingAnimation();
        }
        return frames;
    }
    TCraftGameScreen screen;
};

// The hands rest until a move; then they snip through frames 1-5, 100 ms
// (20 ticks) a frame, for one second, and rest again.
TEST_F(CraftHandsTest, AMoveSetsTheHandsSnippingForOneSecond) {
    EXPECT_EQ(Frames(50), std::vector<int>(50, 0));
    screen.StartCraftingAnimation();
    const std::vector<int> frames = Frames(260);
    const int expected[] = {1, 2, 3, 4, 5, 1, 2, 3, 4, 5};
    for (int step = 0; step < 10; ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(frames[static_cast<size_t>(step * 20)], expected[step]);
        EXPECT_EQ(frames[static_cast<size_t>(step * 20 + 19)], expected[step]);
    }
    EXPECT_EQ(frames[200], 0);
    EXPECT_EQ(frames[259], 0);
    EXPECT_FALSE(screen.Crafting());
}

// A move while snipping starts the second afresh; partial ticks count
// by their length.
TEST_F(CraftHandsTest, AnotherMoveStartsTheSnippingAfresh) {
    screen.StartCraftingAnimation();
    Frames(150);
    screen.StartCraftingAnimation();
    EXPECT_EQ(screen.HandsFrame(), 1);
    EXPECT_EQ(Frames(199).back(), 5);
    EXPECT_TRUE(screen.Crafting());
    Delta = 0.5f;
    Frames(2);
    EXPECT_FALSE(screen.Crafting());
    EXPECT_EQ(screen.HandsFrame(), 0);
}

} // namespace
