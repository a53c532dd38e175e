/*
 * Runs the short rest scene. Load rests the player, picks the picture for the turn the rest began
 * in, and passes one turn as sleep before anything is shown. MainLogic waits for two seconds or a
 * click, may play a spoken line, and then Leave goes to the main screen. phase_ ties the steps
 * together: 0 while the picture shows and Escape may ask to quit, 1 while a line plays, and 2 once
 * leaving, after which the logic does nothing.
 */
#include "SleepScreen.h"

#include "Counter.h"
#include "DialogYesNo.h"
#include "Game.h"
#include "GameDialogs.h"
#include "GameImage.h"
#include "GameObject.h"
#include "GameScreens.h"
#include "GameSound.h"
#include "ImageBank.h"
#include "Input.h"
#include "MainScreen.h"
#include "SoundBank.h"
#include "platform/Display.h"
#include "ClockSeed.h"
#include "platform/Platform.h"

#include "GameTime.h"
#include "PassTheTime.h"
#include "Player.h"
#include "SimLog.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSleepMs = 2000;

} // namespace

// 0 gives the day picture, 1 the evening picture, and any other value the plain one.
const char* SleepPicture(int32_t onturn) {
    switch (onturn) {
    case 0:
        return "results_sleep_day";
    case 1:
        return "results_sleep_evening";
    default:
        return "results_sleep";
    }
}

TSleepScreen::TSleepScreen() {
    name = "sleep";
    FadeInOnStart = false;
}

int TSleepScreen::Load() {
    sleepcounter = TCounter::Create(kSleepMs, 1);
    SleepRest(*Player);
    // onturn is read before PassTheTime, so the picture belongs to the turn the rest began in.
    picture_ = SleepPicture(GameTime->onturn);
    auto image = ImageBank.Find(picture_);
    if (!image) SimLog.Write("No picture '" + picture_ + "' in the ImageBank.");
    sleepgraphic = image ? TGameObject::Create(image, 400, 300.2f) : nullptr;
    PassTheTime(1, 1);
    phase_ = 0;
    stopspeech = 0;
    speechticksleft = 0;
    return 0;
}

int TSleepScreen::Start() {
    TGameScreen::Start();
    // FadeInOnStart is off, so the fade-in is started here by hand.
    Game->GameFade.Init(static_cast<float>(FadeLengthDefault), 0, nullptr, 0, 0);
    return 0;
}

int TSleepScreen::Logic() {
    if (phase_ == 0) {
        AskExitToTitleOnEscape(DialogYesNo, [this] {
            phase_ = 2;
            LeaveTo(FindScreen("title"), false);
        });
    }
    return TGameScreen::Logic();
}

bool TSleepScreen::PlaySleepSpeech() {
    ReseedFromClock();
    // A roll of 6 or 7 plays no line. The other five rolls in seven try one of "sleep01" to
    // "sleep06".
    if (platform::Rand(1, 7) > 5) return false;
    return WaitForLine(SpeechBank.Find("sleep0" + std::to_string(platform::Rand(1, 6))));
}

bool TSleepScreen::WaitForLine(const std::shared_ptr<TGameSound>& line) {
    SleepSpeech = line;
    if (!SleepSpeech || !SleepSpeech->sound) return false;
    if (Game->SpeechPlay(SleepSpeech, 0) == 0) return false;
    // The wait ends with the line at the latest, whatever the channel says.
    const double ms = SleepSpeech->sound->Seconds() * 1000.0;
    // The wait is the line's length in ticks, rounded up, plus one. For a 1500 ms line, that is
    // CalcAnimLengthFromFloat(1500) rounded up, then one more.
    speechticksleft =
        static_cast<int32_t>(std::ceil(Game->CalcAnimLengthFromFloat(static_cast<float>(ms)))) + 1;
    phase_ = 1;
    return true;
}

void TSleepScreen::Leave() {
    phase_ = 2;
    // onturn is read after Load passed the sleep turn. At 1 the main screen keeps the music and
    // LeaveTo gets false; otherwise the music is not kept and LeaveTo gets true.
    if (GameTime->onturn == 1) {
        MainScreen.letmusicPlay = 1;
        LeaveTo(FindScreen("main"), false);
    } else {
        MainScreen.letmusicPlay = 0;
        LeaveTo(FindScreen("main"), true);
    }
}

int TSleepScreen::MainLogic() {
    TGameScreen::MainLogic();
    if (phase_ == 2) return 0;
    if (phase_ == 1) {
        // The line plays to its end, or until the button is held.
        --speechticksleft;
        // A missing channel counts as finished.
        const bool playing = Game->SpeechChannel && Game->SpeechChannel->Playing();
        if (Game->Mouse.b1) Game->SpeechStop();
        if (Game->Mouse.b1 || !playing || speechticksleft <= 0) {
            SleepSpeech.reset();
            Leave();
        }
        return 0;
    }
    // A click ends the picture early and also rules out the line.
    const bool clicked = Game->Mouse.h1 > 0;
    const bool done = sleepcounter && sleepcounter->Manage() == 1;
    if (!clicked && !done) return 0;
    // stopspeech stays set until Kill.
    if (clicked) stopspeech = 1;
    // A click leaves at once; otherwise the line of the rest is often heard
    // before she goes.
    if (stopspeech == 0 && PlaySleepSpeech()) return 0;
    Leave();
    return 0;
}

int TSleepScreen::DrawScreen() {
    platform::SetBlend(platform::Blend::Alpha);
    platform::Cls();
    if (sleepgraphic) sleepgraphic->Draw();
    return 0;
}

int TSleepScreen::Kill() {
    // Kill puts phase_ back to 0, so the next Load starts with the picture showing.
    sleepcounter.reset();
    sleepgraphic.reset();
    SleepSpeech.reset();
    DialogYesNo.reset();
    stopspeech = 0;
    phase_ = 0;
    return TGameScreen::Kill();
}

nlohmann::json TSleepScreen::DumpState() {
    return {{"picture", picture_},
            {"phase", phase_ == 0   ? "showing"
                      : phase_ == 1 ? "speaking"
                                    : "leaving"},
            {"stopspeech", stopspeech},
            {"speechticksleft", speechticksleft}};
}
