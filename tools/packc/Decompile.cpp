#include "Decompile.h"

#include "FontDescription.h"
#include "PackContent.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Binary mode passes the bytes through unchanged. False only when the file cannot be opened.
bool ReadAll(const std::string& file, std::string& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    bytes = s.str();
    return true;
}

// Case-sensitive suffix test, so "A.FNT" does not count as a font. The size check stops a tail
// longer than s from reaching compare.
bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// ordered_json keeps insertion order, so keys print as scaleF, common, chars with each glyph's
// fields in the listed order. A font with no glyphs gives "chars": [] rather than null.
nlohmann::ordered_json FontJson(const TFontDescription& d) {
    nlohmann::ordered_json out;
    out["scaleF"] = d.scaleF;
    out["common"] = {
        {"lineHeight", d.lineHeight}, {"base", d.base}, {"scaleW", d.scaleW}, {"scaleH", d.scaleH}};
    nlohmann::ordered_json chars = nlohmann::ordered_json::array();
    for (const auto& g : d.glyphs) {
        chars.push_back({{"id", g.id},
                         {"x", g.x},
                         {"y", g.y},
                         {"width", g.width},
                         {"height", g.height},
                         {"xoffset", g.xoffset},
                         {"yoffset", g.yoffset},
                         {"xadvance", g.xadvance}});
    }
    out["chars"] = chars;
    return out;
}

// Same fields and order as FontJson, written as YAML flow maps with one glyph per line. Values are
// streamed unquoted with operator<<.
std::string FontYaml(const TFontDescription& d) {
    std::ostringstream y;
    y << "scaleF: " << d.scaleF << "\n"
      << "common: {lineHeight: " << d.lineHeight << ", base: " << d.base << ", scaleW: " << d.scaleW
      << ", scaleH: " << d.scaleH << "}\n"
      << "chars:\n";
    for (const auto& g : d.glyphs) {
        y << "  - {id: " << g.id << ", x: " << g.x << ", y: " << g.y << ", width: " << g.width
          << ", height: " << g.height << ", xoffset: " << g.xoffset << ", yoffset: " << g.yoffset
          << ", xadvance: " << g.xadvance << "}\n";
    }
    return y.str();
}

} // namespace

int Decompile(const std::string& file, bool json) {
    std::string bytes;
    if (!ReadAll(file, bytes)) {
        std::fprintf(stderr, "packc: cannot read %s\n", file.c_str());
        return 1;
    }
    if (EndsWith(file, ".fnt")) {
        const TFontDescription d = ParseFontDescription(bytes);
        // dump(2) indents by two spaces and ends without a newline, hence the appended one.
        // FontYaml already ends each line.
        const std::string text = json ? FontJson(d).dump(2) + "\n" : FontYaml(d);
        std::fwrite(text.data(), 1, text.size(), stdout);
        return 0;
    }
    // Item, task and dialog page files.
    std::string out;
    // On failure out holds the message instead of the text, so it goes to stderr.
    if (DecompileContent(file, json, out) != 0) {
        std::fprintf(stderr, "packc: %s\n", out.c_str());
        return 1;
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
