#pragma once

#include "GameScreen.h"

#include <memory>
#include <string>

class TButton;
class TDialogYesNo;

// The options: the mouse pointer picture, the music and the sound volumes,
// full screen, the credits and the way back to the title. Escape asks
// whether to leave for the title.
class TOptionsScreen final : public TGameScreen {
public:
    TOptionsScreen();

    int TextLeft = 0;
    std::string CursorNames[9] = {"Brush 1", "Brush 2", "Brush 3", "Brush 4", "Brush 5",
                                  "Brush 6", "Brush 7", "Brush 8", "Arrow"};
    float musicwidth = 0, soundwidth = 0;
    float arrowgap = 76.0f;
    std::shared_ptr<TDialogYesNo> DialogYesNo;

    int Load() override;
    int Start() override;
    int Kill() override;
    int Logic() override;
    int SetEscDestination() override;
    nlohmann::json DumpState() override;

    int LoadToggle(int on, const std::string& key);
    int ClickSound();
    int ReloadToggleButton(TButton& button, int on, const std::string& key);

protected:
    int MainLogic() override;
    int DrawScreen() override;

private:
    // The volume texts and the offsets that centre them between their
    // arrows, worked out when a volume changes rather than every frame.
    void CalcMusicWidth();
    void CalcSoundWidth();
    std::string musicText_, soundText_;
};
