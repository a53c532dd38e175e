#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Builds the files the platform tests feed to the store and the codecs,
// written here byte by byte (stored, uncompressed) so the fixtures never
// depend on the code under test.
namespace testbytes {

uint32_t Crc32(const std::string& bytes);

struct PngLayout {
    int width = 1, height = 1;
    // PNG colour type: 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA.
    int colourType = 6;
    int depth = 8;
    bool interlaced = false;
    // Channel values of each pixel in turn, top row first, at the depth.
    std::vector<uint16_t> samples;
    // PLTE and tRNS chunk bodies, written when not empty.
    std::string palette;
    std::string transparency;
};

int Channels(int colourType);
std::string Png(const PngLayout& layout);

// A zip archive of the files in the order given, entries stored.
std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& files);

// The same with the variations archives have in the wild.
struct ZipLayout {
    std::vector<std::pair<std::string, std::string>> files;
    // Unpacked sizes the table declares for the first files, in place of
    // their real ones.
    std::vector<uint64_t> declared;
    // Bytes before the archive proper, as a self-extracting program has.
    std::string prefix;
    // The archive's comment, after the end record.
    std::string comment;
    // Zip64 end records, and each entry's sizes and offset in its Zip64
    // extra field, as writers make them for large archives.
    bool zip64 = false;
    // Extra fields of each entry in the table of contents before its Zip64
    // field (an extended timestamp, say).
    std::string extraFields;
};
std::string Zip(const ZipLayout& layout);

// Baseline JPEG pictures of 16 x 8 pixels, written at quality 90: the colour
// one is (220, 40, 30) in its left half and (30, 60, 200) in its right half;
// the grey one is 40 on the left and 220 on the right.
const std::string& ColourJpeg();
const std::string& GreyJpeg();

// The same two pictures in the other forms editors save, written by the JPEG
// library's encoder (not the decoding code under test): progressive, and
// the colour one as four-ink CMYK, in the inverted form with an Adobe
// marker that print-oriented editors write, plain without the marker, and
// as YCCK.
enum class JpegForm { Progressive, ProgressiveGrey, CmykAdobe, CmykPlain, Ycck };
std::string EncodedJpeg(JpegForm form);

} // namespace testbytes
