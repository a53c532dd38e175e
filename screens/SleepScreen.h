#pragma once

#include "GameScreen.h"

#include "Outings.h"

#include <cstdint>
#include <memory>
#include <string>

class TCounter;
class TDialogYesNo;
class TGameObject;
class TGameSound;
class TPlayer;

// The picture of a rest begun at that turn of the day.
const char* SleepPicture(int32_t onturn);

// The short rest scene: a picture for the time of day for two seconds, the
// rest and one turn passed as sleep, often a spoken line, then back to the
// main screen.
class TSleepScreen final : public TGameScreen {
public:
    TSleepScreen();

    int Load() override;
    int Start() override;
    int Logic() override;
    int Kill() override;
    nlohmann::json DumpState() override;

    // How long the line of a rest may be waited for at most, in logic
    // ticks: its own length (a channel that never reports the end is not
    // waited for beyond it).
    int32_t speechticksleft = 0;
    uint8_t stopspeech = 0;

    // Plays the line and waits for it in the logic of the following ticks;
    // false (nothing to wait for) when it does not play.
    bool WaitForLine(const std::shared_ptr<TGameSound>& line);
    // Whether the screen has started leaving for the main or title screen.
    bool Leaving() const { return phase_ == 2; }

protected:
    int MainLogic() override;
    int DrawScreen() override;

private:
    // Leaves for the main screen, the music fading unless the next turn is
    // the afternoon.
    void Leave();
    // Picks a line by chance (five in seven) and plays it; false when none.
    bool PlaySleepSpeech();

    std::shared_ptr<TDialogYesNo> DialogYesNo;
    std::shared_ptr<TCounter> sleepcounter;
    std::shared_ptr<TGameObject> sleepgraphic;
    std::shared_ptr<TGameSound> SleepSpeech;
    std::string picture_;
    // 0 showing the picture, 1 the line is playing, 2 leaving.
    int phase_ = 0;
};
