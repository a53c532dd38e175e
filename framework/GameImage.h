#pragma once

#include "platform/Picture.h"

#include <memory>
#include <string>

// One picture of the game with its bank name (upper case) and frame size.
class TGameImage {
public:
    std::string name;
    std::shared_ptr<platform::Picture> image;
    int w = 0, h = 0;
    float w2 = 0, h2 = 0;
    int midhandled = 0;
    int tag = 0;

    // Wraps a picture; mid-handled when midHandle is 1.
    static std::shared_ptr<TGameImage> FromPicture(std::shared_ptr<platform::Picture> picture,
                                                   const std::string& name, int midHandle);

    int Width() const { return w; }
    int Height() const { return h; }
    void MidHandle(int on);
    void Draw(float x, float y, int frame = 0);
    void DrawRect(float x, float y, float sx, float sy, float sw, float sh, int frame = 0);
};
