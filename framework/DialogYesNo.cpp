/*
 * Runs a yes/no question on top of TDialog. Create adds the Yes and No buttons only when
 * withButtons is set. CalcSize derives the height when there is no background picture. Manage
 * closes with 1 for yes or -1 for no, from keys or clicks.
 */
#include "DialogYesNo.h"

#include "Button.h"
#include "Input.h"
#include "Label.h"
#include "Menu.h"

std::shared_ptr<TDialogYesNo> TDialogYesNo::Create(const std::string& caption,
                                                   std::shared_ptr<platform::Picture> background,
                                                   int w, int h, int x, int withButtons) {
    auto d = std::make_shared<TDialogYesNo>();
    d->Init(caption, std::move(background), w, h, x, 0);
    // Without buttons Menu stays empty, and Manage then takes no input.
    if (withButtons) d->MenuCreate(d->ButtonGap);
    return d;
}

void TDialogYesNo::MenuCreate(int gap) {
    NewMenu();
    Menu->AddPair("Yes", "No", gap, "");
    Menu->Buttons.front()->OKButton = 1;
}

void TDialogYesNo::CalcSize() {
    TDialog::CalcSize();
    if (!Background) {
        // Same stacking as the one-button box: menu, caption, Gap and two Borders.
        h = static_cast<int>(static_cast<float>(MenuHeight()) + Caption->CalcHeight() +
                             static_cast<float>(Gap + 2 * Border));
        CalcXY();
    }
}

void TDialogYesNo::MenuPosition() {
    TDialog::MenuPosition();
}

void TDialogYesNo::YesClick() {
    FlushKeysAndMouse();
    Close(1);
}

void TDialogYesNo::NoClick() {
    FlushKeysAndMouse();
    Close(-1);
}

void TDialogYesNo::ClickSound() {
    if (auto yes = Menu->FindButton("YES")) yes->PlayClick();
}

int TDialogYesNo::Manage() {
    if (!ManageCore()) return 0;
    if (CloseResult) return CloseResult;
    if (Transitioning || !Menu) return 0;
    // Key codes 27 and 78 take the No path and 89 the Yes path, each flashing its button first.
    // Keys win over clicks in the same tick.
    if (KeyHit(27) || KeyHit(78)) {
        if (auto no = Menu->FindButton("NO")) no->SimulateClick();
        NoClick();
    } else if (KeyHit(89)) {
        if (auto yes = Menu->FindButton("YES")) yes->SimulateClick();
        YesClick();
    } else if (Menu->Clicked("No")) {
        NoClick();
    } else if (Menu->Clicked("Yes")) {
        YesClick();
    }
    // Returns 0 until the dialog is no longer active.
    return Active ? 0 : CloseResult;
}
