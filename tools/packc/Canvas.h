#pragma once

#include "Palette.h"

#include <cairo.h>

#include <string>
#include <utility>
#include <vector>

// A transparent RGBA drawing surface with the few drawing helpers the
// painters share, and its encoding to PNG or JPEG bytes.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* Cr() const { return cr_; }
    // The pixels, premultiplied ARGB, for painters that write them directly
    // (flush before, mark dirty after).
    cairo_surface_t* Surface() const { return surface_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    void Source(const Colour& colour) const;
    // A linear gradient source from (x0, y0) to (x1, y1) through the stops.
    void Linear(double x0, double y0, double x1, double y1,
                const std::vector<std::pair<double, Colour>>& stops) const;
    // A radial glow: inner colour at the centre fading to outer at radius.
    void Radial(double cx, double cy, double radius, const Colour& inner,
                const Colour& outer) const;
    // Adds a rectangle path with rounded corners.
    void RoundedRect(double x, double y, double w, double h, double radius) const;
    // Adds an ellipse path.
    void Ellipse(double cx, double cy, double rx, double ry) const;

    // Selects a face and size for the text calls below.
    void Font(cairo_font_face_t* face, double size) const;
    // Ink width and height of the text in the current font.
    std::pair<double, double> Measure(const std::string& text) const;
    // The largest size up to preferred at which the text fits the box.
    double FitSize(cairo_font_face_t* face, const std::string& text, double maxWidth,
                   double maxHeight, double preferred) const;
    // Adds the text path with its ink box centred on (cx, cy).
    void CentredText(const std::string& text, double cx, double cy) const;

    std::string Png() const;
    // Baseline JPEG of the opaque picture at a fixed quality.
    std::string Jpeg(int quality) const;

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};
