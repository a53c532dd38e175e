/*
 * Splits text into paragraphs, wraps them to a pixel width and draws lines in the built-in font
 * with a drop shadow. The four shadow globals are shared state: SetTextShadow and ResetText write
 * them, and every DrawTextShadowed call reads them, so a change lasts until it is reset. The usual
 * order is SplitLines, then WrapLines, then DrawTextLinesShadowed.
 */
#include "Text.h"

#include "BitmapFont.h"
#include "platform/Display.h"

// The shadow is offset one pixel right and down, and its alpha is multiplied by TextAlpha when
// drawn; ResetText restores these start values.
double TextShadowX = 1.0, TextShadowY = 1.0, TextShadowAlpha = 0.5, TextAlpha = 1.0;

void SetTextShadow(double x, double y, double alpha) {
    TextShadowX = x;
    TextShadowY = y;
    TextShadowAlpha = alpha;
}

void ResetText() {
    SetTextShadow(1.0, 1.0, 0.5);
    TextAlpha = 1.0;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> paragraphs;
    size_t start = 0;
    for (;;) {
        const size_t lf = text.find('\n', start);
        if (lf == std::string::npos) {
            // The part after the last feed is always pushed, so "" gives one empty paragraph and
            // "x\n" gives "x" and "".
            paragraphs.push_back(text.substr(start));
            break;
        }
        size_t end = lf;
        // The end > start test keeps the check inside this paragraph, so "a\r\nb" gives "a" and
        // "b".
        if (end > start && text[end - 1] == '\r') --end;
        paragraphs.push_back(text.substr(start, end - start));
        start = lf + 1;
    }
    return paragraphs;
}

std::vector<std::string> WrapLines(const std::vector<std::string>& paragraphs, double width,
                                   const TBitmapFont* font, double scale) {
    auto measure = [&](const std::string& s) {
        return font ? font->StringWidth(s) : static_cast<double>(platform::DefaultTextWidth(s));
    };
    std::vector<std::string> lines;
    for (const auto& paragraph : paragraphs) {
        std::vector<std::string> words;
        size_t i = 0;
        while (i < paragraph.size()) {
            while (i < paragraph.size() && paragraph[i] == ' ') ++i;
            size_t end = i;
            while (end < paragraph.size() && paragraph[end] != ' ') ++end;
            if (end > i) words.push_back(paragraph.substr(i, end - i));
            i = end;
        }
        if (words.empty()) {
            lines.emplace_back();
            continue;
        }
        std::string current = words[0];
        for (size_t w = 1; w < words.size(); ++w) {
            const std::string candidate = current + " " + words[w];
            // Words are joined greedily until the scaled width passes the limit; the first word of
            // a line is never measured, so an overlong word stands alone.
            if (measure(candidate) * scale > width) {
                lines.push_back(current);
                current = words[w];
            } else {
                current = candidate;
            }
        }
        lines.push_back(current);
    }
    return lines;
}

void DrawTextShadowed(double x, double y, const std::string& text, int centre) {
    if (centre) x -= platform::DefaultTextWidth(text) / 2.0;
    int r, g, b;
    // The caller's colour is saved because the shadow is drawn in black, and the text itself must
    // use the original colour.
    platform::GetColor(r, g, b);
    platform::SetBlend(platform::Blend::Alpha);
    platform::SetColor(0, 0, 0);
    platform::SetAlpha(static_cast<float>(TextShadowAlpha * TextAlpha));
    platform::DrawDefaultText(static_cast<float>(x + TextShadowX),
                              static_cast<float>(y + TextShadowY), text);
    platform::SetColor(r, g, b);
    platform::SetAlpha(static_cast<float>(TextAlpha));
    platform::DrawDefaultText(static_cast<float>(x), static_cast<float>(y), text);
}

void DrawTextLinesShadowed(double x, double y, const std::vector<std::string>& lines, int centre,
                           int lineHeight) {
    // A lineHeight of 0 means the built-in font's own height.
    if (lineHeight == 0) lineHeight = platform::DefaultTextHeight();
    for (const auto& line : lines) {
        DrawTextShadowed(x, y, line, centre);
        y += lineHeight;
    }
}
