/*
 * Declares the text prompt dialog. Its callbacks let the owner check the text, build the error box
 * and act on an accepted text. Its offsets and borders set where the text and its box are drawn.
 */
#pragma once

#include "Dialog.h"

#include <functional>

class TDialogOK;
class TScreen;
class TTextInput;

// A prompt with an editable line of text, "OK" and optionally "Cancel":
// Manage returns 1 when the text is accepted, -1 when cancelled.
class TDialogTextInput : public TDialog {
public:
    // Label for the initial text; its position seeds the text input.
    std::shared_ptr<TLabel> Text;
    int CharWidth = 0;
    int Gap = 30;
    std::shared_ptr<TColor> BoxColor;
    int DrawBox = 1;
    int BoxBorderH = 10;
    int BoxBorderV = 5;
    int TextBorder = 10;
    std::shared_ptr<TTextInput> TextInput;
    int TextYOffset = 0;
    // Non-zero lets an empty text be accepted.
    int AllowNull = 0;
    // Returns -1 and sets the message for a text that must be refused.
    std::function<int(const std::string&, std::string&)> ErrorCheckFunc;
    // Builds the error box for the message from ErrorCheckFunc; the dialog keeps it and runs it
    // until it closes.
    std::function<std::shared_ptr<TDialogOK>(const std::string&)> ErrorDialogFunc;
    std::shared_ptr<TDialogOK> DialogOK;
    int TextOX = 0, TextOY = 0;
    // Runs after an accepted text; a result above 0 becomes Manage's result, anything else keeps
    // the dialog open.
    std::function<int(TDialogTextInput&)> OKClickedFunc;
    // While set, Manage and Draw hand over to this screen; Manage calls its Kill but never deletes
    // it.
    TScreen* OKClickedScreen = nullptr;
    int DrawDisabled = 0;
    // Non-zero uppercases the first character on accept.
    int UppercaseFirstChar = 1;

    static std::shared_ptr<TDialogTextInput> Create(const std::string& caption,
                                                    const std::string& text, int maxLength,
                                                    std::shared_ptr<platform::Picture> background,
                                                    int w, int x, int y, int maxPixelWidth);
    void SetupText(int platformFont, std::shared_ptr<TColor> colour,
                   std::shared_ptr<TShadow> shadow, int fixedWidth,
                   std::shared_ptr<TBitmapFont> bitmapFont);
    void MenuCreate(int withCancel, int gap);
    int ProcessOKClickedFunc();
    int OKClick(int fromEnter);
    int CancelClick();
    void ClickSound();
    void Start() override;
    void CalcSize() override;
    void SetLabelsXY() override;
    void MenuPosition() override;
    int Manage() override;
    int Draw() override;
    void Kill() override;

private:
    float TextHeight() const;
};
