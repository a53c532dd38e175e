/*
 * Checks the inventory screen: the fraction each stat bar fills, the capped level pictures, and
 * the comic and graded-work counts worked out on entering. It also checks the wardrobe arrows,
 * whose choice becomes her outfit on leaving, and the question that Escape opens before going to
 * the title.
 */
#include "InventoryScreen.h"

#include "EndingScreensTestSupport.h"

#include "Dress.h"
#include "DressList.h"

namespace {

using InventoryScreenTest = EndingScreensTest;

TEST_F(InventoryScreenTest, BarsShowThePartOfTheLevelAndNeverRunBackwards) {
    struct Case {
        const char* what;
        TInventoryScreen::Bar bar;
        int32_t value, level;
        float scale;
    };
    // The expected scales fit technical levels of 100 and social and renown levels of 10, each
    // clamped to 0..1. Technical 250 at level 2 gives (250 - 200) / 100 = 0.5, and renown 47 at
    // level 4 gives (47 - 40) / 10 = 0.7. Health, stress and inspiration are out of 100, so stress
    // 150 still gives 1.0.
    const Case cases[] = {
        // Below 100 the technical skill is the first level's part: a skill
        // of 50 was drawn mirrored as (50 - 100) / 100.
        {"technical 50", TInventoryScreen::TECHNICAL, 50, 1, 0.5f},
        {"technical 0", TInventoryScreen::TECHNICAL, 0, 1, 0.0f},
        {"technical 100", TInventoryScreen::TECHNICAL, 100, 1, 0.0f},
        {"technical 250", TInventoryScreen::TECHNICAL, 250, 2, 0.5f},
        {"technical 999", TInventoryScreen::TECHNICAL, 999, 9, 0.99f},
        {"technical at level 10", TInventoryScreen::TECHNICAL, 1000, 10, 1.0f},
        // Levels that do not match the value (a faulty load) stay in range.
        {"technical level too high", TInventoryScreen::TECHNICAL, 150, 5, 0.0f},
        {"technical level too low", TInventoryScreen::TECHNICAL, 950, 1, 1.0f},
        {"social 15", TInventoryScreen::SOCIAL, 15, 1, 0.5f},
        {"social 10", TInventoryScreen::SOCIAL, 10, 1, 0.0f},
        {"social at level 10", TInventoryScreen::SOCIAL, 100, 10, 1.0f},
        {"renown 47", TInventoryScreen::RENOWN, 47, 4, 0.7f},
        {"renown below its level", TInventoryScreen::RENOWN, 5, 1, 0.0f},
        {"health 40", TInventoryScreen::HEALTH, 40, 0, 0.4f},
        {"stress 100", TInventoryScreen::STRESS, 100, 0, 1.0f},
        {"stress above its maximum", TInventoryScreen::STRESS, 150, 0, 1.0f},
        {"inspiration 0", TInventoryScreen::INSPIRATION, 0, 0, 0.0f},
    };
    for (const auto& c : cases) {
        // Each case uses a fresh player, with only the fields that bar reads set.
        TPlayer p;
        switch (c.bar) {
        case TInventoryScreen::TECHNICAL:
            p.technicalskill = c.value;
            p.level = c.level;
            break;
        case TInventoryScreen::SOCIAL:
            p.socialskill = c.value;
            p.socialLevel = c.level;
            break;
        case TInventoryScreen::RENOWN:
            p.renown = c.value;
            p.renownlevel = c.level;
            break;
        case TInventoryScreen::HEALTH:
            p.Health = c.value;
            break;
        case TInventoryScreen::STRESS:
            p.stress = c.value;
            break;
        default:
            p.inspiration = c.value;
            break;
        }
        EXPECT_NEAR(TInventoryScreen::BarScale(p, c.bar), c.scale, 1e-5) << c.what;
    }
}

TEST_F(InventoryScreenTest, LevelPicturesStayWithinTheirSet) {
    // Level pictures use two digits and are held to 00 through 10, so 12 shows level 10 and -1
    // shows level 00.
    EXPECT_EQ(TInventoryScreen::LevelPicture(3), "statbar_text_leveler03");
    EXPECT_EQ(TInventoryScreen::LevelPicture(10), "statbar_text_leveler10");
    EXPECT_EQ(TInventoryScreen::LevelPicture(12), "statbar_text_leveler10");
    EXPECT_EQ(TInventoryScreen::LevelPicture(-1), "statbar_text_leveler00");
}

TEST_F(InventoryScreenTest, TheComicLineCountsPrintsOnlyOnceThereIsAComicBook) {
    struct Case {
        int32_t books, prints;
        const char* shown;
    };
    // Prints count only when there is at least one comic book, and two books with no prints still
    // show 0.
    const Case cases[] = {{0, 0, "0"}, {0, 4, "0"}, {1, 4, "4"}, {2, 0, "0"}};
    for (const auto& c : cases) {
        Player->SetItemCount("Comic Book", c.books);
        Player->SetItemCount("Comic Prints - A", c.prints);
        // The counts are worked out on entering, so the screen is entered and killed again for
        // each case.
        Enter(InventoryScreen);
        EXPECT_EQ(InventoryScreen.Comics, c.shown) << c.books << " books, " << c.prints;
        InventoryScreen.Kill();
    }
}

TEST_F(InventoryScreenTest, CountsOfFinishedWork) {
    Player->SetItemCount("Token - A Grade", 3);
    Player->SetItemCount("Token - B Grade", 5);
    Player->SetItemCount("Token - C Grade", 7);
    Player->SetItemCount("Token - Crafts", 2);
    Enter(InventoryScreen);
    EXPECT_EQ(InventoryScreen.A_Grades, "3");
    EXPECT_EQ(InventoryScreen.B_Grades, "5");
    EXPECT_EQ(InventoryScreen.C_Grades, "7");
    EXPECT_EQ(InventoryScreen.Crafts, "2");
    DrawFrame();
}

TEST_F(InventoryScreenTest, LeafingThroughTheWardrobeChangesHerDressOnLeaving) {
    Player->ChangeClothes("Pajamas", 1);
    Enter(InventoryScreen);
    ASSERT_EQ(InventoryScreen.dressnames.size(), 3u);
    // Pajamas is the second of the three dresses, so the index de starts at 1.
    EXPECT_EQ(InventoryScreen.de, 1);
    Click("ARROW_RIGHT");
    EXPECT_EQ(InventoryScreen.de, 2);
    // The last dress: the right arrow does nothing.
    Click("ARROW_RIGHT");
    EXPECT_EQ(InventoryScreen.de, 2);
    // The details follow the dress shown, here the third.
    EXPECT_EQ(InventoryScreen.dressdetails.front(), "An artist's uniform.");
    Click("ARROW_LEFT");
    Click("ARROW_LEFT");
    // The first: the left arrow does nothing.
    Click("ARROW_LEFT");
    EXPECT_EQ(InventoryScreen.de, 0);
    Click("ARROW_RIGHT");
    // Two steps to the right bring her back to the third dress, the one she keeps on leaving.
    Click("ARROW_RIGHT");
    DrawFrame();
    Click("BUTTON_EXIT");
    EXPECT_TRUE(LeavingFor("main"));
    InventoryScreen.Kill();
    ASSERT_TRUE(Player->outfit);
    EXPECT_EQ(Player->outfit->name, "Artist's Smock");
    // Leaving for the main screen lets its music go on.
    EXPECT_EQ(MainScreen.letmusicPlay, 1);
}

// After a faulty load the worn dress may be missing from the wardrobe: the
// screen shows the first dress (the index was -1) and leaving keeps what
// she wears unless she picked a dress.
TEST_F(InventoryScreenTest, AWornDressMissingFromTheWardrobeShowsTheFirstAndKeepsTheOutfit) {
    auto foreign = TDress::Create("Ball Gown", "avatar04_TypeA", "costume04_A", "Not hers.");
    Player->outfit = foreign;
    Enter(InventoryScreen);
    EXPECT_EQ(InventoryScreen.de, 0);
    EXPECT_EQ(InventoryScreen.dressnames[0], "Work Clothes");
    DrawFrame();
    InventoryScreen.Kill();
    // Entering and killing the screen without an arrow click leaves the outfit pointer as it was.
    EXPECT_EQ(Player->outfit, foreign);

    Enter(InventoryScreen);
    Click("ARROW_RIGHT");
    // Right and then left ends on index 0 again, but it counts as a pick, so she now wears the
    // first dress.
    Click("ARROW_LEFT");
    InventoryScreen.Kill();
    ASSERT_TRUE(Player->outfit);
    EXPECT_EQ(Player->outfit->name, "Work Clothes");
}

TEST_F(InventoryScreenTest, EscapeAsksBeforeLeavingForTheTitle) {
    Enter(InventoryScreen);
    Key(27);
    ASSERT_TRUE(Question());
    // Y answers yes. The loop ticks until the question has closed, at most 200 ticks, before the
    // fade to the title is checked.
    Key('Y');
    for (int i = 0; i < 200 && Question(); ++i) Tick();
    EXPECT_TRUE(LeavingFor("title"));
}

} // namespace
