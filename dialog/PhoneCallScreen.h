#pragma once

#include "DialogScreen.h"

#include <cstdint>
#include <memory>
#include <vector>

class TActionDialog;
class TDialogYesNo;

// An incoming phone call: a conversation chosen at random among the calls
// she qualifies for, which can show her commissions and takes game time.
class TPhoneCallScreen final : public TDialogScreen {
public:
    TPhoneCallScreen();

    int Load() override;
    int Start() override;
    int Logic() override;
    int Kill() override;
    nlohmann::json DumpState() override;

    // Finds the calls that qualify now and picks one; false when none does.
    bool CorrectOpening();

    std::vector<std::shared_ptr<TDIF_File>> AvailableCalls;

    bool HasCommissionDisplay() const override { return true; }
    void ShowCommissionDisplay() override;
    bool ActiveCommissionDisplay() const override;

private:
    std::shared_ptr<TDialogYesNo> DialogYesNo;
    std::shared_ptr<TActionDialog> tasklist_;
    std::string call_;
    bool entered_ = false;
};
