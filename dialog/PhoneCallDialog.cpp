/*
 * Builds the ringing phone box on the main screen and rings it from its per-frame update. Create
 * sets up the box, fetches the ring sound and starts the dialog. Manage first runs the OK dialog,
 * then steps a small state machine on doring. RingPhone is what moves a silent box into it. In
 * state 1 the phone rings once at once. In state 2 each further ring waits for a one-shot pause
 * counter and for the last ring to stop. After two more rings it reaches state 3 and stays silent,
 * so the phone rings three times at most. Kill stops the channel and resets every field, so a
 * reused box starts silent.
 */
#include "PhoneCallDialog.h"

#include "MainScreenHooks.h"

#include "ChannelArray.h"
#include "Color.h"
#include "Counter.h"
#include "ErrorReport.h"
#include "Fonts.h"
#include "Game.h"
#include "GameChannel.h"
#include "Loaders.h"
#include "Shadow.h"
#include "SoundBank.h"

#include "DialogDirectory.h"
#include "EntryPage.h"

#include "EntryContext.h"

namespace {

constexpr int kRingPauseMs = 1200;

} // namespace

std::shared_ptr<TPhoneCallDialog> TPhoneCallDialog::Create() {
    auto box = std::make_shared<TPhoneCallDialog>();
    box->Init("", LoadImageOrStop(Game->ImagePath + "box_phone01.png", 0), 0, 0, 0, 0);
    box->MenuCreate();
    box->FixedWidth = 1;
    box->DrawHighlight = 0;
    box->CaptionCentreVert = 1;
    box->Shadow = TShadow::Create(3, 3, 0.4f);
    box->SetupCaption(0, TColor::Create(58, 42, 46, 1.0f), nullptr, FontDialog16);
    box->Centre = 1;
    box->CalcAll();
    box->MenuPosition();
    // The bank holds sounds by their ".wav" names; the ring is an Ogg file.
    SoundBank.Ext = ".ogg";
    // Ext is changed only for this lookup and set back on the next line, since other lookups in
    // the bank go by ".wav" names.
    box->RingSound = SoundBank.Find("phone_ring");
    SoundBank.Ext = ".wav";
    if (!box->RingSound) ShowError("Ring sound didn't load.", false);
    box->Start();
    return box;
}

void TPhoneCallDialog::Ring() {
    if (!RingSound || !Game->Channels) return;
    // The previous channel is handed back in and the result is stored, so Manage can ask this
    // channel whether the ring is still playing.
    RingChannel = Game->Channels->PlayGameSound(RingSound, RingChannel, 1.0f, 0);
}

int TPhoneCallDialog::Manage() {
    const int result = TDialogOK::Manage();
    switch (doring) {
    case 1:
        Ring();
        doring = 2;
        break;
    case 2:
        // The counter is made on the first state-2 frame and only managed on later ones, so each
        // pause lasts at least kRingPauseMs after the ring that came before it.
        if (!RingTimer) {
            RingTimer = TCounter::Create(kRingPauseMs, 1);
        } else {
            RingTimer->Manage();
            const bool playing = RingChannel && RingChannel->Playing();
            // The next ring comes once the pause is over and the last ring
            // has stopped.
            if (!RingTimer->Active && !playing) {
                Ring();
                timesrung += 1;
                // Counting: the state-1 ring is not counted, the first ring here makes timesrung 1
                // and the second makes it 2, which ends ringing after three rings.
                if (timesrung >= 2) doring = 3;
                // Dropping the counter makes the next state-2 frame start a new pause.
                RingTimer.reset();
            }
        }
        break;
    default:
        break;
    }
    return result;
}

void TPhoneCallDialog::Kill() {
    Active = 1;
    if (RingChannel && RingChannel->Channel) RingChannel->Channel->Stop();
    RingSound.reset();
    RingChannel.reset();
    RingTimer.reset();
    // Zeroing both counters means a later RingPhone on this box starts the full three-ring
    // sequence again.
    doring = timesrung = 0;
    TDialogOK::Kill();
}

bool PhoneCallQualifies() {
    // With no directory or no page map nothing can qualify, so the phone does not ring.
    if (!PhoneDirectory || !PhoneDirectory->DialogMap) return false;
    return !QualifyingPages(*PhoneDirectory->DialogMap, CurrentEntryContext(), TEntryRules::Phone)
                .empty();
}

std::shared_ptr<TDialog> OpenPhoneCallDialog() {
    return TPhoneCallDialog::Create();
}

void RingPhone(TDialog& phone) {
    auto* ringing = dynamic_cast<TPhoneCallDialog*>(&phone);
    // Only a silent box starts ringing: one that is ringing or done is left alone, and a dialog of
    // any other type is ignored.
    if (ringing && ringing->doring == 0) ringing->doring = 1;
}
