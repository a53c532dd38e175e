/*
 * Builds one PNG sheet of thumbnails for looking over a pack's pictures. Write gathers the PNG and
 * JPEG files directly under two pack folders, lays them out twelve to a row in fixed cells, draws
 * each scaled picture over a checkerboard with its file name and pixel size beneath, and returns
 * how many it drew. LoadPicture reads PNGs through Cairo and everything else through the libjpeg
 * decoder in LoadJpeg; one unreadable picture ends the whole sheet with PackError.
 */
#include "ContactSheet.h"

#include "FontBook.h"
#include "PackError.h"

// jpeglib.h uses size_t and FILE without declaring them itself.
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <cairo.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kColumns = 12;
// A cell is the thumbnail box plus a label strip and a gap: 128 pixels wide and 120 tall.
constexpr int kThumbW = 120, kThumbH = 90, kLabelH = 22, kGap = 8;

// Decodes a JPEG file into an opaque Cairo surface.
cairo_surface_t* LoadJpeg(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    // The decoder reads straight from the string, which lives until the function returns.
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&cinfo);
        return nullptr;
    }
    // Asking for RGB output lets greyscale JPEGs fill the same three-byte rows.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    const int w = static_cast<int>(cinfo.output_width), h = static_cast<int>(cinfo.output_height);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    unsigned char* pixels = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<unsigned char> row(static_cast<std::size_t>(w) * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        const int y = static_cast<int>(cinfo.output_scanline);
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&cinfo, rows, 1);
        // Cairo RGB24 keeps native-endian 0x00RRGGBB words; the top byte is unused and set to 0xff
        // here.
        auto* out = reinterpret_cast<uint32_t*>(pixels + y * stride);
        for (int x = 0; x < w; ++x)
            out[x] = 0xff000000u | (uint32_t(row[x * 3]) << 16) | (uint32_t(row[x * 3 + 1]) << 8) |
                     row[x * 3 + 2];
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    // The surface is marked dirty because its pixels were written directly rather than through
    // Cairo.
    cairo_surface_mark_dirty(surface);
    return surface;
}

cairo_surface_t* LoadPicture(const fs::path& file) {
    std::string ext = file.extension().string();
    // Lower-casing lets ".PNG" and ".JPG" match too; any extension other than PNG goes to the JPEG
    // decoder.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    cairo_surface_t* surface =
        ext == ".png" ? cairo_image_surface_create_from_png(file.string().c_str()) : LoadJpeg(file);
    // A failed PNG read returns a surface in an error state rather than null; both cases release
    // what exists and throw the same PackError.
    if (surface == nullptr || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        if (surface) cairo_surface_destroy(surface);
        throw PackError(file.string() + ": cannot read the picture");
    }
    return surface;
}

} // namespace

ContactSheet::ContactSheet(std::string packFolder, std::string fontFolder)
    : packFolder_(std::move(packFolder)), fontFolder_(std::move(fontFolder)) {}

int ContactSheet::Write(const std::string& outFile) const {
    std::vector<fs::path> files;
    for (const char* folder : {"Data/menus", "Data/graphics"}) {
        const fs::path dir = fs::path(packFolder_) / folder;
        std::error_code error;
        // A folder that cannot be listed leaves the error set and adds nothing; only an empty
        // total throws.
        for (const auto& entry : fs::directory_iterator(dir, error)) {
            std::string ext = entry.path().extension().string();
            std::transform(ext.begin(), ext.end(), ext.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            if (entry.is_regular_file() && (ext == ".png" || ext == ".jpg"))
                files.push_back(entry.path());
        }
    }
    // When neither folder holds a picture the sheet fails here instead of writing an empty image.
    if (files.empty())
        throw PackError(packFolder_ + ": no pictures under Data/graphics or Data/menus");
    // Menus first, then graphics, each in name order.
    std::sort(files.begin(), files.end());

    // Rounds up: 25 pictures make (25 + 11) / 12 = 3 rows, so the sheet is 1544 by 368 pixels.
    const int rows = (static_cast<int>(files.size()) + kColumns - 1) / kColumns;
    const int cellW = kThumbW + kGap, cellH = kThumbH + kLabelH + kGap;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kColumns * cellW + kGap,
                                                        rows * cellH + kGap);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.93, 0.9, 0.85);
    cairo_paint(cr);
    FontBook fonts(fontFolder_);
    cairo_set_font_face(cr, fonts.Face("sans"));

    for (std::size_t i = 0; i < files.size(); ++i) {
        const double x = kGap + static_cast<int>(i % kColumns) * cellW;
        const double y = kGap + static_cast<int>(i / kColumns) * cellH;
        // A checkerboard shows what is transparent.
        for (int cy = 0; cy < kThumbH; cy += 10)
            for (int cx = 0; cx < kThumbW; cx += 10) {
                // Integer division gives the 10-pixel square's column plus row, and its parity
                // alternates the two greys.
                const bool dark = ((cx + cy) / 10) % 2;
                cairo_set_source_rgb(cr, dark ? 0.78 : 0.88, dark ? 0.78 : 0.88, dark ? 0.8 : 0.9);
                cairo_rectangle(cr, x + cx, y + cy, 10, 10);
                cairo_fill(cr);
            }
        cairo_surface_t* picture = LoadPicture(files[i]);
        const double pw = cairo_image_surface_get_width(picture);
        const double ph = cairo_image_surface_get_height(picture);
        // Fits the box without ever enlarging: a 640x480 picture scales by 0.1875 to 120x90, a
        // 400x100 one by 0.3 to 120x30 and is moved 30 down to centre it.
        const double scale = std::min({kThumbW / pw, kThumbH / ph, 1.0});
        cairo_save(cr);
        cairo_translate(cr, x + (kThumbW - pw * scale) / 2, y + (kThumbH - ph * scale) / 2);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, picture, 0, 0);
        // The GOOD filter smooths the downscaled pixels.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(picture);

        // The name, shrunk to the cell, and the size under it.
        const std::string name = files[i].filename().string();
        // Image surface sizes are whole numbers, so the int casts only turn the doubles back into
        // them.
        const std::string size = std::to_string(int(pw)) + "x" + std::to_string(int(ph));
        double fontSize = 10;
        cairo_text_extents_t extents;
        // Shrinks by 0.5 until the name's advance fits 120 pixels; the decrement follows each
        // measurement, so the size last set, not fontSize, is the one drawn, and the smallest is
        // 5.5.
        do {
            cairo_set_font_size(cr, fontSize);
            cairo_text_extents(cr, name.c_str(), &extents);
            fontSize -= 0.5;
        } while (extents.x_advance > kThumbW && fontSize > 5);
        cairo_set_source_rgb(cr, 0.2, 0.14, 0.15);
        cairo_move_to(cr, x, y + kThumbH + 10);
        cairo_show_text(cr, name.c_str());
        cairo_set_font_size(cr, 8);
        cairo_set_source_rgb(cr, 0.45, 0.38, 0.38);
        cairo_move_to(cr, x, y + kThumbH + 19);
        cairo_show_text(cr, size.c_str());
    }
    cairo_destroy(cr);
    // The context is destroyed before writing, and the sheet is released whether or not the write
    // worked.
    const cairo_status_t status = cairo_surface_write_to_png(sheet, outFile.c_str());
    cairo_surface_destroy(sheet);
    if (status != CAIRO_STATUS_SUCCESS) throw PackError(outFile + ": cannot write the sheet");
    // The count is every file found, each of which was drawn.
    return static_cast<int>(files.size());
}
