#pragma once

#include <string>

// The characters every font of a pack holds: the printable ASCII codes,
// five of the 8-bit set the dialog texts use (ellipsis, single quotes,
// dash, no-break space), and the accented letters that the pack's
// fonts.yaml lists under "letters". The pack tool rasterises exactly these
// and refuses text that uses any other character.
class TFontLetters {
public:
    // Reads the letters of a pack's fonts.yaml (a missing file or list adds
    // none). Returns 0, or -1 with error naming the file and line of a
    // letter that is not Latin-1 or not above the ASCII range.
    int Read(const std::string& fontsFile, std::string& error);
    // Whether a font of the pack can draw the Latin-1 code c.
    bool Holds(unsigned char c) const { return holds_[c]; }
    // The codes held, in ascending order.
    std::string Codes() const;

private:
    bool holds_[256] = {};
};
