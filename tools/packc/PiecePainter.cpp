/*
 * Paints the pack's generated pictures with cairo. Each public method reads its options from a
 * Recipe (Choice, Hue, Number, Int, Text, Words, Flag) and draws onto a Canvas, whose helpers
 * build paths and set sources. Motif is a shared set of small symbols that the other painters
 * place inside their own shapes, and Stamp is used by the letter style of Panel. Colours come from
 * the palette by name or from recipe hues. Hash replaces randomness, so a rebuild draws the same
 * pixels. Animated pieces lay their frames side by side, each clipped and translated into its own
 * cell.
 */
#include "PiecePainter.h"

#include <algorithm>
#include <sstream>
#include <cmath>

namespace {

// A small generator with the same sequence on every machine.
double Hash(int a, int b) {
    // Unsigned arithmetic wraps modulo 2^32, so the mix is well defined for negative inputs too,
    // and the same pair always gives the same value.
    uint32_t h = static_cast<uint32_t>(a) * 374761393u + static_cast<uint32_t>(b) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Keeps the low 16 bits and divides by 65535, so the result lies in [0, 1] with both ends
    // reachable.
    return ((h ^ (h >> 16)) & 0xffff) / 65535.0;
}

void Star(cairo_t* cr, double cx, double cy, double r) {
    // Ten points starting straight up and 36 degrees apart. Even points lie on radius r and odd
    // points on 0.45 r, which gives five tips. The path is only built, and the caller fills it.
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5, rr = i % 2 ? r * 0.45 : r;
        if (i == 0)
            cairo_move_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
        else
            cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    }
    cairo_close_path(cr);
}

} // namespace

// The allowed values for every "motif" and "stamp_motif" choice. "none" is listed so Panel can
// offer no motif. Motif itself has no branch for it and draws nothing.
const std::vector<std::string>& PiecePainter::Motifs() {
    static const std::vector<std::string> motifs = {
        "none",  "star",     "heart",  "envelope", "clock",  "puzzle",   "gear",   "shoes",
        "box",   "lock",     "unlock", "pig",      "phone",  "question", "dollar", "check",
        "cross", "book",     "brush",  "palette",  "flower", "leaf",     "sun",    "moon",
        "note",  "dress",    "pencil", "cup",      "pause",  "play",     "bell",   "house",
        "tree",  "scissors", "yarn",   "trophy",   "bed",    "disk",     "door",   "hourglass"};
    return motifs;
}

// Draws the named symbol centred on (cx, cy) inside a box about s across. The ink argument is the
// symbol's main fill, while outlines use the palette's "ink". A name with no branch draws nothing.
// The surrounding save and restore keep this method's line width, join and cap from leaking to the
// caller.
void PiecePainter::Motif(const Canvas& c, const std::string& m, double cx, double cy, double s,
                         const Colour& ink) const {
    const Palette& p = palette_;
    cairo_t* cr = c.Cr();
    const double r = s / 2;
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The outline scales with the symbol but never drops below 1.5 pixels. For example, s = 40
    // gives 2.8 and s = 16 gives 1.5.
    cairo_set_line_width(cr, std::max(1.5, s * 0.07));
    // Fills the current path, keeping it, then outlines it in the palette's ink. This leaves the
    // source set to that ink, and several branches below stroke extra details with it without
    // setting a source again.
    const auto fillStroke = [&](const Colour& fill) {
        c.Source(fill);
        cairo_fill_preserve(cr);
        c.Source(p["ink"]);
        cairo_stroke(cr);
    };
    if (m == "star") {
        Star(cr, cx, cy, r);
        fillStroke(ink);
    } else if (m == "heart") {
        cairo_move_to(cr, cx, cy + r * 0.8);
        cairo_curve_to(cr, cx - r * 1.2, cy - r * 0.1, cx - r * 0.6, cy - r * 1.0, cx,
                       cy - r * 0.4);
        cairo_curve_to(cr, cx + r * 0.6, cy - r * 1.0, cx + r * 1.2, cy - r * 0.1, cx,
                       cy + r * 0.8);
        fillStroke(ink);
    } else if (m == "envelope") {
        cairo_rectangle(cr, cx - r, cy - r * 0.65, 2 * r, 1.3 * r);
        fillStroke(p["cream"]);
        cairo_move_to(cr, cx - r, cy - r * 0.65);
        cairo_line_to(cr, cx, cy + r * 0.1);
        cairo_line_to(cr, cx + r, cy - r * 0.65);
        // The flap's V is stroked in the palette ink left behind by fillStroke.
        cairo_stroke(cr);
        c.Ellipse(cx, cy + r * 0.1, r * 0.18, r * 0.18);
        fillStroke(ink);
    } else if (m == "clock" || m == "disk") {
        c.Ellipse(cx, cy, r * 0.9, r * 0.9);
        fillStroke(m == "clock" ? p["cream"] : ink);
        if (m == "clock") {
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx, cy - r * 0.6);
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx + r * 0.45, cy + r * 0.1);
            c.Source(ink.Darker(0.3));
            cairo_stroke(cr);
        } else {
            // The disk gets a cream label across its top. The clock instead gets two hands stroked
            // in a darker shade of ink.
            cairo_rectangle(cr, cx - r * 0.4, cy - r * 0.9, r * 0.8, r * 0.55);
            fillStroke(p["cream"]);
        }
    } else if (m == "puzzle") {
        // The body and two round knobs go into one path and are filled together with no outline,
        // so the knobs merge with the body.
        cairo_rectangle(cr, cx - r * 0.7, cy - r * 0.5, r * 1.4, r * 1.3);
        c.Ellipse(cx, cy - r * 0.6, r * 0.28, r * 0.28);
        c.Ellipse(cx + r * 0.8, cy + r * 0.15, r * 0.28, r * 0.28);
        c.Source(ink);
        cairo_fill(cr);
    } else if (m == "gear") {
        // Each of the eight teeth is built in a frame rotated about the centre. Cairo fixes path
        // points when they are added, so restoring the transform keeps each tooth rotated while
        // the path keeps growing. The teeth and the ring are then filled in a single call.
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, a);
            cairo_rectangle(cr, -r * 0.16, -r, r * 0.32, r * 0.4);
            cairo_restore(cr);
        }
        c.Ellipse(cx, cy, r * 0.72, r * 0.72);
        c.Source(ink);
        cairo_fill(cr);
        c.Ellipse(cx, cy, r * 0.28, r * 0.28);
        c.Source(p["cream"]);
        cairo_fill(cr);
    } else if (m == "shoes") {
        for (int i = 0; i < 2; ++i) {
            // The second shoe sits 0.7 r to the right and 0.15 r lower, so the pair overlaps.
            const double ox = cx - r * 0.55 + i * r * 0.7, oy = cy + i * r * 0.15;
            cairo_move_to(cr, ox - r * 0.35, oy - r * 0.5);
            cairo_line_to(cr, ox - r * 0.35, oy + r * 0.3);
            cairo_line_to(cr, ox + r * 0.5, oy + r * 0.3);
            cairo_curve_to(cr, ox + r * 0.5, oy, ox + r * 0.1, oy - r * 0.1, ox, oy - r * 0.5);
            cairo_close_path(cr);
            fillStroke(ink);
        }
    } else if (m == "box") {
        cairo_rectangle(cr, cx - r * 0.8, cy - r * 0.35, r * 1.6, r * 1.1);
        fillStroke(ink);
        cairo_rectangle(cr, cx - r * 0.9, cy - r * 0.7, r * 1.8, r * 0.4);
        fillStroke(ink.Lighter(0.2));
    } else if (m == "lock" || m == "unlock") {
        // The arc from pi to 0 runs through the top of the circle in cairo's y-down space, giving
        // the shackle. For "unlock" it is shifted 0.35 r to the right so one leg stands free of
        // the body.
        cairo_arc(cr, cx + (m == "unlock" ? r * 0.35 : 0), cy - r * 0.2, r * 0.45, M_PI, 0);
        c.Source(p["mist"].Darker(0.3));
        cairo_set_line_width(cr, s * 0.12);
        cairo_stroke(cr);
        // The width goes back to the usual outline width after the thick shackle, before the body
        // is outlined.
        cairo_set_line_width(cr, std::max(1.5, s * 0.07));
        c.RoundedRect(cx - r * 0.7, cy - r * 0.2, r * 1.4, r * 1.0, r * 0.15);
        fillStroke(ink);
        c.Ellipse(cx, cy + r * 0.25, r * 0.12, r * 0.12);
        c.Source(p["ink"]);
        cairo_fill(cr);
    } else if (m == "pig") {
        c.Ellipse(cx, cy + r * 0.1, r * 0.9, r * 0.7);
        fillStroke(p["blush"]);
        c.Ellipse(cx + r * 0.75, cy + r * 0.1, r * 0.22, r * 0.2);
        fillStroke(p["rose"]);
        cairo_move_to(cr, cx - r * 0.2, cy - r * 0.55);
        cairo_line_to(cr, cx + r * 0.2, cy - r * 0.55);
        c.Source(p["ink"]);
        cairo_stroke(cr);
        c.Ellipse(cx + r * 0.35, cy - r * 0.1, r * 0.07, r * 0.07);
        cairo_fill(cr);
    } else if (m == "phone") {
        c.RoundedRect(cx - r * 0.5, cy - r * 0.9, r, r * 1.8, r * 0.2);
        fillStroke(ink);
        cairo_rectangle(cr, cx - r * 0.38, cy - r * 0.7, r * 0.76, r * 1.2);
        c.Source(p["sky"].Lighter(0.3));
        cairo_fill(cr);
    } else if (m == "question" || m == "dollar" || m == "note") {
        // The glyph's outline becomes the path, so it is filled and edged by fillStroke like the
        // drawn shapes. The note uses the sans face, and the other two use the serif face.
        const std::string glyph = m == "question" ? "?" : m == "dollar" ? "$" : "\u266A";
        c.Font(fonts_.Face(m == "note" ? "sans-bold" : "serif-bold"), s * 1.0);
        c.CentredText(glyph, cx, cy);
        fillStroke(ink);
    } else if (m == "check") {
        cairo_move_to(cr, cx - r * 0.7, cy);
        cairo_line_to(cr, cx - r * 0.2, cy + r * 0.55);
        cairo_line_to(cr, cx + r * 0.75, cy - r * 0.6);
        c.Source(ink);
        // Check and cross are strokes only, drawn at 16 percent of the size so they read at small
        // sizes.
        cairo_set_line_width(cr, s * 0.16);
        cairo_stroke(cr);
    } else if (m == "cross") {
        cairo_move_to(cr, cx - r * 0.6, cy - r * 0.6);
        cairo_line_to(cr, cx + r * 0.6, cy + r * 0.6);
        cairo_move_to(cr, cx + r * 0.6, cy - r * 0.6);
        cairo_line_to(cr, cx - r * 0.6, cy + r * 0.6);
        c.Source(ink);
        cairo_set_line_width(cr, s * 0.16);
        cairo_stroke(cr);
    } else if (m == "book") {
        c.RoundedRect(cx - r * 0.85, cy - r * 0.65, r * 1.7, r * 1.3, r * 0.08);
        fillStroke(ink);
        cairo_rectangle(cr, cx - r * 0.72, cy - r * 0.55, r * 1.44, r * 1.1);
        fillStroke(p["parchment"]);
        // The spine line is stroked in the palette ink left by the page's fillStroke.
        cairo_move_to(cr, cx, cy - r * 0.55);
        cairo_line_to(cr, cx, cy + r * 0.55);
        cairo_stroke(cr);
    } else if (m == "brush" || m == "pencil") {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // Handle and tip are drawn along the x axis in a frame turned 45 degrees, so both lean the
        // same way. The inner save and restore undo only the rotation.
        cairo_rotate(cr, -M_PI / 4);
        cairo_rectangle(cr, -r * 0.9, -r * 0.1, r * 1.2, r * 0.2);
        fillStroke(m == "brush" ? p["walnut"] : p["honey"]);
        cairo_move_to(cr, r * 0.3, -r * 0.12);
        cairo_line_to(cr, r * 0.95, 0);
        cairo_line_to(cr, r * 0.3, r * 0.12);
        cairo_close_path(cr);
        fillStroke(ink);
        cairo_restore(cr);
    } else if (m == "palette") {
        c.Ellipse(cx, cy, r * 0.95, r * 0.75);
        fillStroke(p["oak"].Lighter(0.3));
        const char* blobs[] = {"rose", "marigold", "teal", "sky", "moss"};
        for (int i = 0; i < 5; ++i) {
            // The five paint blobs sit at 0.9 pi to 2.1 pi in 0.3 pi steps, on a smaller ellipse
            // inside the board.
            const double a = M_PI * (0.9 + i * 0.3);
            c.Ellipse(cx + std::cos(a) * r * 0.55, cy + std::sin(a) * r * 0.42, r * 0.15, r * 0.15);
            c.Source(p[blobs[i]]);
            cairo_fill(cr);
        }
        c.Ellipse(cx + r * 0.45, cy + r * 0.3, r * 0.15, r * 0.12);
        c.Source(p["shadow"].WithAlpha(0.6));
        cairo_fill(cr);
    } else if (m == "flower") {
        // Six petals 60 degrees apart are built into one path and filled and outlined in one step.
        // The centre disc is drawn over them afterwards.
        for (int i = 0; i < 6; ++i) {
            const double a = i * M_PI / 3;
            c.Ellipse(cx + std::cos(a) * r * 0.5, cy + std::sin(a) * r * 0.5, r * 0.35, r * 0.35);
        }
        fillStroke(ink);
        c.Ellipse(cx, cy, r * 0.3, r * 0.3);
        fillStroke(p["marigold"]);
    } else if (m == "leaf" || m == "tree") {
        // For "tree", the trunk is drawn first so the crown ellipse covers its top. Both branches
        // leave a path that the shared fillStroke below fills with ink.
        if (m == "tree") {
            cairo_rectangle(cr, cx - r * 0.12, cy, r * 0.24, r * 0.9);
            fillStroke(p["walnut"]);
            c.Ellipse(cx, cy - r * 0.2, r * 0.75, r * 0.7);
        } else {
            cairo_move_to(cr, cx - r * 0.8, cy + r * 0.8);
            cairo_curve_to(cr, cx - r * 0.8, cy - r * 0.4, cx, cy - r * 0.9, cx + r * 0.8,
                           cy - r * 0.8);
            cairo_curve_to(cr, cx + r * 0.7, cy, cx + r * 0.3, cy + r * 0.8, cx - r * 0.8,
                           cy + r * 0.8);
        }
        fillStroke(ink);
    } else if (m == "sun") {
        // Twelve rays 30 degrees apart run from 0.6 r to 0.95 r and are stroked before the disc,
        // which covers their inner ends.
        for (int i = 0; i < 12; ++i) {
            const double a = i * M_PI / 6;
            cairo_move_to(cr, cx + std::cos(a) * r * 0.6, cy + std::sin(a) * r * 0.6);
            cairo_line_to(cr, cx + std::cos(a) * r * 0.95, cy + std::sin(a) * r * 0.95);
        }
        c.Source(ink);
        cairo_stroke(cr);
        c.Ellipse(cx, cy, r * 0.5, r * 0.5);
        fillStroke(ink);
    } else if (m == "moon") {
        // An outer arc and a smaller, offset inner arc traced backwards close into a crescent.
        cairo_arc(cr, cx, cy, r * 0.8, M_PI * 0.35, M_PI * 1.65);
        cairo_arc_negative(cr, cx + r * 0.35, cy - r * 0.1, r * 0.6, M_PI * 1.45, M_PI * 0.55);
        cairo_close_path(cr);
        fillStroke(ink);
    } else if (m == "dress") {
        cairo_move_to(cr, cx - r * 0.3, cy - r * 0.9);
        cairo_line_to(cr, cx + r * 0.3, cy - r * 0.9);
        cairo_line_to(cr, cx + r * 0.25, cy - r * 0.2);
        cairo_line_to(cr, cx + r * 0.8, cy + r * 0.9);
        cairo_line_to(cr, cx - r * 0.8, cy + r * 0.9);
        cairo_line_to(cr, cx - r * 0.25, cy - r * 0.2);
        cairo_close_path(cr);
        fillStroke(ink);
    } else if (m == "cup") {
        c.RoundedRect(cx - r * 0.6, cy - r * 0.5, r * 1.0, r * 1.2, r * 0.2);
        fillStroke(ink);
        // The handle arc is stroked in the palette ink left by fillStroke.
        cairo_arc(cr, cx + r * 0.45, cy, r * 0.3, -M_PI / 2, M_PI / 2);
        cairo_stroke(cr);
    } else if (m == "pause") {
        cairo_rectangle(cr, cx - r * 0.55, cy - r * 0.7, r * 0.4, r * 1.4);
        cairo_rectangle(cr, cx + r * 0.15, cy - r * 0.7, r * 0.4, r * 1.4);
        fillStroke(ink);
    } else if (m == "play") {
        cairo_move_to(cr, cx - r * 0.5, cy - r * 0.75);
        cairo_line_to(cr, cx + r * 0.75, cy);
        cairo_line_to(cr, cx - r * 0.5, cy + r * 0.75);
        cairo_close_path(cr);
        fillStroke(ink);
    } else if (m == "bell") {
        cairo_move_to(cr, cx - r * 0.75, cy + r * 0.5);
        cairo_curve_to(cr, cx - r * 0.5, cy + r * 0.3, cx - r * 0.7, cy - r * 0.8, cx,
                       cy - r * 0.8);
        cairo_curve_to(cr, cx + r * 0.7, cy - r * 0.8, cx + r * 0.5, cy + r * 0.3, cx + r * 0.75,
                       cy + r * 0.5);
        cairo_close_path(cr);
        fillStroke(ink);
        c.Ellipse(cx, cy + r * 0.65, r * 0.15, r * 0.15);
        fillStroke(ink);
    } else if (m == "house" || m == "door") {
        if (m == "house") {
            cairo_move_to(cr, cx - r * 0.9, cy - r * 0.1);
            cairo_line_to(cr, cx, cy - r * 0.9);
            cairo_line_to(cr, cx + r * 0.9, cy - r * 0.1);
            cairo_close_path(cr);
            fillStroke(p["rust"]);
            cairo_rectangle(cr, cx - r * 0.7, cy - r * 0.1, r * 1.4, r * 0.95);
            fillStroke(ink);
        } else {
            c.RoundedRect(cx - r * 0.55, cy - r * 0.9, r * 1.1, r * 1.8, r * 0.1);
            fillStroke(ink);
            c.Ellipse(cx + r * 0.3, cy, r * 0.08, r * 0.08);
            c.Source(p["marigold"]);
            cairo_fill(cr);
        }
    } else if (m == "scissors") {
        // The two finger rings are stroked in the given ink, and the crossing blades in a darker
        // grey.
        c.Ellipse(cx - r * 0.45, cy + r * 0.5, r * 0.25, r * 0.25);
        c.Ellipse(cx + r * 0.45, cy + r * 0.5, r * 0.25, r * 0.25);
        c.Source(ink);
        cairo_stroke(cr);
        cairo_move_to(cr, cx - r * 0.3, cy + r * 0.3);
        cairo_line_to(cr, cx + r * 0.4, cy - r * 0.85);
        cairo_move_to(cr, cx + r * 0.3, cy + r * 0.3);
        cairo_line_to(cr, cx - r * 0.4, cy - r * 0.85);
        c.Source(p["mist"].Darker(0.4));
        cairo_stroke(cr);
    } else if (m == "yarn") {
        c.Ellipse(cx, cy, r * 0.8, r * 0.8);
        fillStroke(ink);
        for (int i = 0; i < 3; ++i) {
            // Three offset arcs over the ball are stroked in the palette ink set by fillStroke.
            cairo_arc(cr, cx - r * 0.3 + i * r * 0.3, cy, r * 0.6, -M_PI * 0.4, M_PI * 0.4);
            cairo_stroke(cr);
        }
    } else if (m == "trophy") {
        cairo_move_to(cr, cx - r * 0.6, cy - r * 0.8);
        cairo_line_to(cr, cx + r * 0.6, cy - r * 0.8);
        cairo_curve_to(cr, cx + r * 0.6, cy, cx + r * 0.2, cy + r * 0.2, cx, cy + r * 0.2);
        cairo_curve_to(cr, cx - r * 0.2, cy + r * 0.2, cx - r * 0.6, cy, cx - r * 0.6,
                       cy - r * 0.8);
        fillStroke(ink);
        cairo_rectangle(cr, cx - r * 0.45, cy + r * 0.55, r * 0.9, r * 0.25);
        fillStroke(ink);
    } else if (m == "bed") {
        cairo_rectangle(cr, cx - r * 0.9, cy, r * 1.8, r * 0.45);
        fillStroke(ink);
        c.RoundedRect(cx - r * 0.85, cy - r * 0.3, r * 0.55, r * 0.3, r * 0.1);
        fillStroke(p["cream"]);
    } else if (m == "hourglass") {
        // The path crosses itself at the centre, which gives two triangles meeting tip to tip.
        cairo_move_to(cr, cx - r * 0.6, cy - r * 0.85);
        cairo_line_to(cr, cx + r * 0.6, cy - r * 0.85);
        cairo_line_to(cr, cx - r * 0.6, cy + r * 0.85);
        cairo_line_to(cr, cx + r * 0.6, cy + r * 0.85);
        cairo_close_path(cr);
        fillStroke(ink);
    }
    cairo_restore(cr);
}

// Draws a box picture in one of ten styles, then optional ruled lines, a motif, a title and word
// labels over it. Most options default from the style, for example the colour ("oak" for wood,
// "parchment" when no branch names the style). All sizes below use the local w and h, which the
// "box" option can shrink.
void PiecePainter::Panel(const Recipe& recipe, Canvas& c) const {
    const Palette& p = palette_;
    cairo_t* cr = c.Cr();
    const std::string style = recipe.Choice("style", "paper",
                                            {"paper", "wood", "glass", "letter", "phone", "shade",
                                             "metal", "sign", "frame", "curtain"});
    const Colour colour = recipe.Hue("colour", style == "wood"    ? "oak"
                                               : style == "glass" ? "mist"
                                               : style == "shade" ? "shadow"
                                               : style == "metal" ? "dusk"
                                               : style == "sign"  ? "terracotta"
                                                                  : "parchment");
    double w = c.Width(), h = c.Height();
    // "box: [x, y, w, h]" draws the box in that part of the picture and
    // leaves the rest clear: for a picture whose place the screens fix
    // while its box must keep clear of the words drawn around it.
    double bx = 0, by = 0;
    // w and h start as the canvas size and are replaced by the box's size when "box" is given. The
    // origin moves to the box's corner, so everything after draws relative to the box.
    if (recipe.Box("box", bx, by, w, h)) cairo_translate(cr, bx, by);
    const double alpha = recipe.Number("alpha", style == "shade" ? 0.55 : 1.0, 0, 1);
    // A flush box fills its picture to the edges with square corners: the
    // dialogs that draw their own shadow and a highlight line along the
    // picture's top and left edges, and every JPEG (no clear corners).
    const bool flush = recipe.Flag("flush", recipe.Jpeg());
    // Example: a 60 by 40 box defaults to a corner radius of min(18, 10) = 10, and a flush box
    // defaults to square corners.
    const double radius =
        recipe.Number("radius", flush ? 0 : std::min(18.0, std::min(w, h) / 4), 0, 200);
    // The margin leaves room for the drop shadow. A 200 by 100 box gets min(4, 12.5) = 4, while
    // shade and flush boxes get none.
    const double m = style == "shade" || flush ? 0 : std::min(4.0, std::min(w, h) / 8);
    const std::string title = recipe.Text("title", "");
    cairo_font_face_t* face = fonts_.Face(recipe.Choice("font", "serif-bold", FontBook::Styles()));
    const double titleY = recipe.Number("title_y", std::min(40.0, h / 2), 0, h);
    const double titleSize = recipe.Number("title_size", std::min(30.0, h * 0.5), 6, 200);
    const Colour stamp = recipe.Hue("stamp", "rose");
    // A JPEG has no transparency: the corners get the box's dark edge.
    if (recipe.Jpeg()) {
        c.Source(colour.Darker(0.5));
        // cairo_paint covers the whole picture regardless of the box translation, so no
        // transparent area is left in a JPEG.
        cairo_paint(cr);
    }

    if (style == "frame") {
        // A carved frame: a thick border around an empty oval, so the
        // picture under it shows through.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_rectangle(cr, 0, 0, w, h);
        c.Ellipse(w / 2, h / 2, w * 0.36, h * 0.44);
        c.Linear(0, 0, w, h, {{0, colour.Lighter(0.2)}, {0.5, colour}, {1, colour.Darker(0.3)}});
        cairo_fill(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        c.Ellipse(w / 2, h / 2, w * 0.36, h * 0.44);
        c.Source(p["marigold"].Darker(0.2));
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
        // The outer rim is 14 pixels larger than the oval on each radius, so it lies on the frame
        // just outside the gold ring.
        c.Ellipse(w / 2, h / 2, w * 0.36 + 14, h * 0.44 + 14);
        c.Source(colour.Darker(0.35));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        // A soft sheen on the glass.
        c.Linear(w * 0.2, h * 0.1, w * 0.5, h * 0.5,
                 {{0, p["white"].WithAlpha(0.14)}, {1, p["white"].WithAlpha(0)}});
        c.Ellipse(w / 2, h / 2, w * 0.36, h * 0.44);
        cairo_fill(cr);
        // Niches cut through the frame ("x y w h" each), where the screen
        // shows things that lie under the frame.
        for (const std::string& hole : recipe.Words("holes")) {
            std::istringstream in(hole);
            double hx = 0, hy = 0, hw = 0, hh = 0;
            if (!(in >> hx >> hy >> hw >> hh) || hw <= 0 || hh <= 0)
                recipe.Fail("holes", "each hole is \"x y w h\", not \"" + hole + "\"");
            cairo_save(cr);
            // CLEAR erases the pixels under the hole to transparent. The save and restore return
            // the operator to normal drawing before the rim is outlined.
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            c.RoundedRect(hx, hy, hw, hh, 12);
            cairo_fill(cr);
            cairo_restore(cr);
            c.RoundedRect(hx, hy, hw, hh, 12);
            c.Source(colour.Darker(0.35));
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
        }
    } else if (style == "curtain") {
        // A drape hanging from a rod, gathered by a tie-back a little below
        // the middle: folds are light and dark bands; the inner edge bows
        // in at the tie-back and the hem is scalloped.
        const double tieY = h * 0.56, inner = w * 0.42;
        // The outline runs from the top right corner to the top left, down the inner edge and in
        // to the tie-back. It then runs out to the bottom left, scallops along the hem, and closes
        // back up the right side.
        cairo_move_to(cr, w, 0);
        cairo_line_to(cr, 0, 0);
        cairo_curve_to(cr, 0, tieY * 0.6, inner, tieY * 0.8, inner, tieY);
        cairo_curve_to(cr, inner, tieY + h * 0.12, 0, h * 0.8, 0, h - 10);
        // Four scallops of w/4 each. The w - 1 bound stops the loop even when rounding leaves x a
        // hair below w after four steps, which would otherwise add a fifth scallop.
        for (double x = 0; x < w - 1; x += w / 4) {
            cairo_curve_to(cr, x + w / 16, h, x + w * 3 / 16, h, x + w / 4, h - 10);
        }
        cairo_close_path(cr);
        std::vector<std::pair<double, Colour>> folds;
        const int bands = 7;
        // 2 * 7 + 1 = 15 stops alternating light and dark across the width. The light stops fall
        // at t = 0, 2/14, ... and the dark ones at 1/14, 3/14, ..., which gives the fold bands.
        for (int i = 0; i <= bands * 2; ++i) {
            const double t = static_cast<double>(i) / (bands * 2);
            folds.push_back({t, i % 2 ? colour.Darker(0.22) : colour.Lighter(0.12)});
        }
        c.Linear(0, 0, w, 0, folds);
        cairo_fill_preserve(cr);
        c.Source(colour.Darker(0.4));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // Shade under the rod and the rod with its finial.
        c.Linear(0, 0, 0, 40, {{0, p["shadow"].WithAlpha(0.35)}, {1, p["shadow"].WithAlpha(0)}});
        cairo_rectangle(cr, 0, 0, w, 40);
        cairo_fill(cr);
        c.RoundedRect(0, 4, w, 12, 6);
        c.Linear(0, 4, 0, 16, {{0, p["marigold"].Lighter(0.2)}, {1, p["marigold"].Darker(0.3)}});
        cairo_fill(cr);
        // The tie-back: a cord from the wall across the gathered cloth, and
        // a tassel at the cloth's inner edge.
        const double knot = inner - 2;
        cairo_move_to(cr, w, tieY - 8);
        cairo_curve_to(cr, (w + inner) / 2, tieY + 6, knot + 10, tieY + 6, knot, tieY - 2);
        c.Source(p["marigold"].Darker(0.1));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        c.Ellipse(knot, tieY + 2, 8, 8);
        cairo_fill(cr);
        cairo_move_to(cr, knot - 6, tieY + 8);
        cairo_line_to(cr, knot - 10, tieY + 44);
        cairo_line_to(cr, knot + 10, tieY + 44);
        cairo_line_to(cr, knot + 6, tieY + 8);
        cairo_close_path(cr);
        c.Source(p["marigold"].Darker(0.25));
        cairo_fill(cr);
    } else if (style == "shade") {
        // A wash that darkens what lies behind a box, soft at the edges.
        c.Radial(w / 2, h / 2, std::max(w, h) * 0.7, colour.WithAlpha(alpha),
                 colour.WithAlpha(alpha * 0.6));
        // "fade_top" lets the wash begin softly, so where it starts on the
        // screen draws no edge.
        const double fadeTop = recipe.Number("fade_top", 0, 0, h);
        if (fadeTop > 0) {
            // The mask's opacity rises from 0 at the top to full at fade_top and stays full below.
            // For example, with fade_top = 30, the row at y = 15 gets half the wash.
            cairo_pattern_t* mask = cairo_pattern_create_linear(0, 0, 0, fadeTop);
            cairo_pattern_add_color_stop_rgba(mask, 0, 0, 0, 0, 0);
            cairo_pattern_add_color_stop_rgba(mask, 1, 0, 0, 0, 1);
            cairo_pattern_set_extend(mask, CAIRO_EXTEND_PAD);
            cairo_mask(cr, mask);
            cairo_pattern_destroy(mask);
        } else {
            cairo_paint(cr);
        }
    } else {
        // The drop shadow, the box, its rim.
        const double shade = flush ? 0 : 1;
        if (!flush) {
            c.RoundedRect(m + 2, m + 4, w - 2 * m - 2 * shade, h - 2 * m - 3 * shade, radius);
            c.Source(p["shadow"].WithAlpha(0.35 * alpha));
            cairo_fill(cr);
        }
        c.RoundedRect(m, m, w - 2 * m - 2 * shade, h - 2 * m - 3 * shade, radius);
        if (style == "wood") {
            c.Linear(0, 0, 0, h, {{0, colour.Lighter(0.15)}, {1, colour.Darker(0.15)}});
        } else if (style == "glass") {
            c.Linear(0, 0, w, h,
                     {{0, colour.Lighter(0.4).WithAlpha(0.85 * alpha)},
                      {1, colour.WithAlpha(0.7 * alpha)}});
        } else if (style == "phone" || style == "metal") {
            c.Linear(0, 0, 0, h,
                     {{0, colour.Lighter(0.2)}, {0.5, colour}, {1, colour.Darker(0.3)}});
        } else {
            c.Linear(0, 0, 0, h, {{0, colour.Lighter(0.25)}, {1, colour.Darker(0.05)}});
        }
        // The fill keeps the path so the rim follows the same rounded outline. Glass gets a white
        // rim, and every other style gets dark walnut, 4 pixels wide for wood.
        cairo_fill_preserve(cr);
        c.Source(style == "glass" ? p["white"].WithAlpha(0.8) : p["walnut"].Darker(0.1));
        cairo_set_line_width(cr, style == "wood" ? 4 : 2.5);
        cairo_stroke(cr);
        if (style == "wood") {
            // Grain lines.
            cairo_save(cr);
            c.RoundedRect(m, m, w - 2 * m - 2 * shade, h - 2 * m - 3 * shade, radius);
            // The grain lines are clipped to the box, so they can run the full width without
            // spilling into the margin.
            cairo_clip(cr);
            c.Source(p["walnut"].WithAlpha(0.18));
            cairo_set_line_width(cr, 1.5);
            for (double y = 12; y < h; y += 14) {
                cairo_move_to(cr, 0, y);
                cairo_curve_to(cr, w * 0.3, y + 4, w * 0.6, y - 4, w, y + 2);
            }
            cairo_stroke(cr);
            cairo_restore(cr);
            // The inner panel is inset 12 pixels. Its radius is reduced by 8 but never below 0, so
            // small radii stay square instead of failing.
            c.RoundedRect(m + 12, m + 12, w - 2 * m - 26, h - 2 * m - 27,
                          std::max(0.0, radius - 8));
            c.Source(recipe.Hue("inner", "parchment").WithAlpha(0.92));
            cairo_fill(cr);
        } else if (style == "phone") {
            c.RoundedRect(w * 0.1, h * 0.12, w * 0.8, h * 0.72, 8);
            c.Linear(0, h * 0.12, 0, h * 0.84, {{0, p["sky"].Lighter(0.4)}, {1, p["mist"]}});
            cairo_fill(cr);
            c.Ellipse(w / 2, h * 0.92, std::min(w, h) * 0.04, std::min(w, h) * 0.04);
            c.Source(p["cream"]);
            cairo_fill(cr);
        } else if (style == "metal") {
            // Brushed streaks and a quiet inner field for the dialog.
            cairo_save(cr);
            c.RoundedRect(m, m, w - 2 * m - 2 * shade, h - 2 * m - 3 * shade, radius);
            cairo_clip(cr);
            // One streak every third pixel row, with alpha between 0.03 and 0.07 taken from Hash,
            // so each row's streak is the same on every build.
            for (int i = 0; i < static_cast<int>(h); i += 3) {
                c.Source(p["white"].WithAlpha(0.03 + 0.04 * Hash(i, 7)));
                cairo_rectangle(cr, 0, i, w, 1);
                cairo_fill(cr);
            }
            cairo_restore(cr);
            c.RoundedRect(m + 10, m + 10, w - 2 * m - 22, h - 2 * m - 23,
                          std::max(0.0, radius - 6));
            c.Source(p["night"].WithAlpha(0.35));
            cairo_fill(cr);
        } else if (style == "letter") {
            // A folded letter's crease and a stamp in the corner.
            cairo_move_to(cr, m + 10, h / 3);
            cairo_line_to(cr, w - m - 12, h / 3);
            c.Source(p["walnut"].WithAlpha(0.15));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            // A 42 by 50 stamp placed 60 pixels in from the right edge, below the top margin.
            Stamp(c, w - m - 60, m + 12, 42, 50, stamp,
                  recipe.Choice("stamp_motif", "heart", Motifs()));
        }
    }

    const int lines = recipe.Int("lines", 0, 0, 60);
    const double top = recipe.Number("lines_top", h * 0.3, 0, h);
    for (int i = 0; i < lines; ++i) {
        // The lines share the height from lines_top down to 24 pixels above the bottom. For
        // example, h = 300, top = 90 and lines = 6 give a spacing of 31, so the lines fall at 90,
        // 121, ... 245.
        const double y = top + i * (h - top - 24) / std::max(1, lines);
        cairo_move_to(cr, 28, y);
        cairo_line_to(cr, w - 30, y);
    }
    // All the lines were added to one path, so they are stroked together. With no lines there is
    // nothing to stroke.
    if (lines > 0) {
        c.Source(p["teal"].WithAlpha(0.22));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    const std::string motif = recipe.Choice("motif", "none", Motifs());
    if (motif != "none") {
        // By default the motif is 30 percent of the short side and sits in the top right corner.
        // For example, a 200 by 100 box gives s = 30 centred at (176, 24).
        const double s = recipe.Number("motif_size", std::min(w, h) * 0.3, 4, 600);
        Motif(c, motif, recipe.Number("motif_x", w - s * 0.8, 0, w),
              recipe.Number("motif_y", s * 0.8, 0, h), s, recipe.Hue("motif_colour", "rose"));
    }
    // The dark styles default to cream text so the title reads on them.
    const Colour ink = recipe.Hue(
        "ink", style == "metal" || style == "sign" || style == "shade" ? "cream" : "ink");
    if (!title.empty()) {
        const double ty = titleY;
        // "title_x" centres the title elsewhere than the middle: over the
        // button a screen puts off the middle.
        const double tx = recipe.Number("title_x", w / 2, 0, w);
        // The width limit keeps the centred title 20 pixels inside the nearer side. For example, w
        // = 300 and title_x = 100 allow 2 * 100 - 40 = 160 pixels. FitSize starts from title_size.
        const double size =
            c.FitSize(face, title, 2 * std::min(tx, w - tx) - 40, h * 0.8, titleSize);
        c.Font(face, size);
        // The text path is built twice because each fill uses up the path. The first copy, offset
        // 1.5 pixels, is the soft shadow under the second.
        c.CentredText(title, tx + 1.5, ty + 1.5);
        c.Source(p["shadow"].WithAlpha(0.3));
        cairo_fill(cr);
        c.CentredText(title, tx, ty);
        c.Source(ink);
        cairo_fill(cr);
    }
    // Words placed on the box ("x y text", x the left edge and y the
    // baseline), naming what the screen's buttons beside them do.
    const double labelSize = recipe.Number("label_size", 20, 6, 120);
    // Labels use the title's face unless "label_font" is given, in which case "serif" is its
    // default style.
    cairo_font_face_t* labelFace =
        recipe.Has("label_font")
            ? fonts_.Face(recipe.Choice("label_font", "serif", FontBook::Styles()))
            : face;
    const Colour labelColour = recipe.Hue("label_colour", "ink");
    // An outline lets words on a see-through box read over any scene.
    const bool outlined = recipe.Has("label_outline");
    const Colour labelOutline = recipe.Hue("label_outline", "ink");
    for (const std::string& label : recipe.Words("labels")) {
        std::istringstream in(label);
        double lx = 0, ly = 0;
        std::string text;
        // Everything after the two numbers, without its leading spaces, is the text. A label
        // missing either number or the text goes to Fail with the whole entry.
        if (!(in >> lx >> ly) || !std::getline(in >> std::ws, text) || text.empty())
            recipe.Fail("labels", "each label is \"x y text\", not \"" + label + "\"");
        c.Font(labelFace, labelSize);
        cairo_move_to(cr, lx, ly);
        cairo_text_path(cr, text.c_str());
        // The outline is stroked before the fill, so the fill covers the inner half of the stroke
        // and the letters keep their shape. For example, size 20 gives a 3.33 pixel line.
        if (outlined) {
            cairo_set_line_width(cr, std::max(2.0, labelSize / 6));
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            c.Source(labelOutline);
            cairo_stroke_preserve(cr);
        }
        c.Source(labelColour);
        cairo_fill(cr);
    }
}

// Draws a postage stamp with its top left corner at (x, y). The shadow and postmark reach outside
// that box.
void PiecePainter::Stamp(const Canvas& c, double x, double y, double w, double h,
                         const Colour& colour, const std::string& motif) const {
    const Palette& p = palette_;
    cairo_t* cr = c.Cr();
    // White paper with a perforated edge: small bites out of every side.
    cairo_rectangle(cr, x + 1.5, y + 2.5, w, h);
    c.Source(p["shadow"].WithAlpha(0.25));
    cairo_fill(cr);
    cairo_rectangle(cr, x, y, w, h);
    c.Source(p["white"]);
    cairo_fill(cr);
    cairo_save(cr);
    // DEST_OUT removes the paper under each bite circle. Each circle is centred on the edge, so
    // half of it cuts a notch. The restore returns to normal drawing.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    const double bite = 2.2, step = 7;
    // Bites start half a step in and repeat every 7 pixels. For example, w = 42 gives bites at
    // 3.5, 10.5, ... 38.5, six along the top and six along the bottom.
    for (double t = step / 2; t < w; t += step) {
        cairo_arc(cr, x + t, y, bite, 0, 2 * M_PI);
        cairo_arc(cr, x + t, y + h, bite, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    for (double t = step / 2; t < h; t += step) {
        cairo_arc(cr, x, y + t, bite, 0, 2 * M_PI);
        cairo_arc(cr, x + w, y + t, bite, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // The printed picture and its value.
    cairo_rectangle(cr, x + 5, y + 5, w - 10, h - 10);
    c.Linear(0, y, 0, y + h, {{0, colour.Lighter(0.25)}, {1, colour.Darker(0.1)}});
    cairo_fill(cr);
    Motif(c, motif, x + w / 2, y + h * 0.45, std::min(w, h) * 0.45, p["cream"]);
    c.Font(fonts_.Face("sans-bold"), 8);
    c.CentredText("5c", x + w - 12, y + h - 9);
    c.Source(p["cream"]);
    cairo_fill(cr);
    // A postmark over one corner: a ring and wavy lines.
    c.Source(p["ink"].WithAlpha(0.45));
    cairo_set_line_width(cr, 1.5);
    // The postmark ring is centred just inside the stamp's bottom left corner. Its wavy lines run
    // from 26 pixels left of the stamp to 22 pixels into it, so the mark reaches onto the surface
    // around the stamp.
    cairo_arc(cr, x + 2, y + h - 6, 13, 0, 2 * M_PI);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {
        const double ly = y + h - 14 + i * 6;
        cairo_move_to(cr, x - 26, ly);
        cairo_curve_to(cr, x - 18, ly - 4, x - 10, ly + 4, x - 2, ly);
        cairo_curve_to(cr, x + 6, ly - 4, x + 14, ly + 4, x + 22, ly);
    }
    cairo_stroke(cr);
}

// Draws a motif on a round plate, a square plate or no plate, with optional text along the bottom.
// "glow" lightens the plate fully and the motif's ink by half as much.
void PiecePainter::Icon(const Recipe& recipe, Canvas& c) const {
    const Palette& p = palette_;
    cairo_t* cr = c.Cr();
    const std::string plate = recipe.Choice("plate", "round", {"round", "square", "none"});
    const double glow = recipe.Number("glow", 0, 0, 1);
    const Colour back = recipe.Hue("colour", "cream").Lighter(glow);
    const std::string text = recipe.Text("text", "");
    const double w = c.Width(), h = c.Height();
    // Text takes at most 26 pixels or 28 percent of the height. The plate gets the square above
    // it, less 6. For example, a 64 by 90 icon gives textH = 25.2 and s = min(64, 64.8) - 6 = 58.
    const double textH = text.empty() ? 0 : std::min(26.0, h * 0.28);
    const double s = std::min(w, h - textH) - 6;
    const double cx = w / 2, cy = (h - textH) / 2;
    if (plate == "round") {
        c.Ellipse(cx + 1.5, cy + 2.5, s / 2, s / 2);
        c.Source(p["shadow"].WithAlpha(0.3));
        cairo_fill(cr);
        c.Ellipse(cx, cy, s / 2, s / 2);
        // The radial centre sits up and to the left of the plate's middle, so the plate looks lit
        // from that side.
        c.Radial(cx - s * 0.15, cy - s * 0.2, s * 0.7, back.Lighter(0.3), back.Darker(0.1));
        cairo_fill_preserve(cr);
        c.Source(p["walnut"]);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    } else if (plate == "square") {
        c.RoundedRect(4, 5, w - 6, h - textH - 7, s * 0.15);
        c.Source(p["shadow"].WithAlpha(0.3));
        cairo_fill(cr);
        c.RoundedRect(2, 2, w - 6, h - textH - 7, s * 0.15);
        c.Linear(0, 0, 0, h, {{0, back.Lighter(0.25)}, {1, back.Darker(0.1)}});
        cairo_fill_preserve(cr);
        c.Source(p["walnut"]);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // The motif fills 60 percent of the plate, or 92 percent when there is no plate to fit inside.
    Motif(c, recipe.Choice("motif", "star", Motifs()), cx, cy, s * (plate == "none" ? 0.92 : 0.6),
          recipe.Hue("ink", "rose").Lighter(glow * 0.5));
    if (!text.empty()) {
        cairo_font_face_t* face = fonts_.Face("sans-bold");
        // The text is fitted to the icon's width less 4 and to the text band, starting from 80
        // percent of the band. It is outlined in ink and then filled in cream.
        c.Font(face, c.FitSize(face, text, w - 4, textH, textH * 0.8));
        c.CentredText(text, w / 2, h - textH / 2 - 1);
        cairo_set_line_width(cr, 3);
        c.Source(p["ink"]);
        cairo_stroke_preserve(cr);
        c.Source(p["cream"]);
        cairo_fill(cr);
    }
}

// Draws a rounded gauge of stages marks with the first stage filled. "stage" is limited to
// 0..stages, so 0 leaves every mark empty.
void PiecePainter::Meter(const Recipe& recipe, Canvas& c) const {
    const Palette& p = palette_;
    cairo_t* cr = c.Cr();
    const int stages = recipe.Int("stages", 3, 1, 12);
    const int stage = recipe.Int("stage", 1, 0, stages);
    const Colour fill = recipe.Hue("colour", "rose");
    const double w = c.Width(), h = c.Height();
    c.RoundedRect(2, 2, w - 4, h - 4, std::min(w, h) / 3);
    c.Source(p["parchment"].WithAlpha(0.92));
    cairo_fill_preserve(cr);
    c.Source(p["walnut"]);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // A picture taller than wide puts the motif above a row of marks. Otherwise the motif sits at
    // the left with the marks beside it.
    if (h > w) {
        // Upright: the motif above a row of stage marks.
        const double icon = w - 18;
        Motif(c, recipe.Choice("motif", "heart", Motifs()), w / 2, 6 + icon / 2, icon * 0.85, fill);
        // The marks share the width inside a 6 pixel margin and fill the height below the motif.
        // For example, w = 60 and 3 stages give slots of 16 pixels.
        const double slot = (w - 12) / stages, top = icon + 12, tall = h - top - 8;
        for (int i = 0; i < stages; ++i) {
            c.RoundedRect(6 + i * slot + 1, top, slot - 2, tall, std::min(slot, tall) * 0.3);
            c.Source(i < stage ? fill : p["cream"].Darker(0.1));
            cairo_fill_preserve(cr);
            c.Source(p["walnut"].WithAlpha(0.7));
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
        return;
    }
    const double icon = h - 10;
    Motif(c, recipe.Choice("motif", "heart", Motifs()), 6 + icon / 2, h / 2, icon * 0.8, fill);
    // The marks start 10 pixels after the motif and end 8 pixels before the right edge, filling
    // the middle 40 percent of the height.
    const double x0 = icon + 10, slot = (w - x0 - 8) / stages;
    for (int i = 0; i < stages; ++i) {
        c.RoundedRect(x0 + i * slot + 2, h * 0.3, slot - 4, h * 0.4, h * 0.15);
        c.Source(i < stage ? fill : p["cream"].Darker(0.1));
        cairo_fill_preserve(cr);
        c.Source(p["walnut"].WithAlpha(0.7));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
}

void PiecePainter::Card(const Recipe& recipe, Canvas& c) const {
    const Palette& p = palette_;
    cairo_t* cr = c.Cr();
    // The frames sit side by side in the picture, each fw by fh. Frame i is clipped to its own
    // cell.
    const double fw = recipe.FrameWidth(), fh = recipe.FrameHeight();
    const int frames = recipe.Frames();
    const std::string motif = recipe.Choice("motif", "star", Motifs());
    const Colour face = recipe.Hue("colour", "rose");
    // The face shows at the middle frame, so the whole turn takes twice that many frames. For
    // example, with 8 frames the face frame is 4.
    const int faceFrame = frames / 2;
    for (int i = 0; i < frames; ++i) {
        // The card turns about its vertical axis: full width at the back
        // (frame 0) and at the face (the middle frame), edge-on between.
        const double angle = M_PI * i / std::max(1, faceFrame);
        // The width never drops below 6 percent, so an edge-on card is still a thin sliver.
        const double squeeze = std::max(0.06, std::abs(std::cos(angle)));
        // The face shows while the frame is within a quarter turn of the face frame. With 8 frames
        // that is frames 3, 4 and 5, and the rest show the back.
        const bool showFace = std::abs(i - faceFrame) < faceFrame / 2.0;
        cairo_save(cr);
        cairo_rectangle(cr, i * fw, 0, fw, fh);
        cairo_clip(cr);
        cairo_translate(cr, i * fw + fw / 2, 0);
        // The card is drawn around x = 0 after moving to the cell centre, so the horizontal
        // squeeze narrows it about its middle.
        cairo_scale(cr, squeeze, 1);
        c.RoundedRect(-fw / 2 + 3, 3, fw - 6, fh - 6, 9);
        if (showFace)
            c.Linear(0, 0, 0, fh, {{0, p["white"]}, {1, p["cream"]}});
        else
            c.Linear(0, 0, 0, fh, {{0, p["teal"].Lighter(0.15)}, {1, p["teal"].Darker(0.2)}});
        cairo_fill_preserve(cr);
        c.Source(p["walnut"]);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        if (showFace) {
            Motif(c, motif, 0, fh / 2, fw * 0.62, face);
        } else {
            // The back: a diamond lattice and a small palette badge.
            cairo_save(cr);
            c.RoundedRect(-fw / 2 + 8, 8, fw - 16, fh - 16, 6);
            cairo_clip(cr);
            c.Source(p["cream"].WithAlpha(0.25));
            cairo_set_line_width(cr, 1.5);
            for (double d = -fh; d < fh + fw; d += 14) {
                cairo_move_to(cr, -fw / 2 + d, 0);
                cairo_line_to(cr, -fw / 2 + d - fh, fh);
                cairo_move_to(cr, -fw / 2 + d - fh, 0);
                cairo_line_to(cr, -fw / 2 + d, fh);
            }
            cairo_stroke(cr);
            cairo_restore(cr);
            Motif(c, "palette", 0, fh / 2, fw * 0.4, p["cream"]);
        }
        cairo_restore(cr);
    }
}

void PiecePainter::Tile(const Recipe& recipe, Canvas& c) const {
    const Palette& p = palette_;
    cairo_t* cr = c.Cr();
    // Draws one piece of a 4 by 4 sliding puzzle. The board number picks the colours and motif,
    // and the tile number picks which cell of the board this picture shows.
    const int board = recipe.Int("board", 1, 1, 99);
    const int tile = recipe.Int("tile", 1, 1, 16);
    const double w = c.Width(), h = c.Height();
    const double bw = w * 4, bh = h * 4;
    // Tiles are numbered 1 to 16 row by row. For example, tile 7 is column 2 of row 1.
    const int col = (tile - 1) % 4, row = (tile - 1) / 4;
    // Each board is one picture: a sky, hills, a sun and a big motif, in
    // colours that differ from board to board; the tile shows its quarter.
    const char* skies[] = {"sky", "blush", "mist", "dusk", "peach"};
    const char* hills[] = {"sage", "moss", "teal", "forest", "oak"};
    const char* inks[] = {"rose", "marigold", "plum", "terracotta", "teal"};
    const char* motifs[] = {"flower", "heart", "star", "house",   "tree",
                            "dress",  "cup",   "bell", "palette", "leaf"};
    cairo_save(cr);
    // The whole board is drawn at four times the tile size and shifted so this tile's cell lands
    // on the canvas. For tile 7 the shift is (-2w, -h), and everything outside the canvas is
    // dropped.
    cairo_translate(cr, -col * w, -row * h);
    // The sky runs from one palette sky to the one two places further on. Both indices come from
    // the board number, so neighbouring boards differ.
    c.Linear(0, 0, 0, bh, {{0, p[skies[board % 5]].Lighter(0.2)}, {1, p[skies[(board + 2) % 5]]}});
    cairo_rectangle(cr, 0, 0, bw, bh);
    cairo_fill(cr);
    // The sun's horizontal place, between 20 and 80 percent of the board, comes from Hash(board,
    // 1), so it is fixed per board and the same in all 16 tiles.
    c.Ellipse(bw * (0.2 + 0.6 * Hash(board, 1)), bh * 0.2, bw * 0.08, bw * 0.08);
    c.Source(p["marigold"].Lighter(0.3));
    cairo_fill(cr);
    // Two hill layers, each a 41 point sine outline closed along the bottom edge. The nearer layer
    // sits lower and darker. Both use the board as a phase, so every tile of a board continues the
    // same hills.
    for (int layer = 0; layer < 2; ++layer) {
        cairo_move_to(cr, 0, bh);
        for (int x = 0; x <= 40; ++x)
            cairo_line_to(cr, bw * x / 40.0,
                          bh * (0.6 + layer * 0.15) -
                              bh * 0.08 * std::sin(x * 0.3 + board + layer * 2));
        cairo_line_to(cr, bw, bh);
        cairo_close_path(cr);
        c.Source(p[hills[(board + layer) % 5]].Darker(layer * 0.15));
        cairo_fill(cr);
    }
    // The motif index uses board - 1 and the inks use board, so the same motif returns every ten
    // boards with a different ink.
    Motif(c, motifs[(board - 1) % 10], bw * 0.5, bh * 0.48, bw * 0.5, p[inks[board % 5]]);
    cairo_restore(cr);
    // The tile's edge, and its number small in a corner so a finished
    // puzzle can be checked at a glance.
    cairo_rectangle(cr, 1, 1, w - 2, h - 2);
    c.Source(p["cream"].WithAlpha(0.8));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

namespace {

using Outline = std::vector<std::pair<double, double>>;

// Requires at least one point, because the first point starts the path. The shape is closed back
// to that point.
void OutlinePath(const Canvas& c, const Outline& pts) {
    cairo_move_to(c.Cr(), pts[0].first, pts[0].second);
    for (std::size_t i = 1; i < pts.size(); ++i) cairo_line_to(c.Cr(), pts[i].first, pts[i].second);
    cairo_close_path(c.Cr());
}

// Outlines a closed shape through the points and fills it with the cloth,
// shaded from the left, with an ink edge.
void Cloth(const Canvas& c, const Palette& p, const Outline& pts, const Colour& colour) {
    cairo_t* cr = c.Cr();
    // The horizontal gradient spans this shape's own left to right extent, so narrow sleeves and
    // wide skirts get the same shading.
    double left = pts[0].first, right = pts[0].first;
    for (const auto& [x, y] : pts) {
        left = std::min(left, x);
        right = std::max(right, x);
    }
    OutlinePath(c, pts);
    c.Linear(left, 0, right, 0,
             {{0, colour.Darker(0.15)}, {0.45, colour.Lighter(0.12)}, {1, colour.Darker(0.2)}});
    cairo_fill_preserve(cr);
    c.Source(p["ink"].WithAlpha(0.8));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Dots or stripes over the area just drawn as the clip.
void Print(const Canvas& c, const std::string& pattern, double x0, double y0, double x1, double y1,
           const Colour& ink, double dot) {
    cairo_t* cr = c.Cr();
    // Any pattern other than "dots" or "stripes" draws nothing here.
    if (pattern == "dots") {
        // Dots repeat every 5 dot sizes. Alternate rows, by the parity of y / dot, start 2 or 4.5
        // dot sizes in, which staggers them. For example, dot = 3 gives 15 pixel spacing.
        for (double y = y0 + dot * 2; y < y1; y += dot * 5)
            for (double x = x0 + dot * ((static_cast<int>(y / dot) % 2) ? 2 : 4.5); x < x1;
                 x += dot * 5) {
                c.Ellipse(x, y, dot, dot);
                c.Source(ink.WithAlpha(0.85));
                cairo_fill(cr);
            }
    } else if (pattern == "stripes") {
        // Stripes are 2 dot sizes wide every 6, over the full height of the area.
        for (double x = x0; x < x1; x += dot * 6) {
            cairo_rectangle(cr, x, y0, dot * 2, y1 - y0);
            c.Source(ink.WithAlpha(0.5));
            cairo_fill(cr);
        }
    }
}

} // namespace

// Draws a garment on a hanger. The cut picks one of three drawing paths: pajamas, smock, or a
// bodice and skirt shared by dress, gown, kimono and uniform. Pieces drawn later overlap earlier
// ones, so the order of the Cloth calls decides what lies on top.
void PiecePainter::Dress(const Recipe& recipe, Canvas& c) const {
    const Palette& p = palette_;
    cairo_t* cr = c.Cr();
    Colour colour = recipe.Hue("colour", "rose");
    const Colour trim = recipe.Hue("trim", "cream");
    // Variant A, B, C of a set: the same cut, lighter and deeper cloth.
    const std::string& name = recipe.Name();
    const auto us = name.rfind('_');
    // The letter after the last underscore of the recipe name is the variant. For example,
    // "dress_B" is lightened by 30 percent and "dress_C" is mixed 35 percent toward plum. A name
    // without an underscore, or ending in one, counts as A.
    const char variant = us != std::string::npos && us + 1 < name.size() ? name[us + 1] : 'A';
    if (variant == 'B') colour = colour.Lighter(0.3);
    if (variant == 'C') colour = colour.Mix(p["plum"], 0.35);
    const std::string cut =
        recipe.Choice("cut", "dress", {"dress", "gown", "smock", "uniform", "pajamas", "kimono"});
    const std::string pattern =
        recipe.Choice("print", "dots", {"dots", "flowers", "stripes", "plain"});
    const double w = c.Width(), h = c.Height(), cx = w / 2;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Hanger.
    cairo_move_to(cr, cx, h * 0.1);
    cairo_curve_to(cr, cx, h * 0.02, cx + w * 0.08, h * 0.02, cx + w * 0.06, h * 0.08);
    cairo_move_to(cr, cx, h * 0.1);
    cairo_line_to(cr, cx - w * 0.32, h * 0.2);
    cairo_line_to(cr, cx + w * 0.32, h * 0.2);
    cairo_close_path(cr);
    c.Source(p["walnut"]);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    const double shoulder = w * 0.22, waist = w * 0.14, top = h * 0.18;

    if (cut == "pajamas") {
        // A buttoned top with long sleeves and a collar over loose
        // trousers, the print over both.
        const double hip = h * 0.5, ankle = h * 0.96;
        // The trousers split into two legs below a crotch point 0.1 h under the hip. They are
        // drawn before the top, which covers their waist.
        const Outline trousers = {{cx - w * 0.2, hip - 4}, {cx + w * 0.2, hip - 4},
                                  {cx + w * 0.24, ankle},  {cx + w * 0.03, ankle},
                                  {cx, hip + h * 0.1},     {cx - w * 0.03, ankle},
                                  {cx - w * 0.24, ankle}};
        const Outline top_ = {{cx - shoulder, top},
                              {cx + shoulder, top},
                              {cx + w * 0.22, hip + 6},
                              {cx - w * 0.22, hip + 6}};
        // Pajamas always get a print: "plain" becomes stripes. Other values are passed on as they
        // are.
        const std::string print = pattern == "plain" ? "stripes" : pattern;
        // The print lies on the cloth only, under its edge.
        const auto printed = [&](const Outline& shape) {
            cairo_save(cr);
            OutlinePath(c, shape);
            cairo_clip(cr);
            Print(c, print, cx - w * 0.3, top, cx + w * 0.3, ankle, trim, w * 0.015);
            cairo_restore(cr);
        };
        Cloth(c, p, trousers, colour.Darker(0.05));
        printed(trousers);
        // The sleeves are drawn before the top's body, so the body covers where they join.
        for (int side = -1; side <= 1; side += 2)
            Cloth(c, p,
                  {{cx + side * shoulder, top},
                   {cx + side * (shoulder + w * 0.16), h * 0.5},
                   {cx + side * (shoulder + w * 0.07), h * 0.53},
                   {cx + side * waist, h * 0.3}},
                  colour.Darker(0.08));
        Cloth(c, p, top_, colour);
        printed(top_);
        // Collar, button band and piping at the cuffs and hems.
        c.Source(trim);
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, cx, top + h * 0.07);
            cairo_line_to(cr, cx + side * w * 0.13, top);
            cairo_line_to(cr, cx + side * w * 0.15, top + h * 0.05);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
        cairo_rectangle(cr, cx - 3, top + h * 0.07, 6, hip - top - h * 0.07);
        cairo_fill(cr);
        // One button every 7 percent of the height down the button band, stopping before the hip.
        for (double by = top + h * 0.11; by < hip; by += h * 0.07) {
            c.Source(p["white"]);
            c.Ellipse(cx, by, 3, 3);
            cairo_fill(cr);
        }
        c.Source(trim);
        cairo_rectangle(cr, cx - w * 0.24, ankle - 5, w * 0.21, 5);
        cairo_rectangle(cr, cx + w * 0.03, ankle - 5, w * 0.21, 5);
        cairo_fill(cr);
        return;
    }
    if (cut == "smock") {
        // A loose painter's smock to the thigh: wide sleeves, a floppy bow,
        // a front pocket with brushes, and paint on it.
        const double hemY = h * 0.7;
        // The sleeves are drawn first and the body over them, as for the pajamas.
        for (int side = -1; side <= 1; side += 2)
            Cloth(c, p,
                  {{cx + side * shoulder, top},
                   {cx + side * (shoulder + w * 0.19), h * 0.52},
                   {cx + side * (shoulder + w * 0.07), h * 0.56},
                   {cx + side * waist, h * 0.32}},
                  colour.Darker(0.08));
        Cloth(c, p,
              {{cx - shoulder, top},
               {cx + shoulder, top},
               {cx + w * 0.3, hemY},
               {cx - w * 0.3, hemY}},
              colour);
        // Gathers under the yoke.
        c.Source(p["ink"].WithAlpha(0.3));
        cairo_set_line_width(cr, 1.5);
        // Seven fold lines, each fanning out 50 percent more at the hem than under the yoke.
        for (int i = -3; i <= 3; ++i) {
            cairo_move_to(cr, cx + i * w * 0.05, top + h * 0.1);
            cairo_line_to(cr, cx + i * w * 0.075, hemY - 4);
        }
        cairo_stroke(cr);
        // Pocket with brush handles.
        const double px = cx + w * 0.04, py = h * 0.48;
        const char* handles[] = {"rust", "teal", "honey"};
        // The brush handles are drawn before the pocket, which then covers their lower ends so
        // they seem to stand in it.
        for (int i = 0; i < 3; ++i) {
            c.Source(p[handles[i]]);
            cairo_rectangle(cr, px + 6 + i * 9, py - 22 + i * 4, 4, 30);
            cairo_fill(cr);
        }
        Cloth(c, p,
              {{px, py}, {px + w * 0.2, py}, {px + w * 0.19, py + h * 0.1}, {px + 1, py + h * 0.1}},
              colour.Darker(0.1));
        // Paint splashes.
        const char* paints[] = {"rose", "teal", "marigold", "dusk", "moss"};
        // Seven splashes cycling through five paints. Their places and sizes come from Hash, so
        // every smock shows the same spatter.
        for (int i = 0; i < 7; ++i) {
            c.Source(p[paints[i % 5]].WithAlpha(0.85));
            c.Ellipse(cx - w * 0.22 + Hash(i, 7) * w * 0.36, h * 0.3 + Hash(i, 11) * h * 0.35,
                      w * 0.02 + Hash(i, 13) * w * 0.02, w * 0.015 + Hash(i, 17) * w * 0.015);
            cairo_fill(cr);
        }
        // The bow at the neck.
        c.Source(trim);
        c.Ellipse(cx - w * 0.06, top + h * 0.04, w * 0.06, h * 0.025);
        c.Ellipse(cx + w * 0.06, top + h * 0.04, w * 0.06, h * 0.025);
        cairo_fill(cr);
        cairo_move_to(cr, cx - 3, top + h * 0.05);
        cairo_line_to(cr, cx - w * 0.05, top + h * 0.14);
        cairo_line_to(cr, cx + w * 0.05, top + h * 0.14);
        cairo_line_to(cr, cx + 3, top + h * 0.05);
        cairo_fill(cr);
        return;
    }

    // Bodice and skirt; the cut changes the length and the sleeves.
    const double hem = cut == "gown" || cut == "kimono" ? h * 0.96 : h * 0.82;
    const double flare = cut == "gown" ? w * 0.42 : cut == "kimono" ? w * 0.26 : w * 0.34;
    Cloth(c, p,
          {{cx - shoulder, top},
           {cx + shoulder, top},
           {cx + waist, h * 0.45},
           {cx + flare, hem},
           {cx - flare, hem},
           {cx - waist, h * 0.45}},
          colour);
    if (cut == "kimono" || cut == "uniform") {
        for (int side = -1; side <= 1; side += 2) {
            // Uniform sleeves are short caps and kimono sleeves reach further. Both are drawn over
            // the body.
            const double reach = cut == "uniform" ? w * 0.09 : w * 0.14;
            Cloth(c, p,
                  {{cx + side * shoulder, top},
                   {cx + side * (shoulder + reach), h * 0.33},
                   {cx + side * (shoulder + reach * 0.3), h * 0.36},
                   {cx + side * waist, h * 0.3}},
                  colour.Darker(0.08));
        }
    }
    if (cut == "uniform") {
        // A café uniform: a white collar and a bib apron with a pocket,
        // tied at the waist.
        c.Source(p["white"]);
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, cx, top + h * 0.06);
            cairo_line_to(cr, cx + side * w * 0.14, top);
            cairo_line_to(cr, cx + side * w * 0.12, top + h * 0.06);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
        // The uniform's apron is a white bib down to 10 pixels above the hem, with a pocket. The
        // uniform returns before the waist band and print below, so it never gets a pattern.
        Cloth(c, p,
              {{cx - w * 0.1, top + h * 0.08},
               {cx + w * 0.1, top + h * 0.08},
               {cx + w * 0.11, h * 0.45},
               {cx + w * 0.26, hem - 10},
               {cx - w * 0.26, hem - 10},
               {cx - w * 0.11, h * 0.45}},
              p["white"]);
        Cloth(c, p,
              {{cx - w * 0.1, h * 0.56},
               {cx + w * 0.1, h * 0.56},
               {cx + w * 0.1, h * 0.64},
               {cx - w * 0.1, h * 0.64}},
              p["white"].Darker(0.05));
        c.Source(p["white"].Darker(0.1));
        cairo_rectangle(cr, cx - waist - 2, h * 0.43, 2 * waist + 4, h * 0.03);
        cairo_fill(cr);
        c.Ellipse(cx + waist + 8, h * 0.45, 9, 6);
        cairo_fill(cr);
        return;
    }
    // Waist band and a pattern of dots or flowers in the trim colour.
    cairo_rectangle(cr, cx - waist - 2, h * 0.43, 2 * waist + 4, h * 0.04);
    c.Source(trim);
    cairo_fill(cr);
    // The print is clipped to the skirt below the waist band.
    cairo_save(cr);
    cairo_move_to(cr, cx + waist, h * 0.47);
    cairo_line_to(cr, cx + flare, hem);
    cairo_line_to(cr, cx - flare, hem);
    cairo_line_to(cr, cx - waist, h * 0.47);
    cairo_close_path(cr);
    cairo_clip(cr);
    // Up to 24 scattered spots for dots and flowers, placed by Hash so every garment of a cut
    // repeats them. Stripes are the remaining case and use only the first 8 passes, as evenly
    // spaced bars across the skirt's width.
    for (int i = 0; i < 24 && pattern != "plain"; ++i) {
        const double x = cx - flare + Hash(i, 3) * 2 * flare,
                     y = h * 0.5 + Hash(i, 5) * (hem - h * 0.5);
        if (pattern == "dots") {
            c.Ellipse(x, y, w * 0.02, w * 0.02);
            c.Source(trim.WithAlpha(0.85));
            cairo_fill(cr);
        } else if (pattern == "flowers") {
            Motif(c, "flower", x, y, w * 0.08, trim);
        } else if (i < 8) {
            // Each bar starts at the waist band and is hem tall, which runs past the hem, but the
            // clip trims it to the skirt.
            cairo_rectangle(cr, cx - flare + i * flare / 4, h * 0.47, flare / 10, hem);
            c.Source(trim.WithAlpha(0.5));
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

// Draws a strip of frames of two hands cutting cloth with scissors. Frame i uses the i % 6 entry
// of the opening and push tables, so longer strips repeat the snip.
void PiecePainter::Hands(const Recipe& recipe, Canvas& c) const {
    const Palette& p = palette_;
    cairo_t* cr = c.Cr();
    const Colour skin = recipe.Hue("skin", "#F6CDA8");
    const Colour shirt = recipe.Hue("shirt", "terracotta");
    const Colour cloth = recipe.Hue("colour", "rose");
    const double fw = recipe.FrameWidth(), fh = recipe.FrameHeight();
    const int n = recipe.Frames();
    // Frame 0 rests with the scissors shut; the others are one snip: the
    // blades open wide, close on the cloth and open again, the right hand
    // pushing forward, the cut running further along the cloth.
    const double open[] = {0, 0.5, 1.0, 0.55, 0.1, 0.8};
    const double push[] = {8, 3, 0, -4, -6, -1};
    // A forearm rising from below the frame (her lap) to the hand.
    const auto hand = [&](double x, double y, bool left) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, left ? fw * 0.34 : fw * 0.6, fh + 14);
        cairo_line_to(cr, x + (left ? 4 : -4), y + 4);
        c.Source(shirt.Darker(0.3));
        cairo_set_line_width(cr, 26);
        cairo_stroke_preserve(cr);
        c.Source(shirt);
        cairo_set_line_width(cr, 22);
        cairo_stroke(cr);
        c.Ellipse(x, y, 18, 13);
        c.Source(skin);
        cairo_fill_preserve(cr);
        c.Source(skin.Darker(0.35));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    };
    for (int i = 0; i < n; ++i) {
        // The table's opening, scaled by 0.45, is the half-angle of each blade from the
        // horizontal, in radians. At 1.0 the blades are 0.45 rad, about 26 degrees, either side.
        const double a = open[i % 6] * 0.45, dx = push[i % 6];
        cairo_save(cr);
        cairo_rectangle(cr, i * fw, 0, fw, fh);
        cairo_clip(cr);
        cairo_translate(cr, i * fw, 0);
        // The cloth held in the left hand, and the cut so far.
        cairo_save(cr);
        cairo_translate(cr, fw * 0.36, fh * 0.45);
        cairo_rotate(cr, -0.12);
        c.RoundedRect(-38, -28, 76, 56, 4);
        c.Source(cloth);
        cairo_fill_preserve(cr);
        c.Source(cloth.Darker(0.3));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_move_to(cr, 38, 0);
        // The cut line starts at the cloth's right edge and grows 8 pixels per step of the cycle,
        // from 10 to 50.
        cairo_line_to(cr, 38 - 10 - 8 * (i % 6), 0);
        c.Source(cloth.Darker(0.5));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_restore(cr);
        hand(fw * 0.2, fh * 0.64, true);
        // The scissors: two blades from the pivot towards the cloth, two
        // rings under the right hand.
        const double px = fw * 0.58 + dx, py = fh * 0.47, len = 46;
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, px, py);
            cairo_line_to(cr, px - len * std::cos(a), py + side * len * std::sin(a));
            c.Source(p["mist"].Darker(0.45));
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            // The rings sit behind the pivot and spread apart as the blades open.
            c.Ellipse(px + 16, py + side * (6 + 10 * std::sin(a)), 8, 6);
            c.Source(p["teal"]);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
        c.Ellipse(px, py, 2.5, 2.5);
        c.Source(p["ink"]);
        cairo_fill(cr);
        // The right hand is drawn last so it covers the scissor rings. It moves with the same push
        // as the pivot.
        hand(fw * 0.72 + dx, fh * 0.64, false);
        cairo_restore(cr);
    }
}

// Draws a strip of animation frames of the chosen kind. "hands" is handed whole to Hands. The
// other kinds share a loop where t runs from 0 at the first frame to 1 at the last.
void PiecePainter::Frames(const Recipe& recipe, Canvas& c) const {
    const Palette& p = palette_;
    cairo_t* cr = c.Cr();
    const std::string kind = recipe.Choice("kind", "book", {"book", "paper", "sparkle", "hands"});
    if (kind == "hands") {
        Hands(recipe, c);
        return;
    }
    const double fw = recipe.FrameWidth(), fh = recipe.FrameHeight();
    const int n = recipe.Frames();
    for (int i = 0; i < n; ++i) {
        // A single frame gets t = 1, so it shows the finished state.
        const double t = n > 1 ? i / double(n - 1) : 1;
        cairo_save(cr);
        cairo_rectangle(cr, i * fw, 0, fw, fh);
        cairo_clip(cr);
        cairo_translate(cr, i * fw, 0);
        if (kind == "book") {
            // An open sketchbook whose drawing grows frame by frame.
            c.RoundedRect(8, 20, fw - 16, fh - 40, 10);
            c.Source(p["plum"]);
            cairo_fill(cr);
            cairo_rectangle(cr, 18, 28, fw - 36, fh - 56);
            c.Source(p["white"]);
            cairo_fill(cr);
            cairo_move_to(cr, fw / 2, 28);
            cairo_line_to(cr, fw / 2, fh - 28);
            c.Source(p["walnut"].WithAlpha(0.4));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            // Frame i draws 1 + 2i strokes. Stroke s depends only on s, so every earlier stroke
            // reappears in the same place and the drawing grows from frame to frame.
            const int strokes = 1 + i * 2;
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            for (int s = 0; s < strokes; ++s) {
                const double x = 30 + Hash(s, 11) * (fw - 60), y = 50 + Hash(s, 13) * (fh - 110);
                cairo_move_to(cr, x, y);
                cairo_curve_to(cr, x + 20, y - 15, x + 35, y + 15, x + 50 * Hash(s, 17), y + 20);
                const char* inks[] = {"rose", "teal", "marigold", "moss", "plum", "ink"};
                c.Source(p[inks[s % 6]]);
                cairo_set_line_width(cr, 3 + 3 * Hash(s, 19));
                cairo_stroke(cr);
            }
        } else if (kind == "paper") {
            // A crumpled sheet tossed from the top, falling and shrinking.
            const double y = 40 + t * (fh - 120), r = 48 - t * 14;
            cairo_save(cr);
            cairo_translate(cr, fw / 2 + std::sin(t * 5) * 30, y);
            cairo_rotate(cr, t * 6);
            cairo_move_to(cr, r, 0);
            for (int k = 1; k < 14; ++k) {
                // Fourteen outline points with radii between 0.75 and 1.0 of r. They are hashed
                // with the frame count, so the crumple keeps one shape across the frames of a
                // strip.
                const double a = k * 2 * M_PI / 14, rr = r * (0.75 + 0.25 * Hash(k, n));
                cairo_line_to(cr, std::cos(a) * rr, std::sin(a) * rr);
            }
            cairo_close_path(cr);
            c.Source(p["white"]);
            cairo_fill_preserve(cr);
            c.Source(p["mist"].Darker(0.3));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            for (int k = 0; k < 4; ++k) {
                cairo_move_to(cr, -r * 0.5 + k * r * 0.3, -r * 0.4);
                cairo_line_to(cr, -r * 0.2 + k * r * 0.2, r * 0.4);
            }
            c.Source(p["mist"].Darker(0.15));
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            cairo_restore(cr);
        } else {
            // A glow ring that brightens over the frames.
            const double r = std::min(fw, fh) / 2 - 2;
            // The glow's centre opacity grows from 0.2 to 0.7 over the frames, and the star grows
            // from 30 to 70 percent of the radius.
            c.Radial(fw / 2, fh / 2, r, p["marigold"].WithAlpha(0.2 + 0.5 * t),
                     p["marigold"].WithAlpha(0));
            cairo_paint(cr);
            Star(cr, fw / 2, fh / 2, r * (0.3 + 0.4 * t));
            c.Source(p["white"].WithAlpha(0.3 + 0.5 * t));
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
}
