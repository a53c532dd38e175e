#pragma once

#include <memory>

class TBitmapFont;

// The font instances shared by all screens, each its own object (even
// when two load the same file) so that a screen may change one instance's
// settings without touching another.
extern std::shared_ptr<TBitmapFont> FontMenu18, FontMenu16, FontDialog14, FontDialog16, FontMenu16B,
    FontMenu18B, FontDialog14B, FontDialog22, FontMenu24, FontMenu14B, FontMenu10, FontDialog14C,
    FontMenu30, FontMenu22, FontDialog18, FontDialog14New, FontMenu12, FontMenu14, FontMenu24B,
    FontMenu16C;

// Loads the twenty instances from Data/fonts, in their fixed order.
void LoadFonts();
