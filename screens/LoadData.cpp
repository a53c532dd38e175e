#include "LoadData.h"

#include "Button.h"
#include "Game.h"
#include "DialogDirectory.h"
#include "ImageBank.h"
#include "ItmFile.h"
#include "TaskFile.h"
#include "SoundBank.h"
#include "LoadingScreen.h"
#include "Loaders.h"
#include "platform/Display.h"

#include <vector>

namespace {

// One picture of the bank: its file (without extension unless it carries
// its own), the bank key ("" for the file's name) and its handle.
struct BankPicture {
    const char* file;
    const char* key;
    int midHandle;
};

// A frame strip of the bank: frame size and count, always centred.
struct BankStrip {
    const char* file;
    int frameW, frameH, count;
};

// The groups of the bank, in loading order; the bar moves once before the
// first group and once after each.
// FIXME: the groups hold the pictures the pack provides so far; the full
// table of the game's pictures arrives with the complete pack.
const std::vector<std::vector<BankPicture>>& PictureGroups() {
    static const std::vector<std::vector<BankPicture>> groups(28);
    return groups;
}

const std::vector<BankStrip>& Strips() {
    static const std::vector<BankStrip> strips = {
        {"letters_44x54x28", 44, 54, 28},
        // Named 32 x 180 but cut into frames 180 wide and 32 high.
        {"write_counter_32x180x6", 180, 32, 6},
    };
    return strips;
}

// The group that ends with the frame strips.
constexpr size_t kStripGroup = 27;

void MoveBar() {
    Game->MoveBar();
}

} // namespace

void LoadImages() {
    Game->MoveBar();
    const auto& groups = PictureGroups();
    for (size_t g = 0; g < groups.size(); ++g) {
        for (const auto& p : groups[g]) ImageBank.Load(p.file, p.key, -1, p.midHandle);
        if (g == kStripGroup) {
            for (const auto& s : Strips()) {
                ImageBank.LoadAnim(s.file, s.frameW, s.frameH, 0, s.count, -1, 1);
            }
        }
        Game->MoveBar();
    }
    // FIXME: the card game's pictures (three steps) and the signed-in
    // profile's pointer come with the mini-games and the profiles.
    for (int step = 0; step < 3; ++step) Game->MoveBar();
    Game->Mouse.Load(PointerNames[0]);
}

void LoadData(TScreen* destination) {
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
    loading.Destination = destination;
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

    // FIXME: the player (41), the title screen (42) and the offered task
    // lists (43-45) come with their modules.
    for (int step = 41; step <= 45; ++step) Game->MoveBar();
    LoadDialogDirectories(MoveBar); // 46-50

    Game->CurrentTScreen = &loading;
    AutoMidHandle = 1;
    platform::Cls();
    platform::Flip(FlipSync);
    if (!platform::WindowActive()) Game->SuspendedEvent = 1;
    Game->MoveBar(); // 51: the bar is complete
    platform::ShowSystemPointer(false);
}
