#include "platform/ImageCodec.h"

// jpeglib.h uses size_t and FILE without declaring them itself.
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <new>

// libpng and libjpeg report errors by longjmp. Every function below that
// calls setjmp keeps only pointers and integers of its own; the decoder
// state and the output buffers live in the caller's frame, so a longjmp never
// skips a C++ destructor and never leaves a cached register value behind.
namespace platform {

namespace {

// Larger pictures than this are refused before any pixel memory is taken:
// the pack's largest strips are a few thousand pixels wide.
constexpr unsigned kMaxSide = 16384;
constexpr unsigned long long kMaxPixels = 1ull << 25;

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

bool IsPng(std::string_view bytes) {
    return bytes.size() >= sizeof kPngSignature &&
           std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) == 0;
}

bool IsJpeg(std::string_view bytes) {
    return bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xff &&
           static_cast<unsigned char>(bytes[1]) == 0xd8 &&
           static_cast<unsigned char>(bytes[2]) == 0xff;
}

bool SizeAllowed(unsigned long long width, unsigned long long height) {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
           width * height <= kMaxPixels;
}

// Allocation failure becomes a plain false, so it can be turned into a codec
// error instead of an exception crossing C frames.
bool ResizeNoThrow(std::vector<unsigned char>& buffer, std::size_t size) {
    try {
        buffer.resize(size);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// Where decoded rows go: into `band` (room for `bandRows` rows), handed to
// `deliver` each time it is full and at the end. It lives in the frame of
// the function that calls setjmp's caller, so a longjmp never skips it.
struct RowSink {
    std::vector<unsigned char>* band = nullptr;
    std::size_t bandRows = 0;
    const RowsCallback* deliver = nullptr;
};

struct PngSource {
    const unsigned char* data;
    std::size_t size;
    std::size_t pos;
};

void PngRead(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (length > source->size - source->pos) png_error(png, "truncated");
    std::memcpy(out, source->data + source->pos, length);
    source->pos += length;
}

// Silent handlers: a bad picture is the caller's message to give.
[[noreturn]] void PngError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void PngWarning(png_structp, png_const_charp) {}

// Reads the header, and the pixels when rgba is given. png and info are
// created and destroyed by the caller.
bool RunPng(png_structp png, png_infop info, PngSource& source, RowSink* sink, int& width,
            int& height) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, &source, PngRead);
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_read_info(png, info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, colour = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &colour, nullptr, nullptr, nullptr);
    if (!SizeAllowed(w, h)) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    if (sink == nullptr) return true;

    // Every colour type and depth becomes 8-bit RGBA.
    if (depth == 16) png_set_strip_16(png);
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    const bool transparentKey = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (transparentKey) png_set_tRNS_to_alpha(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if ((colour & PNG_COLOR_MASK_ALPHA) == 0 && !transparentKey)
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);

    const std::size_t stride = static_cast<std::size_t>(w) * 4;
    if (png_get_rowbytes(png, info) != stride) return false;
    // An interlaced picture is complete only after its last pass: it is
    // decoded whole.
    const std::size_t band = passes > 1 ? h : std::min<std::size_t>(sink->bandRows, h);
    if (!ResizeNoThrow(*sink->band, stride * band)) return false;
    unsigned char* rows = sink->band->data();
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < h; ++y) {
            const std::size_t at = y % band;
            png_read_row(png, rows + at * stride, nullptr);
            if (pass == passes - 1 && (at + 1 == band || y + 1 == h) &&
                !(*sink->deliver)(static_cast<int>(y - at), static_cast<int>(at + 1), rows))
                return false;
        }
    }
    // Reads up to the end chunk, so a file cut after its pixels still fails.
    png_read_end(png, nullptr);
    return true;
}

bool ReadPng(std::string_view bytes, RowSink* sink, int& width, int& height) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    PngSource source{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0};
    const bool ok = RunPng(png, info, source, sink, width, height);
    png_destroy_read_struct(&png, &info, nullptr);
    return ok;
}

struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void JpegErrorExit(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<JpegErrors*>(cinfo->err)->jump, 1);
}

// libjpeg only warns about truncated or corrupt data and fills the rest with
// grey; such a picture counts as broken here.
void JpegEmit(j_common_ptr cinfo, int level) {
    if (level < 0) std::longjmp(reinterpret_cast<JpegErrors*>(cinfo->err)->jump, 1);
}

void JpegOutput(j_common_ptr) {}

// Turns CMYK samples into opaque RGB in place, four bytes a pixel. Files
// with an Adobe marker store every ink inverted (255 = no ink), as the
// editors that write them do; plain CMYK files store the ink itself.
void CmykToRgba(unsigned char* pixels, std::size_t size, bool adobeInverted) {
    for (std::size_t i = 0; i + 3 < size; i += 4) {
        unsigned c = pixels[i], m = pixels[i + 1], y = pixels[i + 2], k = pixels[i + 3];
        if (!adobeInverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        // Now each value is the light the ink lets through; the product of
        // the colour's and the black's, rounded.
        pixels[i] = static_cast<unsigned char>((c * k + 127) / 255);
        pixels[i + 1] = static_cast<unsigned char>((m * k + 127) / 255);
        pixels[i + 2] = static_cast<unsigned char>((y * k + 127) / 255);
        pixels[i + 3] = 255;
    }
}

// Reads the header, and the pixels when rgba is given. cinfo is created by
// the caller, which also destroys it.
bool RunJpeg(jpeg_decompress_struct& cinfo, JpegErrors& errors, std::string_view bytes,
             RowSink* sink, int& width, int& height) {
    if (setjmp(errors.jump)) return false;
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    if (!SizeAllowed(cinfo.image_width, cinfo.image_height)) return false;
    width = static_cast<int>(cinfo.image_width);
    height = static_cast<int>(cinfo.image_height);
    if (sink == nullptr) return true;

    // Print-oriented editors save CMYK (or YCCK, which the library turns
    // into CMYK); those are decoded as CMYK and converted below, everything
    // else the library turns into RGBA itself.
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_components != 4 || cinfo.output_width != cinfo.image_width ||
        cinfo.output_height != cinfo.image_height)
        return false;
    const std::size_t stride = static_cast<std::size_t>(cinfo.output_width) * 4;
    const std::size_t band = std::min<std::size_t>(sink->bandRows, cinfo.output_height);
    if (!ResizeNoThrow(*sink->band, stride * band)) return false;
    unsigned char* rows = sink->band->data();
    std::size_t filled = 0;
    while (cinfo.output_scanline < cinfo.output_height) {
        const std::size_t y = cinfo.output_scanline;
        JSAMPROW row = rows + (y % band) * stride;
        jpeg_read_scanlines(&cinfo, &row, 1);
        filled = y % band + 1;
        if (filled == band && cinfo.output_scanline < cinfo.output_height) {
            if (cmyk) CmykToRgba(rows, stride * band, cinfo.saw_Adobe_marker != 0);
            if (!(*sink->deliver)(static_cast<int>(y + 1 - band), static_cast<int>(band), rows))
                return false;
        }
    }
    jpeg_finish_decompress(&cinfo);
    if (cmyk) CmykToRgba(rows, stride * filled, cinfo.saw_Adobe_marker != 0);
    return (*sink->deliver)(static_cast<int>(cinfo.output_height - filled),
                            static_cast<int>(filled), rows);
}

bool ReadJpeg(std::string_view bytes, RowSink* sink, int& width, int& height) {
    jpeg_decompress_struct cinfo;
    JpegErrors errors;
    std::memset(&cinfo, 0, sizeof cinfo);
    cinfo.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JpegErrorExit;
    errors.manager.emit_message = JpegEmit;
    errors.manager.output_message = JpegOutput;
    // Creation can only fail for lack of memory; it reports through the same
    // jump, so it gets its own.
    if (setjmp(errors.jump)) return false;
    jpeg_create_decompress(&cinfo);
    const bool ok = RunJpeg(cinfo, errors, bytes, sink, width, height);
    jpeg_destroy_decompress(&cinfo);
    return ok;
}

} // namespace

bool ReadPictureHeader(std::string_view bytes, PictureInfo& info) {
    info = PictureInfo{};
    int width = 0, height = 0;
    bool ok = false;
    if (IsPng(bytes)) {
        ok = ReadPng(bytes, nullptr, width, height);
    } else if (IsJpeg(bytes)) {
        ok = ReadJpeg(bytes, nullptr, width, height);
        info.jpeg = ok;
    }
    if (!ok) return false;
    info.width = width;
    info.height = height;
    return true;
}

bool DecodePictureRows(std::string_view bytes, int bandRows, const RowsCallback& deliver,
                       int& width, int& height) {
    width = height = 0;
    std::vector<unsigned char> band;
    RowSink sink{&band, static_cast<std::size_t>(std::max(1, bandRows)), &deliver};
    int w = 0, h = 0;
    bool ok = false;
    if (IsPng(bytes))
        ok = ReadPng(bytes, &sink, w, h);
    else if (IsJpeg(bytes))
        ok = ReadJpeg(bytes, &sink, w, h);
    if (!ok) return false;
    width = w;
    height = h;
    return true;
}

bool DecodePicture(std::string_view bytes, std::vector<unsigned char>& rgba, int& width,
                   int& height) {
    rgba.clear();
    width = height = 0;
    PictureInfo info;
    if (!ReadPictureHeader(bytes, info)) return false;
    const std::size_t stride = static_cast<std::size_t>(info.width) * 4;
    if (!ResizeNoThrow(rgba, stride * static_cast<std::size_t>(info.height))) return false;
    const RowsCallback copy = [&](int y, int rows, const unsigned char* data) {
        if (y < 0 || rows < 0 || y + rows > info.height) return false;
        std::memcpy(rgba.data() + static_cast<std::size_t>(y) * stride, data,
                    static_cast<std::size_t>(rows) * stride);
        return true;
    };
    if (!DecodePictureRows(bytes, 64, copy, width, height)) {
        rgba.clear();
        width = height = 0;
        return false;
    }
    return true;
}

} // namespace platform
