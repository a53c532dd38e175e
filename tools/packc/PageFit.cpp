#include "PageFit.h"

#include "DifFile.h"
#include "FontDescription.h"

#include <algorithm>
#include <cctype>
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
const std::map<std::string, std::string> TOKEN_VALUES = {{"&PLAYERNAME&", "Wwwwwwwwwwww"},
                                                         {"&COMICNAME&", "A Rose Named Daisy"},
                                                         {"&MORTGAGE&", "$50,000"},
                                                         {"&PLAYERFUNDS&", "50000"},
                                                         {"&DAYS&", "31 days"}};

struct TFont {
    std::map<int, int> advance;
    double scale = 1;
    double Width(const std::string& text) const {
        double sum = 0;
        for (unsigned char c : text) {
            const auto it = advance.find(c);
            if (it != advance.end()) sum += it->second;
        }
        return sum * scale;
    }
};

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

// The text as shown: display tokens by their stand-ins, commands removed.
std::string Shown(const std::string& text) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('&', at);
        if (open == std::string::npos) {
            out += text.substr(at);
            break;
        }
        out += text.substr(at, open - at);
        const std::size_t close = text.find('&', open + 1);
        const std::string token =
            close == std::string::npos ? text.substr(open) : text.substr(open, close - open + 1);
        std::string upper = token;
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        const auto it = TOKEN_VALUES.find(upper);
        if (it != TOKEN_VALUES.end()) out += it->second;
        at = close == std::string::npos ? text.size() : close + 1;
    }
    return out;
}

} // namespace

std::vector<std::string> PageFit::Overflows(const std::string& outFolder) {
    std::vector<std::string> problems;
    const fs::path data = fs::path(outFolder) / "Data";
    const TFont text = LoadFont(data / "fonts" / "Dialog14new.fnt");
    // The option under the pointer is drawn in the larger of the two fonts.
    const TFont option = LoadFont(data / "fonts" / "Menu14.fnt");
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
        if (!doc.page) continue;
        const std::string name = file.stem().string();
        const bool closing = name.rfind("Ending_", 0) == 0;
        const double textRoom = RIGHT_EDGE - (closing ? CLOSING_TEXT_X : TEXT_X);
        const double optionRoom = RIGHT_EDGE - (closing ? CLOSING_OPTION_X : OPTION_X);
        auto check = [&](const std::string& field, const std::string& line, const TFont& font,
                         double scale, double room) {
            const std::string shown = Shown(line);
            const double width = font.Width(shown) * scale;
            if (width > room)
                problems.push_back("page '" + name + "', " + field + ": " +
                                   std::to_string(static_cast<int>(width)) + " pixels wide, " +
                                   std::to_string(static_cast<int>(room)) + " fit: " + shown);
        };
        for (int l = 0; l < TDIF_File::LINES; ++l)
            check("lines[" + std::to_string(l) + "]", doc.page->Speakers_Lines[l], text, TEXT_SCALE,
                  textRoom);
        for (int k = 0; k < 4; ++k) {
            check("options[" + std::to_string(k) + "].text", doc.page->Selection(k)[0], option, 1,
                  optionRoom);
            check("options[" + std::to_string(k) + "].text2", doc.page->Selection(k)[1], option, 1,
                  optionRoom);
        }
    }
    return problems;
}
