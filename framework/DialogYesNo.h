#pragma once

#include "Dialog.h"

// A question with "Yes" and "No": Manage returns 1 for yes, -1 for no.
class TDialogYesNo : public TDialog {
public:
    int Gap = 50;
    int ButtonGap = 50;

    static std::shared_ptr<TDialogYesNo> Create(const std::string& caption,
                                                std::shared_ptr<platform::Picture> background,
                                                int w, int h, int x, int withButtons);
    void MenuCreate(int gap);
    void YesClick();
    void NoClick();
    void ClickSound();
    void CalcSize() override;
    void MenuPosition() override;
    int Manage() override;
};
