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
    // The "count=" of the "chars" line, -1 when there is none; only checked.
    int charsCount = -1;
    std::vector<TFontGlyph> glyphs;
};

TFontDescription ParseFontDescription(const std::string& bytes);

// The largest scale factor a font may have; the pack's fonts use at most
// 1.45.
constexpr double kMaxFontScale = 16.0;
// More glyphs than a 16-bit glyph counter holds.
constexpr int kMaxFontGlyphs = 65535;

// Whether text can be laid out and drawn with the description: a scale
// factor that is a number above 0 and at most kMaxFontScale, a line height
// above 0 and at least one glyph (an empty or random file has neither), no
// negative size, position or advance, and no more glyphs (declared or
// listed) than kMaxFontGlyphs. Anything else would make all text vanish or
// overflow the layout's integers.
bool IsUsableFontDescription(const TFontDescription& font);

// Writes a description in the same form (CR LF lines), the scale line first.
std::string WriteFontDescription(const TFontDescription& font);
