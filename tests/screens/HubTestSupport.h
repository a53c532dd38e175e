#pragma once

#include "ActionDialog.h"
#include "BankTables.h"
#include "ButtonShift.h"
#include "DialogDirectory.h"
#include "FixedRateLogic.h"
#include "Fonts.h"
#include "Game.h"
#include "GameScreens.h"
#include "GameTime.h"
#include "ImageBank.h"
#include "ItmFile.h"
#include "MainScreen.h"
#include "Player.h"
#include "SimData.h"
#include "SoundBank.h"
#include "TaskFile.h"
#include "TaskOffers.h"
#include "platform/Display.h"
#include "platform/Files.h"
#include "platform/Platform.h"
#include "platform/Store.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The main screen over the real pack: the content, the picture and sound
// banks and the fonts are loaded once; every test starts from a new game
// whose tutorial has been seen, and leaves the screen killed.
class HubTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        platform::StoreInit("test");
        ASSERT_TRUE(platform::MountEmbeddedPack());
        ResetFramework();
        Game->FixedRateLogic.Create();
        Game->SetImagePath("incbin::Data/graphics/");
        Game->SetMenuPath("incbin::Data/menus/");
        Game->SetSoundPath("incbin::Data/sound/");
        Game->SetMusicPath("incbin::Data/music/");
        Game->SetSpeechPath("incbin::Data/speech/");
        ImageBank.SetPath(Game->ImagePath);
        SoundBank.SetPath(Game->SoundPath);
        LoadFonts();
        LoadSounds();
        for (const auto& p : kBankPictures) ImageBank.Load(p.file, p.key, -1, p.midHandle);
        for (const auto& s : kBankStrips)
            ImageBank.LoadAnim(s.file, s.frameW, s.frameH, 0, s.count, -1, 1);
        ItemFile->itm_addy = ITM_FILE_PATH;
        ItemFile->LoadItmFile();
        LoadTaskFiles();
        LoadDialogDirectories();
        displayOpen_ = platform::OpenDisplay(800, 600, false, 0);
        // Settings the screens write (a change of drawing back end) go to
        // the test's own home folder.
        const std::string home = platform::SharedDataRoot() + "screens-tests/";
        platform::CreateFolders(home);
        Game->SubPath = home;
        Game->Ini.FileName = home + "pelmora";
    }
    static void TearDownTestSuite() {
        if (displayOpen_) platform::CloseDisplay();
        ImageBank.Clear();
        ResetSoundBanks();
        platform::StoreShutdown();
    }

    void SetUp() override {
        ResetSim();
        Player->Init(0);
        GameTime->Load();
        Player->seenopening = 1;
        CopyPlayerStats();
        ButtonShift = TButtonShift::Create(0, 5);
        Game->FixedRateLogic.Framerate = 200;
        Game->FixedRateLogic.MS = 5;
        Delta = 1.0f;
        Game->GameFade = TGameFade();
        Game->DestinationTScreen = nullptr;
        Game->CurrentTScreen = nullptr;
    }
    void TearDown() override {
        MainScreen.Kill();
        Game->GameFade = TGameFade();
        Game->DestinationTScreen = nullptr;
        CurrentTask = nullptr;
    }

    // The screen as the game shows it after the fade-in.
    static void Show() {
        MainScreen.Load();
        MainScreen.Start();
        Game->GameFade = TGameFade();
    }
    // Draws a frame, to see that every state can be drawn.
    static void DrawFrame() {
        if (!displayOpen_) return;
        MainScreen.Draw();
        platform::Flip(0);
    }
    static TActionDialog* Box() { return MainScreen.ActionDialog.get(); }
    static std::string BoxPicture() { return Box() ? Box()->BoxPicture : std::string(); }

    // A listed task made one of the player's current tasks (or pending
    // applications), as the mail and the listing would.
    static std::shared_ptr<TTask> GiveTask(const std::string& name, int kind) {
        auto it = Player->tasks->find(name);
        if (it == Player->tasks->end()) return nullptr;
        it->second->Activate(kind);
        return it->second;
    }
    // The names of the listed tasks, in map order.
    static std::vector<std::string> ListedTasks(size_t n) {
        std::vector<std::string> names;
        for (const auto& [name, task] : *Player->tasks) {
            if (names.size() == n) break;
            names.push_back(name);
        }
        return names;
    }

    static inline bool displayOpen_ = false;
};
