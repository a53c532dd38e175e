#pragma once

#include "Button.h"
#include "ContentData.h"
#include "Dialog.h"
#include "Fonts.h"
#include "Game.h"
#include "GameMusic.h"
#include "GameScreen.h"
#include "Input.h"
#include "ItmFile.h"
#include "Menu.h"
#include "Player.h"
#include "Profile.h"
#include "SaveData.h"
#include "SimData.h"
#include "TaskFile.h"
#include "platform/Platform.h"
#include "platform/Store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// The game's screens over the embedded pack and its content, with a
// profiles folder of their own for each test. Screens are entered the way
// the main loop enters them, and ticked one logic tick at a time.
class ScreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        platform::StoreInit("test");
        ASSERT_TRUE(platform::MountEmbeddedPack());
    }
    static void TearDownTestSuite() { platform::StoreShutdown(); }

    void SetUp() override {
        ResetFramework();
        ResetProfiles();
        ResetContent();
        ResetSim();
        ResetGameMusic();
        Game->FixedRateLogic.Create();
        // The drawing back end the screens ask for, so none is opened.
        Game->Driver = 1;
        Game->SetImagePath("incbin::Data/graphics/");
        Game->SetMenuPath("incbin::Data/menus/");
        Game->SetSoundPath("incbin::Data/sound/");
        Game->SetMusicPath("incbin::Data/music/");
        Game->ChannelsCreate(16);
        Delta = 1.0f;
        LoadFonts();
        ItemFile->itm_addy = ITM_FILE_PATH;
        ASSERT_EQ(ItemFile->LoadItmFile(), 0);
        ASSERT_EQ(LoadTaskFiles(), 0);
        root_ = std::filesystem::path(platform::SharedDataRoot()) / "screen-tests" /
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "profiles");
        Game->SubPath = root_.string() + "/";
        Game->ProfilePath = Game->SubPath + "profiles/";
        Game->Ini.FileName = Game->SubPath + "pelmora";
        InstallSaveGameHooks();
        Player->Init(0);
    }

    void TearDown() override {
        if (Game->CurrentTScreen) Game->CurrentTScreen->Kill();
        Game->CurrentTScreen = nullptr;
        ResetProfiles();
        std::filesystem::remove_all(root_);
    }

    std::string ProfileFile(const std::string& name) const {
        return (root_ / "profiles" / (name + ".dat")).string();
    }

    // Players saved in the profiles folder, each a fresh game.
    void AddPlayers(const std::vector<std::string>& names) {
        for (const auto& name : names) ASSERT_EQ(CreateProfile(name), 0);
        CurrentProfile.reset();
        Game->ProfileName.clear();
    }

    // The screen change of the main loop: the current screen killed, the
    // next loaded and started, its fade-in run to the end.
    void Enter(TScreen& screen) {
        if (Game->CurrentTScreen) Game->CurrentTScreen->Kill();
        Game->LastTScreen = Game->CurrentTScreen;
        screen.Load();
        screen.Start();
        SettleFade();
    }
    static void SettleFade() {
        if (Game->GameFade.Active) Game->GameFade.Finish();
        Game->GameFade.Manage();
    }

    // One logic tick of the current screen.
    static void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            ++Game->LogicTicks;
            Game->CurrentTScreen->Logic();
            Game->Mouse.ClearMouseHit();
        }
    }
    // A key pressed and let go within one tick; Backspace, Enter and Escape
    // also reach text fields as characters, as the event queue gives them.
    static void Key(int code) {
        RecordKeyDown(code);
        RecordKeyUp(code);
        if (code == 8 || code == 13 || code == 27) CharQueue.Put(code);
        Tick();
    }
    // Typed text, one character a tick.
    static void Type(const std::string& text) {
        for (char c : text) {
            CharQueue.Put(static_cast<unsigned char>(c));
            Tick();
        }
    }
    // A click on a button of the menu given: pressed in one tick, let go in
    // the next, as the event queue delivers it.
    static void Click(TMenu& menu, const std::string& name) {
        auto b = menu.FindButton(name);
        ASSERT_TRUE(b) << "no button " << name;
        Game->Mouse.x = static_cast<int>(b->x) + b->w / 2;
        Game->Mouse.y = static_cast<int>(b->y) + b->h / 2;
        Game->Mouse.Press(1);
        Tick();
        Game->Mouse.Release(1);
        Tick();
        Game->Mouse.x = Game->Mouse.y = 0;
    }

    std::filesystem::path root_;
};

// The dialog on top of the current game screen, or null.
inline TDialog* TopModal() {
    auto* screen = dynamic_cast<TGameScreen*>(Game->CurrentTScreen);
    return screen ? screen->TopModal() : nullptr;
}
