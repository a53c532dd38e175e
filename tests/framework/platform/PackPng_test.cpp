#include "PngWriter.h"
#include "platform/ImageCodec.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

struct Encoded {
    std::string ours, cairos;
};

// Draws on a fresh ARGB32 surface and encodes it both with the pack tool's
// writer and with Cairo's own.
Encoded Draw(int width, int height, const std::function<void(cairo_t*)>& paint) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    paint(cr);
    cairo_surface_flush(surface);
    Encoded out;
    out.ours = EncodePng(cairo_image_surface_get_data(surface), width, height,
                         cairo_image_surface_get_stride(surface));
    cairo_surface_write_to_png_stream(surface, Append, &out.cairos);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return out;
}

// PNG colour type from the header: 2 is RGB, 6 is RGBA.
int ColourType(const std::string& png) {
    return png.size() > 25 ? static_cast<unsigned char>(png[25]) : -1;
}

// An opaque picture stays RGB and a translucent one RGBA, as Cairo writes
// them, and both decode in the game to exactly the pixels of Cairo's
// files: straight colour rounded as Cairo rounds it, transparent pixels
// all zero.
TEST(PackPng, DecodesToTheSamePixelsAsCairosWriter) {
    struct Case {
        const char* name;
        int width, height;
        std::function<void(cairo_t*)> paint;
        int colourType;
        bool partlyTransparent;
    };
    const Case cases[] = {
        {"opaque gradient and shapes", 97, 61,
         [](cairo_t* cr) {
             cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 61);
             cairo_pattern_add_color_stop_rgb(sky, 0, 0.2, 0.4, 0.9);
             cairo_pattern_add_color_stop_rgb(sky, 1, 1.0, 0.8, 0.3);
             cairo_set_source(cr, sky);
             cairo_paint(cr);
             cairo_pattern_destroy(sky);
             cairo_set_source_rgba(cr, 0.1, 0.6, 0.2, 0.45);
             cairo_arc(cr, 40, 30, 22.5, 0, 2 * M_PI);
             cairo_fill(cr);
         },
         2, false},
        {"translucent glow, soft edges and empty corners", 64, 48,
         [](cairo_t* cr) {
             cairo_pattern_t* glow = cairo_pattern_create_radial(30, 24, 0, 30, 24, 26);
             cairo_pattern_add_color_stop_rgba(glow, 0, 1.0, 0.9, 0.2, 1.0);
             cairo_pattern_add_color_stop_rgba(glow, 1, 0.7, 0.1, 0.5, 0.0);
             cairo_set_source(cr, glow);
             cairo_paint(cr);
             cairo_pattern_destroy(glow);
             cairo_set_source_rgba(cr, 0.05, 0.3, 0.95, 0.33);
             cairo_rectangle(cr, 5.5, 30.25, 50.3, 9.6);
             cairo_fill(cr);
         },
         6, true},
        {"one opaque pixel short of opaque", 8, 8,
         [](cairo_t* cr) {
             cairo_set_source_rgb(cr, 0.5, 0.25, 0.75);
             cairo_paint(cr);
             cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
             cairo_set_source_rgba(cr, 0.5, 0.25, 0.75, 0.5);
             cairo_rectangle(cr, 7, 7, 1, 1);
             cairo_fill(cr);
         },
         6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Encoded png = Draw(c.width, c.height, c.paint);
        EXPECT_EQ(ColourType(png.ours), c.colourType);
        EXPECT_EQ(ColourType(png.cairos), c.colourType);
        std::vector<unsigned char> ours, cairos;
        int w = 0, h = 0, cw = 0, ch = 0;
        ASSERT_TRUE(platform::DecodePicture(png.ours, ours, w, h));
        ASSERT_TRUE(platform::DecodePicture(png.cairos, cairos, cw, ch));
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
        EXPECT_EQ(cw, c.width);
        EXPECT_EQ(ch, c.height);
        EXPECT_TRUE(ours == cairos) << "the decoded pixels differ from Cairo's";
        // The case really has what it is about: pixels neither transparent
        // nor opaque, and wholly transparent ones.
        int partial = 0;
        for (size_t i = 3; i < ours.size(); i += 4) partial += ours[i] > 0 && ours[i] < 255;
        EXPECT_EQ(partial > 0, c.partlyTransparent);
    }
}

} // namespace
