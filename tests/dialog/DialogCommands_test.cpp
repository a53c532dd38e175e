/*
 * Tests of the dialog screen, run through the page-text commands that CheckForCommands finds
 * between ampersands and through the option, keypad, sale, music, blink, reward and receipt
 * routines those commands start. The fixture resets the framework, content, simulation and dialog
 * log, files three items with a cap of ten each, and gives the screen a fresh page at "here.dif".
 * Table tests call SetUp again for each row so that every row starts from that same player and
 * page. The screen object itself is not rebuilt, so tests set each screen field they depend on.
 */
#include "DialogScreen.h"
#include "KeyPadDialog.h"
#include "ReceiptDialog.h"

#include "DebugLog.h"
#include "FixedRateLogic.h"
#include "Sprite.h"
#include "GameObject.h"
#include "Counter.h"
#include "Game.h"

#include "ContentData.h"
#include "ItmFile.h"
#include "Player.h"
#include "SaleItemList.h"
#include "SimData.h"
#include "TaskFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class DialogTest : public ::testing::Test {
protected:
    // The reset order matters: framework, then content, then simulation, then log. The items below
    // go into both the shared item map and the player's inventory, so commands and lookups by name
    // both find them.
    void SetUp() override {
        ResetFramework();
        ResetContent();
        ResetSim();
        DialogLog.Clear();
        for (const char* name : {"Token - C Grade", "Know Emmy", "Comic - TYPE A"}) {
            auto item = std::make_shared<TItem>();
            item->name = name;
            item->maxcount = 10;
            (*itemmap)[name] = item;
            Player->AddItem(item);
        }
        // A blank page with a known address. Link and random-follow-up tests compare against
        // DIF_FOLDER + "here.dif".
        df = TDIF_File::CreateNewFile();
        df->dif_addy = DIF_FOLDER + "here.dif";
        screen.df_ = df;
    }
    // A subclass that exposes the protected RunMusic and holds the page, so the tests can drive
    // single music ticks.
    struct Screen : TDialogScreen {
        using TDialogScreen::RunMusic;
        std::shared_ptr<TDIF_File> df_;
    } screen;
};

// Token, state before, state after: every command that changes the player.
TEST_F(DialogTest, CommandTable) {
    struct Row {
        const char* line;
        int moneyBefore, moneyAfter;
        int stressAfter, socialAfter, renownAfter, emmyAfter;
    };
    // Each row pairs one command with the player fields checked after it. Lowercase tokens work. A
    // bad amount changes nothing. A 14-digit amount ends at the int32 maximum. STAT04 moves
    // stress, STAT02 social skill and STAT06 renown. Social skill stays at 10 under -50, and
    // renown stops at 100 under +500. ADDITEM stops at the item's cap of 10, and an empty count
    // adds none.
    const Row rows[] = {
        {"&MONEY 25&", 0, 25, 0, 10, 10, 0},
        {"&money -5&", 10, 5, 0, 10, 10, 0},
        {"&MONEY x&", 3, 3, 0, 10, 10, 0},
        {"&MONEY 99999999999999&", 0, 2147483647, 0, 10, 10, 0},
        {"&STAT04 -10&", 0, 0, -10, 10, 10, 0},
        {"&STAT02 -50&", 0, 0, 0, 10, 10, 0},
        {"&STAT02 30&", 0, 0, 0, 40, 10, 0},
        {"&STAT06 500&", 0, 0, 0, 10, 100, 0},
        {"&STAT07 5&", 0, 0, 0, 10, 10, 0},
        {"&ADDITEM Know Emmy,3&", 0, 0, 0, 10, 10, 3},
        {"&ADDITEM Know Emmy,30&", 0, 0, 0, 10, 10, 10},
        {"&additem Know Emmy,&", 0, 0, 0, 10, 10, 0},
    };
    for (const auto& r : rows) {
        // This restores the player and page before each row, because the previous row's money and
        // items would otherwise carry over.
        SetUp();
        Player->money = r.moneyBefore;
        EXPECT_EQ(screen.CheckForCommands(r.line), "") << r.line;
        EXPECT_EQ(Player->money, r.moneyAfter) << r.line;
        EXPECT_EQ(Player->stress, r.stressAfter) << r.line;
        EXPECT_EQ(Player->socialskill, r.socialAfter) << r.line;
        EXPECT_EQ(Player->renown, r.renownAfter) << r.line;
        EXPECT_EQ(Player->Item("Know Emmy")->count, r.emmyAfter) << r.line;
    }
}

TEST_F(DialogTest, MoneyBooksCashAndSubitemBooksSellables) {
    Player->Item("Token - C Grade")->count = 4;
    // Two commands in one line, run in order. MONEY posts 500 to the journal's CASH account.
    // SUBITEM with "all" posts the four tokens to an account named after the item and empties its
    // count.
    screen.CheckForCommands("&MONEY 500&&SUBITEM Token - C Grade,all&");
    EXPECT_EQ(Player->journal->accounts.at("CASH")->amount, 500);
    EXPECT_EQ(Player->journal->accounts.at("Token - C Grade")->amount, 4);
    EXPECT_EQ(Player->Item("Token - C Grade")->count, 0);
    // After a SUBITEM of a sellable, building the screen text marks a lot sale as made.
    screen.SetupTestScreenText();
    EXPECT_EQ(Player->lotsalemade, 1);
    Player->Item("Know Emmy")->count = 2;
    // Taking 5 of 2 stops at zero rather than going negative.
    screen.CheckForCommands("&SUBITEM Know Emmy,5&");
    EXPECT_EQ(Player->Item("Know Emmy")->count, 0);
}

TEST_F(DialogTest, DisplayTokens) {
    Player->avatarname = "Ellie";
    Player->mortgage = 50000;
    Player->money = 500;
    EXPECT_EQ(screen.CheckForCommands("Hi &playername&, &PlayerName&!"), "Hi Ellie, Ellie!");
    // MORTGAGE shows the mortgage less cash in hand, with thousands separators: 50000 - 500 =
    // 49500 shows as "$49,500". With 49925 in hand it shows "$75". PLAYERFUNDS shows cash as a
    // plain number.
    EXPECT_EQ(screen.CheckForCommands("&MORTGAGE&"), "$49,500");
    Player->money = 49925;
    EXPECT_EQ(screen.CheckForCommands("&MORTGAGE&"), "$75");
    EXPECT_EQ(screen.CheckForCommands("&PLAYERFUNDS&"), "49925");
    EXPECT_EQ(screen.CheckForCommands("&COMICNAME&"), "No Comic Book Found.");
}

// A typed name is never read as page text.
TEST_F(DialogTest, TypedNameIsNeverInterpreted) {
    const char* names[] = {"&MONEY 99&", "&WHITE0&", "&PLAYERNAME&", "A&B", "&", "&&&&"};
    for (const char* name : names) {
        Player->avatarname = name;
        Player->money = 0;
        // Each hostile name is substituted literally, and its text is never scanned for commands:
        // money and the white fade stay untouched.
        EXPECT_EQ(screen.CheckForCommands("Hello &PLAYERNAME&!"),
                  std::string("Hello ") + name + "!");
        EXPECT_EQ(Player->money, 0);
        EXPECT_EQ(screen.dofadetowhite, 0);
    }
    Player->avatarname = "Ann";
    // An unknown token (&ANYWHERE&) drops out, and the token right after it is still found.
    EXPECT_EQ(screen.CheckForCommands("&PLAYERNAME& and &ANYWHERE&&playername&."), "Ann and Ann.");
}

TEST_F(DialogTest, WhiteFadeLengthDefaultsWhenZeroOrUnreadable) {
    // Zero, a missing number, non-digits and a negative length all fall back to 500. Only a
    // positive number such as 800 is used.
    for (const char* token : {"&WHITE0&", "&WHITE&", "&WHITE abc&", "&WHITE-5&"}) {
        screen.fadeduration = 0;
        screen.CheckForCommands(token);
        EXPECT_EQ(screen.fadeduration, 500) << token;
        EXPECT_GT(screen.whitein, 0.0f);
    }
    screen.CheckForCommands("&WHITE800&");
    EXPECT_EQ(screen.fadeduration, 800);
}

TEST_F(DialogTest, OptionConditionsTable) {
    struct Row {
        int32_t required, actual;
        uint8_t result;
    };
    // These rows define the rule CheckValues applies. Zero asks for a non-negative value. 1 to 999
    // is a minimum, so 5 passes 5 and fails 4. Above 1000 is a maximum of required minus 1000, so
    // 1003 passes 3 and fails 4, and 1000 allows only 0. A negative value is a maximum of its
    // magnitude, so -40 passes 40 and fails 41.
    const Row rows[] = {{0, 0, 1},    {5, 4, 0},    {5, 5, 1},    {1003, 3, 1},   {1003, 4, 0},
                        {-40, 40, 1}, {-40, 41, 0}, {1000, 0, 1}, {999, 1000, 1}, {0, -1, 0}};
    for (const auto& r : rows)
        EXPECT_EQ(TDialogScreen::CheckValues(r.required, r.actual, 0, ""), r.result)
            << r.required << " vs " << r.actual;

    // Option conditions on the page: option 1 needs at least 10 money. Option 2 uses 1002, which
    // means at most 2 Know Emmy. Option 3 names an unknown item, which never qualifies. Option 4
    // uses -40 on stat index 3, which means stress at most 40.
    df->ifmoney[0] = 10;
    df->ifitem[1][0] = "Know Emmy";
    df->ifitemamount[1][0] = 1002;
    df->ifitem[2][0] = "Not An Item";
    df->ifstat[3][3] = -40;
    Player->money = 9;
    EXPECT_EQ(screen.Qualified(0), 0);
    Player->money = 10;
    EXPECT_EQ(screen.Qualified(0), 1);
    Player->Item("Know Emmy")->count = 2;
    EXPECT_EQ(screen.Qualified(1), 1);
    Player->Item("Know Emmy")->count = 3;
    EXPECT_EQ(screen.Qualified(1), 0);
    EXPECT_EQ(screen.Qualified(2), 0);
    Player->stress = 41;
    EXPECT_EQ(screen.Qualified(3), 0);
    Player->stress = 40;
    EXPECT_EQ(screen.Qualified(3), 1);
    // A statistic below 0 fails no option that does not ask for it.
    Player->stress = -10;
    EXPECT_EQ(screen.Qualified(0), 1);
}

TEST_F(DialogTest, KeypadPaysOncePerChoiceLenientlyAnd64Bit) {
    // The KEYPAD command starts the keypad. The paying itself happens only in PayFromKeypad, not
    // in Qualified.
    screen.CheckForCommands("&KEYPAD&");
    EXPECT_EQ(screen.keypadisrunning, 1);
    Player->mortgage = 20000;
    screen.keypadinput = "5000";
    // Testing option 4's condition, however often, pays nothing.
    EXPECT_EQ(screen.Qualified(3), 1);
    EXPECT_EQ(screen.Qualified(3), 1);
    EXPECT_EQ(Player->mortgage, 20000);
    // This pays the typed amount off the mortgage: 20000 - 5000 leaves 15000.
    screen.PayFromKeypad();
    EXPECT_EQ(Player->mortgage, 15000);
    // A 20-digit entry is expected to leave the mortgage at INT32_MIN.
    screen.keypadinput = "99999999999999999999";
    screen.PayFromKeypad();
    EXPECT_EQ(Player->mortgage, INT32_MIN);
    // Nothing typed, or no keypad: nothing paid.
    Player->mortgage = 100;
    // An entry of "0" pays nothing, and neither does a stopped keypad, whatever it holds.
    screen.keypadinput = "0";
    screen.PayFromKeypad();
    screen.keypadinput = "50";
    screen.keypadisrunning = 0;
    screen.PayFromKeypad();
    EXPECT_EQ(Player->mortgage, 100);
}

TEST_F(DialogTest, KeypadKeysTable) {
    struct Row {
        const char* before;
        const char* key;
        int32_t money, mortgage;
        const char* after;
    };
    // The entry always keeps its leading "0". Backspace or DEL on a single digit returns to "0",
    // and a second zero after the leading one is not added. A key that would exceed the smaller of
    // money and mortgage sets the entry to that bound: 5000 against 20000 gives "5000", and 50000
    // against 2000 gives "2000". Negative money gives "0", and an unknown key changes nothing.
    const Row rows[] = {
        {"0", "BUTTON_7", 5000, 20000, "07"},
        {"07", "BUTTON_BACKSPACE", 5000, 20000, "0"},
        {"7", "BUTTON_BACKSPACE", 5000, 20000, "0"},
        {"0", "BUTTON_BACKSPACE", 5000, 20000, "0"},
        {"0", "BUTTON_0", 5000, 20000, "0"},
        {"01", "BUTTON_0", 5000, 20000, "010"},
        {"0123", "BUTTON_DEL", 5000, 20000, "0"},
        {"0999", "BUTTON_9", 5000, 20000, "5000"},
        {"5000", "BUTTON_9", 5000, 20000, "5000"},
        {"0999", "BUTTON_9", 50000, 2000, "2000"},
        {"099999999999999999999", "BUTTON_9", 5000, 20000, "5000"},
        {"012", "BUTTON_X", 5000, 20000, "012"},
        {"05", "BUTTON_5", -10, 20000, "0"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(KeyPadInput(r.before, r.key, r.money, r.mortgage), r.after)
            << r.before << " " << r.key;
    }
}

TEST_F(DialogTest, UnlockBookClosesNoProjectItDoesNotHave) {
    // Content that defines a project of the name the command closes: it is
    // not filed for her just to be closed.
    for (const char* name : {"Writing", "Writing a Book", "Justin's Request"}) {
        auto task = std::make_shared<TTask>();
        task->name = name;
        (*personaltaskmap)[name] = task;
    }
    // The player has only "Writing a Book"; "Writing" and "Justin's Request" exist only in
    // content.
    Player->AddPersonalTask("Writing a Book", 1, 1);
    auto item = std::make_shared<TItem>();
    item->name = "Unlock Book";
    item->maxcount = 1;
    (*itemmap)["Unlock Book"] = item;
    Player->AddItem(item);
    // The unlock item files "Justin's Request" but leaves "Writing a Book" active. It logs instead
    // of creating "Writing" just to close it.
    screen.CheckForCommands("&ADDITEM Unlock Book,1&");
    EXPECT_EQ(Player->personaltasks->count("Writing"), 0u);
    EXPECT_EQ(Player->personaltasks->at("Writing a Book")->active, 1);
    EXPECT_EQ(Player->personaltasks->count("Justin's Request"), 1u);
    EXPECT_TRUE(DialogLog.Contains("&ADDITEM Unlock Book&: no personal task 'Writing' to close."));
    // One she has is closed.
    Player->AddPersonalTask("Writing", 1, 1);
    screen.CheckForCommands("&ADDITEM Unlock Book,1&");
    EXPECT_EQ(Player->personaltasks->at("Writing")->active, 0);
    EXPECT_EQ(Player->personaltasks->at("Writing")->selectable, 0);
}

TEST_F(DialogTest, RandomFollowUpCyclesWithoutRepeats) {
    std::vector<std::string> picks;
    // Each visit fills option 1's target, index 2 of selection 0, and makes that option
    // selectable.
    for (int visit = 0; visit < 4; ++visit) {
        screen.CheckForCommands("&RANDIF 1 PAGE_A PAGE_B PAGE_C&");
        picks.push_back(df->Selection(0)[2]);
        EXPECT_EQ(screen.SelActive[0], 1);
    }
    std::vector<std::string> first(picks.begin(), picks.begin() + 3);
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, (std::vector<std::string>{DIF_FOLDER + "PAGE_A.dif", DIF_FOLDER + "PAGE_B.dif",
                                               DIF_FOLDER + "PAGE_C.dif"}));
    // The first three visits use each page once. The fourth starts a new cycle but must not repeat
    // the last page.
    EXPECT_NE(picks[3], picks[2]);
    // A list of another size than the memory starts a fresh memory.
    screen.CheckForCommands("&RANDIF 1 PAGE_A PAGE_B&");
    // The memory of used pages is kept per page address; a list of two replaces the memory of
    // three.
    EXPECT_EQ(screen.blocked_dif_map.at(df->dif_addy).blocked_dif.size(), 2u);
    // No names, a bad option number: nothing happens.
    df->Selection(0)[2] = "keep.dif";
    screen.CheckForCommands("&RANDIF 1&");
    screen.CheckForCommands("&RANDIF 9 PAGE_A&");
    EXPECT_EQ(df->Selection(0)[2], "keep.dif");
}

TEST_F(DialogTest, SaleCapsAndFloor) {
    auto tokens = Player->Item("Token - C Grade");
    tokens->count = 5;
    screen.earningscap = 1000;
    screen.venuemax = 0;
    // All five tokens sell at 45 each, so 5 × 45 = 225, which goes both into the sale list's total
    // and into cash.
    screen.CheckForCommands("&SELL Token - C Grade,100,45&");
    EXPECT_EQ(tokens->count, 0);
    EXPECT_EQ(SaleList->totalearned, 225);
    EXPECT_EQ(SaleList->Find("Token - C Grade")->howmanysold, 5);
    EXPECT_EQ(Player->money, 225);
    // Not an item: nothing is offered.
    screen.CheckForCommands("&SELL Nothing Like It,50,10&");
    EXPECT_EQ(SaleList->Find("Nothing Like It"), nullptr);
    // The floor sells capped goods; a negative count leaves the guarantee
    // instead of looping.
    SetUp();
    tokens = Player->Item("Token - C Grade");
    tokens->count = 4;
    screen.earningscap = 1000;
    // After a partial sale at 10 each, a floor of 30 makes CapUpSales sell enough of the rest to
    // reach at least min(30, 4 × 10).
    screen.CheckForCommands("&SELL Token - C Grade,15,10&");
    const int sold = SaleList->Find("Token - C Grade")->howmanysold;
    screen.earningsfloor = 30;
    tokens->count = 4 - sold;
    screen.CapUpSales();
    EXPECT_GE(SaleList->totalearned, std::min(30, 40));
    SetUp();
    Player->Item("Token - C Grade")->count = 1;
    screen.CheckForCommands("&SELL Token - C Grade,15,10&");
    // A negative stock under a floor that cannot be met must empty the capped list instead of
    // selling forever.
    Player->Item("Token - C Grade")->count = -3;
    screen.capup = std::make_shared<std::map<std::string, std::shared_ptr<TSaleItem>>>();
    (*screen.capup)["Token - C Grade"] = SaleList->Find("Token - C Grade");
    screen.earningsfloor = 1000;
    screen.CapUpSales();
    EXPECT_TRUE(screen.capup->empty());
}

TEST_F(DialogTest, AbsentPagesAreLoggedNotFatal) {
    // Fade and cross-fade targets that do not exist.
    df->Selection(0)[2] = "nowhere.dif";
    screen.CheckForCommands("&BLACK&");
    EXPECT_EQ(screen.futurepage, nullptr);
    screen.CheckForCommands("&CROSSFADE 1000&");
    EXPECT_EQ(screen.iscrossfade, 0);
    // A link to a missing page keeps the page.
    screen.FollowLink("nowhere.dif", false);
    EXPECT_EQ(df->dif_addy, DIF_FOLDER + "here.dif");
    EXPECT_EQ(screen.missingpage, "nowhere.dif");
    screen.FollowLink("", false);
    EXPECT_EQ(df->dif_addy, DIF_FOLDER + "here.dif");
    // The phone's task list elsewhere.
    screen.CheckForCommands("&COMMISSIONS&");
    EXPECT_EQ(screen.commissiondisplaycheck, 0);
    // An undefined personal task behind an unlocking item.
    Player->Item("Comic - TYPE A")->count = 0;
    // Adding this comic names a personal task missing from content; the test expects a log line
    // rather than an abort.
    screen.CheckForCommands("&ADDITEM Comic - TYPE A,1&");
    EXPECT_TRUE(DialogLog.Contains("No personal task 'A Rose Named Daisy #2 of 6' is defined."));
}

// Every music fade ends, also when the volume already is at or beyond its
// target: the fade-out from 0, glides up and down by steps that overshoot,
// and the change of song whose target lies below the faded volume.
TEST_F(DialogTest, MusicFadesEndWhenTheyReachOrPassTheirTarget) {
    struct Row {
        const char* what;
        int32_t volume, fadeVolume, target, delta;
        uint8_t fadeOut, glide, intoSong;
        int32_t volumeAfter;
    };
    // Each row sets up one fade kind: a fade-out ends at volume 0, while a glide or a new song
    // ends exactly on its target. This holds also when the step is zero, overshoots or points away
    // from the target.
    const Row rows[] = {
        {"fade-out from 0", 0, 0, 0, 0, 1, 0, 0, 0},
        {"fade-out from 4", 30, 4, 0, 0, 1, 0, 0, 0},
        {"glide up past the target", 10, 0, 15, 2, 0, 1, 0, 15},
        {"glide down past the target", 50, 0, 45, -2, 0, 1, 0, 45},
        {"glide already beyond its target", 60, 0, 40, 3, 0, 1, 0, 40},
        {"glide with no step", 60, 0, 40, 0, 0, 1, 0, 40},
        {"new song, target below the start", 50, 0, 20, 0, 0, 0, 1, 20},
    };
    for (const auto& r : rows) {
        SetUp();
        Game->MusicVolume = r.volume;
        screen.FadeMusicVolume = r.fadeVolume;
        screen.NewMusicVolume = r.target;
        screen.musicvolumedelta = r.delta;
        screen.dofademusic = r.fadeOut;
        screen.doadjustmusicvolume = r.glide;
        screen.dofadeintosong = r.intoSong;
        screen.fadephase = 0;
        // 400 ticks is enough for every row; after them all three fade flags must be clear.
        for (int tick = 0; tick < 400; ++tick) screen.RunMusic();
        EXPECT_EQ(screen.dofademusic, 0) << r.what;
        EXPECT_EQ(screen.doadjustmusicvolume, 0) << r.what;
        EXPECT_EQ(screen.dofadeintosong, 0) << r.what;
        EXPECT_EQ(Game->MusicVolume, r.volumeAfter) << r.what;
    }
}

// A blink: the wait runs out, the strip shows for one pass (350 ms here,
// 70 ticks), then hides until the next wait has run out.
TEST_F(DialogTest, APortraitBlinksForOnePassAfterItsWait) {
    // The fixed-rate logic and a Delta of 1 make each ManageSpeakerBlinkCycle call advance by a
    // fixed amount of time.
    Game->FixedRateLogic.Create();
    Delta = 1.0f;
    screen.speaker = TGameObject::Create(nullptr, 0, 0);
    auto blink = std::make_shared<TSprite>();
    blink->SetupAnim(3, 350, 0, 0, 0, 0, 0);
    screen.speaker->AttachedSprite = blink;
    screen.speakerblinkminframelength = screen.speakerblinkmaxframelength = 350;
    screen.speakerblinkminwait = screen.speakerblinkmaxwait = 1500;
    // Equal minimum and maximum waits and frame lengths make the blink timing exact rather than
    // random.
    screen.speakerblinktimer = TCounter::Create(1500, 1);
    int shown = 0, firstShown = -1;
    for (int tick = 0; tick < 600; ++tick) {
        screen.ManageSpeakerBlinkCycle();
        if (blink->active == 1) {
            ++shown;
            if (firstShown < 0) firstShown = tick;
        }
    }
    // The 1500 ms wait ends on call 300, index 299, which implies 5 ms per call. That makes the
    // 350 ms strip about 70 calls long.
    EXPECT_EQ(firstShown, 299);
    // One whole pass of about 70 ticks; the next blink is a wait of 300
    // ticks later, past the end of the run.
    EXPECT_GE(shown, 68);
    EXPECT_LE(shown, 72);
    EXPECT_EQ(blink->active, 0);
}

TEST_F(DialogTest, RenownRangeCountsDigitsInIntegers) {
    int32_t lo = -1, hi = -1;
    // The first digit is the low bound and the remaining digits the high bound: 510 gives 5 and
    // 10.
    EXPECT_TRUE(ExtractRenownRange(510, lo, hi));
    EXPECT_EQ(lo, 5);
    EXPECT_EQ(hi, 10);
    EXPECT_TRUE(ExtractRenownRange(1, lo, hi));
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 0);
    // With 1000, the remaining digits "000" read as 0. A single digit leaves the high bound at 0
    // as well, and a negative value is refused.
    EXPECT_TRUE(ExtractRenownRange(1000, lo, hi));
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 0);
    EXPECT_FALSE(ExtractRenownRange(-510, lo, hi));
}

TEST_F(DialogTest, RewardsBoundsAndItems) {
    Player->socialskill = 5;
    // rewardstats[1] moves social skill; from 5 with a reward of 3 the test expects 10. The item
    // bonus of 40 stops at the cap of 10.
    df->rewardstats[1] = 3;
    df->rewarditem[0] = "Know Emmy";
    df->rewarditembonus[0] = 40;
    df->rewardmoney = 7;
    screen.GiveReward();
    EXPECT_EQ(Player->socialskill, 10);
    EXPECT_EQ(Player->Item("Know Emmy")->count, 10);
    EXPECT_EQ(Player->money, 7);
}

TEST_F(DialogTest, ReceiptRowsLotAndClearing) {
    // Three sold at 40 each shows "3x" and "$120" on row 1. Rows of unsold goods show "0x".
    auto s = SaleList->AddNew("Token - B Grade", 30, 40);
    s->howmanysold = 3;
    TReceiptDialog r;
    r.LoadFigures();
    EXPECT_EQ(r.Figures[1][0], "3x");
    EXPECT_EQ(r.Figures[1][1], "$120");
    EXPECT_EQ(r.Figures[0][0], "0x");
    EXPECT_EQ(r.GrandTotal, 120);
    // An unknown name counts in the total only.
    SaleList->AddNew("Mystery", 1, 5)->howmanysold = 2;
    r.LoadFigures();
    EXPECT_EQ(r.GrandTotal, 130);
    EXPECT_EQ(r.Figures[1][1], "$120");

    // With a lot sale, the journal's accounts fill the rows: 4 prints show as the $500 of cash,
    // which becomes the total. Row 0 shows $0.
    Player->lotsalemade = 1;
    Player->journal->AddAccount("CASH", 500);
    Player->journal->AddAccount("Comic Prints - A", 4);
    r.LoadFigures();
    EXPECT_EQ(r.Figures[3][0], "4x");
    EXPECT_EQ(r.Figures[3][1], "$500");
    EXPECT_EQ(r.Figures[0][1], "$0");
    EXPECT_EQ(r.GrandTotal, 500);
    // Money alone shows as the total.
    Player->journal = TJournal::Create("Sales");
    Player->journal->AddAccount("CASH", 80);
    r.LoadFigures();
    EXPECT_EQ(r.GrandTotal, 80);
    for (const auto& row : r.Figures) EXPECT_EQ(row[1], "$0");

    // Closing the receipt clears the sale list, its total, the lot-sale mark and the journal
    // accounts.
    r.Kill();
    EXPECT_TRUE(SaleList->Items.empty());
    EXPECT_EQ(SaleList->totalearned, 0);
    EXPECT_EQ(Player->lotsalemade, 0);
    EXPECT_TRUE(Player->journal->accounts.empty());
}

} // namespace
