#include "PlayerChanges.h"

#include "SimTestSupport.h"

#include "DifFile.h"

#include <cstdint>

namespace {

class PlayerChangesTest : public SimTest {
protected:
    TPlayer& P() { return *Player; }
};

// A change by each named range, from a start to the value it leaves.
TEST_F(PlayerChangesTest, BoundsTable) {
    struct Row {
        TStat stat;
        int32_t start;
        int64_t delta;
        TBounds bounds;
        int32_t after;
    };
    // Maxima of a new player: technical 1000, social 100, health 100,
    // stress 100, inspiration 100, renown 100.
    const Row rows[] = {
        {TStat::Stress, 90, 30, Bounds::Unbounded, 120},
        {TStat::Stress, 5, -30, Bounds::Unbounded, -25},
        {TStat::Stress, 90, 30, Bounds::AtMostMax, 100},
        {TStat::Stress, 5, -30, Bounds::AtMostMax, -25},
        {TStat::Health, 5, -30, Bounds::AtLeastZero, 0},
        {TStat::Health, 90, 30, Bounds::AtLeastZero, 120},
        {TStat::Health, 90, 30, Bounds::ZeroToMax, 100},
        {TStat::Renown, 15, -30, Bounds::ZeroToMax, 0},
        {TStat::Renown, 15, -30, Bounds::TenToMax, 10},
        {TStat::Renown, 150, 0, Bounds::TenToMax, 100},
        {TStat::Inspiration, 2147483000, 1000, Bounds::Unbounded, INT32_MAX},
        {TStat::Inspiration, -2147483000, -1000, Bounds::Unbounded, INT32_MIN},
    };
    for (const auto& r : rows) {
        SetUp();
        StatOf(P(), r.stat) = r.start;
        EXPECT_EQ(ChangeStat(P(), r.stat, r.delta, r.bounds, TLevel::Keep), r.after)
            << int(r.stat) << " " << r.start << " + " << r.delta;
        EXPECT_EQ(StatOf(P(), r.stat), r.after);
    }
    // A maximum below the floor: the floor wins.
    P().maxsocialskill = 5;
    P().socialskill = 40;
    EXPECT_EQ(ChangeStat(P(), TStat::Social, 0, Bounds::TenToMax), 10);
}

// The level follows a change unless the rule keeps it, and the level rule
// itself raises a social skill or renown below 10 to 10.
TEST_F(PlayerChangesTest, LevelsFollowUnlessKept) {
    P().renown = 35;
    ChangeStat(P(), TStat::Renown, 20, Bounds::TenToMax);
    EXPECT_EQ(P().renownlevel, 5); // 55 / 10
    ChangeStat(P(), TStat::Renown, -50, Bounds::ZeroToMax, TLevel::Keep);
    EXPECT_EQ(P().renown, 5);
    EXPECT_EQ(P().renownlevel, 5);
    ChangeStat(P(), TStat::Technical, 250, Bounds::ZeroToMax);
    EXPECT_EQ(P().level, 3); // 350 / 100
    SetStat(P(), TStat::Social, 4);
    EXPECT_EQ(P().socialskill, 10);
    EXPECT_EQ(P().socialLevel, 1);
    SetStat(P(), TStat::Health, -3);
    EXPECT_EQ(P().Health, -3);
}

TEST_F(PlayerChangesTest, MoneyAndItemCounts) {
    P().money = 2147483000;
    AddMoney(P(), 1000);
    EXPECT_EQ(P().money, INT32_MAX);
    AddMoney(P(), -int64_t(INT32_MAX) - 5000);
    EXPECT_EQ(P().money, -5000);

    TItem item;
    item.maxcount = 10;
    item.count = 4;
    EXPECT_EQ(ChangeItemCount(item, 20, Bounds::AtMostMax), 10);
    EXPECT_EQ(ChangeItemCount(item, -30, Bounds::AtMostMax), -20);
    EXPECT_EQ(ChangeItemCount(item, 5, Bounds::AtLeastZero), 0);
    EXPECT_EQ(ChangeItemCount(item, 50, Bounds::ZeroToMax), 10);
    // A maximum of 0 is no limit only where the rule says so.
    item.maxcount = 0;
    EXPECT_EQ(ChangeItemCount(item, 50, Bounds::ZeroToLimit), 60);
    EXPECT_EQ(ChangeItemCount(item, 5, Bounds::ZeroToMax), 0);
    EXPECT_EQ(ChangeItemCount(P(), "No Such Item", 5, Bounds::ZeroToMax), nullptr);
}

// "&STAT01" … "&STAT10": the page's stress and inspiration are unbounded
// on purpose, the other statistics keep their usual range.
TEST_F(PlayerChangesTest, PageStatCommands) {
    struct Row {
        int32_t which, amount;
        TStat stat;
        int32_t after;
    };
    const Row rows[] = {
        {1, -500, TStat::Technical, 0},    {1, 5000, TStat::Technical, 1000},
        {2, -50, TStat::Social, 10},       {2, 30, TStat::Social, 40},
        {3, -500, TStat::Health, 0},       {3, 50, TStat::Health, 100},
        {4, -10, TStat::Stress, -10},      {4, 500, TStat::Stress, 500},
        {5, 500, TStat::Inspiration, 500}, {6, 500, TStat::Renown, 100},
        {6, -500, TStat::Renown, 10},      {7, 500, TStat::Renown, 10},
        {10, 500, TStat::Stress, 0},
    };
    for (const auto& r : rows) {
        SetUp();
        ApplyPageStatCommand(P(), r.which, r.amount);
        EXPECT_EQ(StatOf(P(), r.stat), r.after) << r.which << " " << r.amount;
    }
}

// One failure row under both rules: the deadline applies it whole, quitting
// halves money and statistics (toward zero) but takes the items whole, and
// each loses renown its own way.
TEST_F(PlayerChangesTest, DeadlineAndQuitPenaltiesFromOneRow) {
    AddItemDefinition("Token - C Grade")->maxcount = 50;
    struct Rule {
        TFailure rule;
        int32_t money, tokens, social, health, stress, inspiration, technical, renown;
    };
    // Start: money 1000, 20 tokens, social 40, health 80, stress 30,
    // inspiration 50, technical 300, renown 150 (above its maximum 100).
    // Row: money -301, tokens -7, social -11, health -21, stress +15,
    // inspiration -9, technical -500 (never applied), renown +40 (never
    // applied); a premium job of 600 hitpoints.
    const Rule rules[] = {
        // 1000 - 301; 20 - 7; 40 - 11; 80 - 21; 30 + 15; 50 - 9; unchanged;
        // held to 100 first, then - 9.
        {TFailure::MissedDeadline, 699, 13, 29, 59, 45, 41, 300, 91},
        // 1000 - 150; 20 - 7; 40 - 5; 80 - 10; 30 + 7; 50 - 4;
        // 300 + (600 / 300 × 3) / 2 = 303; 150 - 1 held to 100.
        {TFailure::Quit, 850, 13, 35, 70, 37, 46, 303, 100},
    };
    for (const auto& r : rules) {
        SetUp();
        AddItemDefinition("Token - C Grade")->maxcount = 50;
        P().AddItem(CopyItem((*itemmap)["Token - C Grade"]));
        P().Item("Token - C Grade")->count = 20;
        P().money = 1000;
        P().socialskill = 40;
        P().Health = 80;
        P().stress = 30;
        P().inspiration = 50;
        P().technicalskill = 300;
        P().renown = 150;
        TTask task;
        task.jobclass = TTask::PREMIUM;
        task.hitpoints = 600;
        task.rewardmoney[1] = -301;
        task.rewarditems[1][0] = "Token - C Grade";
        task.rewarditemamounts[1][0] = -7;
        task.rewardstatbonuses[1] = {-500, -11, -21, 15, 0, -9, 0, 40, 0, 0};
        GiveFailurePenalty(P(), task, r.rule);
        const int which = int(r.rule);
        EXPECT_EQ(P().money, r.money) << which;
        EXPECT_EQ(P().Item("Token - C Grade")->count, r.tokens) << which;
        EXPECT_EQ(P().socialskill, r.social) << which;
        EXPECT_EQ(P().Health, r.health) << which;
        EXPECT_EQ(P().stress, r.stress) << which;
        EXPECT_EQ(P().inspiration, r.inspiration) << which;
        EXPECT_EQ(P().technicalskill, r.technical) << which;
        EXPECT_EQ(P().renown, r.renown) << which;
        EXPECT_EQ(P().renownlevel, r.renown / 10) << which;
    }
}

TEST_F(PlayerChangesTest, PageRewardKeepsEachStatisticInItsUsualRange) {
    AddItemDefinition("Know Emmy")->maxcount = 3;
    P().AddItem(CopyItem((*itemmap)["Know Emmy"]));
    TDIF_File page;
    page.rewardmoney = 75;
    page.rewarditem[4] = "Know Emmy";
    page.rewarditembonus[4] = 9;
    page.rewardstats = {-500, -500, 500, -500, 0, 500, 0, -500, 0, 0};
    P().money = 25;
    P().stress = 40;
    GivePageReward(P(), page);
    EXPECT_EQ(P().money, 100);
    EXPECT_EQ(P().Item("Know Emmy")->count, 3);
    EXPECT_EQ(P().technicalskill, 0);
    EXPECT_EQ(P().socialskill, 10);
    EXPECT_EQ(P().Health, 100);
    EXPECT_EQ(P().stress, 0);
    EXPECT_EQ(P().inspiration, 100);
    EXPECT_EQ(P().renown, 10);
}

// A membership is bought only when the money covers its price; a refusal
// charges nothing and sets no flag.
TEST_F(PlayerChangesTest, MembershipsAreBoughtOnlyWhenTheMoneyCoversThem) {
    struct Row {
        TMembership kind;
        int32_t money;
        bool bought;
        int32_t after;
    };
    for (const Row r :
         {Row{TMembership::Premium, 1999, false, 1999}, Row{TMembership::Premium, 2000, true, 0},
          Row{TMembership::Professional, 4999, false, 4999},
          Row{TMembership::Professional, 7500, true, 2500}}) {
        SetUp();
        P().money = r.money;
        EXPECT_EQ(BuyMembership(r.kind), r.bought) << r.money;
        EXPECT_EQ(P().money, r.after);
        const uint8_t flag = r.kind == TMembership::Premium ? P().has_premium_membership
                                                            : P().has_professional_membership;
        EXPECT_EQ(flag, r.bought ? 1 : 0);
        EXPECT_EQ(P().has_premium_membership + P().has_professional_membership, r.bought ? 1 : 0);
    }
}

} // namespace
