/*
 * A plain value holder for a colour, copied by assignment and applied to the platform's draw
 * state.
 */
#pragma once

#include <memory>

// A drawing colour with alpha.
class TColor {
public:
    // Stored as given; nothing clamps them to 0..255.
    int R = 0, G = 0, B = 0;
    float Alpha = 1.0f;

    static std::shared_ptr<TColor> Create(int r, int g, int b, float alpha);
    void Apply() const;
    void ApplyNoAlpha() const;
    void Copy(const TColor& other);
    void Get(int& r, int& g, int& b) const;
    void GetFull(int& r, int& g, int& b, float& alpha) const;
    static void Restore();
    void Set(int r, int g, int b, float alpha);
};
