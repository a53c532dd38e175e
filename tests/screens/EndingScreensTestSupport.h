#pragma once

#include "HubTestSupport.h"

#include "Button.h"
#include "Dialog.h"
#include "GameImage.h"
#include "GameObject.h"
#include "GameScreen.h"
#include "Input.h"
#include "Menu.h"
#include "Profile.h"
#include "SaveData.h"

#include <filesystem>
#include <string>

// The screens that frame a game (opening, closing, end-of-game options)
// and the inventory and gallery, over the real pack, with a profiles folder
// of the test's own.
class EndingScreensTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        ResetProfiles();
        home_ = std::filesystem::path(platform::SharedDataRoot()) / "ending-screens-tests" /
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(home_);
        std::filesystem::create_directories(home_ / "profiles");
        Game->ProfilePath = (home_ / "profiles").string() + "/";
        InstallSaveGameHooks();
    }
    void TearDown() override {
        if (Game->CurrentTScreen && Game->CurrentTScreen != &MainScreen)
            Game->CurrentTScreen->Kill();
        Game->CurrentTScreen = nullptr;
        ResetProfiles();
        HubTest::TearDown();
        std::filesystem::remove_all(home_);
    }

    // The screen as the main loop enters it, its fade-in run to the end.
    static void Enter(TScreen& screen) {
        Game->DestinationTScreen = nullptr;
        screen.Load();
        screen.Start();
        if (Game->GameFade.Active && !Game->GameFade.Out) Game->GameFade = TGameFade();
    }
    static void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            Game->CurrentTScreen->Logic();
            Game->Mouse.ClearMouseHit();
        }
    }
    static void Key(int code) {
        RecordKeyDown(code);
        RecordKeyUp(code);
        Tick();
    }
    // A click on a button of the current screen's menu: pressed in one
    // tick, let go in the next.
    static void Click(const std::string& name) {
        auto b = Game->CurrentTScreen->Menu->FindButton(name);
        ASSERT_TRUE(b) << "no button " << name;
        Game->Mouse.x = static_cast<int>(b->x) + b->w / 2;
        Game->Mouse.y = static_cast<int>(b->y) + b->h / 2;
        Game->Mouse.Press(1);
        Tick();
        Game->Mouse.Release(1);
        Tick();
        Game->Mouse.x = Game->Mouse.y = 0;
    }
    // A click anywhere on the screen.
    static void ClickAt(int x, int y) {
        Game->Mouse.x = x;
        Game->Mouse.y = y;
        Game->Mouse.Press(1);
        Tick();
        Game->Mouse.Release(1);
        Tick();
    }
    // Draws a frame of the current screen, to see that its state can be
    // drawn.
    static void DrawFrame() {
        if (!displayOpen_ || !Game->CurrentTScreen) return;
        Game->CurrentTScreen->Draw();
        platform::Flip(0);
    }
    // Whether the screen is fading out towards that screen.
    static bool LeavingFor(const std::string& scriptName) {
        return Game->DestinationTScreen == FindScreen(scriptName) && Game->GameFade.Active &&
               Game->GameFade.Out;
    }
    // The open question of the current game screen, if any.
    static TDialog* Question() {
        auto* screen = dynamic_cast<TGameScreen*>(Game->CurrentTScreen);
        return screen ? screen->TopModal() : nullptr;
    }

    std::string ProfileFile(const std::string& name) const {
        return (home_ / "profiles" / (name + ".dat")).string();
    }

    std::filesystem::path home_;
};
