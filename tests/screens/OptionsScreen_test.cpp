/*
 * Tests the options screen through the ScreenTest fixture, where Enter starts a screen, Click
 * presses a named button of a menu, and Key sends a key. The cases cover the pointer choice held
 * in GameTime->me and the three volumes on Game and in Game->Ini. They also cover the sample the
 * sound arrows play, the pointer saved to the signed-in profile on leaving, and the exits to the
 * title and the credits. ClickTimes repeats a click so arrows can be run into their ends.
 */
#include "OptionsScreen.h"

#include "ChannelArray.h"
#include "DialogYesNo.h"
#include "GameChannel.h"
#include "GameScreens.h"
#include "GameSound.h"
#include "GameTime.h"
#include "Label.h"
#include "TitleScreen.h"
#include "platform/Files.h"

#include "ScreenTestSupport.h"

#include <nlohmann/json.hpp>

#include <string>

namespace {

class OptionsScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Cleared before each test, so the leaving test can see the options screen set
        // donotresetmusic to 1.
        TitleScreen.donotresetmusic = 0;
    }
    static TMenu& Menu() { return *OptionsScreen.Menu; }
    static void ClickTimes(const std::string& name, int times) {
        for (int i = 0; i < times; ++i) Click(Menu(), name);
    }
};

TEST_F(OptionsScreenTest, PointerArrowsStopAtBothEnds) {
    struct Case {
        int start;
        const char* arrow;
        int clicks;
        int me;
        const char* shown;
    };
    // me runs from 0 to 8, shown as Brush 1 to Brush 8 and then Arrow at 8. Clicks past either end
    // leave it in place, so 12 clicks right from 0 stop at 8 and 4 clicks left from 1 stop at 0.
    const Case cases[] = {
        {0, "CursorArrow_Left", 1, 0, "Brush 1"}, {0, "CursorArrow_Right", 1, 1, "Brush 2"},
        {7, "CursorArrow_Right", 1, 8, "Arrow"},  {8, "CursorArrow_Right", 3, 8, "Arrow"},
        {8, "CursorArrow_Left", 1, 7, "Brush 8"}, {1, "CursorArrow_Left", 4, 0, "Brush 1"},
        {0, "CursorArrow_Right", 12, 8, "Arrow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.arrow) + " from " + std::to_string(c.start));
        GameTime->me = static_cast<uint16_t>(c.start);
        Enter(OptionsScreen);
        ClickTimes(c.arrow, c.clicks);
        EXPECT_EQ(GameTime->me, c.me);
        EXPECT_EQ(OptionsScreen.CursorNames[GameTime->me], c.shown);
        EXPECT_EQ(OptionsScreen.DumpState()["Cursor"], c.shown);
    }
}

TEST_F(OptionsScreenTest, VolumesMoveInTensAndStayWithinZeroToHundred) {
    struct Case {
        int start;
        const char* arrow;
        int clicks;
        int expected;
    };
    // Volumes step by 10 and are clamped to 0 and 100. 95 plus 10 gives 100, 5 minus 10 gives 0,
    // and seven steps up from 50 stop at 100.
    const Case cases[] = {
        {100, "Right", 1, 100}, {100, "Left", 1, 90}, {100, "Left", 3, 70},
        {0, "Left", 1, 0},      {10, "Left", 2, 0},   {0, "Right", 1, 10},
        {95, "Right", 1, 100},  {5, "Left", 1, 0},    {50, "Right", 7, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.arrow) + " from " + std::to_string(c.start) + " x" +
                     std::to_string(c.clicks));
        Game->MusicVolume = Game->SoundVolume = Game->SpeechVolume = c.start;
        Enter(OptionsScreen);
        ClickTimes(std::string("MusicArrow_") + c.arrow, c.clicks);
        EXPECT_EQ(Game->MusicVolume, c.expected);
        // The music arrows leave the sound volume at its starting value.
        EXPECT_EQ(Game->SoundVolume, c.start);
        ClickTimes(std::string("SoundArrow_") + c.arrow, c.clicks);
        // The sound arrows move the effects and the speech together.
        EXPECT_EQ(Game->SoundVolume, c.expected);
        EXPECT_EQ(Game->SpeechVolume, c.expected);
        EXPECT_EQ(OptionsScreen.DumpState()["MusicText"], std::to_string(c.expected));
        EXPECT_EQ(OptionsScreen.DumpState()["SoundText"], std::to_string(c.expected));
        // Kept in the settings file.
        for (const char* key : {"MUSIC VOLUME", "SOUND VOLUME", "SPEECH VOLUME"}) {
            const std::string* saved = Game->Ini.Find(key);
            ASSERT_TRUE(saved) << key;
            EXPECT_EQ(*saved, std::to_string(c.expected)) << key;
        }
    }
}

TEST_F(OptionsScreenTest, SoundArrowsPlayASampleAtTheNewVolume) {
    Game->SoundVolume = 100;
    Enter(OptionsScreen);
    // No click sound of their own: the sample is the one played.
    EXPECT_FALSE(Menu().FindButton("SoundArrow_Left")->SoundClick);
    EXPECT_FALSE(Menu().FindButton("SoundArrow_Right")->SoundClick);
    ASSERT_TRUE(Menu().FindButton("MusicArrow_Left")->SoundClick);
    for (int expected : {70, 60}) {
        // A new 16-channel array for each step, so Current holds the sample played by this click
        // rather than an earlier one.
        Game->Channels = TChannelArray::Create(16);
        ClickTimes("SoundArrow_Left", expected == 70 ? 3 : 1);
        ASSERT_TRUE(Game->Channels->Current);
        const auto& channel = Game->Channels->Current->Channel;
        ASSERT_TRUE(channel);
        // The sample cued is the click sound of the music arrows.
        EXPECT_EQ(channel->Cued(), Menu().FindButton("MusicArrow_Left")->SoundClick->sound);
        // Three clicks down from 100 give 70, and one more gives 60. The channel plays at the new
        // value divided by 100.
        EXPECT_NEAR(channel->Volume(), expected / 100.0f, 1e-4);
    }
}

TEST_F(OptionsScreenTest, LeavingSavesThePointerOfTheSignedInPlayer) {
    AddPlayers({"Bea"});
    CurrentProfile = TProfile::Create("Bea");
    ASSERT_EQ(CurrentProfile->Load(), 1);
    Game->ProfileName = "Bea";
    Enter(OptionsScreen);
    // Four clicks right from 0 set me to 4. After OK the value is zeroed, and reloading Bea's
    // profile must bring the 4 back.
    ClickTimes("CursorArrow_Right", 4);
    Click(Menu(), "OK");
    EXPECT_EQ(Game->DestinationTScreen, &TitleScreen);
    EXPECT_EQ(TitleScreen.Destination, &OptionsScreen);
    OptionsScreen.Kill();
    Game->CurrentTScreen = nullptr;
    // After leaving for the title, the options screen has set the flag that keeps the music
    // already playing.
    EXPECT_EQ(TitleScreen.donotresetmusic, 1);
    GameTime->me = 0;
    ASSERT_EQ(CurrentProfile->Load(), 1);
    EXPECT_EQ(GameTime->me, 4);
}

TEST_F(OptionsScreenTest, LeavingWithNobodySignedInSavesNothing) {
    ASSERT_FALSE(CurrentProfile);
    Enter(OptionsScreen);
    ClickTimes("CursorArrow_Right", 2);
    Click(Menu(), "OK");
    OptionsScreen.Kill();
    Game->CurrentTScreen = nullptr;
    // With no profile signed in, leaving writes nothing to ProfilePath.
    EXPECT_TRUE(platform::ListFolder(Game->ProfilePath).empty());
    // A profile without a name (no player) is no one to save either.
    CurrentProfile = TProfile::Create("");
    Enter(OptionsScreen);
    OptionsScreen.Kill();
    Game->CurrentTScreen = nullptr;
    EXPECT_TRUE(platform::ListFolder(Game->ProfilePath).empty());
}

TEST_F(OptionsScreenTest, EscapeAsksBeforeLeavingForTheTitle) {
    Enter(OptionsScreen);
    Key(27);
    ASSERT_TRUE(OptionsScreen.DialogYesNo);
    EXPECT_EQ(OptionsScreen.DialogYesNo->Caption->Text, "Exit to Title Screen?");
    Key('N');
    EXPECT_FALSE(OptionsScreen.DialogYesNo);
    EXPECT_FALSE(Game->GameFade.Active);
    Key(27);
    Key('Y');
    EXPECT_FALSE(OptionsScreen.DialogYesNo);
    EXPECT_TRUE(Game->GameFade.Active);
    EXPECT_EQ(Game->DestinationTScreen, &TitleScreen);
}

TEST_F(OptionsScreenTest, CreditsLeadBackToTheOptions) {
    Enter(OptionsScreen);
    Click(Menu(), "credits");
    EXPECT_EQ(Game->DestinationTScreen, FindScreen("credits"));
    Enter(*FindScreen("credits"));
    // Escape is left to the framework there, which fades to the options.
    EXPECT_EQ(Game->IgnoreEscapeKey, 0);
    Game->DestinationTScreen = nullptr;
    FindScreen("credits")->SetEscDestination();
    EXPECT_EQ(Game->DestinationTScreen, &OptionsScreen);
    Click(*FindScreen("credits")->Menu, "ok");
    EXPECT_EQ(Game->DestinationTScreen, &OptionsScreen);
    EXPECT_TRUE(Game->GameFade.Active);
}

} // namespace
