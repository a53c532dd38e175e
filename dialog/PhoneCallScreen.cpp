/*
 * Plays an incoming phone call as a dialog screen. Load sets the background and layout, chooses a
 * qualifying call through CorrectOpening and switches in the call's music. When no call qualifies
 * it leaves for the main screen twice: in Load, and again in Start after the base start. During
 * the call the commission list can be opened as a modal, and choosing to quit a job asks for a
 * yes/no before the penalty. Kill applies the call's effects only if a call was actually begun,
 * then clears the screen's state. DumpState reports the candidate calls, the chosen one and
 * whether the list is open.
 */
#include "PhoneCallScreen.h"

#include "ActionDialog.h"
#include "DebugLog.h"
#include "DialogYesNo.h"
#include "Game.h"
#include "GameDialogs.h"
#include "GameMusic.h"
#include "GameObject.h"
#include "GameScreens.h"
#include "ImageBank.h"
#include "Input.h"
#include "Loaders.h"
#include "MainScreen.h"
#include "ClockSeed.h"
#include "platform/Platform.h"

#include "DialogDirectory.h"
#include "EntryPage.h"
#include "ResourceName.h"

#include "EntryContext.h"
#include "GameTime.h"
#include "PassTheTime.h"
#include "Player.h"
#include "TaskOffers.h"

#include <nlohmann/json.hpp>

TPhoneCallScreen::TPhoneCallScreen() {
    name = "phone";
}

bool TPhoneCallScreen::CorrectOpening() {
    // Cleared first so a second call does not keep the candidates of the last one.
    AvailableCalls.clear();
    if (PhoneDirectory && PhoneDirectory->DialogMap)
        AvailableCalls =
            QualifyingPages(*PhoneDirectory->DialogMap, CurrentEntryContext(), TEntryRules::Phone);
    for (const auto& call : AvailableCalls)
        DialogLog.Write(TResourceName::BareName(call->dif_addy) +
                        " was added to the opening list.");
    if (AvailableCalls.empty()) {
        DialogLog.Write("No opening chosen.");
        return false;
    }
    // The clock reseed comes just before the draw. For example, with three qualifying calls the
    // index is drawn from Rand(0, 2).
    ReseedFromClock();
    const auto& call = AvailableCalls[static_cast<size_t>(
        platform::Rand(0, static_cast<int>(AvailableCalls.size()) - 1))];
    // Only the bare name is kept; DumpState reports it as "call".
    call_ = TResourceName::BareName(call->dif_addy);
    return BeginConversation(call);
}

int TPhoneCallScreen::Load() {
    ImageLoad("BACKGROUNDS_PHONE_SCREEN.jpg", 0);
    backgroundname = "BACKGROUNDS_PHONE_SCREEN.jpg";
    constartx = 230;
    selstartx = 260;
    lineat = 0;
    bgr = bgg = bgb = 255;
    OrigMusicVolume = ChosenMusicVolume;
    call_.clear();
    // entered_ also guards Kill, so reward and time passing happen only for a call that began.
    entered_ = CorrectOpening();
    if (!entered_) {
        // The main screen rings only when a call qualifies; should none
        // qualify by now, she puts the phone down and no time passes.
        DialogLog.Write("no valid dialog file.");
        df = nullptr;
        LeaveTo(FindScreen("main"), false);
    }
    // Turns after the first use the night overlay. If the bank lacks the image, no overlay object
    // is made.
    const bool night = GameTime && GameTime->onturn > 1;
    auto overlay = ImageBank.Find(night ? "background_overlay_night" : "background_overlay_day");
    background_overlay =
        overlay ? TGameObject::Create(overlay, ScreenWidth / 2.0f, ScreenHeight / 2.0f) : nullptr;
    Game->MusicStop();
    // The call's music was read once when play began; it is switched in
    // rather than read again for every call.
    if (const auto it = MusicTracks.find("GETTING_BUSY"); it != MusicTracks.end() && it->second)
        Game->MusicSet(it->second, "GETTING_BUSY.ogg", 1);
    else if (ResourceExists(Game->MusicPath + "GETTING_BUSY.ogg"))
        Game->MusicLoad("GETTING_BUSY.ogg", 1);
    return 0;
}

int TPhoneCallScreen::Start() {
    TDialogScreen::Start();
    // The fade-in of the start would cancel the way out of a call that was
    // not found.
    if (!entered_) LeaveTo(FindScreen("main"), false);
    return 0;
}

void TPhoneCallScreen::ShowCommissionDisplay() {
    // The list is read afresh each time it opens.
    tasklist_ = TActionDialog::CreateTaskListActionDialog(1);
    tasklist_->LoadTaskList();
    OpenModal(tasklist_, [this](int result) {
        // Cleared in the close callback, so ActiveCommissionDisplay turns false as soon as the
        // list closes, whatever the result.
        tasklist_ = nullptr;
        if (result != ACTION_QUIT_JOB) return;
        DialogYesNo = MakeDialogYesNo("Do you want to quit this job?");
        OpenModal(
            DialogYesNo,
            [this](int answer) {
                DialogYesNo.reset();
                if (answer != 1) return;
                // The penalty is given before the task is removed. Any answer but 1 leaves the job
                // untouched.
                MainScreen.GiveFailurePenalty();
                MainScreen.RemoveAbandonedTask();
                // Back to the call: option 3 opens the list again, read afresh.
            },
            ModalShows::Alone);
    });
}

bool TPhoneCallScreen::ActiveCommissionDisplay() const {
    return tasklist_ != nullptr;
}

int TPhoneCallScreen::Logic() {
    // Escape asks to leave. On confirming, the chosen music volume is restored before going to the
    // title.
    AskExitToTitleOnEscape(DialogYesNo, [this] {
        Game->MusicSetVolume(ChosenMusicVolume, 1);
        LeaveTo(FindScreen("title"), false);
    });
    return TGameScreen::Logic();
}

int TPhoneCallScreen::Kill() {
    if (entered_) {
        // Reset before the effects, so a second Kill applies nothing again.
        entered_ = false;
        GiveReward();
        CreateOfferedTaskLists();
        // Health and mood are recalculated after the call's turns pass, so they see the new time.
        PhoneCallTurns(turnspassed);
        Player->CalculateHealth();
        Player->CalculateMood(0);
    }
    // These are cleared whether or not a call was entered.
    AvailableCalls.clear();
    tasklist_ = nullptr;
    DialogYesNo.reset();
    return TDialogScreen::Kill();
}

nlohmann::json TPhoneCallScreen::DumpState() {
    nlohmann::json j = TDialogScreen::DumpState();
    nlohmann::json calls = nlohmann::json::array();
    for (const auto& c : AvailableCalls) calls.push_back(TResourceName::BareName(c->dif_addy));
    j["calls"] = calls;
    j["call"] = call_;
    j["tasklist"] = tasklist_ != nullptr;
    return j;
}
