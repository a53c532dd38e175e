#pragma once

#include "DialogScreen.h"

#include <string>

// The page the harness starts on ("opening01" unless --play-page names
// another).
extern std::string PagePlayerStart;
// The file of a page name given with or without ".dif".
std::string PagePlayerFile(const std::string& page);

// A dialog screen for testing pages on their own: it plays PagePlayerStart
// (a page name, with or without ".dif") with every place's blink strips
// loaded, and returns to the title when the conversation ends or the page
// is missing.
class TPagePlayerScreen final : public TDialogScreen {
public:
    TPagePlayerScreen();
    int Load() override;
    int Kill() override;

protected:
    TScreen* EndDestination(bool anywhere) override;
    // With sales on record the receipt is shown first, as the main screen
    // would show it.
    void EndConversation(bool anywhere) override;

private:
    bool receiptShown_ = false;
};
