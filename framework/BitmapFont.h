#pragma once

#include "FontDescription.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TGameImage;

// A bitmap font: a picture of glyphs and where each lies. Codes below 256
// use the slot of the same number; codes of 256 and more take slots 256 on,
// in loading order, up to 150 of them.
class TBitmapFont {
public:
    static constexpr int kSlots = 406;
    static constexpr int kExtraSlots = kSlots - 256;

    double CharGap = 0;
    int ChangeHandle = 0;
    double HandleX = 0, HandleY = 0;
    double ScaleFactor = 0;
    std::array<int, kSlots> ID{};
    std::shared_ptr<TGameImage> Image;
    uint16_t NumChars = 0;
    uint16_t NumExtraChars = 0;
    double TextureH = 0, TextureW = 0;
    std::array<double, kSlots> width{}, height{};
    std::array<double, kSlots> xAdvance{}, xOffset{}, yOffset{};
    std::array<double, kSlots> xPos{}, yPos{};

    // Loads resource + ".png" and resource + ".fnt"; stops with the loaders'
    // messages when either is missing or the description is not usable
    // (IsUsableFontDescription).
    static std::shared_ptr<TBitmapFont> Create(const std::string& resource, int flags);
    // Fills the glyph slots from a description (the picture is separate).
    void SetDescription(const TFontDescription& description);

    int CalcVRAM() const;
    void Draw(const std::string& text, double x, double y, int centre, int right, int roundX,
              int roundY, int shadow);
    void DrawAligned(const std::string& text, double x, double y, int alignment, int roundX,
                     int roundY, int shadow);
    void DrawAlignedWithShadow(const std::string& text, double x, double y, int alignment,
                               int roundX, int roundY);
    void DrawStringArray(const std::vector<std::string>& lines, double x, double y, int centre,
                         int right, int roundX, int roundY, int shadow, int lineHeight,
                         int centreVertically);
    int FindChar(const std::string& c) const;
    void Kill();
    void Precache();
    double StringHeight(const std::string& text) const;
    double StringWidth(const std::string& text) const;
    std::string TruncateString(const std::string& text, double w) const;

private:
    // The slot of a character code, or -1 when the font has no glyph for it.
    int Slot(int code) const;
    std::array<bool, kSlots> loaded_{};
};

// Whole number nearest to x.
int RoundToInt(double x);
