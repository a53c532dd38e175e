/*
 * Checks the gallery of endings: which picture each slot shows for the endings-seen flags, and how
 * the arrows and the exit button move through the screen and leave it.
 */
#include "GalleryScreen.h"

#include "EndingScreensTestSupport.h"

#include "TitleScreen.h"

#include <nlohmann/json.hpp>

#include <array>

namespace {

using GalleryScreenTest = EndingScreensTest;

TEST_F(GalleryScreenTest, EachSlotShowsItsEndingOnceSeen) {
    struct Case {
        int flag;
        int slot;
        const char* picture;
    };
    const Case cases[] = {
        {0, 0, "Ending_Allen01.jpg"},     {1, 1, "Ending_Justin01.jpg"},
        {2, 2, "Ending_Melody01.jpg"},    {3, 3, "Ending_Dressmaker01.jpg"},
        {4, 4, "Ending_Generic02.jpg"},   {9, 9, "Ending_Generic07.jpg"},
        {13, 13, "Ending_Generic11.jpg"}, {15, 14, "Ending_Generic12.jpg"},
    };
    for (const auto& c : cases) {
        std::array<uint8_t, 16> seen{};
        EXPECT_EQ(TGalleryScreen::SlotPicture(seen, c.slot), "Ending_Locked.jpg") << c.slot;
        // Slots follow the flags one to one up to 13, but slot 14 reads flag 15, so flag 14 has no
        // slot.
        seen[static_cast<size_t>(c.flag)] = 1;
        EXPECT_EQ(TGalleryScreen::SlotPicture(seen, c.slot), c.picture) << c.slot;
        // Only that slot opens.
        for (int other = 0; other < TGalleryScreen::SLOTS; ++other) {
            if (other != c.slot) {
                EXPECT_EQ(TGalleryScreen::SlotPicture(seen, other), "Ending_Locked.jpg");
            }
        }
    }
}

TEST_F(GalleryScreenTest, TheDefaultEndingAloneLeavesFifteenLockedSlots) {
    // Flag 14, the default ending, opens none of the slots.
    Player->endingsviewed = {};
    Player->endingsviewed[14] = 1;
    Enter(GalleryScreen);
    const auto dump = GalleryScreen.DumpState();
    ASSERT_EQ(dump["slots"].size(), 15u);
    for (const auto& slot : dump["slots"]) EXPECT_EQ(slot, "Ending_Locked.jpg");
    DrawFrame();
}

TEST_F(GalleryScreenTest, TheArrowsStopAtTheFirstAndTheFifteenthSlot) {
    Player->endingsviewed[15] = 1;
    Enter(GalleryScreen);
    Click("ARROW_LEFT");
    // The slot index ge stays between 0 and 14 however often an arrow is clicked, and the page it
    // shows counts from one.
    EXPECT_EQ(GalleryScreen.ge, 0);
    for (int i = 0; i < 20; ++i) Click("ARROW_RIGHT");
    EXPECT_EQ(GalleryScreen.ge, 14);
    EXPECT_EQ(GalleryScreen.DumpState()["page"], "15 / 15");
    EXPECT_EQ(GalleryScreen.DumpState()["picture"], "Ending_Generic12.jpg");
    DrawFrame();
    Click("BUTTON_EXIT");
    EXPECT_TRUE(LeavingFor("title"));
    // Leaving for the title keeps the music playing. The flag is cleared because TitleScreen is
    // shared by every test.
    EXPECT_EQ(TitleScreen.donotresetmusic, 1);
    TitleScreen.donotresetmusic = 0;
}

} // namespace
