/*
 * Builds the game's standard prompts from the framework's modal dialog classes, giving each the
 * same drop shadow, caption colour and font. MakeDialogYesNo and MakeMessageBox start their dialog
 * themselves, while MakeNamePrompt returns its prompt unstarted; TGameScreen::OpenModal starts a
 * dialog only if it is not already among the open dialogs, so any of them can be handed to it.
 * LeavesGameInPlay reads the current screen through FindScreen, so the screen list is consulted
 * each time the exit question is built.
 */
#include "GameDialogs.h"

#include "EffectSounds.h"
#include "Button.h"
#include "ChannelArray.h"
#include "Color.h"
#include "DialogOK.h"
#include "DialogTextInput.h"
#include "DialogYesNo.h"
#include "Fonts.h"
#include "Game.h"
#include "GameImage.h"
#include "GameScreens.h"
#include "GameSound.h"
#include "Loaders.h"
#include "Menu.h"
#include "Screen.h"
#include "Shadow.h"
#include "SimLog.h"

namespace {

// MakeDialogYesNo compares the caller's text with these by content, so any string with the same
// words gets the same handling.
const char* const kTutorialQuestion = "Would you like to view the tutorial?";
const char* const kExitQuestion = "Exit to Title Screen?";

// The exit question leaves a game in play: a note under it says that what
// was not saved is lost. The options screen has no game to lose, and the
// closing screen's "yes" leads to the choice of how to save.
bool LeavesGameInPlay() {
    // A null current screen counts as no game in play, so no note is added.
    const TScreen* here = Game->CurrentTScreen;
    return here && here != FindScreen("options") && here != FindScreen("closing");
}

std::shared_ptr<TColor> White() {
    return TColor::Create(255, 255, 255, 1.0f);
}

std::shared_ptr<TShadow> TextShadow() {
    return TShadow::Create(1, 1, 0.6f);
}

} // namespace

std::shared_ptr<TDialogYesNo> MakeDialogYesNo(const std::string& text) {
    auto background = LoadImageOrStop(Game->ImagePath + "metal300.jpg", 0);
    auto d = TDialogYesNo::Create(text, background, 300, 0, 0, 1);
    // A failed create returns the null dialog as it is, and callers must check it before use.
    if (!d) {
        SimLog.Write("YesNo Dialog failed to initialize.");
        return d;
    }
    d->Shadow = TShadow::Create(3, 3, 0.4f);
    d->SetupCaption(0, White(), TextShadow(), FontDialog16);
    // The tutorial question stays silent and unstarted here; the main screen starts it when it
    // shows it.
    if (text != kTutorialQuestion) {
        PlayEffect("message_28");
        d->Start();
    }
    // The note is centred across the dialog, 62 pixels below its top: with w 300 and a note 200
    // wide, PictureX is x + 50.
    if (text == kExitQuestion && LeavesGameInPlay()) {
        auto note = LoadImageOrStop(Game->ImagePath + "note_unsaved_lost.png", 0);
        d->Picture = TGameImage::CreateFromImage(note, "note_unsaved_lost", 0);
        d->PictureX = d->x + (d->w - d->Picture->Width()) / 2;
        d->PictureY = d->y + 62;
    }
    return d;
}

std::shared_ptr<TDialogTextInput> MakeNamePrompt(int withCancel) {
    auto d = TDialogTextInput::Create("Please enter your name", "", 12,
                                      LoadImageOrStop(Game->ImagePath + "metal400.jpg", 0), 400, 0,
                                      0, 0);
    d->MenuCreate(withCancel, 20);
    d->Shadow = TShadow::Create(3, 3, 0.3f);
    d->SetupCaption(0, White(), TextShadow(), FontMenu18);
    d->SetupText(0, White(), nullptr, 0, FontDialog18);
    return d;
}

void AddOkButton(TMenu& menu) {
    auto b = menu.AddNew("close_text_dark", "close_text_light", "OK", 0, 0, 1);
    b->SoundClick = EffectSound("buttonclick");
    b->SetPosition(565, 539);
}

std::shared_ptr<TDialogOK> MakeMessageBox(const std::string& text) {
    // Any text containing the lower-case word "morning" gets the good-night look; the match is
    // case-sensitive, so "Morning" alone gets the red caption.
    const bool morning = text.find("morning") != std::string::npos;
    auto picture =
        morning ? LoadImageOrStop("incbin::Data/graphics/goodnight_box.png", 0) : nullptr;
    auto d = TDialogOK::Create(text, picture, morning ? 0 : 300, 0, 0);
    d->Shadow = TShadow::Create(3, 3, 0.4f);
    d->SetupCaption(0, morning ? White() : TColor::Create(252, 87, 87, 1.0f), TextShadow(),
                    FontDialog16);
    d->Start();
    return d;
}
