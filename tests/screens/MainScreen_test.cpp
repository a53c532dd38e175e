/*
 * Drives the main hub screen through the HubTest fixture. Each test sets the player and the clock,
 * starts the screen with Show, and then presses named buttons, runs action codes or records keys.
 * It then checks the open box, the dialogs, the fade, the destination screen and the DumpState
 * fields. Tick runs only the screen's Logic, and Press records a key down and up so that the next
 * Logic call sees a full keypress. Loops call MainScreen.Kill between cases, and where a case sets
 * a fade or destination they also reset Game->GameFade, Game->DestinationTScreen and back links,
 * so each case starts from a closed screen.
 */
#include "HubTestSupport.h"

#include "DialogOK.h"
#include "DialogYesNo.h"
#include "FastTally.h"
#include "Input.h"
#include "Label.h"
#include "ReceiptDialog.h"
#include "SaleItemList.h"
#include "Sticker.h"

#include "Profile.h"
#include "platform/Platform.h"

#include <nlohmann/json.hpp>

#include <filesystem>

#include <set>

namespace {

using MainScreenTest = HubTest;

// Runs the screen's logic for n ticks of Delta 1.
void Tick(int n) {
    for (int i = 0; i < n; ++i) MainScreen.Logic();
}

// A key pressed and released before the next tick of the logic.
void Press(int key) {
    RecordKeyDown(key);
    RecordKeyUp(key);
}

// ASCII values of Escape, 'Y', 'N' and Enter, as recorded through Press to answer the screen's
// questions and read the mail.
constexpr int kKeyEscape = 27, kKeyYes = 89, kKeyNo = 78, kKeyEnter = 13;

TEST_F(MainScreenTest, OutingBoxByHealth) {
    struct Case {
        int32_t health;
        const char* picture; // "" = the sick message instead
    };
    // The cases bracket each threshold, so moving any one health boundary fails exactly one case.
    // Health 45 gives the sick message and no box. Health 46 and 74 give the first picture, 75
    // gives the second, and 76 and 100 give the third.
    const Case cases[] = {{45, ""},
                          {46, "box_shoes02.png"},
                          {74, "box_shoes02.png"},
                          {75, "box_shoes03.png"},
                          {76, "box_shoes01.png"},
                          {100, "box_shoes01.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("health " + std::to_string(c.health));
        Player->Health = c.health;
        Show();
        MainScreen.PressButton("MAIN_SHOES");
        // An empty picture selects the sick branch; std::string is built so the check compares
        // contents rather than pointers.
        if (std::string(c.picture).empty()) {
            EXPECT_EQ(Box(), nullptr);
            ASSERT_TRUE(MainScreen.TravelWhileSickError);
            EXPECT_EQ(MainScreen.TravelWhileSickError->Caption->Text,
                      "I... think I might be contagious right now. I'd better stay indoors until "
                      "I feel a little better.");
        } else {
            ASSERT_NE(Box(), nullptr);
            EXPECT_EQ(BoxPicture(), c.picture);
            EXPECT_EQ(Box()->Kind, "outing");
            EXPECT_TRUE(Box()->ButtonShown("button_outside"));
            EXPECT_TRUE(Box()->ButtonShown("button_exit"));
            // The outside button's reaction is action code 4, which ActionCodesLeadToTheirScreens
            // shows fades to the itinerary.
            EXPECT_EQ(Box()->ButtonReaction("BUTTON_OUTSIDE"), 4);
            EXPECT_FALSE(MainScreen.TravelWhileSickError);
        }
        // One frame is drawn with the box or the message open before Kill clears the screen for
        // the next health value.
        DrawFrame();
        MainScreen.Kill();
    }
}

TEST_F(MainScreenTest, NightGatesTheMiniGamesAndTheProjects) {
    struct Case {
        int32_t onturn;
        bool night;
    };
    // Turns 0 and 1 are daytime and turn 2 is night. Each case checks both the puzzle button and
    // the projects reached from the gear's task menu.
    for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, true}}) {
        SCOPED_TRACE("turn " + std::to_string(c.onturn));
        GameTime->onturn = c.onturn;
        Show();
        MainScreen.PressButton("MAIN_PUZZLE");
        EXPECT_EQ(MainScreen.MiniGameNightError != nullptr, c.night);
        EXPECT_EQ(Box() != nullptr, !c.night);
        if (Box()) {
            EXPECT_EQ(Box()->Kind, "minigame");
        }
        DrawFrame();
        MainScreen.Kill();

        Show();
        MainScreen.PressButton("MAIN_GEAR");
        ASSERT_NE(Box(), nullptr);
        // Code 12 asks for the projects list. By day it replaces the task menu; at night the night
        // message opens instead and the menu stays.
        MainScreen.RunActionCode(12);
        EXPECT_EQ(MainScreen.MiniGameNightError != nullptr, c.night);
        ASSERT_NE(Box(), nullptr);
        // At night the task menu stays under the message.
        EXPECT_EQ(Box()->Kind, c.night ? "taskmenu" : "projects");
        DrawFrame();
        MainScreen.Kill();
    }
}

TEST_F(MainScreenTest, WhileANightMessageIsOpenOnlyThePuzzleActs) {
    GameTime->onturn = 2;
    Show();
    MainScreen.PressButton("MAIN_PUZZLE");
    ASSERT_TRUE(MainScreen.MiniGameNightError);
    // With the night message up, none of the other four main buttons opens a box or starts a fade.
    for (const char* button : {"MAIN_CLOCK", "MAIN_GEAR", "MAIN_SHOES", "MAIN_BOX"}) {
        MainScreen.PressButton(button);
        EXPECT_EQ(Box(), nullptr) << button;
        EXPECT_FALSE(Game->GameFade.Active) << button;
    }
}

TEST_F(MainScreenTest, ActionCodesLeadToTheirScreens) {
    struct Case {
        int code;
        const char* screen;
        bool withMusic;
        bool returnsHere; // the destination's Destination is the main screen
    };
    // withMusic expects the fade to run on an existing music channel, so the music fades with the
    // screen. returnsHere expects the destination to be pointed back at the main screen; for the
    // other codes that link is not checked.
    const Case cases[] = {
        {4, "itinerary", false, true},    {5, "memorymatch", true, true},
        {6, "craft", true, true},         {57, "writingtopic", true, false},
        {7, "sleep", false, false},       {13, "jobresult", false, false},
        {14, "workresult", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code));
        TScreen* screen = FindScreen(c.screen);
        ASSERT_NE(screen, nullptr);
        // Cleared first so that the later check of Destination sees only what this action code
        // set.
        screen->Destination = nullptr;
        Show();
        // A box is opened first because the checks after the code expect leaving to close it and
        // reset actiondialogrunning.
        MainScreen.PressButton("MAIN_CLOCK");
        ASSERT_NE(Box(), nullptr);
        MainScreen.RunActionCode(c.code);
        EXPECT_EQ(Game->DestinationTScreen, screen);
        EXPECT_EQ(Game->GameFade.Active, 1);
        EXPECT_EQ(Game->GameFade.Out, 1);
        EXPECT_EQ(Game->GameFade.Channel == Game->MusicChannel && Game->MusicChannel, c.withMusic);
        if (c.returnsHere) {
            EXPECT_EQ(screen->Destination, &MainScreen);
        }
        // Leaving closes the box.
        EXPECT_EQ(Box(), nullptr);
        EXPECT_EQ(MainScreen.actiondialogrunning, 0);
        MainScreen.Kill();
        // The fade, the destination and the back link are reset so that the next code starts with
        // no screen change pending.
        Game->GameFade = TGameFade();
        Game->DestinationTScreen = nullptr;
        screen->Destination = nullptr;
    }
}

TEST_F(MainScreenTest, ActionCodesThatStayOnTheScreen) {
    struct Case {
        int code;
        const char* box; // the box open afterwards, "" for none
        int requester;   // the question asked, 0 for none
        const char* question;
    };
    // Codes 8, 15 and 50 keep the rest box open under a yes/no question, with yesno_requester
    // naming which one. Code 9 closes the box. Codes 10 to 12 replace it with the named list.
    // actiondialogrunning is expected to be 1 exactly while some box is open.
    const Case cases[] = {
        {0, "rest", 0, ""},
        {8, "rest", TMainScreen::SAVE_GAME, "Are you sure you want to save?"},
        {15, "rest", TMainScreen::QUIT_JOB, "Do you want to quit this job?"},
        {50, "rest", TMainScreen::QUIT_GAME, "Are you sure you want to quit?"},
        {9, "", 0, ""},
        {10, "joblisting", 0, ""},
        {11, "tasklist", 0, ""},
        {12, "projects", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code));
        Show();
        MainScreen.PressButton("MAIN_CLOCK");
        ASSERT_NE(Box(), nullptr);
        MainScreen.RunActionCode(c.code);
        EXPECT_FALSE(Game->GameFade.Active);
        // An empty expected kind means no box; the ternary turns a missing box into an empty
        // string so that one comparison covers both outcomes.
        EXPECT_EQ(Box() ? Box()->Kind : std::string(), c.box);
        EXPECT_EQ(MainScreen.actiondialogrunning, Box() ? 1 : 0);
        if (c.requester != 0) {
            ASSERT_TRUE(MainScreen.DialogYesNo);
            EXPECT_EQ(MainScreen.yesno_requester, c.requester);
            EXPECT_EQ(MainScreen.DialogYesNo->Caption->Text, c.question);
        } else {
            EXPECT_FALSE(MainScreen.DialogYesNo);
        }
        DrawFrame();
        MainScreen.Kill();
    }
}

TEST_F(MainScreenTest, ClosingAListBringsTheTaskMenuBack) {
    Show();
    MainScreen.PressButton("MAIN_GEAR");
    ASSERT_EQ(Box()->Kind, "taskmenu");
    // Each list opened from the task menu sets parentdialog to 1. Code 9 then closes the list and
    // brings the menu back with parentdialog at 0. The final 9, issued from the menu itself,
    // closes everything.
    for (int code : {10, 11, 12}) {
        MainScreen.RunActionCode(code);
        EXPECT_EQ(MainScreen.parentdialog, 1) << code;
        MainScreen.RunActionCode(9);
        ASSERT_NE(Box(), nullptr) << code;
        EXPECT_EQ(Box()->Kind, "taskmenu") << code;
        EXPECT_EQ(MainScreen.parentdialog, 0) << code;
    }
    MainScreen.RunActionCode(9);
    EXPECT_EQ(Box(), nullptr);
}

// Checks that parentdialog does not outlive a list that was left for another screen. After the
// task's OK leads to workresult and the screen is killed, a new task menu closes at code 9 instead
// of reopening a parent.
TEST_F(MainScreenTest, AfterLeavingFromAListTheNextBoxClosesAtOnce) {
    auto task = GiveTask(ListedTasks(1).front(), TTask::CURRENT);
    ASSERT_TRUE(task);
    Show();
    MainScreen.PressButton("MAIN_GEAR");
    MainScreen.RunActionCode(11);
    ASSERT_EQ(MainScreen.parentdialog, 1);
    // The code is taken from the TASK OK button itself, so the test follows whatever reaction that
    // button carries.
    MainScreen.RunActionCode(Box()->ButtonReaction("TASK OK"));
    EXPECT_EQ(Game->DestinationTScreen, FindScreen("workresult"));
    MainScreen.Kill();
    Game->GameFade = TGameFade();
    Show();
    MainScreen.PressButton("MAIN_GEAR");
    MainScreen.RunActionCode(9);
    EXPECT_EQ(Box(), nullptr);
}

// Saving says whether the game is on disk; a save the profile refuses
// names why, and the line goes once its time is up.
TEST_F(MainScreenTest, SavingSaysWhetherTheGameIsOnDisk) {
    struct Case {
        uint8_t loadFailed;
        const char* notice;
    };
    for (const Case& c :
         {Case{0, "Game saved."},
          Case{1, "The game was not saved: The saved game of Ada could not be loaded, so it is "
                  "kept unchanged."}}) {
        SCOPED_TRACE(c.notice);
        ASSERT_EQ(CreateProfile("Ada"), 0);
        // The save file is removed first, so its existence afterwards shows whether this save
        // wrote it.
        std::filesystem::remove(Game->ProfilePath + "Ada.dat");
        // A nonzero LoadFailed makes the profile refuse the save, and the notice then carries the
        // profile's reason.
        CurrentProfile->LoadFailed = c.loadFailed;
        Show();
        MainScreen.PressButton("MAIN_CLOCK");
        MainScreen.RunActionCode(8);
        Press(kKeyYes);
        Tick(1);
        EXPECT_EQ(MainScreen.DumpState()["savenotice"], c.notice);
        EXPECT_EQ(std::filesystem::exists(Game->ProfilePath + "Ada.dat"), c.loadFailed == 0);
        // The virtual clock moves ten seconds on; the notice is cleared by the following
        // DrawFrame, not by a Logic tick.
        platform::SetVirtualMillisecs(static_cast<double>(platform::Millisecs()) + 10000);
        DrawFrame();
        EXPECT_EQ(MainScreen.DumpState()["savenotice"], "");
        MainScreen.Kill();
        // Undoes CreateProfile so that the next case creates Ada afresh.
        ResetProfiles();
    }
}

TEST_F(MainScreenTest, QuestionsAnsweredYes) {
    // Quitting to the title closes the box and fades out with the music.
    Show();
    MainScreen.PressButton("MAIN_CLOCK");
    MainScreen.RunActionCode(50);
    Press(kKeyYes);
    Tick(1);
    EXPECT_EQ(Game->DestinationTScreen, FindScreen("title"));
    EXPECT_EQ(FindScreen("title")->Destination, &MainScreen);
    EXPECT_EQ(Box(), nullptr);
    EXPECT_FALSE(MainScreen.DialogYesNo);
    MainScreen.Kill();
    FindScreen("title")->Destination = nullptr;
    Game->GameFade = TGameFade();

    // Quitting a job drops it and costs half its failure pay.
    auto task = GiveTask(ListedTasks(1).front(), TTask::CURRENT);
    ASSERT_TRUE(task);
    // A failure reward of -301 costs half of it, rounded toward zero: 150, so 1000 becomes 850.
    task->rewardmoney[1] = -301;
    Player->money = 1000;
    // Copying the stats keeps Show from starting a money count. OpeningABoxCancelsTheCount shows
    // that the buttons do not act while a count runs.
    CopyPlayerStats();
    Show();
    MainScreen.PressButton("MAIN_GEAR");
    MainScreen.RunActionCode(11);
    // Opening the task list with one current task makes that task the CurrentTask that code 15
    // then quits.
    ASSERT_EQ(CurrentTask, task);
    MainScreen.RunActionCode(15);
    Press(kKeyYes);
    Tick(1);
    EXPECT_EQ(task->isworkingon, 0);
    EXPECT_EQ(Player->money, 1000 - 150);
    EXPECT_EQ(Box(), nullptr);
    EXPECT_EQ(MainScreen.parentdialog, 0);
    EXPECT_FALSE(Game->GameFade.Active);
}

// Escape opens the separate BailDialogYesNo over the gear box. No keeps the box and starts no
// fade. A second Escape answered Yes sets the title as the destination.
TEST_F(MainScreenTest, EscapeAsksBeforeLeavingForTheTitle) {
    Show();
    MainScreen.PressButton("MAIN_GEAR");
    Press(kKeyEscape);
    Tick(1);
    ASSERT_TRUE(MainScreen.BailDialogYesNo);
    EXPECT_EQ(MainScreen.BailDialogYesNo->Caption->Text, "Exit to Title Screen?");
    Press(kKeyNo);
    Tick(1);
    EXPECT_FALSE(MainScreen.BailDialogYesNo);
    EXPECT_NE(Box(), nullptr);
    EXPECT_FALSE(Game->GameFade.Active);
    Press(kKeyEscape);
    Tick(1);
    Press(kKeyYes);
    Tick(1);
    EXPECT_FALSE(MainScreen.BailDialogYesNo);
    EXPECT_EQ(Game->DestinationTScreen, FindScreen("title"));
}

TEST_F(MainScreenTest, TheTutorialQuestionOfANewGame) {
    struct Case {
        bool yes;
        const char* destination;
    };
    for (const Case& c : {Case{true, "help"}, Case{false, ""}}) {
        Player->seenopening = 0;
        // Load and Start are called instead of Show. The tutorial question exists straight after
        // Start, with runmainlogic held at 0.
        MainScreen.Load();
        MainScreen.Start();
        EXPECT_EQ(MainScreen.runmainlogic, 0);
        ASSERT_TRUE(MainScreen.DialogYesNo);
        // It waits for the fade-in.
        Tick(1);
        EXPECT_EQ(MainScreen.DialogYesNo->Active, 0);
        // Clearing the fade stands for the end of the fade-in; the next tick activates the
        // question without cueing its sound.
        Game->GameFade = TGameFade();
        Tick(1);
        EXPECT_EQ(MainScreen.DialogYesNo->Active, 1);
        EXPECT_EQ(MainScreen.doPlayDialogYesNoSound, 0);
        Press(c.yes ? kKeyYes : kKeyNo);
        Tick(1);
        EXPECT_EQ(Player->seenopening, 1);
        EXPECT_FALSE(MainScreen.DialogYesNo);
        EXPECT_EQ(Game->DestinationTScreen, c.yes ? FindScreen(c.destination) : nullptr);
        // Answering No resumes the main logic at once. Answering Yes leaves it stopped while the
        // screen heads for help.
        EXPECT_EQ(MainScreen.runmainlogic, c.yes ? 0 : 1);
        MainScreen.Kill();
        Game->GameFade = TGameFade();
        Game->DestinationTScreen = nullptr;
    }
}

TEST_F(MainScreenTest, VictoryDarkensAHundredLevelsASecondAndStops) {
    // Holding 5000 above WINNING_AMOUNT, with a shown copy of 0, sets playermadeamint and starts
    // the count that precedes the victory.
    Player->money = WINNING_AMOUNT + 5000;
    CopyPlayer->money = 0;
    Show();
    EXPECT_EQ(MainScreen.playermadeamint, 1);
    EXPECT_EQ(MainScreen.runtally, 1);
    // The count runs first; the victory starts with the colour fade.
    int ticks = 0;
    // The 2000-tick cap ends the wait if the victory animation never starts.
    while (MainScreen.runvictoryanim == 0 && ticks < 2000) {
        Tick(1);
        ++ticks;
    }
    ASSERT_EQ(MainScreen.runvictoryanim, 1);
    EXPECT_EQ(MainScreen.moneystring, std::to_string(WINNING_AMOUNT + 5000));
    EXPECT_EQ(MainScreen.runmoneyscale, 1);
    // 100 levels a second at 200 ticks a second: half a level a tick, which
    // a whole-number step would lose.
    EXPECT_FLOAT_EQ(MainScreen.shadedelta, 0.5f);
    // bgr is read when the darkening begins, and each following tick must leave it no higher than
    // before.
    const int32_t start = MainScreen.bgr;
    int darkening = 0;
    int32_t last = start;
    while (MainScreen.runvictoryanim == 1 && darkening < 1000) {
        Tick(1);
        ++darkening;
        EXPECT_LE(MainScreen.bgr, last);
        last = MainScreen.bgr;
    }
    EXPECT_EQ(MainScreen.runvictoryanim, 0);
    // The stop is the first level under 156, so bgr ends in the range from 155 up to, but not
    // including, 156.
    EXPECT_LT(MainScreen.bgr, 156);
    EXPECT_GE(MainScreen.bgr, 155);
    // Green tracks red level for level, so the background darkens as a grey.
    EXPECT_EQ(MainScreen.bgg, MainScreen.bgr);
    // From 255 to below 156 at half a level a tick: 199 ticks, about a
    // second (the first darkening step came with the start).
    EXPECT_NEAR(darkening, 2 * (start - 155), 2);
    // It stays where it stopped.
    Tick(50);
    EXPECT_EQ(MainScreen.bgr, last);
    DrawFrame();
}

TEST_F(MainScreenTest, WithoutAVictoryLineTheEndingFollowsTheCount) {
    // Arriving with the winning amount and no change to count: the ending
    // is chosen at once and the closing screen follows.
    Player->money = WINNING_AMOUNT;
    CopyPlayer->money = WINNING_AMOUNT;
    Show();
    EXPECT_EQ(MainScreen.runtally, 0);
    // No buttons act.
    MainScreen.PressButton("MAIN_GEAR");
    EXPECT_EQ(Box(), nullptr);
    Tick(1);
    EXPECT_EQ(Game->DestinationTScreen, FindScreen("closing"));
    // playermadeamint stays 0 when the shown amount already equals the amount held.
    EXPECT_EQ(MainScreen.playermadeamint, 0);
}

// A null outfit is replaced with Work Clothes on Show, and day, dwe and onturn stay exactly as
// they were.
TEST_F(MainScreenTest, AMissingOutfitDressesHerAndKeepsTheCalendar) {
    GameTime->day = 12;
    GameTime->dwe = 4;
    GameTime->onturn = 1;
    Player->outfit = nullptr;
    Show();
    ASSERT_TRUE(Player->outfit);
    EXPECT_EQ(Player->outfit->name, "Work Clothes");
    EXPECT_EQ(GameTime->day, 12);
    EXPECT_EQ(GameTime->dwe, 4);
    EXPECT_EQ(GameTime->onturn, 1);
    DrawFrame();
}

TEST_F(MainScreenTest, AnUnknownTurnResetsOnlyTheTurn) {
    // Turns outside 0 to 2 (3, -1 and 77) are reset to 0, shown as Morning, and the day and
    // weekday are kept.
    for (int32_t onturn : {3, -1, 77}) {
        GameTime->day = 9;
        GameTime->dwe = 2;
        GameTime->onturn = onturn;
        Show();
        EXPECT_EQ(GameTime->onturn, 0) << onturn;
        EXPECT_EQ(MainScreen.daytime_details, "Morning") << onturn;
        EXPECT_EQ(GameTime->day, 9) << onturn;
        EXPECT_EQ(GameTime->dwe, 2) << onturn;
        MainScreen.Kill();
    }
}

TEST_F(MainScreenTest, APhoneCallIsDueWheneverTheCountdownHasRunOut) {
    struct Case {
        int32_t turn;
        bool due;
    };
    // The countdown in GameTime->turn is due at -1 and below but not at 0. When it is due, it is
    // rearmed to a value from 7 to 14 and the call dialog opens active. Otherwise the turn is left
    // untouched.
    for (const Case& c :
         {Case{5, false}, Case{0, false}, Case{-1, true}, Case{-2, true}, Case{-9, true}}) {
        SCOPED_TRACE("turn " + std::to_string(c.turn));
        GameTime->turn = c.turn;
        Show();
        if (c.due) {
            EXPECT_GE(GameTime->turn, 7);
            EXPECT_LE(GameTime->turn, 14);
            ASSERT_TRUE(MainScreen.PhoneCallDialog);
            EXPECT_EQ(MainScreen.PhoneCallDialog->Active, 1);
        } else {
            EXPECT_EQ(GameTime->turn, c.turn);
            EXPECT_FALSE(MainScreen.PhoneCallDialog);
        }
        DrawFrame();
        MainScreen.Kill();
    }
}

TEST_F(MainScreenTest, TheMailListsAnswersInMapOrderThenOverdueTasksAndThePhoneWaits) {
    const auto names = ListedTasks(4);
    ASSERT_EQ(names.size(), 4u);
    // Two answers due this morning (one listed later in the map first), one
    // still on its way, and an overdue task.
    for (const auto& name : {names[2], names[0], names[1]}) {
        auto t = GiveTask(name, TTask::PENDING);
        t->responsearrivetime = 2;
        t->responsewait = name == names[1] ? 1 : 2;
    }
    auto overdue = GiveTask(names[3], TTask::CURRENT);
    overdue->resulttype = RESULT_DEADLINE;
    // A countdown of -1 also makes a phone call due, so the call and the mail are both pending on
    // this Show.
    GameTime->turn = -1;
    Show();
    ASSERT_EQ(MainScreen.announcementdialogrunning, 6);
    EXPECT_EQ(Player->readingapplicationmessage,
              (std::vector<std::string>{names[0], names[2], names[3]}));
    EXPECT_EQ(Player->totalunreadresponses, 3);
    // The call waits under the mail.
    ASSERT_TRUE(MainScreen.PhoneCallDialog);
    EXPECT_EQ(MainScreen.PhoneCallDialog->Active, 0);
    DrawFrame();
    // Read: once the box has slid in, each Enter reads a letter and the
    // fourth closes it; the screen's own logic runs, so the keys are not
    // taken for anything else.
    Tick(80);
    for (int letter = 0; letter < 3; ++letter) {
        Press(kKeyEnter);
        MainScreen.MainLogic();
        ASSERT_TRUE(MainScreen.AnnouncementDialog);
    }
    Press(kKeyEnter);
    MainScreen.MainLogic();
    EXPECT_FALSE(MainScreen.AnnouncementDialog);
    EXPECT_EQ(MainScreen.announcementdialogrunning, 0);
    // Closing the mail activates the call that was waiting under it.
    EXPECT_EQ(MainScreen.PhoneCallDialog->Active, 1);
}

TEST_F(MainScreenTest, TheMailComesOnlyInTheMorningForAnswers) {
    // An answer due on turn 1 is not delivered. Only turn 0, the morning, opens the mail.
    auto answer = GiveTask(ListedTasks(1).front(), TTask::PENDING);
    answer->responsearrivetime = answer->responsewait = 1;
    GameTime->onturn = 1;
    Show();
    EXPECT_EQ(MainScreen.announcementdialogrunning, 0);
    EXPECT_EQ(Player->totalunreadresponses, 0);
}

TEST_F(MainScreenTest, AReceiptShowsWhenSomethingWasSold) {
    for (bool lot : {false, true}) {
        // Two kinds of sale each produce a TReceiptDialog: a lot sale flag, or an item marked as
        // sold three times in SaleList.
        if (lot)
            Player->lotsalemade = 1;
        else
            SaleList->AddNew("Token - B Grade", 100, 40)->howmanysold = 3;
        Show();
        ASSERT_TRUE(MainScreen.ReceiptDialog) << lot;
        EXPECT_TRUE(std::dynamic_pointer_cast<TReceiptDialog>(MainScreen.ReceiptDialog)) << lot;
        EXPECT_EQ(MainScreen.receiptdialogrunning, 1);
        // Closing the receipt (its button; the scripted chain clicks it)
        // clears what was sold.
        MainScreen.ReceiptDialog->Kill();
        EXPECT_EQ(SaleList->totalsaleitems, 0);
        EXPECT_EQ(Player->lotsalemade, 0);
        MainScreen.Kill();
        // Nothing left to show on the next visit.
        Show();
        EXPECT_FALSE(MainScreen.ReceiptDialog);
        MainScreen.Kill();
    }
}

TEST_F(MainScreenTest, MoneyUnchangedIsGreyAndDoesNotCount) {
    // With unchanged money, the amount is shown at once in grey, 77 by day and 57 on turn 2, and
    // no money sound is cued.
    for (int32_t onturn : {0, 2}) {
        GameTime->onturn = onturn;
        Player->money = 420;
        CopyPlayerStats();
        Show();
        EXPECT_EQ(MainScreen.runtally, 0);
        EXPECT_EQ(MainScreen.doplaymoneysound, 0);
        EXPECT_FALSE(MainScreen.moneytally);
        EXPECT_EQ(MainScreen.moneystring, "420");
        const uint16_t grey = onturn == 2 ? 57 : 77;
        EXPECT_EQ(MainScreen.moneyr, grey);
        EXPECT_EQ(MainScreen.moneyg, grey);
        EXPECT_EQ(MainScreen.moneyb, grey);
        MainScreen.Kill();
    }
}

TEST_F(MainScreenTest, MoneyCountsUpInGreenThenFadesToGrey) {
    Player->money = 537;
    CopyPlayer->money = 0;
    Show();
    EXPECT_EQ(MainScreen.runtally, 1);
    // The count starts from the copy's 0, drawn in green (20, 200, 20).
    EXPECT_EQ(MainScreen.moneystring, "0");
    EXPECT_EQ(MainScreen.moneyr, 20);
    EXPECT_EQ(MainScreen.moneyg, 200);
    EXPECT_EQ(MainScreen.moneyb, 20);
    std::vector<std::string> shown;
    int ticks = 0;
    // The 5000-tick cap ends the loop if the count never finishes. Only changes of the shown
    // string are recorded.
    while (MainScreen.runtally == 1 && ticks < 5000) {
        Tick(1);
        ++ticks;
        if (MainScreen.moneystring != (shown.empty() ? "0" : shown.back()))
            shown.push_back(MainScreen.moneystring);
    }
    // The first steps show 111 and 222 and the fifth shows 455. The last step is the full 537, and
    // the copy is brought up to that amount.
    ASSERT_GE(shown.size(), 5u);
    EXPECT_EQ(shown[0], "111");
    EXPECT_EQ(shown[1], "222");
    EXPECT_EQ(shown[4], "455");
    EXPECT_EQ(shown.back(), "537");
    EXPECT_EQ(CopyPlayer->money, 537);
    EXPECT_EQ(MainScreen.runmoneyfade, 1);
    // The fade's first step comes in the tick the count ends: green falls
    // to the grey at once, red and blue climb one a tick from there.
    EXPECT_EQ(MainScreen.moneyg, 77);
    EXPECT_EQ(MainScreen.moneyr, 21);
    EXPECT_EQ(MainScreen.moneyb, 21);
    Tick(1);
    EXPECT_EQ(MainScreen.moneyr, 22);
    // 200 more ticks are ample for red to climb the 55 levels left to 77, where the fade ends.
    Tick(200);
    EXPECT_EQ(MainScreen.runmoneyfade, 0);
    EXPECT_EQ(MainScreen.moneyr, 77);
}

TEST_F(MainScreenTest, OpeningABoxCancelsTheCount) {
    Player->money = 2000;
    CopyPlayer->money = 0;
    Show();
    ASSERT_EQ(MainScreen.runtally, 1);
    // The buttons wait for the count; cancelling it is what a box does.
    MainScreen.PressButton("MAIN_CLOCK");
    EXPECT_EQ(Box(), nullptr);
    // OpenActionDialog is called directly, because the clock button does not act during the count.
    MainScreen.OpenActionDialog(TActionDialog::CreateRestOptionActionDialog(
        "box_sleep", "button_sleep", "button_save", "button_quitgame"));
    EXPECT_EQ(MainScreen.runtally, 0);
    EXPECT_EQ(MainScreen.moneystring, "2000");
    // onmove is HIDE_STATBARS, the same value a plain Show leaves according to
    // TheDumpNamesWhatIsOpen.
    EXPECT_EQ(MainScreen.onmove, TMainScreen::HIDE_STATBARS);
}

TEST_F(MainScreenTest, MetersShowTheStageReached) {
    Player->SetItemCount("Know Emmy", 1);
    Player->SetItemCount("Comic - NAMED", 1);
    Player->SetItemCount("Justin - Counter", 4);
    // With these three item counts, the stickers read stage 1, 0, -1 and -1, and the dump's meters
    // field repeats allen's stage.
    Show();
    EXPECT_EQ(MainScreen.allen_sticker->se, 1);
    EXPECT_EQ(MainScreen.justin_sticker->se, 0);
    EXPECT_EQ(MainScreen.melody_sticker->se, -1);
    EXPECT_EQ(MainScreen.dress_sticker->se, -1);
    const auto dump = MainScreen.DumpState();
    EXPECT_EQ(dump["meters"]["allen"], 1);
    DrawFrame();
}

TEST_F(MainScreenTest, TheDumpNamesWhatIsOpen) {
    Show();
    auto dump = MainScreen.DumpState();
    // With nothing open, open is empty and actiondialog is null in the dump.
    EXPECT_EQ(dump["open"], "");
    EXPECT_EQ(dump["onmove"], TMainScreen::HIDE_STATBARS);
    EXPECT_EQ(dump["moneystring"], "0");
    EXPECT_TRUE(dump["actiondialog"].is_null());
    MainScreen.PressButton("MAIN_GEAR");
    // Projects reached from the gear menu are dumped as kind projects with actiontype 3 and
    // parentdialog 1. Code 8 then puts the save question on top, and the dump names it as open.
    MainScreen.RunActionCode(12);
    dump = MainScreen.DumpState();
    EXPECT_EQ(dump["open"], "actiondialog");
    EXPECT_EQ(dump["actiondialog"]["kind"], "projects");
    EXPECT_EQ(dump["actiondialog"]["actiontype"], 3);
    EXPECT_EQ(dump["parentdialog"], 1);
    MainScreen.RunActionCode(8);
    EXPECT_EQ(MainScreen.DumpState()["open"], "question");
    EXPECT_EQ(MainScreen.DumpState()["yesno_requester"], TMainScreen::SAVE_GAME);
}

} // namespace
