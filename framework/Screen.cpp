/*
 * Gives a screen its default life cycle and drawing. PreStart runs Load then Start, or only
 * CoreStart when StopInit is set, and Start ends in CoreStart, which makes the screen current and
 * clears pending input. Each tick Logic drives the menu and Draw paints background, header and
 * menu in that order. Kill drops the pictures and the menu, so a screen that starts again must
 * reload them in Load.
 */
#include "Screen.h"

#include "Game.h"
#include "GameImage.h"
#include "Input.h"
#include "Loaders.h"
#include "Menu.h"
#include "Button.h"
#include "Sprite.h"
#include "platform/Display.h"

#include <nlohmann/json.hpp>

int TScreen::ImageLoad(const std::string& file, int flags) {
    Image = LoadGameImageOrStop(Game->ImagePath + file, flags, 0);
    return 0;
}

int TScreen::HeaderLoad(const std::string& file, float x, float y) {
    // The title takes the screen's Ext, so file is given without an extension.
    Header = TSprite::Create(TGameImage::Create(Game->ImagePath + file + Ext, -1, 1), x, y);
    return 0;
}

int TScreen::PreStart() {
    // With StopInit set, Load and Start are skipped: the screen keeps what it had, and the mouse
    // and Escape settings Start applies are not reset.
    if (StopInit == 0) {
        Load();
        Start();
    } else {
        CoreStart();
    }
    return 0;
}

int TScreen::ResetStops() {
    StopKill = 0;
    StopInit = 0;
    return 0;
}

int TScreen::Load() {
    return 0;
}

int TScreen::Start() {
    Game->Mouse.On();
    Game->IgnoreEscapeKey = 0;
    CoreStart();
    return 0;
}

int TScreen::CoreStart() {
    Game->CurrentTScreen = this;
    if (Menu) Menu->ManageNoSound();
    // Flushing here keeps a key or click from the previous screen from acting on this one.
    FlushKeysAndMouse();
    Game->Mouse.ClearButtons();
    Game->FixedRateLogic.Init();
    return 0;
}

int TScreen::PostFadeIn() {
    return 0;
}

int TScreen::Kill() {
    Image.reset();
    Header.reset();
    if (Menu) {
        Menu->Kill();
        Menu.reset();
    }
    return 0;
}

int TScreen::Logic() {
    if (Menu) Menu->Manage();
    return 0;
}

int TScreen::Draw() {
    if (Image) {
        // The background is drawn opaque from (0, 0); without one the frame is cleared instead.
        platform::SetBlend(platform::Blend::Solid);
        Image->Draw(0, 0);
    } else {
        platform::Cls();
    }
    if (Header) {
        platform::SetBlend(platform::Blend::Alpha);
        Header->Draw();
    }
    if (Menu) Menu->Draw(0, 0);
    return 0;
}

int TScreen::SetEscDestination() {
    // Returns 0, the default fade length.
    Game->DestinationTScreen = Game->ExitScreen.get();
    return 0;
}

int TScreen::SpecificKeys() {
    return 0;
}

void TScreen::Precache() {
    if (Image) Image->Precache();
    if (Header && Header->image) Header->image->Precache();
    if (Menu) Menu->Precache();
}

void TScreen::ClickTargets(std::vector<TClickTarget>& out) {
    if (Menu) AddMenuTargets(*Menu, out);
}

std::string TScreen::InputWait() const {
    return OwnFadeRunning() ? "the screen is fading" : std::string();
}

nlohmann::json TScreen::DumpState() {
    return nullptr;
}
