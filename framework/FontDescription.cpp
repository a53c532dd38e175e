/*
 * Reads the text description of a bitmap font into a TFontDescription, judges whether a record can
 * be drawn with, and writes one back in the same line form. The reader takes lines in one fixed
 * order (scale, info, common, page, chars, then glyphs up to a kerning line). It turns any missing
 * or unreadable value into 0, so IsUsableFontDescription is what rejects bad input.
 */
#include "FontDescription.h"

#include "IniFile.h"
#include "Text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Case-sensitive and anchored at the start, so a "chars" line also passes a test for "char".
bool StartsWith(const std::string& line, const char* word) {
    return line.rfind(word, 0) == 0;
}

// The value of "name=" in a line of blank-separated fields, at most `width`
// characters of it; 0 when absent or not a number.
int Field(const std::string& line, const std::string& name, size_t width) {
    // Each match that does not start a field moves the search one place on, leaving pos at the
    // first match that does, or at npos.
    size_t pos = 0;
    while ((pos = line.find(name + "=", pos)) != std::string::npos) {
        // The name must start a field, not end another ("x=" inside "xoffset=").
        if (pos == 0 || line[pos - 1] == ' ' || line[pos - 1] == '\t') break;
        pos += 1;
    }
    if (pos == std::string::npos) return 0;
    // atoi stops at the first non-digit: with width 4, "x=12 y=3" gives "12 y", read as 12, and
    // "id=12345" is cut to 1234.
    const std::string value = line.substr(pos + name.size() + 1, width);
    return std::atoi(value.c_str());
}

} // namespace

TFontDescription ParseFontDescription(const std::string& bytes) {
    TFontDescription font;
    const std::vector<std::string> lines = SplitLines(bytes);
    size_t i = 0;
    if (i < lines.size() && lines[i].size() >= 6 &&
        IniUpperCase(lines[i].substr(0, 6)) == "SCALEF") {
        const size_t eq = lines[i].find('=');
        // Four characters after "=", so "scaleF=1.45" gives 1.45; with no "=" atof("") gives 0,
        // which the usability check rejects.
        const std::string value = eq == std::string::npos ? "" : lines[i].substr(eq + 1, 4);
        font.scaleF = std::atof(value.c_str());
        font.hasScaleLine = true;
        ++i;
    }
    if (i < lines.size() && StartsWith(lines[i], "info")) ++i;
    // The next line is read as the common values whether or not it starts with "common".
    if (i < lines.size()) {
        font.lineHeight = Field(lines[i], "lineHeight", 3);
        font.base = Field(lines[i], "base", 3);
        font.scaleW = Field(lines[i], "scaleW", 4);
        font.scaleH = Field(lines[i], "scaleH", 4);
        ++i;
    }
    if (i < lines.size() && StartsWith(lines[i], "page")) ++i;
    if (i < lines.size() && StartsWith(lines[i], "chars")) {
        // Six characters at most: enough to tell an absurd count, and no
        // number atoi could overflow on.
        if (lines[i].find("count=") != std::string::npos)
            font.charsCount = Field(lines[i], "count", 6);
        ++i;
    }
    for (; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (StartsWith(line, "kerning")) break;
        if (!StartsWith(line, "char")) continue;
        TFontGlyph g;
        g.id = Field(line, "id", 4);
        g.x = Field(line, "x", 4);
        g.y = Field(line, "y", 4);
        g.width = Field(line, "width", 3);
        g.height = Field(line, "height", 3);
        g.xoffset = Field(line, "xoffset", 3);
        g.yoffset = Field(line, "yoffset", 3);
        g.xadvance = Field(line, "xadvance", 3);
        font.glyphs.push_back(g);
    }
    return font;
}

bool IsUsableFontDescription(const TFontDescription& font) {
    // atof can return NaN or infinity for a value such as "nan" or "inf", and isfinite turns those
    // away.
    if (!std::isfinite(font.scaleF) || font.scaleF <= 0 || font.scaleF > kMaxFontScale)
        return false;
    // An empty or random file holds no line height and no glyph.
    if (font.lineHeight <= 0 || font.glyphs.empty()) return false;
    if (font.base < 0 || font.scaleW < 0 || font.scaleH < 0) return false;
    if (font.charsCount > kMaxFontGlyphs || font.charsCount < -1) return false;
    if (font.glyphs.size() > static_cast<size_t>(kMaxFontGlyphs)) return false;
    for (const TFontGlyph& g : font.glyphs) {
        if (g.x < 0 || g.y < 0 || g.width < 0 || g.height < 0 || g.xadvance < 0) return false;
    }
    return true;
}

std::string WriteFontDescription(const TFontDescription& font) {
    std::string out;
    char buf[256];
    // No info or page line is written; the reader skips those when present, so the output reads
    // back, with only four characters of the scale kept.
    std::snprintf(buf, sizeof buf, "scaleF=%g\r\n", font.scaleF);
    out += buf;
    std::snprintf(buf, sizeof buf,
                  "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0\r\n",
                  font.lineHeight, font.base, font.scaleW, font.scaleH);
    out += buf;
    std::snprintf(buf, sizeof buf, "chars count=%zu\r\n", font.glyphs.size());
    out += buf;
    for (const auto& g : font.glyphs) {
        std::snprintf(buf, sizeof buf,
                      "char id=%-4d x=%-5d y=%-5d width=%-5d height=%-5d xoffset=%-5d "
                      "yoffset=%-5d xadvance=%-5d page=0  chnl=15\r\n",
                      g.id, g.x, g.y, g.width, g.height, g.xoffset, g.yoffset, g.xadvance);
        out += buf;
    }
    return out;
}
