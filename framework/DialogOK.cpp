/*
 * Runs a message box with one button on top of TDialog. Create initialises the base at y 0 and
 * adds the OK button. CalcSize derives the height when there is no background picture. Manage
 * closes the box with result 1 on key 27 or a click on OK.
 */
#include "DialogOK.h"

#include "Button.h"
#include "Input.h"
#include "Label.h"
#include "Menu.h"

std::shared_ptr<TDialogOK> TDialogOK::Create(const std::string& caption,
                                             std::shared_ptr<platform::Picture> background, int w,
                                             int h, int x) {
    auto d = std::make_shared<TDialogOK>();
    d->Init(caption, std::move(background), w, h, x, 0);
    d->MenuCreate();
    return d;
}

void TDialogOK::MenuCreate() {
    NewMenu();
    Menu->AddQuick("OK", "OK")->OKButton = 1;
}

void TDialogOK::CalcSize() {
    TDialog::CalcSize();
    if (!Background) {
        // Stacks menu, caption, Gap and a Border above and below, e.g. 40 + 30 + 50 + 2 * 20 =
        // 160, then re-places the box for the new height.
        h = static_cast<int>(static_cast<float>(MenuHeight()) + Caption->CalcHeight() +
                             static_cast<float>(Gap + 2 * Border));
        CalcXY();
    }
}

void TDialogOK::MenuPosition() {
    TDialog::MenuPosition();
}

void TDialogOK::OKClick() {
    FlushKeysAndMouse();
    Close(1);
}

int TDialogOK::Manage() {
    if (!ManageCore()) return 0;
    if (CloseResult) return CloseResult;
    if (Transitioning) return 0;
    if (KeyHit(27)) {
        // The key flashes the OK button as if it were clicked, then closes like a click.
        if (auto ok = Menu->FindButton("OK")) ok->SimulateClick();
        OKClick();
    } else if (Menu->Clicked("OK")) {
        OKClick();
    }
    return Active ? 0 : CloseResult;
}
