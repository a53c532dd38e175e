#pragma once

#include "Dialog.h"

#include <functional>
#include <memory>
#include <string>

class TAutomation;
class TDialogOK;
class TDialogTextInput;
class TDialogYesNo;
class TListBox;

// The choose-player dialog: a list of the profiles in the profiles folder
// with "OK", "Create", "Delete" and "Cancel". It creates, deletes and
// signs in profiles; its questions and messages are small dialogs of its
// own. Manage returns 1 when a player was chosen, -1 when cancelled, 0
// while open.
class TPlayerManager : public TDialog {
public:
    int Limit = 10;
    int ButtonGap = 10;
    int BoxBorderH = 20, BoxBorderV = 20;
    int BoxY = 0;
    int DimWhenActive = 0;
    int DimWhenShowingDialogs = 0;
    int UpperFirstChar = 1;
    std::shared_ptr<platform::Picture> FrontFrame;
    int FrontFrameX = 0, FrontFrameY = 0;
    std::shared_ptr<platform::Picture> HeaderPicture;
    int HeaderX = 0, HeaderY = 0;
    std::shared_ptr<TListBox> ListBox;
    std::function<std::shared_ptr<TDialogOK>(const std::string&)> ErrorDialogFunc;
    std::shared_ptr<TDialogOK> DialogOK;
    std::function<std::shared_ptr<TDialogYesNo>(const std::string&)> DialogYesNoFunc;
    std::shared_ptr<TDialogYesNo> DialogYesNo;
    std::function<std::shared_ptr<TDialogTextInput>(int)> EnterNamePromptFunc;
    std::shared_ptr<TDialogTextInput> EnterName;
    std::function<int(const std::string&)> CreateProfileFunc;
    int DrawDisabled = 0;
    int AutoAcceptAfterCreate = 1;
    std::string MessageCannotCreate = "You cannot create any more players!";
    std::string MessageCannotDelete = "The list must contain at least one player!";
    std::string MessageConfirmDelete = "Are you sure you want to delete this player?";
    // Refusals of a typed name: one that names an existing player (in any
    // letter case), and one that cannot be a file name.
    std::string MessageNameTaken = "There is already a player with that name!";
    std::string MessageNameInvalid = "Please enter a name.";

    static std::shared_ptr<TPlayerManager> Create(const std::string& caption,
                                                  std::shared_ptr<platform::Picture> background,
                                                  int width, int x, int y, int limit);
    void Start() override;
    void CalcSize() override;
    void MenuPosition() override;
    int Manage() override;
    int Draw() override;
    void Kill() override;
    // Places the list inside the dialog, between the caption and the button
    // row, within the borders.
    void BoxSize();
    void MenuCreate(int gap);
    // The profile names of the profiles folder (sorted; only "name.dat").
    void FillList();
    void HighlightCurrentPlayer();
    void DeleteProfileCheck();
    int OKClick();
    void CancelClick();
    void ClickSound();
    // -1 with the message for a typed name that must be refused.
    int CheckNewName(const std::string& name, std::string& message) const;

private:
    // After a sub-dialog closes: the row's hover state refreshed without
    // sounds, and any click made meanwhile forgotten.
    void RefreshMenu();
    void ShowMessage(const std::string& text);
    void DropSubDialogs();
};

// The player manager as the framework offers it: "Choose Player" on the
// large metal picture, limit 7, white text in the menu font, its messages,
// question and name prompt on the smaller metal pictures, and CreateProfile
// to make profiles. Started; the caller manages, draws and kills it.
std::shared_ptr<TPlayerManager> ShowPlayerManager();

// Registers the "Profiles" section of the state dump: the remembered name,
// the signed-in profile, the profiles in the folder and, while a player
// manager is open, its list and selection.
void RegisterProfileDump(TAutomation& automation);
