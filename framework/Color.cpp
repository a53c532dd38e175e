/*
 * Pushes stored colours into the platform's global draw state.
 */
#include "Color.h"

#include "platform/Display.h"

std::shared_ptr<TColor> TColor::Create(int r, int g, int b, float alpha) {
    auto c = std::make_shared<TColor>();
    c->Set(r, g, b, alpha);
    return c;
}

void TColor::Apply() const {
    // Sets both colour and alpha, which then apply to every later draw until changed.
    platform::SetColor(R, G, B);
    platform::SetAlpha(Alpha);
}

void TColor::ApplyNoAlpha() const {
    platform::SetColor(R, G, B);
}

void TColor::Copy(const TColor& other) {
    *this = other;
}

void TColor::Get(int& r, int& g, int& b) const {
    r = R;
    g = G;
    b = B;
}

void TColor::GetFull(int& r, int& g, int& b, float& alpha) const {
    Get(r, g, b);
    alpha = Alpha;
}

void TColor::Restore() {
    // Opaque white leaves pictures drawn afterwards untinted.
    platform::SetColor(255, 255, 255);
    platform::SetAlpha(1.0f);
}

void TColor::Set(int r, int g, int b, float alpha) {
    R = r;
    G = g;
    B = b;
    Alpha = alpha;
}
