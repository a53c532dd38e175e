/*
 * Holds a text style: a colour, an inverse colour, a shadow and an optional bitmap font, and
 * applies it to the drawing state before text is drawn. Apply and ApplyCustomColor set the colour
 * and shadow. ApplyScale and RestoreScale go in pairs around scaled text. CalcHeight measures the
 * line height and caches it.
 */
#include "Font.h"

#include "BitmapFont.h"
#include "Color.h"
#include "Shadow.h"
#include "Text.h"
#include "platform/Display.h"

std::shared_ptr<TFont> TFont::Create(int imageFont, std::shared_ptr<TColor> color,
                                     std::shared_ptr<TShadow> shadow, int fixedWidth,
                                     std::shared_ptr<TBitmapFont> bitmapFont,
                                     std::shared_ptr<TColor> inverseColor,
                                     const std::string& name) {
    auto font = std::make_shared<TFont>();
    font->Init(imageFont, std::move(color), std::move(shadow), fixedWidth, std::move(bitmapFont),
               std::move(inverseColor), name);
    return font;
}

void TFont::Init(int imageFont, std::shared_ptr<TColor> color, std::shared_ptr<TShadow> shadow,
                 int fixedWidth, std::shared_ptr<TBitmapFont> bitmapFont,
                 std::shared_ptr<TColor> inverseColor, const std::string& name) {
    ImageFont = imageFont;
    Color = std::move(color);
    Shadow = std::move(shadow);
    FixedWidth = fixedWidth;
    BitmapFont = std::move(bitmapFont);
    InverseColor = std::move(inverseColor);
    Name = name;
}

void TFont::ApplyCustomColor(const TColor& color) {
    color.Apply();
    if (Shadow) {
        Shadow->ApplyToText();
        // With a shadow, TextAlpha takes the given colour's alpha; without one it is left as it
        // was.
        TextAlpha = color.Alpha;
    }
}

void TFont::Apply() {
    if (Color) Color->Apply();
    if (Shadow) {
        Shadow->ApplyToText();
        if (Color) TextAlpha = Color->Alpha;
    }
}

void TFont::ApplyInverse() {
    if (InverseColor) InverseColor->Apply();
}

void TFont::ApplyScale(double scale) {
    if (BitmapFont) {
        // Keeps the bitmap font's scale in OldScale for RestoreScale, so calls must not nest.
        OldScale = BitmapFont->ScaleFactor;
        BitmapFont->ScaleFactor = scale;
    } else {
        platform::SetScale(static_cast<float>(scale), static_cast<float>(scale));
    }
}

void TFont::RestoreScale() {
    if (BitmapFont) {
        BitmapFont->ScaleFactor = OldScale;
    } else {
        // Resets the platform scale to 1, not to whatever it was before ApplyScale.
        platform::SetScale(1, 1);
    }
}

float TFont::CalcHeight() {
    // Height of a sample of capitals in the bitmap font, else the platform's default text height;
    // cached in H.
    H = BitmapFont ? static_cast<float>(BitmapFont->StringHeight("ABCXYZ"))
                   : static_cast<float>(platform::DefaultTextHeight());
    return H;
}

void TFont::Kill() {
    // Drops this font's references; the shared objects live on where they are held elsewhere.
    BitmapFont.reset();
    Color.reset();
    InverseColor.reset();
    Shadow.reset();
}
