#pragma once

#include <cstdint>
#include <memory>

class TCounter;

// A number that counts from one value to another in steps of 1, 11, 111 ...
// (as many ones as the distance left has digits), one step per wait; the
// money digits of the main screen count this way.
class TFastTally {
public:
    int32_t startvalue = 0;
    int32_t endvalue = 0;
    int32_t value = 0;
    int32_t delta = 0;
    int32_t frametotal = 0;
    int32_t dif = 0;
    int32_t wait = 0;
    std::shared_ptr<TCounter> counter;

    // A counter at `start`, not yet running, that steps every `waitMs`.
    static std::shared_ptr<TFastTally> Create(int32_t start, int32_t end, int32_t waitMs);
    int Start();
    // 1 in the tick the end value is reached, else 0.
    uint8_t Manage();
    int Kill();
    // The step for a distance n: the sign of `dif` times as many ones as
    // n - 1 has digits (1 for n = 1, 0 for n = 0).
    int32_t BunchaOnes(int64_t n) const;
    int UpdateTally();
};
