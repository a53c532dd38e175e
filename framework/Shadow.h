#pragma once

#include <memory>

// A drop shadow: offset and alpha, for pictures and text.
class TShadow {
public:
    float X = 1.0f, Y = 1.0f;
    float Alpha = 0.5f;

    static std::shared_ptr<TShadow> Create(float x, float y, float alpha);
    void Init(float x, float y, float alpha);
    // Makes this the shadow of text drawn from now on.
    void ApplyToText() const;
    void Copy(const TShadow& other) { *this = other; }
    void Apply() const;
    static void Restore();
};
