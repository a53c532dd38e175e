#pragma once

#include <string>
#include <vector>

class TBitmapFont;

// Text shadow settings shared by every text drawing call.
extern double TextShadowX, TextShadowY, TextShadowAlpha, TextAlpha;

void SetTextShadow(double x, double y, double alpha);

// Paragraphs of a text: split at line feeds, a carriage return before a
// line feed dropped.
std::vector<std::string> SplitLines(const std::string& text);

// Wraps paragraphs to a width in pixels, measured with the font (or the
// built-in font when null) at a scale. Blanks separate words; an empty
// paragraph gives an empty line; a word wider than the width stands alone.
std::vector<std::string> WrapLines(const std::vector<std::string>& paragraphs, double width,
                                   const TBitmapFont* font, double scale);

// Text in the built-in font with a shadow under it.
void DrawTextShadowed(double x, double y, const std::string& text, int centre);
void DrawTextLinesShadowed(double x, double y, const std::vector<std::string>& lines, int centre,
                           int lineHeight);

// Puts the shadow settings back to their start values.
void ResetText();
