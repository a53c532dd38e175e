/*
 * Tests job-offer generation, difficulty words, work-point arithmetic and the filing of tasks, all
 * against a player initialised from the starting content. The fixture registers the starting
 * definitions and calls Player->Init(0) before each test body, so the player's tasks,
 * jobapplications and personaltasks maps already hold entries for those names. Offer lists are
 * driven by the virtual clock: platform::SetVirtualMillisecs fixes the value each offer builder
 * seeds its roll from, so a rebuild at the same clock is repeatable. Player fields such as
 * technicalskill, inspiration and Health are set directly before each call, because the formulas
 * under test read them.
 */
#include "TaskOffers.h"

#include "SimHooks.h"

#include "platform/Platform.h"

#include "SimTestSupport.h"

#include <map>
#include <set>

class TaskOffersTest : public SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        AddStartingContent();
        // Init runs after the content is in place, because it looks the starting names up in the
        // global maps.
        Player->Init(0);
    }
    TPlayer& P() { return *Player; }
};

TEST_F(TaskOffersTest, ChanceOneHundredAlwaysAndZeroNeverOffered) {
    AddDefinition(basictaskmap, "Always", 10, 2, 100);
    AddDefinition(basictaskmap, "Never", 10, 2, 0);
    // The name is emptied after filing, so the entry sits under the empty key. The loop expects it
    // never to be offered, even though its chance is 100.
    AddDefinition(basictaskmap, "", 10, 2, 100)->name = "";
    // Clock values 1000, 1007, … 1196 give 29 different seeds, so chances of 100 and 0 are checked
    // against many rolls.
    for (double ms = 1000; ms < 1200; ms += 7) {
        platform::SetVirtualMillisecs(ms);
        CreateOfferedBasicTaskList();
        EXPECT_EQ(offeredbasictasks->count("Always"), 1u);
        EXPECT_EQ(offeredbasictasks->count("Never"), 0u);
        EXPECT_EQ(offeredbasictasks->count(""), 0u);
        // The counter must match the map size after every rebuild.
        EXPECT_EQ(totalofferedbasictasks, offeredbasictasks->size());
    }
    // The list checked here is the one built at the last clock value, 1196.
    const auto& offer = offeredbasictasks->at("Always");
    EXPECT_EQ(offer->acceptable, 1);
    EXPECT_EQ(offer->rating, DIFFICULTY_WORTHLESS);
    // The offer is its own object, not the definition's pointer, so changing an offer leaves
    // basictaskmap as it was.
    EXPECT_NE(offer, basictaskmap->at("Always"));
}

TEST_F(TaskOffersTest, CurrentAndPendingTasksAreNotOfferedAgain) {
    // These are the player's own entries. The builders are expected to skip a name that is current
    // or pending in the player's maps.
    P().tasks->at("Lost Cat Poster")->Activate(TTask::CURRENT);
    P().jobapplications->at("Cool Motorcycle Decal Concept")->Activate(TTask::PENDING);
    // A name the player's maps lack counts as neither current nor pending.
    AddDefinition(premiumtaskmap, "Unlisted Premium");
    CreateOfferedBasicTaskList();
    CreateOfferedPremiumTaskList();
    CreateOfferedProTaskList();
    EXPECT_EQ(offeredbasictasks->count("Lost Cat Poster"), 0u);
    EXPECT_EQ(offeredbasictasks->count("Help me Draw my Comic!"), 1u);
    EXPECT_EQ(offeredpremiumtasks->count("Cool Motorcycle Decal Concept"), 0u);
    EXPECT_EQ(offeredprotasks->count("Anniversary Gift Commission"), 1u);
    EXPECT_EQ(offeredpremiumtasks->count("Unlisted Premium"), 1u);
    // Only the premium list reports its insertions.
    EXPECT_TRUE(SimLog.Contains("Unlisted Premium successfully entered into offeredpremiumtasks."));
    EXPECT_FALSE(SimLog.Contains(
        "Cool Motorcycle Decal Concept successfully entered into offeredpremiumtasks."));
    EXPECT_FALSE(SimLog.Contains(
        "Anniversary Gift Commission successfully entered into offeredpremiumtasks."));
}

// Each list is rolled once per clock millisecond: the roll is 1-100 from a
// generator seeded with the milliseconds, and a task is offered when its
// chance reaches the roll. The rows pin the clock to the offered set (the
// roll shown was worked out independently of the game's code).
TEST_F(TaskOffersTest, RefreshWithAFixedClockIsRepeatableAndAThreshold) {
    // Seven chances from 5 to 95, so each roll in the table below splits them at a different
    // point.
    const int chances[] = {5, 20, 35, 50, 65, 80, 95};
    for (int c : chances) AddDefinition(basictaskmap, "Chance " + std::to_string(c), 10, 2, c);
    struct Row {
        double ms;
        int roll;
        std::set<int> offered;
    };
    // For example, at 1001 ms the roll is 31, so chances 35 and above are offered and 5 and 20 are
    // not. At 1076 ms the roll of 96 exceeds every chance below 100, so only the two starting
    // tasks remain.
    const Row rows[] = {
        {2010, 5, {5, 20, 35, 50, 65, 80, 95}}, // a chance equal to the roll counts
        {98765, 9, {20, 35, 50, 65, 80, 95}},
        {1001, 31, {35, 50, 65, 80, 95}},
        {2003, 50, {50, 65, 80, 95}},
        {1000, 66, {80, 95}},
        {2190, 95, {95}},
        {1076, 96, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.ms << " ms, roll " << row.roll);
        // The starting content's two basic tasks have a chance of 100.
        std::set<std::string> want = {"Help me Draw my Comic!", "Lost Cat Poster"};
        for (int c : row.offered) want.insert("Chance " + std::to_string(c));
        // Each clock value is applied twice, to show that the same clock always rebuilds the same
        // list.
        for (int again = 0; again < 2; ++again) {
            platform::SetVirtualMillisecs(row.ms);
            CreateOfferedBasicTaskList();
            std::set<std::string> got;
            for (const auto& [name, t] : *offeredbasictasks) got.insert(name);
            EXPECT_EQ(got, want);
            EXPECT_EQ(totalofferedbasictasks, want.size());
        }
    }
}

// A rebuilt list fills the copies the last one left behind; a copy still
// held elsewhere (a screen showing it) is never touched, and every copy
// equals a fresh one of its definition whatever copy it was made from.
TEST_F(TaskOffersTest, ARebuiltListNeverChangesACopyHeldElsewhere) {
    // With chance 40 this task is offered at 2010 ms (roll 5) but not at 1000, 1076 or 2003 ms
    // (rolls 66, 96, 50). Reused copies therefore see it come and go.
    auto low = AddDefinition(basictaskmap, "Low Chance", 10, 2, 40);
    // Strings this long do not fit std::string's small-string storage, so the comparisons also
    // cover text held outside the string object.
    low->description[0] = "A description long enough to need storage of its own.";
    low->result[2][3] = "Another long text that a reused copy must take over exactly.";
    platform::SetVirtualMillisecs(2010); // a roll of 5: every task is offered
    CreateOfferedBasicTaskList();
    // Holding this shared_ptr keeps the copy alive outside the list. Setting acceptable to 7 marks
    // it, so any later write into it would show.
    const auto held = offeredbasictasks->at("Lost Cat Poster");
    held->acceptable = 7;
    const TTask heldBefore = *held;
    // The rolls run 66, 5, 96, 5, 50, 5, so the list alternates between large and small.
    for (double ms : {1000.0, 2010.0, 1076.0, 2010.0, 2003.0, 2010.0}) {
        SCOPED_TRACE(testing::Message() << ms << " ms");
        platform::SetVirtualMillisecs(ms);
        CreateOfferedBasicTaskList();
        for (const auto& [name, copy] : *offeredbasictasks) {
            // A fresh CopyTask of the definition is the reference that each offered copy must
            // match, field by field.
            const auto fresh = CopyTask(basictaskmap->at(name));
            EXPECT_EQ(copy->description, fresh->description) << name;
            EXPECT_EQ(copy->result, fresh->result) << name;
            EXPECT_EQ(copy->rewardmoney, fresh->rewardmoney) << name;
            EXPECT_EQ(copy->hitpoints, fresh->hitpoints) << name;
            EXPECT_EQ(copy->icon_addy, fresh->icon_addy) << name;
            EXPECT_EQ(copy->acceptable, 1) << name;
            EXPECT_NE(copy, held);
        }
    }
    EXPECT_EQ(held->acceptable, 7);
    EXPECT_EQ(held->name, heldBefore.name);
    EXPECT_EQ(held->description, heldBefore.description);

    // A whole list held elsewhere keeps its copies as they are.
    const auto heldMap = offeredbasictasks;
    std::map<std::string, std::string> heldTexts;
    for (const auto& [name, copy] : *heldMap) heldTexts[name] = copy->name + copy->description[0];
    for (double ms : {1076.0, 2010.0, 1000.0}) {
        platform::SetVirtualMillisecs(ms);
        CreateOfferedBasicTaskList();
    }
    for (const auto& [name, copy] : *heldMap)
        EXPECT_EQ(copy->name + copy->description[0], heldTexts.at(name));
}

TEST_F(TaskOffersTest, DifficultyWords) {
    struct Case {
        float hitpoints;
        uint16_t days;
        int technical;
        const std::string& want;
    };
    // Each ratio noted matches skill × days × 2 ÷ hitpoints: for example 100 × 3 × 2 ÷ 600 = 1.0
    // and 1 × 51 × 2 ÷ 200 = 0.51. The rows bracket the word boundaries at 3.0, 1.6, 0.86 and
    // 0.51. Zero hitpoints gives the no-work word, and zero days or zero skill gives impossible.
    const Case cases[] = {
        {600, 3, 100, DIFFICULTY_NORMAL},     // ratio 1.0
        {200, 3, 100, DIFFICULTY_WORTHLESS},  // 3.0 exactly
        {201, 3, 100, DIFFICULTY_EASY},       // just under 3.0
        {375, 3, 100, DIFFICULTY_EASY},       // 1.6 exactly
        {376, 3, 100, DIFFICULTY_NORMAL},     //
        {100, 43, 1, DIFFICULTY_NORMAL},      // 0.86 exactly
        {200, 51, 1, DIFFICULTY_HARD},        // 0.51 exactly
        {200, 50, 1, DIFFICULTY_IMPOSSIBLE},  // 0.50
        {0, 3, 100, DIFFICULTY_NO_WORK},      //
        {100, 0, 100, DIFFICULTY_IMPOSSIBLE}, // no days
        {100, 3, 0, DIFFICULTY_IMPOSSIBLE},   // no technical skill
    };
    for (const auto& c : cases) {
        P().technicalskill = c.technical;
        auto task = MakeTask("t", c.hitpoints, c.days);
        EXPECT_EQ(RateTaskDifficulty(*task), c.want)
            << c.hitpoints << " points, " << c.days << " days, skill " << c.technical;
    }
    // Returns the first argument divided by the second, for example 6 ÷ 4 = 1.5, and 0 when either
    // argument is 0.
    EXPECT_EQ(CalculateTimeRatio(0, 3), 0);
    EXPECT_EQ(CalculateTimeRatio(3, 0), 0);
    EXPECT_FLOAT_EQ(CalculateTimeRatio(6, 4), 1.5f);
}

TEST_F(TaskOffersTest, WorkPointsAreExact) {
    struct Case {
        int technical, inspiration, health, maxhealth;
        uint8_t isdouble;
        int want;
    };
    // At full health with no inspiration a row returns the skill. Lower health scales it down (80
    // of 100 gives 80; 333 at 45 gives 149, truncated). isdouble doubles the result, an
    // inspiration of 100 (but not 99) doubles it, and an inspiration of −150 drives it to 0.
    const Case cases[] = {
        {100, 0, 100, 100, 0, 100},  {100, 0, 80, 100, 0, 80},     {100, 0, 80, 100, 1, 160},
        {100, 99, 100, 100, 0, 100}, {100, 100, 100, 100, 0, 200}, {100, 100, 80, 100, 0, 160},
        {100, 0, 45, 100, 0, 45},    {100, 0, 40, 100, 0, 40},     {100, 0, 0, 100, 0, 0},
        {333, 0, 45, 100, 0, 149},   {100, -150, 100, 100, 0, 0},  {250, 0, 90, 120, 0, 175},
        {100, 0, 57, 100, 0, 57},    {100, 0, 29, 100, 0, 29},
    };
    for (const auto& c : cases) {
        P().technicalskill = c.technical;
        P().inspiration = c.inspiration;
        P().Health = c.health;
        P().maxhealth = c.maxhealth;
        EXPECT_EQ(P().SimulateProgress(c.isdouble), c.want)
            << c.technical << "/" << c.inspiration << "/" << c.health;
    }
}

TEST_F(TaskOffersTest, ResultTypesOfAWorkTurn) {
    struct Case {
        float hitpoints, taken;
        uint16_t days;
        int health;
        uint8_t finishes;
        uint16_t want;
    };
    // At skill 100, full health and no inspiration a turn gives 100 points, and the need is
    // (hitpoints − taken) ÷ days. 300 over 3 days needs 100, which is on schedule. 500 needs 166,
    // which is behind but within twice the turn. 900 needs 300, which is far behind. 150 − 60 = 90
    // left finishes in one turn.
    const Case cases[] = {
        {100, 0, 3, 100, 1, RESULT_FINISHED},    // exactly reaches the points
        {150, 60, 1, 100, 1, RESULT_FINISHED},   //
        {300, 0, 3, 100, 0, RESULT_ON_SCHEDULE}, // needs 100 a day
        {500, 0, 3, 100, 0, RESULT_BEHIND},      // needs 166, twice 100 is enough
        {900, 0, 3, 100, 0, RESULT_FAR_BEHIND},  // needs 300
        {500, 0, 0, 100, 0, RESULT_FAR_BEHIND},  // no days: all 500 now
        {180, 0, 2, 50, 0, RESULT_BEHIND},       // 50 points, needs 90
    };
    for (const auto& c : cases) {
        auto task = MakeTask("work", c.hitpoints, c.days);
        task->pointstaken = c.taken;
        CurrentTask = task;
        P().technicalskill = 100;
        P().inspiration = 0;
        P().Health = c.health;
        EXPECT_EQ(P().CalculateProgress(*task, 0), c.finishes) << c.hitpoints;
        EXPECT_EQ(task->resulttype, c.want) << c.hitpoints << "/" << c.taken;
    }
}

TEST_F(TaskOffersTest, SimulateResponseType) {
    struct Case {
        float hitpoints, taken;
        uint16_t days;
        int technical;
        int want;
    };
    // The codes 0 to 3 rise with the load on skill 100 over 3 days. Zero skill gives the top code,
    // 3, even for 100 points.
    const Case cases[] = {
        {100, 0, 3, 100, 0}, {300, 0, 3, 100, 1}, {600, 0, 3, 100, 2},
        {800, 0, 3, 100, 3}, {700, 0, 3, 100, 2}, {100, 0, 3, 0, 3},
    };
    for (const auto& c : cases) {
        P().technicalskill = c.technical;
        auto task = MakeTask("sim", c.hitpoints, c.days);
        task->pointstaken = c.taken;
        EXPECT_EQ(P().SimulateResponseType(*task, 0), c.want) << c.hitpoints;
    }
}

TEST_F(TaskOffersTest, AWorkTurnThatFinishesDeactivatesTheTask) {
    int marker = 0;
    // marker stays 0 until the game calls this hook.
    SimHooks.SetMainScreenReturnMarker = [&marker](int m) { marker = m; };
    auto task = P().tasks->at("Help me Draw my Comic!");
    task->hitpoints = 250;
    task->daystocomplete = 4;
    task->Activate(TTask::CURRENT);
    CurrentTask = task;
    // The first turn at Init's default stats adds 100 of the 250 points, so the task does not
    // finish and the call returns 0.
    EXPECT_EQ(P().WorkOnTask(task, 0), 0);
    EXPECT_EQ(task->pointstaken, 100);
    // A turn that does not finish adds work stress twice.
    EXPECT_EQ(P().stress, 30);
    EXPECT_EQ(marker, 0);
    // Shortening the deadline after activation shows that deactivating restores the deadline
    // recorded at activation (4), not the current one.
    task->daystocomplete = 2;
    // With the second argument set to 1, this turn is expected to cover the 150 points still left
    // and finish the task.
    EXPECT_EQ(P().WorkOnTask(task, 1), 1);
    EXPECT_EQ(task->resulttype, RESULT_FINISHED);
    EXPECT_EQ(marker, 2);
    // Deactivated: points cleared, the deadline it had when it became current.
    EXPECT_EQ(task->isworkingon, 0);
    EXPECT_EQ(task->pointstaken, 0);
    EXPECT_EQ(task->daystocomplete, 4);
    // The finishing turn adds 15 stress, half of the 30 added by the unfinished turn.
    EXPECT_EQ(P().stress, 45);
}

TEST_F(TaskOffersTest, MakeProgressCostsInspirationAndNeverLeavesZeroPoints) {
    auto task = MakeTask("p", 50, 3);
    CurrentTask = task;
    P().progress = 0;
    P().inspiration = 3;
    P().WearDress("Artist's Smock"); // inspiration bonus 2
    // Progress 0 still records 1 point, so a worked task never stays at zero. The inspiration of 3
    // is used up to 0 while the smock is worn.
    EXPECT_EQ(P().MakeProgress(*task), 0);
    EXPECT_EQ(task->pointstaken, 1);
    EXPECT_EQ(P().inspiration, 0);
    P().progress = 49;
    // 1 + 49 reaches the task's 50 points and finishes it.
    EXPECT_EQ(P().MakeProgress(*task), 1);
    EXPECT_EQ(task->pointstaken, 50);
    P().progress = 80;
    // A further 80 finishes again, but pointstaken stays held at the 50 hitpoints.
    EXPECT_EQ(P().MakeProgress(*task), 1);
    EXPECT_EQ(task->pointstaken, 50);
}

TEST_F(TaskOffersTest, FinishedPersonalProjectsAreFiled) {
    struct Case {
        const char* name;
        const char* line0;
        int active, selectable;
    };
    // The comic book and the new look keep active but lose selectable. The series issue gets no
    // text and is deactivated, and the last check shows the player's own map reflects that.
    const Case cases[] = {
        {"Make My Own Comic Book", "And it's done. Yay! Time for feedback!", 1, 0},
        {"New Look: Wearable Art", "This dress has been added to your wardrobe.", 1, 0},
        {"Call Me Ninja #3 of 6", "", 0, 0},
    };
    for (const auto& c : cases) {
        auto task = CopyTask(P().personaltasks->at(c.name));
        task->active = 1;
        task->selectable = 1;
        task->resulttype = RESULT_FINISHED;
        P().UpdateTaskList(task);
        EXPECT_EQ(task->description[0], c.line0) << c.name;
        EXPECT_EQ(task->active, c.active) << c.name;
        EXPECT_EQ(task->selectable, c.selectable) << c.name;
    }
    EXPECT_EQ(P().personaltasks->at("Call Me Ninja #3 of 6")->active, 0);
}

TEST_F(TaskOffersTest, UnfinishedWorkIsFiledKeepingBothMapsShared) {
    // Unfinished work is filed as one shared object under the same name in both tasks and
    // jobapplications, so an edit through either map reaches both.
    auto copy = CopyTask(P().tasks->at("Lost Cat Poster"));
    copy->resulttype = RESULT_ON_SCHEDULE;
    copy->pointstaken = 5;
    P().UpdateTaskList(copy);
    EXPECT_EQ(P().tasks->at("Lost Cat Poster"), copy);
    EXPECT_EQ(P().jobapplications->at("Lost Cat Poster"), copy);
    auto project = CopyTask(P().personaltasks->at("Writing a Book"));
    project->resulttype = RESULT_BEHIND;
    P().UpdateTaskList(project);
    EXPECT_EQ(P().personaltasks->at("Writing a Book"), project);
}

TEST_F(TaskOffersTest, PersonalProjectDescriptions) {
    // An active, unselectable sixth issue gets the text for finishing a series.
    auto& issue = *P().personaltasks->at("Wickershams #6 of 6");
    issue.active = 1;
    issue.selectable = 0;
    P().UpdatePersonalTaskDescription(issue);
    EXPECT_EQ(issue.description[0], "And that's the conclusion of my first series!");
    EXPECT_EQ(issue.description[3], "...What should I do after that, though?");
    auto& justin = *P().personaltasks->at("Justin's Request");
    justin.description[5] = "old";
    P().UpdatePersonalTaskDescription(justin); // inactive: unchanged
    EXPECT_EQ(justin.description[5], "old");
    justin.active = 1;
    P().UpdatePersonalTaskDescription(justin);
    EXPECT_EQ(justin.description[2], "to do... right?");
    EXPECT_EQ(justin.description[5], "");

    auto& look = *P().personaltasks->at("New Look: Basic Sun Dress");
    // Removing a listed project only clears selectable. An unknown name leaves the project as it
    // is and writes a log line instead.
    P().RemovePersonalTask(look);
    EXPECT_EQ(look.selectable, 0);
    TTask stranger;
    stranger.name = "Stranger";
    P().RemovePersonalTask(stranger);
    EXPECT_TRUE(SimLog.Contains("TPlayer.RemovePersonalTask(): Stranger not found."));
}

TEST_F(TaskOffersTest, Counters) {
    // Two current tasks and one pending application give tallies of 2 and 1. After the resets,
    // re-tallying finds nothing current or pending.
    P().tasks->at("Lost Cat Poster")->Activate(TTask::CURRENT);
    P().tasks->at("Help me Draw my Comic!")->Activate(TTask::CURRENT);
    P().jobapplications->at("Anniversary Gift Commission")->Activate(TTask::PENDING);
    P().TallyTasks();
    P().TallyJobApplications();
    EXPECT_EQ(P().totaltasks, 2);
    EXPECT_EQ(P().totaljobapplications, 1);
    P().ResetTasks();
    P().ResetPendingTasks();
    EXPECT_EQ(P().totaltasks, 0);
    EXPECT_EQ(P().totaljobapplications, 0);
    P().TallyTasks();
    P().TallyJobApplications();
    EXPECT_EQ(P().totaltasks + P().totaljobapplications, 0);
}
