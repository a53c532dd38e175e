/*
 * Shows the credits picture full-screen under a one-button menu. Load builds the menu and its OK
 * button, Start hands Escape back to the framework, MainLogic leaves for the options screen once
 * the button is clicked, and SetEscDestination points Escape at the same options screen.
 */
#include "CreditsScreen.h"

#include "EffectSounds.h"
#include "Button.h"
#include "Game.h"
#include "GameImage.h"
#include "GameScreens.h"
#include "GameSound.h"
#include "Menu.h"
#include "platform/Display.h"

TCreditsScreen::TCreditsScreen() {
    name = "credits";
}

int TCreditsScreen::Load() {
    ImageLoad("credits.jpg", 0);
    name = "credits";
    Menu = TMenu::Create("", "buttonclick", 0, 0, 0);
    auto ok = Menu->AddNew("button_exit", "button_exit_mo", "ok", 0, 0, 1);
    ok->SetPosition(690, 520);
    ok->SoundClick = EffectSound("buttonclick");
    Game->SetDriver(1);
    return 0;
}

int TCreditsScreen::Start() {
    TGameScreen::Start();
    // Escape is the framework's here: it fades back to the options.
    Game->IgnoreEscapeKey = 0;
    return 0;
}

int TCreditsScreen::MainLogic() {
    Menu->Manage();
    // The button was added with the name "ok", but the click is compared against "OK".
    if (MenuClick() == "OK") LeaveTo(FindScreen("options"), false);
    return 0;
}

int TCreditsScreen::DrawScreen() {
    platform::Cls();
    // The picture is drawn solid over the cleared screen, then alpha blending is switched back on
    // for the menu's buttons.
    platform::SetBlend(platform::Blend::Solid);
    if (Image) Image->Draw(0, 0);
    platform::SetBlend(platform::Blend::Alpha);
    Menu->Draw(0, 0);
    return 0;
}

int TCreditsScreen::SetEscDestination() {
    Game->DestinationTScreen = FindScreen("options");
    return 0;
}
