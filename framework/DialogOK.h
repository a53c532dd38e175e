#pragma once

#include "Dialog.h"

// A message box with one "OK" button; Manage returns 1 when it closes.
class TDialogOK : public TDialog {
public:
    int Gap = 50;

    static std::shared_ptr<TDialogOK> Create(const std::string& caption,
                                             std::shared_ptr<platform::Picture> background, int w,
                                             int h, int x);
    void MenuCreate();
    void OKClick();
    void CalcSize() override;
    void MenuPosition() override;
    int Manage() override;
};
