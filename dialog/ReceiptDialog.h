#pragma once

#include "Dialog.h"

#include <array>
#include <cstdint>
#include <string>

// The sales receipt the main screen shows after an outing with sales: the
// pieces of each kind sold and their money, or one lot, and the total.
// Closing it clears the sale list and the sales journal.
class TReceiptDialog : public TDialog {
public:
    static constexpr int ROWS = 5;
    // The item each row counts, top to bottom.
    static const std::array<const char*, ROWS> RowItems;

    std::array<std::array<std::string, 2>, ROWS> Figures;
    float basex = 493;
    float tallybasex = 743;
    int32_t GrandTotal = 0;

    // A started receipt of the sales on record.
    static std::shared_ptr<TReceiptDialog> Create();
    // The figures alone, without pictures (tests and Create).
    void LoadFigures();
    void LoadSalesData();
    void LoadLotSaleData();

    int Manage() override;
    int Draw() override;
    void Kill() override;
    nlohmann::json DumpState() const override;

private:
    bool opened_ = false;
};
