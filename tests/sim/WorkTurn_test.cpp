/*
 * Tests the turn-level work step, ApplyWorkTurn, and the reward helpers it leads to: bar scaling,
 * points by time of day with the all-nighter at the day roll, paying rewards and project costs,
 * scaling and clamping renown, and work experience. The fixture registers the starting content and
 * initialises the player. Current activates one of the player's own listed tasks, so the object
 * worked on is the one held in the player's map. Tests set GameTime->onturn and player stats
 * directly, since ApplyWorkTurn is expected to advance the turn and, after a night turn, roll the
 * day.
 */
#include "WorkTurn.h"

#include "GameTime.h"
#include "PassTheTime.h"

#include "SimTestSupport.h"

#include <cmath>
#include <limits>

class WorkTurnTest : public SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        AddStartingContent();
        Player->Init(0);
    }
    TPlayer& P() { return *Player; }

    // A listed task made current, as the morning mail does.
    std::shared_ptr<TTask> Current(const std::string& name) {
        // Returns the player's own entry, so changes made by the turn are visible through
        // P().tasks.
        auto task = (*P().tasks)[name];
        task->Activate(TTask::CURRENT);
        return task;
    }
};

TEST_F(WorkTurnTest, BarScaleIsAShareHeldToTheBarAndZeroWithoutWork) {
    struct Case {
        double points, hitpoints;
        float scale;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The scale is points ÷ hitpoints held to 0..1: 50 of 100 gives 0.5 and 250 of 100 gives 1.
    // Negative points, zero or negative hitpoints, and NaN in either argument all give 0.
    const Case cases[] = {{0, 100, 0.0f},   {50, 100, 0.5f}, {100, 100, 1.0f}, {250, 100, 1.0f},
                          {-5, 100, 0.0f},  {10, 0, 0.0f},   {0, 0, 0.0f},     {10, -4, 0.0f},
                          {nan, 100, 0.0f}, {10, nan, 0.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(WorkBarScale(c.points, c.hitpoints), c.scale)
            << c.points << " of " << c.hitpoints;
}

// The points of a turn by day and by night, and the night without sleep
// that working through the evening turn costs at the day roll.
TEST_F(WorkTurnTest, PointsByDayAndByNightWithTheAllNighterAtTheDayRoll) {
    struct Case {
        int16_t onturn;
        int32_t skill;
        float before, after;
        bool finished;
    };
    // At skill 5, a morning or afternoon turn adds 5 and a night turn adds 10. The fourth row
    // starts 5 short of the task's 30 points, so the doubled night turn finishes it (25 + 10 =
    // 35).
    const Case cases[] = {
        {0, 5, 0, 5, false},   // morning: the skill's points
        {1, 5, 5, 10, false},  // afternoon: the same
        {2, 5, 10, 20, false}, // night: doubled
        {2, 5, 25, 30, true},  // night: doubled, finishing (the task is filed away)
        {0, 0, 3, 3, false},   // no skill, no points (and none is lost)
    };
    for (const Case& c : cases) {
        // Each row starts from fresh simulation state and a newly initialised player, so day rolls
        // and stress from earlier rows do not carry over.
        ResetSim();
        Player->Init(0);
        auto task = Current("Help me Draw my Comic!");
        task->pointstaken = c.before;
        P().technicalskill = c.skill;
        // Full health and no inspiration keep a turn's points equal to the skill.
        P().Health = P().maxhealth;
        P().inspiration = 0;
        P().stress = 10;
        GameTime->onturn = c.onturn;
        const int32_t healthBefore = P().Health;
        EXPECT_EQ(ApplyWorkTurn(task, c.onturn == 2), c.finished) << c.onturn << " " << c.before;
        if (c.finished) {
            EXPECT_EQ(task->isworkingon, 0);
        } else {
            EXPECT_FLOAT_EQ(task->pointstaken, c.after) << c.onturn << " " << c.before;
        }
        if (c.onturn == 2) {
            // The day rolled without sleep: the all-nighter.
            EXPECT_EQ(GameTime->onturn, 0);
            EXPECT_EQ(P().allnighter, 1);
            EXPECT_LT(P().Health, healthBefore);
            // st_sleepdep is read from the player, so the bound follows whatever sleep-loss stress
            // the player carries.
            EXPECT_GE(P().stress, 10 + P().st_sleepdep);
        } else {
            EXPECT_EQ(GameTime->onturn, c.onturn + 1);
            EXPECT_EQ(P().allnighter, 0);
        }
    }
}

TEST_F(WorkTurnTest, AFinishedTaskPaysItsRewardOnce) {
    auto task = Current("Lost Cat Poster");
    // Only the first slot is paid, so 10 + 120 = 130.
    task->rewardmoney = {120, -40};
    // Slot 7 of the first bonus row is the renown bonus, the same slot the project renown test
    // uses.
    task->rewardstatbonuses[0][7] = 2;
    task->jobclass = TTask::BASIC;
    P().technicalskill = 100;
    P().money = 10;
    P().renown = 20;
    P().socialskill = 40;
    ASSERT_TRUE(ApplyWorkTurn(task, false));
    EXPECT_EQ(P().money, 130);
    // 20 + 2, then +1 for a basic job below 30.
    EXPECT_EQ(P().renown, 23);
    // The experience: hitpoints / skill truncated = 8 / 100 = 0.
    EXPECT_EQ(task->techreward, 0);
    EXPECT_EQ(P().technicalskill, 100);
}

TEST_F(WorkTurnTest, AProjectsCostIsPaidOnceAfterItsFirstTurn) {
    // AddPersonalTask returns the project it added, and the ASSERT stops the test if none came
    // back.
    auto project = P().AddPersonalTask("Make My Own Comic Book", 1, 1);
    ASSERT_TRUE(project);
    // 1000 points at skill 50 cannot be finished in two turns. The cost is taken after the first
    // turn (500 → 200), and costcovered blocks a second charge.
    project->cost = 300;
    project->hitpoints = 1000;
    P().money = 500;
    P().technicalskill = 50;
    ApplyWorkTurn(project, false);
    EXPECT_EQ(P().money, 200);
    EXPECT_EQ(project->costcovered, 1);
    ApplyWorkTurn(project, false);
    EXPECT_EQ(P().money, 200);
}

TEST_F(WorkTurnTest, RenownOfAFinishedJobByClassAndSocialSkill) {
    struct Case {
        uint16_t jobclass;
        int32_t renown, social, after;
    };
    // Basic jobs gain 1 below renown 30, premium below 70, and pro below 100. For basic jobs a
    // social skill of 65 or more adds 1 more, even at renown 30 (64 does not). Pro renown is
    // capped at 100, so 99 with social 80 ends at 100.
    const Case cases[] = {
        {TTask::BASIC, 29, 10, 30},   {TTask::BASIC, 29, 65, 31}, {TTask::BASIC, 30, 10, 30},
        {TTask::BASIC, 30, 65, 31},   {TTask::BASIC, 30, 64, 30}, {TTask::PREMIUM, 69, 10, 70},
        {TTask::PREMIUM, 70, 10, 70}, {TTask::PRO, 90, 10, 91},   {TTask::PRO, 100, 80, 100},
        {TTask::PRO, 99, 80, 100},
    };
    for (const Case& c : cases) {
        TTask task;
        task.jobclass = c.jobclass;
        P().renown = c.renown;
        P().socialskill = c.social;
        ScaleRenown(P(), task);
        EXPECT_EQ(P().renown, c.after) << c.jobclass << " " << c.renown << " " << c.social;
    }
}

// A personal project's renown bonus is held to 10 ... max and moves the
// renown level like every other change of renown.
TEST_F(WorkTurnTest, AProjectsRenownRewardIsClampedAndTheLevelRecalculated) {
    struct Case {
        int32_t renown, bonus, after, level;
    };
    // Renown plus bonus is held to 10..100: 15 + 10 = 25 (level 2), 95 + 30 capped at 100 (level
    // 10), 30 − 40 raised to 10 (level 1), and 19 + 1 = 20 (level 2).
    const Case cases[] = {{15, 10, 25, 2}, {95, 30, 100, 10}, {30, -40, 10, 1}, {19, 1, 20, 2}};
    for (const Case& c : cases) {
        TTask project;
        project.jobclass = TTask::PERSONAL;
        project.rewardstatbonuses[0][7] = c.bonus;
        P().renown = c.renown;
        // The level is computed for the starting renown first, so the test shows that
        // GiveTaskReward recalculates it.
        P().CalculateRenownLevel();
        GiveTaskReward(P(), project);
        EXPECT_EQ(P().renown, c.after) << c.renown << " + " << c.bonus;
        EXPECT_EQ(P().renownlevel, c.level) << c.renown << " + " << c.bonus;
    }
}

TEST_F(WorkTurnTest, ExperienceIsHitpointsOverSkillTruncated) {
    struct Case {
        float hitpoints;
        int32_t skill, reward;
    };
    // 100 ÷ 30 = 3.33 gives 3, 99 ÷ 100 gives 0, and 250 ÷ 100 gives 2. Zero skill gives 0 instead
    // of dividing by zero.
    const Case cases[] = {{100, 30, 3}, {99, 100, 0}, {250, 100, 2}, {50, 0, 0}};
    for (const Case& c : cases) {
        TTask task;
        task.hitpoints = c.hitpoints;
        P().technicalskill = c.skill;
        EXPECT_EQ(ScaleWorkExperience(task, P()), c.reward) << c.hitpoints << "/" << c.skill;
    }
}

TEST_F(WorkTurnTest, TheLastIssueStaysActiveButNotSelectable) {
    AddItemDefinition("Issue#6")->maxcount = 5;
    P().AddItem((*itemmap)["Issue#6"]);
    TTask project;
    project.jobclass = TTask::PERSONAL;
    project.active = 1;
    project.selectable = 1;
    // A reward of this issue item marks the series' last issue. The project stays active, loses
    // selectable and gets the finishing text.
    project.rewarditems[0][0] = "Issue#6";
    project.rewarditemamounts[0][0] = 1;
    GiveTaskReward(P(), project);
    EXPECT_EQ(project.active, 1);
    EXPECT_EQ(project.selectable, 0);
    EXPECT_EQ(project.description[0], "And that finishes my first series!");
    EXPECT_EQ(P().Item("Issue#6")->count, 1);
}
