/*
 * Tests the player's daily rules and state changes: mood from health, healing and sickness, stress
 * and inspiration, level texts, the personality bonus, clothes, item counts, the two kinds of
 * Init, the personal task library, the presets and the stats snapshot. Each test starts from a
 * fixture that has built the starting content and a fresh game on the shared global Player. The
 * tests then read and write the globals GameTime, itemmap, basictaskmap, personaltaskmap and
 * CopyPlayer directly. Several tests call their rules in sequence on one player, so later steps
 * see the state left by earlier ones.
 */
#include "Player.h"

#include "GameTime.h"

#include "SimTestSupport.h"

class PlayerTest : public SimTest {
protected:
    // Content is added before Init(0) because Init builds the inventory and task maps from the
    // item and task definitions: a name the content lacks is logged and skipped.
    void SetUp() override {
        SimTest::SetUp();
        AddStartingContent();
        Player->Init(0);
    }
    TPlayer& P() { return *Player; }
};

TEST_F(PlayerTest, MoodThresholds) {
    const std::pair<int, const char*> cases[] = {{100, "_MoodA"}, {76, "_MoodA"}, {75, "_MoodB"},
                                                 {46, "_MoodB"},  {45, "_MoodC"}, {0, "_MoodC"}};
    // Mood is reset to "x" before each call, so a value left over from an earlier case cannot
    // pass: health above 75 gives _MoodA, 46 to 75 gives _MoodB, 45 or less gives _MoodC, for
    // kinds 0 to 2.
    for (const auto& [health, mood] : cases) {
        for (uint16_t kind : {0, 1, 2}) {
            P().mood = "x";
            P().Health = health;
            P().CalculateMood(kind);
            EXPECT_EQ(P().mood, mood) << health << " kind " << kind;
        }
    }
    // Kind 3 is outside the rule and leaves the mood unchanged.
    P().mood = "x";
    P().CalculateMood(3);
    EXPECT_EQ(P().mood, "x");
}

TEST_F(PlayerTest, DailyHealthRule) {
    struct Case {
        int health, stress, endurance, sick;
        const char* dress;
        int wantHealth, wantSick;
    };
    // d is endurance plus the dress's endurance minus stress. A gain applies only while stress is
    // 20 or less. Health is held to 0..100. Sickpoints rise by one when health ends below 50 and
    // fall by one otherwise, held to 0..100. Example: health 60, stress 80, endurance 50 gives d
    // -30 and health 30, so sickpoints go from 3 to 4.
    const Case cases[] = {
        {50, 0, 50, 0, "Work Clothes", 100, -1},    // d 50, capped at 100
        {95, 0, 10, 3, "Work Clothes", 100, 2},     // 95 + 10 > 100
        {60, 21, 50, 3, "Work Clothes", 60, 2},     // d 29 but stress 21: unchanged
        {60, 20, 50, 3, "Work Clothes", 90, 2},     // stress 20 still heals
        {60, 20, 40, 3, "Artist's Smock", 90, 2},   // the smock's endurance 10
        {60, 80, 50, 3, "Work Clothes", 30, 4},     // d -30, below 50: sicker
        {90, 60, 50, 3, "Work Clothes", 80, 2},     // d -10, still 50 or more
        {40, 60, 50, 100, "Work Clothes", 30, 100}, // sickpoints held at 100
        {60, 70, 50, 0, "Work Clothes", 40, 1},     // d -20
        {70, 60, 50, 0, "Work Clothes", 60, 0},     // held at 0
        {5, 100, 50, 0, "Work Clothes", 0, 1},      // never below 0
        {60, 50, 50, 4, "Work Clothes", 60, 4},     // d 0: nothing
    };
    // The cases share one player without a reset, so each case sets every input the rule reads,
    // the dress included.
    for (const auto& c : cases) {
        P().WearDress(c.dress);
        P().Health = c.health;
        P().stress = c.stress;
        P().endurance = c.endurance;
        P().sickpoints = c.sick;
        P().CalculateHealth();
        EXPECT_EQ(P().Health, c.wantHealth) << c.health << "/" << c.stress;
        EXPECT_EQ(P().sickpoints, c.wantSick) << c.health << "/" << c.stress;
    }
}

TEST_F(PlayerTest, StressAndInspirationRules) {
    P().WearDress("Artist's Smock"); // stress bonus -5
    P().stress = 2;
    // Work stress is added together with the smock's -5, and the result is held to 0..100. Stress
    // 3 with work stress -20 gives 3 - 20 - 5, held at 0.
    P().CalculateWorkStress();
    EXPECT_EQ(P().stress, 12);
    P().stress = 95;
    P().CalculateWorkStress();
    EXPECT_EQ(P().stress, 100);
    P().workstress = -20;
    P().stress = 3;
    P().CalculateWorkStress();
    EXPECT_EQ(P().stress, 0);

    // Social stress has no lower bound: 3 - 10 stays -7. Only the upper bound applies, so 70 + 50
    // is held at 100.
    P().socialstress = -10;
    P().stress = 3;
    P().CalculateSocialStress();
    EXPECT_EQ(P().stress, -7);
    P().socialstress = 50;
    P().stress = 70;
    P().CalculateSocialStress();
    EXPECT_EQ(P().stress, 100);

    // Inspiration becomes inspiration + 25 - stress, held to 0..100. For example, 40 + 25 - 30 =
    // 35, and 10 + 25 - 50 = -15 is held at 0.
    const std::array<int, 3> insp[] = {{0, 0, 25}, {90, 0, 100}, {10, 50, 0}, {40, 30, 35}};
    for (const auto& [inspiration, stress, want] : insp) {
        P().inspiration = inspiration;
        P().stress = stress;
        P().CalculateInspiration();
        EXPECT_EQ(P().inspiration, want) << inspiration << "/" << stress;
    }
}

TEST_F(PlayerTest, LevelTexts) {
    struct Case {
        int figure;
        const char* text;
        int level;
        int figureAfter;
    };
    // The level is the skill divided by 100, but never below 1. The text is the skill minus 100
    // times the level, over 100. So 250 gives level 2 and "50/100", and 40 gives level 1 and
    // "-60/100".
    const Case technical[] = {{250, "50/100", 2, 250},
                              {100, "0/100", 1, 100},
                              {101, "1/100", 1, 101},
                              {999, "99/100", 9, 999},
                              {40, "-60/100", 1, 40}};
    for (const auto& c : technical) {
        P().technicalskill = c.figure;
        EXPECT_EQ(P().CalculateTechnicalLevel(), c.text);
        EXPECT_EQ(P().level, c.level);
    }
    // A skill of 0 prints "0/100" and leaves the level as it was.
    P().level = 7;
    P().technicalskill = 0;
    EXPECT_EQ(P().CalculateTechnicalLevel(), "0/100");
    EXPECT_EQ(P().level, 7);

    // Social skill and renown share one rule: the level is the figure divided by 10. A figure
    // below 10 is raised to 10, so 4 becomes 10 with level 1.
    const Case tens[] = {{37, "7/100", 3, 37}, {4, "10/100", 1, 10}, {10, "0/100", 1, 10},
                         {19, "9/100", 1, 19}, {20, "0/100", 2, 20}, {100, "0/100", 10, 100}};
    for (const auto& c : tens) {
        P().socialskill = c.figure;
        EXPECT_EQ(P().CalculateSocialLevel(), c.text) << c.figure;
        EXPECT_EQ(P().socialLevel, c.level);
        EXPECT_EQ(P().socialskill, c.figureAfter);
        P().renown = c.figure;
        EXPECT_EQ(P().CalculateRenownLevel(), c.text) << c.figure;
        EXPECT_EQ(P().renownlevel, c.level);
        EXPECT_EQ(P().renown, c.figureAfter);
    }
}

TEST_F(PlayerTest, PersonalityBonusAddsTheDressSocialEffect) {
    // The bonus is the social skill divided by 10 plus the dress's social effect. For example, 37
    // in Work Clothes gives 3 + 5 = 8, and 25 in Pajamas gives 2.
    const std::tuple<int, const char*, int> cases[] = {{37, "Work Clothes", 8},
                                                       {0, "Work Clothes", 5},
                                                       {9, "Artist's Smock", 0},
                                                       {25, "Pajamas", 2}};
    for (const auto& [social, dress, want] : cases) {
        P().socialskill = social;
        P().WearDress(dress);
        EXPECT_EQ(P().PersonalityBonus(), want) << social << " " << dress;
    }
}

TEST_F(PlayerTest, ChangeClothesRemembersTheDayDressOnly) {
    // Init(0) dressed the player in Work Clothes. With flag 1 the dress taken off is remembered,
    // but not when Pajamas are put on again. Flag 0 never touches lastdress.
    P().ChangeClothes("Artist's Smock", 1);
    EXPECT_EQ(P().lastdress, "Work Clothes");
    P().ChangeClothes("Pajamas", 1);
    EXPECT_EQ(P().lastdress, "Artist's Smock");
    P().ChangeClothes("Pajamas", 1);
    EXPECT_EQ(P().lastdress, "Artist's Smock");
    P().ChangeClothes("Work Clothes", 0);
    EXPECT_EQ(P().lastdress, "Artist's Smock");
    EXPECT_EQ(P().outfit->name, "Work Clothes");
    EXPECT_EQ(P().outfit->beingworn, 1);
    // An unknown dress leaves no outfit at all and writes a log line.
    P().WearDress("Unknown Dress");
    EXPECT_EQ(P().outfit, nullptr);
    EXPECT_TRUE(SimLog.Contains("TDressList.LoadAvatarDress(): failed to load Unknown Dress !"));
}

TEST_F(PlayerTest, AddItemCountsHeldItemsAndInsertsNewOnes) {
    auto held = P().Item("Token - A Grade");
    ASSERT_TRUE(held);
    held->count = 0;
    // Adding a copy of a held item raises the held entry's count by one, whatever count the copy
    // carries. An item not yet held is inserted as given, with its count of 4.
    P().AddItem(CopyItem(held));
    EXPECT_EQ(held->count, 1);
    auto fresh = std::make_shared<TItem>();
    fresh->name = "Brand New";
    fresh->count = 4;
    P().AddItem(fresh);
    EXPECT_TRUE(P().HasItem("Brand New"));
    EXPECT_EQ(P().Item("Brand New")->count, 4);
    EXPECT_FALSE(P().HasItem("Never Heard Of"));
}

// Every field set here is something Init(0) must clear, the calendar counters included.
TEST_F(PlayerTest, InitOfANewGame) {
    P().money = 999;
    P().technicalskill = 500;
    P().endingsviewed[2] = 1;
    P().has_premium_membership = 1;
    P().level = 5;
    GameTime->monnum = 9;
    GameTime->turn = -4;
    GameTime->me = 3;
    P().Init(0);
    EXPECT_EQ(P().money, 0);
    EXPECT_EQ(P().technicalskill, 100);
    EXPECT_EQ(P().baseprogress, 100);
    EXPECT_EQ(P().progress, 100);
    EXPECT_EQ(P().mortgage, 50000);
    EXPECT_EQ(P().endingsviewed[2], 0);
    EXPECT_EQ(P().has_premium_membership, 0);
    EXPECT_EQ(P().level, 1);
    EXPECT_EQ(P().mood, "_MoodA");
    EXPECT_EQ(P().outfit->name, "Work Clothes");
    EXPECT_EQ(P().wardrobe->totaldresses, 3);
    EXPECT_EQ(P().journal->Title, "Sales");
    EXPECT_EQ(P().totalpersonaltasks, 7);
    // A fresh calendar: nothing of the previous game's counters stays.
    EXPECT_EQ(GameTime->monnum, 1);
    EXPECT_EQ(GameTime->tuenum, 1);
    EXPECT_EQ(GameTime->turn, 0);
    EXPECT_EQ(GameTime->me, 0);
    EXPECT_EQ(GameTime->dayofweek[GameTime->dwe], "Sunday");
    for (const char* name : {"New to Park", "Standard Park Description", "New to Library",
                             "Library Travel First", "New to Museum", "New to Gallery"})
        EXPECT_EQ(P().Item(name)->count, 1) << name;
    // The inventory gets one entry for every item definition. The listed starting items get a
    // count of 1.
    EXPECT_EQ(P().inventory->size(), itemmap->size());
    // Each listed task is one copy shared by both maps, with its list class.
    ASSERT_EQ(P().tasks->size(), 4u);
    for (const auto& [name, task] : *P().tasks) {
        EXPECT_EQ(task, P().jobapplications->at(name));
        // A listed task is the same object in tasks and jobapplications, but never the definition
        // from basictaskmap. A name missing from basictaskmap compares against nullptr, which a
        // listed task never equals.
        EXPECT_NE(task, basictaskmap->count(name) ? basictaskmap->at(name) : nullptr);
    }
    EXPECT_EQ(P().tasks->at("Lost Cat Poster")->jobclass, TTask::BASIC);
    EXPECT_EQ(P().tasks->at("Cool Motorcycle Decal Concept")->jobclass, TTask::PREMIUM);
    EXPECT_EQ(P().tasks->at("Anniversary Gift Commission")->jobclass, TTask::PRO);
    // Init also refreshes the CopyPlayer snapshot.
    EXPECT_EQ(CopyPlayer->money, 0);
    EXPECT_EQ(CopyPlayer->technicalskill, 100);
}

TEST_F(PlayerTest, PersonalTaskLibrary) {
    // The flags below come from the library: a project can be active but not selectable, and the
    // two names differing only by "!" and "?" have different flags.
    ASSERT_EQ(P().personaltasks->size(), 29u);
    const std::tuple<const char*, int, int> cases[] = {
        {"New Look: Basic Sun Dress", 1, 1}, {"Writing a Book", 1, 1},
        {"Paint My Masterpiece!", 0, 0},     {"Paint My Masterpiece?", 1, 0},
        {"Justin's Request", 0, 0},          {"Yours Sincerely #6 of 6", 0, 0}};
    for (const auto& [name, active, selectable] : cases) {
        const auto& task = P().personaltasks->at(name);
        EXPECT_EQ(task->active, active) << name;
        EXPECT_EQ(task->selectable, selectable) << name;
        EXPECT_EQ(task->jobclass, TTask::PERSONAL);
    }
}

TEST_F(PlayerTest, InitKeepingEarnings) {
    P().technicalskill = 420;
    P().socialskill = 33;
    P().renown = 27;
    P().money = 5000;
    P().Item("Token - B Grade")->count = 3;
    P().Item("Token - A Grade")->count = 2;
    P().Item("Ruffle Dress")->count = 1;
    P().endingsviewed[3] = 1;
    P().has_professional_membership = 1;
    P().level = 4;
    // Init(1) keeps the skills, B Grade tokens, endings, memberships and level. It clears the
    // money and A Grade tokens, and sets the mortgage to 30000 instead of a new game's 50000.
    P().Init(1);
    EXPECT_EQ(P().mortgage, 30000);
    EXPECT_EQ(P().money, 0);
    EXPECT_EQ(P().technicalskill, 420);
    EXPECT_EQ(P().baseprogress, 420);
    EXPECT_EQ(P().socialskill, 33);
    EXPECT_EQ(P().renown, 27);
    EXPECT_EQ(P().Item("Token - B Grade")->count, 3);
    EXPECT_EQ(P().Item("Token - A Grade")->count, 0);
    EXPECT_EQ(P().endingsviewed[3], 1);
    EXPECT_EQ(P().has_professional_membership, 1);
    EXPECT_EQ(P().level, 4);
    // The ending's dress survives the rebuilt wardrobe and inventory.
    EXPECT_EQ(P().wardrobe->totaldresses, 6);
    EXPECT_TRUE(P().wardrobe->Find("Ruffle Dress 1"));
    EXPECT_EQ(P().Item("Ruffle Dress")->count, 1);

    // Without the ending seen the dress is not kept.
    P().endingsviewed[3] = 0;
    // The Ruffle Dress is kept only while endingsviewed[3] is set. Without it the wardrobe is back
    // to the 3 starting dresses.
    P().Init(1);
    EXPECT_EQ(P().wardrobe->totaldresses, 3);
    EXPECT_EQ(P().Item("Ruffle Dress")->count, 0);
}

TEST_F(PlayerTest, NamesTheContentLacksAreLoggedAndSkipped) {
    // Definitions are erased before Init, so the missing names are logged and skipped instead of
    // stopping the game.
    itemmap->erase("New to Park");
    personaltaskmap->erase("Writing a Book");
    P().Init(0);
    EXPECT_FALSE(P().HasItem("New to Park"));
    EXPECT_TRUE(SimLog.Contains("New to Park not found."));
    EXPECT_EQ(P().personaltasks->count("Writing a Book"), 0u);
    EXPECT_TRUE(SimLog.Contains("TPlayer.AddPersonalTask(): Writing a Book not defined."));
    // EasyMode still sets the C Grade tokens to 500 even though the Crafts token is absent and
    // logged.
    P().inventory->erase("Token - Crafts");
    P().EasyMode();
    EXPECT_TRUE(SimLog.Contains("Token - Crafts not found."));
    EXPECT_EQ(P().Item("Token - C Grade")->count, 500);
}

TEST_F(PlayerTest, PresetsAndHardwonReset) {
    // The presets run in sequence on one player, so each one starts from the state the previous
    // one left. EasyMode leaves Writing a Book one point short of its hitpoints.
    P().EasyMode();
    EXPECT_EQ(P().technicalskill, 1000);
    EXPECT_EQ(P().level, 10);
    EXPECT_EQ(P().socialLevel, 10);
    EXPECT_EQ(P().money, 35000);
    const auto& book = P().personaltasks->at("Writing a Book");
    EXPECT_EQ(book->pointstaken, book->hitpoints - 1);
    EXPECT_EQ(P().Item("Token - A Grade")->count, 20);

    // ResetHardwonStats returns the skill, level, social skill, renown and C Grade tokens to their
    // floors, but leaves the A Grade tokens from EasyMode.
    P().ResetHardwonStats();
    EXPECT_EQ(P().technicalskill, 100);
    EXPECT_EQ(P().level, 1);
    EXPECT_EQ(P().socialskill, 10);
    EXPECT_EQ(P().renown, 10);
    EXPECT_EQ(P().Item("Token - C Grade")->count, 0);
    EXPECT_EQ(P().Item("Token - A Grade")->count, 20);

    P().VideoMakerMode();
    EXPECT_EQ(P().level, 3);
    EXPECT_EQ(P().socialLevel, 2);
    EXPECT_EQ(P().renownlevel, 1);
    EXPECT_EQ(P().wardrobe->totaldresses, 9);
    EXPECT_EQ(P().tasks->at("Help me Draw my Comic!")->isworkingon, 1);
    EXPECT_EQ(P().tasks->at("Anniversary Gift Commission")->isworkingon, 1);
    EXPECT_EQ(P().personaltasks->at("New Look: Japanese Gown")->selectable, 0);
    EXPECT_EQ(P().usedonce, 1);
}

TEST_F(PlayerTest, CopyPlayerStatsTakesASnapshot) {
    P().money = 123;
    P().stress = 17;
    P().totaltasks = 2;
    // Each call makes a new object, so an earlier snapshot keeps its values after the player
    // changes, and the next call gives a different pointer.
    CopyPlayerStats();
    auto snapshot = CopyPlayer;
    P().money = 500;
    EXPECT_EQ(snapshot->money, 123);
    EXPECT_EQ(snapshot->stress, 17);
    EXPECT_EQ(snapshot->totaltasks, 2);
    CopyPlayerStats();
    EXPECT_NE(CopyPlayer, snapshot);
    EXPECT_EQ(CopyPlayer->money, 500);
}
