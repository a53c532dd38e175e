#include "GameImage.h"

#include "IniFile.h"

std::shared_ptr<TGameImage> TGameImage::FromPicture(std::shared_ptr<platform::Picture> picture,
                                                    const std::string& name, int midHandle) {
    if (!picture) return nullptr;
    auto img = std::make_shared<TGameImage>();
    img->name = IniUpperCase(name);
    img->image = std::move(picture);
    img->w = img->image->Width();
    img->h = img->image->Height();
    img->w2 = static_cast<float>(img->w) / 2.0f;
    img->h2 = static_cast<float>(img->h) / 2.0f;
    img->MidHandle(midHandle);
    return img;
}

void TGameImage::MidHandle(int on) {
    midhandled = on ? 1 : 0;
    if (!image) return;
    if (on) {
        image->MidHandle();
    } else {
        image->SetHandle(0, 0);
    }
}

void TGameImage::Draw(float x, float y, int frame) {
    if (image) image->Draw(x, y, frame);
}

void TGameImage::DrawRect(float x, float y, float sx, float sy, float sw, float sh, int frame) {
    if (image) image->DrawRect(x, y, sx, sy, sw, sh, frame);
}
