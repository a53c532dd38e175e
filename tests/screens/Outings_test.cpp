/*
 * Tests the outing places and what surrounds them, through HubTest. It covers the entry page a
 * library, museum or park visit starts from, the itinerary cards, place earnings, leaving a place,
 * sleep, and phone calls with the turns they take. It also covers the fades, music and pointer
 * when a place loads. Entry pages are chosen by FirstQualifyingPage over a directory's DialogMap,
 * using the current entry context. Several tests call Load and Start directly and then clear
 * GameFade, so a running fade does not hold up the screen's logic. Tests that need sound switch to
 * the OpenAL software driver, skip when nothing plays, and then switch back to None.
 */
#include "HubTestSupport.h"

#include "Button.h"
#include "DialogScreen.h"
#include "EntryContext.h"
#include "EntryPage.h"
#include "GameMusic.h"
#include "GameSound.h"
#include "HelpScreen.h"
#include "ItineraryScreen.h"
#include "Input.h"
#include "LoadingScreen.h"
#include "LocationScreens.h"
#include "MainScreenHooks.h"
#include "PassTheTime.h"
#include "Menu.h"
#include "PhoneCallDialog.h"
#include "PhoneCallScreen.h"
#include "ResourceName.h"
#include "SleepScreen.h"
#include "TitleScreen.h"

#include "platform/Audio.h"

#include <nlohmann/json.hpp>

namespace {

using OutingsTest = HubTest;

// Weekday numbers as stored in GameTime->dwe, counted from Sunday as 0.
constexpr int SUN = 0, MON = 1, TUE = 2, FRI = 5, SAT = 6;

// Returns the bare resource name of the page the directory would open now, or an empty string when
// no page qualifies.
std::string Chosen(const std::shared_ptr<TDialogDirectory>& dir) {
    auto page = FirstQualifyingPage(*dir->DialogMap, CurrentEntryContext());
    return page ? TResourceName::BareName(page->dif_addy) : "";
}

// The shipped entry pages each place starts from, by the calendar and what
// she holds: opening hours, events and story stages.
TEST_F(OutingsTest, EntryPageChosenByPlaceWeekdayTimeItemsAndMoney) {
    struct Case {
        const char* place;
        int dwe, onturn;
        std::vector<std::pair<const char*, int>> items;
        int money;
        const char* page;
    };
    // In the library, Sunday morning opens normally, Monday gives closed page 105 and Tuesday to
    // Friday evenings give 106. The Lewis and comic items turn Friday's evening into page 100 but
    // leave turn 1 at the normal opening. In the museum, 3 in money versus 5 picks page 002 over
    // 001.
    const Case cases[] = {
        {"library", SUN, 0, {}, 0, "Library_opening001"},
        {"library", MON, 0, {}, 0, "A_closed_Library_opening105"},
        {"library", MON, 1, {}, 0, "A_closed_Library_opening105"},
        {"library", TUE, 2, {}, 0, "A_closed_Library_opening106"},
        {"library", FRI, 2, {}, 0, "A_closed_Library_opening106"},
        {"library",
         FRI,
         2,
         {{"Lewis - 009", 2}, {"Comic - TYPE A", 6}},
         0,
         "A_closed_Library_opening100"},
        {"library", FRI, 1, {{"Lewis - 009", 2}, {"Comic - TYPE A", 6}}, 0, "Library_opening001"},
        {"library",
         TUE,
         0,
         {{"New to Library", 0}, {"Friendship - Lewis", 5}},
         0,
         "Library_opening_BFF"},
        {"library",
         TUE,
         0,
         {{"New to Library", 0}, {"Friendship - Lewis", 5}, {"Know Emmy", 1}},
         0,
         ""},
        {"museum", TUE, 1, {}, 3, "Museum_opening002"},
        {"museum", TUE, 1, {}, 5, "Museum_opening001"},
        {"museum", SUN, 0, {}, 5, "Museum_closed_opening02"},
        {"museum", TUE, 2, {}, 5, "Museum_closed_opening01"},
        {"park", TUE, 2, {}, 0, "New_to_Park_Night"},
        {"park", TUE, 0, {}, 0, "New_to_Park_Day"},
        {"park", SAT, 0, {}, 0, "New_to_Park_Saturday"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.place) + " day " + std::to_string(c.dwe) + " turn " +
                     std::to_string(c.onturn) + " $" + std::to_string(c.money));
        // Player->Init(0) clears the previous case's items and money before this case's values are
        // set.
        Player->Init(0);
        GameTime->dwe = static_cast<uint16_t>(c.dwe);
        GameTime->onturn = c.onturn;
        Player->money = c.money;
        for (const auto& [item, count] : c.items) Player->SetItemCount(item, count);
        // Any place other than the library or the museum is taken to be the park.
        const auto dir = std::string(c.place) == "library"  ? LibraryDirectory
                         : std::string(c.place) == "museum" ? MuseumDirectory
                                                            : ParkDirectory;
        const std::string chosen = Chosen(dir);
        if (std::string(c.page).empty()) {
            // Not the friend's page: she knows Emmy.
            EXPECT_NE(chosen, "Library_opening_BFF");
        } else {
            EXPECT_EQ(chosen, c.page);
        }
    }
}

TEST_F(OutingsTest, ItineraryCardsComeFromTheAccessItems) {
    struct Case {
        std::map<std::string, int32_t> items; // absent: no entry at all
        std::vector<std::string> pictures;
        std::vector<std::string> places;
        std::vector<std::string> missing;
    };
    // Each access item is looked up in table order. A card shows for a count above 0, and each
    // item the lookup does not find is passed to the report callback.
    const Case cases[] = {
        {{{"Library Travel First", 1}, {"New to Museum", 1}, {"Standard Park Description", 1}},
         {"location_library01", "location_museum01", "location_park01"},
         {"library", "museum", "park"},
         {"Library Travel Second", "Library Travel Third", "Itinerary - Museum",
          "Museum Travel Final", "Park Travel Second", "Park Travel Third"}},
        {{{"Library Travel Second", 1}, {"New to Museum", 1}, {"Park Travel Second", 1}},
         {"location_library02", "location_museum01", "location_park02"},
         {"library", "museum", "park"},
         {"Library Travel First", "Library Travel Third", "Itinerary - Museum",
          "Museum Travel Final", "Standard Park Description", "Park Travel Third"}},
        // No library card: the museum's card comes first and still leads to
        // the museum; a count of 0 hides a card without a report.
        {{{"Library Travel First", 0}, {"Museum Travel Final", 2}, {"Park Travel Third", 1}},
         {"location_museum03", "location_park03"},
         {"museum", "park"},
         {"Library Travel Second", "Library Travel Third", "New to Museum", "Itinerary - Museum",
          "Standard Park Description", "Park Travel Second"}},
        {{}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> missing;
        const auto cards = OpenItineraryCards(
            [&c](const std::string& item) -> int32_t {
                auto it = c.items.find(item);
                return it == c.items.end() ? -1 : it->second;
            },
            [&missing](const std::string& item) { missing.push_back(item); });
        std::vector<std::string> pictures, places;
        for (const auto& card : cards) {
            pictures.push_back(card.picture);
            places.push_back(card.place);
        }
        EXPECT_EQ(pictures, c.pictures);
        EXPECT_EQ(places, c.places);
        // With no items at all, the report list is left unchecked.
        if (!c.items.empty()) {
            EXPECT_EQ(missing, c.missing);
        }
    }
}

TEST_F(OutingsTest, TheItineraryGoesWhereTheCardLeadsAndNowhereWithoutCards) {
    // Without a library card the first card is the museum's.
    Player->SetItemCount("Library Travel First", 0);
    ItineraryScreen.Load();
    ItineraryScreen.Start();
    Game->GameFade = TGameFade();
    ASSERT_EQ(ItineraryScreen.Cards().size(), 2u);
    // GoOut follows the first card, which here is the museum's.
    ItineraryScreen.GoOut();
    EXPECT_EQ(Game->DestinationTScreen, FindScreen("museum"));
    ItineraryScreen.Kill();

    // No card at all: nothing is drawn and OK does nothing.
    Game->DestinationTScreen = nullptr;
    Game->GameFade = TGameFade();
    // Zeroing the access item of every row in the table leaves the itinerary with no cards.
    for (const auto& card : ItineraryCardTable()) Player->SetItemCount(card.accessitem, 0);
    ItineraryScreen.Load();
    ItineraryScreen.Start();
    Game->GameFade = TGameFade();
    EXPECT_TRUE(ItineraryScreen.Cards().empty());
    ItineraryScreen.GoOut();
    EXPECT_EQ(Game->DestinationTScreen, nullptr);
    if (displayOpen_) ItineraryScreen.Draw();
    EXPECT_EQ(ItineraryScreen.DumpState()["place"], "");
    ItineraryScreen.Kill();
}

TEST_F(OutingsTest, HerBlinkLiesOnTheItinerarysPictureOfHerAndBackOnTheMainScreens) {
    // Each screen shows her picture at its own place; the blink that runs
    // and is drawn is the one centred on that picture.
    const auto blinkOnHer = [](float x, float y) {
        ASSERT_TRUE(Player->avatarblink);
        ASSERT_TRUE(Player->outfit && Player->outfit->graphic);
        EXPECT_EQ(Player->outfit->graphic->x, x);
        EXPECT_EQ(Player->outfit->graphic->y, y);
        EXPECT_EQ(Player->avatarblink->x, x);
        EXPECT_EQ(Player->avatarblink->y, y);
    };
    Show();
    blinkOnHer(TDressList::AVATAR_X, TDressList::AVATAR_Y);
    MainScreen.Kill();
    ItineraryScreen.Load();
    ItineraryScreen.Start();
    blinkOnHer(TDressList::ITINERARY_X, TDressList::ITINERARY_Y);
    ItineraryScreen.Kill();
    Show();
    blinkOnHer(TDressList::AVATAR_X, TDressList::AVATAR_Y);
}

TEST_F(OutingsTest, TheItineraryChangesHerOutOfHerPajamas) {
    GameTime->onturn = 2;
    Player->ChangeClothes(Player->jammies, 1);
    ASSERT_EQ(Player->outfit->name, "Pajamas");
    ItineraryScreen.Load();
    // Its buttons only click; hovering them is silent.
    EXPECT_FALSE(ItineraryScreen.Menu->SoundMouseOver);
    ItineraryScreen.Start();
    // Starting the itinerary takes her out of pajamas and into lastdress, and turn 2 selects the
    // night background.
    EXPECT_EQ(Player->outfit->name, Player->lastdress);
    EXPECT_EQ(ItineraryScreen.DumpState()["background"], "eventsBG_night.jpg");
    ItineraryScreen.Kill();
}

TEST_F(OutingsTest, EarningsCapAndFloorByPlace) {
    struct Case {
        const char* place;
        int32_t social, salesbonus, renown;
        int32_t venuemax, cap, floor;
    };
    const Case cases[] = {
        // 100/3 + 0.1 x 100 x 0.66 = 39.9, truncated at the end.
        {"library", 10, 0, 10, 200, 100, 39},
        {"library", 10, 0, 0, 200, 100, 100},
        {"library", 0, 0, 50, 200, 0, 0},
        // 99.33: real division keeps the thirds.
        {"library", 10, 0, 100, 200, 100, 99},
        // Above the cap the floor is the cap.
        {"library", 10, 0, 200, 200, 100, 100},
        {"park", 20, 30, 50, 400, 330, 218},
        {"museum", 50, 80, 90, 0, 500, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.place) + " renown " + std::to_string(c.renown));
        // venuemax is fixed per place, and the museum's is 0. Its floor is 0 even with a cap of
        // 500.
        const TPlaceEarnings e = PlaceEarnings(c.place, c.social, c.salesbonus, c.renown);
        EXPECT_EQ(e.venuemax, c.venuemax);
        EXPECT_EQ(e.earningscap, c.cap);
        EXPECT_EQ(e.earningsfloor, c.floor);
    }
}

TEST_F(OutingsTest, AVisitPlaysItsEntryPageThenPassesATurnAndGrantsTheFinalRewards) {
    GameTime->dwe = MON;
    GameTime->onturn = 0;
    Player->inspiration = 20;
    Player->stress = 10;
    LibraryScreen.Load();
    ASSERT_TRUE(df);
    // Monday morning at the library gives the closed page 105, which the dump reports as
    // entryPage.
    EXPECT_EQ(LibraryScreen.EntryPage(), "A_closed_Library_opening105");
    EXPECT_EQ(LibraryScreen.DumpState()["entryPage"], "A_closed_Library_opening105");
    LibraryScreen.FollowLink("lib_monday_end.dif", false);
    LibraryScreen.Kill();
    // Following the end link and killing the screen passes one turn, takes inspiration from 20 to
    // 24 and takes stress from 10 to 7.
    EXPECT_EQ(GameTime->onturn, 1);
    EXPECT_EQ(Player->inspiration, 24);
    EXPECT_EQ(Player->stress, 7);
}

TEST_F(OutingsTest, APlaceWithoutAQualifyingPageGrantsNoRewardsButTakesTheTurn) {
    // A directory whose only page she never qualifies for; the page played
    // before (with its rewards) is still in df.
    auto saved = LibraryDirectory;
    LibraryDirectory = std::make_shared<TDialogDirectory>();
    LibraryDirectory->DialogMap = std::make_shared<TDialogMap>();
    // The page asks a million in money of a player who holds 7, along with turn and weekday
    // requirements, so it never qualifies here.
    auto never = std::make_shared<TDIF_File>();
    never->dif_addy = "never.dif";
    never->reqTOD = 2;
    never->reqDOW = 7;
    never->requirementmoney = 1000000;
    never->rewardmoney = 500;
    (*LibraryDirectory->DialogMap)["never"] = never;
    // An absent page is skipped, not tested.
    (*LibraryDirectory->DialogMap)["A_absent"] = nullptr;
    auto earlier = std::make_shared<TDIF_File>();
    earlier->rewardmoney = 100;
    df = earlier;
    Player->money = 7;

    LibraryScreen.Load();
    LibraryScreen.Start();
    // df is cleared, so the 100 reward of the earlier page is never granted and money stays at 7.
    EXPECT_EQ(df, nullptr);
    EXPECT_EQ(LibraryScreen.EntryPage(), "");
    // She goes straight home: the fade after the start is a fade-out.
    EXPECT_EQ(Game->DestinationTScreen, FindScreen("main"));
    EXPECT_EQ(Game->GameFade.Out, 1);
    EXPECT_EQ(Game->GameFade.Active, 1);
    LibraryScreen.Kill();
    EXPECT_EQ(Player->money, 7);
    EXPECT_EQ(GameTime->onturn, 1);
    LibraryDirectory = saved;
}

TEST_F(OutingsTest, LeavingAtNightIsANightOutAndTheDressBonusesComeAfterTheTurnInThePark) {
    struct Case {
        bool before;
        int32_t turn;
    };
    // Each case is run with the bonuses applied before and after the turn (the library and park
    // labels in the trace), starting on turn 1 and turn 2.
    for (const Case& c : {Case{true, 1}, Case{false, 1}, Case{true, 2}, Case{false, 2}}) {
        SCOPED_TRACE(std::string(c.before ? "library" : "park") + " turn " +
                     std::to_string(c.turn));
        Player->Init(0);
        GameTime->Load();
        GameTime->onturn = c.turn;
        // Both the dress she goes out in and the pajamas the evening turn
        // puts her in give the same bonuses.
        for (const char* name : {"Work Clothes", "Pajamas"}) {
            auto d = Player->wardrobe->Find(name);
            ASSERT_TRUE(d);
            d->stressbonus = -50;
            d->healthbonus = 500;
            d->renownbonus = 1000;
        }
        Player->WearDress("Work Clothes");
        Player->stress = 30;
        Player->Health = 40;
        // Seen from inside the turn: what the dress has done by then.
        int32_t stressDuringReward = -1;
        // When before is true, the dress's -50 takes stress from 30 to 0 before the callback reads
        // it. Otherwise the callback still sees stress above 0. Either way, renown, health and
        // stress end clamped to their limits.
        LeavePlace(*Player, c.before, [&] { stressDuringReward = Player->stress; });
        EXPECT_EQ(Player->renown, Player->maxrenown);
        if (c.before) {
            EXPECT_EQ(stressDuringReward, 0);
        } else {
            EXPECT_GT(stressDuringReward, 0);
        }
        EXPECT_EQ(Player->stress, 0);
        EXPECT_EQ(Player->Health, Player->maxhealth);
        // The turn wraps after 2, so 1 goes to 2 and 2 goes to 0.
        EXPECT_EQ(GameTime->onturn, (c.turn + 1) % 3);
        // A night out, not a night without sleep: the day roll took the
        // evening-out branch.
        if (c.turn == 2) {
            EXPECT_EQ(Player->allnighter, 0);
            EXPECT_EQ(Player->nightout, 0);
        }
    }
}

TEST_F(OutingsTest, SleepArithmetic) {
    struct Case {
        bool pajamas;
        int32_t pjStress, pjHealth;
        int32_t health, stress;
        int32_t healthAfter, stressAfter;
    };
    // Sleep adds 5 health and takes 15 stress, then adds the pajamas' bonuses when they are worn.
    // For example, 90+5+3 gives 98 and 30-15-5 gives 10, while stress that falls below 1 becomes 0
    // and both values stop at 100.
    const Case cases[] = {
        {false, 0, 0, 50, 10, 55, 0},    // below 1 becomes 0
        {false, 0, 0, 50, 16, 55, 1},    // 1 stays
        {false, 0, 0, 98, 40, 100, 25},  // health up to its maximum
        {true, -5, 3, 90, 30, 98, 10},   // the pajamas' bonuses
        {true, 0, 0, 50, 10, 55, 0},     // pajamas without bonuses
        {true, 200, 0, 50, 10, 55, 100}, // stress up to its maximum
        {false, -5, 3, 90, 30, 95, 15},  // other clothes: no pajama bonus
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("health " + std::to_string(c.health) + " stress " + std::to_string(c.stress) +
                     (c.pajamas ? " pajamas" : ""));
        Player->Init(0);
        auto pj = Player->wardrobe->Find(Player->jammies);
        ASSERT_TRUE(pj);
        pj->stressbonus = c.pjStress;
        pj->healthbonus = c.pjHealth;
        Player->WearDress(c.pajamas ? Player->jammies : "Work Clothes");
        Player->Health = c.health;
        Player->stress = c.stress;
        SleepRest(*Player);
        EXPECT_EQ(Player->Health, c.healthAfter);
        EXPECT_EQ(Player->stress, c.stressAfter);
    }
}

TEST_F(OutingsTest, SleepByDayAndByNight) {
    struct Case {
        int32_t onturn;
        const char* picture;
        int32_t after;
        int dayAdvance;
        uint8_t music;
    };
    // Each sleep moves to the next turn. Only the night sleep on turn 2 wraps to 0 and adds a day,
    // and only the sleep from turn 0 lets the main screen's music play.
    for (const Case& c :
         {Case{0, "results_sleep_day", 1, 0, 1}, Case{1, "results_sleep_evening", 2, 0, 0},
          Case{2, "results_sleep", 0, 1, 0}}) {
        SCOPED_TRACE("turn " + std::to_string(c.onturn));
        GameTime->Load();
        GameTime->onturn = c.onturn;
        const int32_t day = GameTime->day;
        Game->DestinationTScreen = nullptr;
        SleepScreen.Load();
        SleepScreen.Start();
        Game->GameFade = TGameFade();
        EXPECT_EQ(SleepScreen.DumpState()["picture"], c.picture);
        EXPECT_EQ(GameTime->onturn, c.after);
        EXPECT_EQ(GameTime->day, day + c.dayAdvance);
        if (displayOpen_) SleepScreen.Draw();
        // A click leaves at once and no line is played.
        Game->Mouse.h1 = 1;
        SleepScreen.Logic();
        Game->Mouse.h1 = 0;
        EXPECT_EQ(SleepScreen.stopspeech, 1);
        EXPECT_TRUE(SleepScreen.Leaving());
        EXPECT_EQ(Game->DestinationTScreen, FindScreen("main"));
        EXPECT_EQ(MainScreen.letmusicPlay, c.music);
        SleepScreen.Kill();
    }
}

TEST_F(OutingsTest, TheSleepLineIsWaitedForTickByTickNoLongerThanItLasts) {
    // A looped line never stops by itself: the output reports it playing
    // for ever, and the wait still ends with its length.
    Game->ChangeSoundDriver("OpenAL Generic Software", 0);
    auto line = std::make_shared<TGameSound>();
    line->sound = platform::LoadSample("incbin::Data/speech/sleep01.ogg", platform::kSampleLoop);
    ASSERT_TRUE(line->sound);
    GameTime->onturn = 2;
    SleepScreen.Load();
    SleepScreen.Start();
    Game->GameFade = TGameFade();
    Game->DestinationTScreen = nullptr;
    if (!SleepScreen.WaitForLine(line)) {
        SleepScreen.Kill();
        GTEST_SKIP() << "no audio output to play the line on";
    }
    // speechticksleft is the tick limit set from the line's length. The loop allows 10 ticks more,
    // so an overrun shows up as ticks above the limit.
    const int32_t cap = SleepScreen.speechticksleft;
    EXPECT_GT(cap, 1);
    int ticks = 0;
    while (!SleepScreen.Leaving() && ticks < cap + 10) {
        SleepScreen.Logic();
        ++ticks;
    }
    EXPECT_TRUE(SleepScreen.Leaving());
    EXPECT_LE(ticks, cap);
    EXPECT_EQ(Game->DestinationTScreen, FindScreen("main"));
    Game->SpeechStop();
    SleepScreen.Kill();
    Game->ChangeSoundDriver("None", 0);
}

TEST_F(OutingsTest, APhoneCallIsChosenAmongThoseThatQualifyAndTakesItsTurns) {
    Player->SetItemCount("Calls - Debbie", 1);
    Player->SetItemCount("Calls - Lola", 1);
    Player->SetItemCount("Calls - Prank", 3);
    Player->SetItemCount("Offer - Renown 1", 1);
    GameTime->onturn = 1;
    const int32_t day = GameTime->day, countdown = GameTime->turn;
    // With these items on turn 1, only the first call from her mother qualifies.
    ASSERT_TRUE(PhoneCallQualifies());
    PhoneCallScreen.Load();
    EXPECT_EQ(PhoneCallScreen.DumpState()["call"], "phone_openings_mom01");
    ASSERT_EQ(PhoneCallScreen.AvailableCalls.size(), 1u);
    PhoneCallScreen.FollowLink("phone_mom01_end.dif", false);
    // "&SPENDTURNS 3" at turn 1: the call ends at turn 1 of the next day.
    PhoneCallScreen.turnspassed = 3;
    PhoneCallScreen.Kill();
    EXPECT_EQ(GameTime->onturn, 1);
    EXPECT_EQ(GameTime->day, day + 1);
    // The day that passed also took one from the call countdown.
    EXPECT_EQ(GameTime->turn, countdown - 1);
    EXPECT_EQ(Player->Item("Calls - Mom")->count, 1);
    // Her mother's second call waits until she is short of money (at most
    // 3000); with more, no call qualifies.
    EXPECT_TRUE(PhoneCallQualifies());
    Player->money = 3001;
    EXPECT_FALSE(PhoneCallQualifies());
}

// The call's music is the track read when play began: switched in, not
// read from its file again for every call.
TEST_F(OutingsTest, APhoneCallPlaysTheCallMusicReadWhenPlayBegan) {
    ResetGameMusic();
    LoadMusicTrack("GETTING_BUSY");
    const auto cached = MusicTracks.at("GETTING_BUSY");
    ASSERT_TRUE(cached);
    Player->SetItemCount("Calls - Debbie", 1);
    Player->SetItemCount("Calls - Lola", 1);
    Player->SetItemCount("Calls - Prank", 3);
    Player->SetItemCount("Offer - Renown 1", 1);
    GameTime->onturn = 1;
    ASSERT_TRUE(PhoneCallQualifies());
    PhoneCallScreen.Load();
    EXPECT_EQ(Game->MusicSample, cached);
    EXPECT_EQ(Game->MusicFileName, "GETTING_BUSY.ogg");
    EXPECT_EQ(Game->MusicLooped, 1);
    PhoneCallScreen.Kill();
}

TEST_F(OutingsTest, PhoneCallTurnsTable) {
    struct Case {
        int32_t turns, onturn;
        int32_t onturnAfter, days;
    };
    // Turns advance from onturn and wrap after 2, and each wrap adds a day and takes one from the
    // countdown. For example, 3 turns from 1 go 2, 0, 1 for one day, and 6 turns from 0 make two
    // days.
    for (const Case& c : {Case{0, 1, 1, 0}, Case{1, 0, 1, 0}, Case{1, 2, 0, 1}, Case{3, 1, 1, 1},
                          Case{6, 0, 0, 2}}) {
        SCOPED_TRACE(std::to_string(c.turns) + " turns from turn " + std::to_string(c.onturn));
        Player->Init(0);
        GameTime->Load();
        GameTime->onturn = c.onturn;
        GameTime->turn = 10;
        const int32_t day = GameTime->day;
        // Her own turn loop puts her in no pajamas and takes no night out.
        Player->WearDress("Work Clothes");
        Player->stress = 20;
        PhoneCallTurns(c.turns);
        EXPECT_EQ(GameTime->onturn, c.onturnAfter);
        EXPECT_EQ(GameTime->day, day + c.days);
        EXPECT_EQ(GameTime->turn, 10 - c.days);
        EXPECT_EQ(Player->outfit->name, "Work Clothes");
        EXPECT_EQ(Player->stress, 20);
    }
}

TEST_F(OutingsTest, APhoneCallShowsHerCommissionsOnOptionThree) {
    PhoneCallScreen.Load();
    ASSERT_TRUE(df);
    // The command only sets commissiondisplaycheck. The list opens later, on
    // ShowCommissionDisplay, as a modal that Kill closes.
    PhoneCallScreen.CheckForCommands("&COMMISSIONS&");
    EXPECT_EQ(PhoneCallScreen.commissiondisplaycheck, 1);
    EXPECT_FALSE(PhoneCallScreen.ActiveCommissionDisplay());
    PhoneCallScreen.ShowCommissionDisplay();
    EXPECT_TRUE(PhoneCallScreen.ActiveCommissionDisplay());
    ASSERT_TRUE(PhoneCallScreen.ModalOpen());
    EXPECT_EQ(PhoneCallScreen.DumpState()["tasklist"], true);
    if (displayOpen_) PhoneCallScreen.Draw();
    PhoneCallScreen.Kill();
    EXPECT_FALSE(PhoneCallScreen.ModalOpen());
}

TEST_F(OutingsTest, QuittingAJobFromThePhoneCallsListGoesBackToTheCall) {
    auto task = GiveTask(ListedTasks(1).front(), TTask::CURRENT);
    ASSERT_TRUE(task);
    task->rewardmoney[1] = -301;
    Player->money = 1000;
    PhoneCallScreen.Load();
    ASSERT_TRUE(df);
    PhoneCallScreen.Start();
    Game->GameFade = TGameFade();
    PhoneCallScreen.CheckForCommands("&COMMISSIONS&");
    PhoneCallScreen.ShowCommissionDisplay();
    auto* list = PhoneCallScreen.TopModal();
    ASSERT_TRUE(list);
    // Logic runs until the list stops sliding, with a cap of 400, so the button has reached its
    // final place before it is clicked.
    for (int i = 0; i < 400 && list->Transitioning != 0; ++i) PhoneCallScreen.Logic();
    auto cancel = list->Menu->FindButton("Task Cancel");
    ASSERT_TRUE(cancel);
    // The mouse is placed on the centre of Task Cancel, pressed in one Logic call and released in
    // the next, which counts as a click.
    Game->Mouse.x = static_cast<int>(cancel->x) + cancel->w / 2;
    Game->Mouse.y = static_cast<int>(cancel->y) + cancel->h / 2;
    Game->Mouse.Press(1);
    PhoneCallScreen.Logic();
    Game->Mouse.Release(1);
    PhoneCallScreen.Logic();
    Game->Mouse.x = Game->Mouse.y = 0;
    // The question alone is open now, the list closed under it.
    ASSERT_TRUE(PhoneCallScreen.ModalOpen());
    EXPECT_FALSE(PhoneCallScreen.ActiveCommissionDisplay());
    if (displayOpen_) PhoneCallScreen.Draw();
    // 89 is 'Y', answering the quit question with yes.
    RecordKeyDown(89);
    RecordKeyUp(89);
    PhoneCallScreen.Logic();
    EXPECT_EQ(task->isworkingon, 0);
    // Half of -301, rounded toward zero, is 150 taken.
    EXPECT_EQ(Player->money, 1000 - 150);
    // She is back in the call with the list hidden; option 3 still opens it.
    EXPECT_FALSE(PhoneCallScreen.ModalOpen());
    EXPECT_FALSE(PhoneCallScreen.ActiveCommissionDisplay());
    EXPECT_EQ(PhoneCallScreen.commissiondisplaycheck, 1);
    EXPECT_EQ(Game->DestinationTScreen, nullptr);
    PhoneCallScreen.Kill();
}

TEST_F(OutingsTest, PhoneCallsReadMoneyAsALimitAndRenownAsARangeOfLevels) {
    TDIF_File call;
    call.reqTOD = 2;
    call.reqDOW = 7;
    call.requirementmoney = 38000;
    TEntryContext ctx;
    ctx.money = 30000;
    // Phone rules read requirementmoney as an upper limit: 30000 qualifies against 38000 and 40000
    // does not, though the place rules accept 40000.
    EXPECT_TRUE(EntryPageQualifies(call, ctx, TEntryRules::Phone));
    ctx.money = 40000;
    EXPECT_FALSE(EntryPageQualifies(call, ctx, TEntryRules::Phone));
    EXPECT_TRUE(EntryPageQualifies(call, ctx, TEntryRules::Place));
    call.requirementmoney = 0;
    call.requirementstats[7] = 46;
    for (int level = 1; level <= 10; ++level) {
        ctx.renownlevel = level;
        ctx.stats[7] = 10 * level;
        // With stat 7 at ten times the level and a requirement of 46, the phone rules accept only
        // levels 4 to 6.
        EXPECT_EQ(EntryPageQualifies(call, ctx, TEntryRules::Phone), level >= 4 && level <= 6)
            << level;
    }
}

TEST_F(OutingsTest, ThePhoneRingsThreeTimesAtMost) {
    auto phone = TPhoneCallDialog::Create();
    RingPhone(*phone);
    EXPECT_EQ(phone->doring, 1);
    ASSERT_TRUE(phone->HasRing());
    // Manage is called until doring reaches 3, with a cap of 2000 calls. By then timesrung is 2.
    for (int i = 0; i < 2000 && phone->doring != 3; ++i) phone->Manage();
    EXPECT_EQ(phone->doring, 3);
    EXPECT_EQ(phone->timesrung, 2);
    // A second ring request while ringing changes nothing.
    RingPhone(*phone);
    EXPECT_NE(phone->doring, 1);
    phone->Kill();
}

TEST_F(OutingsTest, TheLibraryTheParkAndHelpFadeInASecondTimeOnlyWhenTheFirstEndedAtOnce) {
    struct Case {
        TDialogScreen* screen;
        bool second;
    };
    const Case screens[] = {
        {&LibraryScreen, true}, {&MuseumScreen, false}, {&ParkScreen, true}, {&HelpScreen, true}};
    enum Fades { Normal, SuppressedOnce, Off };
    for (const Fades fades : {Normal, SuppressedOnce, Off}) {
        for (const Case& c : screens) {
            SCOPED_TRACE(c.screen->name + " fades " + std::to_string(fades));
            GameTime->onturn = 0;
            GameTime->dwe = TUE;
            Game->GameFade = TGameFade();
            // Fade off shows every screen at once. NoFade set once leaves the museum unfaded,
            // while the library, the park and help still fade in once.
            Game->Fade = fades == Off ? 0 : 1;
            Game->NoFade = fades == SuppressedOnce ? 1 : 0;
            c.screen->Load();
            ASSERT_TRUE(df);
            c.screen->Start();
            const TGameFade& f = Game->GameFade;
            if (fades == Off || (fades == SuppressedOnce && !c.second)) {
                // Shown at full brightness at once.
                EXPECT_EQ(f.Active, 0);
                EXPECT_EQ(f.Ratio, 1.0f);
            } else {
                // One fade-in from black over the full length: the second
                // start neither restarted nor cut the first.
                EXPECT_EQ(f.Active, 1);
                EXPECT_EQ(f.Out, 0);
                EXPECT_EQ(f.Ratio, 0.0f);
                // 50 Manage calls take the ratio to about a half, and 100 calls end the fade.
                for (int i = 0; i < 50; ++i) Game->GameFade.Manage();
                EXPECT_NEAR(f.Ratio, 0.5f, 0.011f);
                for (int i = 0; i < 50; ++i) Game->GameFade.Manage();
                EXPECT_EQ(f.Active, 0);
            }
            c.screen->Kill();
        }
    }
    Game->Fade = 1;
    Game->NoFade = 0;
}

TEST_F(OutingsTest, APlaceReadsItsMusicOnceWithThePointerHiddenOverTheLoadingPicture) {
    ResetGameMusic();
    Game->LoadingScreen = std::make_unique<TLoadingScreen>();
    int pointerDrawn = 0;
    Game->Mouse.UserDraw = [&pointerDrawn](int, int) { ++pointerDrawn; };
    Game->Mouse.On();
    // The witness: the loading picture draws the pointer when it is shown.
    Game->LoadingScreen->DrawLoading(1);
    ASSERT_EQ(pointerDrawn, 1);
    pointerDrawn = 0;

    struct Visit {
        TLocationScreen* screen;
        bool reads;
        const char* plays;
    };
    // The first visit reads the outdoor music and the library's own; the
    // museum then reads only its own; a second visit reads nothing.
    for (const Visit& v :
         {Visit{&LibraryScreen, true, "LIBRARY.ogg"}, Visit{&MuseumScreen, true, "MUSEUM.ogg"},
          Visit{&LibraryScreen, false, "LIBRARY.ogg"}}) {
        SCOPED_TRACE(v.screen->name);
        v.screen->Load();
        // LoadedMusic says whether this Load read any track. The pointer is never drawn over the
        // loading picture, and the mouse is still active afterwards.
        EXPECT_EQ(v.screen->LoadedMusic(), v.reads);
        EXPECT_EQ(pointerDrawn, 0);
        EXPECT_EQ(Game->Mouse.Active, 1);
        EXPECT_EQ(Game->MusicFileName, v.plays);
        v.screen->Kill();
    }
    EXPECT_TRUE(MusicTracksLoaded(
        {"OUTSIDE_DAY", "OUTSIDE_NIGHT", "DANCE-RADIO-HIT", "LIBRARY", "MUSEUM"}));
    EXPECT_FALSE(MusicTracksLoaded({"PARK"}));
    Game->Mouse.UserDraw = nullptr;
    Game->LoadingScreen.reset();
}

TEST_F(OutingsTest, LeavingTheMuseumForTheTitleCutsItsMusicWhereTheOtherPlacesLetItFade) {
    constexpr int kKeyEscape = 27, kKeyYes = 89;
    Game->ChangeSoundDriver("OpenAL Generic Software", 0);
    GameTime->onturn = 0;
    GameTime->dwe = TUE;
    struct Case {
        TLocationScreen* screen;
        bool cut;
    };
    for (const Case& c :
         {Case{&LibraryScreen, false}, Case{&MuseumScreen, true}, Case{&ParkScreen, false}}) {
        SCOPED_TRACE(c.screen->name);
        Game->DestinationTScreen = nullptr;
        c.screen->Load();
        c.screen->Start();
        Game->GameFade = TGameFade();
        if (!Game->MusicChannel || !Game->MusicChannel->Playing()) {
            c.screen->Kill();
            Game->ChangeSoundDriver("None", 0);
            GTEST_SKIP() << "no audio output to play the music on";
        }
        // A flag left set by a screen that kept the title's music.
        TitleScreen.donotresetmusic = 1;
        RecordKeyDown(kKeyEscape);
        RecordKeyUp(kKeyEscape);
        c.screen->Logic();
        ASSERT_TRUE(c.screen->ModalOpen());
        RecordKeyDown(kKeyYes);
        RecordKeyUp(kKeyYes);
        c.screen->Logic();
        EXPECT_FALSE(c.screen->ModalOpen());
        EXPECT_EQ(Game->DestinationTScreen, FindScreen("title"));
        EXPECT_EQ(Game->GameFade.Out, 1);
        EXPECT_EQ(Game->MusicChannel->Playing(), !c.cut);
        // The museum clears donotresetmusic so that the title starts its own music, while the
        // library and the park leave the flag set as they found it.
        EXPECT_EQ(TitleScreen.donotresetmusic, c.cut ? 0 : 1);
        Game->GameFade = TGameFade();
        c.screen->Kill();
    }
    TitleScreen.donotresetmusic = 0;
    Game->MusicStop();
    Game->ChangeSoundDriver("None", 0);
}

} // namespace
