/*
 * Measures and draws one label's text with its bitmap font, or with the platform's default text
 * when it has none. A wrapped label relies on PreCalcWordWrap to fill TextArray, TotalLines,
 * LineGap and H, so that call must come before CalcHeight or Draw gives wrapped results. Draw
 * multiplies the current display scale by Scale for the label's lines, then puts the previous
 * scale back.
 */
#include "Label.h"

#include "BitmapFont.h"
#include "Color.h"
#include "Shadow.h"
#include "Text.h"
#include "platform/Display.h"

#include <cmath>

std::shared_ptr<TLabel> TLabel::CreateSpecial(const std::string& text, float x, float y,
                                              int alignment, int wordWrap) {
    auto label = std::make_shared<TLabel>();
    label->Text = text;
    label->X = x;
    label->Y = y;
    label->Alignment = alignment;
    label->WordWrap = wordWrap;
    label->Color = TColor::Create(255, 255, 255, 1.0f);
    return label;
}

float TLabel::CalcWidth() {
    // W keeps the unscaled width; only the return value is scaled, and AutoScale compares that
    // unscaled W.
    W = BitmapFont ? static_cast<float>(BitmapFont->StringWidth(Text))
                   : static_cast<float>(platform::DefaultTextWidth(Text));
    return W * Scale;
}

float TLabel::CalcHeight() {
    // Unwrapped labels take one font line's height; wrapped labels use H, which stays 0 until
    // PreCalcWordWrap or SetLineGap sets it.
    if (WordWrap <= 0) return TFont::CalcHeight() * Scale;
    return H * Scale;
}

void TLabel::CalcSize() {
    CalcWidth();
    CalcHeight();
}

void TLabel::AutoScale(float maxWidth) {
    CalcWidth();
    // Only shrinks, never enlarges: W 200 with maxWidth 100 gives Scale 0.5, and W 80 leaves Scale
    // as it was. The W > 0 test avoids dividing by zero on empty text.
    if (W > maxWidth && W > 0) Scale = maxWidth / W;
}

void TLabel::PreCalcWordWrap() {
    TextArray = WrapLines(SplitLines(Text), WordWrap, BitmapFont.get(), Scale);
    TotalLines = static_cast<int>(TextArray.size());
    // The gap between wrapped lines is the height of a sample string, or the platform's default
    // text height when there is no bitmap font.
    LineGap = BitmapFont ? static_cast<int>(BitmapFont->StringHeight("ABCXYZ"))
                         : platform::DefaultTextHeight();
    H = static_cast<float>(TotalLines * LineGap);
}

void TLabel::SetLineGap(int gap) {
    LineGap = gap;
    // Recomputes H so CalcHeight follows the new gap.
    H = static_cast<float>(TotalLines * gap);
}

void TLabel::DrawTextLine(const std::string& text, float x, float y, int applyStyle) {
    if (!Shadow) {
        if (BitmapFont) {
            BitmapFont->DrawAligned(text, x, y, Alignment, RoundCoords, RoundCoords, 0);
        } else {
            float px = x;
            // Alignment 1 centres on x and 2 right-aligns by shifting left by the text width; 0
            // draws from x.
            if (Alignment == 1) px -= static_cast<float>(platform::DefaultTextWidth(text)) / 2;
            if (Alignment == 2) px -= static_cast<float>(platform::DefaultTextWidth(text));
            platform::DrawDefaultText(px, y, text);
        }
        return;
    }
    Shadow->ApplyToText();
    if (applyStyle && Color) TextAlpha = Color->Alpha;
    if (BitmapFont) {
        BitmapFont->DrawAlignedWithShadow(text, x, y, Alignment, RoundCoords, RoundCoords);
    } else {
        float px = x;
        // In the shadowed path a centred line is not shifted here; centring goes to
        // DrawTextShadowed as its last argument.
        if (Alignment == 2) px -= static_cast<float>(platform::DefaultTextWidth(text));
        DrawTextShadowed(px, y, text, Alignment == 1);
    }
}

void TLabel::Draw(float x, float y, int applyStyle) {
    if (!Visible) return;
    float sx = 1, sy = 1;
    platform::GetScale(sx, sy);
    if (Scale != 1.0f) platform::SetScale(sx * Scale, sy * Scale);
    if (applyStyle && Color) Color->Apply();
    if (WordWrap >= 1) {
        // Wrapped lines start on a whole pixel and step by floor(LineGap * Scale): gap 15 at scale
        // 0.5 moves each line down 7.
        float lineY = std::floor(y + Y);
        for (const auto& line : TextArray) {
            DrawTextLine(line, x + X, lineY, applyStyle);
            lineY += std::floor(static_cast<float>(LineGap) * Scale);
        }
    } else {
        float top = y + Y;
        // Moves the text up by half of one unscaled font line.
        if (CentreVertically) top -= TFont::CalcHeight() / 2;
        DrawTextLine(Text, x + X, top, applyStyle);
    }
    if (Scale != 1.0f) platform::SetScale(sx, sy);
    // Runs on every visible draw, whether or not a colour was applied.
    TColor::Restore();
}
