/*
 * Runs the title screen of the game. Load builds the menu and picks up or restarts the title
 * music; on the first screen of the run it also signs in a saved player or prepares the first-run
 * name prompt. Start then opens that prompt, or shows the welcome line, and loads the signed-in
 * profile. Each frame, Logic handles Escape and the fade to black before the base logic calls
 * MainLogic. MainLogic answers menu clicks by opening the player manager or the quit question,
 * leaving for a menu screen, or starting play. Dialogs live in pointers that their close callbacks
 * reset, and DrawScreen and Logic test those pointers to choose what to draw and which keys to
 * take.
 */
#include "TitleScreen.h"

#include "EffectSounds.h"
#include "Button.h"
#include "Color.h"
#include "DialogOK.h"
#include "DialogTextInput.h"
#include "DialogYesNo.h"
#include "ErrorReport.h"
#include "Fonts.h"
#include "Game.h"
#include "GameDialogs.h"
#include "GameImage.h"
#include "GameMusic.h"
#include "GameScreens.h"
#include "GameSound.h"
#include "GameTime.h"
#include "Input.h"
#include "Label.h"
#include "ListBox.h"
#include "Loaders.h"
#include "LoadingScreen.h"
#include "Menu.h"
#include "Player.h"
#include "PlayerManager.h"
#include "Profile.h"
#include "Shadow.h"
#include "SimLog.h"
#include "TaskOffers.h"
#include "TextInput.h"
#include "platform/Display.h"
#include "platform/Files.h"

#include <nlohmann/json.hpp>

namespace {

const char* const kQuitQuestion = "Are You Sure You Want to Quit?";
const char* const kTitleMusic = "Title01.ogg";
// The tracks the first screens of play need, loaded when play first begins.
const char* const kSoundtrack[] = {"GETTING_BUSY", "INTIMATE-WALK", "DAYBREAK", "apartment"};

// A name that cannot be a profile name, or that names an existing player,
// is refused with a message before the prompt closes.
int CheckFirstName(const std::string& name, std::string& message) {
    // Checked first, so an empty or unusable name gets the "enter a name" message rather than the
    // duplicate one. The checker returns -1 with a message to refuse a name and 0 to accept it.
    if (!IsValidProfileName(name)) {
        message = "Please enter a name.";
        return -1;
    }
    // A non-empty result means a profile with this name already exists in the profile folder.
    if (!FindProfileName(Game->ProfilePath, name).empty()) {
        message = "There is already a player with that name!";
        return -1;
    }
    return 0;
}

// Latin-1 text as UTF-8 for the dump.
std::string Utf8(const std::string& latin1) {
    std::string out;
    // Bytes below 0x80 are copied as they are. Any higher byte becomes a two-byte sequence: for
    // example, 0xE9 gives 0xC0|(0xE9>>6) = 0xC3 and then 0x80|(0xE9&0x3F) = 0xA9.
    for (unsigned char c : latin1) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace

TTitleScreen::TTitleScreen() {
    name = "title";
}

int TTitleScreen::Load() {
    // The screen was loaded already, during the loading sequence.
    if (Game->CurrentTScreen && Game->CurrentTScreen == Game->LoadingScreen.get()) return 0;
    // True only when no screen has been current yet, which is the first screen shown since the
    // program started.
    const bool firstTime = Game->CurrentTScreen == nullptr;
    // RestartMusic is remembered until Start, which turns the music on and plays it when this is
    // set.
    if (firstTime || Game->CurrentTScreen == FindScreen("main") || donotresetmusic == 0) {
        RestartMusic = 1;
        ChosenMusicVolume = Game->MusicVolume;
    }
    // The donotresetmusic flag is used once: it overrides the line above and is then cleared. For
    // example, coming back from "main" with donotresetmusic at 1 first sets RestartMusic to 1,
    // then back to 0.
    if (donotresetmusic == 1) {
        RestartMusic = 0;
        donotresetmusic = 0;
    }
    name = "title";
    // On later visits the pointer is hidden and the loading picture is drawn while the images
    // load.
    if (!firstTime) {
        Game->Mouse.Off();
        Game->LoadingScreen->DrawLoading(1);
    }
    if (RestartMusic) {
        Game->MusicStop();
        // A fresh channel is taken after the old music stops and before the title track loads into
        // it.
        Game->MusicChannel = platform::AllocChannel();
        Game->MusicLoad(kTitleMusic, 1);
    }
    Image = LoadGameImageOrStop(Game->ImagePath + "title.jpg", 2, 1);

    // The menu is built anew on each Load, so its buttons and sounds never carry over from an
    // earlier visit.
    Menu = TMenu::Create("", "buttonclick", 0, 0, 10);
    Menu->SetShadow(1, 3, 3, 0.4f);
    const auto hover = EffectSound("message_10");
    const auto click = EffectSound("buttonclick");
    const auto bell = EffectSound("bell_positive_25");
    struct Entry {
        const char* key;
        const char* picture;
        float x, y;
        // A reference to one of the three local sounds above; it stays valid only while Load runs,
        // which is enough for the loop below to copy it into the buttons.
        const std::shared_ptr<TGameSound>& sound;
    };
    const Entry entries[] = {
        {"changeplayer", "changeplayer", 510, 132, click},
        {"playgame", "playgame", 530, 296, bell},
        {"options", "options", 530, 326, click},
        {"gallery", "instructions", 530, 356, click},
        {"exitgame", "exitgame", 530, 386, click},
    };
    for (const auto& e : entries) {
        const std::string picture = e.picture;
        // The key is what MainLogic passes to Clicked, and the hover picture is the picture's name
        // plus "MO". Note that the "gallery" key uses the "instructions" pictures.
        auto b = Menu->AddNew(picture, picture + "MO", e.key, 0, 0, 1);
        b->SetPosition(e.x, e.y);
        b->SoundMouseOver = hover;
        b->SoundClick = e.sound;
    }
    // Enter or Space plays.
    Menu->FindButton("playgame")->OKButton = 1;

    // FadeMusic stays 1 from here until the volume is set below.
    Game->FadeMusic = 1;
    Precache();
    // Cleared so that StartGame loads the profile again, unless the name prompt or the player
    // manager marks it loaded first.
    profileloaded = 0;
    // Only on the first visit; later visits keep whoever is already in CurrentProfile.
    if (firstTime) PromptForName();
    // Full opacity, which undoes any fade to black left over from an earlier press of "play".
    blackalpha = 1.0f;

    if (!Game->Music) Game->MusicOn();
    // Back from a screen that kept the music, the title's own track is
    // loaded again when nothing plays.
    if (!RestartMusic && !(Game->MusicChannel && Game->MusicChannel->Playing())) {
        Game->MusicLoad(kTitleMusic, 1);
    }
    Game->FadeMusic = 0;
    // ChosenMusicVolume comes from Game->MusicVolume, read at the top of this method or in Kill.
    Game->MusicSetVolume(ChosenMusicVolume, 1);
    if (!Game->Mouse.Active) Game->Mouse.On();
    SimLog.Write("Cleared TTitleScreen.Load()");
    return 0;
}

int TTitleScreen::PromptForName() {
    SimLog.Write("TTitleScreen: Identified as first time user. Prompting for name.");
    // Without the profile folder, no player is signed in and no prompt is made; only the error is
    // shown.
    if (!platform::FolderExists(Game->ProfilePath)) {
        ShowError("Failed to read directory '" + Game->ProfilePath + "'", 1);
        return 0;
    }
    if (!ListProfileNames(Game->ProfilePath).empty()) {
        // The remembered player signs in, or the first one when no name is
        // remembered: never a player without a name.
        Game->ProfileName = ProfileNameToSignIn(Game->ProfileName);
        CurrentProfile = TProfile::Create(Game->ProfileName);
        return 0;
    }
    // This is reached only when there are no profiles at all. SetupPrompt makes EnterName, and
    // Start or MainLogic then opens it.
    return SetupPrompt();
}

int TTitleScreen::SetupPrompt() {
    EnterName = MakeNamePrompt();
    // The name becomes the profile's file name.
    EnterName->TextInput->MakeCharsFileNameSafe();
    // Each entry is checked by CheckFirstName before the prompt accepts it.
    EnterName->ErrorCheckFunc = CheckFirstName;
    EnterName->ErrorDialogFunc = MakeMessageBox;
    return 0;
}

int TTitleScreen::Start() {
    TGameScreen::Start();
    SimLog.Write("Beginning TTitleScreen.Start()");
    // When no prompt was made, the welcome line is shown for the signed-in player, if there is
    // one. Otherwise the first-run prompt opens and the welcome waits for NamePromptClosed.
    if (!EnterName) {
        SimLog.Write("Loading Welcome Label");
        SetupWelcome();
    } else {
        SimLog.Write("Starting EnterName TextField Dialog");
        OpenNamePrompt();
    }
    SimLog.Write("Loading last used profile, if available");
    if (CurrentProfile && !CurrentProfile->Name.empty()) {
        // A save that cannot be read is kept as it is; the loading sequence
        // has told the player already when it found it.
        if (CurrentProfile->Load() < 0 && Game->LastTScreen != Game->LoadingScreen.get()) {
            OpenModal(MakeMessageBox(CurrentProfile->LastError));
        }
        // The pointer picture follows the signed-in player's game state.
        UsePlayersPointer();
    }
    SimLog.Write("Profile Load Test complete!");
    Game->FixedRateLogic.Init();
    if (RestartMusic) {
        Game->MusicOn();
        Game->MusicPlay(1);
    }
    // This runs on every Start, so the title always has music playing, even when RestartMusic was
    // 0.
    if (!(Game->MusicChannel && Game->MusicChannel->Playing())) Game->MusicPlay(1);
    SimLog.Write(" Ending TTitleScreen.Start()");
    return 0;
}

void TTitleScreen::UsePlayersPointer() {
    // GameTime->me picks the pointer when it is below 9; with no GameTime, or any larger value,
    // index 0 is used. For example, me 4 uses PointerNames[4] and me 12 uses PointerNames[0].
    Game->Mouse.Load(PointerNames[GameTime && GameTime->me < 9 ? GameTime->me : 0]);
}

void TTitleScreen::OpenNamePrompt() {
    OpenModal(EnterName, [this](int result) { NamePromptClosed(result); });
    // Cleared after opening, so the prompt starts empty each time it opens.
    EnterName->TextInput->Reset();
}

void TTitleScreen::NamePromptClosed(int result) {
    // Read before the reset below, which drops the dialog and its text.
    const std::string typed = EnterName ? EnterName->TextInput->Text : std::string();
    EnterName.reset();
    // Only result 1 makes a profile. Any other result just closes the prompt, leaving
    // CurrentProfile empty, so a later click on "play" calls PromptForName again.
    if (result == 1) {
        SimLog.Write("EnterName.Manage() returns 1, making profile with name: " + typed);
        if (CreateProfile(typed) < 0) {
            // Refused after all (the name was taken meanwhile): ask again.
            SetupPrompt();
            OpenNamePrompt();
            return;
        }
        // Marked loaded so StartGame does not load the profile that was just created.
        profileloaded = 1;
        SimLog.Write("Cleared CreateProfile()");
        SetupWelcome();
        SimLog.Write("Cleared SetUpWelcome()");
        UsePlayersPointer();
    }
    // The menu gets one update without its sounds as the dialog closes.
    if (Menu) Menu->ManageNoSound();
}

int TTitleScreen::SetupWelcome() {
    SimLog.Write("Entered SetupWelcome()");
    // Returns 0 and makes no label while nobody is signed in, so DrawWelcome draws nothing.
    if (!CurrentProfile || CurrentProfile->Name.empty()) return 0;
    Welcome = TLabel::CreateSpecial("Welcome " + CurrentProfile->Name, 540, 105, 0, 0);
    Welcome->BitmapFont = FontMenu16;
    Welcome->Color = TColor::Create(227, 222, 210, 1.0f);
    Welcome->Shadow = TShadow::Create(1, 1, 0.6f);
    SimLog.Write("Clearing TTitleScreen.SetupWelcome(), called by TTitleScreen.Start()");
    return 1;
}

int TTitleScreen::DrawWelcome() {
    if (!Welcome) return 0;
    // The label is drawn at the fade's alpha, so it fades together with the menu.
    platform::SetAlpha(blackalpha);
    Welcome->Draw(0, 0, 1);
    return 0;
}

int TTitleScreen::ShowPlayerManager() {
    // The leading :: calls the free function of the same name, not this method.
    PlayerManager = ::ShowPlayerManager();
    // The game's own question, message and name prompt.
    PlayerManager->ErrorDialogFunc = MakeMessageBox;
    PlayerManager->DialogYesNoFunc = MakeDialogYesNo;
    // Wrapped in a lambda so the manager's one-argument call reaches MakeNamePrompt.
    PlayerManager->EnterNamePromptFunc = [](int withCancel) { return MakeNamePrompt(withCancel); };
    PlayerManager->CreateProfileFunc = CreateProfile;
    OpenModal(PlayerManager, [this](int) { PlayerManagerClosed(); });
    Game->FixedRateLogic.Init();
    return 0;
}

void TTitleScreen::PlayerManagerClosed() {
    // Whoever is signed in when the manager closes is treated as loaded. IniUpdate(1) is called,
    // and the welcome line is rebuilt for that player; it stays empty if nobody is signed in.
    profileloaded = 1;
    Game->IniUpdate(1);
    PlayerManager.reset();
    Welcome.reset();
    SetupWelcome();
    if (CurrentProfile) UsePlayersPointer();
    if (Menu) Menu->ManageNoSound();
}

void TTitleScreen::OpenQuitQuestion() {
    DialogYesNo = MakeDialogYesNo(kQuitQuestion);
    OpenModal(DialogYesNo, [this](int result) {
        DialogYesNo.reset();
        // A "yes" (result 1) hides the pointer and leaves for the exit screen. Any other answer
        // only closes the question.
        if (result == 1) {
            Game->Mouse.Off();
            LeaveTo(Game->ExitScreen.get(), true, true);
        } else if (EnterName) {
            // The first-run prompt is back on top: typing goes on.
            EnterName->TextInput->Reset();
        }
    });
}

int TTitleScreen::SetupFadeToBlack() {
    dofadetoblack = 1;
    // Alpha drops by 0.01 per unit of Delta, so with Delta at 1 per frame the fade from 1 to 0
    // takes 100 frames.
    blackdelta = -0.01f;
    SimLog.Write("blackdelta = " + std::to_string(blackdelta));
    return 0;
}

int TTitleScreen::ReverseFadeToBlack() {
    // Flipping the sign makes the same fade run back up to 1; this is used when the heroine prompt
    // is cancelled, to bring the menu back.
    blackdelta = -blackdelta;
    dofadetoblack = 1;
    return 0;
}

int TTitleScreen::ManageFadeToBlack() {
    // Clamped to the range 0 to 1, and done at either end. For example, alpha 0.005 with delta
    // -0.01 and Delta 1 gives -0.005, which is clamped to 0 and returns 1.
    blackalpha += blackdelta * Delta;
    int done = 0;
    if (blackalpha > 1.0f) {
        blackalpha = 1.0f;
        done = 1;
    } else if (blackalpha < 0.0f) {
        blackalpha = 0.0f;
        done = 1;
    }
    // The menu and the welcome label carry their own alpha, which follows the screen's fade.
    if (Menu) Menu->SetAlpha(blackalpha);
    if (Welcome && Welcome->Color) Welcome->Color->Alpha = blackalpha;
    return done;
}

int TTitleScreen::SetUpHeroineNameEntryPrompt() {
    SimLog.Write("Entering TTitleScreen.SetUpHeroineNameEntryPrompt()");
    auto background = LoadImageOrStop(Game->ImagePath + "metal400.jpg", 0);
    // A missing background is only logged; the dialog is still made with it.
    if (!background) SimLog.Write("tmpbg = null");
    // The field starts with the player's current avatarname.
    DialogHerosName = TDialogTextInput::Create("Please name the heroine.", Player->avatarname, 10,
                                               background, 400, 0, 0, 0);
    DialogHerosName->MenuCreate(1, 20);
    // An empty name is accepted: it becomes "Ellie".
    DialogHerosName->AllowNull = 1;
    DialogHerosName->Shadow = TShadow::Create(3, 3, 0.3f);
    DialogHerosName->SetupCaption(0, TColor::Create(255, 255, 255, 1.0f),
                                  TShadow::Create(1, 1, 0.6f), FontMenu18);
    DialogHerosName->SetupText(0, TColor::Create(255, 255, 255, 1.0f), nullptr, 0, FontDialog18);
    DialogHerosName->ErrorDialogFunc = MakeMessageBox;
    Game->FixedRateLogic.Init();
    SimLog.Write("Exiting TTitleScreen.SetUpHeroineNameEntryPrompt()");
    return 0;
}

void TTitleScreen::HeroinePromptClosed(int result) {
    if (result == 1) {
        // Read before the dialog is reset below.
        std::string heroine = DialogHerosName ? DialogHerosName->TextInput->Text : std::string();
        SimLog.Write("Heroine's name has been chosen. It is " + heroine);
        if (heroine.empty()) heroine = "Ellie";
        DialogHerosName.reset();
        // MainLogic opens this prompt only when seenopening is not 1, so this normally leads to
        // the opening screen.
        StartGame(Player->seenopening == 1 ? FindScreen("main") : FindScreen("opening"));
        Player->avatarname = heroine;
    } else {
        DialogHerosName.reset();
        // On cancel the fade runs back up. heroinePending_ is already false, so Logic opens no
        // prompt when that fade ends.
        ReverseFadeToBlack();
    }
}

void TTitleScreen::LoadProfileIfNeeded() {
    // Skipped when the prompt or the player manager already loaded the profile, or when nobody is
    // signed in.
    if (profileloaded || !CurrentProfile) return;
    CurrentProfile->Load();
    profileloaded = 1;
}

void TTitleScreen::StartGame(TScreen* destination) {
    LoadProfileIfNeeded();
    // The task offer lists are rebuilt before play starts.
    CreateOfferedBasicTaskList();
    CreateOfferedPremiumTaskList();
    CreateOfferedProTaskList();
    LeaveTo(destination, true);
    destination->Destination = this;
}

void TTitleScreen::LeaveForMenuScreen(TScreen* destination) {
    // Set before leaving here; StartGame sets it after calling LeaveTo.
    destination->Destination = this;
    LeaveTo(destination, false, true);
}

int TTitleScreen::Logic() {
    // Escape asks whether to quit, over the first-run name prompt as well;
    // the player manager and the heroine prompt read Escape themselves (it
    // cancels them), and an open question takes it as "No".
    if (!DialogYesNo && !PlayerManager && !DialogHerosName && !Game->GameFade.Active &&
        KeyHit(27)) {
        OpenQuitQuestion();
    }
    // When the fade to black finishes with the heroine prompt waiting, that prompt opens now; the
    // prompt is cleared on open.
    if (dofadetoblack && ManageFadeToBlack()) {
        dofadetoblack = 0;
        if (heroinePending_ && DialogHerosName) {
            heroinePending_ = false;
            OpenModal(DialogHerosName, [this](int result) { HeroinePromptClosed(result); });
            DialogHerosName->TextInput->Reset();
        }
    }
    return TGameScreen::Logic();
}

int TTitleScreen::MainLogic() {
    // Menu clicks are ignored while the screen fades to black ahead of the heroine prompt.
    if (heroinePending_) return 0;
    Menu->Manage();
    // The menu's own click state: Enter and Space click "playgame" wherever
    // the pointer is.
    if (Menu->Clicked("changeplayer")) {
        ShowPlayerManager();
    } else if (Menu->Clicked("playgame")) {
        SimLog.Write("'Play Game' has been clicked..");
        // When profiles exist, PromptForName signs one in without making a prompt, so EnterName
        // stays empty and the next click on "play" goes on to the game.
        if (!CurrentProfile) {
            PromptForName();
            if (EnterName) OpenNamePrompt();
        } else if (Player->seenopening == 1) {
            StartGame(FindScreen("main"));
        } else {
            // The prompt is built now, but Logic opens it only once the fade reaches black.
            SetUpHeroineNameEntryPrompt();
            heroinePending_ = true;
            SetupFadeToBlack();
        }
    } else if (Menu->Clicked("options")) {
        LeaveForMenuScreen(FindScreen("options"));
    } else if (Menu->Clicked("gallery")) {
        LeaveForMenuScreen(FindScreen("gallery"));
    } else if (Menu->Clicked("exitgame")) {
        OpenQuitQuestion();
    }
    return 0;
}

int TTitleScreen::DrawScreen() {
    platform::Cls();
    platform::SetBlend(platform::Blend::Alpha);
    platform::SetColor(255, 255, 255);
    // Everything that follows is drawn at the fade's alpha.
    platform::SetAlpha(blackalpha);
    // The picture is placed at 400, 300, offset by the x and y fields.
    if (Image) Image->Draw(400 + x, 300 + y);
    // The menu and the welcome line are hidden under the first-run prompt and the player manager,
    // but not under the quit question.
    if (!EnterName && !PlayerManager) {
        DrawWelcome();
        // Set again after the label is drawn, so the menu gets the fade's alpha whatever the
        // label's drawing left set.
        platform::SetAlpha(blackalpha);
        Menu->Draw(0, 0);
    }
    // Restored so that anything drawn after this screen is fully opaque.
    platform::SetAlpha(1.0f);
    return 0;
}

int TTitleScreen::Kill() {
    // Read before the base Kill runs; it decides below whether the play soundtrack is needed.
    const TScreen* destination = Game->DestinationTScreen;
    // A waiting heroine prompt and a running fade are dropped, so they never carry over to a later
    // visit.
    heroinePending_ = false;
    dofadetoblack = 0;
    TGameScreen::Kill();
    EnterName.reset();
    DialogYesNo.reset();
    DialogHerosName.reset();
    PlayerManager.reset();
    Welcome.reset();
    // The soundtrack is loaded only when leaving for "main" or "opening" and not all four tracks
    // are loaded already.
    if ((destination == FindScreen("main") || destination == FindScreen("opening")) &&
        !MusicTracksLoaded({kSoundtrack[0], kSoundtrack[1], kSoundtrack[2], kSoundtrack[3]})) {
        LoadSoundtrack();
    }
    ChosenMusicVolume = Game->MusicVolume;
    SimLog.Write("Exiting TTitleScreen.Kill()");
    return 0;
}

int TTitleScreen::LoadSoundtrack() {
    SimLog.Write("Entering TitleScreen.LoadSoundtrack()");
    // The loading picture stays up while the four tracks load.
    Game->LoadingScreen->DrawLoading(1);
    for (const char* track : kSoundtrack) LoadMusicTrack(track);
    Game->FixedRateLogic.Init();
    SimLog.Write("Exiting TitleScreen.LoadSoundTrack()");
    return 0;
}

nlohmann::json TTitleScreen::DumpState() {
    // The welcome text is converted to UTF-8 for the JSON. Each dialog is reported only as 1
    // (present) or 0 (absent).
    return {{"Welcome", Welcome ? Utf8(Welcome->Text) : ""},
            {"profileloaded", profileloaded},
            {"blackalpha", blackalpha},
            {"dofadetoblack", dofadetoblack},
            {"donotresetmusic", donotresetmusic},
            {"RestartMusic", RestartMusic},
            {"EnterName", EnterName ? 1 : 0},
            {"DialogYesNo", DialogYesNo ? 1 : 0},
            {"DialogHerosName", DialogHerosName ? 1 : 0},
            {"PlayerManager", PlayerManager ? 1 : 0}};
}
