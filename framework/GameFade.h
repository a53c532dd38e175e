#pragma once

#include "platform/Audio.h"

#include <memory>

class TGameChannel;

// The black full-screen fade of every screen change. A fade-out ends with
// one black frame, behind which the next screen loads.
class TGameFade {
public:
    int Length = 0;
    float Counter = 0;
    int Active = 0;
    int Out = 1;
    float Ratio = 0;
    int Done = 0;
    // Channels whose volume follows Ratio: normally the music channel, and
    // an effect channel that is stopped when a fade-out ends.
    platform::SoundChannel Channel;
    std::shared_ptr<TGameChannel> Channel2;
    int Channel2IsGameChannelArray = 1;
    int AllowAnim = 0;
    int FadeInAborted = 0;
    float FadeCounterBeforeAbort = 0;
    int SetToFullOnAbort = 1;
    int AbortKey = 0;

    // Starts a fade unless one is running (then 0 and nothing changes).
    int Init(float lengthMs, int out, const platform::SoundChannel& channel, int allowAnim,
             int startCounter);
    void Finish();
    // Once per tick: 0 running, 1 finished by time, -1 skipped by a key or
    // click.
    int Manage();
    void CalcRatio();
    void FadeChannels();
    void Draw();
    int GetDone();
};
