/*
 * Offers the three end-of-game choices and carries out the one picked. Load builds a menu from the
 * kOptions table, one captioned button per option. MainLogic matches the clicked caption against
 * the same table, records it in chosen_ and hands its option to ApplyEndOfGameOption, which resets
 * or reloads the global Player and saves or reloads the signed-in profile. It then leaves for the
 * title screen. DumpState reports the table and the choice.
 */
#include "EndSaveOptionScreen.h"

#include "EffectSounds.h"
#include "GameScreens.h"

#include "BitmapFont.h"
#include "Button.h"
#include "Color.h"
#include "Fonts.h"
#include "Game.h"
#include "GameImage.h"
#include "GameObject.h"
#include "ImageBank.h"
#include "Menu.h"
#include "Profile.h"
#include "Shadow.h"
#include "platform/Display.h"
#include "platform/Files.h"

#include "Player.h"
#include "SimLog.h"

#include <nlohmann/json.hpp>

namespace {

// The caption is also the button's name, and MainLogic compares the click against it to find the
// option.
struct OptionButton {
    const char* caption;
    float x, y;
    EndOfGameOption option;
};

constexpr OptionButton kOptions[] = {
    {"NEW GAME", 59, 217, EndOfGameOption::NewGame},
    {"NEW GAME PLUS", 313, 217, EndOfGameOption::NewGamePlus},
    {"DO NOT SAVE", 567, 217, EndOfGameOption::DoNotSave},
};

// Replaces the global player with a new one initialised with 0, where the two new-game options
// call Init with 1 on the existing player.
void StartFreshGame() {
    Player = std::make_shared<TPlayer>();
    Player->Init(0);
}

// Nothing is saved when nobody is signed in, and a Save result other than 1 is logged with the
// profile's LastError. In both cases play goes on.
void SaveProfile() {
    if (!CurrentProfile) {
        SimLog.Write("No player is signed in: the new game is not saved.");
        return;
    }
    if (CurrentProfile->Save() != 1)
        SimLog.Write("The new game was not saved: " + CurrentProfile->LastError);
}

} // namespace

void ApplyEndOfGameOption(EndOfGameOption option) {
    switch (option) {
    case EndOfGameOption::NewGame:
        // Both new games reinitialise the player with 1, and only NewGame also resets the hard-won
        // stats. That reset is the one difference from NewGamePlus.
        Player->Init(1);
        Player->ResetHardwonStats();
        SaveProfile();
        break;
    case EndOfGameOption::NewGamePlus:
        Player->Init(1);
        SaveProfile();
        break;
    case EndOfGameOption::DoNotSave:
        // Loading a missing file would write the ended game into it, and
        // the victory would play again in every later session: with no file
        // a new game starts instead, and nothing is written.
        if (!CurrentProfile || !platform::FileExists(CurrentProfile->FilePath())) {
            SimLog.Write("No saved game to go back to: a new game starts.");
            StartFreshGame();
            break;
        }
        // The new game stands whenever the file cannot be read back.
        StartFreshGame();
        if (CurrentProfile->Load() != 1)
            SimLog.Write("The saved game could not be read back: a new game starts. " +
                         CurrentProfile->LastError);
        break;
    }
}

TEndSaveOptionScreen::TEndSaveOptionScreen() {
    name = "endsave";
}

int TEndSaveOptionScreen::Load() {
    chosen_.clear();
    backdrop = TGameObject::Create(ImageBank.FindTImage("new_game_BG"), ScreenWidth / 2.0f,
                                   ScreenHeight / 2.0f);
    Menu = TMenu::Create("", "buttonclick", 0, 0, 0);
    const auto click = EffectSound("buttonclick");
    for (const auto& o : kOptions) {
        auto b = Menu->AddNew("button_select", "button_select_mo", o.caption, 0, 0, 1);
        b->SetPosition(o.x, o.y);
        b->SoundClick = click;
        b->SetupCaption(o.caption, 0, TColor::Create(255, 255, 255, 1.0f),
                        TShadow::Create(1, 1, 0.6f), FontMenu18B, nullptr);
    }
    Game->FadeMusic = 0;
    Game->IgnoreEscapeKey = 1;
    Game->SetDriver(1);
    return 0;
}

int TEndSaveOptionScreen::MainLogic() {
    Menu->Manage();
    const std::string& clicked = MenuClick();
    // Frames with no click are ignored, and so is any click after an option has been taken, so at
    // most one option is ever applied per Load.
    if (clicked.empty() || !chosen_.empty()) return 0;
    for (const auto& o : kOptions) {
        if (clicked != o.caption) continue;
        chosen_ = o.caption;
        SimLog.Write(std::string("End of the game: ") + o.caption);
        ApplyEndOfGameOption(o.option);
        LeaveTo(FindScreen("title"), false);
    }
    return 0;
}

int TEndSaveOptionScreen::DrawScreen() {
    platform::Cls();
    platform::SetBlend(platform::Blend::Alpha);
    platform::SetColor(255, 255, 255);
    platform::SetAlpha(1.0f);
    if (backdrop && backdrop->image) backdrop->image->Draw(backdrop->x, backdrop->y);
    if (Menu) Menu->Draw(0, 0);
    return 0;
}

int TEndSaveOptionScreen::Kill() {
    backdrop = nullptr;
    if (Menu) Menu->Kill();
    return TGameScreen::Kill();
}

nlohmann::json TEndSaveOptionScreen::DumpState() {
    nlohmann::json options = nlohmann::json::array();
    for (const auto& o : kOptions) options.push_back(o.caption);
    // The backdrop is reported by its bank name only when its picture was found, and as an empty
    // string otherwise.
    return {{"backdrop", backdrop && backdrop->image ? "new_game_BG" : ""},
            {"options", options},
            {"chosen", chosen_}};
}
