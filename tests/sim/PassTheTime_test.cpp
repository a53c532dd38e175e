/*
 * Tests PassTheTime, which moves through three turns a day (onturn 0 to 2), puts on pajamas for
 * the last turn and, at the rollover, applies night-out, health, mood and dress effects.
 * NightOutEffects, UpdateDeadLines and UpdateApplicationWait are also run alone over tables of
 * cases. The fixture loads the starting content and inits the player, so the named dresses, tasks
 * and applications exist.
 */
#include "PassTheTime.h"

#include "GameTime.h"

#include "SimTestSupport.h"

class PassTheTimeTest : public SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        AddStartingContent();
        Player->Init(0);
    }
    TPlayer& P() { return *Player; }
};

TEST_F(PassTheTimeTest, ThreeTurnsOutPutOnPajamasThenRollTheDay) {
    P().ChangeClothes("Artist's Smock", 1);
    P().stress = 30;
    P().Health = 60;
    // With a first argument of 0 the day ends through a night out (allnighter becomes 1); the
    // evening test passes 1 and ends the day without one.
    PassTheTime(0, 1);
    EXPECT_EQ(GameTime->onturn, 1);
    EXPECT_EQ(P().outfit->name, "Artist's Smock");
    PassTheTime(0, 1);
    EXPECT_EQ(GameTime->onturn, 2);
    // The last turn changes into pajamas and keeps the dress in lastdress so it can be worn again
    // after the rollover.
    EXPECT_EQ(P().outfit->name, "Pajamas");
    EXPECT_EQ(P().lastdress, "Artist's Smock");
    PassTheTime(0, 1);
    EXPECT_EQ(GameTime->onturn, 0);
    EXPECT_EQ(GameTime->day, 2);
    EXPECT_EQ(GameTime->dwe, 1);
    // The turn field is -1 after the day rolls over while onturn restarts at 0.
    EXPECT_EQ(GameTime->turn, -1);
    // Night out: stress 30 + 50, health 60 - 5; the day's health rule with
    // pajamas (no endurance) gives d = 50 - 80 < 0; then the pajamas' +10.
    EXPECT_EQ(P().stress, 80);
    EXPECT_EQ(P().allnighter, 1);
    EXPECT_EQ(P().Health, 55 - 30 + 10);
    EXPECT_EQ(P().mood, "_MoodC");
    // The dress remembered in lastdress is worn again after the rollover.
    EXPECT_EQ(P().outfit->name, "Artist's Smock");
}

TEST_F(PassTheTimeTest, SleepAtTheEveningRollsTheDayWithoutNightOut) {
    GameTime->onturn = 2;
    P().stress = 10;
    P().Health = 70;
    PassTheTime(1, 1);
    EXPECT_EQ(GameTime->onturn, 0);
    EXPECT_EQ(GameTime->day, 2);
    EXPECT_EQ(P().allnighter, 0);
    // d = 50 - 10 = 40, stress <= 20: 70 + 40 = 110 > 100 gives 100.
    EXPECT_EQ(P().Health, 100);
    EXPECT_EQ(P().mood, "_MoodA");
}

TEST_F(PassTheTimeTest, SaturdayRollsToSunday) {
    GameTime->dwe = 6;
    GameTime->onturn = 2;
    PassTheTime(1, 1);
    EXPECT_EQ(GameTime->dwe, 0);
    // Weekday 6 plus one day folds to 0, which Load names "Sunday".
    EXPECT_EQ(GameTime->dayofweek[GameTime->dwe], "Sunday");
}

TEST_F(PassTheTimeTest, NightOutEffects) {
    struct Case {
        uint8_t nightout;
        int stress, health;
        int wantStress, wantHealth, wantAllnighter, wantNightout;
    };
    // Worked effects: without a night out, stress rises by 50 (80 caps at 100) and health falls by
    // 5 (3 floors at 0), with allnighter set. With a night out, stress falls by 7 (5 and 7 floor
    // at 0, 20 gives 13) and health rises by 1 up to 100. nightout is cleared in every case.
    const Case cases[] = {
        {0, 0, 100, 50, 95, 1, 0}, {0, 80, 3, 100, 0, 1, 0},   {1, 5, 100, 0, 100, 0, 0},
        {1, 7, 40, 0, 41, 0, 0},   {1, 20, 99, 13, 100, 0, 0},
    };
    for (const auto& c : cases) {
        P().nightout = c.nightout;
        P().stress = c.stress;
        P().Health = c.health;
        P().allnighter = 0;
        NightOutEffects();
        EXPECT_EQ(P().stress, c.wantStress) << c.stress;
        EXPECT_EQ(P().Health, c.wantHealth) << c.health;
        EXPECT_EQ(P().allnighter, c.wantAllnighter);
        EXPECT_EQ(P().nightout, c.wantNightout);
    }
}

TEST_F(PassTheTimeTest, DeadlinesCountDownAndComeWithoutWrapping) {
    struct Case {
        uint16_t days, n;
        float hitpoints;
        uint8_t working;
        uint16_t wantDays, wantResult;
    };
    // resulttype is reset to 9 before each call to show whether it was touched. Days above n count
    // down (3 to 2), while reaching the deadline (1-1, 0-1, or 2-5) keeps the days unwrapped and
    // sets 4, or 5 when hitpoints are 0. A task not being worked on is left alone.
    const Case cases[] = {
        {3, 1, 30, 1, 2, 9}, {2, 1, 30, 1, 1, 9}, {1, 1, 30, 1, 1, 4}, {1, 1, 0, 1, 1, 5},
        {0, 1, 30, 1, 0, 4}, {2, 5, 30, 1, 2, 4}, {1, 1, 30, 0, 1, 9},
    };
    auto task = P().tasks->at("Help me Draw my Comic!");
    for (const auto& c : cases) {
        task->daystocomplete = c.days;
        task->hitpoints = c.hitpoints;
        task->isworkingon = c.working;
        task->resulttype = 9;
        UpdateDeadLines(c.n);
        EXPECT_EQ(task->daystocomplete, c.wantDays) << c.days << " - " << c.n;
        EXPECT_EQ(task->resulttype, c.wantResult) << c.days << " - " << c.n;
    }
}

TEST_F(PassTheTimeTest, ApplicationWaitStopsAtItsArrivalTime) {
    struct Case {
        uint8_t pending;
        uint16_t wait, arrive, want;
    };
    // Worked waits: a pending wait below its arrival grows by one (0 to 1, 2 to 3), a wait at or
    // past arrival (3, 5) is left as it is, and a non-pending application does not move.
    const Case cases[] = {{1, 0, 3, 1}, {1, 2, 3, 3}, {1, 3, 3, 3}, {1, 5, 3, 5}, {0, 0, 3, 0}};
    auto task = P().jobapplications->at("Lost Cat Poster");
    for (const auto& c : cases) {
        task->ispending = c.pending;
        task->responsewait = c.wait;
        task->responsearrivetime = c.arrive;
        UpdateApplicationWait();
        EXPECT_EQ(task->responsewait, c.want) << c.wait << "/" << c.arrive;
    }
}

TEST_F(PassTheTimeTest, EveryTurnAgesApplicationsAndRefreshesOffers) {
    auto task = P().jobapplications->at("Lost Cat Poster");
    task->Activate(TTask::PENDING);
    task->responsearrivetime = 4;
    PassTheTime(0, 1);
    EXPECT_EQ(task->responsewait, 1);
    // The task applied for leaves the offered list while the other basic task is still offered.
    EXPECT_EQ(offeredbasictasks->count("Lost Cat Poster"), 0u);
    EXPECT_EQ(offeredbasictasks->count("Help me Draw my Comic!"), 1u);
}

TEST_F(PassTheTimeTest, AWornDressTheWardrobeLacksGivesNoBonuses) {
    P().WearDress("No Such Dress");
    // An unknown dress leaves outfit null. The rollover must then cope with no outfit and a
    // lastdress the wardrobe lacks, adding no dress bonus.
    ASSERT_EQ(P().outfit, nullptr);
    P().lastdress = "Also Missing";
    P().Health = 50;
    GameTime->onturn = 2;
    PassTheTime(1, 1);
    EXPECT_EQ(P().Health, 100);
    EXPECT_EQ(P().outfit, nullptr);
    EXPECT_EQ(GameTime->day, 2);
}
