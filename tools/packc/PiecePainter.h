#pragma once

#include "Canvas.h"
#include "FontBook.h"
#include "Palette.h"
#include "Recipe.h"

#include <string>

// Draws the pieces screens are assembled from: boxes and letters, icons
// and meters, memory cards, board tiles, the dresses, and the small
// animation strips of the mini-games.
class PiecePainter {
public:
    PiecePainter(const Palette& palette, FontBook& fonts) : palette_(palette), fonts_(fonts) {}

    // "panel": a rounded box (paper, wood, glass, letter or phone) with an
    // optional title and ruled lines, or a soft wash ("shade").
    void Panel(const Recipe& recipe, Canvas& canvas) const;
    // "icon": a motif on an optional round or square plate, with an
    // optional caption under it.
    void Icon(const Recipe& recipe, Canvas& canvas) const;
    // "meter": a row of slots, "stage" of "stages" filled, with a motif.
    void Meter(const Recipe& recipe, Canvas& canvas) const;
    // "card": a memory card strip: frame 0 the back, the card turning to
    // its face at the middle frame and back again.
    void Card(const Recipe& recipe, Canvas& canvas) const;
    // "tile": tile number "tile" of a 4 x 4 picture, the board's own scene
    // chosen by "board".
    void Tile(const Recipe& recipe, Canvas& canvas) const;
    // "dress": a dress on a hanger, for the wardrobe.
    void Dress(const Recipe& recipe, Canvas& canvas) const;
    // "frames": a strip of simple animations: "book" (pages filling with a
    // drawing), "paper" (a crumpled sheet falling), "sparkle" (a glow).
    void Frames(const Recipe& recipe, Canvas& c) const;
    // The crafter's hands snipping cloth, for the "hands" kind of frames.
    void Hands(const Recipe& recipe, Canvas& c) const;

    // Draws a named motif centred on (cx, cy) inside a box of size s.
    void Motif(const Canvas& c, const std::string& motif, double cx, double cy, double s,
               const Colour& ink) const;
    // A postage stamp: perforated white paper, a printed motif, a postmark.
    void Stamp(const Canvas& c, double x, double y, double w, double h, const Colour& colour,
               const std::string& motif) const;
    static const std::vector<std::string>& Motifs();

private:
    const Palette& palette_;
    FontBook& fonts_;
};
