#pragma once

#include "DialogScreen.h"

class TDIF_File;
class TScreen;

// Plays the story's introduction when a new game begins, then leads to the
// main screen; the title's music plays on into it.
class TOpeningScreen final : public TDialogScreen {
public:
    TOpeningScreen();

    int Load() override;
    int Start() override;
    int Kill() override;

    // Picks the first qualifying entry page of the opening's directory (in
    // name order) into df. 1 when one qualified; 0 when none did (df is
    // then left alone).
    int16_t CorrectOpening();
    // Whether an entry page may start a conversation now: its time of day,
    // weekday and its instance, year, money, items and statistics against
    // the calendar and the player.
    static bool Qualifies(const TDIF_File& page);

protected:
    int MainLogic() override;

private:
    // Where the screen leaves to as soon as it has started (no page).
    TScreen* leaveAtStart_ = nullptr;
};
