#include "MainScreenHooks.h"

#include "ActionDialog.h"
#include "BitmapFont.h"
#include "ChannelArray.h"
#include "Color.h"
#include "DialogDirectory.h"
#include "DialogOK.h"
#include "Fonts.h"
#include "Game.h"
#include "GameSound.h"
#include "Journal.h"
#include "Label.h"
#include "Loaders.h"
#include "MainScreen.h"
#include "Menu.h"
#include "Player.h"
#include "SaleItemList.h"
#include "Shadow.h"
#include "SimLog.h"
#include "SoundBank.h"
#include "TaskOffers.h"
#include "platform/Display.h"

namespace {

// A plain message box with white text on the given picture, or on a plain
// box without one, for the stand-ins below.
template <typename Box>
std::shared_ptr<Box> StandInBox(const std::string& text, const std::string& picture) {
    auto box = std::make_shared<Box>();
    const bool plain = picture.empty();
    box->Init(text, plain ? nullptr : LoadImageOrStop(Game->ImagePath + picture, 0),
              plain ? 420 : 0, 0, 0, 0);
    box->MenuCreate();
    box->FixedWidth = 1;
    box->DrawHighlight = plain ? 1 : 0;
    box->CaptionCentreVert = plain ? 0 : 1;
    box->Shadow = TShadow::Create(3, 3, 0.4f);
    box->SetupCaption(
        0, plain ? TColor::Create(255, 255, 255, 1.0f) : TColor::Create(58, 42, 46, 1.0f),
        plain ? TShadow::Create(1, 1, 0.6f) : nullptr, FontDialog16);
    box->Start();
    return box;
}

// Stand-in of the receipt: the number of sales and what they took; closing
// it clears the sale records, as the receipt does.
class TReceiptStandIn final : public TDialogOK {
public:
    void Kill() override {
        if (Player) {
            Player->lotsalemade = 0;
            Player->journal = TJournal::Create("Sales");
        }
        if (SaleList) SaleList->Kill();
        TDialogOK::Kill();
    }
};

// Stand-in of the ringing phone: the phone box with an "OK" that answers.
class TPhoneStandIn final : public TDialogOK {
public:
    int16_t doring = 0;
};

} // namespace

std::shared_ptr<TDialog> OpenReceiptDialog() {
    SimLog.Write("stand-in: the receipt shows the number of sales only.");
    int32_t total = 0;
    int32_t pieces = 0;
    if (SaleList) {
        for (const auto& item : SaleList->Items) {
            if (!item) continue;
            pieces += item->howmanysold;
            total += item->saleprice * item->howmanysold;
        }
    }
    const std::string text = Player->lotsalemade == 1
                                 ? std::string("Sales receipt: one lot sold.")
                                 : "Sales receipt: " + std::to_string(pieces) +
                                       " piece(s) sold for $" + std::to_string(total) + ".";
    return StandInBox<TReceiptStandIn>(text, "");
}

bool PhoneCallQualifies() {
    // Stand-in of the phone screen's choice: any call of the phone's
    // directory qualifies.
    return PhoneDirectory && PhoneDirectory->DialogMap && !PhoneDirectory->DialogMap->empty();
}

std::shared_ptr<TDialog> OpenPhoneCallDialog() {
    SimLog.Write("stand-in: the phone rings in a plain box.");
    auto box = StandInBox<TPhoneStandIn>("The phone is ringing!", "box_phone01.png");
    box->Centre = 1;
    box->CalcAll();
    box->MenuPosition();
    return box;
}

void RingPhone(TDialog& phone) {
    auto* ringing = dynamic_cast<TPhoneStandIn*>(&phone);
    if (!ringing || ringing->doring != 0) return;
    ringing->doring = 2;
    SoundBank.Ext = ".ogg";
    auto ring = SoundBank.Find("phone_ring");
    SoundBank.Ext = ".wav";
    if (ring && Game->Channels) Game->Channels->PlayGameSound(ring, nullptr, 1.0f, 0);
}

void ChooseGameEnding() {
    SimLog.Write("stand-in: no ending is chosen yet. Exiting Public Function ChooseEnding()");
}
