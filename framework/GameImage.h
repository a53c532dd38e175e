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

    // A picture from the store; stops with the loader's message when it
    // cannot be loaded.
    static std::shared_ptr<TGameImage> Create(const std::string& path, int flags, int midHandle);
    // A frame strip when count is 2 or more, else a single picture.
    static std::shared_ptr<TGameImage> CreateAuto(const std::string& path, int frameW, int frameH,
                                                  int first, int count, int flags, int midHandle);
    static std::shared_ptr<TGameImage> CreateFromImage(std::shared_ptr<platform::Picture> picture,
                                                       const std::string& name, int midHandle);

    int CalcRAM() const;
    int CalcVRAM() const;
    void GetSize();
    int Load(const std::string& path, int flags, int midHandle);
    int LoadAnim(const std::string& path, int frameW, int frameH, int first, int count, int flags,
                 int midHandle);
    void MidHandle(int on);
    int Precache();

    int Width() const { return w; }
    int Height() const { return h; }
    int Frames() const { return image ? image->Frames() : 0; }
    void Draw(float x, float y, int frame = 0);
    void DrawRect(float x, float y, float sx, float sy, float sw, float sh, int frame = 0);
};

// The bank name of a path: the file name without folder and extension, in
// upper case. Both "/" and "\" separate folders.
std::string BankName(const std::string& path);
