/*
 * Step, called once a step with the held state, returns 1 on the first held call, 2 when the
 * initial delay and then each delay has run down by Delta, else 0.
 */
#include "RepeatTimer.h"

#include "FixedRateLogic.h"
#include "Game.h"

void TRepeatTimer::ClearDelays() {
    InitialDelayCounter = 0;
    DelayCounter = 0;
}

int TRepeatTimer::Step(bool held) {
    if (!held) {
        ClearDelays();
        LastState = 0;
        return 0;
    }
    if (LastState == 0) {
        InitialDelayCounter = Game->CalcAnimLength(InitialDelayLength);
        LastState = 1;
        return 1;
    }
    if (InitialDelayCounter > 0) {
        InitialDelayCounter -= Delta;
        if (InitialDelayCounter > 0) return 0;
        InitialDelayCounter = 0;
        DelayCounter = static_cast<int>(Game->CalcAnimLength(DelayLength));
        return 2;
    }
    if (DelayCounter < 1) return 0;
    // Truncated toward zero: 5 less a Delta of 0.5 leaves 4, not 4.5.
    DelayCounter = static_cast<int>(static_cast<float>(DelayCounter) - Delta);
    if (DelayCounter > 0) return 0;
    DelayCounter = static_cast<int>(Game->CalcAnimLength(DelayLength));
    return 2;
}
