#include "KeyRepeat.h"

#include "FixedRateLogic.h"
#include "Game.h"
#include "Input.h"

std::shared_ptr<TKeyRepeat> TKeyRepeat::Create(int initialDelayMs, int delayMs) {
    auto r = std::make_shared<TKeyRepeat>();
    r->InitialDelayLength = initialDelayMs;
    r->DelayLength = delayMs;
    return r;
}

void TKeyRepeat::ClearDelays() {
    InitialDelayCounter = 0;
    DelayCounter = 0;
}

int TKeyRepeat::GetKey(int code) {
    if (!KeyDown(code)) {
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
        return 1;
    }
    if (DelayCounter < 1) return 0;
    DelayCounter = static_cast<int>(static_cast<float>(DelayCounter) - Delta);
    if (DelayCounter > 0) return 0;
    DelayCounter = static_cast<int>(Game->CalcAnimLength(DelayLength));
    return 1;
}
