#include "FontMaker.h"

#include "Archive.h"
#include "Canvas.h"
#include "FontDescription.h"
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

constexpr int kPictureW = 128;
constexpr int kPictureH = 256;

// The characters of every font: the printable ASCII codes and five more of
// the 8-bit set (ellipsis, single quotes, dash, no-break space).
std::vector<std::pair<int, unsigned>> Characters() {
    std::vector<std::pair<int, unsigned>> chars;
    for (int c = 32; c <= 126; ++c) chars.emplace_back(c, static_cast<unsigned>(c));
    chars.emplace_back(133, 0x2026u);
    chars.emplace_back(145, 0x2018u);
    chars.emplace_back(146, 0x2019u);
    chars.emplace_back(150, 0x2013u);
    chars.emplace_back(160, 0x00A0u);
    return chars;
}

struct FontRecipe {
    std::string name;
    std::string face;
    std::string same;
    double scaleF = 1.0;
    int lineHeight = 0;
    int base = 0;
    // A dark rim of this many pixels round every glyph, so light text reads
    // on light pictures too (0: none).
    int outline = 0;
    int line = 0;
};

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
    const YAML::Node list = root["fonts"];
    if (!list || !list.IsSequence()) throw PackError(file + ": a list 'fonts' is needed");
    std::vector<FontRecipe> recipes;
    for (const auto& node : list) {
        FontRecipe recipe;
        recipe.line = node.Mark().line + 1;
        if (!node["name"])
            throw PackError(file + ":" + std::to_string(recipe.line) + ": font without 'name'");
        recipe.name = node["name"].as<std::string>();
        for (const auto& field : node) {
            const std::string key = field.first.as<std::string>();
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
                else if (key == "outline")
                    recipe.outline = std::clamp(field.second.as<int>(), 0, 3);
                else
                    throw PackError(Where(file, field.first, recipe.name, key) + ": unknown field");
            } catch (const YAML::Exception&) {
                throw PackError(Where(file, field.second, recipe.name, key) +
                                ": not a valid value");
            }
        }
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

Rasterised Rasterise(const FontRecipe& recipe, const std::string& fontFolder) {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    const std::string path = (fs::path(fontFolder) / recipe.face).string();
    if (FT_Init_FreeType(&lib) || FT_New_Face(lib, path.c_str(), 0, &face)) {
        if (lib) FT_Done_FreeType(lib);
        throw PackError("font '" + recipe.name + "': cannot open " + path);
    }
    // The largest size whose ascent does not pass the font's base line.
    int pixels = recipe.base * 2;
    for (; pixels > 4; --pixels) {
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
        if ((face->size->metrics.ascender >> 6) <= recipe.base) break;
    }
    Canvas canvas(kPictureW, kPictureH);
    cairo_surface_t* surface = canvas.Surface();
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);

    Rasterised out;
    out.description.scaleF = recipe.scaleF;
    out.description.lineHeight = recipe.lineHeight;
    out.description.base = recipe.base;
    out.description.scaleW = kPictureW;
    out.description.scaleH = kPictureH;
    // Every glyph is a cell of the full line height with the glyph on the
    // font's base line, so measured text heights are line heights.
    const int cellH = recipe.lineHeight;
    int penX = 1, penY = 1;
    for (const auto& [code, unicode] : Characters()) {
        if (FT_Load_Char(face, unicode, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT)) {
            throw PackError("font '" + recipe.name + "': no glyph for code " +
                            std::to_string(code));
        }
        const FT_GlyphSlot g = face->glyph;
        const int o = recipe.outline;
        const int gw = static_cast<int>(g->bitmap.width);
        const int w = gw > 0 ? gw + 2 * o : 0;
        const int top = recipe.base - g->bitmap_top;
        if (penX + w + 1 > kPictureW) {
            penX = 1;
            penY += cellH + 1;
        }
        if (penY + cellH + 1 > kPictureH) {
            throw PackError("font '" + recipe.name + "': the glyphs do not fit in " +
                            std::to_string(kPictureW) + " x " + std::to_string(kPictureH));
        }
        // Coverage of the glyph at a cell position (0 outside its bitmap).
        auto coverage = [&](int x, int cy) -> int {
            const int bx = x - o, by = cy - top;
            if (bx < 0 || bx >= gw || by < 0 || by >= static_cast<int>(g->bitmap.rows)) return 0;
            return g->bitmap.buffer[by * g->bitmap.pitch + bx];
        };
        for (int cy = 0; cy < cellH; ++cy) {
            for (int x = 0; x < w; ++x) {
                const int a = coverage(x, cy);
                // The rim: the strongest coverage within the outline's
                // reach, as a black halo under the white glyph.
                int rim = 0;
                for (int dy = -o; dy <= o; ++dy)
                    for (int dx = -o; dx <= o; ++dx) rim = std::max(rim, coverage(x + dx, cy + dy));
                rim = rim * 3 / 5;
                // Cairo keeps premultiplied ARGB: white at coverage a over
                // black at coverage rim.
                const int alpha = a + rim * (255 - a) / 255;
                unsigned char* px = data + (penY + cy) * stride + (penX + x) * 4;
                px[0] = px[1] = px[2] = static_cast<unsigned char>(a);
                px[3] = static_cast<unsigned char>(alpha);
            }
        }
        TFontGlyph glyph;
        glyph.id = code;
        glyph.x = penX;
        glyph.y = penY;
        glyph.width = w;
        glyph.height = w > 0 ? cellH : 0;
        glyph.xoffset = g->bitmap_left - (w > 0 ? o : 0);
        glyph.yoffset = 0;
        glyph.xadvance = static_cast<int>((g->advance.x + 32) >> 6);
        out.description.glyphs.push_back(glyph);
        penX += w + 1;
    }
    cairo_surface_mark_dirty(surface);
    out.png = canvas.Png();
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return out;
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw PackError(file.string() + ": cannot write");
}

} // namespace

FontMaker::FontMaker(std::string packFolder, std::string fontFolder)
    : packFolder_(std::move(packFolder)), fontFolder_(std::move(fontFolder)) {}

void FontMaker::Build(const std::string& outFolder, Archive& archive) const {
    const std::string file = (fs::path(packFolder_) / "fonts.yaml").string();
    std::map<std::string, Rasterised> made;
    for (const FontRecipe& recipe : ReadRecipes(file)) {
        Rasterised font;
        if (!recipe.same.empty()) {
            const auto it = made.find(recipe.same);
            if (it == made.end()) {
                throw PackError(file + ":" + std::to_string(recipe.line) + ": font '" +
                                recipe.name + "', field 'same': '" + recipe.same +
                                "' is not an earlier font");
            }
            font = it->second;
            font.description.scaleF = recipe.scaleF;
        } else {
            font = Rasterise(recipe, fontFolder_);
        }
        const std::string fnt = WriteFontDescription(font.description);
        const std::string base = "Data/fonts/" + recipe.name;
        WriteBytes(fs::path(outFolder) / (base + ".png"), font.png);
        WriteBytes(fs::path(outFolder) / (base + ".fnt"), fnt);
        archive.Add(base + ".png", font.png);
        archive.Add(base + ".fnt", fnt);
        made[recipe.name] = std::move(font);
    }
}
