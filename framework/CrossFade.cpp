/*
 * Fades one picture into another over an animation.
 */
#include "CrossFade.h"

#include "Animation.h"
#include "GameImage.h"
#include "platform/Display.h"

std::shared_ptr<TCrossFade> TCrossFade::Create(std::shared_ptr<TGameImage> image1,
                                               std::shared_ptr<TGameImage> image2, int lengthMs) {
    auto fade = std::make_shared<TCrossFade>();
    fade->Init(std::move(image1), std::move(image2), lengthMs);
    return fade;
}

void TCrossFade::Init(std::shared_ptr<TGameImage> image1, std::shared_ptr<TGameImage> image2,
                      int lengthMs) {
    Image1 = std::move(image1);
    Image2 = std::move(image2);
    Anim = TAnimation::Create(lengthMs, 0, 0, 0);
    // Starting inside Init means the fade begins the moment it is created.
    Anim->Start();
}

void TCrossFade::Manage() {
    if (Anim) Anim->Manage();
}

void TCrossFade::Draw() {
    // Solid blend draws Image1 fully opaque, whatever alpha was set before.
    platform::SetBlend(platform::Blend::Solid);
    if (Image1) Image1->Draw(X1, Y1);
    platform::SetBlend(platform::Blend::Alpha);
    // The animation counts down, so the inverse ratio rises from 0 to 1.
    platform::SetAlpha(Anim ? Anim->GetRatioInv() : 1.0f);
    if (Image2) Image2->Draw(X2, Y2);
    // Alpha is reset so later drawing is unaffected.
    platform::SetAlpha(1.0f);
}

void TCrossFade::SetImage1Coords(float x, float y) {
    X1 = x;
    Y1 = y;
}

void TCrossFade::SetImage2Coords(float x, float y) {
    X2 = x;
    Y2 = y;
}
