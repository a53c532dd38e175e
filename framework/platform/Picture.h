#pragma once

#include "platform/Display.h"

#include <memory>
#include <vector>

namespace platform {

// A picture as the drawing back end knows it: its pixels, its frames (equal
// frames side by side), its handle, and the texture made from it on first
// draw. A texture lost with its renderer is made again on the next draw.
class Picture {
public:
    // A picture of one frame, or of `frames` frames of frameW x frameH laid
    // side by side, from RGBA pixels.
    static std::shared_ptr<Picture> FromPixels(int width, int height,
                                               std::vector<unsigned char> rgba, int frameW = 0,
                                               int frameH = 0, int frames = 1, bool smooth = true);
    ~Picture();

    int Width() const { return frameW_; }
    int Height() const { return frameH_; }
    int Frames() const { return frames_; }
    int PixelWidth() const { return width_; }
    int PixelHeight() const { return height_; }
    float HandleX() const { return handleX_; }
    float HandleY() const { return handleY_; }

    void SetHandle(float x, float y);
    void MidHandle();

    // Draws a frame (clamped to the strip) with its handle on (x, y).
    void Draw(float x, float y, int frame = 0);
    // Draws the part (sx, sy, sw, sh) of a frame with its top-left at
    // (x, y).
    void DrawRect(float x, float y, float sx, float sy, float sw, float sh, int frame = 0);

    // Makes the texture now (a screen's pictures are made behind the black
    // frame of the screen change).
    bool Precache();
    size_t Bytes() const { return rgba_.size(); }

private:
    Picture() = default;
    bool EnsureTexture();

    int width_ = 0, height_ = 0;
    int frameW_ = 0, frameH_ = 0, frames_ = 1;
    float handleX_ = 0, handleY_ = 0;
    bool smooth_ = true;
    std::vector<unsigned char> rgba_;
    TextureId texture_ = kNoTexture;
};

} // namespace platform
