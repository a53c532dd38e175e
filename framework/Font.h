#pragma once

#include <memory>
#include <string>

class TBitmapFont;
class TColor;
class TShadow;

// A text style: font, colour, inverse colour and shadow. Without a bitmap
// font the built-in font is used.
class TFont {
public:
    virtual ~TFont() = default;

    std::shared_ptr<TBitmapFont> BitmapFont;
    std::shared_ptr<TColor> Color;
    int FixedWidth = 0;
    // The platform font is the built-in one; this game never sets another.
    int ImageFont = 0;
    std::shared_ptr<TColor> InverseColor;
    std::string Name;
    std::shared_ptr<TShadow> Shadow;
    float H = 0;
    double OldScale = 0;

    static std::shared_ptr<TFont> Create(int imageFont, std::shared_ptr<TColor> color,
                                         std::shared_ptr<TShadow> shadow, int fixedWidth,
                                         std::shared_ptr<TBitmapFont> bitmapFont,
                                         std::shared_ptr<TColor> inverseColor,
                                         const std::string& name);
    void Init(int imageFont, std::shared_ptr<TColor> color, std::shared_ptr<TShadow> shadow,
              int fixedWidth, std::shared_ptr<TBitmapFont> bitmapFont,
              std::shared_ptr<TColor> inverseColor, const std::string& name);
    void Apply();
    void ApplyCustomColor(const TColor& color);
    void ApplyInverse();
    void ApplyScale(double scale);
    void RestoreScale();
    virtual float CalcHeight();
    void Kill();
};
