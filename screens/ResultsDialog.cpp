/*
 * Builds and runs the writing game's result box. Create stores the stress reduction and bonus
 * points with their subject, makes the two text lines once, sizes and centres the box on the outro
 * picture, adds an OK button and starts the dialog. Manage reports 1 when that button is handled,
 * Draw writes the two lines over the picture, and Kill clears the numbers.
 */
#include "ResultsDialog.h"

#include "BitmapFont.h"
#include "Button.h"
#include "ButtonShift.h"
#include "Fonts.h"
#include "Game.h"
#include "GameSound.h"
#include "Loaders.h"
#include "Menu.h"
#include "SimLog.h"
#include "platform/Display.h"
#include "platform/Picture.h"

std::shared_ptr<TResultsDialog> TResultsDialog::Create(int32_t stressreduction, int32_t bonuspoints,
                                                       const std::string& subject) {
    SimLog.Write("Entering TResultsDialog.Create()");
    auto d = std::make_shared<TResultsDialog>();
    d->StressReduction = stressreduction;
    d->BonusPoints = bonuspoints;
    d->Subject = subject;
    d->stressLine_ = "Stress reduced by: " + std::to_string(stressreduction) + " points";
    d->bonusLine_ = subject + " bonus: " + std::to_string(bonuspoints) + " points";
    auto picture = LoadImageOrStop(Game->ImagePath + "writing_outro.png", 0);
    if (picture) picture->SetHandle(0, 0);
    // Without the picture the box is 400 by 300. Either way it is centred: a box 400 wide on an
    // 800-wide screen sits at x 200.
    const int w = picture ? picture->Width() : 400, h = picture ? picture->Height() : 300;
    d->Init("", picture, w, h, (ScreenWidth - w) / 2, (ScreenHeight - h) / 2);
    d->Centre = 0;
    d->DrawHighlight = 0;
    d->Menu = TMenu::Create("", "buttonclick", 0, 0, 0);
    auto ok = d->Menu->AddNew("button_ok", "button_ok", "OK", 0, 0, 1);
    ok->SoundClick = TGameSound::Create(Game->SoundPath + "buttonclick.wav", 0);
    ok->SetPosition(336, 443);
    d->Start();
    SimLog.Write("Exiting TResultsDialog.Create()");
    return d;
}

int TResultsDialog::Manage() {
    TDialog::Manage();
    // Without a menu or ButtonShift the box never reports a click.
    return Menu && ButtonShift && ButtonShift->Manage(*Menu, 1) != 0 ? 1 : 0;
}

int TResultsDialog::Draw() {
    TDialog::Draw();
    if (FontMenu18) {
        FontMenu18->Draw(StressLine(), 275, 332, 0, 0, 0, 0, 0);
        FontMenu18->Draw(BonusLine(), 275, 362, 0, 0, 0, 0, 0);
    }
    return 0;
}

void TResultsDialog::Kill() {
    SimLog.Write("Entering TResultsDialog.Kill()");
    StressReduction = 0;
    BonusPoints = 0;
    TDialog::Kill();
    SimLog.Write("Exiting TResultsDialog.Kill()");
}
