#pragma once

#include "GameScreen.h"
#include "MusicRamp.h"

#include <cstdint>
#include <memory>
#include <string>

class TCounter;
class TDialogYesNo;
class TGameImage;
class TGameObject;
class TGameSound;
class TSprite;

// Her reaction to the job she has just applied for: a face by the job's
// difficulty and, most of the time, a spoken remark; one second after the
// remark (or at a click) she is back in her room, one turn later.
class TJobListingResultScreen final : public TGameScreen {
public:
    TJobListingResultScreen();

    int Load() override;
    int Start() override;
    int Logic() override;
    int Kill() override;
    nlohmann::json DumpState() override;

    // Chosen before the screen opens (PrepJobApplicationResultScreen).
    char facemood = 0;
    std::string blinkname;
    uint8_t doplayapplicationspeech = 0;
    int16_t se = 0;
    std::string speechname;
    std::string rating;

protected:
    int MainLogic() override;
    int DrawScreen() override;

private:
    void Leave();

    std::shared_ptr<TDialogYesNo> DialogYesNo;
    std::shared_ptr<TGameImage> background_;
    std::shared_ptr<TGameObject> resultgraphic_;
    std::shared_ptr<TSprite> blink_;
    std::shared_ptr<TCounter> JobListingResultscounter, avatarblinktimer, speechcap_;
    std::shared_ptr<TGameSound> ApplicationSpeech;
    TMusicRamp music_;
    bool loaded_ = false;
    bool leaving_ = false;
    bool speaking_ = false;
};

// Prepares JobListingResultScreen for an application to a job rated with
// these difficulty words: her face and the remark.
void PrepJobApplicationResultScreen(const std::string& rating);
