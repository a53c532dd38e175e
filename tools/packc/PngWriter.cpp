/*
 * Turns a premultiplied 32-bit ARGB pixel buffer into the bytes of a PNG file held in a
 * std::string. EncodePng first scans every pixel to choose between RGB and RGBA output. It then
 * allocates one row buffer and hands it to Encode, which drives libpng through a write callback
 * that appends to the string. Each source row is converted into that same buffer just before
 * png_write_row, so the image is never copied whole. Any libpng error, including a failed append,
 * becomes a false return from Encode and then a PackError.
 */
#include "PngWriter.h"

#include "PackError.h"

#include <png.h>

#include <cstdint>
#include <vector>

namespace {

// No row filter and zlib level 4: the pack's pictures are mostly flat
// colour and smooth gradients, which these encode about three times faster
// than libpng's defaults (every filter tried on each row, level 6), and
// slightly smaller.
constexpr int kFilter = PNG_FILTER_NONE;
constexpr int kLevel = 4;

// libpng's write callback: the io pointer is the std::string given to png_set_write_fn. An
// exception must not unwind through libpng's C frames, so a failed append is turned into
// png_error, which jumps back to the setjmp in Encode.
void Append(png_structp png, png_bytep data, size_t length) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    try {
        out->append(reinterpret_cast<const char*>(data), length);
    } catch (...) {
        png_error(png, "out of memory");
    }
}

// The output lives in memory, so there is nothing to flush.
void Flush(png_structp) {}

// stride is bytes per row and may be larger than width * 4. Widening y before multiplying keeps a
// large y times stride from overflowing int.
const uint32_t* Row(const unsigned char* pixels, int stride, int y) {
    return reinterpret_cast<const uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * stride);
}

// Stops at the first pixel whose alpha byte is below 0xFF. A zero width or height counts as
// opaque.
bool Opaque(const unsigned char* pixels, int width, int height, int stride) {
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = Row(pixels, stride, y);
        for (int x = 0; x < width; ++x)
            if ((row[x] >> 24) != 0xFF) return false;
    }
    return true;
}

// Straight 8-bit colour from premultiplied, rounded as Cairo rounds it.
void Unpremultiply(const uint32_t* in, int width, unsigned char* out) {
    // Divides each premultiplied channel by alpha, adding alpha / 2 to round. For example, red
    // 0x80 at alpha 0x80 gives (128 * 255 + 64) / 128 = 255.
    for (int x = 0; x < width; ++x, out += 4) {
        const uint32_t pixel = in[x];
        const uint32_t alpha = pixel >> 24;
        // Full alpha needs no division, and zero alpha is handled separately so there is never a
        // division by zero.
        if (alpha == 0xFF) {
            out[0] = static_cast<unsigned char>(pixel >> 16);
            out[1] = static_cast<unsigned char>(pixel >> 8);
            out[2] = static_cast<unsigned char>(pixel);
            out[3] = 0xFF;
        } else if (alpha == 0) {
            out[0] = out[1] = out[2] = out[3] = 0;
        } else {
            out[0] = static_cast<unsigned char>((((pixel >> 16) & 0xFF) * 255 + alpha / 2) / alpha);
            out[1] = static_cast<unsigned char>((((pixel >> 8) & 0xFF) * 255 + alpha / 2) / alpha);
            out[2] = static_cast<unsigned char>(((pixel & 0xFF) * 255 + alpha / 2) / alpha);
            out[3] = static_cast<unsigned char>(alpha);
        }
    }
}

// Drops the alpha byte. It is used only when Opaque held, so the colour is already straight.
void Rgb(const uint32_t* in, int width, unsigned char* out) {
    for (int x = 0; x < width; ++x, out += 3) {
        out[0] = static_cast<unsigned char>(in[x] >> 16);
        out[1] = static_cast<unsigned char>(in[x] >> 8);
        out[2] = static_cast<unsigned char>(in[x]);
    }
}

// The libpng part, apart from the C++ objects: libpng reports errors by
// jumping back here, which must not cross a destructor.
bool Encode(const unsigned char* pixels, int width, int height, int stride, bool opaque,
            unsigned char* row, std::string* out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    // The setjmp returns a second time, non-zero, when libpng reports an error. Both structs are
    // freed on that path before returning false.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, Append, Flush);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, kFilter);
    png_set_compression_level(png, kLevel);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // A white bKGD chunk, which viewers may use as the backdrop behind transparent pixels.
    png_color_16 white{};
    white.red = white.green = white.blue = white.gray = 0xFF;
    png_set_bKGD(png, info, &white);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        if (opaque)
            Rgb(Row(pixels, stride, y), width, row);
        else
            Unpremultiply(Row(pixels, stride, y), width, row);
        png_write_row(png, row);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

std::string EncodePng(const unsigned char* pixels, int width, int height, int stride) {
    const bool opaque = Opaque(pixels, width, height, stride);
    // Four bytes per pixel covers RGBA rows, and RGB rows use only the first three quarters.
    std::vector<unsigned char> row(static_cast<size_t>(width) * 4);
    std::string bytes;
    if (!Encode(pixels, width, height, stride, opaque, row.data(), &bytes))
        throw PackError("cannot encode a PNG picture");
    return bytes;
}
