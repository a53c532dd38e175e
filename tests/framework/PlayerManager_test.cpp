/*
 * Exercises the player manager dialog as the game shows it: listing profile files, signing in with
 * OK, Enter or a double click, creating and deleting players through its nested prompts, and the
 * automation dump. The fixture mounts the embedded pack once per suite; before each test it resets
 * the framework and profiles, loads fonts and gives the test an empty profiles folder named after
 * it. Helpers press a named button of the top dialog or a key and run one Manage tick, which
 * returns 1 when a player was chosen, -1 on cancel and 0 otherwise.
 */
#include "PlayerManager.h"

#include "Automation.h"
#include "Button.h"
#include "DialogOK.h"
#include "DialogTextInput.h"
#include "DialogYesNo.h"
#include "FixedRateLogic.h"
#include "Fonts.h"
#include "Game.h"
#include "Input.h"
#include "Label.h"
#include "ListBox.h"
#include "Menu.h"
#include "Profile.h"
#include "TextInput.h"
#include "platform/Files.h"
#include "platform/Platform.h"
#include "platform/Store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The player manager as the game shows it, over the embedded pack, with a
// profiles folder of its own for each test.
class PlayerManagerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        platform::StoreInit("test");
        ASSERT_TRUE(platform::MountEmbeddedPack());
    }
    static void TearDownTestSuite() { platform::StoreShutdown(); }

    void SetUp() override {
        ResetFramework();
        ResetProfiles();
        Game->FixedRateLogic.Create();
        // The image, menu and sound paths point into the pack mounted for the suite.
        Game->SetImagePath("incbin::Data/graphics/");
        Game->SetMenuPath("incbin::Data/menus/");
        Game->SetSoundPath("incbin::Data/sound/");
        // Delta is fixed at 1 so each Manage call advances by one whole tick.
        Delta = 1.0f;
        LoadFonts();
        // The folder is removed first so files from an earlier run never show in the list.
        root_ = fs::path(platform::SharedDataRoot()) / "player-manager-tests" /
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(root_);
        fs::create_directories(root_ / "profiles");
        Game->SubPath = root_.string() + "/";
        // Profiles live under ProfilePath; the ini goes beside it in SubPath, where the OK test
        // reads it as pelmora.ini.
        Game->ProfilePath = Game->SubPath + "profiles/";
        Game->Ini.FileName = Game->SubPath + "pelmora";
    }
    void TearDown() override {
        if (pm_) pm_->Kill();
        pm_.reset();
        ResetProfiles();
        fs::remove_all(root_);
    }

    void AddProfiles(const std::vector<std::string>& names) {
        for (const auto& n : names) {
            TProfile p;
            p.Init(n);
            // Save returns 1 on success and writes the name's .dat file under ProfilePath, which
            // Exists checks.
            ASSERT_EQ(p.Save(), 1);
        }
    }
    void SignIn(const std::string& name) {
        // Both the profile object and Game->ProfileName are set, since tests check that the
        // manager keeps the two in step.
        CurrentProfile = TProfile::Create(name);
        Game->ProfileName = name;
    }
    void Open() { pm_ = ShowPlayerManager(); }

    // The dialog on top: the manager or the question it shows.
    static TDialog* Top() { return OpenDialogs.empty() ? nullptr : OpenDialogs.back(); }
    std::string TopCaption() const {
        // Empty when no dialog is open or the top one has no caption.
        return Top() && Top()->Caption ? Top()->Caption->Text : std::string();
    }

    // Clicks a button of the dialog on top by name and runs one tick of
    // the manager; returns what Manage returned.
    int Click(const std::string& name) {
        TDialog* top = Top();
        // A missing dialog or button fails the check but returns 0 instead of crashing, so the
        // test can still report its later checks.
        EXPECT_TRUE(top && top->Menu) << "no dialog to click " << name;
        if (!top || !top->Menu) return 0;
        auto b = top->Menu->FindButton(name);
        EXPECT_TRUE(b) << "no button " << name;
        if (!b) return 0;
        // The pointer goes to the button's centre with hits cleared, so the press counts as a new
        // click on it; afterwards it is released and moved to 0,0 so the next tick neither sees it
        // held nor over the button.
        Game->Mouse.x = static_cast<int>(b->x) + b->w / 2;
        Game->Mouse.y = static_cast<int>(b->y) + b->h / 2;
        Game->Mouse.ClearMouseHit();
        Game->Mouse.Press(1);
        const int r = pm_->Manage();
        Game->Mouse.Release(1);
        Game->Mouse.ClearMouseHit();
        Game->Mouse.x = Game->Mouse.y = 0;
        return r;
    }
    int Key(int code) {
        // The hit is set straight in KeyHitCounts for exactly one Manage call, without going
        // through the event queue.
        KeyHitCounts[static_cast<size_t>(code)] = 1;
        const int r = pm_->Manage();
        KeyHitCounts[static_cast<size_t>(code)] = 0;
        return r;
    }
    // Types into the open name prompt, one character a tick.
    void Type(const std::string& text) {
        // Each character is queued and taken by its own tick, so the prompt filters them one at a
        // time; unsigned char keeps high bytes from turning negative.
        for (unsigned char c : text) {
            CharQueue.Put(c);
            pm_->Manage();
        }
    }
    std::vector<std::string> Listed() const { return pm_->ListBox->Strings; }
    int Selected() const { return pm_->ListBox->Index; }
    bool Exists(const std::string& name) const {
        return platform::FileExists(Game->ProfilePath + name + ".dat");
    }

    fs::path root_;
    std::shared_ptr<TPlayerManager> pm_;
};

TEST_F(PlayerManagerTest, ListsProfilesAndHighlightsTheSignedInOne) {
    AddProfiles({"Cleo", "Anna", "Bea"});
    // Files other than plain .dat profiles (another extension, an extra suffix, an upper-case
    // extension) must not be listed.
    for (const char* file : {"notes.txt", "Anna.dat.bak", "Anna.DAT"}) {
        ASSERT_TRUE(platform::WriteFile(Game->ProfilePath + file, "x"));
    }
    // Signed in as lower-case bea, the manager still highlights Bea at index 1 of the sorted list.
    SignIn("bea");
    Open();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Anna", "Bea", "Cleo"}));
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(pm_->Limit, 7);
    EXPECT_EQ(pm_->ListBox->Limit, 7);
    for (const char* name : {"OK", "CREATE", "DELETE", "CANCEL"}) {
        auto b = pm_->Menu->FindButton(name);
        ASSERT_TRUE(b) << name;
        // The row sits inside the dialog, under the list.
        EXPECT_GE(b->x, pm_->x);
        EXPECT_LE(b->x + static_cast<float>(b->w), static_cast<float>(pm_->x + pm_->w));
        EXPECT_GE(b->y, pm_->ListBox->Box->Y + pm_->ListBox->Box->H);
    }
    // The open dialog must draw successfully with the pack's fonts and images.
    EXPECT_EQ(pm_->Draw(), 1);
}

TEST_F(PlayerManagerTest, OKSignsInTheSelectedPlayer) {
    AddProfiles({"Anna", "Bea"});
    SignIn("Anna");
    Open();
    // Index 1 is Bea in the sorted list.
    pm_->ListBox->SetIndex(1);
    EXPECT_EQ(Click("OK"), 1);
    EXPECT_EQ(CurrentProfile->Name, "Bea");
    EXPECT_EQ(Game->ProfileName, "Bea");
    std::vector<std::string> settings;
    // Choosing a player writes the name to the ini file at once.
    ASSERT_TRUE(platform::ReadLines(Game->SubPath + "pelmora.ini", settings));
    EXPECT_NE(std::find(settings.begin(), settings.end(), "PROFILE NAME=Bea"), settings.end());
    // Without a selection OK does nothing.
    Open();
    // With nothing selected OK returns 0 and the dialog stays active.
    pm_->ListBox->ClearIndex();
    EXPECT_EQ(Click("OK"), 0);
    EXPECT_EQ(pm_->Active, 1);
}

TEST_F(PlayerManagerTest, CreateMakesCapitalisedSafeNamesAndSignsIn) {
    struct Case {
        std::string typed;
        std::string name; // "" when the name is refused
    };
    // The prompt takes only characters that are safe in a file name (and no
    // Latin-1 letters); what is left must still be a name.
    const Case cases[] = {
        {"anna", "Anna"}, {"zo/e:", "Zoe"}, {"\xe9lise", "Lise"}, {"../x", ""}, {"   ", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Open();
        // Create opens the name prompt and returns 0; the manager stays open.
        EXPECT_EQ(Click("Create"), 0);
        ASSERT_TRUE(pm_->EnterName);
        Type(c.typed);
        const int r = Click("OK");
        if (c.name.empty()) {
            EXPECT_EQ(r, 0);
            // A refused name shows an OK box over the prompt; the box is dismissed, then the
            // prompt cancelled, which clears EnterName.
            EXPECT_EQ(TopCaption(), pm_->MessageNameInvalid);
            Click("OK");
            Click("Cancel");
            EXPECT_FALSE(pm_->EnterName);
        } else {
            EXPECT_EQ(r, 1);
            EXPECT_TRUE(Exists(c.name));
            EXPECT_EQ(CurrentProfile->Name, c.name);
            EXPECT_EQ(Game->ProfileName, c.name);
        }
        // Each case closes its manager so the next Open starts afresh; the profiles of earlier
        // cases stay on disk.
        pm_->Kill();
        pm_.reset();
    }
    // An x.dat in SubPath, one level above the profiles folder, would mean the typed ../ left that
    // folder.
    EXPECT_FALSE(platform::FileExists(Game->SubPath + "x.dat"));
    EXPECT_EQ(ListProfileNames(Game->ProfilePath),
              (std::vector<std::string>{"Anna", "Lise", "Zoe"}));
}

TEST_F(PlayerManagerTest, CreateRefusesAnExistingPlayerInAnyCase) {
    AddProfiles({"Anna"});
    std::string before;
    ASSERT_TRUE(platform::ReadFile(Game->ProfilePath + "Anna.dat", before));
    SignIn("Anna");
    Open();
    Click("Create");
    // ANNA matches Anna ignoring case, so it is refused as taken and the existing file must stay
    // byte for byte the same.
    Type("ANNA");
    EXPECT_EQ(Click("OK"), 0);
    EXPECT_EQ(TopCaption(), pm_->MessageNameTaken);
    Click("OK");
    // Back at the prompt, which stays open for another name.
    ASSERT_TRUE(pm_->EnterName);
    EXPECT_EQ(Top(), pm_->EnterName.get());
    std::string after;
    ASSERT_TRUE(platform::ReadFile(Game->ProfilePath + "Anna.dat", after));
    EXPECT_EQ(after, before);
    EXPECT_EQ(ListProfileNames(Game->ProfilePath), std::vector<std::string>{"Anna"});
}

TEST_F(PlayerManagerTest, CreateStopsAtTheLimit) {
    // Six profiles leave room under the limit of 7, so Create opens the prompt; after a seventh is
    // added and FillList rereads the folder, Create shows a message box instead.
    AddProfiles({"A1", "A2", "A3", "A4", "A5", "A6"});
    Open();
    Click("Create");
    ASSERT_TRUE(pm_->EnterName);
    Click("Cancel");
    EXPECT_FALSE(pm_->EnterName);
    AddProfiles({"A7"});
    pm_->FillList();
    Click("Create");
    EXPECT_FALSE(pm_->EnterName);
    ASSERT_TRUE(pm_->DialogOK);
    EXPECT_EQ(TopCaption(), "You cannot create any more players!");
    Click("OK");
    EXPECT_FALSE(pm_->DialogOK);
    // No limit at 0.
    pm_->Limit = 0;
    Click("Create");
    EXPECT_TRUE(pm_->EnterName);
}

TEST_F(PlayerManagerTest, DeleteRules) {
    AddProfiles({"Anna"});
    Open();
    // Nothing selected: nothing asked.
    pm_->ListBox->ClearIndex();
    Click("Delete");
    EXPECT_FALSE(pm_->DialogOK);
    EXPECT_FALSE(pm_->DialogYesNo);
    // With a single profile, deletion is refused with a message and the file stays.
    pm_->ListBox->SetIndex(0);
    Click("Delete");
    ASSERT_TRUE(pm_->DialogOK);
    EXPECT_EQ(TopCaption(), "The list must contain at least one player!");
    Click("OK");
    EXPECT_TRUE(Exists("Anna"));

    AddProfiles({"Bea", "Cleo"});
    pm_->FillList();
    struct Step {
        int select;
        const char* answer;
        std::vector<std::string> left;
        int selectedAfter;
    };
    const Step steps[] = {
        {2, "No", {"Anna", "Bea", "Cleo"}, 2},
        {2, "Yes", {"Anna", "Bea"}, 1}, // the last entry: the one before it
        {0, "Yes", {"Bea"}, 0},         // the first: the next moves up
    };
    for (const auto& s : steps) {
        // No leaves list and folder unchanged; Yes removes both the entry and the file, and the
        // selection moves as given in selectedAfter.
        pm_->ListBox->SetIndex(s.select);
        Click("Delete");
        ASSERT_TRUE(pm_->DialogYesNo);
        EXPECT_EQ(TopCaption(), "Delete this player? Are you sure?");
        Click(s.answer);
        EXPECT_FALSE(pm_->DialogYesNo);
        EXPECT_EQ(Listed(), s.left);
        EXPECT_EQ(ListProfileNames(Game->ProfilePath), s.left);
        EXPECT_EQ(Selected(), s.selectedAfter);
    }
}

TEST_F(PlayerManagerTest, CancelAfterDeletingTheSignedInPlayerSignsInTheFirst) {
    AddProfiles({"Anna", "Bea", "Cleo"});
    SignIn("Bea");
    Open();
    ASSERT_EQ(Selected(), 1);
    // Deleting Bea, the signed-in player, then cancelling returns -1 and signs in Anna, the first
    // listed, so the deleted profile is not left signed in.
    Click("Delete");
    Click("Yes");
    EXPECT_EQ(Click("Cancel"), -1);
    EXPECT_EQ(CurrentProfile->Name, "Anna");
    EXPECT_EQ(Game->ProfileName, "Anna");
    EXPECT_FALSE(Exists("Bea"));
    // Escape cancels too, and leaves a listed player signed in.
    Open();
    EXPECT_EQ(Key(27), -1);
    EXPECT_EQ(CurrentProfile->Name, "Anna");
}

TEST_F(PlayerManagerTest, DoubleClickChoosesAndEnterIsOK) {
    AddProfiles({"Anna", "Bea"});
    SignIn("Anna");
    Open();
    auto& list = *pm_->ListBox;
    const int x = static_cast<int>(list.Box->X + list.Box->W / 2);
    // One line height below the box top plus half a line is the middle of the second row, which is
    // Bea.
    const int y = static_cast<int>(list.Box->Y) + list.LineHeight + list.LineHeight / 2;
    int result = 0;
    // The click is repeated at most twice; the second click on the same row acts as a double click
    // and chooses it, ending the loop with 1.
    for (int i = 0; i < 2 && result == 0; ++i) {
        Game->Mouse.x = x;
        Game->Mouse.y = y;
        Game->Mouse.ClearMouseHit();
        Game->Mouse.Press(1);
        result = pm_->Manage();
        Game->Mouse.Release(1);
    }
    EXPECT_EQ(result, 1);
    EXPECT_EQ(CurrentProfile->Name, "Bea");

    Open();
    // The reopened manager highlights Bea, who is now signed in.
    EXPECT_EQ(Selected(), 1);
    pm_->ListBox->SetIndex(0);
    EXPECT_EQ(Key(13), 1); // Enter presses OK
    EXPECT_EQ(CurrentProfile->Name, "Anna");
}

TEST_F(PlayerManagerTest, RefusedSaveKeepsThePlayerSignedIn) {
    AddProfiles({"Anna", "Bea"});
    // Each new profile gets a load function that fails with a message, so signing in as another
    // player fails.
    TProfile::NewProfileHook = [](TProfile& p) {
        p.LoadUserFunction = [](std::string_view, std::string& error) {
            error = "This saved game was made with different game content.";
            return -1;
        };
        return 0;
    };
    SignIn("Anna");
    Open();
    pm_->ListBox->SetIndex(1);
    EXPECT_EQ(Click("OK"), 0);
    EXPECT_EQ(TopCaption(), "This saved game was made with different game content.");
    EXPECT_EQ(CurrentProfile->Name, "Anna");
    // The refused load leaves the previous profile in place with LoadFailed still clear, and the
    // manager stays active after the message is dismissed.
    EXPECT_EQ(CurrentProfile->LoadFailed, 0);
    EXPECT_EQ(Game->ProfileName, "Anna");
    Click("OK");
    EXPECT_EQ(pm_->Active, 1);
}

TEST_F(PlayerManagerTest, DumpSection) {
    // Bea and Anna are created out of order; the dump lists the names sorted.
    AddProfiles({"Bea", "Anna"});
    SignIn("Bea");
    TAutomation automation;
    RegisterProfileDump(automation);
    auto dump = automation.Dump()["Profiles"];
    EXPECT_EQ(dump["ProfileName"], "Bea");
    EXPECT_EQ(dump["CurrentProfile"]["Name"], "Bea");
    EXPECT_EQ(dump["Names"], nlohmann::json({"Anna", "Bea"}));
    // PlayerManager is null until a manager is open, then reports its list index and the selected
    // text.
    EXPECT_TRUE(dump["PlayerManager"].is_null());
    Open();
    dump = automation.Dump()["Profiles"];
    EXPECT_EQ(dump["PlayerManager"]["Index"], 1);
    EXPECT_EQ(dump["PlayerManager"]["Value"], "Bea");
}

} // namespace
