/*
 * Plays the opening conversation. Load starts the first qualifying page of the opening directory,
 * or, when none qualifies, marks the main screen to leave for. Start fades the screen and music
 * channel in and makes that leave. Escape asks before going back to the title. Kill hands the
 * music on to the main screen and resets the player's task lists.
 */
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

#include "EntryContext.h"
#include "GameTime.h"
#include "Player.h"

namespace {

constexpr int kEscapeKey = 27;

} // namespace

TOpeningScreen::TOpeningScreen() {
    name = "opening";
    // The fade-in also brings the music channel in (Start).
    FadeInOnStart = false;
}

bool TOpeningScreen::Qualifies(const TDIF_File& page) {
    return GameTime && Player &&
           EntryPageQualifies(page, CurrentEntryContext(), TEntryRules::Place);
}

int16_t TOpeningScreen::CorrectOpening() {
    // Returns 0 when the directory, its map, the game time or the player is missing, so Load logs
    // the failure and marks the main screen.
    if (!OpeningDirectory || !OpeningDirectory->DialogMap || !GameTime || !Player) return 0;
    // The map is ordered by name, character by character.
    const auto page = FirstQualifyingPage(*OpeningDirectory->DialogMap, CurrentEntryContext());
    if (!page) return 0;
    df = CopyDialog(page);
    PreviousPage = df->dif_addy;
    return 1;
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
        // Load only remembers the target; Start makes the leave once the fade has been set up.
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
    // Escape is ignored while the fade runs; in the question, only a result of 1 leaves for the
    // title, and any other answer stays.
    if (!Game->GameFade.Active && KeyHit(kEscapeKey)) {
        OpenModal(
            MakeDialogYesNo("Exit to Title Screen?"),
            [this](int result) {
                if (result == 1) LeaveTo(FindScreen("title"), false);
            },
            ModalShows::Alone);
        return 0;
    }
    return TDialogScreen::MainLogic();
}

int TOpeningScreen::Kill() {
    // The main screen keeps the music that is playing when it starts, and the chosen volume is set
    // back in case something lowered it.
    MainScreen.letmusicPlay = 1;
    Game->MusicSetVolume(ChosenMusicVolume, 1);
    Player->ResetTasks();
    Player->ResetPendingTasks();
    leaveAtStart_ = nullptr;
    return TDialogScreen::Kill();
}
