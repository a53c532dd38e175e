#pragma once

#include <string>

// A labelled value with its peak, shown on the developer panel.
class TTrackingVar {
public:
    virtual ~TTrackingVar() = default;

    int current = 0;
    int maximum = 0;
    int displayLimit = 999;
    int displayLimitChars = 3;
    std::string Label;

    void Init();
    // Label and value text for the developer panel.
    std::string GetDisplay() const;
    void Display(int x, int y) const;
};

// Milliseconds spent in a stretch of code: Start, then Calc.
class TDebugVar : public TTrackingVar {
public:
    void Start();
    void Calc();
};

// Frames per second, counted over whole seconds.
class TFPSCounter : public TTrackingVar {
public:
    int counter = 0;
    int time = 0;
    int framerate = 0;
    int minimum = 999;

    void Calc();
};
