#pragma once

#include "Screen.h"

#include <memory>
#include <string>

class TLabel;

// A stand-in screen that shows the application spine at work until the
// game's own screens exist: a background from the pack, text in the game's
// bitmap fonts, a fade to its twin screen on Space or a click, and a banner
// while the game is paused.
class TSpineDemoScreen : public TScreen {
public:
    TSpineDemoScreen(const std::string& screenName, const std::string& background,
                     const std::string& title, const std::string& body);

    TScreen* Other = nullptr;

    int Load() override;
    int Start() override;
    int Kill() override;
    int Logic() override;
    int Draw() override;

private:
    std::string background_, title_, body_;
    std::shared_ptr<TLabel> titleLabel_, bodyLabel_, hintLabel_, pausedLabel_;
};
