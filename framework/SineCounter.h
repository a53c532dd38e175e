#pragma once

// An angle in degrees that runs round a range at a speed per tick, with the
// sine of it.
class TSineCounter {
public:
    float Counter = 0;
    float Speed = 1.0f;
    float StartPoint = 0;
    float EndPoint = 360;
    float ratio = 0;

    int Init(float start, float end, float speed);
    int Manage();
    int SetCounter(float value);
};
