#include "platform/SeededTwister.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The game's rolls must stay those of the standard engine: every draw
// across several twists, after a new seed and after a repeated one (which
// restores the kept state), through the distributions the game uses.
TEST(SeededTwisterTest, DrawsWhatTheStandardEngineDrawsForEverySeedSequence) {
    const uint32_t seeds[] = {1, 0, 5489, 1000, 1000, 123456789, 0xFFFFFFFFu, 1000, 1, 1};
    platform::SeededTwister twister;
    std::mt19937 standard;
    for (const uint32_t seed : seeds) {
        twister.seed(seed);
        standard.seed(seed);
        for (int i = 0; i < 1500; ++i) ASSERT_EQ(twister(), standard()) << "seed " << seed;
        for (int i = 0; i < 200; ++i) {
            std::uniform_int_distribution<int> dice(1 + i % 3, 100 + i);
            ASSERT_EQ(dice(twister), dice(standard)) << "seed " << seed;
            std::uniform_real_distribution<double> unit(0.0, 1.0);
            ASSERT_EQ(unit(twister), unit(standard)) << "seed " << seed;
        }
    }
}

TEST(SeededTwisterTest, StartsLikeTheStandardEngine) {
    platform::SeededTwister unseeded;
    std::mt19937 standard;
    EXPECT_EQ(unseeded(), standard());
    platform::SeededTwister one{1};
    std::mt19937 standardOne{1};
    EXPECT_EQ(one(), standardOne());
}

} // namespace
