#include "EndSaveOptionScreen.h"

#include "EndingScreensTestSupport.h"

#include "platform/Files.h"

#include <filesystem>

namespace {

using EndSaveOptionScreenTest = EndingScreensTest;

// A signed-in player whose saved game holds money 1234, a technical skill
// of 520 (level 5), renown 45 (level 4) and no ending seen; the game in
// memory has then been won with the default ending.
void SaveThenWin() {
    ASSERT_EQ(CreateProfile("Ann"), 0);
    Player->money = 1234;
    Player->technicalskill = 520;
    Player->level = 5;
    Player->renown = 45;
    Player->renownlevel = 4;
    ASSERT_EQ(CurrentProfile->Save(), 1);
    Player->money = WINNING_AMOUNT + 10;
    Player->endingsviewed[14] = 1;
}

// The player as a later start of the game reads her from the file.
std::shared_ptr<TPlayer> ReadBack(const std::string& name) {
    const auto inMemory = Player;
    auto profile = TProfile::Create(name);
    profile->SaveUserFunction = SaveProfileExtra;
    profile->LoadUserFunction = LoadProfileExtra;
    EXPECT_EQ(profile->Load(), 1) << profile->LastError;
    auto read = Player;
    Player = inMemory;
    return read;
}

TEST_F(EndSaveOptionScreenTest, EachOptionLeavesThePlayerAndTheProfileAsItSays) {
    struct Case {
        EndOfGameOption option;
        const char* what;
        int32_t money, technicalskill, renown;
        uint8_t endingSeen;
    };
    const Case cases[] = {
        // A new game: the earnings go, the endings seen stay.
        {EndOfGameOption::NewGame, "new game", 0, 100, 10, 1},
        // Keeping the hard-won skills and renown.
        {EndOfGameOption::NewGamePlus, "new game plus", 0, 520, 45, 1},
        // Back to the save before the ending, which had not seen it.
        {EndOfGameOption::DoNotSave, "do not save", 1234, 520, 45, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetProfiles();
        InstallSaveGameHooks();
        std::filesystem::remove(ProfileFile("Ann"));
        Player = std::make_shared<TPlayer>();
        Player->Init(0);
        SaveThenWin();
        ApplyEndOfGameOption(c.option);
        for (const auto& p : {Player, ReadBack("Ann")}) {
            EXPECT_EQ(p->money, c.money);
            EXPECT_EQ(p->technicalskill, c.technicalskill);
            EXPECT_EQ(p->renown, c.renown);
            EXPECT_EQ(p->endingsviewed[14], c.endingSeen);
            EXPECT_LT(p->money, WINNING_AMOUNT);
        }
    }
}

// Loading a profile whose file is gone writes the game in memory into a new
// file: after "do not save" that was the ended game, and every later start
// played the victory again.
TEST_F(EndSaveOptionScreenTest, DoNotSaveWithoutASavedGameStartsANewOneAndWritesNothing) {
    SaveThenWin();
    ASSERT_TRUE(std::filesystem::remove(ProfileFile("Ann")));
    ApplyEndOfGameOption(EndOfGameOption::DoNotSave);
    EXPECT_EQ(Player->money, 0);
    EXPECT_EQ(Player->technicalskill, 100);
    EXPECT_EQ(Player->endingsviewed[14], 0);
    EXPECT_FALSE(std::filesystem::exists(ProfileFile("Ann")));
}

TEST_F(EndSaveOptionScreenTest, DoNotSaveWithAnUnreadableSaveStartsANewOneAndKeepsTheFile) {
    SaveThenWin();
    // A save of other content: refused on reading, and never overwritten.
    {
        std::string bytes;
        ASSERT_TRUE(platform::ReadFile(ProfileFile("Ann"), bytes));
        bytes.resize(TProfile::BASE_RECORD_SIZE + 10);
        ASSERT_TRUE(platform::WriteFile(ProfileFile("Ann"), bytes));
    }
    const auto size = std::filesystem::file_size(ProfileFile("Ann"));
    ApplyEndOfGameOption(EndOfGameOption::DoNotSave);
    EXPECT_EQ(Player->money, 0);
    EXPECT_EQ(std::filesystem::file_size(ProfileFile("Ann")), size);
}

TEST_F(EndSaveOptionScreenTest, TheButtonsCarryOutTheirOptionAndLeadToTheTitle) {
    SaveThenWin();
    Enter(EndSaveOptionScreen);
    ASSERT_TRUE(EndSaveOptionScreen.backdrop);
    for (const char* caption : {"NEW GAME", "NEW GAME PLUS", "DO NOT SAVE"})
        EXPECT_TRUE(EndSaveOptionScreen.Menu->FindButton(caption)) << caption;
    Click("NEW GAME PLUS");
    EXPECT_TRUE(LeavingFor("title"));
    EXPECT_EQ(Player->money, 0);
    EXPECT_EQ(Player->technicalskill, 520);
    // A second click during the fade-out does nothing more.
    Player->money = 77;
    Click("NEW GAME");
    EXPECT_EQ(Player->money, 77);
    EXPECT_EQ(Player->technicalskill, 520);
}

} // namespace
