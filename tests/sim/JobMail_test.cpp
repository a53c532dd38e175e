/*
 * Tests the job-application mail flow. FileJobApplication records a pending application with a
 * response time drawn from the clock, and PassTheTime ages its wait. CollectMail rebuilds the
 * unread list from answers that are due and tasks that are overdue. ReadNextLetter consumes one
 * name, then accepts, rejects or applies a failure penalty. The player counters
 * totaljobapplications, totalunreadresponses and aei are shared by these calls and are checked
 * after each step. ApplicationAccepted and GiveMailFailurePenalty are also tested alone with fixed
 * rolls and renown.
 */
#include "JobMail.h"

#include "GameTime.h"
#include "PassTheTime.h"

#include "SimTestSupport.h"

#include "platform/Platform.h"

#include <set>

class JobMailTest : public SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        AddStartingContent();
        // Two extra basic tasks join the starting content so that several applications can be
        // filed and read in one test.
        AddDefinition(basictaskmap, "Bake Sale Banner", 18, 2);
        AddDefinition(basictaskmap, "Band Flyer Sketch", 20, 3);
        Player->Init(0);
    }
    TPlayer& P() { return *Player; }
    std::shared_ptr<TTask> Application(const std::string& name) {
        return (*P().jobapplications)[name];
    }
    // An application whose answer is due.
    std::shared_ptr<TTask> Due(const std::string& name) {
        auto t = Application(name);
        // Setting responsewait equal to responsearrivetime (3) on a pending application makes its
        // answer due at the next CollectMail.
        t->Activate(TTask::PENDING);
        t->responsearrivetime = 3;
        t->responsewait = 3;
        return t;
    }
};

TEST_F(JobMailTest, FilingSetsTheWaitByDifficulty) {
    // The draws come from the program's clock: the same millisecond, the
    // same wait.
    platform::SetVirtualMillisecs(4242);
    // The wait is drawn from the clock, so pinning it at 4242 ms makes the first draw land in the
    // checked range of 3 to 6.
    ASSERT_TRUE(FileJobApplication(P(), "Bake Sale Banner", DIFFICULTY_EASY));
    const auto first = Application("Bake Sale Banner")->responsearrivetime;
    EXPECT_GE(first, 3);
    EXPECT_LE(first, 6);
    EXPECT_EQ(Application("Bake Sale Banner")->ispending, 1);
    EXPECT_EQ(Application("Bake Sale Banner")->responsewait, 0);
    EXPECT_EQ(Application("Bake Sale Banner")->moderatorintervened, 0);
    EXPECT_EQ(P().totaljobapplications, 1);
    platform::SetVirtualMillisecs(4242);
    // With the clock pinned at the same millisecond, a hard application draws the same wait as the
    // easy one.
    ASSERT_TRUE(FileJobApplication(P(), "Band Flyer Sketch", DIFFICULTY_HARD));
    EXPECT_EQ(Application("Band Flyer Sketch")->responsearrivetime, first);

    // An impossible difficulty does not draw: the arrival time is 1 and the moderator flag is set,
    // which later forces a Moderator letter.
    ASSERT_TRUE(FileJobApplication(P(), "Lost Cat Poster", DIFFICULTY_IMPOSSIBLE));
    EXPECT_EQ(Application("Lost Cat Poster")->responsearrivetime, 1);
    EXPECT_EQ(Application("Lost Cat Poster")->moderatorintervened, 1);
    EXPECT_EQ(P().totaljobapplications, 3);

    // No second application for the same job, none for an unknown one.
    EXPECT_FALSE(FileJobApplication(P(), "Lost Cat Poster", DIFFICULTY_EASY));
    // A failed filing leaves the count at 3, as a rejected duplicate does too.
    EXPECT_FALSE(FileJobApplication(P(), "No Such Job", DIFFICULTY_EASY));
    EXPECT_EQ(P().totaljobapplications, 3);
}

TEST_F(JobMailTest, FiledBeforeTheResultScreensTurnItHasWaitedOneTurn) {
    ASSERT_TRUE(FileJobApplication(P(), "Bake Sale Banner", DIFFICULTY_EASY));
    // A single turn passed after filing already counts as one turn waited.
    PassTheTime(0, 1);
    EXPECT_EQ(Application("Bake Sale Banner")->responsewait, 1);
}

TEST_F(JobMailTest, AcceptanceRollAgainstChanceAndRenown) {
    struct Case {
        int32_t chance, renown;
        int roll;
        uint8_t moderator;
        bool accepted;
    };
    // Worked rolls: 45 chance plus 10 renown accepts a roll of 55 and rejects 56, and 45 plus 60
    // accepts 100. A moderator flag rejects even a roll of 1, and -50 plus 10 gives -40, which
    // rejects it too.
    const Case cases[] = {{45, 60, 100, 0, true}, {45, 10, 55, 0, true}, {45, 10, 56, 0, false},
                          {0, 10, 1, 0, true},    {45, 60, 1, 1, false}, {-50, 10, 1, 0, false}};
    for (const Case& c : cases) {
        TTask task;
        task.acceptance_chance = c.chance;
        task.moderatorintervened = c.moderator;
        EXPECT_EQ(ApplicationAccepted(task, c.renown, c.roll), c.accepted)
            << c.chance << " " << c.renown << " " << c.roll;
    }
}

// The unread list is built afresh on every visit: names are never
// appended twice, the list is held to its capacity, and answers come only
// in the morning while overdue tasks come at any turn.
TEST_F(JobMailTest, CollectingMailRebuildsTheListWithoutDuplicates) {
    Due("Bake Sale Banner");
    auto overdue = (*P().tasks)["Band Flyer Sketch"];
    overdue->Activate(TTask::CURRENT);
    overdue->resulttype = RESULT_DEADLINE;
    for (int visit = 0; visit < 3; ++visit) {
        // Three visits give the same two names, so the list is rebuilt rather than appended to,
        // and the read index aei restarts at 0.
        EXPECT_EQ(CollectMail(P(), 0), 2u);
        EXPECT_EQ(P().readingapplicationmessage,
                  (std::vector<std::string>{"Bake Sale Banner", "Band Flyer Sketch"}));
        EXPECT_EQ(P().totalunreadresponses, 2);
        EXPECT_EQ(P().aei, 0);
    }
    // At turn 1 the due answer is left out and only the overdue task remains, since answers arrive
    // only at turn 0.
    EXPECT_EQ(CollectMail(P(), 1), 1u);
    EXPECT_EQ(P().readingapplicationmessage, (std::vector<std::string>{"Band Flyer Sketch"}));
    overdue->resulttype = RESULT_ON_SCHEDULE;
    // Once the task is back on schedule it is no longer overdue, so nothing is collected.
    EXPECT_EQ(CollectMail(P(), 1), 0u);
    EXPECT_EQ(P().totalunreadresponses, 0);
}

TEST_F(JobMailTest, TheMailHoldsAtMostItsCapacity) {
    // Twenty more applications than the capacity are made due, so the cap must cut the list.
    for (size_t i = 0; i < MAIL_CAPACITY + 20; ++i) {
        const std::string name = "Job " + std::to_string(1000 + i);
        auto t = MakeTask(name, 10, 2);
        (*P().jobapplications)[name] = t;
        (*P().tasks)[name] = t;
        Due(name);
    }
    EXPECT_EQ(CollectMail(P(), 0), MAIL_CAPACITY);
    EXPECT_EQ(P().totalunreadresponses, MAIL_CAPACITY);
    const std::set<std::string> unique(P().readingapplicationmessage.begin(),
                                       P().readingapplicationmessage.end());
    EXPECT_EQ(unique.size(), MAIL_CAPACITY);
}

TEST_F(JobMailTest, LettersByKind) {
    // Renown 100 with a chance of 0 is meant to accept; -200 is meant to reject whatever the roll.
    P().renown = 100;
    auto accepted = Due("Bake Sale Banner");
    accepted->acceptance_chance = 0;
    auto moderated = Due("Band Flyer Sketch");
    moderated->moderatorintervened = 1;
    auto rejected = Due("Lost Cat Poster");
    rejected->acceptance_chance = -200;
    auto overdue = (*P().tasks)["Help me Draw my Comic!"];
    overdue->Activate(TTask::CURRENT);
    overdue->resulttype = RESULT_DEADLINE;
    overdue->jobclass = TTask::PRO;
    overdue->rewardmoney[1] = -100;
    P().money = 500;
    // The tally is redone after the direct Activate calls so that totaljobapplications counts the
    // three pending applications.
    P().TallyJobApplications();
    // The 4 is three due answers plus the overdue professional task.
    ASSERT_EQ(CollectMail(P(), 0), 4u);

    struct Expect {
        const char* name;
        LetterKind kind;
    };
    // Letters are read in the order CollectMail listed them.
    const Expect letters[] = {{"Bake Sale Banner", LetterKind::Accepted},
                              {"Band Flyer Sketch", LetterKind::Moderator},
                              {"Lost Cat Poster", LetterKind::Rejected},
                              {"Help me Draw my Comic!", LetterKind::Failed}};
    uint16_t unread = 4;
    for (const Expect& e : letters) {
        std::shared_ptr<TTask> task;
        EXPECT_EQ(ReadNextLetter(P(), task), e.kind) << e.name;
        ASSERT_TRUE(task);
        EXPECT_EQ(task->name, e.name);
        EXPECT_EQ(P().totalunreadresponses, --unread);
    }
    // The accepted application becomes a working task marked on schedule.
    EXPECT_EQ((*P().tasks)["Bake Sale Banner"]->isworkingon, 1);
    EXPECT_EQ((*P().tasks)["Bake Sale Banner"]->resulttype, RESULT_ON_SCHEDULE);
    EXPECT_EQ((*P().tasks)["Band Flyer Sketch"]->isworkingon, 0);
    EXPECT_EQ((*P().tasks)["Lost Cat Poster"]->isworkingon, 0);
    for (const char* name : {"Bake Sale Banner", "Band Flyer Sketch", "Lost Cat Poster"})
        EXPECT_EQ(Application(name)->ispending, 0) << name;
    EXPECT_EQ(P().totaljobapplications, 0);
    // The failed professional job: its money and 16 renown.
    EXPECT_EQ(overdue->isworkingon, 0);
    // 500 plus the failed reward of -100 leaves 400; renown 100 minus the professional penalty of
    // 16 leaves 84.
    EXPECT_EQ(P().money, 400);
    EXPECT_EQ(P().renown, 84);
    // Nothing more to read.
    std::shared_ptr<TTask> none;
    EXPECT_EQ(ReadNextLetter(P(), none), LetterKind::None);
    EXPECT_FALSE(none);
}

// A name that is neither a pending application nor an overdue task (an
// answer read on an earlier visit, a task quit meanwhile) is consumed with
// no effect, and no counter goes below 0.
TEST_F(JobMailTest, AStaleNameIsConsumedAndCountersStayAtZero) {
    P().readingapplicationmessage = {"Bake Sale Banner", "Nothing Known"};
    // The counter is 1 while the list holds two names, so the second read shows that the counter
    // stops at 0.
    P().totalunreadresponses = 1;
    P().totaljobapplications = 0;
    P().aei = 0;
    const int32_t money = P().money;
    for (int i = 0; i < 2; ++i) {
        std::shared_ptr<TTask> task;
        EXPECT_EQ(ReadNextLetter(P(), task), LetterKind::None);
        EXPECT_FALSE(task);
    }
    EXPECT_EQ(P().totalunreadresponses, 0);
    EXPECT_EQ(P().totaljobapplications, 0);
    EXPECT_EQ(P().money, money);
    EXPECT_EQ((*P().tasks)["Bake Sale Banner"]->isworkingon, 0);

    // An answer read twice (the old build-up) is answered once only.
    Due("Band Flyer Sketch");
    P().TallyJobApplications();
    // The same name is listed twice. The first read answers it and clears pending, so the second
    // finds nothing and returns None.
    P().readingapplicationmessage = {"Band Flyer Sketch", "Band Flyer Sketch"};
    P().totalunreadresponses = 2;
    P().aei = 0;
    std::shared_ptr<TTask> task;
    EXPECT_NE(ReadNextLetter(P(), task), LetterKind::None);
    EXPECT_EQ(ReadNextLetter(P(), task), LetterKind::None);
    EXPECT_EQ(P().totaljobapplications, 0);
    EXPECT_EQ(P().totalunreadresponses, 0);
}

TEST_F(JobMailTest, FailurePenaltyRenownByJobClass) {
    struct Case {
        uint16_t jobclass;
        int32_t renown, after;
    };
    // Worked penalties: basic costs 3, premium 9 and professional 16, and class 0 costs nothing.
    // Results are floored at 10 (20-16 and 11-3 both give 10). Renown of 150 ends at 97, as if
    // capped at 100 before the 3 is taken.
    const Case cases[] = {{TTask::BASIC, 50, 47}, {TTask::PREMIUM, 50, 41}, {TTask::PRO, 50, 34},
                          {TTask::PRO, 20, 10},   {TTask::BASIC, 11, 10},   {0, 50, 50},
                          {TTask::BASIC, 150, 97}};
    for (const Case& c : cases) {
        TTask task;
        task.jobclass = c.jobclass;
        P().renown = c.renown;
        GiveMailFailurePenalty(P(), task);
        EXPECT_EQ(P().renown, c.after) << c.jobclass << " " << c.renown;
    }
}

TEST_F(JobMailTest, FailurePenaltyStatisticsAreBounded) {
    TTask task;
    // Worked bounds: social 30-50 stops at 10, health stops at 0, stress stops at maxstress and
    // inspiration stops at 0.
    task.rewardstatbonuses[1][1] = -50;  // social
    task.rewardstatbonuses[1][2] = -500; // health
    task.rewardstatbonuses[1][3] = 500;  // stress
    task.rewardstatbonuses[1][5] = -500; // inspiration
    P().socialskill = 30;
    GiveMailFailurePenalty(P(), task);
    EXPECT_EQ(P().socialskill, 10);
    EXPECT_EQ(P().Health, 0);
    EXPECT_EQ(P().stress, P().maxstress);
    EXPECT_EQ(P().inspiration, 0);
}
