#pragma once

#include "GameScreen.h"

#include <cstdint>
#include <memory>
#include <string>

class TActionDialog;
class TAnimation;
class TDialog;
class TDialogOK;
class TDialogYesNo;
class TFastTally;
class TGameChannel;
class TGameImage;
class TGameObject;
class TGameSound;
class TStatBarDisplay;
class TSticker;
class TBitmapFont;

// The hub of the game: her room in the mirror by day or by night, the
// avatar, the money in the piggy bank, the weekday and time of day, the
// progress meters and the five picture buttons that open every activity.
// It never passes time itself; it opens the activity screens, delivers the
// morning's mail, receipt and phone call when it loads, shows what changed
// while she was away, and plays the victory once she holds the winning
// amount.
class TMainScreen final : public TGameScreen {
public:
    // The questions of DialogYesNo.
    static constexpr int SAVE_GAME = 1;
    static constexpr int QUIT_GAME = 2;
    static constexpr int QUIT_JOB = 3;
    // onmove while the statistic bars are hidden.
    static constexpr int HIDE_STATBARS = 6;

    TMainScreen();

    int Load() override;
    int Start() override;
    int Logic() override;
    int Draw() override;
    int Kill() override;
    nlohmann::json DumpState() override;
    // The hub's buttons wait while the changed figures count.
    std::string InputWait() const override;

    int32_t yesno_requester = 0;
    uint8_t runmainlogic = 1;
    std::shared_ptr<TActionDialog> ActionDialog;
    // The sales receipt.
    std::shared_ptr<TDialog> ReceiptDialog;
    // 1 = closing the open action dialog brings the task menu back.
    int16_t parentdialog = 0;
    int16_t actiondialogrunning = 0;
    int16_t receiptdialogrunning = 0;
    std::string clockstring = "main_clock", paperstring = "main_puzzle", gearstring = "main_gear",
                shoestring = "main_shoes", boxstring = "main_box";
    std::shared_ptr<TGameObject> pigbank;
    float moneyscale = 1.0f;
    float moneyd = 0, growd = 0, shrinkd = 0;
    uint8_t runmoneyscale = 0;
    float moneyoffsetX = 0, moneyoffsetY = 0;
    std::shared_ptr<TGameObject> mirrorshadow_01, mirrorshadow_02, avatar_foreground, mirror_frame;
    // The morning's mail.
    std::shared_ptr<TDialog> AnnouncementDialog;
    // 6 while the mail is open, else 0.
    int16_t announcementdialogrunning = 0;
    std::shared_ptr<TDialogOK> MiniGameNightError, TravelWhileSickError;
    std::shared_ptr<TSticker> allen_sticker, dress_sticker, justin_sticker, melody_sticker;
    // The ringing phone.
    std::shared_ptr<TDialog> PhoneCallDialog;
    // The save, quit or quit-job question, or the tutorial question.
    std::shared_ptr<TDialogYesNo> DialogYesNo;
    uint8_t doPlayDialogYesNoSound = 0;
    // The Escape question.
    std::shared_ptr<TDialogYesNo> BailDialogYesNo;
    int32_t bgr = 255, bgg = 255, bgb = 255;
    // Darkening per tick of the victory; the tint keeps its fraction in
    // shadelevel so a step below one still darkens.
    float shadedelta = 0;
    float shadelevel = 255;
    uint8_t runvictoryanim = 0;
    uint8_t playermadeamint = 0;
    std::shared_ptr<TGameSound> SpeechVictory;
    int32_t DWE_Width = 136;
    float DWE_Offset = 0;
    int32_t DAYDETAILS_Offset = 0;
    std::string daytime_details;
    // 1 = keep the music that plays when the screen starts.
    uint8_t letmusicPlay = 0;

    // The money display and the change display's state.
    std::shared_ptr<TFastTally> moneytally;
    uint8_t runtally = 0;
    std::shared_ptr<TAnimation> moneyfade;
    uint8_t runmoneyfade = 0;
    uint16_t moneyr = 77, moneyg = 77, moneyb = 77;
    float moneyx = 0;
    int32_t deltar = 0, deltag = 0, deltab = 0;
    int32_t finalshade = 77;
    std::string moneystring;
    uint16_t onmove = HIDE_STATBARS;
    std::shared_ptr<TGameSound> moneysound;
    std::shared_ptr<TGameChannel> moneychannel;
    uint8_t doplaymoneysound = 0;
    uint8_t play_statbar_slide_sounds = 1;

    // Own operations of the screen.
    int MainLogic() override;
    int MainDraw();
    uint8_t BankBalanceHasChanged();
    void CancelStatDisplay();
    float CenterText(const std::string& text, float x, int width,
                     const std::shared_ptr<TBitmapFont>& font) const;
    void CheckJobApplicationsAndDeadLines();
    void CheckForPhoneCalls();
    void CloseActionDialog();
    void CreatePhoneDialog();
    void GiveFailurePenalty();
    void LoadMainButtons();
    void LoadMenuTint();
    void LoadNightErrorMessage();
    void LoadScreenTint();
    void ManageMoneyFade();
    void CreateSickMessageWindow();
    int PlayersStatsChange(uint8_t refreshmoney);
    void RemoveAbandonedTask();
    void SalesUpdate();
    void ScaleExperience();
    void SetMoneyDisplayColor();
    void SetUpMoneyFade();
    void SetUpMoneyTally();
    void UpdateMenuTint();
    void UpdateScreenTint();

    // The statistic bars of the change display (ChangeDisplay.cpp).
    std::shared_ptr<TStatBarDisplay> StatBars;
    void LoadStatusBars();
    void LoadSupportBars();
    void SetUpStatBarsStartingPositions();
    void SetUpStatBarsStartingScales();
    void SetUpMeterAnimation();
    void StartStatBarMovement();
    void ManageStatusBarsAnimation();
    void DrawStatusBars();
    void KillStatusBars();

    // What a click of the main button of that (upper-case) name does, under
    // the conditions the screen checks before it lets a button act.
    void PressButton(const std::string& name);
    // Carries out an action code of the action dialog.
    void RunActionCode(int code);
    // Opens a box of the action dialog over the screen.
    void OpenActionDialog(std::shared_ptr<TActionDialog> dialog);
    // The night: the third turn of the day.
    static bool Night();

private:
    // Kills the action dialog without bringing the task menu back.
    void DropActionDialog();
    // Leaves for a screen, closing the action dialog first.
    void GoTo(TScreen& screen, bool withMusic);
    void ManageQuestion();
    void ManageVictory();
    void ManageMoneyCounter();
    void ManageButtons();
    void ManageMail();
    void RecentreMoney(const std::shared_ptr<TBitmapFont>& font);
    void StartChangeDisplayAgain();
    std::shared_ptr<TDialogOK> MakeGoodnightBox(const std::string& text);
    void DrawDialogs();
    // The name of what is open over the screen, for the dump.
    std::string OpenName() const;

    std::shared_ptr<TGameImage> background_;
    // "$" + the digits, built when the digits change.
    std::string moneyshown_, moneytext_;
    std::shared_ptr<TGameSound> bellSound_;
    // The line that says whether the last save worked, shown over the room
    // until the given time of the clock.
    std::string saveNotice_;
    uint64_t saveNoticeUntil_ = 0;
};
