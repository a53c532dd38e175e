#pragma once

#include <string>
#include <vector>

// The text description of a bitmap font: an optional "scaleF=" first line,
// then the common values and one line per glyph. The reader takes the bytes
// and returns the record; it never fails, it keeps what it can read.
struct TFontGlyph {
    int id = 0;
    int x = 0, y = 0;
    int width = 0, height = 0;
    int xoffset = 0, yoffset = 0;
    int xadvance = 0;
};

struct TFontDescription {
    double scaleF = 1.0;
    bool hasScaleLine = false;
    int lineHeight = 0;
    int base = 0;
    int scaleW = 0;
    int scaleH = 0;
    std::vector<TFontGlyph> glyphs;
};

TFontDescription ParseFontDescription(const std::string& bytes);

// Writes a description in the same form (CR LF lines), the scale line first.
std::string WriteFontDescription(const TFontDescription& font);
