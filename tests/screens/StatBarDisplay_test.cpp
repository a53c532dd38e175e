/*
 * Checks the stat bar display, which compares a player's figures before and after a change and
 * animates six bars through numbered steps. Setup takes both players and a tick length and fills
 * in each bar's kind, fill, support and rate, along with the level and overspill flags. Start
 * begins the run. Tick and Advance then move it on and return event bits; a press sends it
 * straight to the slide-out. The helpers build players from six figures and record each step
 * entered with the phase it began on, so a whole run can be compared with an expected list.
 */
#include "StatBarDisplay.h"

#include "Player.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Bars = TStatBarDisplay;

// Players with every figure as a new game has it, one or more changed.
TPlayer Figures(int32_t tech, int32_t social, int32_t health, int32_t stress, int32_t inspire,
                int32_t renown) {
    TPlayer p;
    p.technicalskill = tech;
    p.socialskill = social;
    p.Health = health;
    p.stress = stress;
    p.inspiration = inspire;
    p.renown = renown;
    // Every maximum is 100, so a health of 80 or a stress of 40 in the cases below shows as a fill
    // of 0.8 or 0.4.
    p.maxhealth = p.maxstress = p.maxinspiration = 100;
    return p;
}

// Collects what one run of the display produced, so it can be compared with the expected steps,
// events and final phase.
struct BarRun {
    // (phase, step entered) for every change of step.
    std::vector<std::pair<int, int>> steps;
    // Every event bit that Tick returned during the run, ORed together, so a test can ask whether
    // an event happened at least once.
    unsigned events = 0;
    // The phase counter when the display stopped running; a run with no overspill step ends at
    // 561.
    int phases = 0;
};

// Runs a started display tick by tick until it hides, noting its steps.
BarRun RunToEnd(Bars& d, int pressAtPhase = -1) {
    BarRun r;
    // Starts from the step the display is already on, so only real changes are recorded.
    int last = d.onmove;
    // The 2000-tick cap ends the loop even if the display never stops; full runs here take at most
    // 661 ticks.
    for (int i = 0; i < 2000 && d.Running(); ++i) {
        // A press is passed only on the tick whose phase equals pressAtPhase.
        r.events |= d.Tick(d.phase == pressAtPhase);
        if (d.onmove != last) {
            r.steps.emplace_back(d.phase, d.onmove);
            last = d.onmove;
        }
    }
    r.phases = d.phase;
    return r;
}

TEST(StatBarDisplayTest, StartingBarsByChange) {
    struct Case {
        const char* what;
        int index;
        TPlayer before, after;
        Bars::Support kind;
        float fill, support;
        bool fillGrows;
    };
    // In these cases each 100 tech points fill the bar once: 150 shows 0.5, 170 shows 0.7, 120
    // shows 0.2, and 230 fills it to 1.0 and levels up.
    const TPlayer base = Figures(150, 15, 80, 40, 50, 15);
    // The fill always holds the lower value and the support the higher; a better change is YELLOW
    // and a worse one RED, so a stress rise is red and a stress fall yellow.
    const Case cases[] = {
        {"tech rose", Bars::TECH, base, Figures(170, 15, 80, 40, 50, 15), Bars::YELLOW, 0.5f, 0.7f,
         true},
        {"tech fell", Bars::TECH, base, Figures(120, 15, 80, 40, 50, 15), Bars::RED, 0.2f, 0.5f,
         false},
        {"tech level up", Bars::TECH, base, Figures(230, 15, 80, 40, 50, 15), Bars::YELLOW, 0.5f,
         1.0f, true},
        {"stress up", Bars::STRESS, base, Figures(150, 15, 80, 90, 50, 15), Bars::RED, 0.4f, 0.9f,
         true},
        {"stress down", Bars::STRESS, base, Figures(150, 15, 80, 10, 50, 15), Bars::YELLOW, 0.1f,
         0.4f, false},
        {"health to 0", Bars::HEALTH, base, Figures(150, 15, 0, 40, 50, 15), Bars::RED, 0.0f, 0.8f,
         false},
        {"inspiration from 0", Bars::INSPIRE, Figures(150, 15, 80, 40, 0, 15), base, Bars::YELLOW,
         0.0f, 0.5f, true},
        {"renown down a level", Bars::RENOWN, Figures(150, 15, 80, 40, 50, 31),
         Figures(150, 15, 80, 40, 50, 29), Bars::RED, 0.0f, 0.1f, false},
        {"social unchanged", Bars::SOCIAL, base, base, Bars::NONE, 0.5f, 0.0f, false},
        {"tech unchanged at level 10", Bars::TECH, Figures(1000, 15, 80, 40, 50, 15),
         Figures(1000, 15, 80, 40, 50, 15), Bars::NONE, 1.0f, 0.0f, false},
    };
    // Each case gets a fresh display with a tick length of 5, so no state carries from one case to
    // the next.
    for (const Case& c : cases) {
        Bars d;
        d.Setup(c.before, c.after, 5);
        const auto& bar = d.bars[static_cast<size_t>(c.index)];
        EXPECT_EQ(bar.kind, c.kind) << c.what;
        EXPECT_NEAR(bar.fill, c.fill, 1e-5) << c.what;
        EXPECT_NEAR(bar.support, c.support, 1e-5) << c.what;
        if (c.kind != Bars::NONE) {
            // The moving part reaches the other in the hundred ticks of the
            // scaling step.
            const float distance = c.fillGrows ? bar.support - bar.fill : bar.fill - bar.support;
            // For tech rose the gap is 0.7 - 0.5 = 0.2, so the rate must be 0.002 per tick.
            EXPECT_NEAR(bar.rate * 100, distance, 1e-5) << c.what;
        }
    }
}

TEST(StatBarDisplayTest, StepLengthsFromTheTickLength) {
    Bars d;
    d.Setup(Figures(150, 15, 80, 40, 50, 15), Figures(160, 15, 80, 40, 50, 15), 5);
    // With a tick length of 5 the pause, movement[1], lasts 160 ticks and every other step lasts
    // 100, which gives the phases 101, 261, 361, 461 and 561 checked below.
    EXPECT_EQ(d.movement, (std::array<uint16_t, 6>{100, 160, 100, 100, 100, 100}));
    d.Setup(Figures(150, 15, 80, 40, 50, 15), Figures(160, 15, 80, 40, 50, 15), 0);
    // A zero tick length still gives a first step of 10 ticks, not zero.
    EXPECT_EQ(d.movement[0], 10);
}

// The step sequences: slide in, pause, scale, (overspill), reverse, slide
// out; 561 ticks, or 661 with an overspill.
TEST(StatBarDisplayTest, StepSequencesWithAndWithoutALevelChange) {
    struct Case {
        const char* what;
        TPlayer before, after;
        std::vector<std::pair<int, int>> steps;
        float techEnd;
        int levelEnd;
        bool levelUp;
    };
    // Without an overspill, step 3 is skipped and the scaling goes straight to the reverse at
    // phase 361.
    const std::vector<std::pair<int, int>> plain = {
        {101, 1}, {261, 2}, {361, 4}, {461, 5}, {561, 6}};
    // An overspill inserts step 3 for another 100 ticks, which pushes every later step back and
    // makes 661 ticks in all.
    const std::vector<std::pair<int, int>> spill = {{101, 1}, {261, 2}, {361, 3},
                                                    {461, 4}, {561, 5}, {661, 6}};
    // Tech 150 to 230 crosses into level 2 and ends 0.3 into it. Tech 150 to 200 lands exactly on
    // the boundary, so the fill ends full at 1.0 with no overspill.
    const Case cases[] = {
        {"no level change", Figures(150, 15, 80, 40, 50, 15), Figures(170, 15, 80, 40, 50, 15),
         plain, 0.7f, 1, false},
        {"level up with overspill", Figures(150, 15, 80, 40, 50, 15),
         Figures(230, 15, 80, 40, 50, 15), spill, 0.3f, 2, true},
        {"level up onto the boundary", Figures(150, 15, 80, 40, 50, 15),
         Figures(200, 15, 80, 40, 50, 15), plain, 1.0f, 2, true},
        {"stress up", Figures(150, 15, 80, 40, 50, 15), Figures(150, 15, 80, 90, 50, 15), plain,
         0.5f, 1, false},
        {"stress down", Figures(150, 15, 80, 40, 50, 15), Figures(150, 15, 80, 10, 50, 15), plain,
         0.5f, 1, false},
    };
    for (const Case& c : cases) {
        Bars d;
        d.Setup(c.before, c.after, 5);
        d.Start();
        float techAfterScaling = -1;
        BarRun r;
        int last = d.onmove;
        for (int i = 0; i < 2000 && d.Running(); ++i) {
            r.events |= d.Tick(false);
            if (d.onmove != last) {
                r.steps.emplace_back(d.phase, d.onmove);
                last = d.onmove;
            }
            // Overwritten on every tick of step 2, so afterwards it holds the tech fill from the
            // last tick of the scaling.
            if (d.onmove == 2) techAfterScaling = d.bars[Bars::TECH].fill;
            // By the reverse step, the tech level picture must already show the new level.
            if (d.onmove == 4 && d.levelshown[0] != c.levelEnd) ADD_FAILURE() << c.what;
            if (d.onmove == 4) {
                // The bars show the new figures once the scaling is over.
                const float stress = c.after.stress / 100.0f;
                const auto& s = d.bars[Bars::STRESS];
                // Whichever part moved ends on the new figure: a red stress bar grows its fill, a
                // yellow one shrinks its support, and an unchanged bar keeps its fill.
                EXPECT_NEAR(s.kind == Bars::NONE ? s.fill
                                                 : (s.kind == Bars::RED ? s.fill : s.support),
                            stress, 1e-4)
                    << c.what;
                // A red tech bar, which is a fall, ends with its support on the new figure; every
                // other kind ends with the fill there.
                EXPECT_NEAR(d.bars[Bars::TECH].kind == Bars::RED ? d.bars[Bars::TECH].support
                                                                 : d.bars[Bars::TECH].fill,
                            c.techEnd, 1e-4)
                    << c.what;
            }
        }
        EXPECT_EQ(r.steps, c.steps) << c.what;
        EXPECT_EQ((r.events & Bars::EV_LEVEL_UP) != 0, c.levelUp) << c.what;
        if (c.levelUp) {
            // The fill reaches the full bar before the overspill begins.
            EXPECT_NEAR(techAfterScaling, 1.0f, 0.011f) << c.what;
        }
        EXPECT_FALSE(d.Running());
        EXPECT_EQ(d.slide, 1) << c.what; // one step short of the edge, then hidden
    }
}

TEST(StatBarDisplayTest, RenownDownALevelShrinksTheRedBarFromFull) {
    Bars d;
    // Renown 31 to 29 falls a level. 31 is 0.1 into its level and 29 is 0.9 into the one below, so
    // the red support starts at 0.1 and the fill is hidden.
    d.Setup(Figures(150, 15, 80, 40, 50, 31), Figures(150, 15, 80, 40, 50, 29), 5);
    EXPECT_EQ(d.haveleveleddownrenown, 1);
    EXPECT_FALSE(d.bars[Bars::RENOWN].fillvisible);
    d.Start();
    BarRun r;
    int last = d.onmove;
    bool checked = false;
    for (int i = 0; i < 2000 && d.Running(); ++i) {
        r.events |= d.Tick(false);
        // On entering the overspill the bar refills: the support jumps to full, the fill appears
        // at 0.9 (the new figure's place in the lower level), and the picture now shows 2.
        if (d.onmove == 3 && last == 2) {
            EXPECT_TRUE(d.bars[Bars::RENOWN].fillvisible);
            EXPECT_NEAR(d.bars[Bars::RENOWN].support, 1.0f, 1e-5);
            EXPECT_NEAR(d.bars[Bars::RENOWN].fill, 0.9f, 1e-5);
            EXPECT_EQ(d.levelshown[2], 2);
            checked = true;
        }
        if (d.onmove == 4 && last == 3) {
            // During the overspill the red support shrinks from 1.0 down to the fill at 0.9.
            EXPECT_NEAR(d.bars[Bars::RENOWN].support, 0.9f, 1e-4);
        }
        last = d.onmove;
    }
    EXPECT_TRUE(checked);
    EXPECT_TRUE(r.events & Bars::EV_LEVEL_DOWN);
}

// A click puts everything in place with its final look and sends it out;
// the level and spill flags are cleared when the display ends, so the next
// display replays no stale level change.
TEST(StatBarDisplayTest, AClickRushesToTheEndAndLeavesNoStaleLevelChange) {
    // The presses fall in the slide-in, the pause, the scaling and the overspill, and each must
    // end the same way.
    for (int pressAt : {5, 150, 300, 400}) {
        Bars d;
        // Tech 150 to 230 levels up with an overspill and stress rises from 40 to 90, so the final
        // look is tech 0.3 at level 2 and stress 0.9.
        d.Setup(Figures(150, 15, 80, 40, 50, 15), Figures(230, 15, 80, 90, 50, 15), 5);
        d.Start();
        BarRun r = RunToEnd(d, pressAt);
        ASSERT_GE(r.steps.size(), 2u) << pressAt;
        // Straight to the slide out, which takes its hundred ticks.
        EXPECT_EQ(r.steps[r.steps.size() - 2], std::make_pair(pressAt + 1, 5)) << pressAt;
        EXPECT_EQ(r.steps.back(), std::make_pair(pressAt + 100, 6)) << pressAt;
        EXPECT_TRUE(r.events & Bars::EV_EXIT) << pressAt;
        EXPECT_EQ(d.levelshown[0], 2) << pressAt;
        EXPECT_NEAR(d.bars[Bars::TECH].fill, 0.3f, 1e-4) << pressAt;
        EXPECT_NEAR(d.bars[Bars::STRESS].fill, 0.9f, 1e-4) << pressAt;
        EXPECT_EQ(d.haveleveledup, 0);
        EXPECT_EQ(d.havespillover, 0);
        EXPECT_EQ(d.techspill, 0);

        // Next time only stress changes: no level event, no overspill step.
        d.Setup(Figures(230, 15, 80, 90, 50, 15), Figures(230, 15, 80, 50, 50, 15), 5);
        d.Start();
        const BarRun next = RunToEnd(d);
        EXPECT_EQ(next.events & (Bars::EV_LEVEL_UP | Bars::EV_LEVEL_DOWN), 0u) << pressAt;
        EXPECT_EQ(next.phases, 561) << pressAt;
        EXPECT_EQ(d.levelshown[0], 2);
    }
}

// The meter sounds while the bars scale: it starts with the scaling, again
// for an overspill, and stops when the bars turn round (at once without an
// overspill); a click stops it too.
TEST(StatBarDisplayTest, TheMeterRunsWhileTheBarsScale) {
    struct Case {
        const char* what;
        TPlayer after;
        int pressAt;
        std::vector<std::pair<int, unsigned>> meter;
    };
    const TPlayer before = Figures(150, 15, 80, 40, 50, 15);
    const unsigned on = Bars::EV_METER, off = Bars::EV_METER_STOP;
    // Each pair is the step the display was on when Tick returned the meter start or stop bit.
    const Case cases[] = {
        {"stress only", Figures(150, 15, 80, 60, 50, 15), -1, {{2, on}, {4, off}}},
        {"a level and an overspill",
         Figures(230, 15, 80, 40, 50, 15),
         -1,
         {{2, on}, {3, on}, {4, off}}},
        {"a click while scaling", Figures(150, 15, 80, 60, 50, 15), 300, {{2, on}, {5, off}}},
    };
    for (const Case& c : cases) {
        Bars d;
        d.Setup(before, c.after, 5);
        d.Start();
        std::vector<std::pair<int, unsigned>> meter;
        for (int i = 0; i < 2000 && d.Running(); ++i) {
            // Only the meter bits are kept, so other events in the same tick don't hide them.
            const unsigned ev = d.Tick(d.phase == c.pressAt) & (on | off);
            if (ev != 0) meter.emplace_back(d.onmove, ev);
        }
        EXPECT_EQ(meter, c.meter) << c.what;
    }
}

// Each level picture that changes sounds on its own: up with the bell,
// renown down with the low note, also together.
TEST(StatBarDisplayTest, EachLevelChangeNamesItsPicture) {
    struct Case {
        const char* what;
        TPlayer after;
        unsigned levels;
    };
    const unsigned up = Bars::EV_LEVEL_UP, down = Bars::EV_LEVEL_DOWN;
    const unsigned all =
        Bars::EV_TECH_LEVEL | Bars::EV_SOCIAL_LEVEL | Bars::EV_RENOWN_LEVEL | up | down;
    // From renown 25, a value of 35 crosses a level upward and 15 crosses one downward; tech 170
    // stays in its level while 230 leaves it.
    const Case cases[] = {
        {"none", Figures(170, 15, 80, 40, 50, 25), 0},
        {"technical up", Figures(230, 15, 80, 40, 50, 25), Bars::EV_TECH_LEVEL | up},
        {"social up", Figures(150, 25, 80, 40, 50, 25), Bars::EV_SOCIAL_LEVEL | up},
        {"renown up", Figures(150, 15, 80, 40, 50, 35), Bars::EV_RENOWN_LEVEL | up},
        {"renown down", Figures(150, 15, 80, 40, 50, 15), Bars::EV_RENOWN_LEVEL | down},
        {"technical up, renown down", Figures(230, 15, 80, 40, 50, 15),
         Bars::EV_TECH_LEVEL | Bars::EV_RENOWN_LEVEL | up | down},
    };
    for (const Case& c : cases) {
        Bars d;
        d.Setup(Figures(150, 15, 80, 40, 50, 25), c.after, 5);
        d.Start();
        EXPECT_EQ(RunToEnd(d).events & all, c.levels) << c.what;
    }
}

TEST(StatBarDisplayTest, StoppingClearsEveryFlag) {
    Bars d;
    // Tech 230, social 25 and renown 35 each cross a level with some left over, so all three
    // level-up flags and all three overspill flags are set.
    d.Setup(Figures(150, 15, 80, 40, 50, 15), Figures(230, 25, 80, 40, 50, 35), 5);
    EXPECT_EQ(d.haveleveledup + d.haveleveledupsocial + d.haveleveleduprenown, 3);
    EXPECT_EQ(d.havespillover + d.havesocialspill + d.haverenownspill, 3);
    d.Start();
    // 200 ticks leave the display in the pause step, part way through the run.
    for (int i = 0; i < 200; ++i) d.Tick(false);
    d.Stop();
    EXPECT_FALSE(d.Running());
    EXPECT_EQ(d.haveleveledup + d.haveleveledupsocial + d.haveleveleduprenown +
                  d.haveleveleddownrenown,
              0);
    EXPECT_EQ(d.havespillover + d.havesocialspill + d.haverenownspill, 0);
    EXPECT_EQ(d.techspill + d.socialspill + d.renownspill, 0);
}

TEST(StatBarDisplayTest, PartialTicksAddUpToWholeSteps) {
    Bars d;
    d.Setup(Figures(150, 15, 80, 40, 50, 15), Figures(160, 15, 80, 40, 50, 15), 5);
    d.Start();
    // Ten half ticks add up to five whole ones.
    for (int i = 0; i < 10; ++i) d.Advance(0.5f, false);
    EXPECT_EQ(d.phase, 5);
    // A press counts even on a quarter tick and takes the display to step 5.
    d.Advance(0.25f, true);
    EXPECT_EQ(d.onmove, 5);
}

} // namespace
