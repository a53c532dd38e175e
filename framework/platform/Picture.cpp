/*
 * Gives pictures textures only when they are drawn and keeps the textures under a program-wide
 * memory budget. A picture is made from compressed bytes, of which only the header is read, or
 * from pixels. Each draw calls EnsureTexture, which first lets MakeRoom drop the least recently
 * drawn textures and, for overlay pictures, MakeOverlayRoom hold them to their own bound, then
 * uploads the picture. Touch keeps the shared recent list in drawing order and counts the decoded
 * bytes of every listed picture; Evict undoes both. Pictures drawn since KeepFrom are never
 * dropped, so a screen's own pictures may pass the budget.
 */
#include "platform/Picture.h"

#include "platform/ImageCodec.h"
#include "platform/Platform.h"

#include <algorithm>

namespace platform {
namespace {

struct TextureCache {
    // Touch moves each drawn picture to the front, so drawnInFrame_ never rises from front to
    // back; MakeRoom relies on that order.
    std::list<Picture*> recent; // most recently drawn first
    // Sum of DecodedBytes of the listed pictures; overlayResidentBytes below counts only the
    // overlay ones among them.
    size_t residentBytes = 0;
    size_t budget = size_t{16} * 1024 * 1024;
    // Pictures drawn before this frame (a screen since left) are not kept
    // over the budget.
    uint64_t screenFrom = 0;
    size_t overlayResidentBytes = 0;
    size_t overlayBudget = size_t{64} << 20;
    Picture::DecodeFailureHandler onDecodeFailure;
};

// Never destroyed: pictures held by program-wide objects may go after the
// end of main.
TextureCache& Cache() {
    static TextureCache* cache = new TextureCache;
    return *cache;
}

} // namespace

std::shared_ptr<Picture> Picture::FromBytes(std::string bytes, const std::string& path, int frameW,
                                            int frameH, int first, int frames, bool smooth) {
    auto p = FromLastingBytes(bytes, path, frameW, frameH, first, frames, smooth);
    if (p) {
        // The view taken inside FromLastingBytes points at the parameter, whose buffer may move
        // with it (a short string lives inside the object), so compressed_ is pointed again at
        // ownBytes_.
        p->ownBytes_ = std::move(bytes);
        p->compressed_ = p->ownBytes_;
    }
    return p;
}

std::shared_ptr<Picture> Picture::FromLastingBytes(std::string_view bytes, const std::string& path,
                                                   int frameW, int frameH, int first, int frames,
                                                   bool smooth) {
    PictureInfo info;
    // Pixels are not decoded here; a header of zero or negative size is refused as much as a bad
    // one.
    if (!ReadPictureHeader(bytes, info) || info.width <= 0 || info.height <= 0) return nullptr;
    std::shared_ptr<Picture> p(new Picture());
    p->width_ = info.width;
    p->height_ = info.height;
    p->frames_ = std::max(1, frames);
    p->first_ = std::max(0, first);
    // frameW and frameH count only when frames > 1: with frames 1 and frameW 32, the frame is the
    // whole picture.
    p->frameW_ = frames > 1 && frameW > 0 ? frameW : info.width;
    p->frameH_ = frames > 1 && frameH > 0 ? frameH : info.height;
    p->smooth_ = smooth;
    p->path_ = path;
    p->compressed_ = bytes;
    return p;
}

std::shared_ptr<Picture> Picture::FromPixels(int width, int height, std::vector<unsigned char> rgba,
                                             int frameW, int frameH, int frames, bool smooth) {
    // A 10 x 2 picture needs at least 80 bytes; extra bytes are kept but unused.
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
    // Takes the picture off the shared list, which would otherwise hold a dangling pointer.
    Evict();
}

void Picture::SetHandle(float x, float y) {
    handleX_ = x;
    handleY_ = y;
}

void Picture::MidHandle() {
    handleX_ = static_cast<float>(frameW_) / 2.0f;
    handleY_ = static_cast<float>(frameH_) / 2.0f;
}

size_t Picture::DecodedBytes() const {
    // The whole strip, not one frame: 256 x 128 gives 131072 bytes.
    return static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4;
}

void Picture::Touch() {
    auto& cache = Cache();
    drawnInFrame_ = FramesShown();
    if (listed_) {
        // splice keeps lru_ valid, so a listed picture moves without being counted again.
        if (cache.recent.begin() != lru_)
            cache.recent.splice(cache.recent.begin(), cache.recent, lru_);
        return;
    }
    cache.recent.push_front(this);
    lru_ = cache.recent.begin();
    listed_ = true;
    cache.residentBytes += DecodedBytes();
    if (overlay_) cache.overlayResidentBytes += DecodedBytes();
}

void Picture::Evict() {
    if (texture_ != kNoTexture) DestroyTexture(texture_);
    texture_ = kNoTexture;
    if (!listed_) return;
    auto& cache = Cache();
    cache.recent.erase(lru_);
    // The min keeps the counts from wrapping below zero.
    cache.residentBytes -= std::min(cache.residentBytes, DecodedBytes());
    if (overlay_)
        cache.overlayResidentBytes -= std::min(cache.overlayResidentBytes, DecodedBytes());
    listed_ = false;
}

uint64_t Picture::KeepFrom() {
    // A screen's own pictures: drawn this frame or the last, since it began.
    const uint64_t lastFrame = FramesShown() > 0 ? FramesShown() - 1 : 0;
    return std::max(lastFrame, Cache().screenFrom);
}

void Picture::MakeRoom(size_t bytes) {
    // Over the budget, the least recently drawn pictures give up their
    // textures before a new one is made, so the two never add up; a
    // screen's own, drawn this frame or the last, stay over the budget
    // rather than be decoded again every frame.
    auto& cache = Cache();
    const uint64_t keepFrom = KeepFrom();
    // The loop stops at the first kept picture, since all before it were drawn later; when only
    // kept pictures remain, the new texture is made over the budget anyway.
    while (!cache.recent.empty() && cache.residentBytes + bytes > cache.budget &&
           cache.recent.back()->drawnInFrame_ < keepFrom) {
        cache.recent.back()->Evict();
    }
}

bool Picture::MakeOverlayRoom(size_t bytes) {
    auto& cache = Cache();
    const uint64_t keepFrom = KeepFrom();
    // The least recently drawn overlay pictures first; the screen's own are
    // kept.
    auto it = cache.recent.end();
    // Walks from the least recently drawn end, skipping pictures that are not overlay or are kept;
    // only overlay textures are dropped here.
    while (it != cache.recent.begin() && cache.overlayResidentBytes + bytes > cache.overlayBudget) {
        --it;
        Picture* picture = *it;
        if (!picture->overlay_ || picture->drawnInFrame_ >= keepFrom) continue;
        // The next entry stays valid while the picture's own goes.
        ++it;
        picture->Evict();
    }
    return cache.overlayResidentBytes + bytes <= cache.overlayBudget;
}

bool Picture::EnsureTexture() {
    if (texture_ != kNoTexture && TextureAlive(texture_)) {
        Touch();
        return true;
    }
    // failed_ stays set, so a picture that once failed is never decoded again and its handler call
    // is not repeated.
    if (failed_ || !DisplayOpen()) return false;
    // A texture lost with its renderer is simply made again.
    Evict();
    MakeRoom(DecodedBytes());
    if (overlay_ && !MakeOverlayRoom(DecodedBytes())) {
        failed_ = true;
        if (Cache().onDecodeFailure) {
            // The budget is reported in whole MB: 64 << 20 gives "64".
            Cache().onDecodeFailure(path_, "with the pictures of your own content on show it "
                                           "would pass the " +
                                               std::to_string(Cache().overlayBudget >> 20) +
                                               " MB they may take decoded");
        }
        return false;
    }
    if (!compressed_.empty()) {
        // Decoded straight into the texture a band of rows at a time: a
        // whole decoded copy of a large strip would double its memory.
        texture_ = CreateTexture(width_, height_, nullptr, smooth_);
        if (texture_ == kNoTexture) return false;
        const RowsCallback upload = [this](int y, int rows, const unsigned char* rgba) {
            // A band outside the picture's rows fails the decode rather than writing past the
            // texture.
            if (y < 0 || y + rows > height_) return false;
            UpdateTextureRows(texture_, y, rows, rgba);
            return true;
        };
        int w = 0, h = 0;
        // A decoded size that differs from the header's also fails, since the texture was made at
        // the header's size.
        if (!DecodePictureRows(compressed_, 64, upload, w, h) || w != width_ || h != height_) {
            DestroyTexture(texture_);
            texture_ = kNoTexture;
            failed_ = true;
            if (Cache().onDecodeFailure) Cache().onDecodeFailure(path_, "");
            return false;
        }
    } else {
        // rgba_ is kept after upload, so a dropped texture of a pixel picture can be uploaded
        // again.
        texture_ = CreateTexture(width_, height_, rgba_.data(), smooth_);
    }
    if (texture_ == kNoTexture) return false;
    Touch();
    return true;
}

bool Picture::Precache() {
    return EnsureTexture();
}

void Picture::FramePosition(int frame, float& fx, float& fy) const {
    // A 256-wide strip of 64-wide frames holds 4 per row; with first 2 and frame 3, index 5 lies
    // at x 64 on the second row (y = frameH_).
    const int perRow = std::max(1, width_ / std::max(1, frameW_));
    const int index = first_ + std::clamp(frame, 0, frames_ - 1);
    fx = static_cast<float>((index % perRow) * frameW_);
    fy = static_cast<float>((index / perRow) * frameH_);
}

void Picture::Draw(float x, float y, int frame) {
    if (!EnsureTexture()) return;
    float fx, fy;
    FramePosition(frame, fx, fy);
    DrawTexture(texture_, fx, fy, static_cast<float>(frameW_), static_cast<float>(frameH_), x, y,
                handleX_, handleY_);
}

void Picture::DrawRect(float x, float y, float sx, float sy, float sw, float sh, int frame) {
    // The part is cut to the frame, so drawing never reaches a neighbouring frame; the handle is
    // not used here.
    sw = std::min(sw, static_cast<float>(frameW_) - sx);
    sh = std::min(sh, static_cast<float>(frameH_) - sy);
    if (sw <= 0 || sh <= 0 || !EnsureTexture()) return;
    float fx, fy;
    FramePosition(frame, fx, fy);
    DrawTexture(texture_, fx + sx, fy + sy, sw, sh, x, y, 0, 0);
}

void Picture::DrawRectSized(float x, float y, float sx, float sy, float sw, float sh, float w,
                            float h) {
    if (sw <= 0 || sh <= 0 || !EnsureTexture()) return;
    // sx and sy are positions in the whole texture, not in a frame, and the part is not cut to the
    // picture.
    DrawTextureSized(texture_, sx, sy, sw, sh, x, y, w, h, handleX_, handleY_);
}

void Picture::StartScreen() {
    // Pictures drawn before this frame stop counting as kept once KeepFrom passes the last frame.
    Cache().screenFrom = FramesShown();
}

void Picture::SetBudget(size_t bytes) {
    Cache().budget = bytes;
}
size_t Picture::Budget() {
    return Cache().budget;
}
size_t Picture::ResidentBytes() {
    return Cache().residentBytes;
}

void Picture::SetOverlayBudget(size_t bytes) {
    Cache().overlayBudget = bytes;
}
size_t Picture::OverlayBudget() {
    return Cache().overlayBudget;
}
size_t Picture::OverlayResidentBytes() {
    return Cache().overlayResidentBytes;
}

void Picture::SetDecodeFailureHandler(DecodeFailureHandler handler) {
    Cache().onDecodeFailure = std::move(handler);
}

} // namespace platform
