#include "OpeningScreen.h"

#include "GameDialogs.h"
#include "GameMusic.h"
#include "GameScreens.h"
#include "MainScreen.h"

#include "DebugLog.h"
#include "DialogYesNo.h"
#include "Game.h"
#include "Input.h"

#include "DialogDirectory.h"
#include "DifFile.h"

#include "GameTime.h"
#include "Player.h"

namespace {

constexpr int kEscapeKey = 27;

int32_t Statistic(const TPlayer& p, int index) {
    switch (index) {
    case 0:
        return p.technicalskill;
    case 1:
        return p.socialskill;
    case 2:
        return p.Health;
    case 3:
        return p.stress;
    case 5:
        return p.inspiration;
    case 7:
        return p.renown;
    default:
        return 0;
    }
}

// How many times the current weekday has come round.
uint16_t WeekdayInstance(const TGameTime& t) {
    const uint16_t counts[7] = {t.sunnum, t.monnum, t.tuenum, t.wednum,
                                t.thunum, t.frinum, t.satnum};
    return t.dwe < 7 ? counts[t.dwe] : 0;
}

} // namespace

TOpeningScreen::TOpeningScreen() {
    name = "opening";
    // The fade-in also brings the music channel in (Start).
    FadeInOnStart = false;
}

bool TOpeningScreen::Qualifies(const TDIF_File& page) {
    if (!GameTime || !Player) return false;
    const TGameTime& t = *GameTime;
    const TPlayer& p = *Player;
    // Time of day: 2 any time, 0 morning and afternoon, 1 night.
    if (page.reqTOD != 2 && page.reqTOD != (t.onturn == 2 ? 1 : 0)) return false;
    // Weekday: 7 any day; instance 1 means "not on that day".
    if (page.reqDOW != 7) {
        const bool sameDay = t.dwe == page.reqDOW;
        if (page.reqDOWI == 1 ? sameDay : !sameDay) return false;
    }
    if (page.reqDOWI != 0 && page.reqDOWI != 1 && WeekdayInstance(t) != page.reqDOWI) return false;
    if (page.reqYOGI != 0 && page.reqYOGI != t.year) return false;
    if (p.money < page.requirementmoney) return false;
    for (int i = 0; i < TDIF_File::SLOTS; ++i) {
        const std::string& item = page.requirementitem[i];
        if (item.empty()) continue;
        const auto held = p.Item(item);
        if (!held || !CheckValues(page.requirementitembonus[i], held->count, 0, item)) return false;
    }
    for (int i : {0, 1, 2, 3, 5, 7}) {
        const int32_t required = page.requirementstats[i];
        if (required != 0 && !CheckValues(required, Statistic(p, i), 0, "")) return false;
    }
    return true;
}

int16_t TOpeningScreen::CorrectOpening() {
    if (!OpeningDirectory || !OpeningDirectory->DialogMap) return 0;
    // The map is ordered by name, character by character.
    for (const auto& [name, page] : *OpeningDirectory->DialogMap) {
        if (page && Qualifies(*page)) {
            df = CopyDialog(page);
            PreviousPage = df->dif_addy;
            return 1;
        }
    }
    return 0;
}

int TOpeningScreen::Load() {
    ImageLoad("BACKGROUNDS_BLACK.jpg", 0);
    backgroundname = "BACKGROUNDS_BLACK.jpg";
    constartx = 230;
    selstartx = 260;
    lineat = 0;
    OrigMusicVolume = ChosenMusicVolume;
    leaveAtStart_ = nullptr;
    bgr = bgg = bgb = 255;
    LoadOpeningBlinkAnims();
    if (CorrectOpening() == 1) {
        BeginConversation(df);
    } else {
        DialogLog.Write("no valid dialog file.");
        leaveAtStart_ = FindScreen("main");
    }
    // The title's music plays on into the story.
    letmusicplay = 1;
    return 0;
}

int TOpeningScreen::Start() {
    TDialogScreen::Start();
    Game->GameFade.Init(static_cast<float>(FadeLengthDefault), 0, Game->MusicChannel, 1, 0);
    Game->IgnoreEscapeKey = 1;
    Game->SetDriver(1);
    if (leaveAtStart_) {
        // Nothing to play: the fade-in is cut short so the fade-out can run.
        Game->GameFade.Finish();
        LeaveTo(leaveAtStart_, true);
    }
    return 0;
}

int TOpeningScreen::MainLogic() {
    if (!Game->GameFade.Active && KeyHit(kEscapeKey)) {
        OpenModal(MakeDialogYesNo("Exit to Title Screen?"), [this](int result) {
            if (result == 1) LeaveTo(FindScreen("title"), false);
        });
        return 0;
    }
    return TDialogScreen::MainLogic();
}

int TOpeningScreen::Kill() {
    MainScreen.letmusicPlay = 1;
    Game->MusicSetVolume(ChosenMusicVolume, 1);
    Player->ResetTasks();
    Player->ResetPendingTasks();
    leaveAtStart_ = nullptr;
    return TDialogScreen::Kill();
}
