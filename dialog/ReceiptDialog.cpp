/*
 * Shows the sales receipt with five fixed item rows and a total. Create lays out the box and a
 * close button that starts disabled, fills the figures and starts the dialog with 500 ms
 * transitions. LoadFigures takes its figures from the journal after a lot sale, otherwise from the
 * sale list. Manage enables the close button once the opening transition is over. It returns 1
 * when ButtonShift reports the menu used. Kill wipes the sales record behind the receipt, so the
 * same sales are not reported twice.
 */
#include "ReceiptDialog.h"

#include "EffectSounds.h"
#include "BitmapFont.h"
#include "Button.h"
#include "ButtonShift.h"
#include "DebugLog.h"
#include "DialogScreen.h"
#include "Fonts.h"
#include "Game.h"
#include "Loaders.h"
#include "MainScreenHooks.h"
#include "Menu.h"
#include "SoundBank.h"
#include "platform/Display.h"
#include "platform/Picture.h"

#include "Player.h"
#include "SaleItemList.h"

#include <nlohmann/json.hpp>

namespace {

// Row r of both tables lines up with RowItems[r].
constexpr float kCountY[TReceiptDialog::ROWS] = {173, 197, 220, 322, 345};
constexpr float kAmountY[TReceiptDialog::ROWS] = {173, 197, 220, 322, 347};

// Exact, case-sensitive match; -1 for a name with no row.
int RowOf(const std::string& name) {
    for (int r = 0; r < TReceiptDialog::ROWS; ++r)
        if (name == TReceiptDialog::RowItems[r]) return r;
    return -1;
}

} // namespace

const std::array<const char*, TReceiptDialog::ROWS> TReceiptDialog::RowItems = {
    "Token - A Grade", "Token - B Grade", "Token - C Grade", "Comic Prints - A", "Token - Crafts"};

std::shared_ptr<TReceiptDialog> TReceiptDialog::Create() {
    DialogLog.Write("Beginning TReceiptDialog.Create()");
    auto d = std::make_shared<TReceiptDialog>();
    auto box = LoadImageOrStop(Game->ImagePath + "sales_receipt_blank.png", 0);
    // A missing image falls back to a fixed box size.
    d->Init("", box, box ? box->Width() : 376, box ? box->Height() : 584, 412, 8);
    d->Centre = 0;
    d->DrawHighlight = 0;
    d->Menu = TMenu::Create("", "buttonclick", 642, 257, 0);
    auto close = d->Menu->AddNew("close_text_dark", "close_text_light", "Close Dialog", 0, 0, 1);
    close->SoundClick = EffectSound("buttonclick");
    close->SetPosition(560, 502);
    // Kept inactive until the opening transition ends, so the receipt cannot be closed while it
    // slides in.
    close->Active = 0;
    d->LoadFigures();
    d->SetTransitions(500, 500, 0, 0);
    d->Start();
    DialogLog.Write("Ending TReceiptDialog.Create()");
    return d;
}

void TReceiptDialog::LoadFigures() {
    GrandTotal = 0;
    // Every row starts at "0x" and "$0", so a row with no sales still shows zeros.
    for (auto& row : Figures) row = {"0x", "$0"};
    if (Player->lotsalemade == 1)
        LoadLotSaleData();
    else
        LoadSalesData();
}

void TReceiptDialog::LoadSalesData() {
    DialogLog.Write("Beginning TReceiptDialog.LoadSalesData()");
    // Several entries of one kind (two visits' sales) add up in their row;
    // an entry that names no row is left out of the rows but counted in the
    // total, so the total is what she was paid.
    std::array<int64_t, ROWS> count{}, money{};
    int64_t total = 0;
    for (const auto& si : SaleList->Items) {
        DialogLog.Write("si.itemname = " + si->itemname + " loaded-------------------------");
        // The product is taken in 64 bits. For example, 3 sold at 40 adds 120 both to the total
        // and, if the name has a row, to that row.
        const int64_t earned = int64_t(si->saleprice) * si->howmanysold;
        total += earned;
        const int r = RowOf(si->itemname);
        if (r < 0) {
            DialogLog.Write("TReceiptDialog: " + si->itemname + " has no row on the receipt.");
            continue;
        }
        count[r] += si->howmanysold;
        money[r] += earned;
    }
    for (int r = 0; r < ROWS; ++r)
        Figures[r] = {std::to_string(count[r]) + "x", "$" + std::to_string(money[r])};
    GrandTotal = static_cast<int32_t>(total);
    DialogLog.Write("Ending TReceiptDialog.EndSalesData()");
}

void TReceiptDialog::LoadLotSaleData() {
    DialogLog.Write("Beginning TReciptDialog.LoadLotSaleData()");
    int last = -1;
    // Each account that names a row sets that row's count. The cash account sets the total, and
    // other titles are only logged.
    for (const auto& [title, account] : Player->journal->accounts) {
        DialogLog.Write("TReceiptData.LoadLotSalesData() : a.Title = " + title +
                        " , a.amount = " + std::to_string(account->amount));
        const int r = RowOf(title);
        if (r >= 0) {
            Figures[r][0] = std::to_string(account->amount) + "x";
            last = r;
        } else if (title == CASHCODE) {
            GrandTotal = account->amount;
        } else {
            DialogLog.Write("TReceiptDialog.LoadLotSaleData(): " + title +
                            " is not a known sellable item.");
        }
    }
    // The lot's money goes on the row of its goods; money alone shows only
    // as the total.
    if (last >= 0) Figures[last][1] = "$" + std::to_string(GrandTotal);
    DialogLog.Write("Ending TReceiptDialog,LoadLotSaleData()");
}

int TReceiptDialog::Manage() {
    TDialog::Manage();
    // Done once: the first frame after the transition enables the close button.
    if (!opened_ && !Transitioning) {
        opened_ = true;
        if (Menu && !Menu->Buttons.empty()) Menu->Buttons.front()->Active = 1;
    }
    // With no menu or no ButtonShift the dialog never reports done.
    if (Menu && ButtonShift && ButtonShift->Manage(*Menu, 1) != 0) {
        DialogLog.Write("Ending TSalesReceiptDialog.Manage() returning True");
        return 1;
    }
    return 0;
}

int TReceiptDialog::Draw() {
    platform::SetColor(255, 255, 255);
    TDialog::Draw();
    for (int r = 0; r < ROWS; ++r) {
        // Counts are drawn at basex and amounts at tallybasex, each at its row's own height.
        if (FontMenu22) FontMenu22->Draw(Figures[r][0], basex, kCountY[r], 0, 1, 1, 1, 0);
        if (FontMenu16) FontMenu16->Draw(Figures[r][1], tallybasex, kAmountY[r], 0, 1, 1, 1, 0);
    }
    if (FontMenu22) FontMenu22->Draw("$" + std::to_string(GrandTotal), 630, 424, 0, 0, 1, 1, 0);
    return 0;
}

nlohmann::json TReceiptDialog::DumpState() const {
    nlohmann::json rows = nlohmann::json::array();
    for (int r = 0; r < ROWS; ++r)
        rows.push_back(
            {{"item", RowItems[r]}, {"count", Figures[r][0]}, {"amount", Figures[r][1]}});
    return {{"kind", "receipt"}, {"rows", rows}, {"total", GrandTotal}};
}

void TReceiptDialog::Kill() {
    DialogLog.Write("Beginning TSalesReceiptDialog.Kill()");
    // The lot flag, a new "Sales" journal, the emptied sale list and the zeroed earnings together
    // clear both sources LoadFigures reads.
    Player->lotsalemade = 0;
    Player->journal = TJournal::Create("Sales");
    SaleList->Kill();
    // The next outing's earnings cap starts from nothing sold.
    SaleList->totalearned = 0;
    GrandTotal = 0;
    TDialog::Kill();
    DialogLog.Write("Ending TSalesReceiptDialog.Kill()");
}

std::shared_ptr<TDialog> OpenReceiptDialog() {
    return TReceiptDialog::Create();
}
