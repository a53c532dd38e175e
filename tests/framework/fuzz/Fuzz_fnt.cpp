// libFuzzer target: font descriptions. Any bytes parse; a description the
// loader accepts lays text out (measuring, wrapping, truncating) without
// overflowing, and writes back to a description that reads the same.
#include "BitmapFont.h"
#include "FontDescription.h"
#include "Label.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const TFontDescription description = ParseFontDescription(bytes);
    if (!IsUsableFontDescription(description)) return 0;
    auto font = std::make_shared<TBitmapFont>();
    font->SetDescription(description);
    std::string every;
    for (int c = 1; c < 256; ++c) every += static_cast<char>(c);
    font->StringWidth(every);
    font->StringHeight(every);
    font->TruncateString(every, 300);
    TLabel label;
    label.BitmapFont = font;
    label.Text = "The quick brown fox jumps over the lazy dog.\n" + every;
    label.WordWrap = 240;
    label.PreCalcWordWrap();
    label.CalcSize();
    label.WordWrap = 0;
    label.CalcSize();
    label.AutoScale(100);

    const TFontDescription again = ParseFontDescription(WriteFontDescription(description));
    if (!IsUsableFontDescription(again) || again.glyphs.size() != description.glyphs.size())
        std::abort();
    return 0;
}
