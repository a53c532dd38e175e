#pragma once

#include "GameScreen.h"

#include <memory>
#include <string>

class TLabel;

// A stand-in for a screen still to be written: it names the screen, says
// what will be there, and leads back where the player came from.
class TPlaceholderScreen : public TGameScreen {
public:
    TPlaceholderScreen(const std::string& scriptName, std::string title, std::string body);

    int Load() override;
    int Kill() override;
    nlohmann::json DumpState() override;

protected:
    int MainLogic() override;
    int DrawScreen() override;

private:
    std::string title_, body_;
    std::shared_ptr<TLabel> titleLabel_, bodyLabel_;
};

class TGalleryScreen final : public TPlaceholderScreen {
public:
    TGalleryScreen()
        : TPlaceholderScreen("gallery", "Gallery",
                             "The endings she has seen are shown here, one picture each.") {}
};

class TMainScreen final : public TPlaceholderScreen {
public:
    TMainScreen()
        : TPlaceholderScreen("main", "Her Room",
                             "The hub of the game: the mirror, the piggy bank, the calendar and "
                             "the buttons that open every activity.") {}
};

class TOpeningScreen final : public TPlaceholderScreen {
public:
    TOpeningScreen()
        : TPlaceholderScreen(
              "opening", "Opening",
              "The first conversation of a new game: who she is, the mortgage and the goal.") {}
};

class TClosingScreen final : public TPlaceholderScreen {
public:
    TClosingScreen()
        : TPlaceholderScreen("closing", "Closing", "The ending conversation, with its music.") {}
};

class TEndSaveOptionScreen final : public TPlaceholderScreen {
public:
    TEndSaveOptionScreen()
        : TPlaceholderScreen("endsave", "The End",
                             "New game, new game plus, or leave without saving.") {}
};

class TPhoneCallScreen final : public TPlaceholderScreen {
public:
    TPhoneCallScreen()
        : TPlaceholderScreen("phone", "Phone Call",
                             "A friend or a client calls and a conversation plays.") {}
};

class THelpScreen final : public TPlaceholderScreen {
public:
    THelpScreen() : TPlaceholderScreen("help", "Help", "The help pages about playing the game.") {}
};

class TInventoryScreen final : public TPlaceholderScreen {
public:
    TInventoryScreen()
        : TPlaceholderScreen("inventory", "Inventory",
                             "Her items, her wardrobe and her statistics.") {}
};

class TJobListingResultScreen final : public TPlaceholderScreen {
public:
    TJobListingResultScreen()
        : TPlaceholderScreen("jobresult", "Job Application",
                             "Her reaction to the job she applied for.") {}
};

class TWorkResultsScreen final : public TPlaceholderScreen {
public:
    TWorkResultsScreen()
        : TPlaceholderScreen("workresult", "Work",
                             "A turn of work on a task: points, grades and pay.") {}
};

class TItineraryScreen final : public TPlaceholderScreen {
public:
    TItineraryScreen()
        : TPlaceholderScreen("itinerary", "Itinerary",
                             "Where to go out: the library, the museum or the park.") {}
};

class TLibraryScreen final : public TPlaceholderScreen {
public:
    TLibraryScreen() : TPlaceholderScreen("library", "Library", "A conversation at the library.") {}
};

class TMuseumScreen final : public TPlaceholderScreen {
public:
    TMuseumScreen() : TPlaceholderScreen("museum", "Museum", "A conversation at the museum.") {}
};

class TParkScreen final : public TPlaceholderScreen {
public:
    TParkScreen() : TPlaceholderScreen("park", "Park", "A conversation at the park.") {}
};

class TSleepScreen final : public TPlaceholderScreen {
public:
    TSleepScreen() : TPlaceholderScreen("sleep", "Sleep", "She sleeps, and the day moves on.") {}
};
