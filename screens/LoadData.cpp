#include "LoadData.h"

#include "BankTables.h"
#include "Button.h"
#include "CardGameGraphics.h"
#include "Game.h"
#include "GameScreens.h"
#include "DialogDirectory.h"
#include "ErrorReport.h"
#include "GameTime.h"
#include "ImageBank.h"
#include "Profile.h"
#include "Replay.h"
#include "Player.h"
#include "TaskOffers.h"
#include "ItmFile.h"
#include "TaskFile.h"
#include "SoundBank.h"
#include "LoadingScreen.h"
#include "Loaders.h"
#include "platform/Display.h"
#include "platform/Store.h"

#include <algorithm>
#include <cstdio>

namespace {

void MoveBar() {
    Game->MoveBar();
}

} // namespace

void LoadImages() {
    Game->MoveBar();
    for (int g = 0; g < kBankGroups; ++g) {
        for (const auto& p : kBankPictures) {
            if (p.group == g) ImageBank.Load(p.file, p.key, -1, p.midHandle);
        }
        if (g == kBankStripGroup) {
            for (const auto& s : kBankStrips) {
                ImageBank.LoadAnim(s.file, s.frameW, s.frameH, 0, s.count, -1, 1);
            }
        }
        Game->MoveBar();
    }
    LoadCardGameGraphics(MoveBar);
    // The remembered player signs in (the first one when none is
    // remembered) and her pointer is used.
    Game->ProfileName = ProfileNameToSignIn(Game->ProfileName);
    if (!Game->ProfileName.empty()) {
        CurrentProfile = TProfile::Create(Game->ProfileName);
        if (CurrentProfile->Load() == -1) ShowError(CurrentProfile->LastError, 0);
        Game->IniUpdate(0);
        Game->Mouse.Load(PointerNames[GameTime->me < 9 ? GameTime->me : 0]);
    } else {
        Game->Mouse.Load(PointerNames[0]);
    }
}

void LoadData() {
    TScreen& title = *FindScreen("title");
    platform::ShowSystemPointer(true);
    AutoMidHandle = 1;
    platform::Cls();
    platform::Flip(FlipSync);

    TLoadingScreen& loading = *Game->LoadingScreen;
    loading.SpecialLoad("loadingscreen.jpg", "loadingbar.png", "loading.png");
    loading.LoadingBar.Centre(ScreenHeight - 85);
    loading.SetSteps(kLoadingSteps);
    loading.SetClickHereButton("clickhere", "clickhereMO", "buttonMO", "buttonclick",
                               ScreenHeight - 94);
    loading.ClickHereButton->SetShadow(1, 3, 3, 0.4f);
    loading.Draw();
    loading.Destination = &title;
    Game->MoveBar(); // 1
    AutoMidHandle = 0;

    ItemFile->itm_addy = ITM_FILE_PATH;
    ItemFile->LoadItmFile();
    Game->MoveBar();        // 2
    LoadTaskFiles(MoveBar); // 3-7
    LoadSounds();
    LoadSpeech();
    Game->MoveBar(); // 8
    LoadImages();    // steps 9-40

    Player->Init(0);
    Game->MoveBar(); // 41
    title.Load();
    Game->MoveBar(); // 42
    Game->CurrentTScreen = &loading;
    CreateOfferedBasicTaskList();
    Game->MoveBar(); // 43
    CreateOfferedPremiumTaskList();
    Game->MoveBar(); // 44
    CreateOfferedProTaskList();
    Game->MoveBar();                // 45
    LoadDialogDirectories(MoveBar); // 46-50

    Game->CurrentTScreen = &loading;
    AutoMidHandle = 1;
    platform::Cls();
    platform::Flip(FlipSync);
    if (!MachineWindowActive()) Game->SuspendedEvent = 1;
    Game->MoveBar(); // 51: the bar is complete
    platform::ShowSystemPointer(false);
    // Broken pages of the player's own content are named where the author
    // sees them, every page file and not only the entry pages loaded above:
    // a page reached later would otherwise only show as missing then. The
    // pack's own pages are whole: the pack tool writes them, and a test
    // reads every one.
    if (platform::OverlayMounted()) {
        std::vector<TBrokenDialogPage> broken = CheckDialogPages();
        for (const std::string& path : FailedDialogPages()) {
            if (std::none_of(broken.begin(), broken.end(),
                             [&](const TBrokenDialogPage& page) { return page.path == path; }))
                broken.push_back({path, "it is not there"});
        }
        for (const TBrokenDialogPage& page : broken) {
            std::fprintf(stderr, "Content file failed to load: %s: %s\n", page.path.c_str(),
                         page.reason.c_str());
        }
    }
}
