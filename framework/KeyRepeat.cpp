/*
 * Feeds whether the key is down into the inherited repeat timer and returns 1 whenever that step
 * fires.
 */
#include "KeyRepeat.h"

#include "Input.h"

std::shared_ptr<TKeyRepeat> TKeyRepeat::Create(int initialDelayMs, int delayMs) {
    auto r = std::make_shared<TKeyRepeat>();
    r->InitialDelayLength = initialDelayMs;
    r->DelayLength = delayMs;
    return r;
}

int TKeyRepeat::GetKey(int code) {
    return Step(KeyDown(code) != 0) != 0 ? 1 : 0;
}
