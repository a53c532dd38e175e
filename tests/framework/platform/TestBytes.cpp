/*
 * Builds test inputs byte by byte: PNG files from a PngLayout of raw samples, zip archives from a
 * ZipLayout of stored entries, and JPEGs either as two fixed byte strings or encoded with libjpeg
 * in several colour forms. PNG and zip writing share the big- and little-endian putters and one
 * CRC-32. PNG pixel data goes through Zlib as uncompressed stored blocks, so every row byte
 * appears in the output unchanged. Zip entries are stored, not compressed, and a layout may add a
 * prefix, Zip64 records, extra fields, a comment and declared sizes that differ from the real
 * ones.
 */
#include "TestBytes.h"

// jpeglib.h uses size_t and FILE without declaring them itself.
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace testbytes {

namespace {

// Writes the value big-endian, as PNG lengths, sizes and checksums need: 13 gives 00 00 00 0D.
void Put32(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(value >> shift);
}

// Writes the low 16 bits little-endian, as zip fields need; any higher bits are dropped.
void PutLE16(std::string& out, uint32_t value) {
    out += static_cast<char>(value);
    out += static_cast<char>(value >> 8);
}

// Low half first, so 0x04034b50 comes out as 50 4b 03 04.
void PutLE32(std::string& out, uint32_t value) {
    PutLE16(out, value & 0xffff);
    PutLE16(out, value >> 16);
}

// A PNG chunk is the body length, then type and body, then a CRC over type and body only, never
// over the length.
void Chunk(std::string& out, const std::string& type, const std::string& body) {
    Put32(out, static_cast<uint32_t>(body.size()));
    const std::string typed = type + body;
    out += typed;
    Put32(out, Crc32(typed));
}

// A zlib stream of stored blocks.
std::string Zlib(const std::string& raw) {
    // 0x78 0x01 is a zlib header for deflate with a 32 KB window; 0x7801 is a multiple of 31, as
    // the header check requires.
    std::string out("\x78\x01", 2);
    std::size_t at = 0;
    // A do-while, so an empty input still gets one final empty block; stored blocks hold at most
    // 65535 bytes, so 70000 bytes become blocks of 65535 and 4465.
    do {
        const std::size_t length = std::min<std::size_t>(raw.size() - at, 65535);
        // The first byte sets BFINAL only on the last block and leaves the block type at 00,
        // stored; LEN and then NLEN, its ones' complement, follow.
        out += static_cast<char>(at + length == raw.size() ? 1 : 0);
        PutLE16(out, static_cast<uint32_t>(length));
        PutLE16(out, static_cast<uint32_t>(~length & 0xffff));
        out += raw.substr(at, length);
        at += length;
    } while (at < raw.size());
    // Adler-32 of the uncompressed bytes, written big-endian after the blocks: for the single byte
    // 'a' (97), a = 98 and b = 98, giving 0x00620062.
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    Put32(out, (b << 16) | a);
    return out;
}

// Packs one row of pixels (given by their indices) after a filter byte of 0.
void PackRow(const PngLayout& layout, const std::vector<int>& pixels, std::string& raw) {
    // Filter type 0 leaves the row bytes as they are, so samples go in unchanged.
    raw += '\0';
    const int channels = Channels(layout.colourType);
    unsigned bits = 0, filled = 0;
    for (int pixel : pixels)
        for (int c = 0; c < channels; ++c) {
            // samples holds channels values per pixel in pixel order, so pixel 5 of an RGBA layout
            // starts at index 20.
            const uint16_t value = layout.samples[static_cast<std::size_t>(pixel * channels + c)];
            // Sixteen-bit samples go most significant byte first.
            if (layout.depth == 16) {
                raw += static_cast<char>(value >> 8);
                raw += static_cast<char>(value);
            } else if (layout.depth == 8) {
                raw += static_cast<char>(value);
            } else {
                // Depths below 8 pack from the high bit down; bits and filled are local, so each
                // row starts on a fresh byte, as PNG requires.
                bits = (bits << layout.depth) | value;
                filled += static_cast<unsigned>(layout.depth);
                if (filled == 8) {
                    raw += static_cast<char>(bits);
                    bits = filled = 0;
                }
            }
        }
    // A partial last byte is padded with zero bits on the right: depth 2 samples 3, 1, 2 give
    // 110110, padded to 11011000, which is 0xD8.
    if (filled > 0) raw += static_cast<char>(bits << (8 - filled));
}

} // namespace

uint32_t Crc32(const std::string& bytes) {
    // The table is built once, on the first call, from the reflected polynomial 0xedb88320 that
    // PNG and zip both use.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // Starting at all ones and inverting at the end gives the standard CRC-32, under which
    // "123456789" gives 0xCBF43926.
    uint32_t crc = 0xffffffffu;
    for (unsigned char byte : bytes) crc = table[(crc ^ byte) & 0xff] ^ (crc >> 8);
    return crc ^ 0xffffffffu;
}

// Samples per pixel for a PNG colour type: 2 is RGB, 4 grey with alpha and 6 RGBA; grey (0),
// palette (3) and any other value take one.
int Channels(int colourType) {
    switch (colourType) {
    case 2:
        return 3;
    case 4:
        return 2;
    case 6:
        return 4;
    default:
        return 1;
    }
}

std::string Png(const PngLayout& layout) {
    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    // IHDR holds width and height big-endian, the depth, the colour type, compression and filter
    // method both 0, and then the interlace flag.
    Put32(header, static_cast<uint32_t>(layout.width));
    Put32(header, static_cast<uint32_t>(layout.height));
    header += static_cast<char>(layout.depth);
    header += static_cast<char>(layout.colourType);
    header += std::string(2, '\0');
    header += static_cast<char>(layout.interlaced ? 1 : 0);
    Chunk(out, "IHDR", header);
    // PLTE and tRNS are written only when given, and in this order before IDAT, as PNG requires.
    if (!layout.palette.empty()) Chunk(out, "PLTE", layout.palette);
    if (!layout.transparency.empty()) Chunk(out, "tRNS", layout.transparency);

    // Adam7 passes: start column, start row, column step, row step.
    static const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                     {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    // A plain picture is one pass that starts at 0, 0 and steps by 1, so both cases share the loop
    // below.
    static const int whole[1][4] = {{0, 0, 1, 1}};
    const int(*order)[4] = layout.interlaced ? passes : whole;
    const int count = layout.interlaced ? 7 : 1;
    std::string raw;
    for (int p = 0; p < count; ++p) {
        const int* pass = order[p];
        // A pass that starts outside the picture has no pixels and gets no rows at all, not even
        // filter bytes: a 1x1 picture uses only the first of the seven passes.
        if (pass[0] >= layout.width || pass[1] >= layout.height) continue;
        for (int y = pass[1]; y < layout.height; y += pass[3]) {
            std::vector<int> row;
            // Indices run row-major over the whole picture, so samples are laid out as for a plain
            // picture even when the layout is interlaced.
            for (int x = pass[0]; x < layout.width; x += pass[2])
                row.push_back(y * layout.width + x);
            PackRow(layout, row, raw);
        }
    }
    // All passes go into one buffer and one IDAT chunk, and an empty IEND ends the file.
    Chunk(out, "IDAT", Zlib(raw));
    Chunk(out, "IEND", "");
    return out;
}

std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& files) {
    // Only the file list is set; every other ZipLayout field keeps its default.
    ZipLayout layout;
    layout.files = files;
    return Zip(layout);
}

namespace {

// Low 32 bits first, for the Zip64 sizes and offsets.
void PutLE64(std::string& out, uint64_t value) {
    PutLE32(out, static_cast<uint32_t>(value));
    PutLE32(out, static_cast<uint32_t>(value >> 32));
}

} // namespace

std::string Zip(const ZipLayout& layout) {
    // The prefix goes first, untouched; the central directory is built up separately and follows
    // the last entry.
    std::string out = layout.prefix, directory;
    for (std::size_t i = 0; i < layout.files.size(); ++i) {
        const auto& [name, body] = layout.files[i];
        // Offsets count from the end of the prefix, not from the start of the file: with a
        // 1000-byte prefix the first entry is still recorded at 0.
        const uint64_t offset = out.size() - layout.prefix.size();
        const uint32_t crc = Crc32(body);
        const uint64_t size = body.size();
        // declared lets an entry claim an unpacked size other than its real one, while the CRC and
        // the packed size still come from the real body.
        const uint64_t declared = i < layout.declared.size() ? layout.declared[i] : size;
        // Zip64 entries leave their 32-bit sizes and offset at all ones and
        // give them in the extra field instead.
        const uint32_t packed32 = layout.zip64 ? 0xFFFFFFFFu : static_cast<uint32_t>(size);
        const uint32_t unpacked32 = layout.zip64 ? 0xFFFFFFFFu : static_cast<uint32_t>(declared);
        std::string extra = layout.extraFields;
        if (layout.zip64) {
            // The Zip64 extra field, id 1 and 24 bytes long, holds the unpacked size, the packed
            // size and then the local header offset, the order the zip format gives; it follows
            // any extraFields.
            PutLE16(extra, 0x0001);
            PutLE16(extra, 24);
            PutLE64(extra, declared);
            PutLE64(extra, size);
            PutLE64(extra, offset);
        }
        // Local header: version 2.0 (4.5 for Zip64), no flags, stored,
        // 1980-01-01.
        const uint32_t version = layout.zip64 ? 45 : 20;
        PutLE32(out, 0x04034b50);
        PutLE16(out, version);
        PutLE16(out, 0);
        PutLE16(out, 0);
        PutLE16(out, 0);
        PutLE16(out, 0x21);
        PutLE32(out, crc);
        PutLE32(out, packed32);
        PutLE32(out, unpacked32);
        PutLE16(out, static_cast<uint32_t>(name.size()));
        PutLE16(out, 0);
        // Local headers carry no extra field; the extra data, Zip64 or not, goes only into the
        // central directory.
        out += name + body;

        // Central directory entry: signature, versions made by and needed, flags, method, time,
        // date, CRC, sizes, name and extra lengths, then comment length, disk, internal and
        // external attributes all 0, then the offset.
        PutLE32(directory, 0x02014b50);
        PutLE16(directory, version);
        PutLE16(directory, version);
        PutLE16(directory, 0);
        PutLE16(directory, 0);
        PutLE16(directory, 0);
        PutLE16(directory, 0x21);
        PutLE32(directory, crc);
        PutLE32(directory, packed32);
        PutLE32(directory, unpacked32);
        PutLE16(directory, static_cast<uint32_t>(name.size()));
        PutLE16(directory, static_cast<uint32_t>(extra.size()));
        PutLE16(directory, 0);
        PutLE16(directory, 0);
        PutLE16(directory, 0);
        PutLE32(directory, 0);
        PutLE32(directory, layout.zip64 ? 0xFFFFFFFFu : static_cast<uint32_t>(offset));
        directory += name + extra;
    }
    // Where the directory starts, counted from the end of the prefix like the entry offsets.
    const uint64_t directoryAt = out.size() - layout.prefix.size();
    out += directory;
    const uint64_t count = layout.files.size();
    if (layout.zip64) {
        // The Zip64 end record's size of 44 counts the bytes after its own size field, and its
        // entry counts, directory size and offset are given in full; the locator after it points
        // back to this record and names one disk.
        const uint64_t recordAt = out.size() - layout.prefix.size();
        PutLE32(out, 0x06064b50);
        PutLE64(out, 44);
        PutLE16(out, 45);
        PutLE16(out, 45);
        PutLE32(out, 0);
        PutLE32(out, 0);
        PutLE64(out, count);
        PutLE64(out, count);
        PutLE64(out, directory.size());
        PutLE64(out, directoryAt);
        PutLE32(out, 0x07064b50);
        PutLE32(out, 0);
        PutLE64(out, recordAt);
        PutLE32(out, 1);
    }
    // With Zip64 the classic end record keeps its counts at 0xFFFF and its size and offset at all
    // ones, so readers take them from the Zip64 record.
    const uint32_t count16 = layout.zip64 ? 0xFFFFu : static_cast<uint32_t>(count);
    PutLE32(out, 0x06054b50);
    PutLE16(out, 0);
    PutLE16(out, 0);
    PutLE16(out, count16);
    PutLE16(out, count16);
    PutLE32(out, layout.zip64 ? 0xFFFFFFFFu : static_cast<uint32_t>(directory.size()));
    PutLE32(out, layout.zip64 ? 0xFFFFFFFFu : static_cast<uint32_t>(directoryAt));
    // A comment follows the end record, moving it back from the end of the file by the comment's
    // length, so readers have to search for its signature.
    PutLE16(out, static_cast<uint32_t>(layout.comment.size()));
    out += layout.comment;
    return out;
}

namespace {

// The length is given because the bytes contain zeros, which would end a string built from a plain
// C string.
const std::string kColourJpeg("\xff\xd8\xff\xe0\x00\x10\x4a\x46\x49\x46\x00\x01\x01\x00\x00\x01\x00"
                              "\x01\x00\x00\xff\xdb\x00\x43"
                              "\x00\x03\x02\x02\x03\x02\x02\x03\x03\x03\x03\x04\x03\x03\x04\x05\x08"
                              "\x05\x05\x04\x04\x05\x0a\x07"
                              "\x07\x06\x08\x0c\x0a\x0c\x0c\x0b\x0a\x0b\x0b\x0d\x0e\x12\x10\x0d\x0e"
                              "\x11\x0e\x0b\x0b\x10\x16\x10"
                              "\x11\x13\x14\x15\x15\x15\x0c\x0f\x17\x18\x16\x14\x18\x12\x14\x15\x14"
                              "\xff\xdb\x00\x43\x01\x03\x04"
                              "\x04\x05\x04\x05\x09\x05\x05\x09\x14\x0d\x0b\x0d\x14\x14\x14\x14\x14"
                              "\x14\x14\x14\x14\x14\x14\x14"
                              "\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14"
                              "\x14\x14\x14\x14\x14\x14\x14"
                              "\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\xff\xc0\x00"
                              "\x11\x08\x00\x08\x00\x10\x03"
                              "\x01\x22\x00\x02\x11\x01\x03\x11\x01\xff\xc4\x00\x1f\x00\x00\x01\x05"
                              "\x01\x01\x01\x01\x01\x01\x00"
                              "\x00\x00\x00\x00\x00\x00\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a"
                              "\x0b\xff\xc4\x00\xb5\x10\x00"
                              "\x02\x01\x03\x03\x02\x04\x03\x05\x05\x04\x04\x00\x00\x01\x7d\x01\x02"
                              "\x03\x00\x04\x11\x05\x12\x21"
                              "\x31\x41\x06\x13\x51\x61\x07\x22\x71\x14\x32\x81\x91\xa1\x08\x23\x42"
                              "\xb1\xc1\x15\x52\xd1\xf0\x24"
                              "\x33\x62\x72\x82\x09\x0a\x16\x17\x18\x19\x1a\x25\x26\x27\x28\x29\x2a"
                              "\x34\x35\x36\x37\x38\x39\x3a"
                              "\x43\x44\x45\x46\x47\x48\x49\x4a\x53\x54\x55\x56\x57\x58\x59\x5a\x63"
                              "\x64\x65\x66\x67\x68\x69\x6a"
                              "\x73\x74\x75\x76\x77\x78\x79\x7a\x83\x84\x85\x86\x87\x88\x89\x8a\x92"
                              "\x93\x94\x95\x96\x97\x98\x99"
                              "\x9a\xa2\xa3\xa4\xa5\xa6\xa7\xa8\xa9\xaa\xb2\xb3\xb4\xb5\xb6\xb7\xb8"
                              "\xb9\xba\xc2\xc3\xc4\xc5\xc6"
                              "\xc7\xc8\xc9\xca\xd2\xd3\xd4\xd5\xd6\xd7\xd8\xd9\xda\xe1\xe2\xe3\xe4"
                              "\xe5\xe6\xe7\xe8\xe9\xea\xf1"
                              "\xf2\xf3\xf4\xf5\xf6\xf7\xf8\xf9\xfa\xff\xc4\x00\x1f\x01\x00\x03\x01"
                              "\x01\x01\x01\x01\x01\x01\x01"
                              "\x01\x00\x00\x00\x00\x00\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a"
                              "\x0b\xff\xc4\x00\xb5\x11\x00"
                              "\x02\x01\x02\x04\x04\x03\x04\x07\x05\x04\x04\x00\x01\x02\x77\x00\x01"
                              "\x02\x03\x11\x04\x05\x21\x31"
                              "\x06\x12\x41\x51\x07\x61\x71\x13\x22\x32\x81\x08\x14\x42\x91\xa1\xb1"
                              "\xc1\x09\x23\x33\x52\xf0\x15"
                              "\x62\x72\xd1\x0a\x16\x24\x34\xe1\x25\xf1\x17\x18\x19\x1a\x26\x27\x28"
                              "\x29\x2a\x35\x36\x37\x38\x39"
                              "\x3a\x43\x44\x45\x46\x47\x48\x49\x4a\x53\x54\x55\x56\x57\x58\x59\x5a"
                              "\x63\x64\x65\x66\x67\x68\x69"
                              "\x6a\x73\x74\x75\x76\x77\x78\x79\x7a\x82\x83\x84\x85\x86\x87\x88\x89"
                              "\x8a\x92\x93\x94\x95\x96\x97"
                              "\x98\x99\x9a\xa2\xa3\xa4\xa5\xa6\xa7\xa8\xa9\xaa\xb2\xb3\xb4\xb5\xb6"
                              "\xb7\xb8\xb9\xba\xc2\xc3\xc4"
                              "\xc5\xc6\xc7\xc8\xc9\xca\xd2\xd3\xd4\xd5\xd6\xd7\xd8\xd9\xda\xe2\xe3"
                              "\xe4\xe5\xe6\xe7\xe8\xe9\xea"
                              "\xf2\xf3\xf4\xf5\xf6\xf7\xf8\xf9\xfa\xff\xda\x00\x0c\x03\x01\x00\x02"
                              "\x11\x03\x11\x00\x3f\x00\xf2"
                              "\x2a\xf3\x9a\x28\xaf\xb5\xf0\x6f\xfe\x66\x1f\xf7\x0b\xff\x00\x72\x1f"
                              "\xab\xf8\xd5\xff\x00\x32\xef"
                              "\xfb\x8b\xff\x00\xb8\xcf\xff\xd9",
                              656);

// The length is given for the same reason: the bytes contain zeros.
const std::string kGreyJpeg(
    "\xff\xd8\xff\xe0\x00\x10\x4a\x46\x49\x46\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00\xff\xdb\x00"
    "\x43"
    "\x00\x03\x02\x02\x03\x02\x02\x03\x03\x03\x03\x04\x03\x03\x04\x05\x08\x05\x05\x04\x04\x05\x0a"
    "\x07"
    "\x07\x06\x08\x0c\x0a\x0c\x0c\x0b\x0a\x0b\x0b\x0d\x0e\x12\x10\x0d\x0e\x11\x0e\x0b\x0b\x10\x16"
    "\x10"
    "\x11\x13\x14\x15\x15\x15\x0c\x0f\x17\x18\x16\x14\x18\x12\x14\x15\x14\xff\xc0\x00\x0b\x08\x00"
    "\x08"
    "\x00\x10\x01\x01\x11\x00\xff\xc4\x00\x1f\x00\x00\x01\x05\x01\x01\x01\x01\x01\x01\x00\x00\x00"
    "\x00"
    "\x00\x00\x00\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\xff\xc4\x00\xb5\x10\x00\x02\x01"
    "\x03"
    "\x03\x02\x04\x03\x05\x05\x04\x04\x00\x00\x01\x7d\x01\x02\x03\x00\x04\x11\x05\x12\x21\x31\x41"
    "\x06"
    "\x13\x51\x61\x07\x22\x71\x14\x32\x81\x91\xa1\x08\x23\x42\xb1\xc1\x15\x52\xd1\xf0\x24\x33\x62"
    "\x72"
    "\x82\x09\x0a\x16\x17\x18\x19\x1a\x25\x26\x27\x28\x29\x2a\x34\x35\x36\x37\x38\x39\x3a\x43\x44"
    "\x45"
    "\x46\x47\x48\x49\x4a\x53\x54\x55\x56\x57\x58\x59\x5a\x63\x64\x65\x66\x67\x68\x69\x6a\x73\x74"
    "\x75"
    "\x76\x77\x78\x79\x7a\x83\x84\x85\x86\x87\x88\x89\x8a\x92\x93\x94\x95\x96\x97\x98\x99\x9a\xa2"
    "\xa3"
    "\xa4\xa5\xa6\xa7\xa8\xa9\xaa\xb2\xb3\xb4\xb5\xb6\xb7\xb8\xb9\xba\xc2\xc3\xc4\xc5\xc6\xc7\xc8"
    "\xc9"
    "\xca\xd2\xd3\xd4\xd5\xd6\xd7\xd8\xd9\xda\xe1\xe2\xe3\xe4\xe5\xe6\xe7\xe8\xe9\xea\xf1\xf2\xf3"
    "\xf4"
    "\xf5\xf6\xf7\xf8\xf9\xfa\xff\xda\x00\x08\x01\x01\x00\x00\x3f\x00\xf8\x52\xbf\x78\x2b\xff\xd9",
    335);

} // namespace

// Both accessors return the fixed bytes above by reference, with no copy made here.
const std::string& ColourJpeg() {
    return kColourJpeg;
}
const std::string& GreyJpeg() {
    return kGreyJpeg;
}

// Encodes a 16x8 picture, left half one colour and right half another, in the colour model and
// scan form each JpegForm asks for; forms not tested below give baseline RGB.
std::string EncodedJpeg(JpegForm form) {
    constexpr int kW = 16, kH = 8;
    const bool grey = form == JpegForm::ProgressiveGrey;
    const bool cmyk =
        form == JpegForm::CmykAdobe || form == JpegForm::CmykPlain || form == JpegForm::Ycck;
    const int components = grey ? 1 : cmyk ? 4 : 3;
    std::vector<unsigned char> pixels;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const bool left = x < kW / 2;
            if (grey) {
                pixels.push_back(left ? 40 : 220);
                continue;
            }
            // In RGB the left half is 220, 40, 30 and the right half 30, 60, 200.
            const int rgb[3] = {left ? 220 : 30, left ? 40 : 60, left ? 30 : 200};
            if (!cmyk) {
                pixels.insert(pixels.end(), {static_cast<unsigned char>(rgb[0]),
                                             static_cast<unsigned char>(rgb[1]),
                                             static_cast<unsigned char>(rgb[2])});
                continue;
            }
            // Black takes what all three share; the inks the rest.
            const int k = 255 - std::max({rgb[0], rgb[1], rgb[2]});
            int inks[4] = {0, 0, 0, k};
            // For the left half, k = 255 - 220 = 35 and integer division gives inks 0, 209, 221,
            // so plain CMYK stores 0, 209, 221, 35 and the Adobe form 255, 46, 34, 220.
            for (int i = 0; i < 3; ++i) inks[i] = 255 - rgb[i] * 255 / (255 - k);
            for (int i = 0; i < 4; ++i) {
                // The Adobe form stores how much light is let through.
                const int v = form == JpegForm::CmykPlain ? inks[i] : 255 - inks[i];
                pixels.push_back(static_cast<unsigned char>(std::clamp(v, 0, 255)));
            }
        }
    }

    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    // The error manager is installed first because jpeg_create_compress needs cinfo.err already
    // set.
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // jpeg_mem_dest grows a malloc'd buffer and reports its final size, which is why the buffer is
    // released with std::free at the end.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = kW;
    cinfo.image_height = kH;
    cinfo.input_components = components;
    // in_color_space must be set before jpeg_set_defaults, which picks the file's colour space and
    // tables from it.
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    // YCCK takes the same CMYK input and converts it to YCCK in the file.
    if (form == JpegForm::Ycck) jpeg_set_colorspace(&cinfo, JCS_YCCK);
    // The library marks CMYK with the Adobe marker; the plain form has none.
    if (form == JpegForm::CmykPlain) cinfo.write_Adobe_marker = FALSE;
    // Quality 90 with force_baseline, which keeps quantization values within 1 to 255.
    jpeg_set_quality(&cinfo, 90, TRUE);
    // This comes after the colour space is fixed, since the scan script it builds depends on the
    // component count.
    if (form == JpegForm::Progressive || form == JpegForm::ProgressiveGrey)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // Rows lie kW * components bytes apart, so row y starts at y * 16 * components.
        JSAMPROW row = pixels.data() + cinfo.next_scanline * kW * components;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // The encoded bytes are copied into a string before the library's buffer is freed.
    std::string out(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return out;
}

} // namespace testbytes
