/*
 * Checks the title screen started the way start-up does. StartUp picks the profile to sign in,
 * loads it when there is one, and enters the screen; after that, keys, typing and menu clicks from
 * the shared screen test support drive it. The cases cover the first-run name prompt, the quit
 * question, the player manager, the new-game heroine prompt and its fade, going straight to the
 * main screen, and returning from options. TitleScreen, Game, Player and CurrentProfile are shared
 * objects, so the fixture and the loops reset or kill what they reuse.
 */
#include "TitleScreen.h"

#include "DialogOK.h"
#include "DialogTextInput.h"
#include "DialogYesNo.h"
#include "GameScreens.h"
#include "GameTime.h"
#include "Label.h"
#include "ListBox.h"
#include "PlayerManager.h"
#include "TextInput.h"
#include "platform/Files.h"

#include "ScreenTestSupport.h"

#include <string>

namespace {

// The title screen as start-up shows it: the loading sequence signs the
// remembered (or first) player in and loads the screen before any screen
// is current; the main loop then starts it.
class TitleScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // TitleScreen lives across tests, so the music flags a previous test left behind are
        // cleared before each one.
        TitleScreen.donotresetmusic = 0;
        TitleScreen.RestartMusic = 0;
    }

    void StartUp(const std::string& remembered = "") {
        // An empty name means there is no profile to sign in, and the screen then asks for one
        // with its first-run prompt.
        Game->ProfileName = ProfileNameToSignIn(remembered);
        if (!Game->ProfileName.empty()) {
            CurrentProfile = TProfile::Create(Game->ProfileName);
            CurrentProfile->Load();
        }
        Enter(TitleScreen);
    }

    static TMenu& Menu() { return *TitleScreen.Menu; }

    // The menu is faded to black and the heroine prompt opens on top.
    static void PlayNewGame() {
        Click(Menu(), "playgame");
        // Waits at most 200 ticks for the fade to finish and the prompt to become active.
        for (int i = 0; i < 200 && !TitleScreen.DialogHerosName->Active; ++i) Tick();
    }
};

TEST_F(TitleScreenTest, FirstRunAsksForANameThatMakesAndWelcomesThePlayer) {
    StartUp();
    ASSERT_TRUE(TitleScreen.EnterName);
    EXPECT_EQ(TopModal(), TitleScreen.EnterName.get());
    EXPECT_FALSE(TitleScreen.Welcome);
    // The name is typed in lower case but stored and greeted capitalised, and a profile file is
    // written for it.
    Type("mira");
    // In these tests key 13 is Enter, 27 is Escape, 8 is Backspace and 32 is Space.
    Key(13);
    EXPECT_FALSE(TitleScreen.EnterName);
    EXPECT_EQ(TopModal(), nullptr);
    ASSERT_TRUE(TitleScreen.Welcome);
    EXPECT_EQ(TitleScreen.Welcome->Text, "Welcome Mira");
    ASSERT_TRUE(CurrentProfile);
    EXPECT_EQ(CurrentProfile->Name, "Mira");
    EXPECT_EQ(Game->ProfileName, "Mira");
    EXPECT_TRUE(platform::FileExists(ProfileFile("Mira")));
    EXPECT_EQ(TitleScreen.profileloaded, 1);
}

TEST_F(TitleScreenTest, FirstRunPromptRefusesANameThatCannotBeAFileName) {
    StartUp();
    // A name made only of spaces is refused.
    Type("  ");
    Key(13);
    // The prompt stays, with the message over it; no file was made.
    ASSERT_TRUE(TitleScreen.EnterName);
    ASSERT_TRUE(TitleScreen.EnterName->DialogOK);
    EXPECT_EQ(TitleScreen.EnterName->DialogOK->Caption->Text, "Please enter a name.");
    EXPECT_TRUE(ListProfileNames(Game->ProfilePath).empty());
    EXPECT_FALSE(CurrentProfile);
}

TEST_F(TitleScreenTest, QuitQuestionOverTheFirstRunPromptIsAnsweredAndThePromptComesBack) {
    StartUp();
    Type("Ad");
    // Escape with the prompt open asks about quitting instead of closing the prompt.
    Key(27);
    ASSERT_TRUE(TitleScreen.DialogYesNo);
    EXPECT_EQ(TopModal(), TitleScreen.DialogYesNo.get());
    EXPECT_EQ(TitleScreen.DialogYesNo->Caption->Text, "Are You Sure You Want to Quit?");
    // The question is managed (the prompt under it is not): "No" closes it.
    Key('N');
    EXPECT_FALSE(TitleScreen.DialogYesNo);
    ASSERT_TRUE(TitleScreen.EnterName);
    EXPECT_EQ(TopModal(), TitleScreen.EnterName.get());
    EXPECT_EQ(TitleScreen.EnterName->TextInput->Text, "Ad");
    EXPECT_FALSE(Game->GameFade.Active);
    // Typing goes on where it stopped.
    Type("a");
    Key(13);
    ASSERT_TRUE(CurrentProfile);
    EXPECT_EQ(CurrentProfile->Name, "Ada");

    // "Yes" to the question leaves for the exit.
    Key(27);
    ASSERT_TRUE(TitleScreen.DialogYesNo);
    Key('Y');
    // Answering yes starts a fade out whose destination is the exit screen.
    EXPECT_TRUE(Game->GameFade.Active);
    EXPECT_EQ(Game->GameFade.Out, 1);
    EXPECT_EQ(Game->DestinationTScreen, Game->ExitScreen.get());
}

TEST_F(TitleScreenTest, EscapeInThePlayerManagerCancelsItWithoutAskingToQuit) {
    AddPlayers({"Bea"});
    StartUp("Bea");
    Click(Menu(), "changeplayer");
    ASSERT_TRUE(TitleScreen.PlayerManager);
    EXPECT_EQ(TopModal(), TitleScreen.PlayerManager.get());
    // Escape closes only the manager, and the signed-in player stays Bea.
    Key(27);
    EXPECT_FALSE(TitleScreen.PlayerManager);
    EXPECT_FALSE(TitleScreen.DialogYesNo);
    EXPECT_EQ(TopModal(), nullptr);
    EXPECT_EQ(Game->ProfileName, "Bea");
    // With nothing open, Escape asks.
    Key(27);
    EXPECT_TRUE(TitleScreen.DialogYesNo);
}

TEST_F(TitleScreenTest, PlayerManagerUsesTheGamesOwnPrompts) {
    AddPlayers({"Bea"});
    StartUp("Bea");
    Click(Menu(), "changeplayer");
    auto& pm = *TitleScreen.PlayerManager;
    // Create opens the manager's own name prompt, with the game's caption and a Cancel button.
    Click(*pm.Menu, "Create");
    ASSERT_TRUE(pm.EnterName);
    EXPECT_EQ(pm.EnterName->Caption->Text, "Please enter your name");
    EXPECT_TRUE(pm.EnterName->Menu->FindButton("Cancel"));
    Type("Cleo");
    Key(13);
    // The new player signs in and the manager closes with her welcome.
    EXPECT_FALSE(TitleScreen.PlayerManager);
    EXPECT_EQ(Game->ProfileName, "Cleo");
    ASSERT_TRUE(TitleScreen.Welcome);
    EXPECT_EQ(TitleScreen.Welcome->Text, "Welcome Cleo");
}

TEST_F(TitleScreenTest, EnterAndSpacePlayWhereverThePointerIs) {
    AddPlayers({"Bea"});
    for (int key : {13, 32}) {
        SCOPED_TRACE(key);
        StartUp("Bea");
        // Far from every button: a click reported through the pointer
        // would be lost.
        Game->Mouse.x = 5;
        Game->Mouse.y = 5;
        Key(key);
        EXPECT_EQ(TitleScreen.dofadetoblack, 1);
        ASSERT_TRUE(TitleScreen.DialogHerosName);
        // Killing the screen and clearing the current one lets the next pass enter it again from
        // scratch.
        TitleScreen.Kill();
        Game->CurrentTScreen = nullptr;
    }
}

TEST_F(TitleScreenTest, HeroineNameBecomesHersAndAnEmptyOneIsEllie) {
    struct Case {
        const char* typed;
        const char* name;
    };
    AddPlayers({"Bea"});
    // An empty name falls back to Ellie, and a typed one replaces the stored avatar name.
    for (const Case c : {Case{"", "Ellie"}, Case{"Ada", "Ada"}}) {
        SCOPED_TRACE(c.typed);
        StartUp("Bea");
        Player->avatarname = "Zoe";
        PlayNewGame();
        ASSERT_TRUE(TitleScreen.DialogHerosName);
        EXPECT_EQ(TopModal(), TitleScreen.DialogHerosName.get());
        EXPECT_EQ(TitleScreen.DialogHerosName->TextInput->Text, "Zoe");
        EXPECT_FLOAT_EQ(TitleScreen.blackalpha, 0.0f);
        // Three backspaces erase the three letters of Zoe before the new name is typed.
        Key(8);
        Key(8);
        Key(8);
        Type(c.typed);
        Key(13);
        EXPECT_FALSE(TitleScreen.DialogHerosName);
        EXPECT_EQ(Player->avatarname, c.name);
        // The new game goes to the opening, which is told to come back to the title screen.
        EXPECT_EQ(Game->DestinationTScreen, FindScreen("opening"));
        EXPECT_EQ(FindScreen("opening")->Destination, &TitleScreen);
        EXPECT_EQ(Game->GameFade.Out, 1);
        EXPECT_TRUE(Game->GameFade.Active);
        // Each case ends with the screen killed and both screen pointers cleared, so the next
        // StartUp enters afresh.
        TitleScreen.Kill();
        Game->CurrentTScreen = nullptr;
        Game->DestinationTScreen = nullptr;
        SettleFade();
    }
}

TEST_F(TitleScreenTest, CancellingTheHeroinePromptFadesTheMenuBackIn) {
    AddPlayers({"Bea"});
    StartUp("Bea");
    PlayNewGame();
    ASSERT_TRUE(TitleScreen.DialogHerosName);
    // Escape cancels the prompt; it does not ask to quit.
    Key(27);
    EXPECT_FALSE(TitleScreen.DialogHerosName);
    EXPECT_FALSE(TitleScreen.DialogYesNo);
    EXPECT_EQ(TitleScreen.dofadetoblack, 1);
    // After 150 ticks the fade back in is over: the black layer is at full alpha again and the
    // play button is fully shown.
    Tick(150);
    EXPECT_EQ(TitleScreen.dofadetoblack, 0);
    EXPECT_FLOAT_EQ(TitleScreen.blackalpha, 1.0f);
    EXPECT_FLOAT_EQ(Menu().FindButton("playgame")->Alpha, 1.0f);
    EXPECT_EQ(Game->DestinationTScreen, nullptr);
}

TEST_F(TitleScreenTest, AGameInProgressGoesStraightToTheMainScreen) {
    AddPlayers({"Bea"});
    CurrentProfile = TProfile::Create("Bea");
    // Load and Save return 1 on success. Marking the opening as seen and saving it makes this a
    // game in progress.
    ASSERT_EQ(CurrentProfile->Load(), 1);
    Player->seenopening = 1;
    ASSERT_EQ(CurrentProfile->Save(), 1);
    CurrentProfile.reset();
    StartUp("Bea");
    Click(Menu(), "playgame");
    EXPECT_FALSE(TitleScreen.DialogHerosName);
    EXPECT_EQ(Game->DestinationTScreen, FindScreen("main"));
    EXPECT_EQ(FindScreen("main")->Destination, &TitleScreen);
}

TEST_F(TitleScreenTest, ProfilesWithoutARememberedNameSignInTheFirstPlayer) {
    AddPlayers({"Cleo", "Bea"});
    // Nothing remembered, and the loading sequence signed nobody in.
    Game->ProfileName.clear();
    // With two profiles and none remembered, entering the screen picks Bea and signs her in.
    Enter(TitleScreen);
    EXPECT_FALSE(TitleScreen.EnterName);
    ASSERT_TRUE(CurrentProfile);
    EXPECT_EQ(CurrentProfile->Name, "Bea");
    EXPECT_EQ(Game->ProfileName, "Bea");
    ASSERT_TRUE(TitleScreen.Welcome);
    EXPECT_EQ(TitleScreen.Welcome->Text, "Welcome Bea");
}

TEST_F(TitleScreenTest, OptionsAndBackKeepTheTitleMusicGoing) {
    AddPlayers({"Bea"});
    StartUp("Bea");
    // The first start of the screen asks for the music to restart.
    EXPECT_EQ(TitleScreen.RestartMusic, 1);
    Click(Menu(), "options");
    EXPECT_EQ(Game->DestinationTScreen, FindScreen("options"));
    EXPECT_EQ(FindScreen("options")->Destination, &TitleScreen);
    // Entering options and then the title again, as the game does on Back, must leave the title
    // music playing without a restart.
    Enter(*FindScreen("options"));
    Enter(TitleScreen);
    EXPECT_EQ(TitleScreen.RestartMusic, 0);
    EXPECT_EQ(TitleScreen.donotresetmusic, 0);
    EXPECT_EQ(Game->MusicFileName, "Title01.ogg");
}

} // namespace
