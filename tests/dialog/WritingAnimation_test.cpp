/*
 * Checks the typewriter text animation and the pop-up that carries a game object out and back,
 * both driven by the fixed-rate logic. Each test resets the framework and creates the fixed-rate
 * logic before building an animation, then sets Delta to choose how much of a tick each Manage
 * call covers.
 */
#include "WritingAnimation.h"

#include "FixedRateLogic.h"
#include "GOPopUp.h"
#include "Game.h"
#include "GameObject.h"

#include <gtest/gtest.h>

namespace {

class WritingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetFramework();
        Game->FixedRateLogic.Create();
    }
};

TEST_F(WritingTest, TypesOneCharacterPerPhaseUnderPartialTicks) {
    struct Case {
        float delta;
        int ticksPerChar; // 35 ms = 7 ticks
    };
    // With a Delta of 0.5 each Manage call covers half a tick, so the 7 ticks of one character
    // take 14 calls.
    for (const Case& c : {Case{1.0f, 7}, Case{0.5f, 14}}) {
        Delta = c.delta;
        auto w = TWritingAnimation::Create("Hello", 35, 1, nullptr, 0, 1);
        w->Start();
        // Start already shows the first character, so only four characters are left to type.
        EXPECT_EQ(w->textpos, 1);
        int ticks = 0;
        int done = 0;
        // The cap of 1000 calls ends the loop if Manage never reports the line finished.
        while (!done && ticks < 1000) {
            done = w->Manage();
            ++ticks;
        }
        EXPECT_EQ(done, 1);
        EXPECT_EQ(w->textpos, 5);
        // Four more characters after the first, one phase each.
        EXPECT_EQ(ticks, 4 * c.ticksPerChar) << "delta " << c.delta;
    }
}

TEST_F(WritingTest, LeadingSpaces) {
    struct Case {
        const char* text;
        int textpos;
    };
    // Start moves past leading spaces: three spaces and the 'w' give 4, and four spaces alone stop
    // at 3.
    const Case cases[] = {{"    ", 3}, {"   word", 4}, {"word", 1}};
    for (const auto& c : cases) {
        auto w = TWritingAnimation::Create(c.text, 35, 0, nullptr, 0, 1);
        w->Start();
        EXPECT_EQ(w->textpos, c.textpos) << '"' << c.text << '"';
    }
}

TEST_F(WritingTest, SkipToEndShowsTheLineAndStopsTheTimer) {
    Delta = 1.0f;
    auto w = TWritingAnimation::Create("A longer line", 35, 1, nullptr, 0, 0);
    w->Start();
    w->SkiptoEndofLine();
    EXPECT_EQ(w->textpos, w->textlength);
    // After the skip, Manage keeps returning 0, so no further phase ends.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(w->Manage(), 0);
}

TEST_F(WritingTest, PopUpReturnsHome) {
    Delta = 1.0f;
    auto go = TGameObject::Create(nullptr, 100, 200);
    for (int movetime : {500, 0}) {
        go->x = 100;
        go->y = 200;
        auto pop = TGOPopUp::Create(go, 300, 50, movetime, 200, 0, 0, 255, 255, 255);
        pop->Start();
        float furthest = 0;
        // The cap of 400 calls ends the loop if the pop-up never stops running.
        for (int i = 0; i < 400 && pop->running; ++i) {
            pop->Manage();
            furthest = std::max(furthest, go->x);
        }
        EXPECT_EQ(pop->running, 0);
        EXPECT_FLOAT_EQ(go->x, 100.0f);
        EXPECT_FLOAT_EQ(go->y, 200.0f);
        EXPECT_NEAR(go->Alpha, 0.0f, 0.02f);
        // With a move time of 0 there is no outward journey to measure, so only the return home
        // and the fade are checked.
        if (movetime > 0) {
            EXPECT_NEAR(furthest, 300.0f, 3.0f);
        }
    }
}

} // namespace
