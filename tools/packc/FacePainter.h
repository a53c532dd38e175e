#pragma once

#include "Canvas.h"
#include "FontBook.h"
#include "Palette.h"
#include "Recipe.h"

#include <string>

// Draws the people of the pack as flat portraits: head, hair, eyes, brows,
// mouth and shoulders. The expression word in a picture's name ("Smile",
// "Shock", "concern", "_MoodC"…) sets the face, so a family of portraits is
// one recipe. Blink strips use the same eye geometry as the portraits they
// lie over, so their lids close exactly over the eyes.
class FacePainter {
public:
    explicit FacePainter(const Palette& palette) : palette_(palette) {}

    // Patterns "portrait" (one or two figures) and "avatar" (the heroine's
    // bust in a dress, mood from the name).
    void Portrait(const Recipe& recipe, Canvas& canvas) const;
    // Pattern "blink": three frames, transparent but for the lids (half
    // closed, closed, half closed) over the figure's eyes.
    void Blink(const Recipe& recipe, Canvas& canvas) const;
    // Pattern "faces": a strip with one head per frame, the frames' faces
    // listed in "expressions".
    void Faces(const Recipe& recipe, Canvas& canvas) const;
    // Pattern "tears": frames of tears running from the eyes, or with
    // "twitch" a single frame of a twitching brow and a sweat drop.
    void Tears(const Recipe& recipe, Canvas& canvas) const;

    // The expression a picture name asks for ("Lewis_book_Shock02" gives
    // "shock", "avatar01_TypeA_MoodC" "tired"); "neutral" when none.
    static std::string ExpressionOf(const std::string& name);

    // The look of one figure, read from the recipe's fields with a prefix
    // ("" for the first figure, "second_" for the second).
    struct Figure {
        Colour skin, hair, shirt, eyes;
        std::string style, prop;
        double x = 0, y = 0, head = 48;
        bool present = false;
    };
    static Figure ReadFigure(const Recipe& recipe, const std::string& prefix);

private:
    void Head(const Canvas& c, const Figure& f, const std::string& expression, int variant,
              bool body) const;
    void Lids(const Canvas& c, const Figure& f, double closed) const;

    const Palette& palette_;
};
