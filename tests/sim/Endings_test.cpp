/*
 * Tests ChooseEnding, which picks an ending page from the player's item counts and wardrobe size
 * and marks the pick in the 16-slot endingsviewed flags. The fixture registers the seven item
 * definitions the rules read. Hold sets one count and Dresses grows the wardrobe before each call.
 * The table test reruns SetUp for each case so flags and counts from one case do not carry into
 * the next.
 */
#include "Endings.h"

#include "DressList.h"

#include "SimTestSupport.h"

#include <vector>

class EndingsTest : public SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        for (const char* name : {"Play Perfect Ending - Alan", "Play Perfect Ending - Justin",
                                 "Play Perfect Ending - Melody", "New to Gallery", "Comic - NAMED",
                                 "Justin - Friendship", "Player_Story"}) {
            // Each name needs a definition in itemmap, because Hold copies the item from it.
            AddItemDefinition(name);
        }
        Player->Init(0);
    }

    void Hold(const std::string& name, int32_t count) {
        // A copy is added only the first time, so later calls for the same name just overwrite the
        // count.
        if (!Player->Item(name)) Player->AddItem(CopyItem(itemmap->at(name)));
        Player->SetItemCount(name, count);
    }

    // Fills the wardrobe up to `n` dresses.
    void Dresses(int n) {
        // The loop starts from the current totaldresses, so a smaller n adds nothing and the
        // wardrobe never shrinks.
        for (int i = Player->wardrobe->totaldresses; i < n; ++i) {
            Player->wardrobe->AddNew("Dress " + std::to_string(i), "", "", "");
        }
    }
};

TEST_F(EndingsTest, TheFirstRuleThatAppliesChoosesThePageAndSetsItsFlags) {
    struct Case {
        // From the Hold calls: g is the "New to Gallery" count, n is "Comic - NAMED", j is "Justin
        // - Friendship" and s is "Player_Story".
        int alan, justinPerfect, melody, g, n, j, s, dresses;
        const char* page;
        std::vector<size_t> flags;
    };
    // Rows are tried in rule order. With g=7, n=1 and j=1, 15 dresses add the dressmaker page
    // (flag 3) on top of flag 13, while 14 dresses give only Generic11. The row with an empty page
    // and no flags is a state no rule matches.
    const Case cases[] = {
        // The perfect endings, in the order Alan, Justin, Melody.
        {1, 1, 1, 9, 1, 1, 0, 0, "Ending_Allen01.dif", {0}},
        {0, 1, 1, 0, 0, 0, 0, 0, "Ending_Justin01.dif", {1}},
        {0, 0, 1, 0, 0, 0, 0, 0, "Ending_Melody01.dif", {2}},
        // The gallery stages above 3.
        {0, 0, 0, 7, 1, 1, 0, 15, "Ending_Dressmaker01.dif", {3, 13}},
        {0, 0, 0, 7, 1, 1, 0, 14, "Ending_Generic11.dif", {13}},
        {0, 0, 0, 6, 1, 1, 0, 15, "Ending_Generic05.dif", {7}},
        {0, 0, 0, 5, 1, 0, 0, 0, "Ending_Generic06.dif", {8}},
        {0, 0, 0, 6, 2, 0, 0, 0, "Ending_Generic07.dif", {9}},
        {0, 0, 0, 4, 0, 1, 0, 0, "Ending_Generic08.dif", {10}},
        {0, 0, 0, 8, 0, 1, 0, 0, "Ending_Generic09.dif", {11}},
        {0, 0, 0, 4, 0, 0, 0, 0, "Ending_Generic04.dif", {6}},
        {0, 0, 0, 4, 0, 2, 0, 0, "Ending_Generic04.dif", {6}},
        {0, 0, 0, 9, 0, 0, 0, 0, "Ending_Generic05.dif", {7}},
        // The friendship with Justin, below the gallery.
        {0, 0, 0, 3, 1, 1, 0, 0, "Ending_Generic10.dif", {12}},
        {0, 0, 0, 0, 0, 1, 2, 0, "Ending_Generic12.dif", {15}},
        {0, 0, 0, 0, 0, 1, 1, 0, "Ending_Generic03.dif", {5}},
        {0, 0, 0, 3, 2, 1, 0, 0, "", {}},
        // A friendship count of 2 skips the Justin rule.
        {0, 0, 0, 3, 1, 2, 0, 0, "Ending_Generic02.dif", {4}},
        {0, 0, 0, 3, 0, 2, 0, 0, "Ending_Generic01.dif", {14}},
        {0, 0, 0, 0, 0, 0, 0, 0, "Ending_Generic01.dif", {14}},
    };
    for (const auto& c : cases) {
        // Rerunning the fixture setup gives each case a fresh player, so flags set by an earlier
        // case cannot change the expected array.
        SetUp();
        Hold("Play Perfect Ending - Alan", c.alan);
        Hold("Play Perfect Ending - Justin", c.justinPerfect);
        Hold("Play Perfect Ending - Melody", c.melody);
        Hold("New to Gallery", c.g);
        Hold("Comic - NAMED", c.n);
        Hold("Justin - Friendship", c.j);
        Hold("Player_Story", c.s);
        Dresses(c.dresses);
        const std::string page = ChooseEnding();
        // The loop gives no case index, so the expected page is attached to any failure message
        // instead.
        SCOPED_TRACE(std::string("expected ") + c.page);
        EXPECT_EQ(page, c.page);
        // Only the listed indexes are 1, and the whole array is compared, so an unexpected extra
        // flag also fails.
        std::array<uint8_t, 16> want{};
        for (size_t f : c.flags) want[f] = 1;
        EXPECT_EQ(Player->endingsviewed, want);
    }
}

TEST_F(EndingsTest, TheDressmakersEndingIsSeenOnceAndCountsTheRuffleDresses) {
    Hold("New to Gallery", 7);
    Hold("Comic - NAMED", 1);
    Hold("Justin - Friendship", 1);
    // Two ruffle dresses raise the dress threshold from the table's 15 to 17, so 16 dresses are
    // not enough.
    Player->hasruffledress = 2;
    Dresses(16);
    EXPECT_EQ(ChooseEnding(), "Ending_Generic11.dif") << "two ruffle dresses need 17 in all";
    Dresses(17);
    EXPECT_EQ(ChooseEnding(), "Ending_Dressmaker01.dif");
    // Flag 3 is now set, so the same state skips the dressmaker rule and falls to Generic11.
    EXPECT_EQ(ChooseEnding(), "Ending_Generic11.dif") << "flag 3 kept from an earlier ending";
}
