/*
 * Tests the little-endian byte reader and writer, the bias helpers and the resource-name helpers
 * used by the content files. Input is built with TBytes, whose strings carry a 16-bit length
 * before their bytes. The reader tests check that reading past the end yields zeros, empty strings
 * and a set Overrun flag rather than failing. The writer tests check that what the writer produces
 * reads back unchanged.
 */
#include "ByteReader.h"
#include "ByteWriter.h"
#include "ResourceName.h"
#include "ContentTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(ByteReader, ReadsLittleEndianNumbersAndCountedStrings) {
    // 0xE9 is kept as a single byte: strings are counted bytes, not decoded text.
    const std::string bytes =
        TBytes().U8(0xAB).U16(0x1234).I32(-2).Str("Caf\xE9").I32(0x7FFFFFFF).Get();
    TByteReader in(bytes);
    EXPECT_EQ(in.ReadByte(), 0xAB);
    EXPECT_EQ(in.ReadShort(), 0x1234);
    EXPECT_EQ(in.ReadInt(), -2);
    EXPECT_EQ(in.ReadString(), "Caf\xE9");
    EXPECT_EQ(in.ReadInt(), 0x7FFFFFFF);
    EXPECT_TRUE(in.Eof());
    EXPECT_FALSE(in.Overrun());
}

// Past the end every read gives zero bytes; a partial value keeps the bytes
// that are there.
TEST(ByteReader, PastTheEndReadsZerosAndEmptyStrings) {
    struct Case {
        std::string bytes;
        int32_t intValue;
        std::string then;
    };
    // With 3 bytes the int takes them as its low bytes and the missing high byte is 0, so 01 02 03
    // gives 0x030201; Pos never moves past the data size.
    const Case cases[] = {
        {"", 0, ""},
        {std::string("\x05", 1), 5, ""},
        {std::string("\x01\x02\x03", 3), 0x030201, ""},
    };
    for (const auto& c : cases) {
        TByteReader in(c.bytes);
        EXPECT_EQ(in.ReadInt(), c.intValue) << c.bytes.size();
        EXPECT_EQ(in.ReadString(), c.then);
        EXPECT_EQ(in.ReadShort(), 0);
        EXPECT_EQ(in.ReadByte(), 0);
        EXPECT_TRUE(in.Overrun());
        EXPECT_EQ(in.Pos(), c.bytes.size());
    }
}

TEST(ByteReader, StringLongerThanTheDataYieldsWhatIsThere) {
    // The length field claims 10 bytes but only 4 follow; the reader returns those 4 and is then
    // at the end.
    const std::string bytes = TBytes().U16(10).Raw("abcd").Get();
    TByteReader in(bytes);
    EXPECT_EQ(in.ReadString(), "abcd");
    EXPECT_TRUE(in.Overrun());
    EXPECT_EQ(in.ReadString(), "");
}

TEST(ByteWriter, WritesWhatTheReaderReads) {
    TByteWriter out;
    out.WriteByte(7);
    out.WriteShort(0xFFFF);
    out.WriteInt(std::numeric_limits<int32_t>::min());
    out.WriteFloat(2.5f);
    out.WriteString(std::string("a\0b", 3));
    TByteReader in(out.Bytes());
    EXPECT_EQ(in.ReadByte(), 7);
    EXPECT_EQ(in.ReadShort(), 0xFFFF);
    EXPECT_EQ(in.ReadInt(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(in.ReadFloat(), 2.5f);
    EXPECT_EQ(in.ReadString(), std::string("a\0b", 3));
    EXPECT_FALSE(in.Overrun());
    EXPECT_TRUE(in.Eof());
}

TEST(ByteWriter, RefusesAStringLongerThanItsLengthField) {
    TByteWriter out;
    // 0xFFFF is the largest length the 16-bit field can hold; one more sets Failed.
    out.WriteString(std::string(0xFFFF, 'x'));
    EXPECT_FALSE(out.Failed());
    out.WriteString(std::string(0x10000, 'x'));
    EXPECT_TRUE(out.Failed());
}

// Biased values near the limits wrap as unsigned numbers and come back.
TEST(Bias, WrapsAtTheLimitsAndRoundTrips) {
    const int32_t lo = std::numeric_limits<int32_t>::min();
    const int32_t hi = std::numeric_limits<int32_t>::max();
    struct Case {
        int32_t value, bias, stored;
    };
    // Worked cases: hi + 1 wraps to lo, lo - 1 wraps to hi, and hi + hi is 0xFFFFFFFE, which reads
    // as -2; RemoveBias undoes each one.
    const Case cases[] = {
        {hi, 1, lo}, {lo, -1, hi}, {0, 1000, 1000}, {-1000, 1000, 0}, {hi, hi, -2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AddBias(c.value, c.bias), c.stored);
        EXPECT_EQ(RemoveBias(c.stored, c.bias), c.value);
    }
    struct Case16 {
        uint16_t value, bias, stored;
    };
    // 0xF000 + 0x2000 = 0x11000, of which 16 bits keep 0x1000; 0xFFFF + 1 wraps to 0.
    const Case16 cases16[] = {{0xFFFF, 1, 0}, {0, 0x1F40, 0x1F40}, {0xF000, 0x2000, 0x1000}};
    for (const auto& c : cases16) {
        EXPECT_EQ(AddBias16(c.value, c.bias), c.stored);
        EXPECT_EQ(RemoveBias16(c.stored, c.bias), c.value);
    }
}

TEST(ResourceName, StripsFoldersOnBothSeparatorsAndTheLastExtension) {
    struct Case {
        std::string path, file, bare;
    };
    // Only the last dot marks an extension, so a.b.c becomes a.b, and a dot in a folder name such
    // as dir.v2 is not one. A trailing separator leaves an empty file part.
    const Case cases[] = {
        {"C:\\Art\\Icons\\pen.png", "pen.png", "pen"},
        {"art/icons/pen.png", "pen.png", "pen"},
        {"mixed/dir\\a.b.c", "a.b.c", "a.b"},
        {"plain", "plain", "plain"},
        {"folder/", "", ""},
        {"dir.v2\\file", "file", "file"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TResourceName::FilePart(c.path), c.file) << c.path;
        EXPECT_EQ(TResourceName::BareName(c.path), c.bare) << c.path;
    }
}

TEST(ResourceName, SafeFileNamesStayInsideTheirFolder) {
    for (const char* ok : {"opening01.dif", "Lewis - 003", "a..b"})
        EXPECT_TRUE(TResourceName::IsSafeFileName(ok)) << ok;
    // a..b passes because it is not the component ..; separators of either kind, a colon and a tab
    // are refused.
    for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "/abs", "c:x", "tab\there"})
        EXPECT_FALSE(TResourceName::IsSafeFileName(bad)) << bad;
}

} // namespace
