// The work loop on the hub: the money counter by day and by night, quitting
// a job, the job listing's tabs and membership purchase, and the result
// screens of applying and working.
#include "HubTestSupport.h"

#include "Button.h"
#include "FastTally.h"
#include "GameChannel.h"
#include "GameSound.h"
#include "JobListing.h"
#include "JobListingResultScreen.h"
#include "Menu.h"
#include "WorkResultsScreen.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace {

using WorkLoopTest = HubTest;

// Runs the main screen's logic n times, one call per tick.
void Tick(int n) {
    for (int i = 0; i < n; ++i) MainScreen.Logic();
}

TEST_F(WorkLoopTest, MoneyCounterDigitsAndColoursByDayAndByNight) {
    struct Case {
        int16_t onturn;
        int32_t from, to;
        std::vector<std::string> first;
        std::array<uint16_t, 3> colour;
        uint16_t grey;
    };
    // Day is onturn 0 and night is onturn 2. A gain is green, brighter by day (20, 200, 20) than
    // by night (0, 100, 0), and a loss is red. Once the count ends the counter fades to grey: 77
    // by day, 57 by night.
    const Case cases[] = {
        {0, 0, 537, {"111", "222", "333", "444", "455"}, {20, 200, 20}, 77},
        {0, 0, 105, {"111", "110", "109", "108", "107", "106", "105"}, {20, 200, 20}, 77},
        {2, 0, 537, {"111", "222", "333", "444", "455"}, {0, 100, 0}, 57},
        {2, 0, 105, {"111", "110", "109", "108", "107", "106", "105"}, {0, 100, 0}, 57},
        {2, 300, 0, {"189", "78", "67"}, {150, 0, 0}, 57},
    };
    for (const Case& c : cases) {
        GameTime->onturn = c.onturn;
        Player->money = c.to;
        // CopyPlayerStats snapshots the player first, and then only the snapshot's money is set
        // back to the amount the count starts from.
        CopyPlayerStats();
        CopyPlayer->money = c.from;
        Show();
        EXPECT_EQ(MainScreen.moneyr, c.colour[0]) << c.from << "->" << c.to;
        EXPECT_EQ(MainScreen.moneyg, c.colour[1]) << c.from << "->" << c.to;
        EXPECT_EQ(MainScreen.moneyb, c.colour[2]) << c.from << "->" << c.to;
        std::vector<std::string> shown;
        // Runs while the tally is on, for at most 5000 ticks.
        for (int i = 0; i < 5000 && MainScreen.runtally == 1; ++i) {
            Tick(1);
            // Records a string only when it differs from the last one recorded, starting from the
            // old amount, so each shown value appears once.
            if (MainScreen.moneystring != (shown.empty() ? std::to_string(c.from) : shown.back()))
                shown.push_back(MainScreen.moneystring);
        }
        // Only the opening strings are compared exactly, and the final one must equal the new
        // balance.
        ASSERT_GE(shown.size(), c.first.size());
        EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + c.first.size()), c.first)
            << c.from << "->" << c.to;
        EXPECT_EQ(shown.back(), std::to_string(c.to));
        // 400 more ticks let the colour fade to grey after the count has ended.
        Tick(400);
        EXPECT_EQ(MainScreen.runmoneyfade, 0);
        EXPECT_EQ(MainScreen.moneyr, c.grey);
        EXPECT_EQ(MainScreen.moneyg, c.grey);
        EXPECT_EQ(MainScreen.moneyb, c.grey);
        // Killing the screen lets the next case show it anew.
        MainScreen.Kill();
    }
}

TEST_F(WorkLoopTest, ACountLeftFromAnEarlierBalanceIsNotReused) {
    // A first count from 0 to 1999 runs to its end.
    Player->money = 1999;
    CopyPlayer->money = 0;
    Show();
    Tick(2000);
    ASSERT_EQ(MainScreen.moneystring, "1999");
    // A purchase took the money while a box was open.
    CopyPlayerStats();
    Player->money = 0;
    // SetUpMoneyTally must start a new count from the fresh snapshot of 1999 down to 0, not resume
    // the finished one.
    MainScreen.SetUpMoneyTally();
    Tick(2000);
    EXPECT_EQ(MainScreen.moneystring, "0");
}

TEST_F(WorkLoopTest, QuittingAJobCostsHalfItsPenaltyAndRenownByClass) {
    struct Case {
        uint16_t jobclass;
        int32_t renown, after;
    };
    // Renown lost by class in these cases is 0 for basic, 1 for premium and 2 for pro. Premium at
    // 10 keeps 10, pro at 11 drops to 10, and pro at 150 ends at 100.
    const Case cases[] = {{TTask::BASIC, 20, 20}, {TTask::PREMIUM, 20, 19}, {TTask::PRO, 20, 18},
                          {TTask::PRO, 11, 10},   {TTask::PREMIUM, 10, 10}, {TTask::PRO, 150, 100}};
    for (const Case& c : cases) {
        auto task = GiveTask(ListedTasks(1).front(), TTask::CURRENT);
        ASSERT_TRUE(task);
        task->jobclass = c.jobclass;
        // The halved penalties truncate: money -101 becomes -50 and a stress bonus of 21 becomes
        // 10, so 500 drops to 450 and stress 10 rises to 20.
        task->rewardmoney[1] = -101;
        task->rewardstatbonuses[1][3] = 21;
        CurrentTask = task;
        Player->renown = c.renown;
        Player->money = 500;
        Player->stress = 10;
        MainScreen.GiveFailurePenalty();
        EXPECT_EQ(Player->renown, c.after) << c.jobclass << " " << c.renown;
        EXPECT_EQ(Player->money, 500 - 50);
        EXPECT_EQ(Player->stress, 20);
        // Deactivating the task lets the next case give a fresh one.
        task->Deactivate(TTask::CURRENT);
    }
}

class JobListingTest : public HubTest {
protected:
    // Every basic job offered, rated for the player.
    static void OfferAll() {
        // Builds a fresh map each time, holding a CopyTask copy of each basic task definition with
        // its rating set for the current player.
        offeredbasictasks = std::make_shared<TTaskMap>();
        for (const auto& [name, definition] : *basictaskmap) {
            auto copy = CopyTask(definition);
            copy->rating = RateTaskDifficulty(*copy);
            (*offeredbasictasks)[name] = copy;
        }
    }
    std::shared_ptr<TActionDialog> Listing() {
        OfferAll();
        auto d = TActionDialog::CreateJobListingActionDialog();
        EXPECT_TRUE(d->joblisting);
        return d;
    }
    // Runs the dialog until the purchase is decided; the ticks it took.
    static int Process(TActionDialog& d) {
        int ticks = 0;
        // Stops when the purchase's remaining ticks reach 0, or after 5000 ticks if they never do.
        while (d.joblisting->totalticks != 0 && ticks < 5000) {
            d.Manage();
            ++ticks;
        }
        return ticks;
    }
};

TEST_F(JobListingTest, MembershipPurchaseWithEnoughAndTooLittleMoney) {
    struct Case {
        const char* tab;
        int32_t money;
        bool bought;
        int32_t after;
    };
    // Premium costs 2000 and Pro 5000. One less leaves money and membership untouched, and 7000
    // spent on Premium leaves 5000.
    const Case cases[] = {{"PREMIUM", 1999, false, 1999},
                          {"PREMIUM", 2000, true, 0},
                          {"PREMIUM", 7000, true, 5000},
                          {"PRO", 4999, false, 4999},
                          {"PRO", 5000, true, 0}};
    for (const Case& c : cases) {
        // Each case resets the simulation and starts a new player, so no membership or money
        // carries over.
        ResetSim();
        Player->Init(0);
        GameTime->Load();
        Player->money = c.money;
        CopyPlayerStats();
        auto d = Listing();
        const std::string tab = c.tab;
        d->ButtonReaction(tab + " TAB");
        EXPECT_EQ(d->BoxPicture, tab == "PRO" ? "upgrade_pro.png" : "upgrade_premium.png");
        EXPECT_TRUE(d->ButtonShown("Buy " + std::string(tab == "PRO" ? "Pro" : "Premium") + " OK"));
        // Buying asks for confirmation first. The purchase starts only on the confirm button, and
        // after that the dialog offers no close button.
        EXPECT_EQ(d->ButtonReaction("BUY " + tab + " OK"), 0);
        EXPECT_EQ(d->upgradeinprogress, 1);
        EXPECT_EQ(d->ButtonReaction("CONFIRM BUY " + tab + " OK"), 0);
        EXPECT_FALSE(d->ButtonShown("Close Dialog"));
        EXPECT_EQ(d->joblisting->totalticks, 7);
        // Seven blinks of 600 ms: 840 ticks of 5 ms.
        const int ticks = Process(*d);
        // The tolerance of 2 lets the count land a tick or two either side of 840.
        EXPECT_NEAR(ticks, 840, 2) << c.tab << " " << c.money;
        EXPECT_EQ(Player->money, c.after) << c.tab << " " << c.money;
        const uint8_t member =
            tab == "PRO" ? Player->has_professional_membership : Player->has_premium_membership;
        EXPECT_EQ(member, c.bought ? 1 : 0);
        EXPECT_EQ(d->BoxPicture, c.bought ? "upgrade_complete.png" : "upgrade_error.png");
        EXPECT_TRUE(d->ButtonShown(c.bought ? "Buy Complete OK" : "Buy Error OK"));
        // The snapshot the count runs from.
        if (c.bought) {
            // After a purchase the snapshot keeps the money from before it, so the main screen can
            // count down from that amount.
            EXPECT_EQ(CopyPlayer->money, c.money);
        }
        EXPECT_EQ(d->ButtonReaction(c.bought ? "BUY COMPLETE OK" : "BUY ERROR OK"), 9);
        d->Kill();
    }
}

// The price is that of the membership confirmed: the tabs do not move while
// a purchase runs, and a tab state changed meanwhile does not move it.
TEST_F(JobListingTest, ThePriceFollowsTheConfirmedMembershipNotTheTab) {
    // 6000 pays for either membership, so only the amount taken shows which one was bought:
    // Premium's 2000 leaves 4000.
    Player->money = 6000;
    auto d = Listing();
    d->ButtonReaction("PREMIUM TAB");
    d->ButtonReaction("BUY PREMIUM OK");
    // Confirmation shown: the tabs are frozen already.
    d->ButtonReaction("PRO TAB");
    EXPECT_EQ(d->joblisting->clickedpremiumtab, 1);
    d->ButtonReaction("CONFIRM BUY PREMIUM OK");
    d->ButtonReaction("BASIC TAB");
    EXPECT_EQ(d->joblisting->clickedpremiumtab, 1);
    // Even a tab state that moved would not change the price.
    d->joblisting->clickedpremiumtab = 0;
    d->joblisting->clickedprotab = 1;
    Process(*d);
    EXPECT_EQ(Player->money, 4000);
    EXPECT_EQ(Player->has_premium_membership, 1);
    EXPECT_EQ(Player->has_professional_membership, 0);
    d->Kill();
}

// A locked or empty tab shows no offer, so nothing colours the difficulty
// words by a task that is not listed there.
TEST_F(JobListingTest, ALockedOrEmptyTabKeepsNoStaleOffer) {
    auto d = Listing();
    // Opening the listing sets a current task to offer, and its difficulty colour is saved for
    // comparison.
    ASSERT_TRUE(CurrentTask);
    const auto colour =
        std::array<int16_t, 3>{d->joblisting->jr, d->joblisting->jg, d->joblisting->jb};
    // A stale task of another difficulty stands as current.
    auto stale = std::make_shared<TTask>();
    stale->rating = DIFFICULTY_IMPOSSIBLE;
    CurrentTask = stale;
    // The Premium tab here hides its jobs and drops the current task.
    d->ButtonReaction("PREMIUM TAB");
    EXPECT_FALSE(CurrentTask);
    EXPECT_EQ(d->joblisting->joblisttype, TJobListing::HIDE_JOBS);
    EXPECT_EQ((std::array<int16_t, 3>{d->joblisting->jr, d->joblisting->jg, d->joblisting->jb}),
              colour);
    // With no offer, OK returns 9 and picks no task.
    EXPECT_EQ(d->ButtonReaction("JOB OFFER OK"), 9);

    // An empty basic list: "New posts coming soon", no offer, no colour.
    offeredbasictasks = std::make_shared<TTaskMap>();
    CurrentTask = stale;
    d->ButtonReaction("BASIC TAB");
    EXPECT_FALSE(CurrentTask);
    EXPECT_EQ(d->joblisting->nojobs, 1);
    EXPECT_EQ((std::array<int16_t, 3>{d->joblisting->jr, d->joblisting->jg, d->joblisting->jb}),
              colour);
    EXPECT_EQ(d->ButtonReaction("JOB OFFER OK"), 9);
    EXPECT_EQ(d->pickedtask, 0);
    d->Kill();
}

// A tab lights up to 0.2 while the pointer is on it, over the tab's own
// picture, and fades by 0.01 a tick once the pointer has left.
TEST_F(JobListingTest, ATabGlowsSoftlyWhileThePointerIsOnIt) {
    auto d = Listing();
    // The box opens first; its buttons answer once it stands.
    for (int tick = 0; tick < 1000 && d->Transitioning != 0; ++tick) d->Manage();
    for (const char* key : {"Basic Tab", "Premium Tab", "Pro Tab"}) {
        SCOPED_TRACE(key);
        auto tab = d->Menu->FindButton(key);
        ASSERT_TRUE(tab);
        // Puts the pointer at the centre of the tab.
        Game->Mouse.x = static_cast<int>(tab->x + static_cast<float>(tab->w) / 2);
        Game->Mouse.y = static_cast<int>(tab->y + static_cast<float>(tab->h) / 2);
        // 30 ticks are enough for the glow to rise to its cap of 0.2.
        for (int tick = 0; tick < 30; ++tick) d->Manage();
        EXPECT_EQ(tab->MouseOver, 1);
        EXPECT_EQ(tab->FixedGlowOnMOUseMO, 0);
        EXPECT_FLOAT_EQ(tab->Glow, 0.2f);
        Game->Mouse.x = Game->Mouse.y = 0;
        float before = tab->Glow;
        for (int tick = 0; tick < 10; ++tick) {
            d->Manage();
            EXPECT_NEAR(before - tab->Glow, 0.01f, 1e-4f);
            before = tab->Glow;
        }
        // From 0.2 at 0.01 a tick the glow needs 20 ticks, and the 22 here reach 0 with room to
        // spare.
        for (int tick = 0; tick < 12; ++tick) d->Manage();
        EXPECT_EQ(tab->Glow, 0.0f);
        EXPECT_EQ(tab->MouseOver, 0);
    }
    d->Kill();
}

TEST_F(JobListingTest, BrowsingColoursAndFilingTheApplication) {
    auto d = Listing();
    ASSERT_GE(d->todolist.size(), 2u);
    // LEFT on the first offer does not wrap, so the index stays 0.
    EXPECT_EQ(d->ButtonReaction("JOB OFFER LEFT"), 0);
    EXPECT_EQ(d->te, 0);
    // More RIGHT presses than there are offers stop at the last one.
    for (size_t i = 1; i < d->todolist.size() + 2; ++i) d->ButtonReaction("JOB OFFER RIGHT");
    EXPECT_EQ(d->te, d->todolist.size() - 1);
    ASSERT_TRUE(CurrentTask);
    const std::string name = CurrentTask->name;
    TJobListing probe;
    // A bare TJobListing coloured by the same rating gives the colour the dialog should show.
    SetJobDifficultyColor(probe, CurrentTask->rating);
    EXPECT_EQ(d->joblisting->jr, probe.jr);
    // OK files the application and returns 13, and the result screen gets the task's rating.
    EXPECT_EQ(d->ButtonReaction("JOB OFFER OK"), 13);
    EXPECT_EQ(JobListingResultScreen.rating, CurrentTask->rating);
    d->Kill();
    // After the dialog is killed, the application is recorded as pending under the task's name.
    EXPECT_EQ((*Player->jobapplications)[name]->ispending, 1);
    EXPECT_EQ(Player->totaljobapplications, 1);
}

TEST_F(WorkLoopTest, TheApplicationsFaceByDifficulty) {
    struct Case {
        const std::string* words;
        char face;
        const char* blink;
    };
    const std::string other = "Oh! Is It Coming That Soon?";
    // Worthless gets face D with no blink, easy gets A, normal and hard get B, and impossible gets
    // C with the second blink. A phrase outside these gives face 0 and no blink.
    const Case cases[] = {{&DIFFICULTY_WORTHLESS, 'D', ""},
                          {&DIFFICULTY_EASY, 'A', "Avatar_blink01_190x210x3"},
                          {&DIFFICULTY_NORMAL, 'B', "Avatar_blink01_190x210x3"},
                          {&DIFFICULTY_HARD, 'B', "Avatar_blink01_190x210x3"},
                          {&DIFFICULTY_IMPOSSIBLE, 'C', "Avatar_blink02_190x210x3"},
                          {&other, 0, ""}};
    for (const Case& c : cases) {
        PrepJobApplicationResultScreen(*c.words);
        EXPECT_EQ(JobListingResultScreen.facemood, c.face) << *c.words;
        EXPECT_EQ(JobListingResultScreen.blinkname, c.blink) << *c.words;
    }
    // Leaving the screen passes one turn.
    JobListingResultScreen.Load();
    JobListingResultScreen.Start();
    Game->GameFade = TGameFade();
    JobListingResultScreen.Kill();
    EXPECT_EQ(GameTime->onturn, 1);
}

// The turn is applied when the work screen is killed, however it is left,
// once; a task of no work points draws empty bars.
TEST_F(WorkLoopTest, TheWorkScreenAppliesItsTurnWhenKilled) {
    auto task = GiveTask(ListedTasks(1).front(), TTask::CURRENT);
    ASSERT_TRUE(task);
    // With 1000 points of work and tech 40, one turn takes 40 points, so the bar ends at 40 / 1000
    // = 0.04.
    task->hitpoints = 1000;
    Player->technicalskill = 40;
    CurrentTask = task;
    PrepareWorkResults(task);
    WorkResultsScreen.Load();
    WorkResultsScreen.Start();
    EXPECT_NEAR(WorkResultsScreen.finalscale, 0.04f, 1e-5);
    WorkResultsScreen.Kill();
    EXPECT_FLOAT_EQ(task->pointstaken, 40);
    EXPECT_EQ(GameTime->onturn, 1);
    // A second kill (nothing loaded) applies nothing.
    WorkResultsScreen.Kill();
    EXPECT_FLOAT_EQ(task->pointstaken, 40);

    // With no work points at all, every scale is 0 instead of a ratio.
    task->hitpoints = 0;
    PrepareWorkResults(task);
    WorkResultsScreen.Load();
    EXPECT_EQ(WorkResultsScreen.startingscale, 0.0f);
    EXPECT_EQ(WorkResultsScreen.finalscale, 0.0f);
    EXPECT_EQ(WorkResultsScreen.MainBarScale(), 0.0f);
    WorkResultsScreen.Kill();
}

// The meter sounds play on the screen's own channel: the first when the
// bar starts, the second (cutting the first) when the main bar starts;
// leaving the screen silences and releases the channel.
TEST_F(WorkLoopTest, TheMeterSoundsShareTheScreensOwnChannel) {
    auto task = GiveTask(ListedTasks(1).front(), TTask::CURRENT);
    ASSERT_TRUE(task);
    task->hitpoints = 1000;
    Player->technicalskill = 40;
    CurrentTask = task;
    // Sound must be on for the screen to cue its meter samples.
    Game->Sound = 1;
    // Encodes the sample loaded from a sound file, to compare with what the channel has cued.
    const auto samples = [](const char* file) {
        return TGameSound::Create(Game->SoundPath + file, 0)->sound->Encoded();
    };
    // Returns what the screen's own meter channel has cued, or an empty string when there is no
    // channel or nothing is cued.
    const auto cued = [] {
        const auto& channel = WorkResultsScreen.meterChannel;
        return channel && channel->Channel && channel->Channel->Cued()
                   ? channel->Channel->Cued()->Encoded()
                   : std::string{};
    };
    PrepareWorkResults(task);
    WorkResultsScreen.Load();
    WorkResultsScreen.Start();
    Game->GameFade = TGameFade();
    ASSERT_TRUE(WorkResultsScreen.meterChannel);
    // The first tick starts the bar and the first meter sample.
    WorkResultsScreen.Logic();
    EXPECT_EQ(WorkResultsScreen.progressbarstep, 1);
    EXPECT_EQ(cued(), samples("wood_meter_01.wav"));
    int ticks = 0;
    // Ticks on until step 3, when the main bar starts and the second sample replaces the first on
    // the same channel.
    while (WorkResultsScreen.progressbarstep < 3 && ticks < 2000) {
        WorkResultsScreen.Logic();
        ++ticks;
    }
    EXPECT_EQ(cued(), samples("wood_meter_02.wav"));
    // The channel is held here so it can still be checked after Kill releases it.
    const auto channel = WorkResultsScreen.meterChannel->Channel;
    WorkResultsScreen.Kill();
    EXPECT_FALSE(WorkResultsScreen.meterChannel);
    EXPECT_FALSE(channel->Playing());
}

TEST_F(WorkLoopTest, TheWorkScreenByNightRunsTheNightBarToTheDoubledPoints) {
    auto task = GiveTask(ListedTasks(1).front(), TTask::CURRENT);
    ASSERT_TRUE(task);
    // By night the 30 tech points count double: 20 already taken plus 60 gives 80 of 100, so both
    // bars end at 0.8.
    task->hitpoints = 100;
    task->pointstaken = 20;
    Player->technicalskill = 30;
    Player->Health = Player->maxhealth;
    // onturn 2 is night, as in the money counter cases.
    GameTime->onturn = 2;
    CurrentTask = task;
    PrepareWorkResults(task);
    WorkResultsScreen.Load();
    WorkResultsScreen.Start();
    Game->GameFade = TGameFade();
    int ticks = 0;
    while (WorkResultsScreen.progressbarstep < 8 && ticks < 5000) {
        WorkResultsScreen.Logic();
        ++ticks;
    }
    EXPECT_NEAR(WorkResultsScreen.MainBarScale(), 0.8f, 1e-3);
    EXPECT_NEAR(WorkResultsScreen.OilBarScale(), 0.8f, 1e-3);
    WorkResultsScreen.Kill();
    EXPECT_FLOAT_EQ(task->pointstaken, 80);
    // The night's work also sets allnighter on the player.
    EXPECT_EQ(Player->allnighter, 1);
}

} // namespace
