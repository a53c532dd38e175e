/*
 * Loads, sizes and draws the pointer picture, and keeps its button counters. Press and Release set
 * the held flags b1 to b3 and bump the press counts h1 to h3, then CalcButtonTotals rebuilds mb
 * and mh from them. Consumers read mh through GetMh, which can clear it so each press is handled
 * once.
 */
#include "MousePointer.h"

#include "Game.h"
#include "Loaders.h"
#include "platform/Picture.h"
#include "platform/Display.h"

void TMousePointer::Load(const std::string& pictureName) {
    Image = LoadImageOrStop(Game->ImagePath + pictureName + Ext, -1);
    // The hot spot is set only when a picture loaded; with none, CalcSize leaves w and h at 0.
    if (Image) Image->SetHandle(static_cast<float>(offsetx), static_cast<float>(offsety));
    CalcSize();
}

void TMousePointer::CalcSize() {
    w = Image ? Image->Width() : 0;
    h = Image ? Image->Height() : 0;
}

int TMousePointer::Manage() {
    if (!Active) return 0;
    if (ParticleFunc) ParticleFunc();
    return 1;
}

void TMousePointer::UpdateCoords() {
    if (Game) Game->SetClientCoords();
}

void TMousePointer::ClearButtons() {
    b1 = b2 = b3 = mb = 0;
    ClearMouseHit();
}

void TMousePointer::ClearMouseHit() {
    h1 = h2 = h3 = mh = 0;
}

int TMousePointer::GetMh(int clear) {
    const int result = mh;
    if (clear) ClearMouseHit();
    return result;
}

void TMousePointer::CalcButtonTotals() {
    // mb counts buttons held right now, so it is 2 with left and right both down; mh sums presses
    // since the last clear, so two left clicks give 2.
    mb = b1 + b2 + b3;
    mh = h1 + h2 + h3;
}

void TMousePointer::Press(int button) {
    if (button == 1) {
        b1 = 1;
        ++h1;
    } else if (button == 2) {
        b2 = 1;
        ++h2;
    } else if (button == 3) {
        b3 = 1;
        ++h3;
    }
    CalcButtonTotals();
}

void TMousePointer::Release(int button) {
    if (button == 1) b1 = 0;
    if (button == 2) b2 = 0;
    if (button == 3) b3 = 0;
    CalcButtonTotals();
}

void TMousePointer::Draw() {
    // Runs in windowed mode even while the pointer is hidden, so the client origin stays current.
    if (Game && !Game->FullScreen) UpdateCoords();
    if (!Active) return;
    platform::SetBlend(platform::Blend::Alpha);
    platform::SetRotation(static_cast<float>(Rotation));
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    if (Image2) {
        platform::SetScale(Image2Scale, Image2Scale);
        Image2->Draw(fx + static_cast<float>(Image2xoff), fy + static_cast<float>(Image2yoff),
                     Image2Frame);
        platform::SetScale(1, 1);
    }
    if (Image) {
        Image->Draw(fx, fy, ImageFrame);
    } else {
        platform::DrawRect(fx, fy, 1, 1, true);
    }
    platform::SetRotation(0);
    if (UserDraw) UserDraw(x, y);
}
