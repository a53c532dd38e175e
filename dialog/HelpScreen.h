#pragma once

#include "DialogScreen.h"

#include <memory>

class TDialogYesNo;

// The help pages, played like a conversation but shown complete at once;
// they give no rewards and take no time.
class THelpScreen final : public TDialogScreen {
public:
    THelpScreen();

    int Load() override;
    int Start() override;
    int Logic() override;
    int Kill() override;
    nlohmann::json DumpState() override;

    // The first qualifying help page; false when none qualifies.
    bool CorrectOpening();

private:
    std::shared_ptr<TDialogYesNo> DialogYesNo;
    std::string entryPage_;
    bool entered_ = false;
};
