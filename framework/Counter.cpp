/*
 * Counts down in logic ticks.
 */
#include "Counter.h"

#include "FixedRateLogic.h"
#include "Game.h"

#include <algorithm>

void TCounter::Activate() {
    Counter = static_cast<float>(CounterLength);
    Active = 1;
}

std::shared_ptr<TCounter> TCounter::Create(int lengthMs, int activate) {
    auto c = std::make_shared<TCounter>();
    // The length is converted once here, so later changes to Game's animation rate do not affect
    // this counter.
    c->CounterLength = static_cast<int>(Game->CalcAnimLength(lengthMs));
    if (activate) c->Activate();
    return c;
}

int TCounter::Manage() {
    if (Counter <= 0) return 0;
    // Example: CounterLength 3 and Delta 1 give 2, 1, 0, so 1 is returned on the third call and 0
    // afterwards.
    Counter -= Delta;
    if (Counter <= 0) {
        Stop();
        return 1;
    }
    return 0;
}

void TCounter::Stop() {
    Counter = 0;
    Active = 0;
}

std::shared_ptr<TCounter> TCounterList::AddNew(int lengthMs) {
    auto c = TCounter::Create(lengthMs, 1);
    Counters.push_back(c);
    return c;
}

void TCounterList::Manage(int removeFinished) {
    // Every counter is advanced; those that ran out in this tick may go.
    const auto end = std::remove_if(Counters.begin(), Counters.end(), [&](const auto& c) {
        return c->Manage() == 1 && removeFinished;
    });
    Counters.erase(end, Counters.end());
}
