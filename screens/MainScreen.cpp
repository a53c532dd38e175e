/*
 * Runs the hub screen of a turn: the scene, the money display, the stat bars and the stack of
 * boxes that can sit on top of it. Load builds everything from the game time and the Player,
 * comparing Player with the CopyPlayer snapshot to decide whether money counts up or down and
 * whether the bars move. Start then starts music and the counters, and each tick Logic handles the
 * tutorial question, then the Escape question, then MainLogic's numbered steps. MainLogic steps
 * receipts, mail, phone calls, action boxes and buttons, and sends action codes on to other
 * screens. It also runs a victory sequence once money reaches WINNING_AMOUNT, and Kill puts every
 * flag back so the next Load starts clean.
 */
#include "MainScreen.h"

#include "ActionDialog.h"
#include "AnnouncementDialog.h"
#include "Animation.h"
#include "BitmapFont.h"
#include "Button.h"
#include "ButtonShift.h"
#include "ChannelArray.h"
#include "Color.h"
#include "DialogOK.h"
#include "DialogYesNo.h"
#include "FastTally.h"
#include "Fonts.h"
#include "Game.h"
#include "GameChannel.h"
#include "GameDialogs.h"
#include "GameImage.h"
#include "GameObject.h"
#include "GameScreens.h"
#include "GameSound.h"
#include "GameTime.h"
#include "ImageBank.h"
#include "Input.h"
#include "JobListing.h"
#include "JobListingResultScreen.h"
#include "JobMail.h"
#include "Label.h"
#include "Loaders.h"
#include "MainScreenHooks.h"
#include "Menu.h"
#include "ClosingScreen.h"
#include "CraftGameScreen.h"
#include "InventoryScreen.h"
#include "MemoryMatchScreen.h"
#include "HelpScreen.h"
#include "ItineraryScreen.h"
#include "LocationScreens.h"
#include "PhoneCallScreen.h"
#include "SleepScreen.h"
#include "TitleScreen.h"
#include "WorkResultsScreen.h"
#include "WritingGameTopicScreen.h"
#include "Player.h"
#include "PlayerChanges.h"
#include "Profile.h"
#include "SaleItemList.h"
#include "Shadow.h"
#include "SimLog.h"
#include "SoundBank.h"
#include "StatBarDisplay.h"
#include "Sticker.h"
#include "TaskOffers.h"
#include "platform/Display.h"
#include "ClockSeed.h"
#include "platform/Platform.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace {

// Asked on the first visit, while Player->seenopening is 0; answering yes opens the help screen.
const char* const kTutorialQuestion = "Would you like to view the tutorial?";
// Shown in the goodnight box when the puzzle button or personal projects are chosen at night.
const char* const kNightText = "It's getting pretty late. If I'm not meeting a friend or about to "
                               "miss a deadline, I really should go to bed.";
// Shown in the same box when the shoes button is pressed with health of 45 or less.
const char* const kSickText = "I... think I might be contagious right now. I'd better stay "
                              "indoors until I feel a little better.";

// Below this tint of red the victory's darkening stops.
constexpr int32_t kVictoryShadeEnd = 156;

// The file name is joined to Game->SoundPath with no check here; whatever TGameSound::Create
// returns is passed on.
std::shared_ptr<TGameSound> SoundFromFolder(const std::string& file) {
    return TGameSound::Create(Game->SoundPath + file, 0);
}

// A null sound or a missing channel set makes this a no-op, so callers need not check either.
void PlaySound(const std::shared_ptr<TGameSound>& sound) {
    if (sound && Game->Channels) Game->Channels->PlayGameSound(sound, nullptr, 1.0f, 0);
}

// Gives null when the picture is not in the ImageBank; DrawObject and the tint loops skip null
// objects.
std::shared_ptr<TGameObject> BankObject(const std::string& name, float x, float y) {
    auto image = ImageBank.Find(name);
    return image ? TGameObject::Create(image, x, y) : nullptr;
}

void DrawObject(const std::shared_ptr<TGameObject>& object) {
    if (object) object->Draw();
}

} // namespace

TMainScreen::TMainScreen() {
    name = "main";
}

// Turn 2 is night, the same value Load maps to "Night"; with no GameTime it is day.
bool TMainScreen::Night() {
    return GameTime && GameTime->onturn == 2;
}

// Returns the x at which the text sits centred in a box of the given width starting at x0; the
// money uses x0 590 and width 85.
float TMainScreen::CenterText(const std::string& text, float x0, int width,
                              const std::shared_ptr<TBitmapFont>& font) const {
    if (!font) SimLog.Write("TMainScreen.CenterText(): both font and bmfont = Null");
    return CenterTextInWidth(text, x0, width, font);
}

// The order matters: the turn is repaired first because Night() and daytime_details read it, the
// money counter is set before its colour, and mail is collected before the phone check so a call
// can be held behind it.
int TMainScreen::Load() {
    SimLog.Write("Entering MainScreen.Load()");
    TGameTime& time = *GameTime;
    switch (time.onturn) {
    case 0:
        daytime_details = "Morning";
        break;
    case 1:
        daytime_details = "Afternoon";
        break;
    case 2:
        daytime_details = "Night";
        break;
    default:
        // Only the turn is unknown; the day and weekday are kept.
        SimLog.Write("TMainScreen.Start(): Faulty GameTime Load, Resetting GameTime.");
        time.onturn = 0;
        daytime_details = "Morning";
        break;
    }

    mirrorshadow_01 = BankObject("Shadow_Blend01", 400, 300);
    mirrorshadow_02 = BankObject("Shadow_Blend02", 400, 300);
    avatar_foreground = BankObject("main_foreground", 737, 300);
    pigbank = BankObject("main_bank", 637, 78);

    // A win stops the music and sets letmusicPlay, which keeps the turn's music from being loaded
    // below and from being played in Start; playermadeamint then drives ManageVictory.
    if (Player->money >= WINNING_AMOUNT) {
        playermadeamint = 1;
        Game->MusicStop();
        letmusicPlay = 1;
    }

    // BankBalanceHasChanged also sets runtally and doplaymoneysound, so a changed balance both
    // counts and plays the coins.
    if (BankBalanceHasChanged()) {
        moneytally = TFastTally::Create(CopyPlayer->money, Player->money, 60);
        moneystring = std::to_string(moneytally->value);
    } else {
        moneystring = std::to_string(Player->money);
    }
    moneysound = SoundFromFolder("coins_falling_01.wav");
    moneychannel.reset();
    // Centres the figure in the 85-wide box that starts at x 590.
    moneyx = CenterText(moneystring, 590, 85, FontMenu16C);
    SetMoneyDisplayColor();
    // Mood is worked out from the turn here, before Start picks the blink from it.
    Player->CalculateMood(static_cast<uint16_t>(time.onturn));

    const bool night = Night();
    background_ = TGameImage::Create(
        Game->ImagePath + (night ? "mirror_night.jpg" : "mirror_day.jpg"), -1, 1);
    if (letmusicPlay != 1) {
        Game->MusicStop();
        Game->MusicLoad(night ? "apartment.ogg" : "DAYBREAK.ogg", 1);
    }

    // On the first visit main logic is off and the question's sound is held until Logic sees the
    // fade finish.
    if (Player->seenopening == 0) {
        DialogYesNo = MakeDialogYesNo(kTutorialQuestion);
        runmainlogic = 0;
        doPlayDialogYesNoSound = 1;
    } else {
        runmainlogic = 1;
    }

    mirror_frame = BankObject(night ? "frame_night" : "frame_day", 400, 300);
    Menu = TMenu::Create("", "buttonclick", 0, 488, 0);
    LoadMainButtons();

    // After a win no letters are collected.
    if (Player->money < WINNING_AMOUNT) CheckJobApplicationsAndDeadLines();

    // The bars stay hidden until Start finds a changed stat.
    onmove = HIDE_STATBARS;
    LoadStatusBars();

    allen_sticker = TSticker::Create("allen", 3, 435, 478);
    melody_sticker = TSticker::Create("melody", 3, 507, 476);
    justin_sticker = TSticker::Create("justin", 5, 580, 478);
    dress_sticker = TSticker::Create("dress", 2, 641, 478);

    // The receipt is opened before the phone check, so a call never rings over it.
    SalesUpdate();
    LoadScreenTint();
    CheckForPhoneCalls();
    // A call waits until the mail is read.
    if (announcementdialogrunning != 0 && PhoneCallDialog) {
        // It is only made inactive; ManageMail starts it again when the mail box closes and finds
        // it inactive.
        PhoneCallDialog->Finalise();
        PhoneCallDialog->Active = 0;
    }

    // Rung when a save is confirmed in ManageQuestion.
    bellSound_ = SoundFromFolder("bell_positive_25.wav");
    // FIXME: the volume is applied without writing the settings file: a
    // rewrite on every visit would mark the settings changed, and a crash
    // would then throw the player's settings away at the next start.
    Game->MusicSetVolume(Game->MusicVolume, 0);
    SimLog.Write("Exiting TMainScreen.Load()");
    return 0;
}

// Each of the five buttons takes its picture name from a member string, its mouse-over picture
// from the same name with "_mo", its position from the table, and the menu's click sound.
void TMainScreen::LoadMainButtons() {
    const std::pair<const std::string*, std::pair<float, float>> buttons[] = {
        {&paperstring, {18, 21}},
        {&clockstring, {7, 455}},
        {&gearstring, {29, 125}},
        {&shoestring, {12, 330}},
        {&boxstring, {13, 229}}};
    for (const auto& [picture, at] : buttons) {
        auto b = Menu->AddNew(*picture, *picture + "_mo", *picture, 0, 0, 1);
        b->SetPosition(at.first, at.second);
        b->SoundClick = Menu->SoundClick;
    }
}

// The base Start runs first. The stat bars move only when PlayersStatsChange finds a stat that
// differs from the snapshot.
int TMainScreen::Start() {
    TGameScreen::Start();
    if (letmusicPlay != 1) Game->MusicPlay(1);
    if (PlayersStatsChange(0)) StartStatBarMovement();
    if (!Player->outfit) {
        // A faulty load: she is dressed again; the calendar stays as saved.
        SimLog.Write("TMainScreen.Start(): Player.outfit = Null, indicating a faulty load.");
        SimLog.Write("Wearing Work Clothes");
        Player->ChangeClothes("Work Clothes", 0);
        Player->PickBlink(Player->mood, 0);
    } else {
        Player->WearDress(Player->outfit->name);
        Player->PickBlink(Player->mood, 0);
    }
    if (moneytally) moneytally->Start();

    const TGameTime& time = *GameTime;
    // A weekday index of 7 or more gives an empty name, and MainDraw skips drawing the weekday in
    // that case.
    const std::string weekday = time.dwe < 7 ? time.dayofweek[time.dwe] : std::string();
    // Both labels are centred in DWE_Width, and the weekday is moved 3 more pixels left. Example:
    // a width of 100 and a word of 60 pixels give (100 - 60) / 2 - 3 = 17.
    DWE_Offset =
        FontMenu16B
            ? static_cast<float>((DWE_Width - FontMenu16B->StringWidth(weekday)) / 2.0 - 3.0)
            : 0.0f;
    DAYDETAILS_Offset =
        FontMenu16B ? static_cast<int32_t>(
                          (DWE_Width - FontMenu16B->StringWidth(" " + daytime_details)) / 2.0)
                    : 0;
    // A win hides the bars whatever the stat check above started.
    if (playermadeamint == 1) onmove = HIDE_STATBARS;
    for (auto& sticker : {allen_sticker, melody_sticker, justin_sticker, dress_sticker})
        if (sticker) sticker->UpdateStickerStatus();
    // Escape is left to Logic, which turns it into the exit question.
    Game->IgnoreEscapeKey = 1;
    Game->SetDriver(1);
    return 0;
}

// Three stages, each ending the tick: the tutorial question while seenopening is 0, then the exit
// question while it is open, and MainLogic otherwise.
int TMainScreen::Logic() {
    if (Player->seenopening == 0) {
        // When no question box could be made, the tutorial counts as seen and the screen runs, so
        // it never waits on a box that does not exist.
        if (!DialogYesNo) {
            Player->seenopening = 1;
            runmainlogic = 1;
            return 0;
        }
        if (!Game->Fading() && doPlayDialogYesNoSound == 1) {
            // The question's chime was held back by the prompt maker until
            // the screen has faded in.
            PlaySound(DialogYesNo->ActivateSound ? DialogYesNo->ActivateSound
                                                 : SoundFromFolder("message_28.wav"));
            DialogYesNo->Start();
            doPlayDialogYesNoSound = 0;
        }
        // Nothing is answered before the question has been started after the fade.
        if (doPlayDialogYesNoSound == 1) return 0;
        // The answer is 1 for yes, -1 for no and 0 while the box is still open; a yes leaves for
        // help with the music still playing.
        const int answer = DialogYesNo->Manage();
        if (answer == 1) {
            DialogYesNo->Kill();
            DialogYesNo.reset();
            // The hub's music plays on through the help pages.
            HelpScreen.letmusicplay = 1;
            LeaveTo(&HelpScreen, false);
            Player->seenopening = 1;
        } else if (answer == -1) {
            DialogYesNo->Kill();
            DialogYesNo.reset();
            runmainlogic = 1;
            Game->MusicSetVolume(Game->MusicVolume, 0);
            Player->seenopening = 1;
        }
        return 0;
    }
    // Key 27 (Escape) opens the question only when it is not already open; while it is open the
    // rest of the screen is frozen, and only a yes leaves for the title.
    if (!BailDialogYesNo && KeyHit(27)) BailDialogYesNo = MakeDialogYesNo("Exit to Title Screen?");
    if (BailDialogYesNo) {
        const int answer = BailDialogYesNo->Manage();
        if (answer != 0) {
            BailDialogYesNo->Kill();
            BailDialogYesNo.reset();
            if (answer == 1) LeaveTo(&TitleScreen, false);
        }
        return 0;
    }
    return MainLogic();
}

// Reports the running money count as the reason input must wait, and otherwise gives the base
// screen's reason.
std::string TMainScreen::InputWait() const {
    if (runtally == 1) return "the changed figures are still counting";
    return TGameScreen::InputWait();
}

// The receipt and mail flags are read once at the top and gate the phone, the coin sound and the
// bars for the whole tick.
int TMainScreen::MainLogic() {
    const bool receipt = receiptdialogrunning != 0 && ReceiptDialog;
    const bool mail = announcementdialogrunning != 0 && AnnouncementDialog;

    // 1.
    if (Player->avatarblink) Player->ManageAvatarBlinkCycle();

    // 2.
    for (auto* message : {&MiniGameNightError, &TravelWhileSickError}) {
        // A message box is killed and cleared as soon as its Manage returns non-zero.
        if (*message && (*message)->Manage() != 0) {
            (*message)->Kill();
            message->reset();
        }
    }

    // 3.
    if (PhoneCallDialog && PhoneCallDialog->Active && !receipt && !mail) {
        RingPhone(*PhoneCallDialog);
        if (PhoneCallDialog->Manage() != 0) {
            PhoneCallDialog->Kill();
            PhoneCallDialog.reset();
            PhoneCallScreen.Destination = this;
            LeaveTo(&PhoneCallScreen, true);
        }
    }

    // 4.
    ManageQuestion();

    // Read once for steps 5 and 6; later steps ask Game->Fading again because a step in between
    // may start a leave.
    const bool fading = Game->Fading() != 0;
    // 5.
    if (doplaymoneysound == 1 && !receipt && !mail && onmove == HIDE_STATBARS &&
        actiondialogrunning == 0 && !fading) {
        // The channel is kept so ManageVictory can wait for the coins to finish before the ending.
        if (moneysound && Game->Channels)
            moneychannel = Game->Channels->PlayGameSound(moneysound, nullptr, 1.0f, 0);
        doplaymoneysound = 0;
    }

    // 6.
    const bool phone = PhoneCallDialog && PhoneCallDialog->Active;
    // The bars animate only with nothing on top of them, no win and no fade.
    if (!receipt && !mail && !DialogYesNo && !phone && onmove != HIDE_STATBARS &&
        playermadeamint == 0 && !fading) {
        ManageStatusBarsAnimation();
    }

    // 7.
    ManageMoneyCounter();

    // 8-11.
    ManageVictory();

    // 12.
    if (ReceiptDialog && ReceiptDialog->Manage() != 0) {
        ReceiptDialog->Kill();
        ReceiptDialog.reset();
        receiptdialogrunning = 0;
    }

    // 13.
    if (Player->money >= WINNING_AMOUNT) return 0;
    // Read again because step 12 may have just closed the receipt.
    const bool receiptOpen = receiptdialogrunning != 0 && ReceiptDialog;
    const bool mailOpen = announcementdialogrunning != 0 && AnnouncementDialog;
    // Priority order: an open action box, then the mail, then the base screen logic and the
    // buttons.
    if (actiondialogrunning != 0 && ActionDialog && !Game->Fading() && onmove == HIDE_STATBARS &&
        !DialogYesNo && !MiniGameNightError && !TravelWhileSickError) {
        RunActionCode(ActionDialog->Manage());
    } else if (mailOpen && !Game->Fading()) {
        ManageMail();
    } else if (!Game->Fading() && !receiptOpen) {
        if (!DialogYesNo && !BailDialogYesNo && actiondialogrunning == 0) TScreen::Logic();
        const bool ringing = PhoneCallDialog && PhoneCallDialog->Active;
        if (!DialogYesNo && !BailDialogYesNo && !ringing) ManageButtons();
    }
    return 0;
}

// Handles the questions asked after the tutorial, which Logic handles itself. A no (-1) only
// closes the box.
void TMainScreen::ManageQuestion() {
    if (!DialogYesNo || Player->seenopening == 0) return;
    const int answer = DialogYesNo->Manage();
    if (answer == 0) return;
    SimLog.Write("Beginning YesNo Click Logic");
    DialogYesNo->Kill();
    DialogYesNo.reset();
    if (answer == 1) {
        switch (yesno_requester) {
        case SAVE_GAME: {
            PlaySound(bellSound_);
            // The bell rings either way; the line says whether the game
            // is on disk, and why not when it is not.
            const bool saved = SaveSignedInProfile() > 0;
            const std::string why =
                CurrentProfile ? CurrentProfile->LastError : std::string("no player is signed in");
            saveNotice_ = saved         ? "Game saved."
                          : why.empty() ? "The game was not saved."
                                        : "The game was not saved: " + why;
            saveNoticeUntil_ = platform::Millisecs() + (saved ? 2500 : 8000);
            break;
        }
        // The title screen gets this screen as its Destination before the leave.
        case QUIT_GAME:
            DropActionDialog();
            TitleScreen.Destination = this;
            LeaveTo(&TitleScreen, true);
            break;
        // GiveFailurePenalty snapshots the stats before it applies the penalty, so
        // PlayersStatsChange(1) sees exactly the penalty's effect and replays it on the bars.
        case QUIT_JOB:
            GiveFailurePenalty();
            RemoveAbandonedTask();
            if (PlayersStatsChange(1)) {
                LoadStatusBars();
                SetUpStatBarsStartingPositions();
                StartChangeDisplayAgain();
            }
            CreateOfferedTaskLists();
            DropActionDialog();
            // The task list that asked is gone; closing the next box must
            // not bring the task menu back.
            parentdialog = 0;
            break;
        default:
            break;
        }
    }
    SimLog.Write("Ending YesNo Logic");
}

// Rebuilds the bars, their starting scales and the meter animation, then restarts the bars and the
// money count from the snapshot.
void TMainScreen::StartChangeDisplayAgain() {
    LoadSupportBars();
    SetUpStatBarsStartingScales();
    SetUpMeterAnimation();
    StartStatBarMovement();
    SetUpMoneyTally();
}

// When the mail closes, the offered task lists are rebuilt and any figures the letters changed are
// replayed. A call held back at Load is then started.
void TMainScreen::ManageMail() {
    if (AnnouncementDialog->Manage() == 0) return;
    CreateOfferedTaskLists();
    SimLog.Write("AnnnouncementDialog.Manage() has returned true.");
    const bool changed = MailChangedFigures(*AnnouncementDialog);
    SimLog.Write("''.playeriscopied = " + std::to_string(changed ? 1 : 0));
    if (changed && PlayersStatsChange(1)) StartChangeDisplayAgain();
    AnnouncementDialog->Kill();
    AnnouncementDialog.reset();
    announcementdialogrunning = 0;
    if (PhoneCallDialog && !PhoneCallDialog->Active) PhoneCallDialog->Start();
}

// The counter steps only while the bars are hidden and no receipt or mail is open. When it
// finishes, the snapshot takes the current money, so the next check finds no change, and the
// colour starts fading to finalshade.
void TMainScreen::ManageMoneyCounter() {
    const bool receipt = receiptdialogrunning != 0 && ReceiptDialog;
    const bool mail = announcementdialogrunning != 0 && AnnouncementDialog;
    if (runtally != 1 || receipt || mail || onmove != HIDE_STATBARS) return;
    if (!moneytally) {
        runtally = 0;
        return;
    }
    const int32_t before = moneytally->value;
    if (moneytally->Manage() == 1) {
        runtally = 0;
        CopyPlayer->money = Player->money;
        SetUpMoneyFade();
    }
    // The digits change only with a step of the counter.
    if (moneytally->value != before || moneystring.empty()) {
        moneystring = std::to_string(moneytally->value);
        RecentreMoney(FontMenu16);
    }
}

void TMainScreen::RecentreMoney(const std::shared_ptr<TBitmapFont>& font) {
    moneyx = CenterText(moneystring, 590, 85, font);
}

// Steps 8 to 11 of MainLogic, in order: the money fade and the victory start, the ending, the
// money pulse and the darkening.
void TMainScreen::ManageVictory() {
    // 8.
    if (runmoneyfade == 1) {
        ManageMoneyFade();
        // The victory starts once, after the coloured money has begun its fade. Rates are per
        // second scaled by Delta: at 60 ticks a second growd is about 0.0217 and shadedelta about
        // 1.67.
        if (playermadeamint == 1 && runvictoryanim == 0 && !SpeechVictory) {
            runvictoryanim = 1;
            runmoneyscale = 1;
            const float framerate = std::max(1.0f, Game->FixedRateLogic.Framerate);
            growd = 1.3f / framerate;
            shrinkd = -growd;
            moneyd = growd;
            shadedelta = 100.0f / framerate;
            shadelevel = static_cast<float>(bgr);
            // The extension is switched to .ogg only for this lookup and set back to .wav for
            // every later lookup.
            SoundBank.Ext = ".ogg";
            SpeechVictory = SoundBank.Find("Win");
            SoundBank.Ext = ".wav";
            Game->SpeechPlay(SpeechVictory, 1);
            moneyr = moneyg = moneyb = 77;
            SimLog.Write("starting victory animation, shadedelta = " + std::to_string(shadedelta));
        }
    }

    // 9.
    if (playermadeamint == 1 && !Game->Fading()) {
        bool end = false;
        if (SpeechVictory) {
            end = !(Game->SpeechChannel && Game->SpeechChannel->Playing());
            if (end) ClosingScreen.Destination = this;
        } else {
            const bool coins = moneychannel && moneychannel->Playing();
            end = !coins && runtally == 0 && runmoneyfade == 0;
        }
        if (end) {
            LeaveTo(ChooseGameEnding(), true);
            playermadeamint = 0;
            SpeechVictory.reset();
        }
    }

    // 10.
    if (runmoneyscale == 1) {
        // The money size swings between 1.0 and 1.3, and the offsets keep it centred on its
        // middle: a 60-pixel figure at 1.3 gets 30 - 39 = -9.
        moneyscale += moneyd * Delta;
        if (moneyscale >= 1.3f) {
            moneyscale = 1.3f;
            moneyd = shrinkd;
        } else if (moneyscale <= 1.0f) {
            moneyscale = 1.0f;
            moneyd = growd;
        }
        const double w = FontMenu16C ? FontMenu16C->StringWidth(moneystring) : 0;
        const double h = FontMenu16C ? FontMenu16C->StringHeight(moneystring) : 0;
        moneyoffsetX = static_cast<float>(w / 2 - (w / 2) * moneyscale);
        moneyoffsetY = static_cast<float>(h / 2 - (h / 2) * moneyscale);
    }

    // 11. The tint keeps its fraction, so a step of less than one a tick
    // still darkens: 100 levels a second whatever the tick rate.
    if (runvictoryanim == 1) {
        // Starting from the day tint of 255 at 100 levels a second, the level passes below 156
        // after about one second, and the darkening stops there.
        shadelevel -= shadedelta * Delta;
        bgr = bgg = bgb = std::max(0, static_cast<int32_t>(shadelevel));
        UpdateScreenTint();
        if (bgr < kVictoryShadeEnd) runvictoryanim = 0;
    }
}

void TMainScreen::ManageButtons() {
    const std::string& clicked = MenuClick();
    if (!clicked.empty()) PressButton(clicked);
}

// Nothing is pressed after a win, during a count or with an action box open. The puzzle is checked
// before the message test, so it can replace an open message; every other button is ignored while
// one is open.
void TMainScreen::PressButton(const std::string& clicked) {
    if (Player->money >= WINNING_AMOUNT || playermadeamint == 1 || runtally == 1 ||
        actiondialogrunning != 0)
        return;
    const bool message = MiniGameNightError || TravelWhileSickError;
    if (clicked == "MAIN_PUZZLE") {
        if (Night()) {
            LoadNightErrorMessage();
        } else {
            parentdialog = 0;
            OpenActionDialog(TActionDialog::CreateMiniGameOptionActionDialog());
        }
        return;
    }
    if (message) return;
    if (clicked == "MAIN_CLOCK") {
        parentdialog = 0;
        OpenActionDialog(TActionDialog::CreateRestOptionActionDialog(
            "box_sleep", "button_sleep", "button_save", "button_quitgame"));
    } else if (clicked == "MAIN_GEAR") {
        SimLog.Write("Gear Button Clicked!");
        CopyPlayerStats();
        OpenActionDialog(TActionDialog::CreateTaskOptionActionDialog());
        SimLog.Write("Cleared Gear Button Logic!");
    } else if (clicked == "MAIN_SHOES") {
        const int32_t health = Player->Health;
        // At 45 or below no box opens, only the sick message.
        if (health <= 45) {
            SimLog.Write("Hero's too sick to travel. Notifying player.");
            CreateSickMessageWindow();
            return;
        }
        parentdialog = 0;
        // 76 and up and 46 to 74 have their boxes; 75 alone falls through
        // to the third picture.
        const char* picture = health >= 76                     ? "box_shoes01"
                              : (health >= 46 && health <= 74) ? "box_shoes02"
                                                               : "box_shoes03";
        auto d = TActionDialog::Create(picture, "button_outside", "", "", 0, "");
        d->Kind = "outing";
        OpenActionDialog(d);
    } else if (clicked == "MAIN_BOX") {
        InventoryScreen.Destination = this;
        LeaveTo(&InventoryScreen, false);
    }
}

// A different earlier box is killed first. Start is called only when the box is not already among
// OpenDialogs, so reopening never starts it twice. Opening any box ends the money count and the
// bars.
void TMainScreen::OpenActionDialog(std::shared_ptr<TActionDialog> dialog) {
    if (ActionDialog && ActionDialog != dialog) ActionDialog->Kill();
    ActionDialog = std::move(dialog);
    if (!ActionDialog) return;
    if (std::find(OpenDialogs.begin(), OpenDialogs.end(), ActionDialog.get()) == OpenDialogs.end())
        ActionDialog->Start();
    actiondialogrunning = 1;
    CancelStatDisplay();
}

// Clears the running flag with the box, so MainLogic stops handing it ticks.
void TMainScreen::DropActionDialog() {
    if (ActionDialog) ActionDialog->Kill();
    ActionDialog.reset();
    actiondialogrunning = 0;
}

// Every leave through here kills the open action box first.
void TMainScreen::GoTo(TScreen& screen, bool withMusic) {
    DropActionDialog();
    LeaveTo(&screen, withMusic);
}

// Takes the code returned by the action box. Leaves go through GoTo; the save, quit-job and
// quit-game codes only open a question and record who asked, and ManageQuestion acts on the
// answer.
void TMainScreen::RunActionCode(int code) {
    switch (code) {
    case ACTION_ITINERARY:
        SimLog.Write("Approaching Itinerary Screen Prep Sequence...");
        ItineraryScreen.Destination = this;
        GoTo(ItineraryScreen, false);
        SimLog.Write("Going to Itinerary Screen...");
        break;
    case ACTION_MEMORY_MATCH:
        MemoryMatchScreen.Destination = this;
        GoTo(MemoryMatchScreen, true);
        break;
    case ACTION_CRAFT_GAME:
        CraftGameScreen.Destination = this;
        GoTo(CraftGameScreen, true);
        break;
    case ACTION_WRITING_GAME:
        // The stats snapshot is taken here, before the leave.
        DropActionDialog();
        CopyPlayerStats();
        GoTo(WritingGameTopicScreen, true);
        break;
    case ACTION_SLEEP:
        GoTo(SleepScreen, false);
        break;
    case ACTION_SAVE:
        DialogYesNo = MakeDialogYesNo("Are you sure you want to save?");
        yesno_requester = SAVE_GAME;
        break;
    case ACTION_CLOSE:
        CloseActionDialog();
        break;
    case ACTION_JOB_LISTING:
        OpenActionDialog(TActionDialog::CreateJobListingActionDialog());
        break;
    case ACTION_TASK_LIST:
        OpenActionDialog(TActionDialog::CreateTaskListActionDialog(0));
        break;
    case ACTION_PERSONAL_PROJECTS:
        if (Night())
            LoadNightErrorMessage();
        else
            OpenActionDialog(TActionDialog::CreatePersonalProjectActionDialog());
        break;
    case ACTION_JOB_RESULT:
        SimLog.Write("Should be going to JobListingResultsScreen.");
        GoTo(JobListingResultScreen, false);
        break;
    case ACTION_WORK_RESULTS:
        GoTo(WorkResultsScreen, false);
        break;
    case ACTION_QUIT_JOB:
        DialogYesNo = MakeDialogYesNo("Do you want to quit this job?");
        yesno_requester = QUIT_JOB;
        break;
    case ACTION_QUIT_GAME:
        DialogYesNo = MakeDialogYesNo("Are you sure you want to quit?");
        yesno_requester = QUIT_GAME;
        break;
    default:
        break;
    }
}

// parentdialog 1 means the closing box was opened from the task menu, so the menu comes back;
// otherwise the money count is set up again.
void TMainScreen::CloseActionDialog() {
    SimLog.Write("Running TMainScreen.CloseActionDialog()");
    if (parentdialog == 1) {
        DropActionDialog();
        OpenActionDialog(TActionDialog::CreateTaskOptionActionDialog());
        parentdialog = 0;
    } else {
        DropActionDialog();
        SetUpMoneyTally();
    }
    SimLog.Write("Exiting TMainScreen.CloseActionDialog()");
}

// Without its picture the box is sized 400 by 300. On an 800 by 600 screen that gives x 220 and y
// 150, with the caption centred at 420, 225, a quarter of the way down.
std::shared_ptr<TDialogOK> TMainScreen::MakeGoodnightBox(const std::string& text) {
    auto picture = LoadImageOrStop(Game->ImagePath + "goodnight_box.png", 0);
    const int pw = picture ? picture->Width() : 400;
    const int ph = picture ? picture->Height() : 300;
    auto d = TDialogOK::Create(text, picture, 0, 0, 0);
    d->Centre = 0;
    d->DrawHighlight = 0;
    d->x = (ScreenWidth - pw) / 2 + 20;
    d->y = (ScreenHeight - ph) / 2;
    d->FixedWidth = 1;
    d->w = pw;
    d->SetupCaption(0, TColor::Create(255, 255, 255, 1.0f), TShadow::Create(1, 1, 0.6f),
                    FontMenu18);
    d->CaptionOX = d->x + pw / 2;
    d->CaptionOY = d->y + ph / 4;
    d->Start();
    CancelStatDisplay();
    return d;
}

// Any earlier night box is killed, so there is never more than one.
void TMainScreen::LoadNightErrorMessage() {
    if (MiniGameNightError) MiniGameNightError->Kill();
    MiniGameNightError = MakeGoodnightBox(kNightText);
}

// Any earlier sick box is killed, so there is never more than one.
void TMainScreen::CreateSickMessageWindow() {
    if (TravelWhileSickError) TravelWhileSickError->Kill();
    TravelWhileSickError = MakeGoodnightBox(kSickText);
}

// The running flag only matters as zero or not zero in the checks; it stays zero when no mail box
// could be opened.
void TMainScreen::CheckJobApplicationsAndDeadLines() {
    SimLog.Write("><><><> Entering TMainScreen.CheckJobApplicationsAndDeadLines()... ><><><><");
    // The letters are collected afresh on every visit: mail left unread
    // when she went away is delivered again, once, never twice.
    if (CollectMail(*Player, GameTime->onturn) > 0) {
        SimLog.Write("TMainScreen.CheckJobApplicationsAndDeadlines(): Receiving Mail.");
        SimLog.Write("Mail received.");
        AnnouncementDialog = OpenMailDialog();
        announcementdialogrunning = AnnouncementDialog ? 6 : 0;
    }
    SimLog.Write("exiting TMainScreen.CheckJobApplicationsAndDeadLines()");
}

// Each time the countdown is due it is reseeded from the clock and set to a random turn count from
// 7 to 14; a call is made only when PhoneCallQualifies agrees.
void TMainScreen::CheckForPhoneCalls() {
    // A call is due once the countdown has run out; two day rolls between
    // visits take it below -1, and the call must still come.
    if (GameTime->turn <= -1) {
        ReseedFromClock();
        GameTime->turn = platform::Rand(7, 14);
        if (PhoneCallQualifies()) CreatePhoneDialog();
    }
}

void TMainScreen::CreatePhoneDialog() {
    PhoneCallDialog = OpenPhoneCallDialog();
}

// A receipt opens when the sale list has items or a lot sale was made.
void TMainScreen::SalesUpdate() {
    SimLog.Write("Entering TMainScreen.SalesUpdate()");
    if ((SaleList && SaleList->totalsaleitems != 0) || Player->lotsalemade == 1) {
        ReceiptDialog = OpenReceiptDialog();
        receiptdialogrunning = ReceiptDialog ? 1 : 0;
    }
    SimLog.Write("Exiting TMainScreen.SalesUpdate()");
}

void TMainScreen::ScaleExperience() {
    if (CurrentTask) ScaleQuitExperience(*CurrentTask, *Player);
}

// Calls the free function of the same name; the stats are snapshotted first so the penalty shows
// as a change.
void TMainScreen::GiveFailurePenalty() {
    SimLog.Write("Entering TMainScreen.GiveFailurePenalty()");
    CopyPlayerStats();
    if (CurrentTask) ::GiveFailurePenalty(*Player, *CurrentTask, TFailure::Quit);
}

void TMainScreen::RemoveAbandonedTask() {
    SimLog.Write("Entering TMainScreen.RemoveAbandonedTask()");
    if (CurrentTask) CurrentTask->Deactivate(TTask::CURRENT);
    SimLog.Write("Exiting TMainScreen.RemoveAbandonedTask()");
}

// Any difference from the snapshot also arms the count and the coin sound, which callers rely on.
uint8_t TMainScreen::BankBalanceHasChanged() {
    if (CopyPlayer->money == Player->money) return 0;
    runtally = 1;
    doplaymoneysound = 1;
    return 1;
}

// A loss shows red, a gain green and no change grey, all darker at night; finalshade is the grey
// every fade ends on.
void TMainScreen::SetMoneyDisplayColor() {
    SimLog.Write("Entering TMainScreen.SetMoneyDisplayColor()");
    const bool night = Night();
    if (Player->money < CopyPlayer->money) {
        moneyr = night ? 150 : 200;
        moneyg = night ? 0 : 20;
        moneyb = night ? 0 : 20;
    } else if (Player->money > CopyPlayer->money) {
        moneyr = night ? 0 : 20;
        moneyg = night ? 100 : 200;
        moneyb = night ? 0 : 20;
    } else {
        moneyr = moneyg = moneyb = night ? 57 : 77;
    }
    finalshade = night ? 57 : 77;
    SimLog.Write(std::to_string(moneyr) + ", " + std::to_string(moneyg) + ", " +
                 std::to_string(moneyb));
    SimLog.Write("Exiting TMainScreen.SetMoneyDisplayColor()");
}

void TMainScreen::SetUpMoneyTally() {
    SimLog.Write("Entered TMainScreen.SetUpMoneyTally()");
    if (!BankBalanceHasChanged()) {
        moneystring = std::to_string(Player->money);
        SimLog.Write("no change of funds");
    } else {
        // A counter left from an earlier count (one that ended at another
        // balance) would show that balance: the count is made afresh unless
        // one from the snapshot to the balance is already under way.
        if (!moneytally || moneytally->startvalue != CopyPlayer->money ||
            moneytally->endvalue != Player->money)
            moneytally = TFastTally::Create(CopyPlayer->money, Player->money, 60);
        moneystring = std::to_string(moneytally->value);
        SetMoneyDisplayColor();
        moneytally->Start();
        SimLog.Write("a change of funds is detected.");
    }
    RecentreMoney(FontMenu16);
    SimLog.Write("Exiting TMainScreen.SetUpMoneyTally()");
}

// Each component steps by +1, 0 or -1 toward finalshade. The animation is timed by the fixed logic
// tick in milliseconds, at least 1.
void TMainScreen::SetUpMoneyFade() {
    SimLog.Write("Entering TMainScreen.SetUpMoneyFade()");
    auto step = [this](uint16_t component) {
        return finalshade > component ? 1 : finalshade == component ? 0 : -1;
    };
    deltar = step(moneyr);
    deltag = step(moneyg);
    deltab = step(moneyb);
    SimLog.Write("TMainGameScreen.SetUpMoneyFade(): deltar = " + std::to_string(deltar) + ", " +
                 std::to_string(deltag) + ", " + std::to_string(deltab));
    moneyfade =
        TAnimation::Create(static_cast<int>(std::max(1.0f, Game->FixedRateLogic.MS)), 1, 0, 1);
    moneyfade->Start();
    runmoneyfade = 1;
    SimLog.Write("Exiting TMainGameScreen.SetUpMoneyFade()");
}

void TMainScreen::ManageMoneyFade() {
    if (!moneyfade) {
        runmoneyfade = 0;
        return;
    }
    if (moneyfade->Manage() != 1) return;
    // A component below the shade climbs one level each step. One above it meets the shade test at
    // once and is set to it, so a day gain goes from 20 to 77 red in 57 steps while green is set
    // at the first.
    auto move = [this](uint16_t& component, int32_t& delta) {
        component = static_cast<uint16_t>(std::max(0, component + delta));
        if (component >= finalshade) {
            component = static_cast<uint16_t>(finalshade);
            delta = 0;
        }
    };
    move(moneyr, deltar);
    move(moneyg, deltag);
    move(moneyb, deltab);
    if (moneyr == finalshade && moneyg == finalshade && moneyb == finalshade) runmoneyfade = 0;
}

// Ends a running count by showing its end value and fading the colour, then kills the bars.
void TMainScreen::CancelStatDisplay() {
    if (runtally == 1 && moneytally) {
        moneystring = std::to_string(moneytally->endvalue);
        SetUpMoneyFade();
    }
    runtally = 0;
    KillStatusBars();
}

// With refreshmoney 1 the money display, colour and mood are rebuilt. The result is 1 at the first
// of six stats that differs from the snapshot; money is not one of them.
int TMainScreen::PlayersStatsChange(uint8_t refreshmoney) {
    SimLog.Write("Entering TMainScreen.PlayersStatChange()");
    const TPlayer& p = *Player;
    const TPlayer& c = *CopyPlayer;
    if (refreshmoney == 1) {
        if (BankBalanceHasChanged()) {
            moneytally = TFastTally::Create(c.money, p.money, 60);
            moneystring = std::to_string(moneytally->value);
        } else {
            moneystring = std::to_string(p.money);
        }
        RecentreMoney(FontMenu16);
        SetMoneyDisplayColor();
        Player->CalculateMood(static_cast<uint16_t>(GameTime->onturn));
    }
    if (p.technicalskill != c.technicalskill) {
        SimLog.Write("change in tech. Exiting.");
        return 1;
    }
    if (p.socialskill != c.socialskill) {
        SimLog.Write("change in social.Exiting ");
        return 1;
    }
    if (p.Health != c.Health) {
        SimLog.Write("change in health.Exiting.");
        return 1;
    }
    if (p.stress != c.stress) {
        SimLog.Write("change in stress. Exiting.");
        return 1;
    }
    if (p.inspiration != c.inspiration) {
        SimLog.Write("change in inspire = " + std::to_string(c.inspiration - p.inspiration) +
                     ".Exiting.");
        return 1;
    }
    if (p.renown != c.renown) {
        SimLog.Write("change in renown");
        return 1;
    }
    SimLog.Write("Exiting TMainScreen.PlayersStatChange()");
    return 0;
}

// At night the objects are tinted 150 and the background tint is left as it is. shadelevel starts
// from the background tint, as the victory darkening needs.
void TMainScreen::LoadScreenTint() {
    const int tint = Night() ? 150 : 255;
    for (auto& object : {pigbank, avatar_foreground, mirror_frame}) {
        if (!object) continue;
        if (!object->Color) object->Color = TColor::Create(255, 255, 255, 1.0f);
        object->Color->Set(tint, tint, tint, 1.0f);
    }
    if (!Night()) bgr = bgg = bgb = tint;
    shadelevel = static_cast<float>(bgr);
    LoadMenuTint();
}

void TMainScreen::LoadMenuTint() {
    if (!Menu) return;
    for (auto& b : Menu->Buttons) {
        if (!b->Color) b->Color = TColor::Create(255, 255, 255, 1.0f);
        b->Color->Set(255, 255, 255, 1.0f);
    }
}

// During the victory the bank stays white while the frame, the foreground and the buttons follow
// the darkening.
void TMainScreen::UpdateScreenTint() {
    if (pigbank && pigbank->Color) pigbank->Color->Set(255, 255, 255, 1.0f);
    for (auto& object : {avatar_foreground, mirror_frame})
        if (object && object->Color) object->Color->Set(bgr, bgg, bgb, 1.0f);
    UpdateMenuTint();
}

void TMainScreen::UpdateMenuTint() {
    if (!Menu) return;
    for (auto& b : Menu->Buttons)
        if (b->Color) b->Color->Set(bgr, bgg, bgb, 1.0f);
}

int TMainScreen::Draw() {
    return MainDraw();
}

// Draws back to front: the tinted background, her figure, the shadows, the bank and stickers, the
// money, the frame, the buttons, the labels, the foreground, then the bars, dialogs and save
// notice.
int TMainScreen::MainDraw() {
    platform::SetBlend(platform::Blend::Solid);
    if (background_) {
        platform::SetColor(bgr, bgg, bgb);
        background_->Draw(400, 300);
    } else {
        platform::Cls();
    }
    platform::SetBlend(platform::Blend::Alpha);
    platform::SetColor(255, 255, 255);
    Player->Draw();
    DrawObject(mirrorshadow_01);
    DrawObject(mirrorshadow_02);
    // The stickers are drawn dim under the same rule.
    const bool dim = Night() && Player->money < WINNING_AMOUNT;
    if (pigbank) {
        // At night the bank stays grey until she has won.
        if (dim && pigbank->Color) pigbank->Color->Set(150, 150, 150, 1.0f);
        pigbank->Draw();
    }
    for (auto& sticker : {allen_sticker, melody_sticker, justin_sticker, dress_sticker})
        if (sticker) sticker->Draw(dim ? 1 : 0);

    if (FontMenu16C) {
        // The "$" text is rebuilt only when the figure has changed.
        if (moneyshown_ != moneystring) {
            moneyshown_ = moneystring;
            moneytext_ = "$" + moneystring;
        }
        platform::SetColor(moneyr, moneyg, moneyb);
        platform::SetScale(moneyscale, moneyscale);
        FontMenu16C->Draw(moneytext_, moneyx + moneyoffsetX, 96 + moneyoffsetY, 0, 0, 0, 0, 0);
        platform::SetScale(1, 1);
        platform::SetColor(255, 255, 255);
    }
    DrawObject(mirror_frame);
    if (Menu) {
        // The buttons take the scene's tint.
        for (auto& b : Menu->Buttons) {
            if (b->Color) b->Color->ApplyNoAlpha();
            // Each button's offsets are put back to zero before every draw.
            b->offx = b->offy = 0;
            b->Draw();
        }
        platform::SetColor(255, 255, 255);
    }
    if (FontMenu16B) {
        const TGameTime& time = *GameTime;
        if (time.dwe < 7)
            FontMenu16B->Draw(time.dayofweek[time.dwe], DWE_Offset, 444, 0, 0, 0, 0, 0);
        FontMenu16B->Draw(daytime_details, DAYDETAILS_Offset, 556, 0, 0, 0, 0, 0);
    }
    DrawObject(avatar_foreground);
    platform::SetBlend(platform::Blend::Alpha);
    if (onmove != HIDE_STATBARS) DrawStatusBars();
    DrawDialogs();
    if (!saveNotice_.empty() && FontMenu16B) {
        // The notice shows until its time is up; the first draw after that clears it.
        if (platform::Millisecs() < saveNoticeUntil_) {
            platform::SetColor(255, 255, 255);
            FontMenu16B->DrawAlignedWithShadow(saveNotice_, 400, 16, 1, 0, 0);
        } else {
            saveNotice_.clear();
        }
    }
    return 0;
}

// Dialogs are drawn in a fixed order, so the two questions lie on top. The phone box is hidden
// while a receipt or the mail is showing.
void TMainScreen::DrawDialogs() {
    auto draw = [](const std::shared_ptr<TDialog>& d) {
        if (!d) return;
        platform::SetBlend(platform::Blend::Alpha);
        platform::SetColor(255, 255, 255);
        d->Draw();
    };
    draw(ActionDialog);
    draw(AnnouncementDialog);
    draw(MiniGameNightError);
    draw(TravelWhileSickError);
    draw(ReceiptDialog);
    const bool receipt = receiptdialogrunning != 0 && ReceiptDialog;
    if (!receipt && !AnnouncementDialog) draw(PhoneCallDialog);
    draw(DialogYesNo);
    draw(BailDialogYesNo);
    platform::SetBlend(platform::Blend::Alpha);
    platform::SetColor(255, 255, 255);
}

// Puts every counter, tint, flag and box back to the state Load expects. The snapshot is taken
// first, so the next visit measures changes from this moment.
int TMainScreen::Kill() {
    KillStatusBars();
    onmove = HIDE_STATBARS;
    CopyPlayerStats();
    if (moneytally) moneytally->Kill();
    moneytally.reset();
    moneyfade.reset();
    runtally = 0;
    runmoneyfade = 0;
    finalshade = 0;
    bgr = bgg = bgb = 255;
    shadelevel = 255;
    moneyscale = 1.0f;
    moneyd = growd = shrinkd = 0;
    moneyoffsetX = moneyoffsetY = 0;
    runmoneyscale = 0;
    runvictoryanim = 0;
    shadedelta = 0;
    moneysound.reset();
    moneychannel.reset();
    bellSound_.reset();
    SpeechVictory.reset();
    doplaymoneysound = 0;
    play_statbar_slide_sounds = 1;
    letmusicPlay = 0;
    for (auto* sticker : {&allen_sticker, &melody_sticker, &justin_sticker, &dress_sticker}) {
        if (*sticker) (*sticker)->Kill();
        sticker->reset();
    }
    for (auto* d : {&DialogYesNo, &BailDialogYesNo}) {
        if (*d) (*d)->Kill();
        d->reset();
    }
    for (auto* d : {&MiniGameNightError, &TravelWhileSickError}) {
        if (*d) (*d)->Kill();
        d->reset();
    }
    for (auto* d : {&AnnouncementDialog, &ReceiptDialog, &PhoneCallDialog}) {
        if (*d) (*d)->Kill();
        d->reset();
    }
    announcementdialogrunning = 0;
    receiptdialogrunning = 0;
    DropActionDialog();
    // A list left open when she went to work must not bring the task menu
    // back the next time a box closes.
    parentdialog = 0;
    pigbank.reset();
    mirrorshadow_01.reset();
    mirrorshadow_02.reset();
    avatar_foreground.reset();
    mirror_frame.reset();
    background_.reset();
    return TGameScreen::Kill();
}

// Names the topmost open box in priority order, or gives an empty name when nothing is open.
std::string TMainScreen::OpenName() const {
    if (Player->seenopening == 0 && DialogYesNo) return "tutorial";
    if (BailDialogYesNo) return "exit-question";
    if (DialogYesNo) return "question";
    if (MiniGameNightError) return "night-message";
    if (TravelWhileSickError) return "sick-message";
    if (ActionDialog && actiondialogrunning) return "actiondialog";
    if (ReceiptDialog && receiptdialogrunning) return "receipt";
    if (AnnouncementDialog && announcementdialogrunning) return "mail";
    if (PhoneCallDialog && PhoneCallDialog->Active) return "phone";
    return "";
}

nlohmann::json TMainScreen::DumpState() {
    nlohmann::json j;
    j["onmove"] = onmove;
    j["statbars"] = StatBars ? StatBars->Dump() : nlohmann::json(nullptr);
    // Mail state is given only when the box really is an announcement box; otherwise it is null.
    auto* mail = dynamic_cast<TAnnouncementDialog*>(AnnouncementDialog.get());
    j["mail"] = mail ? mail->DumpState() : nlohmann::json(nullptr);
    j["runtally"] = runtally;
    j["runmoneyfade"] = runmoneyfade;
    j["moneystring"] = moneystring;
    j["moneycolor"] = {moneyr, moneyg, moneyb};
    j["moneyscale"] = moneyscale;
    j["daytime_details"] = daytime_details;
    j["runmainlogic"] = runmainlogic;
    j["yesno_requester"] = yesno_requester;
    j["savenotice"] = saveNotice_;
    j["question"] = DialogYesNo && DialogYesNo->Caption ? nlohmann::json(DialogYesNo->Caption->Text)
                                                        : nlohmann::json(nullptr);
    j["playermadeamint"] = playermadeamint;
    j["runvictoryanim"] = runvictoryanim;
    j["runmoneyscale"] = runmoneyscale;
    j["tint"] = {bgr, bgg, bgb};
    j["open"] = OpenName();
    j["parentdialog"] = parentdialog;
    j["actiondialogrunning"] = actiondialogrunning;
    j["announcementdialogrunning"] = announcementdialogrunning;
    j["receiptdialogrunning"] = receiptdialogrunning;
    j["phone"] = PhoneCallDialog ? nlohmann::json{{"Active", PhoneCallDialog->Active}}
                                 : nlohmann::json(nullptr);
    j["letmusicPlay"] = letmusicPlay;
    nlohmann::json meters = nlohmann::json::object();
    for (const auto& sticker : {allen_sticker, melody_sticker, justin_sticker, dress_sticker})
        if (sticker) meters[sticker->name] = sticker->se;
    j["meters"] = meters;
    // Only the active buttons of the open action box are listed.
    if (ActionDialog) {
        const TActionDialog& d = *ActionDialog;
        nlohmann::json buttons = nlohmann::json::array();
        if (d.Menu)
            for (const auto& b : d.Menu->Buttons)
                if (b->Active) buttons.push_back(b->name);
        j["actiondialog"] = {
            {"kind", d.Kind},
            {"picture", d.BoxPicture},
            {"actiontype", d.actiontype},
            {"page", d.PageText()},
            {"todolist", d.todolist},
            {"pending_list", d.pending_list},
            {"te", d.te},
            {"pe", d.pe},
            {"ontasklist", d.ontasklist},
            {"task", CurrentTask ? nlohmann::json(CurrentTask->name) : nlohmann::json(nullptr)},
            {"cost", d.coststring},
            {"progress", d.progress_bar ? d.progress_bar->ScaleX : 0.0f},
            {"emote", d.ee},
            {"buttons", buttons},
        };
        if (d.joblisting) j["actiondialog"]["joblisting"] = JobListingDump(d);
    } else {
        j["actiondialog"] = nullptr;
    }
    return j;
}
