#pragma once

#include "Canvas.h"
#include "FontBook.h"
#include "Palette.h"
#include "Recipe.h"

#include <string>

// Draws the small pictures screens are built from: progress bars, captions,
// button plates, mouse pointers and frame strips.
class WidgetPainter {
public:
    WidgetPainter(const Palette& palette, FontBook& fonts) : palette_(palette), fonts_(fonts) {}

    void Bar(const Recipe& recipe, Canvas& canvas) const;
    void Caption(const Recipe& recipe, Canvas& canvas) const;
    void Button(const Recipe& recipe, Canvas& canvas) const;
    void Pointer(const Recipe& recipe, Canvas& canvas) const;
    void Strip(const Recipe& recipe, Canvas& canvas) const;

    // The caption a button's name stands for: "playgame" gives "Play Game",
    // "button_quitgame_mo" "Quit Game".
    static std::string CaptionFromName(const std::string& name);
    // Whether the name is a mouse-over picture ("optionsMO", "button_ok_mo",
    // "close_text_light").
    static bool HoverName(const std::string& name);

private:
    // A tile with a centred glyph, the frame of a letter strip.
    void Tile(const Canvas& canvas, double x, double y, double w, double h, const Colour& face,
              const std::string& glyph, const Colour& ink, cairo_font_face_t* font) const;

    const Palette& palette_;
    FontBook& fonts_;
};
