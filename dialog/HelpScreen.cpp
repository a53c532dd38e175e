#include "HelpScreen.h"

#include "DebugLog.h"
#include "DialogYesNo.h"
#include "Game.h"
#include "GameDialogs.h"
#include "GameMusic.h"
#include "GameObject.h"
#include "GameScreens.h"
#include "ImageBank.h"
#include "Input.h"
#include "MainScreen.h"

#include "DialogDirectory.h"
#include "EntryPage.h"
#include "ResourceName.h"

#include "EntryContext.h"

#include <nlohmann/json.hpp>

THelpScreen::THelpScreen() {
    name = "help";
}

bool THelpScreen::CorrectOpening() {
    entryPage_.clear();
    std::shared_ptr<TDIF_File> page;
    if (HelpDirectory && HelpDirectory->DialogMap)
        page = FirstQualifyingPage(*HelpDirectory->DialogMap, CurrentEntryContext());
    if (!page) return false;
    entryPage_ = TResourceName::BareName(page->dif_addy);
    return BeginConversation(page);
}

int THelpScreen::Load() {
    ImageLoad("BACKGROUNDS_LIBRARY.jpg", 0);
    backgroundname = "BACKGROUNDS_LIBRARY.jpg";
    constartx = 230;
    selstartx = 260;
    lineat = 0;
    bgr = bgg = bgb = 255;
    OrigMusicVolume = ChosenMusicVolume;
    entered_ = CorrectOpening();
    if (!entered_) {
        DialogLog.Write("no valid dialog file.");
        df = nullptr;
        LeaveTo(FindScreen("main"), false);
    }
    auto overlay = ImageBank.Find("background_overlay_day");
    background_overlay =
        overlay ? TGameObject::Create(overlay, ScreenWidth / 2.0f, ScreenHeight / 2.0f) : nullptr;
    return 0;
}

int THelpScreen::Start() {
    TDialogScreen::Start();
    // A fade-in already running is left as it is (no restart, no flash);
    // this one shows only when the first ended at once.
    Game->GameFade.Init(static_cast<float>(FadeLengthDefault), 0, nullptr, 0, 0);
    // Help pages appear complete, without typing, also those it leads to.
    alwaysskipwritinganimation = 1;
    SkipWritingAnim();
    // The fade-in of the start would cancel the way out when no page was
    // found.
    if (!entered_) LeaveTo(FindScreen("main"), false);
    return 0;
}

int THelpScreen::Logic() {
    AskExitToTitleOnEscape(DialogYesNo, [this] {
        Game->MusicSetVolume(ChosenMusicVolume, 1);
        LeaveTo(FindScreen("title"), false);
    });
    return TGameScreen::Logic();
}

int THelpScreen::Kill() {
    MainScreen.letmusicPlay = 1;
    DialogYesNo.reset();
    return TDialogScreen::Kill();
}

nlohmann::json THelpScreen::DumpState() {
    nlohmann::json j = TDialogScreen::DumpState();
    j["entryPage"] = entryPage_;
    return j;
}
