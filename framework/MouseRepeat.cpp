/*
 * Builds repeat timers from two millisecond delays and feeds them, on each call, whether any mouse
 * button is held.
 */
#include "MouseRepeat.h"

#include "Game.h"

std::shared_ptr<TMouseRepeat> TMouseRepeat::Create(int initialDelayMs, int delayMs) {
    auto r = std::make_shared<TMouseRepeat>();
    r->InitialDelayLength = initialDelayMs;
    r->DelayLength = delayMs;
    return r;
}

int TMouseRepeat::GetButton() {
    return Step(Game->Mouse.GetMb() != 0);
}
