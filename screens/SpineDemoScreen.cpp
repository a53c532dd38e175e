/*
 * Runs a demo of the UI parts in one of two kinds. The Dialogs kind shows a menu that opens a
 * yes/no question, a message, a name prompt, the player manager and a quit question; the other
 * kind shows a list box of names. Logic feeds input to one layer only: the player manager first,
 * then an open dialog, and only then the menu and list. Open stores dialog_ with its dialogKind_,
 * and Logic reads that kind when the box answers, to record the result and show it in the answer
 * label.
 */
#include "SpineDemoScreen.h"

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
#include "Menu.h"
#include "PlayerManager.h"
#include "Shadow.h"
#include "TextInput.h"
#include "platform/Display.h"

#include <nlohmann/json.hpp>

namespace {

constexpr float kPanelX = 150, kPanelY = 40, kPanelW = 500, kPanelH = 200;

// Kinds of open dialog. The quit question uses 4, which is outside this list.
enum DialogKind { kQuestion = 1, kMessage = 2, kName = 3 };

// Makes a centred label in the given colour with a shadow. A non-zero wrap is passed as the wrap
// width and worked out once.
std::shared_ptr<TLabel> MakeLabel(const std::string& text, float y,
                                  const std::shared_ptr<TBitmapFont>& font, int r, int g, int b,
                                  int wrap) {
    auto label = TLabel::CreateSpecial(text, 400, y, 1, wrap);
    label->BitmapFont = font;
    label->Color = TColor::Create(r, g, b, 1.0f);
    label->Shadow = TShadow::Create(2, 2, 0.45f);
    if (wrap) label->PreCalcWordWrap();
    return label;
}

// The dialogs of the stand-in screens: plain warm boxes in the game's fonts.
template <typename T> void Style(T& dialog) {
    // Every dialog opened here gets the same colour, shadows, caption font, transitions and
    // slide-in.
    dialog.DialogColor = TColor::Create(92, 58, 52, 0.95f);
    dialog.Shadow = TShadow::Create(6, 6, 0.4f);
    dialog.SetupCaption(0, TColor::Create(255, 236, 200, 1.0f), TShadow::Create(2, 2, 0.5f),
                        FontMenu18);
    dialog.SetTransitions(250, 250, 0.4f, 1);
    dialog.Slide = 1;
}

} // namespace

TSpineDemoScreen::TSpineDemoScreen(const std::string& screenName, const std::string& background,
                                   const std::string& title, const std::string& body, Kind kind)
    : background_(background), title_(title), body_(body), kind_(kind) {
    name = screenName;
}

int TSpineDemoScreen::Load() {
    ImageLoad(background_, 0);
    titleLabel_ = MakeLabel(title_, kPanelY + 16, FontMenu30, 255, 236, 200, 0);
    bodyLabel_ =
        MakeLabel(body_, kPanelY + 70, FontDialog16, 250, 244, 232, static_cast<int>(kPanelW) - 60);
    // The answer line sits 34 above the panel's bottom edge: 40 + 200 - 34 = 206.
    answerLabel_ = MakeLabel("", kPanelY + kPanelH - 34, FontMenu14, 240, 200, 140, 0);
    pausedLabel_ = MakeLabel("Paused", 280, FontMenu24, 255, 236, 200, 0);
    Menu = TMenu::Create("buttonMO", "buttonclick", 0, 300, 8);
    Menu->SetShadow(1, 3, 3, 0.4f);
    // The second name of each button is the key that Logic tests with Clicked.
    if (kind_ == Kind::Dialogs) {
        Menu->AddQuick("playgame", "next");
        Menu->AddQuick("options", "question");
        Menu->AddQuick("instructions", "message");
        Menu->AddQuick("changeplayer", "players");
        Menu->AddQuick("Create", "name");
        Menu->AddQuick("exitgame", "quit");
    } else {
        Menu->AddQuick("playgame", "next");
        // The list kind keeps only "next", moved down to y 520 below the list.
        Menu->SetY(520);
        list_ = TListBox::Create(0, 4, 0, 1, 500);
        list_->SetCoords(250, 300, 300, 160);
        list_->SetupBox(TColor::Create(40, 28, 30, 0.85f));
        list_->HighlightCol = TColor::Create(196, 98, 64, 1.0f);
        // A fixed set of seven names to scroll and pick from.
        list_->Strings = {"Anna", "Bea", "Cleo", "Dana", "Eve", "Flo", "Greta"};
        list_->SetupFont(0, TColor::Create(250, 244, 232, 1.0f), TShadow::Create(1, 1, 0.5f),
                         FontDialog16, TColor::Create(255, 255, 255, 1.0f));
    }
    return 0;
}

int TSpineDemoScreen::Start() {
    TScreen::Start();
    // Escape is ignored while this screen runs, and the fade-in is started here.
    Game->IgnoreEscapeKey = 1;
    Game->GameFade.Init(static_cast<float>(FadeLengthDefault), 0, nullptr, 0, 0);
    return 0;
}

int TSpineDemoScreen::Kill() {
    // Each part is killed before its pointer is dropped.
    TScreen::Kill();
    titleLabel_.reset();
    bodyLabel_.reset();
    answerLabel_.reset();
    pausedLabel_.reset();
    if (dialog_) dialog_->Kill();
    dialog_.reset();
    if (list_) list_->Kill();
    list_.reset();
    if (players_) players_->Kill();
    players_.reset();
    return 0;
}

// Stores the box and its kind for Logic to read, then starts the box.
void TSpineDemoScreen::Open(const std::shared_ptr<TDialog>& dialog, int kind) {
    dialog_ = dialog;
    dialogKind_ = kind;
    dialog_->Start();
}

void TSpineDemoScreen::ClickTargets(std::vector<TClickTarget>& out) {
    // While a dialog or the player manager is open, the screen's own click targets are left out,
    // so only the top layer takes clicks.
    if (!dialog_ && !players_) TScreen::ClickTargets(out);
}

nlohmann::json TSpineDemoScreen::DumpState() {
    // Without a list, the dump shows index -1, an empty value and top index 0.
    return {{"LastQuestion", LastQuestion},
            {"LastMessage", LastMessage},
            {"LastName", LastName},
            {"ListIndex", list_ ? list_->Index : -1},
            {"ListValue", list_ ? list_->Value : ""},
            {"ListTopIndex", list_ ? list_->TopIndex : 0}};
}

int TSpineDemoScreen::Logic() {
    if (players_) {
        // A non-zero result means the manager is done. The label then shows the profile name, or
        // "-" when there is none.
        if (players_->Manage() != 0) {
            players_->Kill();
            players_.reset();
            answerLabel_->Text = "Player: " + (Game->ProfileName.empty() ? "-" : Game->ProfileName);
        }
        return 0;
    }
    if (dialog_) {
        const int result = dialog_->Manage();
        // 0 means the box has not answered yet.
        if (result == 0) return 0;
        if (dialogKind_ == kQuestion) LastQuestion = result;
        if (dialogKind_ == kMessage) LastMessage = result;
        if (dialogKind_ == kName) {
            // Only the name kind opens a TDialogTextInput, so the cast holds for kind 3. Any
            // result other than 1 leaves the name empty.
            auto* prompt = static_cast<TDialogTextInput*>(dialog_.get());
            LastName = result == 1 ? prompt->TextInput->Text : "";
        }
        const std::string answer = dialogKind_ == kName
                                       ? "Name: " + (LastName.empty() ? "-" : LastName)
                                       : std::string(result == 1 ? "Answer: Yes" : "Answer: No");
        answerLabel_->Text = answer;
        // Quit is kind 4; only a yes fades out to the exit screen.
        const bool quit = dialogKind_ == 4 && result == 1;
        dialog_->Kill();
        dialog_.reset();
        if (quit) {
            Game->GameFade.Init(static_cast<float>(FadeLengthDefault), 1, Game->MusicChannel, 0, 0);
            Game->DestinationTScreen = Game->ExitScreen.get();
        }
        return 0;
    }
    // The menu and list run only when no layer is open.
    TScreen::Logic();
    if (list_) list_->Manage();
    // Space, key 32, also works as "next" and fades to the screen held in Other.
    if (Menu->Clicked("next") || KeyHit(32)) {
        Game->GameFade.Init(static_cast<float>(FadeLengthDefault), 1, Game->MusicChannel, 0, 0);
        Game->DestinationTScreen = Other;
    } else if (Menu->Clicked("question")) {
        auto d = TDialogYesNo::Create("Is the light good for painting today?", nullptr, 0, 0, 0, 1);
        Style(*d);
        Open(d, kQuestion);
    } else if (Menu->Clicked("message")) {
        auto d = TDialogOK::Create("The gallery opens at ten.", nullptr, 0, 0, 0);
        Style(*d);
        Open(d, kMessage);
    } else if (Menu->Clicked("name")) {
        auto d = TDialogTextInput::Create("Please enter your name", "", 12, nullptr, 360, 0, 0, 0);
        d->MenuCreate(1, 20);
        Style(*d);
        d->SetupText(0, TColor::Create(255, 255, 255, 1.0f), nullptr, 0, FontDialog18);
        // The name prompt accepts only characters that are safe in a file name.
        d->TextInput->MakeCharsFileNameSafe();
        Open(d, kName);
    } else if (Menu->Clicked("players")) {
        players_ = ::ShowPlayerManager();
    } else if (Menu->Clicked("quit")) {
        auto d = TDialogYesNo::Create("Are You Sure You Want to Quit?", nullptr, 0, 0, 0, 1);
        Style(*d);
        Open(d, 4);
    }
    return 0;
}

int TSpineDemoScreen::Draw() {
    TScreen::Draw();
    platform::SetBlend(platform::Blend::Alpha);
    platform::SetColor(60, 36, 40);
    platform::SetAlpha(0.72f);
    platform::DrawRect(kPanelX, kPanelY, kPanelW, kPanelH, true);
    platform::SetAlpha(1.0f);
    platform::SetColor(240, 200, 140);
    platform::DrawRect(kPanelX + 4, kPanelY + 4, kPanelW - 8, kPanelH - 8, false);
    platform::SetColor(255, 255, 255);
    // The paused label is left out here; it is drawn only while the game is paused.
    for (const auto* label : {&titleLabel_, &bodyLabel_, &answerLabel_}) {
        if (*label) (*label)->Draw(0, 0, 1);
    }
    // Layers are drawn as list, dialog, player manager, so the last one drawn lies on top.
    if (list_) list_->Draw();
    if (dialog_) dialog_->Draw();
    if (players_) players_->Draw();
    // While paused, a half-dark veil covers the whole screen, with "Paused" drawn at y 280.
    if (Game->Paused && pausedLabel_) {
        platform::SetColor(0, 0, 0);
        platform::SetAlpha(0.5f);
        platform::DrawRect(0, 0, static_cast<float>(ScreenWidth), static_cast<float>(ScreenHeight),
                           true);
        platform::SetAlpha(1.0f);
        platform::SetColor(255, 255, 255);
        pausedLabel_->Draw(0, 0, 1);
    }
    return 0;
}
