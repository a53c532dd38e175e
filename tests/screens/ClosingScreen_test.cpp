/*
 * Tests the closing screen, which plays the chosen ending's dialog pages, and the opening screen,
 * which starts a new game's story. ChooseGameEnding either returns the closing screen after
 * flagging the ending in endingsviewed and giving it its page, or returns the "endsave" screen and
 * leaves the flags alone. Entering the closing screen then types the ending's lines, and every way
 * the conversation can end, or a missing page, leads to "endsave". The opening screen plays its
 * first page, whose entry is decided by Qualifies against the game clock, the calendar, money,
 * items and stats; with no page that qualifies it goes to "main".
 */
#include "ClosingScreen.h"
#include "OpeningScreen.h"

#include "EndingScreensTestSupport.h"

#include "DialogDirectory.h"
#include "GameMusic.h"
#include "DifFile.h"

#include <array>

namespace {

using ClosingScreenTest = EndingScreensTest;
using OpeningScreenTest = EndingScreensTest;

// Escape and space as their ASCII key codes.
constexpr int kKeyEscape = 27, kKeySpace = 32;

// A nonzero result fails the assertion, which only returns from this helper; the item is named in
// the message.
void Hold(const std::string& item, int32_t count) {
    ASSERT_EQ(Player->SetItemCount(item, count), 0) << item;
}

TEST_F(ClosingScreenTest, EveryEndingTheChoiceCanGiveHasItsFirstPageInThePack) {
    const char* pages[] = {
        "Ending_Allen01.dif",      "Ending_Justin01.dif",  "Ending_Melody01.dif",
        "Ending_Dressmaker01.dif", "Ending_Generic01.dif", "Ending_Generic02.dif",
        "Ending_Generic03.dif",    "Ending_Generic04.dif", "Ending_Generic05.dif",
        "Ending_Generic06.dif",    "Ending_Generic07.dif", "Ending_Generic08.dif",
        "Ending_Generic09.dif",    "Ending_Generic10.dif", "Ending_Generic11.dif",
        "Ending_Generic12.dif"};
    // Each page is loaded from the pack by name, so a missing one fails with its name.
    for (const char* page : pages) EXPECT_TRUE(TDIF_File::LoadDifFile(page)) << page;
}

// Holding the Alan item picks the first ending, flags slot 0 and gives it the Allen page; the text
// column starts at 405, with options 30 further right at 435.
TEST_F(ClosingScreenTest, TheChosenEndingIsFlaggedLoadedAndPlayedOnTheRightHalf) {
    Hold("Play Perfect Ending - Alan", 1);
    ASSERT_EQ(ChooseGameEnding(), &ClosingScreen);
    EXPECT_EQ(Player->endingsviewed[0], 1);
    EXPECT_EQ(ClosingScreen.EndingName(), "Ending_Allen01.dif");
    Enter(ClosingScreen);
    ASSERT_TRUE(df);
    EXPECT_NE(df->dif_addy.find("Ending_Allen01"), std::string::npos);
    EXPECT_EQ(ClosingScreen.constartx, 405);
    EXPECT_EQ(ClosingScreen.conXY[0][0], 405);
    EXPECT_EQ(ClosingScreen.selXY[0][0][0], 435);
    EXPECT_EQ(Game->MusicFileName, "INTIMATE-WALK.ogg");
    EXPECT_FALSE(Game->DestinationTScreen);
    // The pictures stand on the left, wherever a page puts them.
    ASSERT_TRUE(ClosingScreen.speaker);
    // One tick lets the page place its speaker before the position is checked.
    Tick();
    EXPECT_EQ(ClosingScreen.speaker->x, 75);
    EXPECT_LT(ClosingScreen.speaker->x + ClosingScreen.speaker->image->Width(),
              ClosingScreen.constartx);
}

TEST_F(ClosingScreenTest, WithNoEndingTheVictoryGoesStraightToTheOptionsWithTheFlagsUntouched) {
    // A gallery of 3 or less, the friendship with Justin and two named
    // comics: no rule gives an ending.
    Hold("New to Gallery", 3);
    Hold("Justin - Friendship", 1);
    Hold("Comic - NAMED", 2);
    // A page of an earlier conversation is still loaded.
    df = TDIF_File::LoadDifFile("opening02.dif");
    ASSERT_TRUE(df);
    EXPECT_EQ(ChooseGameEnding(), FindScreen("endsave"));
    // All sixteen ending flags stay zero.
    EXPECT_EQ(Player->endingsviewed, (std::array<uint8_t, 16>{}));
    EXPECT_EQ(ClosingScreen.EndingName(), "");
    // Reaching the closing screen all the same plays nothing left over.
    Enter(ClosingScreen);
    EXPECT_TRUE(LeavingFor("endsave"));
    // Nothing is typed and no conversation line is set up.
    EXPECT_EQ(ClosingScreen.lineat, 0);
    EXPECT_FALSE(ClosingScreen.Conversation[0]);
}

TEST_F(ClosingScreenTest, AMissingEndingPageLeadsToTheOptions) {
    // The page's load fails, and the screen still leaves for the options, both on entry and after
    // five ticks.
    ClosingScreen.SetEnding("Ending_Nowhere.dif", TDIF_File::LoadDifFile("Ending_Nowhere.dif"));
    Enter(ClosingScreen);
    EXPECT_TRUE(LeavingFor("endsave"));
    Tick(5);
    EXPECT_TRUE(LeavingFor("endsave"));
}

// After Kill the ending is dropped, so entering the screen again goes straight to the options.
TEST_F(ClosingScreenTest, TheEndingIsPlayedOnceThenForgotten) {
    ASSERT_EQ(ChooseGameEnding(), &ClosingScreen);
    Enter(ClosingScreen);
    EXPECT_FALSE(Game->DestinationTScreen);
    ClosingScreen.Kill();
    Enter(ClosingScreen);
    EXPECT_TRUE(LeavingFor("endsave"));
}

// However the ending conversation ends, the end-of-game options follow: on
// the main screen the winning money would start the victory again.
TEST_F(ClosingScreenTest, EveryEndOfTheConversationLeadsToTheOptions) {
    enum class End { ClickAnywhere, Option, EscapeYes };
    // The player's volume is saved, set to 70 for the test and restored at the end, so later tests
    // keep their own setting.
    const int chosen = ChosenMusicVolume;
    ChosenMusicVolume = 70;
    for (End end : {End::ClickAnywhere, End::Option, End::EscapeYes}) {
        SCOPED_TRACE(static_cast<int>(end));
        // A fresh fade for each way of ending, so a fade left over from the round before cannot
        // affect this one.
        Game->GameFade = TGameFade();
        auto page = TDIF_File::LoadDifFile("Ending_Allen04.dif");
        ASSERT_TRUE(page);
        ASSERT_EQ(page->pagetype, TDIF_File::FINAL);
        // The option's end needs a last page without a click anywhere.
        if (end == End::Option) page->Speakers_Lines[0].erase(0, std::string("&ANYWHERE&").size());
        ClosingScreen.SetEnding("Ending_Allen04.dif", page);
        Enter(ClosingScreen);
        ASSERT_FALSE(Game->DestinationTScreen);
        Key(kKeySpace);
        ASSERT_EQ(ClosingScreen.lineat, 27);
        switch (end) {
        case End::ClickAnywhere:
            ASSERT_EQ(ClosingScreen.clickanywheretoprogress, 1);
            ClickAt(600, 300);
            break;
        case End::Option:
            ASSERT_EQ(ClosingScreen.clickanywheretoprogress, 0);
            // A click five pixels inside the first option's top-left corner picks it.
            ClickAt(static_cast<int>(ClosingScreen.selXY[0][0][0]) + 5,
                    static_cast<int>(ClosingScreen.selXY[0][0][1]) + 5);
            break;
        case End::EscapeYes:
            Key(kKeyEscape);
            ASSERT_TRUE(Question());
            Key('Y');
            // The question box is ticked away for up to 200 ticks after the answer.
            for (int i = 0; i < 200 && Question(); ++i) Tick();
            break;
        }
        EXPECT_TRUE(LeavingFor("endsave"));
        ClosingScreen.Kill();
        // A click that ends the ending turns the music down to nothing; the
        // player's volume comes back when the screen is left, or every
        // later screen would stay silent.
        EXPECT_EQ(Game->MusicVolume, ChosenMusicVolume);
    }
    ChosenMusicVolume = chosen;
}

// Answering No closes the question and keeps the screen, and after 2000 ticks more of the page has
// been typed.
TEST_F(ClosingScreenTest, EscapeAnsweredNoGoesOnWithTheEnding) {
    ASSERT_EQ(ChooseGameEnding(), &ClosingScreen);
    Enter(ClosingScreen);
    Key(kKeyEscape);
    ASSERT_TRUE(Question());
    Key('N');
    for (int i = 0; i < 200 && Question(); ++i) Tick();
    EXPECT_FALSE(Question());
    EXPECT_FALSE(Game->DestinationTScreen);
    // The typing goes on.
    Tick(2000);
    EXPECT_GT(ClosingScreen.lineat, 0);
}

// A new game opens on the first opening page, records it as the previous page, puts its text
// column at 230 and sets letmusicplay.
TEST_F(OpeningScreenTest, ANewGameStartsTheStoryOnItsFirstPage) {
    Enter(OpeningScreen);
    ASSERT_TRUE(df);
    EXPECT_NE(df->dif_addy.find("opening01"), std::string::npos);
    EXPECT_EQ(OpeningScreen.PreviousPage, df->dif_addy);
    EXPECT_EQ(OpeningScreen.constartx, 230);
    EXPECT_EQ(OpeningScreen.letmusicplay, 1);
    EXPECT_FALSE(Game->DestinationTScreen);
    Tick(2000);
    EXPECT_GT(OpeningScreen.lineat, 0);
}

TEST_F(OpeningScreenTest, WithoutAQualifyingPageTheGameGoesToTheMainScreen) {
    // The directory is swapped for one page that needs more money than she has, and is restored
    // right after entry so later tests see the real pages.
    const auto saved = OpeningDirectory->DialogMap;
    auto page = std::make_shared<TDIF_File>(*saved->begin()->second);
    page->requirementmoney = 1000000;
    OpeningDirectory->DialogMap = std::make_shared<TDialogMap>();
    (*OpeningDirectory->DialogMap)[page->dif_addy] = page;
    Enter(OpeningScreen);
    OpeningDirectory->DialogMap = saved;
    EXPECT_TRUE(LeavingFor("main"));
}

// In these cases a time of day of 2 and a weekday of 7 pass any time and any day; a day page
// passes on turns 0 and 1 but not on turn 2; a weekday index of 1 means "not on that day", and 2
// or 3 must match the day's count this week; money passes up to what she holds.
TEST_F(OpeningScreenTest, EntryPageRequirements) {
    struct Case {
        const char* what;
        uint16_t tod, dow, dowi, yogi;
        int32_t money;
        int onturn;
        bool qualifies;
    };
    // The calendar: Wednesday (3), its second time round, year 0.
    GameTime->dwe = 3;
    GameTime->wednum = 2;
    GameTime->year = 0;
    Player->money = 100;
    const Case cases[] = {
        {"any time", 2, 7, 0, 0, 0, 2, true},
        {"day page by day", 0, 7, 0, 0, 0, 1, true},
        {"day page at night", 0, 7, 0, 0, 0, 2, false},
        {"night page at night", 1, 7, 0, 0, 0, 2, true},
        {"night page by day", 1, 7, 0, 0, 0, 0, false},
        {"on Wednesday", 2, 3, 0, 0, 0, 0, true},
        {"on Thursday", 2, 4, 0, 0, 0, 0, false},
        {"not on Wednesday", 2, 3, 1, 0, 0, 0, false},
        {"not on Thursday", 2, 4, 1, 0, 0, 0, true},
        {"second Wednesday", 2, 3, 2, 0, 0, 0, true},
        {"third Wednesday", 2, 3, 3, 0, 0, 0, false},
        {"year 2", 2, 7, 0, 2, 0, 0, false},
        {"money she has", 2, 7, 0, 0, 100, 0, true},
        {"money she lacks", 2, 7, 0, 0, 101, 0, false},
    };
    for (const auto& c : cases) {
        TDIF_File page;
        page.reqTOD = c.tod;
        page.reqDOW = c.dow;
        page.reqDOWI = c.dowi;
        page.reqYOGI = c.yogi;
        page.requirementmoney = c.money;
        // Only the turn changes between cases; the calendar and money set above hold for all of
        // them.
        GameTime->onturn = c.onturn;
        EXPECT_EQ(TOpeningScreen::Qualifies(page), c.qualifies) << c.what;
    }
    TDIF_File page;
    page.reqTOD = 2;
    page.reqDOW = 7;
    // Exactly two: from 1000 up a requirement is an exact count.
    page.requirementitem[0] = "Token - C Grade";
    page.requirementitembonus[0] = 1002;
    Hold("Token - C Grade", 2);
    EXPECT_TRUE(TOpeningScreen::Qualifies(page));
    Hold("Token - C Grade", 3);
    EXPECT_FALSE(TOpeningScreen::Qualifies(page));
    // Stress at most 40.
    page.requirementitem[0].clear();
    page.requirementstats[3] = -40;
    Player->stress = 40;
    EXPECT_TRUE(TOpeningScreen::Qualifies(page));
    Player->stress = 41;
    EXPECT_FALSE(TOpeningScreen::Qualifies(page));
}

} // namespace
