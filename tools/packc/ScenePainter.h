#pragma once

#include "Canvas.h"
#include "FontBook.h"
#include "Palette.h"
#include "Recipe.h"

// Draws the full-screen backgrounds: a room or an outdoor view with a sky
// for the time of day, furniture or trees placed by the recipe, then an
// optional title and a soft band where the screen puts its own controls.
class ScenePainter {
public:
    ScenePainter(const Palette& palette, FontBook& fonts) : palette_(palette), fonts_(fonts) {}

    void Paint(const Recipe& recipe, Canvas& canvas) const;

private:
    void Room(const Recipe& recipe, Canvas& canvas) const;
    void Outdoor(const Recipe& recipe, Canvas& canvas) const;
    void Plain(const Recipe& recipe, Canvas& canvas) const;
    void Overlay(const Recipe& recipe, Canvas& canvas) const;

    const Palette& palette_;
    FontBook& fonts_;
};
