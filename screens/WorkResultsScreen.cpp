/*
 * Shows the result of a work turn. PrepareWorkResults picks the background, the face mood, the
 * blink strip and a spoken remark from the task and the player's simulated response, and Load
 * builds the face, progress bars and sounds from those choices. When the screen's fade ends,
 * MainLogic drives ManageProgressAnimation. That step machine grows the support bar, then the main
 * bar, and at night the midnight-oil bar followed by the main bar again; it then plays the remark
 * and starts the counter that leaves for the main screen. A mouse press or that counter calls
 * Leave, which snaps the bars to their end, and Kill applies the work turn and frees everything.
 * TFlickerEffect makes the night label's alpha flicker.
 */
#include "WorkResultsScreen.h"

#include "ChannelArray.h"
#include "Counter.h"
#include "DialogYesNo.h"
#include "FixedRateLogic.h"
#include "Fonts.h"
#include "BitmapFont.h"
#include "Game.h"
#include "GameChannel.h"
#include "GameDialogs.h"
#include "GameImage.h"
#include "GameObject.h"
#include "GameScreens.h"
#include "GameSound.h"
#include "GameTime.h"
#include "ImageBank.h"
#include "IniFile.h"
#include "Input.h"
#include "MainScreen.h"
#include "MainScreenHooks.h"
#include "Player.h"
#include "SimLog.h"
#include "SoundBank.h"
#include "TaskOffers.h"
#include "WorkTurn.h"
#include "platform/Display.h"
#include "ClockSeed.h"
#include "platform/Platform.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace {

// A remark of the speech bank, or none when the bank lacks it.
std::shared_ptr<TGameSound> FindSpeech(const std::string& name) {
    // Bank keys are looked up in upper case. The result is null when the bank has no such remark,
    // and Load then plays none.
    auto it = SpeechBank.Sounds.find(IniUpperCase(name));
    return it == SpeechBank.Sounds.end() ? nullptr : it->second;
}

// The remark kinds that PrepareWorkResults stores in dostartjobspeech; Load only tests whether
// that value is non-zero.
constexpr int kGood = 3, kAverage = 1, kDone = 2, kPoor = 4;
// The face and its blink strip are both placed at this point, so the blink lies over the face.
constexpr float kFaceX = 710, kFaceY = 325;
// Longer than any remark.
constexpr int kRemarkMaxMs = 6000;

bool StartsWith(const std::string& text, const char* prefix) {
    // An rfind starting at position 0 can only match at the start, so this is a prefix test.
    return text.rfind(prefix, 0) == 0;
}
bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

std::shared_ptr<TGameObject> TopLeft(const std::string& file, float x, float y) {
    auto image = TGameImage::Create(Game->ImagePath + file + ".png", -1, 0);
    image->MidHandle(0);
    return TGameObject::Create(image, x, y);
}

float TicksPerSecond() {
    // Falls back to 5 ms when MS is not positive, which gives 200. The scale rates below divide a
    // change by this number: a bar going from 0.2 to 0.6 with MS 5 grows 0.002 per unit of Delta.
    const float ms = Game->FixedRateLogic.MS > 0 ? Game->FixedRateLogic.MS : 5.0f;
    return 1000.0f / ms;
}

std::shared_ptr<TGameSound> Effect(const std::string& file) {
    return TGameSound::Create(Game->SoundPath + file, 0);
}

void Play(const std::shared_ptr<TGameSound>& sound) {
    // Does nothing without a sound or a channel array.
    if (sound && Game->Channels) Game->Channels->PlayGameSound(sound, nullptr, 1.0f, 0);
}

// The meter sounds share one channel of their own: a new one cuts the one
// before, and leaving the screen silences them.
void PlayMeter(const std::shared_ptr<TGameSound>& sound,
               const std::shared_ptr<TGameChannel>& channel) {
    if (!sound || !channel) return;
    if (Game->Channels)
        Game->Channels->PlayGameSound(sound, channel, 1.0f, 0);
    else
        sound->PlayInChannel(channel->Channel, 0);
}

} // namespace

std::shared_ptr<TFlickerEffect> TFlickerEffect::Create() {
    auto f = std::make_shared<TFlickerEffect>();
    ReseedFromClock();
    // The first wait, in ticks, is a random span between minwait and maxwait divided by 5.
    f->flickerwait = platform::Rand(f->minwait, f->maxwait) / 5;
    f->flickermode = 0;
    return f;
}

void TFlickerEffect::SetFlickerAction() {
    ReseedFromClock();
    // A pick of 1 brightens, 3 dims, and any other value waits again.
    const int pick = platform::Rand(1, 4);
    // The fade length in ms is turned into ticks. For example, 200 ms with MS 5 gives 40 ticks,
    // and a flickerto of 0.9 then gives a rate of 0.0225 per tick.
    const float ticks = static_cast<float>(platform::Rand(minfaderate, maxfaderate)) /
                        std::max(1.0f, Game->FixedRateLogic.MS);
    if (pick == 1) {
        flickermode = 1;
        flickerto = 0.8f + static_cast<float>(platform::Rnd()) * 0.15f;
        flickerrate = flickerto / ticks;
        animating_ = true;
    } else if (pick == 3) {
        flickermode = 3;
        flickerto = 0.4f + static_cast<float>(platform::Rnd()) * 0.2f;
        flickerrate = -flickerto / ticks;
        animating_ = true;
    } else {
        flickermode = 0;
        // The wait is counted in ticks: a random span in ms divided by the tick length, which is
        // at least 1.
        flickerwait = static_cast<int32_t>(platform::Rand(minwait, maxwait) /
                                           std::max(1.0f, Game->FixedRateLogic.MS));
    }
}

// Mode 1 rises to flickerto and then becomes mode 4, which falls back to basealpha. Mode 3 falls
// and then becomes mode 2, which rises back. Reaching basealpha picks the next action, and mode 0
// counts down the wait. Each call is one fixed step, not scaled by Delta.
void TFlickerEffect::Manage() {
    switch (flickermode) {
    case 0:
        if (--flickerwait <= 0) SetFlickerAction();
        return;
    case 1:
        currentalpha += static_cast<float>(flickerrate);
        if (currentalpha >= flickerto) {
            currentalpha = flickerto;
            flickerrate = -flickerrate;
            flickermode = 4;
        }
        return;
    case 3:
        currentalpha += static_cast<float>(flickerrate);
        if (currentalpha <= flickerto) {
            currentalpha = flickerto;
            flickerrate = -flickerrate;
            flickermode = 2;
        }
        return;
    case 2:
    case 4: {
        currentalpha += static_cast<float>(flickerrate);
        // Mode 2 comes back up to basealpha and mode 4 comes back down to it, so the test runs in
        // the matching direction.
        const bool back = flickermode == 2 ? currentalpha >= basealpha : currentalpha <= basealpha;
        if (back) {
            currentalpha = basealpha;
            animating_ = false;
            SetFlickerAction();
        }
        return;
    }
    default:
        SimLog.Write("&&& TFlickerEffect.Manage() : flickermode has an unexpected value of " +
                     std::to_string(flickermode));
    }
}

void TFlickerEffect::BeginFlicker() const {
    // Sets the global alpha for whatever is drawn next; EndFlicker puts back the alpha it is
    // given.
    platform::SetAlpha(currentalpha);
}

void TFlickerEffect::EndFlicker(float alpha) const {
    platform::SetAlpha(alpha);
}

TWorkResultsScreen::TWorkResultsScreen() {
    name = "workresult";
}

void PrepareWorkResults(const std::shared_ptr<TTask>& task) {
    SimLog.Write("Entering TActionDialog.PrepWorkResultsScreen()");
    TWorkResultsScreen& s = WorkResultsScreen;
    // This fills the global screen before it loads. The remark is cleared first, so a null task
    // leaves no remark, though the background and face keep their earlier choice.
    s.task = task;
    s.dostartjobspeech = 0;
    s.speechname.clear();
    if (!task) return;
    const std::string& n = task->name;
    // The first group that matches wins. For example, a name containing both "Writing" and "Gown"
    // gets the writing background, because writing is checked before dresses.
    if (StartsWith(n, "A Rose Named Daisy") || StartsWith(n, "Call Me Ninja") ||
        n == "Make My Own Comic Book" || StartsWith(n, "Wickershams") ||
        StartsWith(n, "Yours Sincerely"))
        s.bgname = "results_comics.jpg";
    else if (n == "Make A B-Grade Painting" || n == "Make A C-Grade Painting" ||
             n == "Make an A-Grade Painting" || n == "Paint My Masterpiece!")
        s.bgname = "results_painting.jpg";
    else if (Contains(n, "Writing") || Contains(n, "Justin"))
        s.bgname = "results_writing.jpg";
    else if (Contains(n, "Dress") || Contains(n, "Gown") || Contains(n, "Wearable"))
        s.bgname = "results_dresses.jpg";
    else
        s.bgname = "results_task.jpg";

    SimLog.Write("Entering TActionDialog.WillLikelyMeetDeadLine()");
    // A night turn is onturn 2, and it is passed to the simulation as 1.
    const bool night = GameTime && GameTime->onturn == 2;
    // A response of 0 means the deadline will be met. It gets the 'D' face, no blink and always a
    // completion remark. Responses 1, 2 and any other value give the good, average and poor faces.
    const int r = Player->SimulateResponseType(*task, night ? 1 : 0);
    if (r == 0) SimLog.Write("TActionDialog.WillLikelyMeetDeadline() returns TRUE.");
    ReseedFromClock();
    const int d = platform::Rand(1, 7);
    static const char* const kGoodNames[] = {"task_work_good01", "task_work_good02",
                                             "task_work_good03", "task_work_good04",
                                             "task_work_good05"};
    static const char* const kAverageNames[] = {"task_work_average01", "task_work_average02",
                                                "task_work_average03", "task_work_average04"};
    static const char* const kPoorNames[] = {"task_work_poor01", "task_work_poor02",
                                             "task_work_poor03", "task_work_poor04",
                                             "task_work_poor05"};
    static const char* const kDoneNames[] = {"task_complete01", "task_complete02",
                                             "task_complete03", "task_complete04"};
    auto pick = [&s](const char* const* names, int count, int kind, bool always, int roll) {
        // Unless the remark is always played, a roll of 6 or more means no remark.
        if (!always && roll >= 6) return;
        // se is the index of the chosen name, from 0 to count-1.
        s.se = static_cast<int16_t>(platform::Rand(0, count - 1));
        s.speechname = names[s.se];
        s.dostartjobspeech = static_cast<uint8_t>(kind);
    };
    if (r == 0) {
        s.facemood = 'D';
        s.blinkname.clear();
        pick(kDoneNames, 4, kDone, true, d);
    } else if (r == 1) {
        s.facemood = 'A';
        s.blinkname = "Avatar_blink01_190x210x3";
        pick(kGoodNames, 5, kGood, false, d);
    } else if (r == 2) {
        s.facemood = 'B';
        s.blinkname = "Avatar_blink01_190x210x3";
        pick(kAverageNames, 4, kAverage, false, d);
    } else {
        s.facemood = 'C';
        s.blinkname = "Avatar_blink02_190x210x3";
        pick(kPoorNames, 5, kPoor, false, d);
    }
    SimLog.Write("Exiting TActionDialog.PrepWorkResultsScreen()");
}

void PrepWorkResultsScreen(TTask& task) {
    // The current task's own pointer is kept when it is the same object; otherwise a copy is
    // shared.
    PrepareWorkResults(CurrentTask && CurrentTask.get() == &task ? CurrentTask
                                                                 : std::make_shared<TTask>(task));
}

float TWorkResultsScreen::MainBarScale() const {
    // A bar that was never made reads as scale 0.
    return progress_bar_ ? progress_bar_->ScaleX : 0.0f;
}
float TWorkResultsScreen::SupportBarScale() const {
    return supportbar_ ? supportbar_->ScaleX : 0.0f;
}
float TWorkResultsScreen::OilBarScale() const {
    return progress_bar_oil_ ? progress_bar_oil_->ScaleX : 0.0f;
}

int TWorkResultsScreen::Load() {
    SimLog.Write("Entering TWorkResultsScreen.Load()");
    night_ = GameTime && GameTime->onturn == 2;
    // loaded_ is what lets Kill apply the work turn, and only a screen loaded with a task sets it.
    loaded_ = task != nullptr;
    background_ = TGameImage::Create(Game->ImagePath + bgname, -1, 1);
    // This counter is activated only at the end of the animation (steps 8 and 9); from then on,
    // when its Manage returns 1, MainLogic calls Leave.
    WorkResultscounter = TCounter::Create(1000, 0);
    DelayCounter.reset();
    progress_back_ = TopLeft("progress_back", 237, 470);
    progress_cover_ = TopLeft("progress_cover", 237, 470);
    progress_bar_ = TopLeft("bar_progress", 272, 519);
    progress_bar_oil_ = TopLeft("bar_progress_oil", 272, 519);
    const float hitpoints = task ? task->hitpoints : 0.0f;
    const float points = task ? task->pointstaken : 0.0f;
    const int32_t p = Player ? Player->SimulateProgress(0) : 0;
    // Progress of 0 or less uses the red bar at 272, 519; positive progress uses the yellow bar at
    // 270, 517.
    supporttag_ = p <= 0 ? "RED" : "YELLOW";
    auto supportImage = TGameImage::Create(
        Game->ImagePath + (p <= 0 ? "statbar_bar_red.png" : "statbar_bar_yellow.png"), -1, 0);
    supportImage->MidHandle(0);
    supportbar_ = TSprite::Create(supportImage, p <= 0 ? 272.0f : 270.0f, p <= 0 ? 519.0f : 517.0f);
    supportbar_->name = supporttag_;
    // All three bars start at the scale of the points already taken, so only the growth this turn
    // is animated.
    startingscale = WorkBarScale(points, hitpoints);
    supportbar_->SetScaleXY(startingscale, 1);
    progress_bar_->SetScaleXY(startingscale, 1);
    progress_bar_oil_->SetScaleXY(startingscale, 1);
    SimLog.Write("GameTime.onturn = " + std::to_string(GameTime ? GameTime->onturn : 0));
    // The flicker exists only at night, and DrawScreen draws the "Midnight Oil" label only when it
    // does.
    flicker_ = night_ ? TFlickerEffect::Create() : nullptr;
    CreateProgressAnimation();

    resultgraphic_.reset();
    blink_.reset();
    if (Player) {
        // The face image is the outfit's avatarname followed by "_Mood" and the mood letter, for
        // example "X_MoodB" for an avatarname "X" with mood 'B'.
        const std::string face = Player->Outfit().avatarname + "_Mood" + std::string(1, facemood);
        if (auto image = ImageBank.Find(face)) {
            resultgraphic_ = TGameObject::Create(image, kFaceX, kFaceY);
            if (!blinkname.empty()) {
                if (auto strip = ImageBank.Find(blinkname)) {
                    blink_ = TSprite::Create(strip, kFaceX, kFaceY);
                    blink_->SetupAnim(3, 1500, 1, 0, 0, 0, 1);
                    // The blink starts idle; MainLogic starts it when avatarblinktimer fires.
                    blink_->active = 0;
                }
            }
        }
    }
    ReseedFromClock();
    avatarblinktimer = blink_ ? TCounter::Create(platform::Rand(1500, 2000), 0) : nullptr;
    meterChannel = TGameChannel::Create();
    meterSound_ = Effect("wood_meter_01.wav");
    meterSound2_ = Effect("wood_meter_02.wav");
    midnightsound_ = Effect("message_36.wav");
    // A remark is played only when preparation chose one and the speech bank has it, and
    // dostartjobspeech is reduced to 1 or 0 to match.
    JobSpeech = dostartjobspeech != 0 && !speechname.empty() ? FindSpeech(speechname) : nullptr;
    dostartjobspeech = JobSpeech ? 1 : 0;
    // These flags are reset on every Load, so each visit animates and leaves afresh.
    animationStarted_ = leaving_ = speechPlayed_ = finished_ = false;
    DialogYesNo.reset();
    SimLog.Write("Exiting TWorkResultsScreen.Load()");
    return 0;
}

void TWorkResultsScreen::CreateProgressAnimation() {
    SimLog.Write("Beginning TWorkResultScreen.CreateProgressAnimation()");
    const float hitpoints = task ? task->hitpoints : 0.0f;
    const float points = task ? task->pointstaken : 0.0f;
    const int32_t p = Player ? Player->SimulateProgress(0) : 0;
    // At night midnight_oil holds this turn's progress, and SetMidnightOilBar adds it again later.
    midnight_oil = night_ ? p : 0;
    // The support bar and the main bar both grow toward the points already taken plus this turn's
    // progress.
    finalscale = WorkBarScale(static_cast<double>(p) + points, hitpoints);
    // The rate is the scale change divided by TicksPerSecond, so each growth lasts about one
    // second of ticks at Delta 1.
    scalerate = (finalscale - startingscale) / TicksPerSecond();
    progressbarstep = 1;
    SimLog.Write("progvalue = " + std::to_string(p));
    SimLog.Write("finalscale = " + std::to_string(finalscale));
    SimLog.Write("scalerate = " + std::to_string(scalerate));
    SimLog.Write("Ending TWorkResultScreen.CreateProgressAnimation()");
}

int TWorkResultsScreen::Start() {
    TGameScreen::Start();
    if (avatarblinktimer) avatarblinktimer->Activate();
    music_.Prep(40);
    return 0;
}

void TWorkResultsScreen::StartDelay(int ms) {
    DelayCounter = TCounter::Create(ms, 1);
}

bool TWorkResultsScreen::DelayDone() {
    // True when there is no delay, when its Manage returns 1, or when it is no longer active.
    return !DelayCounter || DelayCounter->Manage() == 1 || !DelayCounter->Active;
}

float TWorkResultsScreen::SetMidnightOilBar() {
    const float hitpoints = task ? task->hitpoints : 0.0f;
    const float points = task ? task->pointstaken : 0.0f;
    const int32_t d = Player ? Player->SimulateProgress(0) : 0;
    // The oil bar starts from wherever the main bar ended.
    oil_starting_scale = MainBarScale();
    // The target adds midnight_oil on top of the simulated progress and the points already taken.
    oil_final_scale = WorkBarScale(static_cast<double>(d) + midnight_oil + points, hitpoints);
    if (progress_bar_oil_) progress_bar_oil_->SetScaleXY(oil_starting_scale, 1);
    return (oil_final_scale - oil_starting_scale) / TicksPerSecond();
}

uint8_t TWorkResultsScreen::RunMidnightOilBar() {
    if (!progress_bar_oil_) return 1;
    const float next = progress_bar_oil_->ScaleX + scalerate * Delta;
    debugstr = "oil_final_scale = " + std::to_string(oil_final_scale) +
               " , scalerate = " + std::to_string(scalerate);
    // Reaching the target, or a rate that is not positive, snaps the bar to its target and ends
    // the step.
    if (next >= oil_final_scale || scalerate <= 0) {
        progress_bar_oil_->SetScaleXY(oil_final_scale, 1);
        return 1;
    }
    progress_bar_oil_->SetScaleXY(next, 1);
    return 0;
}

int TWorkResultsScreen::ManageProgressAnimation() {
    auto grow = [](const std::shared_ptr<TSprite>& bar, float rate, float to) {
        const float next = bar->ScaleX + rate * Delta;
        // A bar never shrinks here: a rate of 0 or less jumps straight to the target.
        if (next >= to || rate <= 0) {
            bar->SetScaleXY(to, 1);
            return true;
        }
        bar->SetScaleXY(next, 1);
        return false;
    };
    // The steps are: 1 support bar, 2 pause then the meter sound, 3 main bar, 4 to 7 the night's
    // oil bar and a second main-bar growth, 8 the remark, 9 waiting for the remark, and 10 done.
    switch (progressbarstep) {
    case 1:
        debugstr = "Scaling the support bar...";
        if (grow(supportbar_, scalerate, finalscale)) {
            StartDelay(500);
            progressbarstep = 2;
        }
        break;
    case 2:
        if (DelayDone()) {
            DelayCounter.reset();
            // The meter channel is resumed before the second meter sound plays in it.
            if (meterChannel && meterChannel->Channel) meterChannel->Channel->Resume();
            PlayMeter(meterSound2_, meterChannel);
            progressbarstep = 3;
        }
        break;
    case 3:
        debugstr = "Scaling the main bar...";
        if (grow(progress_bar_, scalerate, finalscale)) {
            // After growing, the main bar is matched to the support bar's scale.
            progress_bar_->SetScaleXY(SupportBarScale(), 1);
            // The oil sequence runs only at night and only while the main bar is below full;
            // otherwise the animation goes straight to the remark.
            if (night_ && MainBarScale() < 1.0f) {
                StartDelay(500);
                progressbarstep = 4;
            } else {
                progressbarstep = 8;
            }
            // Returns 1 in the middle of the animation; MainLogic counts the animation as finished
            // only when it also sees step 10.
            return 1;
        }
        break;
    case 4:
        if (DelayDone()) {
            DelayCounter.reset();
            scalerate = SetMidnightOilBar();
            Play(midnightsound_);
            progressbarstep = 5;
        }
        break;
    case 5:
        debugstr = "Running Midnight Oil Sequence.";
        if (RunMidnightOilBar() == 1) {
            StartDelay(500);
            progressbarstep = 6;
        }
        break;
    case 6:
        debugstr = "Pausing before main bar update.";
        if (DelayDone()) {
            DelayCounter.reset();
            // The main bar's new rate carries it up to the oil bar over about one second.
            scalerate = (OilBarScale() - MainBarScale()) / TicksPerSecond();
            PlayMeter(meterSound2_, meterChannel);
            progressbarstep = 7;
        }
        break;
    case 7:
        debugstr = "Scaling main bar.";
        if (grow(progress_bar_, scalerate, OilBarScale())) progressbarstep = 8;
        break;
    case 8:
        if (JobSpeech) {
            Game->SpeechPlay(JobSpeech, 1);
            speechPlayed_ = true;
            // An output that never reports the remark finished (no sound
            // device) does not hold the screen.
            DelayCounter = TCounter::Create(kRemarkMaxMs, 1);
            progressbarstep = 9;
        } else {
            // Without a remark, the leave counter starts at once.
            WorkResultscounter->Activate();
            progressbarstep = 10;
        }
        break;
    case 9:
        // The wait ends when the time cap runs out or the speech channel is not playing.
        if ((DelayCounter && DelayCounter->Manage() == 1) ||
            !(Game->SpeechChannel && Game->SpeechChannel->Playing())) {
            WorkResultscounter->Activate();
            progressbarstep = 10;
        }
        break;
    case 10:
        debugstr = "Done.";
        // Every call at step 10 returns 1.
        DelayCounter.reset();
        return 1;
    default:
        break;
    }
    return 0;
}

void TWorkResultsScreen::SkipProgressAnimation() {
    if (night_) {
        const float hitpoints = task ? task->hitpoints : 0.0f;
        const float points = task ? task->pointstaken : 0.0f;
        const int32_t d = Player ? Player->SimulateProgress(0) : 0;
        // At night the oil bar jumps to its final scale: midnight_oil plus the progress plus the
        // points already taken.
        finalscale = WorkBarScale(static_cast<double>(midnight_oil) + d + points, hitpoints);
        if (progress_bar_oil_) progress_bar_oil_->SetScaleXY(finalscale, 1);
    }
    // The support bar is only ever raised here, never lowered.
    if (supportbar_ && supportbar_->ScaleX < finalscale) supportbar_->SetScaleXY(finalscale, 1);
    if (progress_bar_) progress_bar_->SetScaleXY(finalscale, 1);
}

void TWorkResultsScreen::Leave() {
    // Leave runs once, whether it was reached through the counter or a mouse press.
    if (leaving_) return;
    leaving_ = true;
    SkipProgressAnimation();
    progressbarstep = 10;
    MainScreen.letmusicPlay = 1;
    // The second argument is true except on turn 0.
    LeaveTo(&MainScreen, !(GameTime && GameTime->onturn == 0));
}

int TWorkResultsScreen::Logic() {
    // Escape asks about returning to the title, unless a question is already open or a fade is
    // running.
    if (!DialogYesNo && !Game->Fading() && KeyHit(27)) {
        DialogYesNo = MakeDialogYesNo("Exit to Title Screen?");
        OpenModal(DialogYesNo, [this](int result) {
            DialogYesNo.reset();
            if (result == 1) {
                // Setting leaving_ stops MainLogic from also calling Leave while the screen fades
                // out.
                leaving_ = true;
                LeaveTo(FindScreen("title"), false);
            }
        });
        return 0;
    }
    return TGameScreen::Logic();
}

int TWorkResultsScreen::MainLogic() {
    if (blink_ && avatarblinktimer) {
        if (blink_->active) {
            // While active the blink animates. When its loop ends it goes idle with a new frame
            // time of 350 to 500 ms and a new wait of 1500 to 2000 ms.
            blink_->ManageAnim();
            if (blink_->Loop == 0 || blink_->LoopCount == 0) {
                blink_->active = 0;
                const int frameMs = platform::Rand(350, 500);
                blink_->SetupAnim(3, frameMs * 3, 1, 0, 0, 0, 1);
                avatarblinktimer = TCounter::Create(platform::Rand(1500, 2000), 1);
            }
        } else if (avatarblinktimer->Manage() == 1) {
            blink_->active = 1;
        }
    }
    music_.Manage();
    if (flicker_) flicker_->Manage();
    // Once leaving, only the blink, the music and the flicker keep running.
    if (leaving_) return 0;
    // The bars start moving, with the first meter sound, only after the screen's fade in has
    // ended.
    if (!Game->Fading() && !animationStarted_) {
        animationStarted_ = true;
        PlayMeter(meterSound_, meterChannel);
    }
    if (animationStarted_ && !finished_)
        finished_ = ManageProgressAnimation() == 1 && progressbarstep == 10;
    const bool pressed = Game->Mouse.b1 != 0 || Game->Mouse.b2 != 0;
    // A mouse press after the fade leaves at any point, even mid-animation, because Leave snaps
    // the bars to their end.
    if ((WorkResultscounter && WorkResultscounter->Manage() == 1) || (pressed && !Game->Fading()))
        Leave();
    return 0;
}

int TWorkResultsScreen::DrawScreen() {
    platform::SetBlend(platform::Blend::Solid);
    platform::SetColor(255, 255, 255);
    platform::Cls();
    // The exit question, drawn over this by the base, stands alone.
    if (DialogYesNo) {
        platform::SetBlend(platform::Blend::Alpha);
        return 0;
    }
    if (background_) background_->Draw(400, 300);
    platform::SetBlend(platform::Blend::Alpha);
    if (resultgraphic_) resultgraphic_->Draw();
    if (blink_ && blink_->active) blink_->Draw();
    if (progress_back_) progress_back_->Draw();
    if (supportbar_) supportbar_->Draw();
    // The oil bar appears from step 5 onward and is drawn under the main bar and the cover.
    if (night_ && progress_bar_oil_ && progressbarstep >= 5) progress_bar_oil_->Draw();
    if (progress_bar_) progress_bar_->Draw();
    if (progress_cover_) progress_cover_->Draw();
    platform::SetColor(255, 255, 255);
    // The label uses the flicker's alpha and then restores full alpha.
    if (night_ && flicker_ && FontMenu24) {
        flicker_->BeginFlicker();
        FontMenu24->Draw("Midnight Oil", 319, 482, 0, 0, 0, 0, 0);
        flicker_->EndFlicker(1.0f);
    }
    platform::SetAlpha(1.0f);
    return 0;
}

int TWorkResultsScreen::Kill() {
    SimLog.Write(" Entering TWorkResultsScreen.Kill()");
    // On turn 0 the music keeps playing for the main screen; on any other turn it stops, and the
    // main screen is told not to let it play.
    if (GameTime && GameTime->onturn == 0) {
        MainScreen.letmusicPlay = 1;
    } else {
        Game->MusicStop();
        MainScreen.letmusicPlay = 0;
    }
    // The work turn is applied only when Load had a task. Clearing loaded_ stops a second Kill
    // from applying it again.
    if (loaded_ && task) ApplyWorkTurn(task, night_);
    loaded_ = false;
    midnight_oil = 0;
    WorkResultscounter.reset();
    DelayCounter.reset();
    avatarblinktimer.reset();
    resultgraphic_.reset();
    blink_.reset();
    progress_back_.reset();
    progress_bar_.reset();
    progress_bar_oil_.reset();
    progress_cover_.reset();
    supportbar_.reset();
    flicker_.reset();
    meterSound_.reset();
    meterSound2_.reset();
    midnightsound_.reset();
    // Killing the meter channel silences any meter sound still playing.
    if (meterChannel) meterChannel->Kill();
    meterChannel.reset();
    // Pairs with music_.Prep(40) in Start.
    music_.Restore();
    dostartjobspeech = 0;
    JobSpeech.reset();
    background_.reset();
    task.reset();
    DialogYesNo.reset();
    SimLog.Write("Exiting TWorkResultsScreen.Kill()");
    return TGameScreen::Kill();
}

nlohmann::json TWorkResultsScreen::DumpState() {
    // The task is written as its name, or null when there is none, and each bar as its current x
    // scale.
    return {{"bgname", bgname},
            {"task", task ? nlohmann::json(task->name) : nlohmann::json(nullptr)},
            {"night", night_},
            {"face", std::string(1, facemood)},
            {"blink", blinkname},
            {"speech", speechname},
            {"progressbarstep", progressbarstep},
            {"startingscale", startingscale},
            {"finalscale", finalscale},
            {"mainbar", MainBarScale()},
            {"supportbar", SupportBarScale()},
            {"supporttag", supporttag_},
            {"oilbar", OilBarScale()},
            {"midnight_oil", midnight_oil},
            {"debugstr", debugstr}};
}
