/*
 * Tests dress objects and dress lists: how the effect setters combine, the three built-in dresses,
 * the three variants made from a dress item, rebuilding the player's wardrobe from inventory
 * counts, removal through Kill, and the wrapping of description text. SimTest clears the global
 * content first, so dress items exist only where a test adds them with AddDressItem. A list keeps
 * its dresses in order, totaldresses tracks their count, and each dress holds a weak link back to
 * its list.
 */
#include "DressList.h"

#include "SimTestSupport.h"

class WardrobeTest : public SimTest {};

TEST_F(WardrobeTest, AddEffectsAccumulateOrReplace) {
    auto dress = TDress::Create("d", "a", "i", "");
    // Social and stress replace the earlier value (5 then 5 stays 5; −5 then −3 gives −3). Health,
    // endurance and inspiration add up (5 + 5 = 10). Renown is set only once here.
    dress->AddSocialEffect(5);
    dress->AddSocialEffect(5);
    dress->AddStressEffect(-5);
    dress->AddStressEffect(-3);
    dress->AddHealthEffect(5);
    dress->AddHealthEffect(5);
    dress->AddEnduranceEffect(2);
    dress->AddEnduranceEffect(2);
    dress->AddRenownEffect(1);
    dress->AddInspirationEffect(3);
    dress->AddInspirationEffect(3);
    EXPECT_EQ(dress->socialbonus, 5);
    EXPECT_EQ(dress->stressbonus, -3);
    EXPECT_EQ(dress->healthbonus, 10);
    EXPECT_EQ(dress->endurancebonus, 4);
    EXPECT_EQ(dress->renownbonus, 1);
    EXPECT_EQ(dress->inspirationbonus, 6);
}

TEST_F(WardrobeTest, BuiltInDresses) {
    auto list = TDressList::CreateWithBuiltIns();
    ASSERT_EQ(list->totaldresses, 3);
    struct Case {
        const char* name;
        const char* avatar;
        const char* inventory;
        int social, endurance, health, stress, inspiration, outdoors;
    };
    const Case cases[] = {{"Work Clothes", "avatar01_TypeA", "costume01", 5, 0, 0, 0, 0, 1},
                          {"Pajamas", "avatar02_TypeA", "costume02", 0, 0, 10, -5, 0, 0},
                          {"Artist's Smock", "avatar03_TypeA", "costume03", 0, 10, 0, -5, 2, 1}};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& c = cases[i];
        const auto& d = list->Dresses[i];
        EXPECT_EQ(d->name, c.name);
        EXPECT_EQ(d->avatarname, c.avatar);
        EXPECT_EQ(d->inventoryname, c.inventory);
        EXPECT_EQ(d->socialbonus, c.social);
        EXPECT_EQ(d->endurancebonus, c.endurance);
        EXPECT_EQ(d->healthbonus, c.health);
        EXPECT_EQ(d->stressbonus, c.stress);
        EXPECT_EQ(d->inspirationbonus, c.inspiration);
        EXPECT_EQ(d->canwearoutside, c.outdoors);
        // The weak back-link of each built-in must resolve to the list that made it.
        EXPECT_EQ(d->DressList.lock(), list);
    }
}

TEST_F(WardrobeTest, DressSetsGiveThreeVariantsWithSalesOnTheFirst) {
    // Each pair is a social bonus and the sales bonus the first variant should get: 5 gives 200,
    // 10 gives 500, and 7 and 0 give none.
    const std::pair<int, int> cases[] = {{5, 200}, {10, 500}, {7, 0}, {0, 0}};
    for (const auto& [social, sales] : cases) {
        auto item = AddDressItem("Sun Dress", social);
        auto list = TDressList::CreateWithBuiltIns();
        // The set appends three dresses after the three built-ins. Names get the suffixes 1 to 3,
        // avatar and inventory names get A to C, and the description joins the item's third and
        // fourth strings.
        list->AddNewSet(*item);
        ASSERT_EQ(list->totaldresses, 6);
        const char* letters[] = {"A", "B", "C"};
        for (int v = 0; v < 3; ++v) {
            const auto& d = list->Dresses[3 + v];
            EXPECT_EQ(d->name, "Sun Dress " + std::to_string(v + 1));
            EXPECT_EQ(d->avatarname, std::string("avatar04_Type") + letters[v]);
            EXPECT_EQ(d->inventoryname, std::string("costume04_") + letters[v]);
            EXPECT_EQ(d->description, "A light dress.&Cool.");
            EXPECT_EQ(d->socialbonus, social);
            EXPECT_EQ(d->endurancebonus, 1);
            EXPECT_EQ(d->healthbonus, 2);
            EXPECT_EQ(d->stressbonus, -3);
            EXPECT_EQ(d->renownbonus, 4);
            EXPECT_EQ(d->inspirationbonus, 6);
            EXPECT_EQ(d->salesbonus, v == 0 ? sales : 0) << social;
        }
    }
}

TEST_F(WardrobeTest, WardrobeRebuiltFromTheInventory) {
    // An empty inventory still leaves the three built-ins.
    Player->inventory->clear();
    EXPECT_EQ(UpdatePlayerWardrobe()->totaldresses, 3);
    for (const char* name : DRESS_ITEM_NAMES) {
        auto item = AddDressItem(name, 5);
        (*Player->inventory)[name] = CopyItem(item);
    }
    // Dress items held with count 0 add nothing.
    EXPECT_EQ(UpdatePlayerWardrobe()->totaldresses, 3);
    // Counts of 1 and 2 each add one set of three, so 3 + 3 + 3 = 9. A count of 2 does not add a
    // second set.
    Player->Item("Mod Dress")->count = 1;
    Player->Item("Kimono Dress")->count = 2;
    auto wardrobe = UpdatePlayerWardrobe();
    EXPECT_EQ(wardrobe->totaldresses, 9);
    EXPECT_EQ(wardrobe->Dresses[3]->name, "Kimono Dress 1");
    EXPECT_EQ(wardrobe->Dresses[6]->name, "Mod Dress 1");
}

TEST_F(WardrobeTest, AddDressGivesOneDressWithoutText) {
    auto item = AddDressItem("Floral Dress", 10);
    // AddDress makes a single dress named after the item, with no description and inspiration 0,
    // even though the item's Stat carries 6.
    Player->AddDress(*item);
    auto dress = Player->wardrobe->Find("Floral Dress");
    ASSERT_TRUE(dress);
    EXPECT_EQ(dress->description, "");
    EXPECT_EQ(dress->socialbonus, 10);
    EXPECT_EQ(dress->stressbonus, -3);
    EXPECT_EQ(dress->inspirationbonus, 0);
}

TEST_F(WardrobeTest, KillRemovesFromTheList) {
    auto list = TDressList::CreateWithBuiltIns();
    auto pajamas = list->Find("Pajamas");
    // Kill drops the dress and lowers the count once. A second Kill on the same dress changes
    // nothing.
    pajamas->Kill();
    EXPECT_EQ(list->totaldresses, 2);
    EXPECT_FALSE(list->Find("Pajamas"));
    pajamas->Kill();
    EXPECT_EQ(list->totaldresses, 2);
    // Killing the list empties it, and after that lookups of built-in names fail.
    list->Kill();
    EXPECT_EQ(list->totaldresses, 0);
    EXPECT_TRUE(list->Dresses.empty());
    EXPECT_FALSE(list->LoadAvatarDress("Work Clothes"));
}

TEST_F(WardrobeTest, ProcessDescriptionBreaksLongLinesAtTheLastBlank) {
    // A segment longer than 15 characters gets & at its last blank within the first 15. A blank
    // falling just after the 15th character, as in the exactlyfifteen case, leaves the text
    // unchanged. An & already present starts a new count, and a segment with no blank stays whole.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"short text", "short text"},
        {"fifteen chars!!", "fifteen chars!!"},
        {"an artist's smock keeps", "an artist's&smock keeps"},
        {"a waitress uniform", "a waitress&uniform"},
        {"exactlyfifteen! next", "exactlyfifteen! next"},
        {"these increase&the benefits of sleeping", "these increase&the benefits of sleeping"},
        {"these increase&the benefit of sleeping", "these increase&the benefit of&sleeping"},
        {"nobreakpossiblehere", "nobreakpossiblehere"},
    };
    for (const auto& [text, want] : cases)
        EXPECT_EQ(TDress::ProcessDescription(text), want) << text;
}
