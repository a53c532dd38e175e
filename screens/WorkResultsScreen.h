#pragma once

#include "GameScreen.h"
#include "MusicRamp.h"

#include <cstdint>
#include <memory>
#include <string>

class TCounter;
class TDialogYesNo;
class TFlickerEffect;
class TGameChannel;
class TGameImage;
class TGameObject;
class TGameSound;
class TSprite;
class TTask;

// The glow of the "Midnight Oil" caption: it waits, then brightens or dims
// for a moment and comes back to its base alpha, at random.
class TFlickerEffect {
public:
    double flickerrate = 0;
    int32_t flickerwait = 0;
    int16_t minwait = 500, maxwait = 1500;
    int16_t minfaderate = 200, maxfaderate = 500;
    float basealpha = 0.7f, maxalpha = 0.95f, minalpha = 0.4f;
    float currentalpha = 0.7f;
    float flickerto = 0;
    int16_t flickermode = 0;

    static std::shared_ptr<TFlickerEffect> Create();
    void Manage();
    void BeginFlicker() const;
    void EndFlicker(float alpha) const;

private:
    void SetFlickerAction();
    bool animating_ = false;
};

// A turn of work on a task: her face by how the deadline looks, a spoken
// remark, and the progress bar filling from the points done to the points
// after this turn (at night a second "Midnight Oil" bar adds the doubled
// night work). Leaving applies the turn (WorkTurn), also through Escape.
class TWorkResultsScreen final : public TGameScreen {
public:
    TWorkResultsScreen();

    int Load() override;
    int Start() override;
    int Logic() override;
    int Kill() override;
    nlohmann::json DumpState() override;

    // Chosen before the screen opens (PrepWorkResultsScreen).
    std::string bgname = "results_task.jpg";
    char facemood = 'A';
    std::string blinkname;
    uint8_t dostartjobspeech = 0;
    int16_t se = 0;
    std::string speechname;
    std::shared_ptr<TTask> task;

    float scalerate = 0, startingscale = 0, finalscale = 0;
    int16_t progressbarstep = 0;
    int32_t midnight_oil = 0;
    float oil_starting_scale = 0, oil_final_scale = 0;
    std::string debugstr;
    // The channel of the meter sounds, while the screen is loaded.
    std::shared_ptr<TGameChannel> meterChannel;

    // The work points of this turn (doubled at night), as the screen shows
    // them: the main bar's end and, at night, the night bar's end.
    void CreateProgressAnimation();
    int ManageProgressAnimation();
    float SetMidnightOilBar();
    uint8_t RunMidnightOilBar();
    void SkipProgressAnimation();
    float MainBarScale() const;
    float SupportBarScale() const;
    float OilBarScale() const;

protected:
    int MainLogic() override;
    int DrawScreen() override;

private:
    void StartDelay(int ms);
    bool DelayDone();
    void Leave();

    std::shared_ptr<TDialogYesNo> DialogYesNo;
    std::shared_ptr<TGameImage> background_;
    std::shared_ptr<TGameObject> resultgraphic_, progress_back_, progress_bar_, progress_bar_oil_,
        progress_cover_;
    std::shared_ptr<TSprite> supportbar_, blink_;
    std::shared_ptr<TCounter> WorkResultscounter, DelayCounter, avatarblinktimer;
    std::shared_ptr<TFlickerEffect> flicker_;
    std::shared_ptr<TGameSound> meterSound_, meterSound2_, midnightsound_, JobSpeech;
    std::string supporttag_;
    TMusicRamp music_;
    bool night_ = false;
    bool loaded_ = false;
    bool animationStarted_ = false;
    bool leaving_ = false;
    bool speechPlayed_ = false;
    bool finished_ = false;
};

// Prepares WorkResultsScreen for a turn of work on task: the picture by the
// kind of task, the face and remark by how the deadline looks.
void PrepareWorkResults(const std::shared_ptr<TTask>& task);
