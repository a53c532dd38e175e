#pragma once

#include "GameScreen.h"

#include <memory>

class TDialogYesNo;

// The writing game's first page: the player picks what to write about.
class TWritingGameTopicScreen final : public TGameScreen {
public:
    TWritingGameTopicScreen();

    int Load() override;
    int Logic() override;

protected:
    int MainLogic() override;

private:
    std::shared_ptr<TDialogYesNo> DialogYesNo;
};
