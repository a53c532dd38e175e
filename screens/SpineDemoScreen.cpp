#include "SpineDemoScreen.h"

#include "FixedRateLogic.h"
#include "Game.h"
#include "Input.h"
#include "platform/Display.h"

#include <cmath>

TSpineDemoScreen::TSpineDemoScreen(const std::string& screenName, const std::string& caption,
                                   const Palette& palette)
    : caption_(caption), palette_(palette) {
    name = screenName;
}

int TSpineDemoScreen::Start() {
    TScreen::Start();
    Game->GameFade.Init(static_cast<float>(FadeLengthDefault), 0, -1, 0, 0);
    return 0;
}

int TSpineDemoScreen::Logic() {
    sway_ += 0.6f * Delta;
    if (sway_ >= 360.0f) sway_ -= 360.0f;
    if (KeyHit(32) || Game->Mouse.GetMh(1)) {
        Game->GameFade.Init(static_cast<float>(FadeLengthDefault), 1, Game->MusicChannel, 0, 0);
        Game->DestinationTScreen = Other;
    }
    return 0;
}

int TSpineDemoScreen::Draw() {
    const float w = static_cast<float>(ScreenWidth);
    const float h = static_cast<float>(ScreenHeight);
    const float horizon = h * 0.62f;
    platform::SetBlend(platform::Blend::Solid);
    platform::SetAlpha(1.0f);
    // Sky as bands from the top colour to the bottom colour.
    constexpr int kBands = 40;
    for (int i = 0; i < kBands; ++i) {
        const float t = static_cast<float>(i) / (kBands - 1);
        auto mix = [t](int a, int b) { return static_cast<int>(a + (b - a) * t); };
        platform::SetColor(mix(palette_.skyTop[0], palette_.skyBottom[0]),
                           mix(palette_.skyTop[1], palette_.skyBottom[1]),
                           mix(palette_.skyTop[2], palette_.skyBottom[2]));
        platform::DrawRect(0, horizon * i / kBands, w, horizon / kBands + 1, true);
    }
    // A low sun and rolling hills give the scene some depth.
    platform::SetBlend(platform::Blend::Alpha);
    platform::SetColor(255, 236, 190);
    for (int r = 64; r >= 28; r -= 6) {
        // Glow rings, then the disc itself, drawn as horizontal spans.
        platform::SetAlpha(r == 28 ? 1.0f : 0.12f);
        const float fr = static_cast<float>(r);
        for (float dy = -fr; dy <= fr; dy += 2.0f) {
            const float half = std::sqrt(fr * fr - dy * dy);
            platform::DrawRect(600 - half, 170 + dy, 2 * half, 2, true);
        }
    }
    platform::SetAlpha(1.0f);
    platform::SetBlend(platform::Blend::Solid);
    for (int x = 0; x < ScreenWidth; x += 8) {
        const float fx = static_cast<float>(x);
        const float hill = 30.0f * std::sin(fx / 130.0f) + 18.0f * std::sin(fx / 47.0f + 1.3f);
        platform::SetColor(palette_.ground[0] - 25, palette_.ground[1] - 25,
                           palette_.ground[2] - 25);
        platform::DrawRect(fx, horizon - 40 + hill, 8, h - horizon + 40 - hill, true);
    }
    platform::SetColor(palette_.ground[0], palette_.ground[1], palette_.ground[2]);
    platform::DrawRect(0, horizon, w, h - horizon, true);
    // A swaying sign carries the caption.
    const float swing = 6.0f * std::sin(sway_ * 3.14159265f / 180.0f);
    platform::SetColor(92, 64, 51);
    platform::DrawRect(396 + swing, 380, 8, 140, true);
    platform::SetColor(244, 226, 198);
    platform::DrawRect(220 + swing, 330, 360, 70, true);
    platform::SetColor(92, 64, 51);
    platform::DrawRect(220 + swing, 330, 360, 70, false);
    platform::SetBlend(platform::Blend::Alpha);
    platform::SetColor(70, 45, 40);
    const int cw = platform::DefaultTextWidth(caption_);
    platform::DrawDefaultText(400 + swing - static_cast<float>(cw) / 2, 342, caption_);
    const std::string hint = "Space or click: next screen   P: pause";
    platform::DrawDefaultText(
        400 + swing - static_cast<float>(platform::DefaultTextWidth(hint)) / 2, 368, hint);
    if (Game->Paused) {
        platform::SetColor(0, 0, 0);
        platform::SetAlpha(0.5f);
        platform::DrawRect(0, 0, w, h, true);
        platform::SetAlpha(1.0f);
        platform::SetColor(244, 226, 198);
        platform::DrawRect(300, 200, 200, 60, true);
        platform::SetColor(70, 45, 40);
        const std::string paused = "PAUSED";
        platform::DrawDefaultText(400 - static_cast<float>(platform::DefaultTextWidth(paused)) / 2,
                                  215, paused);
        const std::string resume = "P, Escape or click";
        platform::DrawDefaultText(400 - static_cast<float>(platform::DefaultTextWidth(resume)) / 2,
                                  235, resume);
    }
    platform::SetColor(255, 255, 255);
    return 0;
}
