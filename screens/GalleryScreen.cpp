/*
 * Shows the endings gallery one picture at a time. Each slot shows its ending's picture when the
 * player's matching seen flag is 1, and the shared locked picture otherwise. Load builds the arrow
 * and exit menu and calls LoadGallery, which fills Gallery and names_. MainLogic moves the index
 * ge with the arrows, and the exit button or Escape returns to the title with donotresetmusic set.
 * Kill drops the pictures and puts ge back on the first slot.
 */
#include "GalleryScreen.h"

#include "GameScreens.h"
#include "TitleScreen.h"

#include "BitmapFont.h"
#include "Button.h"
#include "EffectSounds.h"
#include "Fonts.h"
#include "Game.h"
#include "GameImage.h"
#include "Loaders.h"
#include "LoadingScreen.h"
#include "Menu.h"
#include "platform/Display.h"

#include "Player.h"
#include "SimLog.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <map>

namespace {

constexpr const char* kLocked = "Ending_Locked.jpg";

// The ending picture of each seen flag, by slot (flag 14, the default
// ending, has none).
std::string EndingPicture(int slot) {
    switch (slot) {
    case 0:
        return "Ending_Allen01.jpg";
    case 1:
        return "Ending_Justin01.jpg";
    case 2:
        return "Ending_Melody01.jpg";
    case 3:
        return "Ending_Dressmaker01.jpg";
    default: {
        // Slots 4 to 13 are flags 4 to 13, "Generic02" to "Generic11";
        // slot 14 is flag 15, "Generic12".
        char name[32];
        std::snprintf(name, sizeof name, "Ending_Generic%02d.jpg", slot <= 13 ? slot - 2 : 12);
        return name;
    }
    }
}

// Slot 14 reads seen flag 15, passing over flag 14. Every other slot reads the flag of its own
// number.
int FlagOfSlot(int slot) {
    return slot == 14 ? 15 : slot;
}

} // namespace

TGalleryScreen::TGalleryScreen() {
    name = "gallery";
}

std::string TGalleryScreen::SlotPicture(const std::array<uint8_t, 16>& seen, int slot) {
    // A slot out of range gets the locked picture instead of indexing the flags, and only a flag
    // of exactly 1 unlocks a slot.
    if (slot < 0 || slot >= SLOTS) return kLocked;
    return seen[static_cast<size_t>(FlagOfSlot(slot))] == 1 ? EndingPicture(slot) : kLocked;
}

int TGalleryScreen::Load() {
    ge = 0;
    Menu = TMenu::Create("", "buttonclick", 299, 391, 0);
    LoadGallery();
    const auto click = EffectSound("buttonclick");
    struct Entry {
        const char *picture, *hover;
        float x, y;
    };
    const Entry entries[] = {{"arrow_left", "arrow_leftMO", 500, 300},
                             {"arrow_right", "arrow_rightMO", 700, 300},
                             {"button_exit", "button_exit_mo", 648, 517}};
    for (const auto& e : entries) {
        // Each button is named after its picture, and MainLogic compares the click against the
        // upper-case form, such as "ARROW_LEFT".
        auto b = Menu->AddNew(e.picture, e.hover, e.picture, 0, 0, 1);
        b->SetPosition(e.x, e.y);
        b->SoundClick = click;
    }
    // Escape goes back to the title and leaves its music playing.
    Game->FadeMusic = 0;
    return 0;
}

void TGalleryScreen::LoadGallery() {
    SimLog.Write("Entering TGalleryScreen.LoadGallery()");
    Game->Mouse.Off();
    if (Game->LoadingScreen) Game->LoadingScreen->DrawLoading(1);
    // One picture per file: every locked slot shares the locked one.
    std::map<std::string, std::shared_ptr<TGameImage>> loaded;
    const auto& seen = Player->endingsviewed;
    for (int slot = 0; slot < SLOTS; ++slot) {
        names_[slot] = SlotPicture(seen, slot);
        auto& image = loaded[names_[slot]];
        if (!image) image = LoadGameImageOrStop(Game->ImagePath + names_[slot], 0, 1);
        Gallery[slot] = image;
    }
    Game->Mouse.On();
    SimLog.Write("Exiting TGalleryScreen.LoadGallery()");
}

int TGalleryScreen::Start() {
    TGameScreen::Start();
    // Escape is the framework's here: it fades back to the title.
    Game->IgnoreEscapeKey = 0;
    return 0;
}

int TGalleryScreen::MainLogic() {
    Menu->Manage();
    const std::string& clicked = MenuClick();
    // The arrows stop at the ends instead of wrapping: left does nothing on slot 0, and right does
    // nothing on the last slot.
    if (clicked == "ARROW_LEFT" && ge > 0) {
        --ge;
    } else if (clicked == "ARROW_RIGHT" && ge < SLOTS - 1) {
        ++ge;
    } else if (clicked == "BUTTON_EXIT") {
        // The same flag is set on the Escape path in SetEscDestination, so both ways back to the
        // title leave it set alike.
        TitleScreen.donotresetmusic = 1;
        LeaveTo(FindScreen("title"), false);
    }
    return 0;
}

int TGalleryScreen::SetEscDestination() {
    TitleScreen.donotresetmusic = 1;
    Game->DestinationTScreen = FindScreen("title");
    return 0;
}

int TGalleryScreen::DrawScreen() {
    platform::SetBlend(platform::Blend::Solid);
    platform::Cls();
    platform::SetColor(255, 255, 255);
    platform::SetAlpha(1.0f);
    const auto& image = Gallery[static_cast<size_t>(ge)];
    if (image) image->Draw(ScreenWidth / 2.0f, ScreenHeight / 2.0f);
    platform::SetBlend(platform::Blend::Alpha);
    if (FontMenu16) {
        // The page shows ge + 1 over the slot count, so the first slot reads 1.
        FontMenu16->Draw(std::to_string(ge + 1), 593, 185, 0, 0, 1, 1, 0);
        FontMenu16->Draw("/ " + std::to_string(SLOTS), 615, 185, 0, 0, 1, 1, 0);
    }
    Menu->Draw(0, 0);
    return 0;
}

int TGalleryScreen::Kill() {
    ge = 0;
    Gallery.fill(nullptr);
    if (Menu) Menu->Kill();
    return TGameScreen::Kill();
}

nlohmann::json TGalleryScreen::DumpState() {
    nlohmann::json slots = nlohmann::json::array();
    for (const auto& n : names_) slots.push_back(n);
    // Reports the slot index, the page text as drawn, and the file name behind each slot, locked
    // or not.
    return {{"ge", ge},
            {"page", std::to_string(ge + 1) + " / " + std::to_string(SLOTS)},
            {"picture", names_[static_cast<size_t>(ge)]},
            {"slots", slots}};
}
