/*
 * Turns the font list of fonts.yaml into glyph atlases and their text descriptions. Build reads
 * the letter set through TFontLetters and the recipes through ReadRecipes, then, in file order,
 * either copies an earlier font's result or calls Rasterise. Rasterise renders each code with
 * FreeType into a Cell (RenderCell), packs the cells into rows (Pack), writes them as
 * premultiplied pixels into a Canvas and records each glyph's place and offsets. Each font's PNG
 * and description go both to disk under Data/fonts and into the archive.
 */
#include "FontMaker.h"

#include "Archive.h"
#include "Canvas.h"
#include "FontDescription.h"
#include "FontLetters.h"
#include "PackError.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <yaml-cpp/yaml.h>

#include <cairo.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Every atlas is this wide; its height starts at kPictureH and only doubles when the packed rows
// need it.
constexpr int kPictureW = 128;
constexpr int kPictureH = 256;

// The Unicode character drawn for a Latin-1 code: the 8-bit codes below
// the no-break space are the Windows set's (ellipsis, quotes, dash).
unsigned UnicodeOf(unsigned char code) {
    switch (code) {
    case 133:
        return 0x2026u;
    case 145:
        return 0x2018u;
    case 146:
        return 0x2019u;
    case 150:
        return 0x2013u;
    // Codes 160 to 255 are the same in Latin-1 and Unicode, so they pass through unchanged.
    default:
        return code;
    }
}

// The letters whose glyphs keep the full line height: the game measures a
// font's line height from them.
bool HeightSample(unsigned char code) {
    // Only these six capitals count: 'A' keeps rows 0 to lineHeight in its cell, while 'a' is
    // trimmed to the rows it covers.
    return std::string("ABCXYZ").find(static_cast<char>(code)) != std::string::npos;
}

// One entry of the 'fonts' list; line is the entry's 1-based line for messages, and a non-empty
// same leaves face, size and outline unused.
struct FontRecipe {
    std::string name;
    std::string face;
    std::string same;
    double scaleF = 1.0;
    int lineHeight = 0;
    int base = 0;
    // The glyphs' size in pixels to the em; 0: the largest whose ascent
    // stays within the base line.
    int size = 0;
    // A dark rim of this many pixels round every glyph, so light text reads
    // on light pictures too (0: none).
    int outline = 0;
    int line = 0;
};

// Builds the prefix "file:line: font 'name', field 'key'" from the node's mark, whose line
// yaml-cpp counts from 0.
std::string Where(const std::string& file, const YAML::Node& node, const std::string& font,
                  const std::string& field) {
    return file + ":" + std::to_string(node.Mark().line + 1) + ": font '" + font + "', field '" +
           field + "'";
}

std::vector<FontRecipe> ReadRecipes(const std::string& file) {
    YAML::Node root;
    try {
        root = YAML::LoadFile(file);
    } catch (const YAML::Exception& e) {
        throw PackError(file + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg);
    }
    // Only 'fonts' and 'letters' may appear at the top; 'letters' is read by TFontLetters in
    // Build, not here.
    for (const auto& field : root) {
        const std::string key = field.first.as<std::string>();
        if (key != "fonts" && key != "letters")
            throw PackError(file + ":" + std::to_string(field.first.Mark().line + 1) +
                            ": unknown field '" + key + "'");
    }
    const YAML::Node list = root["fonts"];
    if (!list || !list.IsSequence()) throw PackError(file + ": a list 'fonts' is needed");
    std::vector<FontRecipe> recipes;
    for (const auto& node : list) {
        FontRecipe recipe;
        recipe.line = node.Mark().line + 1;
        // The name is read before the other fields so every later message can name the font.
        if (!node["name"])
            throw PackError(file + ":" + std::to_string(recipe.line) + ": font without 'name'");
        recipe.name = node["name"].as<std::string>();
        for (const auto& field : node) {
            const std::string key = field.first.as<std::string>();
            // A PackError for an unknown field passes through, since only YAML::Exception is
            // caught; a conversion failure is reported at the value's own position.
            try {
                if (key == "name") continue;
                if (key == "face")
                    recipe.face = field.second.as<std::string>();
                else if (key == "same")
                    recipe.same = field.second.as<std::string>();
                else if (key == "scaleF")
                    recipe.scaleF = field.second.as<double>();
                else if (key == "lineHeight")
                    recipe.lineHeight = field.second.as<int>();
                else if (key == "base")
                    recipe.base = field.second.as<int>();
                else if (key == "size")
                    recipe.size = std::clamp(field.second.as<int>(), 4, 64);
                else if (key == "outline")
                    recipe.outline = std::clamp(field.second.as<int>(), 0, 3);
                else
                    throw PackError(Where(file, field.first, recipe.name, key) + ": unknown field");
            } catch (const YAML::Exception&) {
                throw PackError(Where(file, field.second, recipe.name, key) +
                                ": not a valid value");
            }
        }
        // lineHeight and base default to 0, so a zero or negative value counts as missing.
        if (recipe.same.empty() &&
            (recipe.face.empty() || recipe.lineHeight <= 0 || recipe.base <= 0)) {
            throw PackError(file + ":" + std::to_string(recipe.line) + ": font '" + recipe.name +
                            "' needs 'face', 'lineHeight' and 'base' (or 'same')");
        }
        recipes.push_back(recipe);
    }
    return recipes;
}

struct Rasterised {
    std::string png;
    TFontDescription description;
};

// One glyph rendered into its own coverage cell.
struct Cell {
    unsigned char code;
    int width = 0, rows = 0, top = 0; // top: the cell's first row in the line
    int xoffset = 0, xadvance = 0;
    std::vector<unsigned char> glyph, rim; // coverage, row by row
};

// Renders one code at the face's current pixel size and turns its bitmap into a cell with a margin
// of outline pixels on every side; a code the face lacks is an error, not a fallback glyph.
Cell RenderCell(FT_Face face, const FontRecipe& recipe, unsigned char code) {
    if (FT_Get_Char_Index(face, UnicodeOf(code)) == 0 ||
        FT_Load_Char(face, UnicodeOf(code), FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT)) {
        throw PackError("font '" + recipe.name + "': the face " + recipe.face +
                        " has no glyph for code " + std::to_string(code));
    }
    const FT_GlyphSlot g = face->glyph;
    const int o = recipe.outline;
    const int gw = static_cast<int>(g->bitmap.width), gh = static_cast<int>(g->bitmap.rows);
    const int lineH = recipe.lineHeight;
    // Bitmap rows run down from bitmap_top above the base line, so base 14 and bitmap_top 10 put
    // the glyph's first row at row 4 of the line.
    const int glyphTop = recipe.base - g->bitmap_top;
    Cell cell;
    cell.code = code;
    // The margin widens the cell and moves xoffset left by the same amount, so the glyph stays
    // where FreeType placed it: width 7 with outline 1 gives a 9-wide cell and xoffset bitmap_left
    // minus 1. An empty bitmap, as for a space, gives width 0 and keeps only its advance.
    cell.width = gw > 0 ? gw + 2 * o : 0;
    cell.xoffset = g->bitmap_left - (gw > 0 ? o : 0);
    // The advance is in 64ths of a pixel; adding 32 before the shift rounds to nearest: 650 gives
    // 682 >> 6 = 10.
    cell.xadvance = static_cast<int>((g->advance.x + 32) >> 6);
    if (cell.width == 0) return cell;
    // Most cells hold only the rows the glyph and its rim cover, placed by
    // their offset; the height sample keeps the whole line.
    int first = std::max(0, glyphTop - o), last = std::min(lineH, glyphTop + gh + o);
    if (HeightSample(code)) first = 0, last = lineH;
    // With glyphTop 4, gh 10 and outline 1 the cell covers rows 3 up to 15, cut to 0..lineHeight.
    cell.top = first;
    cell.rows = std::max(0, last - first);
    // Maps a cell position back into the bitmap by removing the left margin and the glyph's top;
    // positions outside read 0, which lets the rim loop look past the edges.
    auto coverage = [&](int x, int y) -> int {
        const int bx = x - o, by = y - glyphTop;
        if (bx < 0 || bx >= gw || by < 0 || by >= gh) return 0;
        return g->bitmap.buffer[by * g->bitmap.pitch + bx];
    };
    cell.glyph.resize(static_cast<std::size_t>(cell.width * cell.rows));
    cell.rim.resize(cell.glyph.size());
    for (int y = 0; y < cell.rows; ++y) {
        for (int x = 0; x < cell.width; ++x) {
            const int a = coverage(x, first + y);
            // The rim: the strongest coverage within the outline's reach,
            // kept light (two fifths) so it lifts the text off a busy
            // picture without drawing a heavy edge round every letter.
            int rim = 0;
            // A square of side 2*outline+1 round each pixel; full coverage 255 in reach stores a
            // rim of 102.
            for (int dy = -o; dy <= o; ++dy)
                for (int dx = -o; dx <= o; ++dx)
                    rim = std::max(rim, coverage(x + dx, first + y + dy));
            cell.glyph[y * cell.width + x] = static_cast<unsigned char>(a);
            cell.rim[y * cell.width + x] = static_cast<unsigned char>(rim * 2 / 5);
        }
    }
    return cell;
}

// Places the cells row by row in a picture kPictureW wide; returns the
// height the rows need.
int Pack(std::vector<Cell>& cells, std::vector<std::pair<int, int>>& at) {
    // Cells start one pixel in from the edge with a one-pixel gap after each, so a 9-wide cell at
    // x 1 puts the next at 11; a row wraps when a cell and its gap would pass kPictureW, and is as
    // tall as its tallest cell.
    int penX = 1, penY = 1, rowH = 0;
    at.clear();
    for (const Cell& cell : cells) {
        if (penX + cell.width + 1 > kPictureW) {
            penX = 1;
            penY += rowH + 1;
            rowH = 0;
        }
        at.emplace_back(penX, penY);
        penX += cell.width + 1;
        rowH = std::max(rowH, cell.rows);
    }
    // The height counts the last row and a one-pixel gap below it.
    return penY + rowH + 1;
}

Rasterised Rasterise(const FontRecipe& recipe, const std::string& codes,
                     const std::string& fontFolder) {
    // Each call opens its own FreeType library and closes it again on every path, failures
    // included.
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    const std::string path = (fs::path(fontFolder) / recipe.face).string();
    if (FT_Init_FreeType(&lib) || FT_New_Face(lib, path.c_str(), 0, &face)) {
        if (lib) FT_Done_FreeType(lib);
        throw PackError("font '" + recipe.name + "': cannot open " + path);
    }
    if (recipe.size > 0) {
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(recipe.size));
    } else {
        // The largest size whose ascent does not pass the font's base line.
        int pixels = recipe.base * 2;
        for (; pixels > 4; --pixels) {
            FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
            if ((face->size->metrics.ascender >> 6) <= recipe.base) break;
        }
    }
    std::vector<Cell> cells;
    try {
        // Cells follow the letter set's order, which becomes the glyph order of the description.
        for (unsigned char code : codes) cells.push_back(RenderCell(face, recipe, code));
    } catch (...) {
        FT_Done_Face(face);
        FT_Done_FreeType(lib);
        throw;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);

    std::vector<std::pair<int, int>> at;
    const int needed = Pack(cells, at);
    // The usual picture is 128 x 256; a font with many large glyphs gets a
    // taller one, which the description names.
    int pictureH = kPictureH;
    while (pictureH < needed) pictureH *= 2;
    if (pictureH > 4 * kPictureH)
        throw PackError("font '" + recipe.name + "': the glyphs do not fit in " +
                        std::to_string(kPictureW) + " x " + std::to_string(4 * kPictureH));
    Canvas canvas(kPictureW, pictureH);
    cairo_surface_t* surface = canvas.Surface();
    // Cairo needs a flush before its pixel data is touched directly and mark_dirty afterwards, so
    // all the writes below sit between the two.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);

    Rasterised out;
    out.description.scaleF = recipe.scaleF;
    out.description.lineHeight = recipe.lineHeight;
    out.description.base = recipe.base;
    out.description.scaleW = kPictureW;
    out.description.scaleH = pictureH;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Cell& cell = cells[i];
        const auto [x0, y0] = at[i];
        for (int y = 0; y < cell.rows; ++y) {
            for (int x = 0; x < cell.width; ++x) {
                const int a = cell.glyph[y * cell.width + x];
                const int rim = cell.rim[y * cell.width + x];
                // Cairo keeps premultiplied ARGB: white at coverage a over
                // black at coverage rim.
                unsigned char* px = data + (y0 + y) * stride + (x0 + x) * 4;
                px[0] = px[1] = px[2] = static_cast<unsigned char>(a);
                // With a 0 and rim 102 the pixel is black at alpha 102; with a 255 it is opaque
                // white whatever the rim.
                px[3] = static_cast<unsigned char>(a + rim * (255 - a) / 255);
            }
        }
        TFontGlyph glyph;
        glyph.id = cell.code;
        glyph.x = x0;
        glyph.y = y0;
        glyph.width = cell.width;
        // An empty glyph gets height and yoffset 0, so only its advance counts.
        glyph.height = cell.width > 0 ? cell.rows : 0;
        glyph.xoffset = cell.xoffset;
        // yoffset is the cell's first row from the top of the line, which places a trimmed cell
        // back at its height.
        glyph.yoffset = cell.width > 0 ? cell.top : 0;
        glyph.xadvance = cell.xadvance;
        out.description.glyphs.push_back(glyph);
    }
    cairo_surface_mark_dirty(surface);
    out.png = canvas.Png();
    return out;
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open or write shows in the stream state, checked once after writing.
    if (!out) throw PackError(file.string() + ": cannot write");
}

} // namespace

FontMaker::FontMaker(std::string packFolder, std::string fontFolder)
    : packFolder_(std::move(packFolder)), fontFolder_(std::move(fontFolder)) {}

void FontMaker::Build(const std::string& outFolder, Archive& archive) const {
    const std::string file = (fs::path(packFolder_) / "fonts.yaml").string();
    TFontLetters letters;
    std::string error;
    if (letters.Read(file, error) != 0) throw PackError(error);
    const std::string codes = letters.Codes();
    std::map<std::string, Rasterised> made;
    for (const FontRecipe& recipe : ReadRecipes(file)) {
        Rasterised font;
        // Fonts are built in file order, and 'same' may only name a font built earlier, since only
        // those are in made.
        if (!recipe.same.empty()) {
            const auto it = made.find(recipe.same);
            if (it == made.end()) {
                throw PackError(file + ":" + std::to_string(recipe.line) + ": font '" +
                                recipe.name + "', field 'same': '" + recipe.same +
                                "' is not an earlier font");
            }
            // The copy takes the earlier font's picture, glyphs, line height and base; only scaleF
            // is this font's own.
            font = it->second;
            font.description.scaleF = recipe.scaleF;
        } else {
            font = Rasterise(recipe, codes, fontFolder_);
        }
        const std::string fnt = WriteFontDescription(font.description);
        const std::string base = "Data/fonts/" + recipe.name;
        WriteBytes(fs::path(outFolder) / (base + ".png"), font.png);
        WriteBytes(fs::path(outFolder) / (base + ".fnt"), fnt);
        archive.Add(base + ".png", font.png);
        archive.Add(base + ".fnt", fnt);
        // Kept by name for later 'same' fonts; a later font of the same name replaces the entry.
        made[recipe.name] = std::move(font);
    }
}
