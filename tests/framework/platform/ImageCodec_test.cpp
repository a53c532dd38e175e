#include "platform/ImageCodec.h"

#include "TestBytes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using testbytes::PngLayout;

struct PngCase {
    const char* label;
    int colourType, depth;
    bool interlaced;
    // For palette pictures: the number of palette entries that get an alpha.
    int paletteAlphas;
    // For grey and RGB pictures: whether the first pixel's colour is keyed
    // transparent.
    bool colourKey;
};

std::ostream& operator<<(std::ostream& out, const PngCase& c) {
    return out << c.label;
}

constexpr int kWidth = 5, kHeight = 3;

// A picture of the case's format with varied samples, and the RGBA the
// decoder must give for it, worked out from the format's rules: low bit
// depths scale to 0-255, 16-bit samples keep their high byte, palette
// entries and keyed colours take their alpha from tRNS.
void MakeCase(const PngCase& c, PngLayout& layout, std::vector<unsigned char>& expected) {
    layout = PngLayout{kWidth, kHeight, c.colourType, c.depth, c.interlaced, {}, {}, {}};
    const int channels = testbytes::Channels(c.colourType);
    const int top = (1 << c.depth) - 1;
    const int entries = c.colourType == 3 ? top + 1 : 0;
    for (int i = 0; i < entries; ++i) {
        layout.palette += static_cast<char>(i * 37);
        layout.palette += static_cast<char>(255 - i * 11);
        layout.palette += static_cast<char>(i * 5 + 3);
    }
    for (int i = 0; i < c.paletteAlphas; ++i) layout.transparency += static_cast<char>(i * 60);

    auto to8 = [&](int v) { return c.depth == 16 ? v >> 8 : c.depth == 8 ? v : v * 255 / top; };
    for (int p = 0; p < kWidth * kHeight; ++p)
        for (int ch = 0; ch < channels; ++ch)
            layout.samples.push_back(
                static_cast<uint16_t>((p * 7919 + ch * 104729 + 13) % (top + 1)));
    if (c.colourKey) {
        // tRNS holds one 16-bit sample per channel, the first pixel's colour.
        for (int ch = 0; ch < channels; ++ch) {
            layout.transparency += static_cast<char>(layout.samples[ch] >> 8);
            layout.transparency += static_cast<char>(layout.samples[ch] & 0xff);
        }
    }

    expected.clear();
    for (int p = 0; p < kWidth * kHeight; ++p) {
        const uint16_t* s = &layout.samples[static_cast<std::size_t>(p * channels)];
        int r, g, b, a = 255;
        switch (c.colourType) {
        case 0:
            r = g = b = to8(s[0]);
            break;
        case 4:
            r = g = b = to8(s[0]), a = to8(s[1]);
            break;
        case 2:
            r = to8(s[0]), g = to8(s[1]), b = to8(s[2]);
            break;
        case 6:
            r = to8(s[0]), g = to8(s[1]), b = to8(s[2]), a = to8(s[3]);
            break;
        default:
            r = static_cast<unsigned char>(layout.palette[s[0] * 3]);
            g = static_cast<unsigned char>(layout.palette[s[0] * 3 + 1]);
            b = static_cast<unsigned char>(layout.palette[s[0] * 3 + 2]);
            if (s[0] < c.paletteAlphas) a = s[0] * 60;
        }
        if (c.colourKey) {
            bool same = true;
            for (int ch = 0; ch < channels; ++ch) same = same && s[ch] == layout.samples[ch];
            if (same) a = 0;
        }
        expected.insert(expected.end(),
                        {static_cast<unsigned char>(r), static_cast<unsigned char>(g),
                         static_cast<unsigned char>(b), static_cast<unsigned char>(a)});
    }
}

// The picture decoded three rows at a time and put together again; the
// bands must come in order, top first, and cover every row once.
std::vector<unsigned char> Banded(const std::string& bytes) {
    platform::PictureInfo info;
    EXPECT_TRUE(platform::ReadPictureHeader(bytes, info));
    const std::size_t stride = static_cast<std::size_t>(info.width) * 4;
    std::vector<unsigned char> rgba;
    int next = 0;
    const platform::RowsCallback collect = [&](int y, int rows, const unsigned char* data) {
        EXPECT_EQ(y, next);
        EXPECT_LE(rows, 3);
        next = y + rows;
        rgba.insert(rgba.end(), data, data + static_cast<std::size_t>(rows) * stride);
        return true;
    };
    int width = 0, height = 0;
    EXPECT_TRUE(platform::DecodePictureRows(bytes, 3, collect, width, height));
    EXPECT_EQ(next, info.height);
    return rgba;
}

class PngColourTypes : public ::testing::TestWithParam<PngCase> {};

TEST_P(PngColourTypes, DecodeToRgba) {
    PngLayout layout;
    std::vector<unsigned char> expected;
    MakeCase(GetParam(), layout, expected);
    const std::string bytes = testbytes::Png(layout);

    platform::PictureInfo info;
    ASSERT_TRUE(platform::ReadPictureHeader(bytes, info));
    EXPECT_EQ(info.width, kWidth);
    EXPECT_EQ(info.height, kHeight);
    EXPECT_FALSE(info.jpeg);

    std::vector<unsigned char> rgba;
    int width = 0, height = 0;
    ASSERT_TRUE(platform::DecodePicture(bytes, rgba, width, height));
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);
    EXPECT_EQ(rgba, expected);
    if (!GetParam().interlaced) {
        EXPECT_EQ(Banded(bytes), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    AllFormats, PngColourTypes,
    ::testing::Values(
        PngCase{"grey1", 0, 1, false, 0, false}, PngCase{"grey2", 0, 2, false, 0, false},
        PngCase{"grey4", 0, 4, false, 0, false}, PngCase{"grey8", 0, 8, false, 0, false},
        PngCase{"grey16", 0, 16, false, 0, false}, PngCase{"grey8_keyed", 0, 8, false, 0, true},
        PngCase{"greyalpha8", 4, 8, false, 0, false},
        PngCase{"greyalpha16", 4, 16, false, 0, false}, PngCase{"rgb8", 2, 8, false, 0, false},
        PngCase{"rgb16", 2, 16, false, 0, false}, PngCase{"rgb8_keyed", 2, 8, false, 0, true},
        PngCase{"palette1", 3, 1, false, 0, false}, PngCase{"palette4", 3, 4, false, 0, false},
        PngCase{"palette8", 3, 8, false, 0, false},
        PngCase{"palette8_alpha", 3, 8, false, 3, false},
        PngCase{"palette2_alpha", 3, 2, false, 2, false}, PngCase{"rgba8", 6, 8, false, 0, false},
        PngCase{"rgba16", 6, 16, false, 0, false},
        PngCase{"rgba8_interlaced", 6, 8, true, 0, false},
        PngCase{"grey16_interlaced", 0, 16, true, 0, false}),
    [](const auto& info) { return std::string(info.param.label); });

// Mean of the given channel over a column range of a decoded picture.
double Mean(const std::vector<unsigned char>& rgba, int width, int height, int x0, int x1,
            int channel) {
    double sum = 0;
    for (int y = 0; y < height; ++y)
        for (int x = x0; x < x1; ++x)
            sum += rgba[static_cast<std::size_t>((y * width + x) * 4 + channel)];
    return sum / ((x1 - x0) * height);
}

// Every form of JPEG editors save decodes to the same opaque picture:
// baseline and progressive, grey and colour, and the four-ink forms of
// print-oriented editors (CMYK with the inverted Adobe marker, plain CMYK,
// YCCK).
struct JpegCase {
    const char* label;
    std::string bytes;
    bool grey;
};

std::ostream& operator<<(std::ostream& out, const JpegCase& c) {
    return out << c.label;
}

class JpegForms : public ::testing::TestWithParam<JpegCase> {};

TEST_P(JpegForms, DecodeOpaqueToTheirColours) {
    const JpegCase& c = GetParam();
    const int left[3] = {c.grey ? 40 : 220, c.grey ? 40 : 40, c.grey ? 40 : 30};
    const int right[3] = {c.grey ? 220 : 30, c.grey ? 220 : 60, c.grey ? 220 : 200};
    platform::PictureInfo info;
    ASSERT_TRUE(platform::ReadPictureHeader(c.bytes, info));
    EXPECT_TRUE(info.jpeg);
    EXPECT_EQ(info.width, 16);
    EXPECT_EQ(info.height, 8);

    std::vector<unsigned char> rgba;
    int width = 0, height = 0;
    ASSERT_TRUE(platform::DecodePicture(c.bytes, rgba, width, height));
    ASSERT_EQ(rgba.size(), 16u * 8u * 4u);
    EXPECT_EQ(Banded(c.bytes), rgba);
    for (std::size_t i = 3; i < rgba.size(); i += 4) ASSERT_EQ(rgba[i], 255);
    // Lossy, so each half is near its colour, well away from the other's.
    for (int ch = 0; ch < 3; ++ch) {
        EXPECT_NEAR(Mean(rgba, width, height, 0, 6, ch), left[ch], 12) << ch;
        EXPECT_NEAR(Mean(rgba, width, height, 10, 16, ch), right[ch], 12) << ch;
    }
    // Every cut of the file fails cleanly.
    for (std::size_t cut = 0; cut < c.bytes.size(); ++cut) {
        ASSERT_FALSE(platform::DecodePicture(c.bytes.substr(0, cut), rgba, width, height))
            << "cut at " << cut << " of " << c.bytes.size();
    }
}

INSTANTIATE_TEST_SUITE_P(
    AllForms, JpegForms,
    ::testing::Values(
        JpegCase{"baseline_colour", testbytes::ColourJpeg(), false},
        JpegCase{"baseline_grey", testbytes::GreyJpeg(), true},
        JpegCase{"progressive_colour", testbytes::EncodedJpeg(testbytes::JpegForm::Progressive),
                 false},
        JpegCase{"progressive_grey", testbytes::EncodedJpeg(testbytes::JpegForm::ProgressiveGrey),
                 true},
        JpegCase{"cmyk_adobe_inverted", testbytes::EncodedJpeg(testbytes::JpegForm::CmykAdobe),
                 false},
        JpegCase{"cmyk_plain", testbytes::EncodedJpeg(testbytes::JpegForm::CmykPlain), false},
        JpegCase{"ycck_adobe", testbytes::EncodedJpeg(testbytes::JpegForm::Ycck), false}),
    [](const auto& info) { return std::string(info.param.label); });

// A valid PNG whose pixel data is damaged: the header still reads (it never
// touches the pixels) but decoding fails.
std::string PngWithBadPixels() {
    PngLayout layout{4, 4, 2, 8, false, std::vector<uint16_t>(48, 100), {}, {}};
    std::string bytes = testbytes::Png(layout);
    // Break the zlib stream's stored-block length (just after "IDAT" and the
    // two zlib header bytes) and fix the chunk's CRC so only the data is bad.
    const std::size_t idat = bytes.find("IDAT");
    const std::size_t length = (static_cast<unsigned char>(bytes[idat - 4]) << 24) |
                               (static_cast<unsigned char>(bytes[idat - 3]) << 16) |
                               (static_cast<unsigned char>(bytes[idat - 2]) << 8) |
                               static_cast<unsigned char>(bytes[idat - 1]);
    bytes[idat + 4 + 3] = static_cast<char>(bytes[idat + 4 + 3] ^ 0x55);
    const uint32_t crc = testbytes::Crc32(bytes.substr(idat, 4 + length));
    for (int i = 0; i < 4; ++i)
        bytes[idat + 4 + length + i] = static_cast<char>(crc >> (24 - 8 * i));
    return bytes;
}

TEST(PictureHeader, DoesNotDecodePixels) {
    const std::string bytes = PngWithBadPixels();
    platform::PictureInfo info;
    ASSERT_TRUE(platform::ReadPictureHeader(bytes, info));
    EXPECT_EQ(info.width, 4);
    std::vector<unsigned char> rgba;
    int width = 0, height = 0;
    EXPECT_FALSE(platform::DecodePicture(bytes, rgba, width, height));
}

TEST(PictureCodec, BrokenBytesAreRefused) {
    const std::string png =
        testbytes::Png(PngLayout{3, 3, 6, 8, false, std::vector<uint16_t>(36, 9), {}, {}});
    std::string badCrc = png;
    badCrc[20] = static_cast<char>(badCrc[20] ^ 1); // inside IHDR
    std::string huge = testbytes::Png(PngLayout{1, 1, 0, 8, false, {0}, {}, {}});
    huge[16] = 0x7f; // width 0x7f000001
    const std::string jpeg = testbytes::ColourJpeg();
    // The entropy-coded data after the scan header, overwritten; the tables
    // before it stay intact.
    std::string jpegGarbage = jpeg;
    const std::size_t scan = jpeg.find("\xff\xda");
    const std::size_t data = scan + 2 +
                             ((static_cast<unsigned char>(jpeg[scan + 2]) << 8) |
                              static_cast<unsigned char>(jpeg[scan + 3]));
    for (std::size_t i = data; i < jpeg.size() - 2; ++i) jpegGarbage[i] = '\xff';

    struct Case {
        const char* label;
        std::string bytes;
        bool headerReads;
    };
    const Case cases[] = {
        {"empty", "", false},
        {"text", "this is not a picture at all", false},
        {"png signature only", png.substr(0, 8), false},
        {"png without end chunk", png.substr(0, png.size() - 12), true},
        {"png with a bad header checksum", badCrc, false},
        {"png with damaged pixel data", PngWithBadPixels(), true},
        {"png far too large", huge, false},
        {"jpeg start marker only", jpeg.substr(0, 3), false},
        {"jpeg without end marker", jpeg.substr(0, jpeg.size() - 2), true},
        {"jpeg with garbage data", jpegGarbage, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        platform::PictureInfo info;
        EXPECT_EQ(platform::ReadPictureHeader(c.bytes, info), c.headerReads);
        std::vector<unsigned char> rgba(7, 1);
        int width = -1, height = -1;
        EXPECT_FALSE(platform::DecodePicture(c.bytes, rgba, width, height));
        EXPECT_TRUE(rgba.empty());
        EXPECT_EQ(width, 0);
        EXPECT_EQ(height, 0);
    }
}

// Every cut of a valid file must fail cleanly, wherever it falls.
TEST(PictureCodec, EveryTruncationIsRefused) {
    const std::string pictures[] = {
        testbytes::Png(PngLayout{6, 5, 6, 8, true, std::vector<uint16_t>(120, 77), {}, {}}),
        testbytes::ColourJpeg(), testbytes::GreyJpeg()};
    for (const std::string& whole : pictures) {
        std::vector<unsigned char> rgba;
        int width = 0, height = 0;
        ASSERT_TRUE(platform::DecodePicture(whole, rgba, width, height));
        for (std::size_t cut = 0; cut < whole.size(); ++cut) {
            ASSERT_FALSE(platform::DecodePicture(whole.substr(0, cut), rgba, width, height))
                << "cut at " << cut << " of " << whole.size();
        }
    }
}

} // namespace
