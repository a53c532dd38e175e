/*
 * Shows the outcome of a job application. PrepJobApplicationResultScreen, called when an offer is
 * picked, turns the rating into a face mood, a blink strip and possibly a random remark; Load
 * turns those names into a face picture, a blink sprite and a speech sound. MainLogic runs the
 * blink cycle and the music, plays the remark once the fade has ended, and then starts a
 * one-second counter whose end, or an earlier mouse press, leaves to the main screen. Kill
 * releases everything and, only if Load ran, passes a turn of time.
 */
#include "JobListingResultScreen.h"

#include "Counter.h"
#include "DialogYesNo.h"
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
#include "PassTheTime.h"
#include "Player.h"
#include "SimLog.h"
#include "SoundBank.h"
#include "TaskOffers.h"
#include "platform/Display.h"
#include "ClockSeed.h"
#include "platform/Platform.h"

#include <nlohmann/json.hpp>

namespace {

// A remark of the speech bank, or none when the bank lacks it.
std::shared_ptr<TGameSound> FindSpeech(const std::string& name) {
    // Looked up by the IniUpperCase form of the name.
    auto it = SpeechBank.Sounds.find(IniUpperCase(name));
    return it == SpeechBank.Sounds.end() ? nullptr : it->second;
}

// The blink strip is placed on the face's point so it covers the face exactly.
constexpr float kFaceX = 710, kFaceY = 330;
// Longer than any remark.
constexpr int kRemarkMaxMs = 6000;

} // namespace

TJobListingResultScreen::TJobListingResultScreen() {
    name = "jobresult";
}

void PrepJobApplicationResultScreen(const std::string& rating) {
    TJobListingResultScreen& s = JobListingResultScreen;
    ReseedFromClock();
    s.rating = rating;
    // Everything is cleared first, so an unknown rating leaves no face, blink or remark.
    s.doplayapplicationspeech = 0;
    s.speechname.clear();
    s.blinkname.clear();
    s.facemood = 0;
    static const char* const kConfident[] = {"jobs_easy01", "jobs_easy02", "jobs_easy03"};
    static const char* const kConcerned[] = {"jobs_hard01", "jobs_hard02"};
    static const char* const kDejected[] = {"jobs_no_chance01", "jobs_no_chance02"};
    const char* const* names = nullptr;
    int count = 0;
    uint8_t kind = 0;
    if (rating == DIFFICULTY_WORTHLESS) {
        // The worthless rating gets the D face with no blink strip.
        s.facemood = 'D';
        names = kConfident, count = 3, kind = 1;
    } else if (rating == DIFFICULTY_EASY) {
        s.facemood = 'A';
        s.blinkname = "Avatar_blink01_190x210x3";
        names = kConfident, count = 3, kind = 1;
    } else if (rating == DIFFICULTY_NORMAL || rating == DIFFICULTY_HARD) {
        s.facemood = 'B';
        s.blinkname = "Avatar_blink01_190x210x3";
        names = kConcerned, count = 2, kind = 2;
    } else if (rating == DIFFICULTY_IMPOSSIBLE) {
        s.facemood = 'C';
        s.blinkname = "Avatar_blink02_190x210x3";
        names = kDejected, count = 2, kind = 3;
    } else {
        SimLog.Write("()()5555() TActionDialog.PrepJobApplicationResultsScreen(); task.rating = " +
                     rating);
        return;
    }
    // One draw from 1 to 7: only 1 to 5 give a remark, and se then picks one of the count names.
    if (platform::Rand(1, 7) < 6) {
        s.se = static_cast<int16_t>(platform::Rand(0, count - 1));
        s.speechname = names[s.se];
        s.doplayapplicationspeech = kind;
    }
}

int TJobListingResultScreen::Load() {
    SimLog.Write("Entering TJobListingResultScreen.Load()");
    loaded_ = true;
    leaving_ = speaking_ = false;
    background_ = TGameImage::Create(Game->ImagePath + "results_listings.jpg", -1, 0);
    JobListingResultscounter = TCounter::Create(1000, 0);
    resultgraphic_.reset();
    blink_.reset();
    if (facemood != 0 && Player) {
        // The face picture is the outfit's avatar name plus "_Mood" and the mood letter, e.g.
        // "_MoodB".
        const std::string face = Player->Outfit().avatarname + "_Mood" + std::string(1, facemood);
        if (auto image = ImageBank.Find(face)) {
            resultgraphic_ = TGameObject::Create(image, kFaceX, kFaceY);
            if (!blinkname.empty()) {
                if (auto strip = ImageBank.Find(blinkname)) {
                    blink_ = TSprite::Create(strip, kFaceX, kFaceY);
                    blink_->SetupAnim(3, 1500, 1, 0, 0, 0, 1);
                    // The blink sprite stays still until the blink timer fires.
                    blink_->active = 0;
                }
            }
        }
    }
    ReseedFromClock();
    // A blink timer only exists with a blink sprite, and its first wait is a random 1500 to 2000.
    avatarblinktimer = blink_ ? TCounter::Create(platform::Rand(1500, 2000), 0) : nullptr;
    ApplicationSpeech =
        doplayapplicationspeech != 0 && !speechname.empty() ? FindSpeech(speechname) : nullptr;
    // Kinds 2 and 3 become 1 here, which is the value MainLogic waits for; a remark missing from
    // the bank means no remark.
    doplayapplicationspeech = ApplicationSpeech ? 1 : 0;
    music_.Prep(40);
    DialogYesNo.reset();
    SimLog.Write("Exiting TJobListingResultsScreen.Load()");
    return 0;
}

int TJobListingResultScreen::Start() {
    TGameScreen::Start();
    if (avatarblinktimer) avatarblinktimer->Activate();
    SimLog.Write("Exiting TJobListingResultScreen.Start()");
    return 0;
}

int TJobListingResultScreen::Logic() {
    // Escape opens the question only when none is open and no fade runs.
    if (!DialogYesNo && !Game->Fading() && KeyHit(27)) {
        DialogYesNo = MakeDialogYesNo("Exit to Title Screen?");
        OpenModal(
            DialogYesNo,
            [this](int result) {
                DialogYesNo.reset();
                if (result == 1) {
                    // leaving_ is set first, so MainLogic cannot start its own Leave as well.
                    leaving_ = true;
                    LeaveTo(FindScreen("title"), false);
                }
            },
            ModalShows::Alone);
        return 0;
    }
    return TGameScreen::Logic();
}

void TJobListingResultScreen::Leave() {
    // Guards against leaving twice, e.g. a click and the counter's end together.
    if (leaving_) return;
    leaving_ = true;
    // Only turn 0 lets the main screen play its music.
    const bool morning = GameTime && GameTime->onturn == 0;
    MainScreen.letmusicPlay = morning ? 1 : 0;
    LeaveTo(&MainScreen, !morning);
}

int TJobListingResultScreen::MainLogic() {
    if (blink_ && avatarblinktimer) {
        // After a finished blink the sprite is stopped, set up again at a random speed, and a new
        // random timer waits for the next one.
        if (blink_->active) {
            blink_->ManageAnim();
            if (blink_->Loop == 0 || blink_->LoopCount == 0) {
                blink_->active = 0;
                blink_->SetupAnim(3, platform::Rand(350, 500) * 3, 1, 0, 0, 0, 1);
                avatarblinktimer = TCounter::Create(platform::Rand(1500, 2000), 1);
            }
        } else if (avatarblinktimer->Manage() == 1) {
            blink_->active = 1;
        }
    }
    music_.Manage();
    // Once leaving, only the blink and the music go on.
    if (leaving_) return 0;
    const bool fading = Game->Fading() != 0;
    // The remark waits for the fade to end and is played once.
    if (doplayapplicationspeech == 1 && ApplicationSpeech && !fading) {
        Game->SpeechPlay(ApplicationSpeech, 1);
        doplayapplicationspeech = 0;
        speaking_ = true;
        speechcap_ = TCounter::Create(kRemarkMaxMs, 1);
    }
    // An output that never reports the remark finished (no sound device)
    // does not hold the screen: the wait ends after the longest remark.
    const bool capped = speechcap_ && speechcap_->Manage() == 1;
    // The remark counts as over when the cap fires, or when there is no speech channel or it has
    // stopped playing.
    if (speaking_ && (capped || !(Game->SpeechChannel && Game->SpeechChannel->Playing()))) {
        speaking_ = false;
        ApplicationSpeech.reset();
    }
    // The one-second counter starts only after any remark, so a three-second remark keeps the
    // screen about four seconds after the fade.
    if (!fading && !JobListingResultscounter->Active && !speaking_ && doplayapplicationspeech == 0)
        JobListingResultscounter->Activate();
    const bool pressed = Game->Mouse.b1 != 0 || Game->Mouse.b2 != 0;
    // A mouse press leaves early, but not during a fade.
    if (JobListingResultscounter->Manage() == 1 || (pressed && !fading)) Leave();
    return 0;
}

int TJobListingResultScreen::DrawScreen() {
    // The background is drawn solid; the face and blink need alpha blending.
    platform::SetBlend(platform::Blend::Solid);
    platform::SetColor(255, 255, 255);
    platform::Cls();
    if (background_) background_->Draw(0, 0);
    platform::SetBlend(platform::Blend::Alpha);
    if (resultgraphic_) resultgraphic_->Draw();
    if (blink_ && blink_->active) blink_->Draw();
    return 0;
}

int TJobListingResultScreen::Kill() {
    JobListingResultscounter.reset();
    speechcap_.reset();
    resultgraphic_.reset();
    blink_.reset();
    avatarblinktimer.reset();
    doplayapplicationspeech = 0;
    ApplicationSpeech.reset();
    background_.reset();
    // The application was filed when the listing closed; now its first
    // turn of waiting passes.
    if (loaded_) PassTheTime(0, 1);
    loaded_ = false;
    music_.Restore();
    DialogYesNo.reset();
    return TGameScreen::Kill();
}

nlohmann::json TJobListingResultScreen::DumpState() {
    return {{"rating", rating},
            {"face", facemood ? std::string(1, facemood) : std::string()},
            {"blink", blinkname},
            {"speech", speechname},
            {"doplayapplicationspeech", doplayapplicationspeech},
            {"counter", JobListingResultscounter ? JobListingResultscounter->Active : 0}};
}
