#pragma once

#include <string>

class Archive;

// Rasterises the game's bitmap fonts from the DejaVu typefaces: for each
// font of pack/fonts.yaml a glyph picture of 128 x 256 (white glyphs, the
// coverage in alpha) and its text description. A font may share another's
// glyphs at its own scale factor.
class FontMaker {
public:
    FontMaker(std::string packFolder, std::string fontFolder);
    // Writes Data/fonts/NAME.png and NAME.fnt under outFolder and into the
    // archive; throws PackError naming the file, line and field of a mistake
    // or the font whose glyphs do not fit.
    void Build(const std::string& outFolder, Archive& archive) const;

private:
    std::string packFolder_, fontFolder_;
};
