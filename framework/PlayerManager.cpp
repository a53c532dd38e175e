/*
 * Runs the choose-player dialog: a list of saved profile names with OK, Create, Delete and Cancel
 * buttons, plus message, yes/no and name-entry sub-dialogs opened through factory functions the
 * caller supplies. Manage gives an open sub-dialog the tick ahead of the list and menu, checking
 * message, then yes/no, then name entry, and returns 0 after the first one it finds, so only one
 * is answered at a time. When a sub-dialog closes, the menu is refreshed so its click does not
 * leak into the next tick. OK signs the chosen profile in through CurrentProfile and writes the
 * name to the game's settings. ShowPlayerManager builds a styled instance, and RegisterProfileDump
 * adds the profile state to the automation dump.
 */
#include "PlayerManager.h"

#include "Automation.h"
#include "Button.h"
#include "Color.h"
#include "DialogOK.h"
#include "DialogTextInput.h"
#include "DialogYesNo.h"
#include "Fonts.h"
#include "Game.h"
#include "Input.h"
#include "Label.h"
#include "ListBox.h"
#include "Loaders.h"
#include "Menu.h"
#include "Profile.h"
#include "Shadow.h"
#include "TextInput.h"
#include "platform/Display.h"
#include "platform/Files.h"
#include "platform/Picture.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

// Latin-1 text as UTF-8, so the dump is valid JSON text.
std::string Utf8(const std::string& latin1) {
    // Each byte at or above 0x80 becomes two bytes; for example, 0xE9 gives 0xC3 (0xC0 | 3) then
    // 0xA9 (0x80 | 0x29).
    std::string out;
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

// The first letter in upper case, Latin-1 letters included; the rest as
// typed.
std::string UpperFirst(std::string name) {
    if (name.empty()) return name;
    const unsigned char c = static_cast<unsigned char>(name[0]);
    const bool asciiLower = c >= 'a' && c <= 'z';
    // Latin-1 lower-case letters sit 0x20 above their capitals, so 0xE9 becomes 0xC9. 0xF7, the
    // division sign, is excluded, and 0xFF has no Latin-1 capital, so the range stops at 0xFE.
    const bool latinLower = c >= 0xE0 && c <= 0xFE && c != 0xF7;
    if (asciiLower || latinLower) name[0] = static_cast<char>(c - 0x20);
    return name;
}

void Dim() {
    platform::SetBlend(platform::Blend::Alpha);
    platform::SetColor(0, 0, 0);
    platform::SetAlpha(0.5f);
    // Half-transparent black over the whole screen; colour and alpha are then put back to opaque
    // white for whatever draws next.
    platform::DrawRect(0, 0, static_cast<float>(ScreenWidth), static_cast<float>(ScreenHeight),
                       true);
    platform::SetColor(255, 255, 255);
    platform::SetAlpha(1.0f);
}

template <typename T> void StartIfIdle(const std::shared_ptr<T>& dialog) {
    // The message and yes/no factories already call Start, so for those this does nothing.
    if (dialog && !dialog->Active) dialog->Start();
}

} // namespace

std::shared_ptr<TPlayerManager>
TPlayerManager::Create(const std::string& caption, std::shared_ptr<platform::Picture> background,
                       int width, int x, int y, int limit) {
    auto pm = std::make_shared<TPlayerManager>();
    pm->Init(caption, std::move(background), width, 0, x, y);
    // A place of its own keeps the dialog there; none centres it.
    pm->Centre = x == 0 && y == 0 ? 1 : 0;
    pm->ListBox = TListBox::Create(10, 5, 0, 1, 500);
    pm->MenuCreate(pm->ButtonGap);
    pm->Limit = limit;
    // Both the manager and its list get the limit. Create refuses a new player once the list holds
    // Limit names, and a limit below 1 means no cap.
    pm->ListBox->Limit = limit;
    // The list must be filled before highlighting, because highlighting searches the names it
    // holds.
    pm->FillList();
    pm->HighlightCurrentPlayer();
    return pm;
}

void TPlayerManager::Start() {
    TDialog::Start();
    // The list box is fitted after the base start, from the caption and menu positions as they
    // stand at that point.
    BoxSize();
}

void TPlayerManager::CalcSize() {
    TDialog::CalcSize();
    // Without a picture the box holds the caption, five lines of list and
    // the button row.
    if (!Background && ListBox) {
        const float caption = Caption ? Caption->CalcHeight() : 0.0f;
        // Line height is at least 20, so with a 16-pixel line the list part is 100 pixels high.
        const int lines = std::max(ListBox->LineHeight, 20) * 5;
        h = static_cast<int>(caption) + lines + MenuHeight() + 2 * BoxBorderV + 2 * Border;
        // CalcXY runs again because h has just changed.
        CalcXY();
    }
}

void TPlayerManager::BoxSize() {
    if (!ListBox) return;
    // The list fills the space between the caption's bottom and the top of the button row, inset
    // by the box borders. With no caption it starts at the inner border; with no buttons it runs
    // to the dialog's bottom border.
    const float captionBottom =
        Caption ? Caption->Y + Caption->CalcHeight() : static_cast<float>(y + Border);
    const float top = captionBottom + static_cast<float>(BoxBorderV + BoxY);
    const float bottom = Menu && !Menu->Buttons.empty() ? Menu->y - static_cast<float>(BoxBorderV)
                                                        : static_cast<float>(y + h - Border);
    ListBox->SetCoords(static_cast<float>(x + BoxBorderH), top,
                       static_cast<float>(w - 2 * BoxBorderH), std::max(0.0f, bottom - top));
    ListBox->CalcLineHeight();
    ListBox->SetTopIndex(ListBox->TopIndex);
    if (ListBox->Index >= 0) ListBox->SetIndex(ListBox->Index);
}

void TPlayerManager::MenuCreate(int gap) {
    Menu = TMenu::Create("buttonMO", "buttonclick", 0, 0, 10);
    Menu->SetShadow(1, 3, 3, 0.3f);
    // The same string is passed as name and key; Clicked and FindButton later look the buttons up
    // by these names.
    for (const char* name : {"OK", "Create", "Delete", "Cancel"}) Menu->AddQuick(name, name);
    Menu->MakeRow(gap);
    // OK is found by name, so renaming it in the loop above would leave both flags unset.
    if (auto ok = Menu->FindButton("OK")) {
        ok->OKButton = 1;
        ok->OKButtonUseSpace = 1;
    }
    MenuPosition();
}

void TPlayerManager::MenuPosition() {
    TDialog::MenuPosition();
}

void TPlayerManager::FillList() {
    if (!ListBox) return;
    // The names are replaced from the profile folder and the selection is dropped, because it
    // would otherwise index the old list.
    ListBox->Strings = ListProfileNames(Game->ProfilePath);
    ListBox->ClearIndex();
    ListBox->SetTopIndex(ListBox->TopIndex);
}

void TPlayerManager::HighlightCurrentPlayer() {
    if (!ListBox) return;
    ListBox->ClearIndex();
    if (!CurrentProfile) return;
    // Both sides go through FoldProfileName before comparing; with no match, nothing stays
    // selected.
    const std::string wanted = FoldProfileName(CurrentProfile->Name);
    for (size_t i = 0; i < ListBox->Strings.size(); ++i) {
        if (FoldProfileName(ListBox->Strings[i]) == wanted) {
            ListBox->SetIndex(static_cast<int>(i));
            return;
        }
    }
}

void TPlayerManager::ShowMessage(const std::string& text) {
    if (!ErrorDialogFunc) return;
    // The factory may return null, and then no message is shown.
    DialogOK = ErrorDialogFunc(text);
    if (!DialogOK) return;
    DialogOK->ReenableEscapeKey = 0;
    StartIfIdle(DialogOK);
}

void TPlayerManager::DeleteProfileCheck() {
    if (!ListBox || ListBox->Index < 0) return;
    // The last remaining player cannot be deleted: with one name listed, the refusal is shown
    // instead of the question.
    if (ListBox->Strings.size() == 1) {
        ShowMessage(MessageCannotDelete);
        return;
    }
    if (!DialogYesNoFunc) return;
    DialogYesNo = DialogYesNoFunc(MessageConfirmDelete);
    if (!DialogYesNo) return;
    DialogYesNo->ReenableEscapeKey = 0;
    StartIfIdle(DialogYesNo);
}

// Returns -1 and fills message for a name that is not a valid profile name or is already taken in
// the profile folder, and 0 otherwise. The name is capitalised first when UpperFirstChar is set,
// so the check sees the name that will be saved.
int TPlayerManager::CheckNewName(const std::string& typed, std::string& message) const {
    const std::string name = UpperFirstChar ? UpperFirst(typed) : typed;
    if (!IsValidProfileName(name)) {
        message = MessageNameInvalid;
        return -1;
    }
    if (!FindProfileName(Game->ProfilePath, name).empty()) {
        message = MessageNameTaken;
        return -1;
    }
    return 0;
}

int TPlayerManager::OKClick() {
    // With nothing selected, or an index past the end of the list, the dialog stays open and 0 is
    // returned.
    if (!ListBox || ListBox->Index < 0 ||
        ListBox->Index >= static_cast<int>(ListBox->Strings.size())) {
        return 0;
    }
    const std::string name = ListBox->Strings[static_cast<size_t>(ListBox->Index)];
    // The same profile object is reused, so the game's hooks stay
    // installed; with none signed in yet, one is made.
    const bool hadProfile = CurrentProfile != nullptr;
    if (!hadProfile) CurrentProfile = TProfile::Create(name);
    // The name and load-failure flag are saved so that a refused load can restore them.
    const std::string previousName = CurrentProfile->Name;
    const int previousFailed = CurrentProfile->LoadFailed;
    CurrentProfile->Name = name;
    // Load reads under the new name, so Name must be set first.
    if (CurrentProfile->Load() < 0) {
        // The save is refused; the player signed in before stays, and the
        // refused file is kept as it is.
        const std::string reason = CurrentProfile->LastError;
        if (hadProfile) {
            CurrentProfile->Name = previousName;
            CurrentProfile->LoadFailed = previousFailed;
        } else {
            CurrentProfile.reset();
        }
        ShowMessage(reason);
        return 0;
    }
    // Only after a successful load does the game's profile name change; the settings are then
    // written and the dialog closes with result 1.
    Game->ProfileName = name;
    Game->IniUpdate(1);
    Close(1);
    return 1;
}

void TPlayerManager::CancelClick() {
    if (CurrentProfile && ListBox) {
        const std::string wanted = FoldProfileName(CurrentProfile->Name);
        const bool listed =
            std::any_of(ListBox->Strings.begin(), ListBox->Strings.end(),
                        [&](const std::string& s) { return FoldProfileName(s) == wanted; });
        if (!listed) {
            // The signed-in player was deleted: the first player left signs
            // in instead.
            const std::string first = ListBox->Strings.empty() ? "" : ListBox->Strings.front();
            Game->ProfileName = first;
            CurrentProfile->Name = first;
            // With no names left, first is empty: the game's profile name is cleared and nothing
            // is loaded.
            if (!first.empty()) CurrentProfile->Load();
            Game->IniUpdate(1);
        }
    }
    Close(1);
}

void TPlayerManager::ClickSound() {
    if (!Menu) return;
    // The OK button's click sound is also played for double-clicks and Escape, which do not go
    // through the menu.
    if (auto ok = Menu->FindButton("OK")) ok->PlayClick();
}

void TPlayerManager::RefreshMenu() {
    if (!Menu) return;
    // Ticking without sound and then clearing clicks stops the click that closed a sub-dialog from
    // being read as a menu click on the next tick.
    Menu->ManageNoSound();
    Menu->ClearMouseClick();
    Menu->ClickedName.clear();
}

int TPlayerManager::Manage() {
    // Once the dialog is closed, each call keeps returning the result it closed with.
    if (!Active) return CloseResult;

    if (DialogOK) {
        // While a sub-dialog is open, the menu gets only ManageFixedGlowOnly instead of its
        // Clicked checks, and the manager returns 0 every tick.
        if (Menu) Menu->ManageFixedGlowOnly();
        if (DialogOK->Manage() != 0) {
            DialogOK->Kill();
            DialogOK.reset();
            RefreshMenu();
        }
        return 0;
    }

    if (DialogYesNo) {
        if (Menu) Menu->ManageFixedGlowOnly();
        const int answer = DialogYesNo->Manage();
        if (answer != 0) {
            DialogYesNo->Kill();
            DialogYesNo.reset();
            // Only answer 1 deletes, and only while the selection is still a valid index.
            if (answer == 1 && ListBox && ListBox->Index >= 0 &&
                ListBox->Index < static_cast<int>(ListBox->Strings.size())) {
                const std::string name = ListBox->Strings[static_cast<size_t>(ListBox->Index)];
                // Names in the list are valid profile names, so the path
                // stays inside the profiles folder; a file already gone
                // changes nothing but the list.
                if (IsValidProfileName(name))
                    platform::DeleteFile(Game->ProfilePath + name + ".dat");
                // After the refill, the selection goes to the same position clamped to the new
                // last entry; deleting the last of four names (index 3) selects index 2.
                const int i = ListBox->Index;
                ListBox->ClearIndex();
                FillList();
                const int last = static_cast<int>(ListBox->Strings.size()) - 1;
                if (last >= 0) ListBox->SetIndex(std::min(i, last));
            }
            RefreshMenu();
        }
        return 0;
    }

    if (EnterName) {
        if (Menu) Menu->ManageFixedGlowOnly();
        const int result = EnterName->Manage();
        // 0 means the prompt is still open.
        if (result == 0) return 0;
        bool created = false;
        if (result == 1) {
            const std::string typed = EnterName->TextInput ? EnterName->TextInput->Text : "";
            // UpperFirst is also applied inside CheckNewName; applying it twice gives the same
            // result, since a capital first letter is left alone.
            const std::string name = UpperFirstChar ? UpperFirst(typed) : typed;
            std::string refusal;
            // A refused name still closes the prompt, and the message dialog opens in its place.
            if (CheckNewName(name, refusal) < 0) {
                ShowMessage(refusal);
            } else {
                const int status =
                    CreateProfileFunc ? CreateProfileFunc(name) : CreateProfile(name);
                created = status >= 0;
                if (!created) ShowMessage(MessageNameInvalid);
            }
            FillList();
            HighlightCurrentPlayer();
        }
        EnterName->Kill();
        EnterName.reset();
        RefreshMenu();
        // With AutoAcceptAfterCreate set, a successful creation goes straight on to OKClick and
        // returns its result.
        if (created && AutoAcceptAfterCreate) return OKClick();
        return 0;
    }

    // ManageCore runs the base dialog tick; a close or a transition during it returns before the
    // list and buttons are read.
    if (!ManageCore()) return 0;
    if (!Active) return CloseResult;
    if (Transitioning) return 0;

    if (ListBox) {
        ListBox->Manage();
        // A double-click in the list acts as OK, with the OK button's sound.
        if (ListBox->GetDoubleClicked() >= 0) {
            ClickSound();
            return OKClick();
        }
    }
    if (!Menu) return 0;
    if (Menu->Clicked("OK")) return OKClick();
    // Escape (key code 27) acts like the Cancel button, and both return -1.
    if (KeyHit(27)) {
        ClickSound();
        CancelClick();
        return -1;
    }
    if (Menu->Clicked("Cancel")) {
        CancelClick();
        return -1;
    }
    if (Menu->Clicked("Create")) {
        // For example, with Limit 7 and seven names listed, the refusal is shown and no prompt
        // opens.
        if (Limit >= 1 && ListBox && static_cast<int>(ListBox->Strings.size()) >= Limit) {
            ShowMessage(MessageCannotCreate);
            return 0;
        }
        if (!EnterNamePromptFunc) return 0;
        EnterName = EnterNamePromptFunc(1);
        if (!EnterName) return 0;
        if (EnterName->TextInput) {
            // The typed name becomes a file name: only characters safe in
            // one can be typed, and names that cannot be one, or that name
            // an existing player, are refused with a message.
            EnterName->TextInput->MakeCharsFileNameSafe();
            // Text is cleared before the prompt starts, so a new prompt does not open with the
            // previous name.
            EnterName->TextInput->Text.clear();
            EnterName->TextInput->CurrentChar = 1;
        }
        // The prompt checks names by the same rules the manager applies after it closes. The
        // lambda holds this, and Kill drops the prompt along with the other sub-dialogs.
        EnterName->ErrorCheckFunc = [this](const std::string& text, std::string& message) {
            return CheckNewName(text, message);
        };
        // An error dialog supplied by the factory is kept; otherwise the manager's own is lent.
        if (!EnterName->ErrorDialogFunc) EnterName->ErrorDialogFunc = ErrorDialogFunc;
        StartIfIdle(EnterName);
        if (EnterName->TextInput) EnterName->TextInput->Reset();
        if (EnterName->Menu) EnterName->Menu->ManageNoSound();
        return 0;
    }
    if (Menu->Clicked("Delete")) DeleteProfileCheck();
    return 0;
}

int TPlayerManager::Draw() {
    if (!DrawDisabled) {
        if (Active && DimWhenActive == 1) Dim();
        // The menu is hidden for the base draw and drawn later, above the list and the frame
        // pictures; MenuShow is restored afterwards.
        const int menuShow = MenuShow;
        MenuShow = 0;
        TDialog::Draw();
        MenuShow = menuShow;
        if (Active) {
            if (ListBox) ListBox->Draw();
            platform::SetBlend(platform::Blend::Alpha);
            if (FrontFrame) {
                FrontFrame->Draw(static_cast<float>(FrontFrameX), static_cast<float>(FrontFrameY));
            }
            if (HeaderPicture) {
                HeaderPicture->Draw(static_cast<float>(HeaderX), static_cast<float>(HeaderY));
            }
            if (Menu && MenuShow) Menu->Draw(OffsetX, OffsetY);
            const bool question = (DialogOK && DialogOK->Active) ||
                                  (DialogYesNo && DialogYesNo->Active) ||
                                  (EnterName && EnterName->Active);
            // With a question open, a second dim goes over the manager but under the sub-dialogs,
            // which are drawn last.
            if (DimWhenShowingDialogs && question) Dim();
        }
    }
    // Sub-dialogs are drawn even when the manager's own drawing is disabled.
    if (EnterName) EnterName->Draw();
    if (DialogOK) DialogOK->Draw();
    if (DialogYesNo) DialogYesNo->Draw();
    return 1;
}

void TPlayerManager::DropSubDialogs() {
    // Each sub-dialog is killed before its pointer is dropped.
    if (DialogOK) DialogOK->Kill();
    if (DialogYesNo) DialogYesNo->Kill();
    if (EnterName) EnterName->Kill();
    DialogOK.reset();
    DialogYesNo.reset();
    EnterName.reset();
}

void TPlayerManager::Kill() {
    DropSubDialogs();
    if (ListBox) ListBox->Kill();
    ListBox.reset();
    FrontFrame.reset();
    HeaderPicture.reset();
    // The base Kill runs last, after the list and the pictures owned here are released.
    TDialog::Kill();
}

std::shared_ptr<TPlayerManager> ShowPlayerManager() {
    // Each use calls Create again rather than passing one object around.
    const auto white = [] { return TColor::Create(255, 255, 255, 1.0f); };
    const auto shadow = [] { return TShadow::Create(3, 3, 0.4f); };
    auto pm = TPlayerManager::Create(
        "Choose Player", LoadImageOrStop(Game->ImagePath + "metal550.jpg", 0), 0, 0, 0, 7);
    pm->Shadow = shadow();
    pm->MessageConfirmDelete = "Delete this player? Are you sure?";
    pm->ListBox->SetupFont(0, white(), shadow(), FontMenu30, nullptr);
    pm->ListBox->SetupBox(TColor::Create(100, 100, 100, 0.5f));
    pm->ListBox->Centred = 1;
    pm->ListBox->HighlightCol = TColor::Create(0, 0, 150, 0.2f);
    pm->ListBox->HighlightUnder = 0;
    pm->SetupCaption(0, white(), shadow(), FontMenu30);

    // The questions and messages wrap their text inside the smaller pictures
    // and open at once; the name prompt is started by the manager.
    pm->ErrorDialogFunc = [=](const std::string& text) {
        auto d = TDialogOK::Create(text, LoadImageOrStop(Game->ImagePath + "metal300.jpg", 0), 300,
                                   0, 0);
        d->Shadow = shadow();
        d->SetupCaption(0, white(), shadow(), FontDialog16);
        d->Start();
        return d;
    };
    pm->DialogYesNoFunc = [=](const std::string& text) {
        auto d = TDialogYesNo::Create(text, LoadImageOrStop(Game->ImagePath + "metal300.jpg", 0),
                                      300, 0, 0, 1);
        d->Shadow = shadow();
        d->SetupCaption(0, white(), shadow(), FontDialog16);
        d->Start();
        return d;
    };
    // withCancel goes to the prompt's own MenuCreate. Unlike the two factories above, this one
    // does not call Start, because the Create handler starts the prompt after setting it up.
    pm->EnterNamePromptFunc = [=](int withCancel) {
        auto d = TDialogTextInput::Create("Please enter your name", "", 12,
                                          LoadImageOrStop(Game->ImagePath + "metal400.jpg", 0), 400,
                                          0, 0, 0);
        d->MenuCreate(withCancel, 20);
        d->Shadow = shadow();
        d->SetupCaption(0, white(), shadow(), FontDialog16);
        d->SetupText(0, white(), nullptr, 0, FontDialog18);
        return d;
    };
    pm->CreateProfileFunc = CreateProfile;
    // Start also fits the list box through BoxSize.
    pm->Start();
    return pm;
}

void RegisterProfileDump(TAutomation& automation) {
    automation.AddDumpSection("Profiles", [] {
        // Every key is written on every call, with null where there is no profile or no open
        // manager, so the dump keeps a fixed shape.
        nlohmann::json j = nlohmann::json::object();
        j["ProfileName"] = Game ? Utf8(Game->ProfileName) : "";
        if (CurrentProfile) {
            j["CurrentProfile"] = {{"Name", Utf8(CurrentProfile->Name)},
                                   {"LoadFailed", CurrentProfile->LoadFailed}};
        } else {
            j["CurrentProfile"] = nullptr;
        }
        nlohmann::json names = nlohmann::json::array();
        if (Game) {
            for (const auto& name : ListProfileNames(Game->ProfilePath))
                names.push_back(Utf8(name));
        }
        j["Names"] = names;
        j["PlayerManager"] = nullptr;
        // If several player managers are open, the last one in OpenDialogs is the one recorded.
        for (const TDialog* d : OpenDialogs) {
            const auto* pm = dynamic_cast<const TPlayerManager*>(d);
            if (!pm || !pm->ListBox) continue;
            nlohmann::json list = nlohmann::json::array();
            for (const auto& s : pm->ListBox->Strings) list.push_back(Utf8(s));
            j["PlayerManager"] = {{"Names", list},
                                  {"Index", pm->ListBox->Index},
                                  {"TopIndex", pm->ListBox->TopIndex},
                                  {"Value", Utf8(pm->ListBox->Value)},
                                  {"Limit", pm->Limit}};
        }
        return j;
    });
}
