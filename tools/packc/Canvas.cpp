/*
 * Wraps one Cairo ARGB32 image surface and its drawing context, both owned for the Canvas's
 * lifetime, with helpers that set sources, add paths and place text, plus PNG and JPEG encoding of
 * the finished pixels. Path helpers only add to the current path; callers fill or stroke
 * afterwards. Text helpers act on whatever font Font or FitSize last selected.
 */
#include "Canvas.h"

#include "PackError.h"
#include "PngWriter.h"

// jpeglib.h uses size_t and FILE without declaring them itself.
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

Canvas::Canvas(int width, int height)
    : width_(width), height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    // Cairo gives a context made from a failed surface that surface's error status, so this one
    // check covers both creations.
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS)
        throw PackError("cannot create a " + std::to_string(width) + "x" + std::to_string(height) +
                        " drawing surface");
    // Fixed options so glyph shapes do not depend on the machine's settings.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr_, options);
    cairo_font_options_destroy(options);
}

// The context is destroyed before the surface it draws on.
Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Canvas::Source(const Colour& c) const {
    cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a);
}

void Canvas::Linear(double x0, double y0, double x1, double y1,
                    const std::vector<std::pair<double, Colour>>& stops) const {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(x0, y0, x1, y1);
    for (const auto& [offset, c] : stops)
        cairo_pattern_add_color_stop_rgba(pattern, offset, c.r, c.g, c.b, c.a);
    cairo_set_source(cr_, pattern);
    // The context keeps its own reference to the pattern, so releasing ours here leaves the source
    // in place.
    cairo_pattern_destroy(pattern);
}

void Canvas::Radial(double cx, double cy, double radius, const Colour& inner,
                    const Colour& outer) const {
    cairo_pattern_t* pattern = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(pattern, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr_, pattern);
    cairo_pattern_destroy(pattern);
}

void Canvas::RoundedRect(double x, double y, double w, double h, double radius) const {
    // The radius is clamped to half the shorter side: w 40, h 20 and radius 15 give r 10, so the
    // short sides become half circles.
    const double r = std::min(radius, std::min(w, h) / 2);
    // A new sub-path keeps the first arc from being joined to the current point by a line; the
    // arcs then run clockwise from the top-right corner.
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr_, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr_, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr_);
}

void Canvas::Ellipse(double cx, double cy, double rx, double ry) const {
    // The scale applies only while the unit circle is added; after restore the path keeps its
    // ellipse shape but later strokes use the unscaled line width.
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, rx, ry);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr_);
}

void Canvas::Font(cairo_font_face_t* face, double size) const {
    cairo_set_font_face(cr_, face);
    cairo_set_font_size(cr_, size);
}

std::pair<double, double> Canvas::Measure(const std::string& text) const {
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, text.c_str(), &extents);
    return {extents.width, extents.height};
}

double Canvas::FitSize(cairo_font_face_t* face, const std::string& text, double maxWidth,
                       double maxHeight, double preferred) const {
    double size = preferred;
    // Steps down by 0.5 from preferred until the ink box fits; the loop stops at 6 or below, so
    // text too large for the box ends near 6, and a preferred size of 6 or less is returned
    // without measuring.
    while (size > 6) {
        Font(face, size);
        const auto [w, h] = Measure(text);
        if (w <= maxWidth && h <= maxHeight) break;
        size -= 0.5;
    }
    return size;
}

void Canvas::CentredText(const std::string& text, double cx, double cy) const {
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, text.c_str(), &extents);
    // Bearings are the ink's offset from the origin: width 50 and x_bearing 2 put the origin at cx
    // - 27, so the ink spans cx - 25 to cx + 25.
    cairo_move_to(cr_, cx - extents.width / 2 - extents.x_bearing,
                  cy - extents.height / 2 - extents.y_bearing);
    cairo_text_path(cr_, text.c_str());
}

std::string Canvas::Png() const {
    // Flushing makes pending drawing visible in the raw data before it is read.
    cairo_surface_flush(surface_);
    return EncodePng(cairo_image_surface_get_data(surface_), width_, height_,
                     cairo_image_surface_get_stride(surface_));
}

std::string Canvas::Jpeg(int quality) const {
    cairo_surface_flush(surface_);
    const unsigned char* pixels = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);

    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    // libjpeg allocates the output buffer and fills out and outSize during compression; it is
    // freed with std::free once copied.
    jpeg_mem_dest(&cinfo, &out, &outSize);
    cinfo.image_width = static_cast<JDIMENSION>(width_);
    cinfo.image_height = static_cast<JDIMENSION>(height_);
    // Components and colour space must be set before jpeg_set_defaults, which picks its defaults
    // from them.
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    // The integer transform and fixed tables give the same bytes every build.
    cinfo.dct_method = JDCT_ISLOW;
    // Huffman tables are built from this picture's own data instead of the standard ones, giving a
    // smaller file at the same quality.
    cinfo.optimize_coding = TRUE;
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(width_) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        // Cairo keeps native-endian 0xAARRGGBB words; the picture is opaque,
        // so premultiplied and straight colours are the same.
        const auto* src = reinterpret_cast<const uint32_t*>(pixels + cinfo.next_scanline * stride);
        for (int x = 0; x < width_; ++x) {
            // Shifts of 16, 8 and 0 take red, green and blue out of each word; alpha is dropped.
            row[x * 3 + 0] = static_cast<unsigned char>(src[x] >> 16);
            row[x * 3 + 1] = static_cast<unsigned char>(src[x] >> 8);
            row[x * 3 + 2] = static_cast<unsigned char>(src[x]);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::string bytes(reinterpret_cast<const char*>(out), outSize);
    jpeg_destroy_compress(&cinfo);
    std::free(out);
    return bytes;
}
