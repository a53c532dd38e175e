#pragma once

#include <memory>
#include <string>

class TDialogOK;
class TDialogTextInput;
class TDialogYesNo;
class TMenu;

// The game's standard prompts, built from the framework's modal dialogs so
// every screen asks and tells in the same look.

// A yes/no question on the small metal plate with white text. It chimes and
// opens at once, except the tutorial question, which the main screen opens
// itself when the time comes.
std::shared_ptr<TDialogYesNo> MakeDialogYesNo(const std::string& text);
// The "Please enter your name" prompt on the larger plate (not yet
// started), with "OK" alone or with "Cancel" too.
std::shared_ptr<TDialogTextInput> MakeNamePrompt(int withCancel = 0);
// Adds the "OK" text button at the bottom right of a screen's menu.
void AddOkButton(TMenu& menu);
// A message box (started): the good-night picture with white text for a
// text about the morning, plain red text otherwise.
std::shared_ptr<TDialogOK> MakeMessageBox(const std::string& text);
