/*
 * Draws and measures text with a bitmap font: Create loads a glyph picture and a parsed
 * description, and SetDescription turns the description into per-slot glyph tables. Positions and
 * sizes are stored as fractions of the texture and turned back into texture pixels when drawing.
 * Width, height and truncation all go through Slot, so characters without a glyph add nothing and
 * draw nothing. Draw keeps the global colour, alpha and picture handle as it found them, except
 * for the font's own HandleX in ChangeHandle mode.
 */
#include "BitmapFont.h"

#include "ErrorReport.h"
#include "GameImage.h"
#include "Loaders.h"
#include "Text.h"
#include "platform/Display.h"
#include "platform/Picture.h"

#include <cmath>

int RoundToInt(double x) {
    return static_cast<int>(std::lround(x));
}

std::shared_ptr<TBitmapFont> TBitmapFont::Create(const std::string& resource, int flags) {
    auto font = std::make_shared<TBitmapFont>();
    // AutoMidHandle is cleared only while the glyph picture is created and is restored right
    // after, so the change applies to this one load.
    const int savedAuto = AutoMidHandle;
    AutoMidHandle = 0;
    font->Image = TGameImage::Create(resource + ".png", flags, 0);
    AutoMidHandle = savedAuto;
    const TFontDescription description = ParseFontDescription(ReadFileOrStop(resource + ".fnt"));
    if (!IsUsableFontDescription(description))
        ShowError("Error loading file " + resource + ".fnt", 1);
    font->SetDescription(description);
    return font;
}

void TBitmapFont::SetDescription(const TFontDescription& d) {
    // Counts and loaded flags are reset, but the old values in the other tables stay; loaded_
    // alone decides whether a slot is used.
    NumChars = 0;
    NumExtraChars = 0;
    loaded_.fill(false);
    ScaleFactor = d.scaleF;
    TextureW = d.scaleW;
    TextureH = d.scaleH;
    // A zero texture size falls back to 1, so the division never fails; positions then stay in
    // pixels.
    const double tw = TextureW > 0 ? TextureW : 1.0;
    const double th = TextureH > 0 ? TextureH : 1.0;
    for (const auto& g : d.glyphs) {
        // A negative code, or more extra codes than there are slots, has no
        // place in the font.
        if (g.id < 0) continue;
        int slot = g.id;
        // Codes of 256 and more take the next free extra slot in loading order. For example, the
        // first such code goes to slot 256 and the next to 257. A repeated code takes a second
        // slot, while a repeated code below 256 overwrites its slot, yet NumChars counts it each
        // time.
        if (g.id >= 256) {
            if (NumExtraChars >= kExtraSlots) continue;
            slot = 256 + NumExtraChars;
            NumExtraChars += 1;
        }
        const auto s = static_cast<size_t>(slot);
        ID[s] = g.id;
        // Example: a glyph at x = 64 in a 256-wide texture gives xPos 0.25, which Draw multiplies
        // back by TextureW to 64.
        xPos[s] = g.x / tw;
        yPos[s] = g.y / th;
        width[s] = g.width / tw;
        height[s] = g.height / th;
        xOffset[s] = g.xoffset;
        yOffset[s] = g.yoffset;
        xAdvance[s] = g.xadvance;
        loaded_[s] = true;
        NumChars += 1;
    }
}

int TBitmapFont::CalcVRAM() const {
    return Image ? Image->CalcVRAM() : 0;
}

int TBitmapFont::FindChar(const std::string& c) const {
    if (c.empty()) return 0;
    // Compares only the first byte of c with the IDs held in the extra slots, and returns 0 when c
    // is empty or nothing matches.
    const int code = static_cast<unsigned char>(c[0]);
    for (int slot = 256; slot < 256 + NumExtraChars; ++slot) {
        if (ID[static_cast<size_t>(slot)] == code) return slot;
    }
    return 0;
}

int TBitmapFont::Slot(int code) const {
    int slot = code;
    if (code >= 256) {
        slot = 0;
        // The loop does not stop at a match, so the last slot holding the code wins. With no
        // match, slot 0 is used, which gives 0 when code 0 has a glyph and -1 otherwise.
        for (int s = 256; s < 256 + NumExtraChars; ++s) {
            if (ID[static_cast<size_t>(s)] == code) slot = s;
        }
    }
    if (slot < 0 || slot >= kSlots || !loaded_[static_cast<size_t>(slot)]) return -1;
    return slot;
}

double TBitmapFont::StringWidth(const std::string& text) const {
    double sum = 0;
    for (unsigned char c : text) {
        const int slot = Slot(c);
        if (slot >= 0) sum += xAdvance[static_cast<size_t>(slot)] + CharGap;
    }
    // Drops the gap after the last glyph. Example: advances 10 and 12 with CharGap 2 give
    // 10+2+12+2-2 = 24, which is 12 with ScaleFactor 0.5.
    if (sum > 0) sum -= CharGap;
    return sum * ScaleFactor;
}

double TBitmapFont::StringHeight(const std::string& text) const {
    if (text.size() < 2) {
        // A single character is its own height.
        const int slot = text.empty() ? -1 : Slot(static_cast<unsigned char>(text[0]));
        return slot < 0 ? 0 : height[static_cast<size_t>(slot)] * TextureH * ScaleFactor;
    }
    double sum = 0;
    for (unsigned char c : text) {
        const int slot = Slot(c);
        if (slot >= 0) sum += height[static_cast<size_t>(slot)] * TextureH;
    }
    // The sum is divided by one less than the character count. Example: "AB" with both glyphs 20
    // high gives 40 / 1 = 40. Characters without a glyph still count in the divisor.
    return sum / static_cast<double>(text.size() - 1) * ScaleFactor;
}

std::string TBitmapFont::TruncateString(const std::string& text, double w) const {
    std::string prefix;
    for (char c : text) {
        // StringWidth already includes ScaleFactor, so this compares against w in unscaled units.
        // The prefix stops at the first character that would pass w, even if later ones are
        // narrower.
        if (StringWidth(prefix + c) > w * ScaleFactor) break;
        prefix += c;
    }
    return prefix;
}

void TBitmapFont::Draw(const std::string& text, double x, double y, int centre, int right,
                       int roundX, int roundY, int shadow) {
    if (text.empty() || !Image || !Image->image) return;
    int r = 255, g = 255, b = 255;
    // The shadow pass draws in black at TextShadowAlpha times TextAlpha, offset by the shadow
    // distance. The colour and alpha are restored at the end.
    if (shadow) {
        platform::GetColor(r, g, b);
        platform::SetColor(0, 0, 0);
        platform::SetAlpha(TextShadowAlpha * TextAlpha);
        x += TextShadowX;
        y += TextShadowY;
    }
    float fsx = 1, fsy = 1;
    platform::GetScale(fsx, fsy);
    double sx = fsx, sy = fsy;
    if (centre) {
        const double w = StringWidth(text);
        // The width already includes ScaleFactor, so only the display scale is applied here.
        // ScaleFactor joins sx and sy after the alignment for the per-glyph offsets and advances.
        x -= w / 2 * sx;
        if (ChangeHandle) HandleX += w / 2;
    }
    if (right) {
        const double w = StringWidth(text);
        x -= w * sx;
        if (ChangeHandle) HandleX += w * sx;
    }
    sx *= ScaleFactor;
    sy *= ScaleFactor;
    platform::Picture& picture = *Image->image;
    const float savedHX = picture.HandleX(), savedHY = picture.HandleY();
    // Without ChangeHandle, the handle is set to the top-left corner so each glyph lands at X,Y.
    // In ChangeHandle mode, every glyph is drawn at x,y and the handle is moved instead. The
    // changes made to HandleX stay after the call.
    if (!ChangeHandle) picture.SetHandle(0, 0);
    for (unsigned char c : text) {
        const int slot = Slot(c);
        if (slot < 0) continue;
        const auto s = static_cast<size_t>(slot);
        double W = width[s] * TextureW * ScaleFactor;
        double H = height[s] * TextureH * ScaleFactor;
        double X = x + xOffset[s] * sx;
        double Y = y + yOffset[s] * sy;
        if (ChangeHandle) {
            X = x;
            Y = y;
            picture.SetHandle(static_cast<float>(HandleX - xOffset[s] * ScaleFactor),
                              static_cast<float>(HandleY - yOffset[s] * ScaleFactor));
        }
        // Position and size are rounded together on each axis, so a glyph keeps whole-pixel edges.
        if (roundX) {
            X = RoundToInt(X);
            W = RoundToInt(W);
        }
        if (roundY) {
            Y = RoundToInt(Y);
            H = RoundToInt(H);
        }
        // The source rectangle is in texture pixels. The glyph is stretched to W by H.
        picture.DrawRectSized(
            static_cast<float>(X), static_cast<float>(Y), static_cast<float>(xPos[s] * TextureW),
            static_cast<float>(yPos[s] * TextureH), static_cast<float>(width[s] * TextureW),
            static_cast<float>(height[s] * TextureH), static_cast<float>(W), static_cast<float>(H));
        if (ChangeHandle) {
            HandleX -= (xAdvance[s] + CharGap) * ScaleFactor;
        } else {
            x += (xAdvance[s] + CharGap) * sx;
        }
    }
    picture.SetHandle(savedHX, savedHY);
    if (shadow) {
        platform::SetColor(r, g, b);
        platform::SetAlpha(TextAlpha);
    }
}

void TBitmapFont::DrawAligned(const std::string& text, double x, double y, int alignment,
                              int roundX, int roundY, int shadow) {
    // 0 is left, 1 is centred and 2 is right-aligned; any other value draws nothing.
    if (alignment == 0) Draw(text, x, y, 0, 0, roundX, roundY, shadow);
    if (alignment == 1) Draw(text, x, y, 1, 0, roundX, roundY, shadow);
    if (alignment == 2) Draw(text, x, y, 0, 1, roundX, roundY, shadow);
}

void TBitmapFont::DrawAlignedWithShadow(const std::string& text, double x, double y, int alignment,
                                        int roundX, int roundY) {
    // The shadow goes first so the text lies on top of it.
    DrawAligned(text, x, y, alignment, roundX, roundY, 1);
    DrawAligned(text, x, y, alignment, roundX, roundY, 0);
}

void TBitmapFont::DrawStringArray(const std::vector<std::string>& lines, double x, double y,
                                  int centre, int right, int roundX, int roundY, int shadow,
                                  int lineHeight, int centreVertically) {
    // Zero means the height of a sample string, cut to a whole number.
    if (lineHeight == 0) lineHeight = static_cast<int>(StringHeight("ABCXYZ"));
    if (centreVertically) {
        // Moves the block up by half its height. Example: a line height of 20 with 3 lines gives y
        // -= 30.
        y -= RoundToInt(static_cast<double>(lineHeight) * static_cast<double>(lines.size()) / 2);
    }
    for (const auto& line : lines) {
        if (shadow) Draw(line, x, y, centre, right, roundX, roundY, 1);
        Draw(line, x, y, centre, right, roundX, roundY, 0);
        y += lineHeight;
    }
}

void TBitmapFont::Kill() {
    // Only the picture is released; the glyph tables stay filled.
    Image.reset();
}

void TBitmapFont::Precache() {
    if (Image) Image->Precache();
}
