/*
 * Measures each dialog page of a built Data tree against the dialog screen and returns one message
 * per line that runs past the right edge. Overflows loads the text and option fonts and reads each
 * .dif file with ReadDifDocument. Each line is passed through Shown to get the text as displayed,
 * then summed glyph by glyph through TFont::Width. Text lines and option lines are checked against
 * separate widths, and the closing screen's pages get narrower ones. Fonts and pages are read from
 * OUT/Data, so that tree must already be written.
 */
#include "PageFit.h"

#include "DifFile.h"
#include "FontDescription.h"
#include "PageCommand.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The dialog screen's layout: text and option columns, the text's scale,
// and a small margin at the right edge.
constexpr double RIGHT_EDGE = 790;
constexpr double TEXT_X = 230, OPTION_X = 260;
constexpr double CLOSING_TEXT_X = 405, CLOSING_OPTION_X = 435;
constexpr double TEXT_SCALE = 1.05;
// Stand-ins for the display tokens, as long as their values usually get.
const std::map<TPageCommandKind, std::string> TOKEN_VALUES = {
    {TPageCommandKind::PlayerName, "Wwwwwwwwwwww"},
    {TPageCommandKind::ComicName, "A Rose Named Daisy"},
    {TPageCommandKind::Mortgage, "$50,000"},
    {TPageCommandKind::PlayerFunds, "50000"},
    {TPageCommandKind::Days, "31 days"}};

// Per-character advances from one bitmap font description, keyed by byte value, plus the
// description's scale.
struct TFont {
    std::map<int, int> advance;
    double scale = 1;
    // Sums the advance of each byte and applies the font's scale once at the end. A byte with no
    // glyph in the font adds nothing, so unknown characters never make a line overflow.
    double Width(const std::string& text) const {
        double sum = 0;
        for (unsigned char c : text) {
            const auto it = advance.find(c);
            if (it != advance.end()) sum += it->second;
        }
        return sum * scale;
    }
};

// Keeps only what width needs: each glyph's xadvance by id, and the scale line's factor when the
// description has one, else 1.
TFont LoadFont(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    const TFontDescription d = ParseFontDescription(all.str());
    TFont font;
    font.scale = d.hasScaleLine ? d.scaleF : 1.0;
    for (const auto& g : d.glyphs) font.advance[g.id] = g.xadvance;
    return font;
}

// The text as shown: display tokens by their stand-ins, commands removed,
// walked as the dialog screen walks it.
std::string Shown(const std::string& text) {
    return ScanPageText(text, [](const TPageCommand& c) -> std::optional<std::string> {
        if (!c.Display()) return std::nullopt;
        const auto it = TOKEN_VALUES.find(c.kind);
        return it == TOKEN_VALUES.end() ? std::string() : it->second;
    });
}

} // namespace

// Returns the overflow messages in file order, then line order, then option order within each
// page. An empty result means every page fits.
std::vector<std::string> PageFit::Overflows(const std::string& outFolder) {
    std::vector<std::string> problems;
    const fs::path data = fs::path(outFolder) / "Data";
    const TFont text = LoadFont(data / "fonts" / "Dialog14new.fnt");
    // The option under the pointer is drawn in the larger of the two fonts.
    const TFont option = LoadFont(data / "fonts" / "Menu14.fnt");
    // Only .dif files count. The names are sorted because directory iteration order is
    // unspecified, so the messages come out in the same order on every run.
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(data / "dif files")) {
        if (entry.path().extension() == ".dif") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        TDifDocument doc;
        ReadDifDocument(all.str(), doc);
        // A dif file without a dialog page has nothing to measure.
        if (!doc.page) continue;
        const std::string name = file.stem().string();
        // rfind at position 0 is a prefix test: "Ending_2" matches, "Happy_Ending_2" does not.
        const bool closing = name.rfind("Ending_", 0) == 0;
        // Example: a normal page has 790 - 230 = 560 pixels for text and 790 - 260 = 530 for
        // options. An ending page has 790 - 405 = 385 and 790 - 435 = 355.
        const double textRoom = RIGHT_EDGE - (closing ? CLOSING_TEXT_X : TEXT_X);
        const double optionRoom = RIGHT_EDGE - (closing ? CLOSING_OPTION_X : OPTION_X);
        // Reports one line if its measured width is larger than room. Both numbers are cut to
        // whole pixels in the message, so a 560.4 pixel line can read "560 pixels wide, 560 fit".
        auto check = [&](const std::string& field, const std::string& line, const TFont& font,
                         double scale, double room) {
            const std::string shown = Shown(line);
            // Text lines get the font scale and then TEXT_SCALE on top. For example, an advance
            // sum of 540 at font scale 1 becomes 567, which is past 560. Options are measured at
            // scale 1 in the option font.
            const double width = font.Width(shown) * scale;
            if (width > room)
                problems.push_back("page '" + name + "', " + field + ": " +
                                   std::to_string(static_cast<int>(width)) + " pixels wide, " +
                                   std::to_string(static_cast<int>(room)) + " fit: " + shown);
        };
        for (int l = 0; l < TDIF_File::LINES; ++l)
            check("lines[" + std::to_string(l) + "]", doc.page->Speakers_Lines[l], text, TEXT_SCALE,
                  textRoom);
        // Each of the four options has two strings, text and text2, and both are checked against
        // the option room.
        for (int k = 0; k < 4; ++k) {
            check("options[" + std::to_string(k) + "].text", doc.page->Selection(k)[0], option, 1,
                  optionRoom);
            check("options[" + std::to_string(k) + "].text2", doc.page->Selection(k)[1], option, 1,
                  optionRoom);
        }
    }
    return problems;
}
