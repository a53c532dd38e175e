/*
 * Builds and runs the writing game's results box. Create stores the numbers, turns them into the
 * two text lines once, loads the picture, adds a single OK button and starts the box. Manage
 * reports 1 when that button is pressed, and Draw puts the lines over the box at its fading alpha.
 * Kill zeroes the numbers before the base class tears the box down.
 */
#include "ResultsDialog.h"

#include "BitmapFont.h"
#include "Button.h"
#include "ButtonShift.h"
#include "DebugLog.h"
#include "EffectSounds.h"
#include "Fonts.h"
#include "Game.h"
#include "Loaders.h"
#include "Menu.h"
#include "Shadow.h"
#include "SimLog.h"
#include "platform/Display.h"

#include <nlohmann/json.hpp>

std::shared_ptr<TResultsDialog> TResultsDialog::Create(int32_t stressreduction, int32_t bonuspoints,
                                                       const std::string& subject,
                                                       const std::string& sound) {
    SimLog.Write("Entering TResultsDialog.Create()");
    auto d = std::make_shared<TResultsDialog>();
    d->StressReduction = stressreduction;
    d->BonusPoints = bonuspoints;
    d->Subject = subject;
    d->stressLine_ = "Stress reduced by: " + std::to_string(stressreduction) + " points";
    d->bonusLine_ = subject + " bonus: " + std::to_string(bonuspoints) + " points";
    d->Init("", LoadImageOrStop(Game->ImagePath + "writing_outro.png", 0), 0, 0, 0, 0);
    d->DrawHighlight = 0;
    d->Shadow = TShadow::Create(3, 3, 0.4f);
    d->Menu = TMenu::Create("", "buttonclick", 0, 0, 0);
    auto ok = d->Menu->AddNew("button_ok", "button_ok", "OK", 0, 0, 1);
    ok->SoundClick = EffectSound("buttonclick");
    ok->SetPosition(336, 443);
    d->Start();
    if (!sound.empty()) PlayEffect(sound);
    SimLog.Write("Exiting TResultsDialog.Create()");
    return d;
}

int TResultsDialog::Manage() {
    TDialog::Manage();
    if (!Menu || !ButtonShift || Transitioning != 0) return 0;
    // Nothing counts while the menu or the button handler is missing or the box is still
    // transitioning. Otherwise the result is 1 only when the handler reports a press and its name
    // is OK.
    return ButtonShift->Manage(*Menu, 1) != 0 && ButtonShift->name == "OK" ? 1 : 0;
}

int TResultsDialog::Draw() {
    TDialog::Draw();
    if (FontMenu18) {
        // The text uses the box's own alpha so it fades with it. Alpha is reset to 1 afterwards so
        // later drawing is unaffected.
        platform::SetAlpha(Alpha);
        FontMenu18->Draw(stressLine_, 275, 332, 0, 0, 1, 1, 0);
        FontMenu18->Draw(bonusLine_, 275, 362, 0, 0, 1, 1, 0);
        platform::SetAlpha(1.0f);
    }
    return 0;
}

void TResultsDialog::Kill() {
    SimLog.Write("Entering TResultsDialog.Kill()");
    // Because these are zeroed here, DumpState after the box is killed reports 0 for both.
    StressReduction = BonusPoints = 0;
    TDialog::Kill();
    SimLog.Write("Exiting TResultsDialog.Kill()");
}

nlohmann::json TResultsDialog::DumpState() const {
    return {{"kind", "writing results"},
            {"stressReduction", StressReduction},
            {"bonusPoints", BonusPoints},
            {"subject", Subject}};
}
