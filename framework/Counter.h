#pragma once

#include <memory>
#include <vector>

// A one-shot countdown in logic ticks: started with a length in
// milliseconds, it reports the tick in which it runs out.
class TCounter {
public:
    int Active = 0;
    float Counter = 0;
    int CounterLength = 1000;

    void Activate();
    static std::shared_ptr<TCounter> Create(int lengthMs, int activate);
    // 1 in the tick the counter runs out, else 0.
    int Manage();
    void Stop();
};

// Several counters advanced together.
class TCounterList {
public:
    std::vector<std::shared_ptr<TCounter>> Counters;

    std::shared_ptr<TCounter> AddNew(int lengthMs);
    void Manage(int removeFinished);
};
