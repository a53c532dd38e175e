/*
 * Builds the mini-games' modal boxes and reports which of their buttons closed them. Create loads
 * the picture, styles the caption and shadow, and adds one menu button per pair. It records each
 * click name in keys_ in the same order, so a button's place in keys_ plus one is the number
 * Manage returns.
 */
#include "MiniGameDialog.h"

#include "EffectSounds.h"
#include "Button.h"
#include "ChannelArray.h"
#include "Color.h"
#include "Fonts.h"
#include "Game.h"
#include "IniFile.h"
#include "Input.h"
#include "Loaders.h"
#include "Menu.h"
#include "Shadow.h"
#include "SoundBank.h"

std::shared_ptr<TMiniGameDialog>
TMiniGameDialog::Create(const std::string& picture,
                        const std::vector<std::pair<std::string, std::string>>& buttons,
                        const std::string& text, const std::string& sound) {
    auto d = std::make_shared<TMiniGameDialog>();
    d->Init(text, LoadImageOrStop(Game->ImagePath + picture + ".png", 0), 0, 0, 0, 0);
    d->SetupCaption(0, TColor::Create(255, 250, 240, 1.0f), TShadow::Create(2, 2, 0.6f),
                    FontDialog18);
    d->CaptionCentreVert = 1;
    d->Shadow = TShadow::Create(3, 3, 0.4f);
    d->NewMenu();
    for (const auto& [pic, key] : buttons) {
        auto b = d->Menu->AddNew(pic, pic + "_mo", key, 0, 0, 1);
        b->SoundClick = EffectSound("buttonclick");
        d->keys_.push_back(key);
    }
    d->Menu->MakeRow(20);
    if (!sound.empty()) PlayEffect(sound);
    return d;
}

int TMiniGameDialog::Manage() {
    if (!ManageCore()) return 0;
    // Once a result is set, it is returned on every later call before any input is read again.
    if (CloseResult) return CloseResult;
    if (Transitioning) return 0;
    // Clicks are checked in button order and the first match wins. Keys and mouse are flushed
    // before closing so the same press is not read again.
    for (size_t i = 0; i < keys_.size(); ++i) {
        if (Menu->Clicked(keys_[i])) {
            FlushKeysAndMouse();
            Close(static_cast<int>(i) + 1);
            break;
        }
    }
    // Enter takes the first button; Escape the last, which is OK on a
    // results box and No on a question.
    if (Active && !keys_.empty() && KeyHit(13))
        Close(1);
    else if (Active && !keys_.empty() && KeyHit(27))
        Close(static_cast<int>(keys_.size()));
    // With the quit question's pairs YES then NO, Enter closes with 1 and Escape with 2. While the
    // box is still Active, the call returns 0.
    return Active ? 0 : CloseResult;
}
