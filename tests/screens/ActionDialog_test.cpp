/*
 * Tests the hub's action boxes: each factory builds a box whose active buttons, picture and kind
 * are read back, and ButtonReaction turns an upper-cased button name into an integer code. The
 * task-list and personal-project boxes page through the global CurrentTask with left and right
 * buttons that stop at both ends, and show their OK button only while the page's task can be
 * taken. The face (ee) follows the hovered button through ManageEmotes. Player's tasks,
 * CurrentTask and MainScreen.parentdialog are global, so each case sets them up again with
 * ActivateOnly or GiveTask before it builds a box.
 */
#include "HubTestSupport.h"

#include "Button.h"
#include "GameObject.h"
#include "Menu.h"

#include <vector>

namespace {

// The fixture keeps at most one box in dialog_; cases that build several boxes kill each one
// themselves.
class ActionDialogTest : public HubTest {
protected:
    // TearDown runs even after a failed ASSERT has ended the test body, so a box kept in dialog_
    // is always killed before the hub fixture tears down.
    void TearDown() override {
        if (dialog_) dialog_->Kill();
        dialog_.reset();
        HubTest::TearDown();
    }

    // Only the named projects are active.
    static void ActivateOnly(const std::vector<std::string>& names) {
        // Every project is switched off first, so projects activated by an earlier case never show
        // up in the next one.
        for (auto& [key, task] : *Player->personaltasks) task->active = 0;
        for (const auto& name : names) {
            auto it = Player->personaltasks->find(name);
            // A fatal assertion here only returns from this helper, not from the test; the name is
            // streamed so the missing project is named in the failure.
            ASSERT_NE(it, Player->personaltasks->end()) << name;
            it->second->Activate(TTask::PERSONAL);
        }
    }

    // Without an open display nothing is drawn, so the tests run headless; with one, each checked
    // box is drawn and the frame is flipped to the screen.
    static void DrawBox(TActionDialog& d) {
        if (!displayOpen_) return;
        d.Draw();
        platform::Flip(0);
    }

    std::shared_ptr<TActionDialog> dialog_;
};

// The codes come from the name alone: unknown names and the paging buttons give 0, and several
// names share a code, e.g. "BUTTON_OK" and "LOOK FOR JOBS" both give 10.
TEST_F(ActionDialogTest, EveryButtonGivesItsActionCode) {
    struct Case {
        const char* button;
        int code;
    };
    const Case cases[] = {
        {"BUTTON_SLEEP", 7},     {"BUTTON_OUTSIDE", 4}, {"BUTTON_SAVE", 8},
        {"BUTTON_QUITGAME", 50}, {"BUTTON_EXIT", 9},    {"LOOK FOR JOBS", 10},
        {"BUTTON_OK", 10},       {"WORK ON JOB", 11},   {"CHECK PERSONAL PROJECTS", 12},
        {"TASK CANCEL", 15},     {"PLAY MEMMATCH", 5},  {"MM OUTTRO OK", 1},
        {"PLAY TILESWAP", 6},    {"PLAY WORDGAME", 57}, {"CLOSE DIALOG", 9},
        {"TASK LEFT", 0},        {"TASK RIGHT P", 0},   {"SOMETHING ELSE", 0}};
    // Any box answers every name, so the task option box serves for the whole table.
    dialog_ = TActionDialog::CreateTaskOptionActionDialog();
    for (const Case& c : cases) EXPECT_EQ(dialog_->ButtonReaction(c.button), c.code) << c.button;
    // "Close Dialog" also shows the cancelling face.
    EXPECT_EQ(dialog_->ee, TActionDialog::CANCEL);
}

// Each box is started before it is read, and only buttons whose Active flag is set count, in menu
// order.
TEST_F(ActionDialogTest, EveryKindOfBoxHasItsPictureAndButtons) {
    struct Case {
        std::shared_ptr<TActionDialog> (*make)();
        const char* kind;
        const char* picture;
        std::vector<const char*> buttons;
    };
    // The picture is the factory's first name with ".png" added ("box_sleep" gives
    // "box_sleep.png"), and button names are upper-cased; the plain box given one button also
    // shows "BUTTON_EXIT".
    const Case cases[] = {
        {[] { return TActionDialog::CreateTaskOptionActionDialog(); },
         "taskmenu",
         "box_tasks_menu.png",
         {"LOOK FOR JOBS", "WORK ON JOB", "CHECK PERSONAL PROJECTS", "CLOSE DIALOG"}},
        {[] {
             return TActionDialog::CreateRestOptionActionDialog("box_sleep", "button_sleep",
                                                                "button_save", "button_quitgame");
         },
         "rest",
         "box_sleep.png",
         {"BUTTON_SLEEP", "BUTTON_SAVE", "BUTTON_QUITGAME", "CLOSE DIALOG"}},
        {[] { return TActionDialog::CreateMiniGameOptionActionDialog(); },
         "minigame",
         "box_gameselect.png",
         {"PLAY MEMMATCH", "PLAY TILESWAP", "PLAY WORDGAME", "CLOSE DIALOG"}},
        {[] { return TActionDialog::CreateMiniGameOuttroActionDialog(); },
         "minigame-outro",
         "finish02.png",
         {"MM OUTTRO OK"}},
        {[] { return TActionDialog::Create("box_shoes01", "button_outside", "", "", 0, ""); },
         "box",
         "box_shoes01.png",
         {"BUTTON_OUTSIDE", "BUTTON_EXIT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto d = c.make();
        d->Start();
        EXPECT_EQ(d->Kind, c.kind);
        EXPECT_EQ(d->BoxPicture, c.picture);
        std::vector<std::string> shown;
        for (const auto& b : d->Menu->Buttons)
            if (b->Active) shown.push_back(b->name);
        EXPECT_EQ(shown, std::vector<std::string>(c.buttons.begin(), c.buttons.end()));
        DrawBox(*d);
        d->Kill();
    }
}

// The first rest button sits at (500, 315) and each later one sits its height plus 15 below the
// one before; with a height of 40, save would be at 370 and quit at 425.
TEST_F(ActionDialogTest, RestBoxButtonsStackUnderTheFirst) {
    dialog_ = TActionDialog::CreateRestOptionActionDialog("box_sleep", "button_sleep",
                                                          "button_save", "button_quitgame");
    const auto sleep = dialog_->Menu->FindButton("button_sleep");
    const auto save = dialog_->Menu->FindButton("button_save");
    const auto quit = dialog_->Menu->FindButton("button_quitgame");
    ASSERT_TRUE(sleep && save && quit);
    EXPECT_FLOAT_EQ(sleep->x, 500);
    EXPECT_FLOAT_EQ(sleep->y, 315);
    EXPECT_FLOAT_EQ(save->y, 315.0f + sleep->h + 15);
    EXPECT_FLOAT_EQ(quit->y, 315.0f + 2 * (sleep->h + 15));
}

// A started box ponders; sleeping, playing, projects and going outside choose; saving, quitting
// and no button at all ponder; closing cancels.
TEST_F(ActionDialogTest, TheFaceReactsToTheButtonUnderThePointer) {
    struct Case {
        const char* over;
        int emote;
    };
    const Case cases[] = {{"BUTTON_SLEEP", TActionDialog::CHOOSE},
                          {"PLAY WORDGAME", TActionDialog::CHOOSE},
                          {"CHECK PERSONAL PROJECTS", TActionDialog::CHOOSE},
                          {"BUTTON_OUTSIDE", TActionDialog::CHOOSE},
                          {"BUTTON_SAVE", TActionDialog::PONDER},
                          {"BUTTON_QUITGAME", TActionDialog::PONDER},
                          {"CLOSE DIALOG", TActionDialog::CANCEL},
                          {"", TActionDialog::PONDER}};
    dialog_ = TActionDialog::CreateTaskOptionActionDialog();
    dialog_->Start();
    EXPECT_EQ(dialog_->ee, TActionDialog::PONDER);
    for (const Case& c : cases) {
        // The hovered name is set straight on the menu, and ManageEmotes reads it to pick the
        // face.
        dialog_->Menu->MouseOverName = c.over;
        dialog_->ManageEmotes();
        EXPECT_EQ(dialog_->ee, c.emote) << c.over;
        DrawBox(*dialog_);
    }
    // A decline is one of the three decline faces.
    for (int i = 0; i < 20; ++i) {
        // A decline draws one face between MIN_DECLINE and MAX_DECLINE at random, so twenty draws
        // check the range and not one fixed value.
        dialog_->PickEmote(TActionDialog::DECLINE);
        EXPECT_GE(dialog_->ee, TActionDialog::MIN_DECLINE);
        EXPECT_LE(dialog_->ee, TActionDialog::MAX_DECLINE);
    }
}

// Projects are listed in a fixed order by kind, each kind taking the next free slot.
TEST_F(ActionDialogTest, ProjectsAreListedByKindWithoutGaps) {
    struct Case {
        const char* what;
        std::vector<std::string> active;
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {"a new game",
         {"Writing a Book", "Make My Own Comic Book", "Paint My Masterpiece?",
          "New Look: Basic Sun Dress", "New Look: Wearable Art"},
         {"Writing a Book", "Make My Own Comic Book", "Paint My Masterpiece?",
          "New Look: Basic Sun Dress", "New Look: Wearable Art"}},
        // The story kinds before them are missing: the new looks move up.
        {"new looks only",
         {"New Look: Wearable Art", "New Look: Basic Sun Dress"},
         {"New Look: Basic Sun Dress", "New Look: Wearable Art"}},
        {"a comic and a new look",
         {"New Look: Japanese Gown", "Make My Own Comic Book"},
         {"Make My Own Comic Book", "New Look: Japanese Gown"}},
        {"the masterpiece alone", {"Paint My Masterpiece!"}, {"Paint My Masterpiece!"}},
        // One project of each story kind: the later key of the map wins.
        {"two of the first kind", {"Justin's Request", "Writing a Book"}, {"Writing a Book"}},
        {"none", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ActivateOnly(c.active);
        auto d = TActionDialog::CreatePersonalProjectActionDialog();
        EXPECT_EQ(d->todolist, c.listed);
        // The total counts every active project, even one that is not listed: "two of the first
        // kind" has two active and one listed.
        EXPECT_EQ(Player->totalpersonaltasks, c.active.size());
        EXPECT_EQ(d->actiontype, 3);
        EXPECT_EQ(MainScreen.parentdialog, 1);
        // With nothing listed the box is blank, CurrentTask is null, there is no page line, and OK
        // closes the box with 9.
        if (c.listed.empty()) {
            EXPECT_EQ(d->BoxPicture, "action_dialog_blank.png");
            EXPECT_EQ(CurrentTask, nullptr);
            EXPECT_EQ(d->PageText(), "");
            EXPECT_FALSE(d->ButtonShown("Task Left P"));
            // "OK" closes the empty box.
            EXPECT_TRUE(d->ButtonShown("Task OK P"));
            EXPECT_EQ(d->ButtonReaction("TASK OK P"), 9);
        } else {
            EXPECT_EQ(d->BoxPicture, "box_tasks_no_tabs.png");
            ASSERT_NE(CurrentTask, nullptr);
            EXPECT_EQ(CurrentTask->name, c.listed.front());
            EXPECT_EQ(d->PageText(), "Page 1 of " + std::to_string(c.listed.size()));
            // Browsing walks the list and stops at its ends.
            for (size_t i = 1; i < c.listed.size() + 2; ++i) d->ButtonReaction("TASK RIGHT P");
            EXPECT_EQ(CurrentTask->name, c.listed.back());
            EXPECT_EQ(d->PageText(), "Page " + std::to_string(c.listed.size()) + " of " +
                                         std::to_string(c.listed.size()));
            // Left is pressed two more times than the list is long, so the first page is also
            // reached and then pushed past.
            for (size_t i = 0; i < c.listed.size() + 2; ++i) d->ButtonReaction("TASK LEFT P");
            EXPECT_EQ(CurrentTask->name, c.listed.front());
        }
        DrawBox(*d);
        d->Kill();
    }
}

// A project can be chosen only when it is selectable and its cost is either covered or no more
// than her money: 299 against 300 fails, while covered passes with no money at all.
TEST_F(ActionDialogTest, AProjectIsChosenOnlyWhenItCanBeWorkedOnAndPaidFor) {
    struct Case {
        const char* what;
        int32_t cost;
        uint8_t covered;
        int32_t money;
        uint8_t selectable;
        bool choosable;
        const char* costLine;
    };
    const Case cases[] = {
        {"free", 0, 0, 0, 1, true, "Cost: $0"},
        {"affordable", 300, 0, 300, 1, true, "Cost: $300"},
        {"too dear", 300, 0, 299, 1, false, "Cost: $300"},
        {"paid before", 300, 1, 0, 1, true, "Cost: Covered"},
        {"not selectable", 0, 0, 1000, 0, false, "Cost: $0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The project, its cost fields and her money are set afresh for each case before the box
        // is built, because the box reads them when it is created.
        ActivateOnly({"Make My Own Comic Book"});
        auto& task = *Player->personaltasks->at("Make My Own Comic Book");
        task.cost = c.cost;
        task.costcovered = c.covered;
        task.selectable = c.selectable;
        Player->money = c.money;
        auto d = TActionDialog::CreatePersonalProjectActionDialog();
        EXPECT_EQ(d->ButtonShown("Task OK P"), c.choosable);
        EXPECT_EQ(d->coststring, c.costLine);
        if (c.choosable) {
            // Taking a choosable project gives 14.
            EXPECT_EQ(d->ButtonReaction("TASK OK P"), 14);
        }
        DrawBox(*d);
        d->Kill();
    }
}

// The OK button follows the project on the current page: it is hidden for the unselectable writing
// project and comes back on the next page.
TEST_F(ActionDialogTest, AWritingProjectIsListedButCannotBeChosen) {
    ActivateOnly({"Writing a Book", "Make My Own Comic Book"});
    dialog_ = TActionDialog::CreatePersonalProjectActionDialog();
    ASSERT_EQ(CurrentTask->name, "Writing a Book");
    EXPECT_EQ(CurrentTask->selectable, 0);
    EXPECT_FALSE(dialog_->ButtonShown("Task OK P"));
    dialog_->ButtonReaction("TASK RIGHT P");
    EXPECT_EQ(CurrentTask->name, "Make My Own Comic Book");
    EXPECT_TRUE(dialog_->ButtonShown("Task OK P"));
    dialog_->ButtonReaction("TASK LEFT P");
    EXPECT_FALSE(dialog_->ButtonShown("Task OK P"));
}

// The bar's width is the points taken over the hitpoints, kept within 0 to 1, and it is 0 whenever
// the hitpoints are not positive: 50 of 100 gives 0.5, 150 of 100 gives 1, and -5 of 100 or 5 of 0
// give 0.
TEST_F(ActionDialogTest, TheProgressBarNeverDividesByNothing) {
    struct Case {
        float hitpoints;
        float pointstaken;
        float scale;
    };
    const Case cases[] = {{100, 50, 0.5f}, {100, 0, 0}, {100, -5, 0},  {0, 5, 0},
                          {-3, 5, 0},      {0, 0, 0},   {100, 150, 1}, {40, 40, 1}};
    const auto name = ListedTasks(1).front();
    auto task = GiveTask(name, TTask::CURRENT);
    ASSERT_TRUE(task);
    for (const Case& c : cases) {
        task->hitpoints = c.hitpoints;
        task->pointstaken = c.pointstaken;
        // A new box is built for each case because the scale is worked out when the box is
        // created.
        auto d = TActionDialog::CreateTaskListActionDialog(0);
        ASSERT_EQ(CurrentTask, task);
        ASSERT_TRUE(d->progress_bar);
        EXPECT_FLOAT_EQ(d->progress_bar->ScaleX, c.scale) << c.pointstaken << " of " << c.hitpoints;
        DrawBox(*d);
        d->Kill();
    }
}

// The current task comes first, then the pending applications; OK and Cancel show only on the
// current task's page.
TEST_F(ActionDialogTest, TaskListPagesRunThroughTasksThenApplications) {
    const auto names = ListedTasks(3);
    GiveTask(names[0], TTask::CURRENT);
    GiveTask(names[1], TTask::PENDING);
    GiveTask(names[2], TTask::PENDING);
    dialog_ = TActionDialog::CreateTaskListActionDialog(0);
    auto& d = *dialog_;
    EXPECT_EQ(d.BoxPicture, "box_tasks_no_tabs.png");
    EXPECT_EQ(MainScreen.parentdialog, 1);
    struct Step {
        const char* click;
        const char* page;
        const std::string* task;
        bool okShown;
    };
    const Step steps[] = {{"", "Page 1 of 3", &names[0], true},
                          {"TASK RIGHT", "Page 2 of 3", &names[1], false},
                          {"TASK RIGHT", "Page 3 of 3", &names[2], false},
                          {"TASK RIGHT", "Page 3 of 3", &names[2], false},
                          {"TASK LEFT", "Page 2 of 3", &names[1], false},
                          {"TASK LEFT", "Page 1 of 3", &names[0], true},
                          {"TASK LEFT", "Page 1 of 3", &names[0], true}};
    for (const Step& s : steps) {
        // An empty click checks the page as it stands when the box opens.
        if (*s.click) d.ButtonReaction(s.click);
        EXPECT_EQ(d.PageText(), s.page) << s.click;
        ASSERT_NE(CurrentTask, nullptr);
        EXPECT_EQ(CurrentTask->name, *s.task) << s.page;
        EXPECT_EQ(d.ButtonShown("Task OK"), s.okShown) << s.page;
        EXPECT_EQ(d.ButtonShown("Task Cancel"), s.okShown) << s.page;
        DrawBox(d);
    }
    // Back on page 1, OK gives the same 14 as a chosen project.
    EXPECT_EQ(d.ButtonReaction("TASK OK"), 14);
}

// An application alone sets ontasklist and offers only Close Dialog.
TEST_F(ActionDialogTest, AnApplicationAloneIsPageOneOfOne) {
    GiveTask(ListedTasks(1).front(), TTask::PENDING);
    dialog_ = TActionDialog::CreateTaskListActionDialog(0);
    EXPECT_EQ(dialog_->PageText(), "Page 1 of 1");
    EXPECT_EQ(dialog_->ontasklist, 1);
    EXPECT_FALSE(dialog_->ButtonShown("Task OK"));
    EXPECT_FALSE(dialog_->ButtonShown("Task Cancel"));
    EXPECT_TRUE(dialog_->ButtonShown("Close Dialog"));
    DrawBox(*dialog_);
}

// With no tasks there is no job and task pair, and OK closes the box with 9, like the empty
// project box.
TEST_F(ActionDialogTest, NoTasksIsAnEmptyBoxThatOkCloses) {
    dialog_ = TActionDialog::CreateTaskListActionDialog(0);
    EXPECT_EQ(dialog_->BoxPicture, "action_dialog_blank.png");
    EXPECT_EQ(dialog_->jobtaskcombo, 0);
    EXPECT_EQ(dialog_->PageText(), "");
    EXPECT_TRUE(dialog_->ButtonShown("Task OK"));
    EXPECT_FALSE(dialog_->ButtonShown("Task Cancel"));
    EXPECT_FALSE(dialog_->ButtonShown("Close Dialog"));
    EXPECT_EQ(dialog_->ButtonReaction("TASK OK"), 9);
    DrawBox(*dialog_);
}

// Built with 1, the list has no OK button and its Cancel sits at y 430.
TEST_F(ActionDialogTest, ThePhoneCallsTaskListHasNoOk) {
    GiveTask(ListedTasks(1).front(), TTask::CURRENT);
    dialog_ = TActionDialog::CreateTaskListActionDialog(1);
    EXPECT_FALSE(dialog_->Menu->FindButton("Task OK"));
    auto cancel = dialog_->Menu->FindButton("Task Cancel");
    ASSERT_TRUE(cancel);
    EXPECT_FLOAT_EQ(cancel->y, 430);
}

TEST_F(ActionDialogTest, PickingAnOfferFilesItWhenTheListingCloses) {
    // The offers are drawn by chance; a few draws give some.
    for (int i = 0; i < 50 && offeredbasictasks->empty(); ++i) CreateOfferedBasicTaskList();
    ASSERT_GT(offeredbasictasks->size(), 0u);
    dialog_ = TActionDialog::CreateJobListingActionDialog();
    // The listing box marks itself as action type 1 and sets the main screen's parent dialog, as
    // the project box does.
    EXPECT_EQ(dialog_->actiontype, 1);
    EXPECT_EQ(MainScreen.parentdialog, 1);
    ASSERT_NE(CurrentTask, nullptr);
    // OK on an offer gives 13 and sets pickedtask.
    EXPECT_EQ(dialog_->ButtonReaction("JOB OFFER OK"), 13);
    EXPECT_EQ(dialog_->pickedtask, 1);
    DrawBox(*dialog_);
}

} // namespace
