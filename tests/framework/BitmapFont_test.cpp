/*
 * Checks the bitmap font path from text to layout. ParseFontDescription turns the text form into a
 * TFontDescription, IsUsableFontDescription judges it, and WriteFontDescription writes it back.
 * TBitmapFont::SetDescription fills per-character tables that StringWidth, StringHeight,
 * TruncateString, WrapLines and TLabel measure with. BitmapFontTest resets the framework and text
 * state before loading kStandard, so each test starts from the same font. The last test writes a
 * changed copy of a real description into an overlay folder and checks that loading it raises the
 * loader's error.
 */
#include "BitmapFont.h"

#include "FontDescription.h"
#include "ErrorReport.h"
#include "Game.h"
#include "Label.h"
#include "Text.h"
#include "platform/Platform.h"
#include "platform/Store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A description in the standard text form, with the extra scale line.
const char* const kStandard =
    "scaleF=1.23\r\n"
    "info face=\"Sans\" size=18 bold=1 italic=0 charset=\"\" unicode=0 stretchH=100 smooth=1 "
    "aa=1 padding=0,0,0,0 spacing=1,1\r\n"
    "common lineHeight=23 base=19 scaleW=128 scaleH=256 pages=1 packed=0\r\n"
    "page id=0 file=\"Menu18.png\"\r\n"
    "chars count=4\r\n"
    "char id=32   x=0     y=0     width=0     height=0     xoffset=0     yoffset=19    "
    "xadvance=5     page=0  chnl=15\r\n"
    "char id=65   x=10    y=0     width=12    height=23    xoffset=-1    yoffset=0     "
    "xadvance=11    page=0  chnl=15\r\n"
    "char id=66 x=30 y=24 width=10 height=23 xoffset=1 yoffset=0 xadvance=10 page=0 chnl=15\r\n"
    "char\tid=300\tx=40\ty=24\twidth=8\theight=20\txoffset=0\tyoffset=2\txadvance=9\tpage=0\tchnl="
    "15\r\n"
    "kerning first=65 second=66 amount=-1\r\n"
    "char id=67 x=0 y=0 width=9 height=9 xoffset=0 yoffset=0 xadvance=9 page=0 chnl=15\r\n";

// The scale line sets hasScaleLine, and glyphs[1] is the entry for 65 because the entry for 32
// comes first. The entry for 300 shows that fields may be split by tabs as well as spaces.
TEST(FontDescription, ReadsTheStandardForm) {
    const TFontDescription d = ParseFontDescription(kStandard);
    EXPECT_TRUE(d.hasScaleLine);
    EXPECT_DOUBLE_EQ(d.scaleF, 1.23);
    EXPECT_EQ(d.lineHeight, 23);
    EXPECT_EQ(d.base, 19);
    EXPECT_EQ(d.scaleW, 128);
    EXPECT_EQ(d.scaleH, 256);
    // Reading ends at the kerning line.
    ASSERT_EQ(d.glyphs.size(), 4u);
    EXPECT_EQ(d.glyphs[1].id, 65);
    EXPECT_EQ(d.glyphs[1].xoffset, -1);
    EXPECT_EQ(d.glyphs[1].xadvance, 11);
    EXPECT_EQ(d.glyphs[3].id, 300);
    EXPECT_EQ(d.glyphs[3].yoffset, 2);
    // Writing and reading again keeps every value.
    const TFontDescription again = ParseFontDescription(WriteFontDescription(d));
    ASSERT_EQ(again.glyphs.size(), d.glyphs.size());
    for (size_t i = 0; i < d.glyphs.size(); ++i) {
        EXPECT_EQ(again.glyphs[i].x, d.glyphs[i].x);
        EXPECT_EQ(again.glyphs[i].height, d.glyphs[i].height);
    }
    EXPECT_DOUBLE_EQ(again.scaleF, 1.23);
}

// Each case gives the text and the expected scaleF, scaleW, glyph count and first glyph id. A
// description without a scale line or with no text reads scaleF as 1.0, and empty text leaves
// scaleW at 0.
TEST(FontDescription, LineRules) {
    struct Case {
        const char* what;
        std::string text;
        double scale;
        int scaleW;
        size_t glyphs;
        int firstId;
    };
    const std::string common = "common lineHeight=10 base=8 scaleW=64 scaleH=64 pages=1\n";
    const std::string glyph =
        "char id=65 x=1 y=2 width=3 height=4 xoffset=0 yoffset=0 xadvance=5\n";
    const Case cases[] = {
        {"scale line in lower case", "scalef=2\n" + common + glyph, 2.0, 64, 1, 65},
        {"ScaleF spelling", "ScaleF=1.5\n" + common + glyph, 1.5, 64, 1, 65},
        {"no scale line: it is the common line", common + glyph, 1.0, 64, 1, 65},
        {"no info, page or chars lines", "scaleF=1\n" + common + glyph, 1.0, 64, 1, 65},
        {"scale factor of at most four characters", "scaleF=1.2345\n" + common, 1.23, 64, 0, 0},
        {"field past its width keeps its first characters",
         "scaleF=1\n" + common + "char id=123456 x=1 y=1 width=1 height=1\n", 1.0, 64, 1, 1234},
        {"empty description", "", 1.0, 0, 0, 0},
        {"end of file without line end", "scaleF=1\n" + common + glyph.substr(0, glyph.size() - 1),
         1.0, 64, 1, 65},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TFontDescription d = ParseFontDescription(c.text);
        EXPECT_NEAR(d.scaleF, c.scale, 1e-9);
        EXPECT_EQ(d.scaleW, c.scaleW);
        ASSERT_EQ(d.glyphs.size(), c.glyphs);
        // glyphs[0] is read only when a glyph is expected, since the vector is empty otherwise.
        if (c.glyphs) {
            EXPECT_EQ(d.glyphs[0].id, c.firstId);
        }
    }
}

// Values no font has would make every text vanish, or overflow the layout's
// whole numbers: such descriptions are refused.
TEST(FontDescription, AbsurdValuesAreRefused) {
    const std::string common = "common lineHeight=10 base=8 scaleW=64 scaleH=64 pages=1\n";
    const std::string chars = "chars count=1\n";
    const std::string glyph =
        "char id=65 x=1 y=2 width=3 height=4 xoffset=-2 yoffset=-1 xadvance=5\n";
    struct Case {
        const char* what;
        std::string text;
        bool usable;
    };
    std::string manyGlyphs = "scaleF=1\n" + common;
    // One glyph line more than kMaxFontGlyphs, so the "more glyphs than the counter holds" case is
    // just past the limit.
    for (int i = 0; i < kMaxFontGlyphs + 1; ++i) manyGlyphs += glyph;
    // The first four cases are usable and each later case breaks one rule. A scale of 16 passes
    // and 16.1 fails, so the upper bound is inclusive. Negative offsets pass, while negative
    // sizes, places, advances and counts fail.
    const Case cases[] = {
        {"the standard form", kStandard, true},
        {"no scale line", common + chars + glyph, true},
        {"largest scale", "scaleF=16\n" + common + glyph, true},
        {"negative offsets", "scaleF=1\n" + common + glyph, true},
        {"empty description", "", false},
        {"random bytes",
         std::string("\x8f\x01 lg\xff\r\n\x13=\x07"
                     "char\x00\xe1x",
                     18),
         false},
        {"no glyph", "scaleF=1\n" + common + chars, false},
        {"no line height", "common base=8 scaleW=64 scaleH=64 pages=1\n" + glyph, false},
        {"line height 0", "common lineHeight=0 base=8 scaleW=64 scaleH=64\n" + glyph, false},
        {"scale 1e30", "scaleF=1e30\n" + common + glyph, false},
        {"scale just above the largest", "scaleF=16.1\n" + common + glyph, false},
        {"scale not a number", "scaleF=nan\n" + common + glyph, false},
        {"scale infinite", "scaleF=inf\n" + common + glyph, false},
        {"scale minus infinity", "scaleF=-inf\n" + common + glyph, false},
        {"scale 0", "scaleF=0\n" + common + glyph, false},
        {"scale not given as a number", "scaleF=big\n" + common + glyph, false},
        {"negative scale", "scaleF=-1\n" + common + glyph, false},
        {"negative line height", "common lineHeight=-10 base=8 scaleW=64 scaleH=64\n" + glyph,
         false},
        {"negative base", "common lineHeight=10 base=-8 scaleW=64 scaleH=64\n" + glyph, false},
        {"negative picture width", "common lineHeight=10 base=8 scaleW=-64 scaleH=64\n" + glyph,
         false},
        {"negative picture height", "common lineHeight=10 base=8 scaleW=64 scaleH=-1\n" + glyph,
         false},
        {"negative glyph width", common + "char id=65 x=1 y=2 width=-3 height=4 xadvance=5\n",
         false},
        {"negative glyph height", common + "char id=65 x=1 y=2 width=3 height=-4 xadvance=5\n",
         false},
        {"negative glyph place", common + "char id=65 x=-1 y=2 width=3 height=4 xadvance=5\n",
         false},
        {"negative advance", common + "char id=65 x=1 y=2 width=3 height=4 xadvance=-5\n", false},
        {"huge declared count", common + "chars count=999999\n" + glyph, false},
        {"count past its width", common + "chars count=123456789\n" + glyph, false},
        {"negative declared count", common + "chars count=-2\n" + glyph, false},
        {"more glyphs than the counter holds", manyGlyphs, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsUsableFontDescription(ParseFontDescription(c.text)), c.usable);
    }
}

// Each test gets a fresh framework and text state and a font loaded from kStandard, whose scale
// line gives ScaleFactor 1.23.
class BitmapFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetFramework();
        ResetText();
        font_.SetDescription(ParseFontDescription(kStandard));
    }
    TBitmapFont font_;
};

TEST_F(BitmapFontTest, SlotsAndMeasuring) {
    // NumChars counts all four glyphs read before the kerning line. Id 300 lies past the byte
    // range, so it takes an extra slot, stored at ID[256].
    EXPECT_EQ(font_.NumChars, 4);
    EXPECT_EQ(font_.NumExtraChars, 1);
    EXPECT_EQ(font_.ID[256], 300);
    // Picture coordinates are divided by the picture size: x 10 / scaleW 128, and height 23 /
    // scaleH 256.
    EXPECT_DOUBLE_EQ(font_.xPos[65], 10.0 / 128);
    EXPECT_DOUBLE_EQ(font_.height[66], 23.0 / 256);
    EXPECT_DOUBLE_EQ(font_.StringWidth(""), 0.0);
    // Width is the sum of advances times ScaleFactor: "A" is 11 × 1.23, and "AB" is (11 + 10) ×
    // 1.23 = 25.83.
    EXPECT_DOUBLE_EQ(font_.StringWidth("A"), 11 * 1.23);
    EXPECT_DOUBLE_EQ(font_.StringWidth("AB"), 21 * 1.23);
    font_.CharGap = 2;
    // CharGap is added once between the two characters.
    EXPECT_DOUBLE_EQ(font_.StringWidth("AB"), (11 + 10 + 2) * 1.23);
    // A character without a glyph measures nothing, not even the gap.
    EXPECT_DOUBLE_EQ(font_.StringWidth("A?B"), (11 + 10 + 2) * 1.23);
    font_.CharGap = 0;
    font_.ScaleFactor = 1;
    // Six characters at scale 1 give 6 × 23 / 5 = 27.6.
    EXPECT_DOUBLE_EQ(font_.StringHeight("ABABAB"), 6 * 23 / 5.0);
    // "A" is 11 wide, "AB" 21 and "ABA" 32, so a limit of 25 keeps "AB". A limit of 5 is below the
    // first character's 11, so nothing is kept.
    EXPECT_EQ(font_.TruncateString("ABAB", 25), "AB");
    EXPECT_EQ(font_.TruncateString("ABAB", 5), "");
}

// The 200 ids from 256 up overflow the extra slots. The -5 entry is dropped and the entry for 70
// is kept, so NumChars is the kept extras plus one.
TEST_F(BitmapFontTest, ExtraSlotsAreLimitedAndNegativeCodesIgnored) {
    TFontDescription d;
    d.scaleW = d.scaleH = 64;
    // Fields follow the glyph's order; the last value is the advance, as xAdvance[70] shows.
    for (int i = 0; i < 200; ++i) d.glyphs.push_back({256 + i, 0, 0, 1, 1, 0, 0, 1});
    d.glyphs.push_back({-5, 0, 0, 1, 1, 0, 0, 1});
    d.glyphs.push_back({70, 0, 0, 1, 1, 0, 0, 7});
    TBitmapFont font;
    font.SetDescription(d);
    EXPECT_EQ(font.NumExtraChars, TBitmapFont::kExtraSlots);
    EXPECT_EQ(font.NumChars, TBitmapFont::kExtraSlots + 1);
    // Extras fill the slots in description order, so the last slot holds the last extra that fit.
    EXPECT_EQ(font.ID[TBitmapFont::kSlots - 1], 256 + TBitmapFont::kExtraSlots - 1);
    EXPECT_DOUBLE_EQ(font.xAdvance[70], 7.0);
    // An empty string and a character with no glyph in this font both give 0.
    EXPECT_EQ(font.FindChar(""), 0);
    EXPECT_EQ(font.FindChar("A"), 0);
}

// SplitLines breaks the text at line feeds, taking CR LF as one break. WrapLines then fills each
// piece up to the width, measured with font_.
TEST_F(BitmapFontTest, WordWrap) {
    struct Case {
        const char* what;
        std::string text;
        double width;
        std::vector<std::string> lines;
    };
    // Every character is 1 pixel wide in the built-in-free measure below.
    const Case cases[] = {
        {"fits", "AB AB", 100, {"AB AB"}},
        {"wraps at the width", "AB AB AB", 12 * 1.23 * 5, {"AB AB", "AB"}},
        {"a line feed always starts a line", "AB\r\nAB", 1000, {"AB", "AB"}},
        {"empty paragraph gives an empty line", "AB\n\nAB", 1000, {"AB", "", "AB"}},
        {"a run of blanks is one separator", "AB    AB", 1000, {"AB AB"}},
        {"a long word stands alone", "ABABABABAB AB", 30, {"ABABABABAB", "AB"}},
        {"nothing lost after blanks", "AB   ", 1000, {"AB"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WrapLines(SplitLines(c.text), c.width, &font_, 1.0), c.lines);
    }
}

TEST_F(BitmapFontTest, LabelWrapsAndMeasures) {
    // The label shares a copy of font_ at scale 1, so changes here leave font_ untouched.
    auto shared = std::make_shared<TBitmapFont>(font_);
    shared->ScaleFactor = 1;
    auto label = TLabel::CreateSpecial("AB AB\nAB", 10, 20, 1, 200);
    label->BitmapFont = shared;
    label->PreCalcWordWrap();
    // The line feed ends "AB AB", and "AB" becomes the second line.
    EXPECT_EQ(label->TotalLines, 2);
    EXPECT_EQ(label->LineGap, static_cast<int>(shared->StringHeight("ABCXYZ")));
    // Height is the line count times LineGap, which is StringHeight("ABCXYZ") cut to a whole
    // number. After SetLineGap(30), that is 2 × 30 = 60.
    EXPECT_FLOAT_EQ(label->CalcHeight(), static_cast<float>(2 * label->LineGap));
    label->SetLineGap(30);
    EXPECT_FLOAT_EQ(label->CalcHeight(), 60.0f);
    label->Text = "ABABAB";
    label->AutoScale(31.5f);
    // "ABABAB" is 3 × 21 = 63 wide at scale 1, so fitting it into 31.5 sets Scale to 0.5.
    EXPECT_FLOAT_EQ(label->Scale, 31.5f / 63.0f);
}

TEST_F(BitmapFontTest, ScaledFontsAreWiderByTheirFactor) {
    TBitmapFont menu18 = font_;
    menu18.ScaleFactor = 1.0;
    TBitmapFont menu30 = font_;
    menu30.ScaleFactor = 1.45;
    // StringWidth multiplies by ScaleFactor, so the ratio of two widths equals the ratio of their
    // factors.
    EXPECT_DOUBLE_EQ(menu30.StringWidth("ABBA") / menu18.StringWidth("ABBA"), 1.45);
}

// A player's font description with an absurd scale stops the program with
// the font loader's message instead of making all text vanish.
TEST(BitmapFontLoading, UnusableDescriptionStopsWithTheLoadersMessage) {
    ResetFramework();
    ASSERT_TRUE(platform::StoreInit("framework_tests"));
    if (!platform::MountEmbeddedPack()) {
        platform::StoreShutdown();
        GTEST_SKIP() << "needs the embedded pack";
    }
    std::string fnt;
    ASSERT_TRUE(platform::StoreRead("Data/fonts/Menu18.fnt", fnt));
    // The unchanged pack font must load before the overlay, so a later failure can only come from
    // the copy.
    ASSERT_NE(TBitmapFont::Create("incbin::Data/fonts/Menu18", -1), nullptr);
    const std::filesystem::path mod =
        std::filesystem::path(platform::SharedDataRoot()) / "font-mod";
    std::filesystem::create_directories(mod / "Data/fonts");
    {
        std::ofstream out(mod / "Data/fonts/Menu18.fnt", std::ios::binary);
        // The copy drops everything up to the first line feed and puts an absurd scale line first.
        out << "scaleF=1e30\r\n" << fnt.substr(fnt.find('\n') + 1);
    }
    std::string error;
    // The overlay makes the same incbin path read the copy instead of the pack's file.
    ASSERT_TRUE(platform::MountOverlay(mod.string(), error)) << error;
    EXPECT_THROW(TBitmapFont::Create("incbin::Data/fonts/Menu18", -1), TRaisedError);
    ASSERT_FALSE(ErrorMessagesShown.empty());
    // The message names the path with ".fnt" added.
    EXPECT_EQ(ErrorMessagesShown.back(), "Error loading file incbin::Data/fonts/Menu18.fnt");
    platform::StoreShutdown();
    std::filesystem::remove_all(mod);
}

} // namespace
