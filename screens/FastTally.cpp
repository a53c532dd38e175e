/*
 * Counts a value toward a target one counter wait at a time. Create takes the first step from the
 * full distance and Start arms the counter. Each time the counter fires, Manage adds the step,
 * recomputes it from the distance left and re-arms the counter, until the target is reached.
 */
#include "FastTally.h"

#include "Counter.h"
#include "SimLog.h"

#include <cstdlib>

std::shared_ptr<TFastTally> TFastTally::Create(int32_t start, int32_t end, int32_t waitMs) {
    auto t = std::make_shared<TFastTally>();
    t->startvalue = start;
    t->endvalue = end;
    t->value = start;
    t->dif = end - start;
    t->wait = waitMs;
    t->counter = TCounter::Create(waitMs, 0);
    t->delta = t->BunchaOnes(std::llabs(static_cast<int64_t>(t->dif)));
    return t;
}

int TFastTally::Start() {
    if (counter) counter->Activate();
    return 0;
}

uint8_t TFastTally::Manage() {
    if (!counter || counter->Manage() != 1) return 0;
    UpdateTally();
    if (value == endvalue) {
        SimLog.Write("TFastTally.Manage(): Tally ended.");
        return 1;
    }
    counter->Activate();
    return 0;
}

int TFastTally::Kill() {
    counter.reset();
    return 0;
}

int32_t TFastTally::BunchaOnes(int64_t n) const {
    if (n <= 0) return 0;
    const int32_t sign = dif < 0 ? -1 : 1;
    if (n == 1) return sign;
    // ceil(log10 n) in whole numbers: the digits of n - 1.
    int32_t ones = 0;
    // For n = 250 the loop runs over 249, 24 and 2, giving 111. For n = 10 it runs over 9 only,
    // giving 1, so the last step never overshoots.
    for (int64_t rest = n - 1; rest > 0; rest /= 10) ones = ones * 10 + 1;
    return sign * ones;
}

int TFastTally::UpdateTally() {
    value += delta;
    dif = endvalue - value;
    delta = BunchaOnes(std::llabs(static_cast<int64_t>(dif)));
    return 0;
}
