/*
 * Runs the options screen. Load builds a menu with three pairs of arrows, a full-screen toggle, a
 * credits button and an OK button. MainLogic reads the clicked button's upper-cased name and
 * changes the pointer picture kept in GameTime, the game's volumes or the display mode. The volume
 * texts and the offsets that centre them are members that Start and each volume change recompute,
 * so drawing does no measuring. Escape opens a yes/no box that may lead to the title. Kill saves
 * the profile, so the pointer choice is kept with the game.
 */
#include "OptionsScreen.h"

#include "EffectSounds.h"
#include "BitmapFont.h"
#include "Button.h"
#include "ButtonShift.h"
#include "DialogYesNo.h"
#include "Fonts.h"
#include "Game.h"
#include "GameDialogs.h"
#include "GameImage.h"
#include "GameMusic.h"
#include "GameScreens.h"
#include "GameSound.h"
#include "GameTime.h"
#include "IniFile.h"
#include "Input.h"
#include "Menu.h"
#include "Profile.h"
#include "SimLog.h"
#include "TitleScreen.h"
#include "platform/Display.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

// Where the full-screen toggle sits. It is placed once in Load; afterwards only its pictures are
// swapped, so it stays put.
constexpr float kToggleX = 641, kToggleY = 383;
// Index of the last pointer picture. CursorNames holds nine names, indexes 0 to 8.
constexpr int kLastPointer = 8;

// The pointer picture index as the options show it; a save from elsewhere
// may hold more than the nine pictures.
int PointerIndex() {
    // Without GameTime the first picture is shown. A stored 12, for example, is shown as 8.
    return GameTime ? std::min<int>(GameTime->me, kLastPointer) : 0;
}

} // namespace

TOptionsScreen::TOptionsScreen() {
    name = "options";
}

int TOptionsScreen::Load() {
    name = "options";
    ImageLoad("metal.jpg", 0);
    // Each button is added under a key, and MainLogic matches that key upper-cased, as in
    // "CURSORARROW_LEFT".
    Menu = TMenu::Create("", "buttonclick", 0, 0, 10);
    struct Arrow {
        const char* key;
        bool left;
        float x, y;
    };
    // Each pair frames one value on a row: the left arrow at x 603 and the right arrow at x 716,
    // with the number drawn between them.
    const Arrow arrows[] = {
        {"CursorArrow_Left", true, 603, 179}, {"CursorArrow_Right", false, 716, 179},
        {"MusicArrow_Left", true, 603, 249},  {"MusicArrow_Right", false, 716, 249},
        {"SoundArrow_Left", true, 603, 292},  {"SoundArrow_Right", false, 716, 292},
    };
    for (const auto& a : arrows) {
        auto b = a.left ? Menu->AddNew("arrow_left", "arrow_leftMO", a.key, 0, 0, 1)
                        : Menu->AddNew("arrow_right", "arrow_rightMO", a.key, 0, 0, 1);
        b->SetPosition(a.x, a.y);
    }
    // The sound arrows play a sample at the new volume instead.
    Menu->FindButton("SoundArrow_Left")->SoundClick.reset();
    Menu->FindButton("SoundArrow_Right")->SoundClick.reset();
    // The toggle starts with the pictures for the current mode: "on" when the game is full screen.
    LoadToggle(Game->FullScreen, "fullscreen");
    // One click sound, shared by the credits and OK buttons.
    const auto click = EffectSound("buttonclick");
    auto credits = Menu->AddNew("credits", "creditsMO", "credits", 0, 0, 1);
    credits->SetPosition(512, 475);
    credits->SoundClick = click;
    auto ok = Menu->AddNew("close_text_dark", "close_text_light", "OK", 0, 0, 1);
    ok->SetPosition(565, 539);
    ok->SoundClick = click;
    // Left edge of the row titles in DrawScreen. The cursor name is drawn 195 further right.
    TextLeft = 450;
    Game->FadeMusic = 0;
    SimLog.Write("Exiting TOptionsScreen.Load()");
    return 0;
}

// Adds the toggle with the "on" or "off" pictures under key. It always returns 0.
int TOptionsScreen::LoadToggle(int on, const std::string& key) {
    auto b =
        on ? Menu->AddNew("on", "onMO", key, 0, 0, 1) : Menu->AddNew("off", "offMO", key, 0, 0, 1);
    b->SetPosition(kToggleX, kToggleY);
    b->SoundClick = EffectSound("buttonclick");
    return 0;
}

// Swaps the pictures of the existing button rather than adding a new one. It also renames the
// button with the upper-cased key, so its click still reads as "FULLSCREEN".
int TOptionsScreen::ReloadToggleButton(TButton& button, int on, const std::string& key) {
    if (on) {
        button.LoadImages("on", "onMO", 0, 0, 1);
    } else {
        button.LoadImages("off", "offMO", 0, 0, 1);
    }
    button.name = IniUpperCase(key);
    return 0;
}

// Centres the number between the arrows. With arrowgap 76 and a text 30 wide, the offset is (76 -
// 30) / 2 = 23.
void TOptionsScreen::CalcMusicWidth() {
    musicText_ = std::to_string(Game->MusicVolume);
    musicwidth = (arrowgap - static_cast<float>(FontMenu30->StringWidth(musicText_))) / 2;
}

void TOptionsScreen::CalcSoundWidth() {
    soundText_ = std::to_string(Game->SoundVolume);
    soundwidth = (arrowgap - static_cast<float>(FontMenu30->StringWidth(soundText_))) / 2;
}

// Both texts are worked out once before the first draw. MainLogic redoes one only when its volume
// changes.
int TOptionsScreen::Start() {
    TGameScreen::Start();
    CalcMusicWidth();
    CalcSoundWidth();
    return 0;
}

// Plays the music arrow's click as a sample at the sound volume just set, because the sound arrows
// have no click of their own.
int TOptionsScreen::ClickSound() {
    if (auto b = Menu->FindButton("MusicArrow_Left")) b->PlayClick();
    return 0;
}

int TOptionsScreen::Logic() {
    // Only one box is open at a time, and none opens during a fade. The callback clears the box,
    // so Escape can ask again later.
    if (!DialogYesNo && !Game->GameFade.Active && KeyHit(27)) {
        DialogYesNo = MakeDialogYesNo("Exit to Title Screen?");
        OpenModal(DialogYesNo, [this](int result) {
            DialogYesNo.reset();
            if (result == 1) LeaveTo(FindScreen("title"), false);
        });
    }
    return TGameScreen::Logic();
}

int TOptionsScreen::MainLogic() {
    Menu->Manage();
    const std::string& click = MenuClick();
    // An empty name means nothing was clicked this tick.
    if (click.empty()) return 0;
    if (click == "CURSORARROW_LEFT" || click == "CURSORARROW_RIGHT") {
        // Steps from the index as shown, so a stored value above 8 steps from 8. The result is
        // kept within 0 to 8, and a picture is loaded only on a real change.
        const int me = PointerIndex();
        const int next =
            click == "CURSORARROW_LEFT" ? std::max(me - 1, 0) : std::min(me + 1, kLastPointer);
        if (GameTime && next != GameTime->me) {
            GameTime->me = static_cast<uint16_t>(next);
            Game->Mouse.Load(PointerNames[next]);
        }
    } else if (click == "MUSICARROW_LEFT" || click == "MUSICARROW_RIGHT") {
        // Steps by 10 either way. The text is then remade from whatever volume the game holds.
        Game->MusicChangeVolume(click == "MUSICARROW_LEFT" ? -10 : 10);
        CalcMusicWidth();
    } else if (click == "SOUNDARROW_LEFT" || click == "SOUNDARROW_RIGHT") {
        // Sound and speech move together by 10, then a click plays at the new level.
        const int delta = click == "SOUNDARROW_LEFT" ? -10 : 10;
        Game->SoundChangeVolume(delta);
        Game->SpeechChangeVolume(delta);
        CalcSoundWidth();
        ClickSound();
    } else if (click == "FULLSCREEN") {
        // The toggle is reloaded from Game->FullScreen after the switch, so it shows the mode
        // actually in effect.
        Game->ToggleFullScreen();
        if (auto b = Menu->FindButton("fullscreen")) {
            ReloadToggleButton(*b, Game->FullScreen, "fullscreen");
        }
    } else if (click == "CREDITS") {
        LeaveTo(FindScreen("credits"), false);
    } else if (click == "OK") {
        TScreen* title = FindScreen("title");
        // Unlike the Escape route, OK gives the title this screen as its Destination before
        // leaving.
        title->Destination = this;
        LeaveTo(title, false);
    }
    return 0;
}

int TOptionsScreen::DrawScreen() {
    // The backdrop is drawn solid; alpha blending is then used for the text and buttons.
    platform::SetBlend(platform::Blend::Solid);
    if (Image) Image->Draw(0, 0);
    platform::SetColor(255, 255, 255);
    platform::SetBlend(platform::Blend::Alpha);
    platform::SetAlpha(1.0f);
    FontMenu30->Draw("Options", 545, 90, 0, 0, 1, 1, 0);
    Menu->Draw(0, 0);
    platform::SetColor(255, 255, 255);
    platform::SetAlpha(1.0f);
    const float left = static_cast<float>(TextLeft);
    // The cursor name uses the same clamped index as the arrows.
    FontMenu18B->Draw(CursorNames[PointerIndex()], left + 195, 182, 0, 0, 1, 1, 0);
    FontMenu30->Draw("Cursor", left, 175, 0, 0, 1, 1, 0);
    const auto musicArrow = Menu->FindButton("MusicArrow_Left");
    // The numbers start at the right edge of the left music arrow, or at 640 without it.
    // musicwidth and soundwidth centre them from there.
    const float numbersX = musicArrow ? musicArrow->x + static_cast<float>(musicArrow->w) : 640;
    FontMenu30->Draw("music", left, 250, 0, 0, 1, 1, 0);
    FontMenu30->Draw(musicText_, numbersX + musicwidth, 250, 0, 0, 1, 1, 0);
    const auto credits = Menu->FindButton("credits");
    // Row spacing is the credits button's height plus the menu gap, so the sound and full-screen
    // rows move with that height.
    const float row = static_cast<float>((credits ? credits->h : 0) + Menu->Gap);
    FontMenu30->Draw("sound", left, row + 240, 0, 0, 1, 1, 0);
    FontMenu30->Draw(soundText_, numbersX + soundwidth, row + 240, 0, 0, 1, 1, 0);
    FontMenu22->Draw("full screen", left, row * 2 + 290, 0, 0, 1, 1, 0);
    return 0;
}

int TOptionsScreen::Kill() {
    // The title keeps its music, and the volume chosen here is recorded.
    TitleScreen.donotresetmusic = 1;
    ChosenMusicVolume = Game->MusicVolume;
    // The pointer is part of the saved game; with nobody signed in there is
    // nothing to save it in.
    if (CurrentProfile && IsValidProfileName(CurrentProfile->Name)) CurrentProfile->Save();
    DialogYesNo.reset();
    return TGameScreen::Kill();
}

int TOptionsScreen::SetEscDestination() {
    Game->DestinationTScreen = FindScreen("title");
    return 0;
}

// Reports the shown cursor name, both volume texts, and whether the exit box is open, as 1 or 0.
nlohmann::json TOptionsScreen::DumpState() {
    return {{"Cursor", CursorNames[PointerIndex()]},
            {"MusicText", musicText_},
            {"SoundText", soundText_},
            {"DialogYesNo", DialogYesNo ? 1 : 0}};
}
