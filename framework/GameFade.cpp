/*
 * Runs one screen fade. Init starts it, Manage advances Counter by Delta each tick and recomputes
 * Ratio, where 1 means fully visible, and FadeChannels scales music, an effect channel and speech
 * by Ratio. Draw lays black over the screen at alpha 1 minus Ratio. Finish ends the fade either on
 * time or early: after a fade-out it stops the effect channel and speech and shows a black frame,
 * and after a fade-in it notifies the current screen. GetDone then reports the finish once.
 */
#include "GameFade.h"

#include "ChannelArray.h"
#include "FixedRateLogic.h"
#include "Game.h"
#include "GameChannel.h"
#include "Input.h"
#include "Screen.h"
#include "platform/Display.h"

#include <algorithm>

int TGameFade::Init(float lengthMs, int out, const platform::SoundChannel& channel, int allowAnim,
                    int startCounter) {
    if (Active) return 0;
    // The length is converted from milliseconds to ticks.
    Length = static_cast<int>(Game->CalcAnimLength(static_cast<int>(lengthMs)));
    // A positive startCounter starts the fade part-way through: Length 60 and startCounter 30 on a
    // fade-in give Ratio 0.5.
    Counter = static_cast<float>(startCounter);
    Active = 1;
    Out = out;
    FlushKeysAndMouse();
    Done = 0;
    Channel = channel;
    Channel2.reset();
    AllowAnim = allowAnim;
    FadeInAborted = 0;
    FadeCounterBeforeAbort = 0;
    SetToFullOnAbort = 1;
    AbortKey = -1;
    if (Out) Game->FadeMusic = 1;
    Ratio = Out ? 1.0f : 0.0f;
    if (startCounter > 0) CalcRatio();
    // With fades disabled or NoFade set, the fade finishes at once, running all of Finish's
    // effects, and still returns 1.
    if (Game->Fade == 0 || Game->NoFade == 1) Finish();
    return 1;
}

void TGameFade::Finish() {
    Active = 0;
    Done = 1;
    // A fade-out ends at 0. A fade-in ends at 1 unless SetToFullOnAbort is cleared, and an aborted
    // fade-in records how far it had got.
    if (Out) {
        Ratio = 0;
    } else {
        if (SetToFullOnAbort) Ratio = 1;
        if (FadeInAborted) FadeCounterBeforeAbort = Counter;
    }
    FadeChannels();
    if (Out) {
        if (Channel2) {
            // An effect channel owned by the pool is stopped through the pool; any other one is
            // killed directly.
            if (Channel2IsGameChannelArray && Game->Channels) {
                Game->Channels->StopGameChannel(Channel2);
            } else {
                Channel2->Kill();
            }
        }
        Game->SpeechStop();
        if (Game->Fade != 0 && Game->NoFade != 1) {
            // The black frame that hides the screen change.
            platform::Cls();
            if (!Game->FadeMouse) Game->Mouse.Draw();
            platform::Flip(1);
        }
    } else if (Game->CurrentTScreen) {
        Game->CurrentTScreen->PostFadeIn();
    }
    // NoFade is cleared here, so it affects only the one fade.
    Game->NoFade = 0;
    FlushKeysAndMouse();
}

int TGameFade::Manage() {
    if (!Active) return 0;
    int abortKey = 0;
    // A press of mouse button 1, or any key whose hit count is exactly 1, skips the fade. Keys are
    // scanned from code 0, so the lowest code wins, and the mouse is recorded as key -1. The key
    // is kept only for a fade-in.
    bool abort = Game->Mouse.GetMh(1) != 0;
    if (abort) {
        abortKey = -1;
    } else {
        for (int code = 0; code < 256; ++code) {
            if (KeyHitCounts[static_cast<size_t>(code)] == 1) {
                abort = true;
                abortKey = code;
                break;
            }
        }
    }
    if (abort) {
        if (!Out) {
            FadeInAborted = 1;
            AbortKey = abortKey;
        }
        Finish();
        return -1;
    }
    // With Length 50, Counter 48 and Delta 3, the counter reaches 51, which is at least 50, so the
    // fade finishes and returns 1.
    Counter += Delta;
    CalcRatio();
    FadeChannels();
    if (Counter >= static_cast<float>(Length)) {
        Finish();
        return 1;
    }
    return 0;
}

void TGameFade::CalcRatio() {
    // A zero length gives 1, which is then flipped to 0 on a fade-out. Length 40 and Counter 10 on
    // a fade-out give 0.75.
    Ratio = Length > 0 ? Counter / static_cast<float>(Length) : 1.0f;
    Ratio = std::clamp(Ratio, 0.0f, 1.0f);
    if (Out) Ratio = 1.0f - Ratio;
}

void TGameFade::FadeChannels() {
    // Each channel uses its own volume setting: the music volume for Channel, the effect volume
    // for Channel2 and the speech volume for speech. Ratio 0.5 with music volume 80 gives 0.4.
    if (Channel) Channel->SetVolume(Ratio * static_cast<float>(Game->MusicVolume) / 100.0f);
    if (Channel2 && Channel2->Channel) {
        Channel2->Channel->SetVolume(Ratio * static_cast<float>(Game->SoundVolume) / 100.0f);
    }
    if (Game->SpeechChannel) {
        Game->SpeechChannel->SetVolume(Ratio * static_cast<float>(Game->SpeechVolume) / 100.0f);
    }
}

void TGameFade::Draw() {
    if (!Active) return;
    platform::SetBlend(platform::Blend::Alpha);
    platform::SetAlpha(1.0f - Ratio);
    platform::SetColor(0, 0, 0);
    platform::DrawRect(0, 0, 800, 600, true);
    // Alpha and colour are set back, so later drawing is not tinted or see-through.
    platform::SetAlpha(1.0f);
    platform::SetColor(255, 255, 255);
}

// This is a one-shot flag: the first call after Finish returns 1 and clears it.
int TGameFade::GetDone() {
    if (!Done) return 0;
    Done = 0;
    return 1;
}
