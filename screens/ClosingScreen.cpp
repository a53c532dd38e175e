#include "ClosingScreen.h"

#include "GameDialogs.h"
#include "GameMusic.h"
#include "GameScreens.h"
#include "TitleScreen.h"

#include "DebugLog.h"
#include "DialogYesNo.h"
#include "Game.h"
#include "GameObject.h"
#include "GameImage.h"
#include "Input.h"
#include "Loaders.h"

#include "DifFile.h"

#include "Endings.h"
#include "SimLog.h"

#include <nlohmann/json.hpp>

namespace {

constexpr int kEscapeKey = 27;
// Where the ending's pictures stand: the left edge and the middle height
// of the picture (the text takes the right half).
constexpr float kPictureX = 75, kPictureMidY = 290;
constexpr const char* kEndingMusic = "INTIMATE-WALK";

// Puts a picture with its left edge at kPictureX and its middle at
// kPictureMidY, whichever handle its image has.
void StandOnTheLeft(const std::shared_ptr<TGameObject>& picture) {
    if (!picture) return;
    const auto& image = picture->image;
    const bool mid = image && image->midhandled;
    const float w = image ? static_cast<float>(image->Width()) : 0;
    const float h = image ? static_cast<float>(image->Height()) : 0;
    picture->x = mid ? kPictureX + w / 2 : kPictureX;
    picture->y = mid ? kPictureMidY : kPictureMidY - h / 2;
}

} // namespace

TClosingScreen::TClosingScreen() {
    name = "closing";
}

void TClosingScreen::SetEnding(const std::string& pageName, std::shared_ptr<TDIF_File> page) {
    endingname_ = pageName;
    endingpage_ = std::move(page);
}

int TClosingScreen::Load() {
    Game->MusicSetVolume(ChosenMusicVolume, 0);
    constartx = 405;
    selstartx = 435;
    lineat = 0;
    bgr = bgg = bgb = 255;
    OrigMusicVolume = ChosenMusicVolume;
    letmusicplay = 0;
    leaveAtStart_ = nullptr;
    // Only the page the ending choice loaded is played; a missing one leads
    // on to the end-of-game options rather than replaying an old page.
    auto page = std::move(endingpage_);
    endingpage_ = nullptr;
    if (!page || !BeginConversation(page)) {
        DialogLog.Write("TClosingScreen.Load(): no ending page" +
                        (endingname_.empty() ? std::string() : " '" + endingname_ + "'") +
                        ": on to the end-of-game options.");
        leaveAtStart_ = FindScreen("endsave");
        return 0;
    }
    StandOnTheLeft(speaker);
    StandOnTheLeft(avatar);
    return 0;
}

int TClosingScreen::Start() {
    Game->MusicStop();
    if (auto it = MusicTracks.find(kEndingMusic); it != MusicTracks.end() && it->second)
        Game->MusicSet(it->second, std::string(kEndingMusic) + ".ogg", 1);
    else
        Game->MusicLoad(std::string(kEndingMusic) + ".ogg", 1);
    // The dialog's start plays the ending's music.
    TDialogScreen::Start();
    Game->IgnoreEscapeKey = 1;
    Game->SetDriver(1);
    if (leaveAtStart_) {
        // Nothing to play: the fade-in is cut short so the fade-out can run.
        Game->GameFade.Finish();
        LeaveTo(leaveAtStart_, true);
    }
    return 0;
}

void TClosingScreen::AskExitToTitle() {
    Game->MusicSetVolume(ChosenMusicVolume, 0);
    OpenModal(MakeDialogYesNo("Exit to Title Screen?"), [this](int result) {
        if (result != 1) return;
        // The end-of-game options still follow: the ended game is not left
        // behind undecided.
        LeaveTo(FindScreen("endsave"), false);
        if (!Game->Music) Game->MusicOn();
        Game->MusicSetVolume(ChosenMusicVolume, 0);
    });
}

int TClosingScreen::MainLogic() {
    if (!Game->GameFade.Active && KeyHit(kEscapeKey)) {
        AskExitToTitle();
        return 0;
    }
    TDialogScreen::MainLogic();
    StandOnTheLeft(speaker);
    StandOnTheLeft(avatar);
    return 0;
}

TScreen* TClosingScreen::EndDestination(bool) {
    // The money is still at the winning amount: back on the main screen the
    // victory would run again. Every end of the ending leads on.
    return FindScreen("endsave");
}

int TClosingScreen::Kill() {
    TitleScreen.donotresetmusic = 0;
    leaveAtStart_ = nullptr;
    endingpage_ = nullptr;
    TDialogScreen::Kill();
    // The ending's music ends with it, and the volume the player chose comes
    // back (a click that ends the conversation turns it down to nothing).
    Game->MusicStop();
    Game->MusicSetVolume(ChosenMusicVolume, 1);
    return 0;
}

nlohmann::json TClosingScreen::DumpState() {
    nlohmann::json j = TDialogScreen::DumpState();
    j["ending"] = endingname_;
    return j;
}

TScreen* ChooseGameEnding() {
    const std::string page = ChooseEnding();
    if (page.empty()) {
        SimLog.Write("No ending applies: on to the end-of-game options.");
        ClosingScreen.SetEnding("", nullptr);
        return FindScreen("endsave");
    }
    auto loaded = TDIF_File::LoadDifFile(page);
    ClosingScreen.SetEnding(page, loaded);
    if (!loaded) {
        SimLog.Write("The ending page " + page + " is missing: on to the end-of-game options.");
        return FindScreen("endsave");
    }
    return &ClosingScreen;
}
