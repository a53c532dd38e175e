#pragma once

#include <cairo.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

typedef struct FT_LibraryRec_* FT_Library;

// The typefaces captions are set in, loaded from the DejaVu files by path
// (not through the system's font matching), so every machine draws the same
// glyphs.
class FontBook {
public:
    explicit FontBook(std::string folder);
    ~FontBook();
    FontBook(const FontBook&) = delete;
    FontBook& operator=(const FontBook&) = delete;

    // A face by style name: "sans", "sans-bold", "serif", "serif-bold",
    // "serif-italic", "mono"; throws PackError for an unknown style or a
    // missing font file. Safe to call from several drawing threads: Cairo
    // locks a FreeType face while it uses it.
    cairo_font_face_t* Face(const std::string& style);
    // The style names, for checking a recipe's choice.
    static std::vector<std::string> Styles();

private:
    std::string folder_;
    FT_Library library_ = nullptr;
    std::map<std::string, cairo_font_face_t*> faces_;
    std::mutex mutex_;
};
