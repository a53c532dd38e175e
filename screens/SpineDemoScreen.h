#pragma once

#include "Screen.h"

// A stand-in screen that shows the application spine at work until the
// game's own screens exist: a scene drawn from shapes, a fade to its twin
// screen on Space or a click, and a banner while the game is paused.
class TSpineDemoScreen : public TScreen {
public:
    // Scene colours: sky top, sky bottom, ground.
    struct Palette {
        int skyTop[3];
        int skyBottom[3];
        int ground[3];
    };

    TSpineDemoScreen(const std::string& screenName, const std::string& caption,
                     const Palette& palette);

    TScreen* Other = nullptr;

    int Start() override;
    int Logic() override;
    int Draw() override;

private:
    std::string caption_;
    Palette palette_;
    float sway_ = 0;
};
