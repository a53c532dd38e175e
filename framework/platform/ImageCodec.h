#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Decoding of the pack's pictures (PNG and JPEG) from bytes already in
// memory. Corrupt or truncated data is reported as a failure, never a crash.
namespace platform {

struct PictureInfo {
    int width = 0, height = 0;
    bool jpeg = false;
};

// Reads the size and kind of a picture without decoding its pixels.
bool ReadPictureHeader(std::string_view bytes, PictureInfo& info);

// Receives decoded RGBA rows y .. y + rows - 1, top first; false stops the
// decoding as failed.
using RowsCallback = std::function<bool(int y, int rows, const unsigned char* rgba)>;
// Decodes a picture a band of at most `bandRows` rows at a time (an
// interlaced PNG in one band), so no copy of the whole picture is needed.
// Rows already handed on stay handed on when the rest turns out corrupt.
bool DecodePictureRows(std::string_view bytes, int bandRows, const RowsCallback& deliver,
                       int& width, int& height);
// Decodes a picture into 8-bit RGBA rows, top row first. PNG of any colour
// type keeps its transparency; JPEG (grey, colour, CMYK or YCCK, baseline
// or progressive) is opaque (alpha 255). On failure rgba is empty and the
// size 0.
bool DecodePicture(std::string_view bytes, std::vector<unsigned char>& rgba, int& width,
                   int& height);

} // namespace platform
