#pragma once

#include "GameScreen.h"

// The credits picture with a way back to the options; Escape leads back
// too.
class TCreditsScreen final : public TGameScreen {
public:
    TCreditsScreen();

    int Load() override;
    int Start() override;
    int SetEscDestination() override;

protected:
    int MainLogic() override;
    int DrawScreen() override;
};
