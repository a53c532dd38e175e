#include "platform/Picture.h"

#include <algorithm>

namespace platform {

std::shared_ptr<Picture> Picture::FromPixels(int width, int height, std::vector<unsigned char> rgba,
                                             int frameW, int frameH, int frames, bool smooth) {
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        return nullptr;
    }
    std::shared_ptr<Picture> p(new Picture());
    p->width_ = width;
    p->height_ = height;
    p->frames_ = std::max(1, frames);
    p->frameW_ = frameW > 0 ? frameW : width;
    p->frameH_ = frameH > 0 ? frameH : height;
    p->smooth_ = smooth;
    p->rgba_ = std::move(rgba);
    return p;
}

Picture::~Picture() {
    if (texture_ != kNoTexture) DestroyTexture(texture_);
}

void Picture::SetHandle(float x, float y) {
    handleX_ = x;
    handleY_ = y;
}

void Picture::MidHandle() {
    handleX_ = static_cast<float>(frameW_) / 2.0f;
    handleY_ = static_cast<float>(frameH_) / 2.0f;
}

bool Picture::EnsureTexture() {
    if (texture_ != kNoTexture && TextureAlive(texture_)) return true;
    texture_ = CreateTexture(width_, height_, rgba_.data(), smooth_);
    return texture_ != kNoTexture;
}

bool Picture::Precache() {
    return EnsureTexture();
}

void Picture::Draw(float x, float y, int frame) {
    if (!EnsureTexture()) return;
    const int perRow = std::max(1, width_ / std::max(1, frameW_));
    frame = std::clamp(frame, 0, frames_ - 1);
    const float sx = static_cast<float>((frame % perRow) * frameW_);
    const float sy = static_cast<float>((frame / perRow) * frameH_);
    DrawTexture(texture_, sx, sy, static_cast<float>(frameW_), static_cast<float>(frameH_), x, y,
                handleX_, handleY_);
}

void Picture::DrawRect(float x, float y, float sx, float sy, float sw, float sh, int frame) {
    if (sw <= 0 || sh <= 0 || !EnsureTexture()) return;
    const int perRow = std::max(1, width_ / std::max(1, frameW_));
    frame = std::clamp(frame, 0, frames_ - 1);
    const float fx = static_cast<float>((frame % perRow) * frameW_);
    const float fy = static_cast<float>((frame / perRow) * frameH_);
    sw = std::min(sw, static_cast<float>(frameW_) - sx);
    sh = std::min(sh, static_cast<float>(frameH_) - sy);
    if (sw <= 0 || sh <= 0) return;
    DrawTexture(texture_, fx + sx, fy + sy, sw, sh, x, y, 0, 0);
}

} // namespace platform
