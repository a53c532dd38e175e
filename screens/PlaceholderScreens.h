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
