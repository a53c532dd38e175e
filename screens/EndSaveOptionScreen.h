#pragma once

#include "GameScreen.h"

#include <memory>
#include <string>

class TGameObject;

// What the player can do with a finished game.
enum class EndOfGameOption {
    // A new game; the endings seen are kept, everything earned is not.
    NewGame,
    // A new game that keeps the technical skill, social skill and renown.
    NewGamePlus,
    // The ended game is dropped: the profile goes back to its last save.
    DoNotSave,
};

// Carries out an end-of-game option on the player and the signed-in
// profile: the two new games are saved at once; "do not save" reloads the
// saved game, and starts a new one (unsaved) when there is no readable save
// to go back to, so the ended game with its winning money never returns.
void ApplyEndOfGameOption(EndOfGameOption option);

// The screen after the ending: NEW GAME, NEW GAME PLUS or DO NOT SAVE, each
// leading back to the title.
class TEndSaveOptionScreen final : public TGameScreen {
public:
    TEndSaveOptionScreen();

    int Load() override;
    int Kill() override;
    nlohmann::json DumpState() override;

    std::shared_ptr<TGameObject> backdrop;

protected:
    int MainLogic() override;
    int DrawScreen() override;

private:
    // The caption of the option taken, once one is.
    std::string chosen_;
};
