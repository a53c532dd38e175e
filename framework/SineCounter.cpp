/*
 * Advances an angle in degrees by Speed × Delta on each Manage call, wraps it within StartPoint to
 * EndPoint, and stores its sine in ratio.
 */
#include "SineCounter.h"

#include "FixedRateLogic.h"

#include <cmath>

namespace {

float SineDegrees(float degrees) {
    return std::sin(degrees * 3.14159265358979f / 180.0f);
}

} // namespace

int TSineCounter::Init(float start, float end, float speed) {
    StartPoint = start;
    EndPoint = end;
    Speed = speed;
    Counter = start;
    ratio = 0;
    return 0;
}

int TSineCounter::Manage() {
    // Wraps by at most one range: with range 0–360, a counter of 350 plus 20 becomes 10, but a
    // step larger than the range stays outside.
    Counter += Speed * Delta;
    const float range = EndPoint - StartPoint;
    // A range of zero or less turns wrapping off.
    if (range > 0) {
        if (Counter >= EndPoint) Counter -= range;
        if (Counter < StartPoint) Counter += range;
    }
    ratio = SineDegrees(Counter);
    return 0;
}

int TSineCounter::SetCounter(float value) {
    Counter = value;
    ratio = SineDegrees(value);
    return 0;
}
