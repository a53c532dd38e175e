#pragma once

#include "GameScreen.h"

#include <memory>
#include <string>
#include <vector>

class TLabel;

// A stand-in for a screen still to be written: it names the screen, says
// what will be there, and leads back where the player came from. So that a
// day can be played round before the activities exist, a stand-in can pass
// the turn its activity passes when the player leaves it, and can lead on
// to the next screen of its activity.
class TPlaceholderScreen : public TGameScreen {
public:
    // The turn a stand-in passes when it is left: none, one turn of an
    // activity, one turn of sleep, or the turn of a phone call.
    enum class StandInTurn { None, Activity, Sleep, PhoneCall };

    TPlaceholderScreen(const std::string& scriptName, std::string title, std::string body);

    int Load() override;
    int Kill() override;
    nlohmann::json DumpState() override;

    StandInTurn PassesTurn() const { return turn_; }

protected:
    int MainLogic() override;
    int DrawScreen() override;

    // Stand-in: the activity's turn passes when the player leaves.
    void PassTurnOnLeaving(StandInTurn turn) { turn_ = turn; }
    // Stand-in: a button (picture and key) that leads on to the screen of
    // that script name, which then returns to the screen named returnTo.
    void LeadOnTo(const std::string& picture, const std::string& key, const std::string& screen,
                  const std::string& returnTo);

private:
    struct Onward {
        std::string picture, key, screen, returnTo;
    };
    // Passes the stand-in's turn (once per visit).
    void PassStandInTurn();

    std::string title_, body_;
    std::shared_ptr<TLabel> titleLabel_, bodyLabel_;
    StandInTurn turn_ = StandInTurn::None;
    std::vector<Onward> onwards_;
    bool turnPassed_ = false;
};

class TGalleryScreen final : public TPlaceholderScreen {
public:
    TGalleryScreen()
        : TPlaceholderScreen("gallery", "Gallery",
                             "The endings she has seen are shown here, one picture each.") {}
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
                             "A friend or a client calls and a conversation plays.") {
        PassTurnOnLeaving(StandInTurn::PhoneCall);
    }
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

class TItineraryScreen final : public TPlaceholderScreen {
public:
    TItineraryScreen()
        : TPlaceholderScreen("itinerary", "Itinerary",
                             "Where to go out: the library, the museum or the park.") {
        LeadOnTo("button_go_library", "library", "library", "main");
        LeadOnTo("button_go_museum", "museum", "museum", "main");
        LeadOnTo("button_go_park", "park", "park", "main");
    }
};

class TLibraryScreen final : public TPlaceholderScreen {
public:
    TLibraryScreen() : TPlaceholderScreen("library", "Library", "A conversation at the library.") {
        PassTurnOnLeaving(StandInTurn::Activity);
    }
};

class TMuseumScreen final : public TPlaceholderScreen {
public:
    TMuseumScreen() : TPlaceholderScreen("museum", "Museum", "A conversation at the museum.") {
        PassTurnOnLeaving(StandInTurn::Activity);
    }
};

class TParkScreen final : public TPlaceholderScreen {
public:
    TParkScreen() : TPlaceholderScreen("park", "Park", "A conversation at the park.") {
        PassTurnOnLeaving(StandInTurn::Activity);
    }
};

class TSleepScreen final : public TPlaceholderScreen {
public:
    TSleepScreen() : TPlaceholderScreen("sleep", "Sleep", "She sleeps, and the day moves on.") {
        PassTurnOnLeaving(StandInTurn::Sleep);
    }
};
