#pragma once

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
    // Audio channels whose volume follows Ratio (index into the game's
    // channels, -1 for none) once the audio manager drives them.
    int Channel = -1;
    int Channel2 = -1;
    int Channel2IsGameChannelArray = 1;
    int AllowAnim = 0;
    int FadeInAborted = 0;
    float FadeCounterBeforeAbort = 0;
    int SetToFullOnAbort = 1;
    int AbortKey = 0;

    // Starts a fade unless one is running (then 0 and nothing changes).
    int Init(float lengthMs, int out, int channel, int allowAnim, int startCounter);
    void Finish();
    // Once per tick: 0 running, 1 finished by time, -1 skipped by a key or
    // click.
    int Manage();
    void CalcRatio();
    void FadeChannels();
    void Draw();
    int GetDone();
};
