/*
 * Checks TFastTally, a counter that walks from one value to another in steps made of repeated
 * ones, one step per interval, but only after Start. Manage advances it on each fixed-rate tick
 * and returns nonzero once it has arrived. Each test resets the framework and its fixed-rate logic
 * so that tick timing starts fresh.
 */
#include "FastTally.h"

#include "FixedRateLogic.h"
#include "Game.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class FastTallyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetFramework();
        Game->FixedRateLogic.Create();
        Delta = 1.0f;
    }

    // Every value the counter shows until it ends, and the ticks it took.
    static std::vector<int32_t> Run(int32_t from, int32_t to, int& ticks) {
        auto t = TFastTally::Create(from, to, 60);
        t->Start();
        std::vector<int32_t> values;
        ticks = 0;
        // The cap of 100000 ticks ends the loop if the counter never reports done. The tick that
        // finishes is counted too, and only changed values are kept.
        for (int done = 0; !done && ticks < 100000; ++ticks) {
            const int32_t before = t->value;
            done = t->Manage();
            if (t->value != before) values.push_back(t->value);
        }
        return values;
    }
};

TEST_F(FastTallyTest, StepsAreOnesAsLongAsTheDistanceLeft) {
    struct Case {
        int32_t dif;
        int64_t n;
        int32_t step;
    };
    const Case cases[] = {{537, 537, 111},
                          {93, 93, 11},
                          {5, 5, 1},
                          {10, 10, 1},
                          {0, 0, 0},
                          {1, 1, 1},
                          {101, 101, 111},
                          {100, 100, 11},
                          {-537, 537, -111},
                          {-1, 1, -1},
                          {99999, 99999, 11111}};
    for (const Case& c : cases) {
        auto t = TFastTally::Create(0, c.dif, 60);
        // BunchaOnes takes the distance as a magnitude and gives the step the tally's own sign:
        // for -537, n is 537 and the step is -111. An exact power of ten takes one one fewer, so
        // 100 gives 11 but 101 gives 111.
        EXPECT_EQ(t->BunchaOnes(c.n), c.step) << c.n;
        EXPECT_EQ(t->delta, c.step) << c.dif;
    }
}

TEST_F(FastTallyTest, CountsFromZeroTo537) {
    int ticks = 0;
    const auto values = Run(0, 537, ticks);
    std::vector<int32_t> expected = {111, 222, 333, 444};
    // From 444 the 93 left gives steps of 11 up to 532, where the 5 left gives steps of 1.
    for (int32_t v = 455; v <= 532; v += 11) expected.push_back(v);
    for (int32_t v = 533; v <= 537; ++v) expected.push_back(v);
    EXPECT_EQ(values, expected);
    // One step every 60 ms: 12 ticks of 5 ms.
    EXPECT_EQ(ticks, 12 * static_cast<int>(expected.size()));
}

TEST_F(FastTallyTest, OvershootsJustAboveAPowerOfTenAndStepsBack) {
    int ticks = 0;
    // The 105 left gives a step of 111, so the counter passes its target and comes back by -1.
    EXPECT_EQ(Run(0, 105, ticks), (std::vector<int32_t>{111, 110, 109, 108, 107, 106, 105}));
}

TEST_F(FastTallyTest, CountsDown) {
    int ticks = 0;
    const auto values = Run(300, 0, ticks);
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.front(), 189);
    EXPECT_EQ(values.back(), 0);
}

TEST_F(FastTallyTest, WaitsUntilStarted) {
    auto t = TFastTally::Create(0, 50, 60);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(t->Manage(), 0);
    EXPECT_EQ(t->value, 0);
}

} // namespace
