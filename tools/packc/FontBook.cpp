/*
 * Loads the DejaVu typefaces by style name from one folder through a single FreeType library and
 * hands them out as Cairo font faces. Face reads a file on first request and caches its Cairo face
 * under a mutex, so later calls from any thread get the same face, which stays alive until the
 * destructor releases it.
 */
#include "FontBook.h"

#include "PackError.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

const std::map<std::string, std::string>& StyleFiles() {
    static const std::map<std::string, std::string> files = {
        {"sans", "DejaVuSans.ttf"},
        {"sans-bold", "DejaVuSans-Bold.ttf"},
        {"serif", "DejaVuSerif.ttf"},
        {"serif-bold", "DejaVuSerif-Bold.ttf"},
        {"serif-italic", "DejaVuSerif-Italic.ttf"},
        {"mono", "DejaVuSansMono-Bold.ttf"},
    };
    return files;
}

// Only the address of this key matters: it tags the FreeType face attached to each Cairo face.
const cairo_user_data_key_t kFaceKey = {};

void DoneFace(void* face) {
    FT_Done_Face(static_cast<FT_Face>(face));
}

} // namespace

FontBook::FontBook(std::string folder) : folder_(std::move(folder)) {
    if (FT_Init_FreeType(&library_) != 0) throw PackError("cannot start FreeType");
}

FontBook::~FontBook() {
    // The Cairo faces own their FreeType faces, and Cairo's font caches keep
    // the faces alive until they are reset: both must go before the library.
    for (auto& entry : faces_) cairo_font_face_destroy(entry.second);
    faces_.clear();
    cairo_debug_reset_static_data();
    FT_Done_FreeType(library_);
}

std::vector<std::string> FontBook::Styles() {
    std::vector<std::string> styles;
    for (const auto& entry : StyleFiles()) styles.push_back(entry.first);
    return styles;
}

cairo_font_face_t* FontBook::Face(const std::string& style) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto cached = faces_.find(style);
    if (cached != faces_.end()) return cached->second;
    auto file = StyleFiles().find(style);
    if (file == StyleFiles().end()) throw PackError("unknown font style '" + style + "'");
    const std::string path = folder_ + "/" + file->second;
    FT_Face ftFace = nullptr;
    if (FT_New_Face(library_, path.c_str(), 0, &ftFace) != 0)
        throw PackError("cannot read the font " + path + " (is fonts-dejavu-core installed?)");
    cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ftFace, 0);
    // Cairo calls DoneFace when it frees the face, so the FreeType face lives exactly as long as
    // the Cairo face; the cache holds the one reference the destructor releases.
    cairo_font_face_set_user_data(face, &kFaceKey, ftFace, DoneFace);
    faces_[style] = face;
    return face;
}
