#pragma once

#include "platform/Display.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A picture as the drawing back end knows it: its frames (equal frames side
// by side, wrapping to further rows), its handle, and the texture made from
// it. A picture from the store keeps only its compressed bytes; the pixels
// are decoded when it is first drawn (or precached), and its texture may be
// dropped again when the textures in use pass the memory budget, to be
// decoded again on its next draw.
class Picture {
public:
    // A picture from compressed PNG or JPEG bytes, checked but not decoded:
    // nullptr when the header is not a picture. frames > 1 cuts it into
    // frames of frameW x frameH starting at frame `first`.
    static std::shared_ptr<Picture> FromBytes(std::string bytes, const std::string& path,
                                              int frameW = 0, int frameH = 0, int first = 0,
                                              int frames = 1, bool smooth = true);
    // The same from bytes that stay valid while the program runs (a view of
    // the embedded pack), which the picture reads without a copy.
    static std::shared_ptr<Picture> FromLastingBytes(std::string_view bytes,
                                                     const std::string& path, int frameW = 0,
                                                     int frameH = 0, int first = 0, int frames = 1,
                                                     bool smooth = true);
    // A picture of RGBA pixels made in memory.
    static std::shared_ptr<Picture> FromPixels(int width, int height,
                                               std::vector<unsigned char> rgba, int frameW = 0,
                                               int frameH = 0, int frames = 1, bool smooth = true);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    int Width() const { return frameW_; }
    int Height() const { return frameH_; }
    int Frames() const { return frames_; }
    int PixelWidth() const { return width_; }
    int PixelHeight() const { return height_; }
    float HandleX() const { return handleX_; }
    float HandleY() const { return handleY_; }
    const std::string& Path() const { return path_; }

    void SetHandle(float x, float y);
    void MidHandle();

    // Draws a frame (clamped to the strip) with its handle on (x, y).
    void Draw(float x, float y, int frame = 0);
    // Draws the part (sx, sy, sw, sh) of a frame with its top-left at (x, y).
    void DrawRect(float x, float y, float sx, float sy, float sw, float sh, int frame = 0);

    // Draws the part (sx, sy, sw, sh) of frame 0 stretched to w x h, with the
    // picture's handle on (x, y).
    void DrawRectSized(float x, float y, float sx, float sy, float sw, float sh, float w, float h);

    // Counts the picture as content from outside the program (a --data
    // folder or archive), held to the overlay budget below.
    void MarkOverlay() { overlay_ = true; }
    bool Overlay() const { return overlay_; }

    // Makes the texture now, so no frame waits on a decode during play.
    bool Precache();
    // Memory of the decoded picture and whether its texture exists now.
    size_t DecodedBytes() const;
    bool Resident() const { return texture_ != kNoTexture && TextureAlive(texture_); }

    // The memory budget of all textures together, in bytes (16 MB unless
    // set); past it the least recently drawn pictures give up their textures,
    // except those drawn in this frame or the last, which a screen needs.
    static void SetBudget(size_t bytes);
    // A new screen starts: the pictures drawn so far no longer count as the
    // screen's own, so they give up their textures first when the new
    // screen's pass the budget.
    static void StartScreen();
    static size_t Budget();
    static size_t ResidentBytes();
    // The memory overlay pictures may take decoded at once (64 MB unless
    // set). Each screen's own pictures stay over the texture budget, so
    // without this bound a screen of outside content could take any amount:
    // a picture that would pass it, after the overlay pictures no longer
    // drawn have given up their textures, is refused.
    static void SetOverlayBudget(size_t bytes);
    static size_t OverlayBudget();
    static size_t OverlayResidentBytes();
    // Called with the picture's path when it cannot be decoded: why is empty
    // when its compressed bytes turn out corrupt, and says why otherwise.
    using DecodeFailureHandler =
        std::function<void(const std::string& path, const std::string& why)>;
    static void SetDecodeFailureHandler(DecodeFailureHandler handler);

private:
    Picture() = default;
    bool EnsureTexture();
    static void MakeRoom(size_t bytes);
    static bool MakeOverlayRoom(size_t bytes);
    static uint64_t KeepFrom();
    void Touch();
    void Evict();
    void FramePosition(int frame, float& fx, float& fy) const;

    int width_ = 0, height_ = 0;
    int frameW_ = 0, frameH_ = 0, first_ = 0, frames_ = 1;
    float handleX_ = 0, handleY_ = 0;
    bool smooth_ = true;
    std::string path_;
    // The compressed bytes: a view of ownBytes_, or of bytes that outlive
    // every picture (the embedded pack's).
    std::string ownBytes_;
    std::string_view compressed_;
    std::vector<unsigned char> rgba_;
    TextureId texture_ = kNoTexture;
    bool failed_ = false;
    bool listed_ = false;
    bool overlay_ = false;
    uint64_t drawnInFrame_ = 0;
    std::list<Picture*>::iterator lru_;
};

} // namespace platform
