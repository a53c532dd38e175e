/*
 * Holds the twenty bitmap font instances that screens share and fills them from the fonts under
 * Data/fonts. Each instance comes from its own Create call even where a file repeats (Menu16 and
 * Dialog14 three times, Menu18 and Menu14 twice); only FontMenu24B shares another's object.
 */
#include "Fonts.h"

#include "BitmapFont.h"

#include <string>

std::shared_ptr<TBitmapFont> FontMenu18, FontMenu16, FontDialog14, FontDialog16, FontMenu16B,
    FontMenu18B, FontDialog14B, FontDialog22, FontMenu24, FontMenu14B, FontMenu10, FontDialog14C,
    FontMenu30, FontMenu22, FontDialog18, FontDialog14New, FontMenu12, FontMenu14, FontMenu24B,
    FontMenu16C;

namespace {

std::shared_ptr<TBitmapFont> Load(const char* name) {
    return TBitmapFont::Create(std::string("incbin::Data/fonts/") + name, -1);
}

} // namespace

// Until this runs every instance is an empty pointer; a second run assigns all twenty again.
void LoadFonts() {
    FontMenu18 = Load("Menu18");
    FontMenu16 = Load("Menu16");
    FontDialog14 = Load("Dialog14");
    FontDialog16 = Load("Dialog16");
    FontMenu16B = Load("Menu16");
    FontMenu18B = Load("Menu18");
    FontDialog14B = Load("Dialog14");
    FontDialog22 = Load("Dialog22");
    FontMenu24 = Load("Menu24");
    FontMenu14B = Load("Menu14");
    FontMenu10 = Load("Menu10");
    FontDialog14C = Load("Dialog14");
    FontMenu30 = Load("Menu30");
    FontMenu22 = Load("Menu22");
    FontDialog18 = Load("Dialog18");
    FontDialog14New = Load("Dialog14new");
    FontMenu12 = Load("Menu12");
    FontMenu14 = Load("Menu14");
    // The same object as FontMenu24.
    FontMenu24B = FontMenu24;
    FontMenu16C = Load("Menu16");
}
