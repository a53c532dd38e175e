/*
 * Runs a text prompt. Create builds the dialog with a label for the initial text and a TTextInput
 * limited in characters and pixels. MenuCreate adds OK and optionally Cancel, and SetupText gives
 * both their font and copies the dialog's settings into the text input. Each tick Manage first
 * serves a pending OKClickedScreen or error box, then turns Enter and Escape from the text input,
 * and clicks on the buttons, into OKClick and CancelClick. Draw paints the dialog, a filled box
 * behind the text, the input and any error box.
 */
#include "DialogTextInput.h"

#include "BitmapFont.h"
#include "Button.h"
#include "Color.h"
#include "DialogOK.h"
#include "Game.h"
#include "Input.h"
#include "Label.h"
#include "Menu.h"
#include "Screen.h"
#include "TextInput.h"
#include "platform/Display.h"

#include <cctype>

std::shared_ptr<TDialogTextInput>
TDialogTextInput::Create(const std::string& caption, const std::string& text, int maxLength,
                         std::shared_ptr<platform::Picture> background, int w, int x, int y,
                         int maxPixelWidth) {
    auto d = std::make_shared<TDialogTextInput>();
    // Height 0 here; CalcSize derives it when there is no background picture.
    d->Init(caption, std::move(background), w, 0, x, y);
    d->Text = TLabel::CreateSpecial(text, 0, 0, 0, 0);
    d->BoxColor = TColor::Create(0, 0, 0, 1.0f);
    d->TextInput = std::make_shared<TTextInput>();
    d->TextInput->MaxLength = maxLength;
    d->TextInput->MaxPixelWidth = maxPixelWidth;
    return d;
}

float TDialogTextInput::TextHeight() const {
    // CalcHeight is not const, hence the cast; no label gives 0.
    return Text ? const_cast<TLabel&>(*Text).CalcHeight() : 0.0f;
}

void TDialogTextInput::SetupText(int platformFont, std::shared_ptr<TColor> colour,
                                 std::shared_ptr<TShadow> shadow, int fixedWidth,
                                 std::shared_ptr<TBitmapFont> bitmapFont) {
    Text->Init(platformFont, colour, shadow, fixedWidth, bitmapFont, Text->InverseColor, "");
    // Sized first so that its X and Y seed the text input's position.
    Text->CalcSize();
    TextInput->Init(platformFont, Text->Text, static_cast<int>(Text->X), static_cast<int>(Text->Y),
                    bitmapFont);
    // Cleared here; Start sets it to 1 when the dialog opens.
    Game->BlockKeys = 0;
    if (colour) TextInput->TextCol = colour;
    if (shadow) TextInput->TextShadow = shadow;
    TextInput->DrawDots = fixedWidth;
    TextInput->AllowNull = AllowNull;
    // Needs MenuCreate first: when no Cancel button is found, Escape in the field cannot abort.
    if (!Menu || !Menu->FindButton("CANCEL")) TextInput->AllowEscToAbort = 0;
    if (Menu) {
        if (auto ok = Menu->FindButton("OK")) ok->OKButtonUseSpace = 0;
    }
    // Placed last, once the text's size is known.
    MenuPosition();
}

void TDialogTextInput::MenuCreate(int withCancel, int gap) {
    NewMenu();
    if (withCancel) {
        Menu->AddPair("OK", "Cancel", gap, "");
    } else {
        Menu->AddQuick("OK", "OK");
    }
    // Marks the first button, OK in both layouts, as the OK button.
    Menu->Buttons.front()->OKButton = 1;
    Menu->Buttons.front()->OKButtonUseSpace = 0;
}

void TDialogTextInput::Start() {
    TDialog::Start();
    Game->BlockKeys = 1;
}

void TDialogTextInput::CalcSize() {
    TDialog::CalcSize();
    if (!Background) {
        // Caption to text and text to menu each take a Gap: 40 + 30 + 20 + 2 * 30 + 2 * 20 = 190.
        h = static_cast<int>(static_cast<float>(MenuHeight()) + Caption->CalcHeight() +
                             TextHeight() + static_cast<float>(2 * Gap + 2 * Border));
        CalcXY();
    }
}

void TDialogTextInput::SetLabelsXY() {
    TDialog::SetLabelsXY();
    if (!Text) return;
    // With both offsets 0 the text goes to the left of the box, at x + 20 by default, one Gap
    // below the caption; any non-zero offset places it at TextOX, TextOY as given.
    if (TextOX == 0 && TextOY == 0) {
        Text->X = static_cast<float>(x + BoxBorderH + TextBorder);
        Text->Y = Caption->Y + Caption->CalcHeight() + static_cast<float>(Gap);
    } else {
        Text->X = static_cast<float>(TextOX);
        Text->Y = static_cast<float>(TextOY);
    }
    if (TextInput) {
        TextInput->X = static_cast<int>(Text->X);
        TextInput->Y = static_cast<int>(Text->Y) + TextYOffset;
    }
}

void TDialogTextInput::MenuPosition() {
    TDialog::MenuPosition();
}

void TDialogTextInput::ClickSound() {
    if (!Menu) return;
    if (auto ok = Menu->FindButton("OK")) ok->PlayClick();
}

int TDialogTextInput::ProcessOKClickedFunc() {
    // With no callback the accept stands with result 1. A callback result of 0 or less sets Active
    // back to 1 and Manage returns 0, so the dialog keeps running.
    if (!OKClickedFunc) return 1;
    const int r = OKClickedFunc(*this);
    if (r > 0) return r;
    Active = 1;
    return 0;
}

int TDialogTextInput::OKClick(int fromEnter) {
    std::string& text = TextInput->Text;
    // Uppercases in the input's own text, e.g. "bob" becomes "Bob".
    if (UppercaseFirstChar && !text.empty()) {
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    }
    if (ErrorCheckFunc) {
        std::string message;
        if (ErrorCheckFunc(text, message) == -1) {
            // Only a refusal that came from Enter plays the OK click here.
            if (fromEnter) ClickSound();
            if (ErrorDialogFunc) {
                DialogOK = ErrorDialogFunc(message);
                if (DialogOK) DialogOK->ReenableEscapeKey = 0;
            }
            return 0;
        }
    }
    // Empty text without AllowNull is refused silently, with no error box.
    if (text.empty() && !AllowNull) return 0;
    Close(1);
    return 1;
}

int TDialogTextInput::CancelClick() {
    Close(1);
    return -1;
}

int TDialogTextInput::Manage() {
    if (!Active) return 0;
    // An OKClickedScreen takes over the dialog: its Logic runs each tick until it returns 1, then
    // it is killed and the dialog reports 1.
    if (OKClickedScreen) {
        if (OKClickedScreen->Logic() == 1) {
            OKClickedScreen->Kill();
            return 1;
        }
        return 0;
    }
    if (DialogOK) {
        if (DialogOK->Manage() != 0) {
            DialogOK->Kill();
            DialogOK.reset();
            // Once the error box closes it is dropped, the menu gets one pass without sound, and
            // typing resumes.
            if (Menu) Menu->ManageNoSound();
            TextInput->Reset();
        }
        return 0;
    }
    // The text field reads the typed characters before the buttons read the
    // keys: Enter or Escape that ends the typing also flushes the key
    // presses, so the OK button does not take the same Enter as a second
    // click.
    const int r = Transitioning == 0 ? TextInput->Manage() : 0;
    if (!ManageCore()) return 0;
    if (!Active) return CloseResult;
    if (Transitioning == 0) {
        if (r == 1) {
            if (OKClick(1)) {
                // Enter plays the OK button's click, as a press of the button would.
                ClickSound();
                return ProcessOKClickedFunc();
            }
            // Refused: typing goes on.
            if (!DialogOK) TextInput->Reset();
        } else if (r == -1) {
            ClickSound();
            return CancelClick();
        }
        if (Menu && Menu->Clicked("OK")) {
            if (OKClick(0)) {
                // A click on OK ends the field's typing before the callback runs.
                TextInput->Finish();
                return ProcessOKClickedFunc();
            }
        }
        if (Menu && Menu->FindButton("CANCEL")) {
            const bool key = KeyHit(27) != 0;
            // Key 27 cancels only when a CANCEL button exists.
            if (Menu->Clicked("Cancel") || key) {
                TextInput->Finish();
                if (key) ClickSound();
                return CancelClick();
            }
        }
    }
    return 0;
}

int TDialogTextInput::Draw() {
    // DrawDisabled hides the dialog itself, but a running OKClickedScreen is still drawn.
    if (!DrawDisabled) {
        if (!TDialog::Draw()) return 0;
        if (DrawBox) {
            BoxColor->Apply();
            // The box spans the dialog's width less BoxBorderH on each side and reaches BoxBorderV
            // above and below the text.
            platform::DrawRect(static_cast<float>(x + BoxBorderH) + OffsetX,
                               Text->Y - static_cast<float>(BoxBorderV) + OffsetY,
                               static_cast<float>(w - 2 * BoxBorderH),
                               TextHeight() + static_cast<float>(2 * BoxBorderV), true);
            // Colour and alpha go back to opaque white so that later drawing is not tinted.
            platform::SetColor(255, 255, 255);
            platform::SetAlpha(1.0f);
        }
        TextInput->Draw();
        // Drawn after the input so that the error box lies on top.
        if (DialogOK) DialogOK->Draw();
    }
    if (OKClickedScreen) OKClickedScreen->Draw();
    return 1;
}

void TDialogTextInput::Kill() {
    // Ends typing still in progress before teardown, then releases the error box and the label
    // before the base cleans up.
    if (TextInput && TextInput->Active) TextInput->Finish();
    if (DialogOK) DialogOK->Kill();
    DialogOK.reset();
    Text.reset();
    TDialog::Kill();
}
