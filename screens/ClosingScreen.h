#pragma once

#include "DialogScreen.h"

#include <memory>
#include <string>

class TScreen;

// Plays the ending conversation of a won game: the text on the right half,
// the pictures on the left, its own music; however the conversation ends,
// the end-of-game options follow.
class TClosingScreen final : public TDialogScreen {
public:
    TClosingScreen();

    int Load() override;
    int Start() override;
    int Kill() override;
    nlohmann::json DumpState() override;

    // The ending to play next: its first page's file name and the page
    // (none when it did not load). Set by ChooseGameEnding; cleared once
    // played, so the screen never plays a page left over from before.
    void SetEnding(const std::string& pageName, std::shared_ptr<TDIF_File> page);
    const std::string& EndingName() const { return endingname_; }

protected:
    int MainLogic() override;
    TScreen* EndDestination(bool anywhere) override;

private:
    void AskExitToTitle();
    std::string endingname_;
    std::shared_ptr<TDIF_File> endingpage_;
    // Where the screen leaves to as soon as it has started (no page).
    TScreen* leaveAtStart_ = nullptr;
};

// Chooses the ending of a won game (the seen flags are set) and loads its
// first page into the closing screen. Returns where the victory leads: the
// closing screen, or the end-of-game options when no ending applies or its
// page is missing.
TScreen* ChooseGameEnding();
