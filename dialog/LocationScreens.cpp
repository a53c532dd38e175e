#include "LocationScreens.h"

#include "DebugLog.h"
#include "DialogYesNo.h"
#include "Game.h"
#include "GameDialogs.h"
#include "GameImage.h"
#include "GameMusic.h"
#include "GameObject.h"
#include "GameScreens.h"
#include "ImageBank.h"
#include "Input.h"
#include "LoadingScreen.h"
#include "Loaders.h"
#include "MainScreen.h"
#include "TitleScreen.h"

#include "DialogDirectory.h"
#include "EntryPage.h"
#include "ResourceName.h"

#include "EntryContext.h"
#include "Outings.h"
#include "GameTime.h"
#include "PassTheTime.h"
#include "Player.h"

#include <nlohmann/json.hpp>

#include <algorithm>

TLocationScreen::TLocationScreen(const std::string& place, std::string background,
                                 std::vector<std::string> music, TPlaceRules rules)
    : place_(place), background_(std::move(background)), music_(std::move(music)), rules_(rules) {
    name = place;
}

TLibraryScreen::TLibraryScreen()
    : TLocationScreen("library", "BACKGROUNDS_LIBRARY.jpg", {"DANCE-RADIO-HIT", "LIBRARY"},
                      {.bonusesBeforeTurn = true, .secondFadeIn = true}) {}
std::shared_ptr<TDialogDirectory> TLibraryScreen::Directory() const {
    return LibraryDirectory;
}

TMuseumScreen::TMuseumScreen()
    : TLocationScreen("museum", "BACKGROUNDS_MUSEUM.jpg", {"MUSEUM"}, {.stopMusicForTitle = true}) {
}
std::shared_ptr<TDialogDirectory> TMuseumScreen::Directory() const {
    return MuseumDirectory;
}

TParkScreen::TParkScreen()
    : TLocationScreen("park", "BACKGROUNDS_PARK.jpg", {"PARK"}, {.secondFadeIn = true}) {}
std::shared_ptr<TDialogDirectory> TParkScreen::Directory() const {
    return ParkDirectory;
}

bool TLocationScreen::CorrectOpening() {
    entryPage_.clear();
    auto dir = Directory();
    std::shared_ptr<TDIF_File> page;
    if (dir && dir->DialogMap) page = FirstQualifyingPage(*dir->DialogMap, CurrentEntryContext());
    if (!page) {
        // No page qualifies: nothing is shown, and no page's rewards are
        // granted on leaving.
        df = nullptr;
        return false;
    }
    entryPage_ = TResourceName::BareName(page->dif_addy);
    DialogLog.Write(place_ + ": the entry page is " + entryPage_ + ".");
    return BeginConversation(page);
}

bool TLocationScreen::IndoorSoundTrackLoaded() const {
    for (const auto& track : music_) {
        const auto it = MusicTracks.find(track);
        if (it == MusicTracks.end() || !it->second) return false;
    }
    return true;
}

void TLocationScreen::LoadIndoorSoundTrack() {
    for (const auto& track : music_) LoadMusicTrack(track);
}

bool TLocationScreen::LoadMissingMusic() {
    const bool outdoor = MusicTracksLoaded({"OUTSIDE_DAY", "OUTSIDE_NIGHT"});
    const bool indoor = IndoorSoundTrackLoaded();
    if (outdoor && indoor) return false;
    // Reading music takes a moment: the loading picture shows meanwhile,
    // without the pointer, which would stand frozen on it.
    Game->Mouse.Off();
    if (!outdoor) {
        LoadOutdoorSoundtrack();
    } else if (Game->LoadingScreen) {
        Game->LoadingScreen->DrawLoading(1);
    }
    if (!indoor) LoadIndoorSoundTrack();
    return true;
}

int TLocationScreen::Load() {
    Game->MusicStop();
    const TPlaceEarnings e =
        PlaceEarnings(place_, Player->socialskill, Player->Outfit().salesbonus, Player->renown);
    venuemax = e.venuemax;
    earningscap = e.earningscap;
    earningsfloor = e.earningsfloor;
    constartx = 230;
    selstartx = 260;
    ImageLoad(background_, 0);
    backgroundname = background_;
    loadedMusic_ = LoadMissingMusic();
    // The place's own track (the last named) is the one the visit plays.
    if (!music_.empty()) {
        const auto it = MusicTracks.find(music_.back());
        if (it != MusicTracks.end() && it->second)
            Game->MusicSet(it->second, music_.back() + ".ogg", 1);
    }
    LoadPlaceBlinks();
    lineat = 0;
    OrigMusicVolume = ChosenMusicVolume;
    Game->MusicSetVolume(ChosenMusicVolume, 1);
    bgr = bgg = bgb = 255;
    loaded_ = true;
    entered_ = CorrectOpening();
    if (!entered_) {
        DialogLog.Write("no valid dialog file.");
        LeaveTo(FindScreen("main"), true);
    }
    if (loadedMusic_) Game->Mouse.On();
    const bool night = GameTime && GameTime->onturn > 1;
    auto overlay = ImageBank.Find(night ? "background_overlay_night" : "background_overlay_day");
    background_overlay =
        overlay ? TGameObject::Create(overlay, ScreenWidth / 2.0f, ScreenHeight / 2.0f) : nullptr;
    return 0;
}

int TLocationScreen::Start() {
    TDialogScreen::Start();
    // A fade-in already running is left as it is (no restart, no flash);
    // this one shows only when the first ended at once.
    if (rules_.secondFadeIn)
        Game->GameFade.Init(static_cast<float>(FadeLengthDefault), 0, nullptr, 0, 0);
    // The fade-in of the start would cancel the way out of a visit that
    // found no page.
    if (!entered_) LeaveTo(FindScreen("main"), true);
    return 0;
}

int TLocationScreen::Logic() {
    AskExitToTitleOnEscape(DialogYesNo, [this] {
        if (rules_.stopMusicForTitle) {
            // The title starts its own music again.
            TitleScreen.donotresetmusic = 0;
            Game->MusicStop();
        }
        Game->MusicSetVolume(ChosenMusicVolume, 1);
        LeaveTo(FindScreen("title"), false);
    });
    return TGameScreen::Logic();
}

int TLocationScreen::Kill() {
    if (loaded_) {
        loaded_ = false;
        // The rewards are those of the page on show; a visit that found no
        // page grants none, but the turn passes all the same.
        const bool reward = entered_ && df;
        LeavePlace(*Player, rules_.bonusesBeforeTurn, [this, reward]() {
            if (reward) GiveReward();
        });
        MainScreen.letmusicPlay = 0;
    }
    entered_ = false;
    DialogYesNo.reset();
    return TDialogScreen::Kill();
}

nlohmann::json TLocationScreen::DumpState() {
    nlohmann::json j = TDialogScreen::DumpState();
    j["place"] = place_;
    j["entryPage"] = entryPage_;
    j["loadedMusic"] = loadedMusic_;
    j["venuemax"] = venuemax;
    j["earningscap"] = earningscap;
    j["earningsfloor"] = earningsfloor;
    return j;
}
