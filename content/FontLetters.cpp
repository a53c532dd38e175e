/*
 * Builds the set of Latin-1 codes the pack's fonts can draw. Read resets a 256-entry flag table to
 * the built-in printable ASCII and five 8-bit codes, then adds the letters listed in fonts.yaml.
 * Holds and Codes only read that table.
 */
#include "FontLetters.h"

#include "ContentYaml.h"

#include <yaml-cpp/yaml.h>

#include <filesystem>

int TFontLetters::Read(const std::string& fontsFile, std::string& error) {
    // Each call starts over, so letters from an earlier file are not kept.
    for (auto& held : holds_) held = false;
    for (int c = 32; c <= 126; ++c) holds_[c] = true;
    for (int c : {133, 145, 146, 150, 160}) holds_[c] = true;
    // A missing fonts.yaml is not an error; the base set stands.
    if (!std::filesystem::exists(fontsFile)) return 0;
    YAML::Node root;
    try {
        root = YAML::LoadFile(fontsFile);
    } catch (const YAML::Exception& e) {
        // yaml-cpp marks count lines from 0, hence the + 1.
        error = fontsFile + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg;
        return -1;
    }
    const YAML::Node letters = root["letters"];
    if (!letters) return 0;
    const std::string where =
        fontsFile + ":" + std::to_string(letters.Mark().line + 1) + ": letters";
    std::string latin1;
    if (!letters.IsScalar() || !TContentYaml::Utf8ToLatin1(letters.Scalar(), latin1)) {
        error = where + ": expected a text of Latin-1 letters";
        return -1;
    }
    for (unsigned char c : latin1) {
        // Spaces may separate the letters and add nothing.
        if (c == ' ') continue;
        // Codes below 161 are refused, which covers ASCII and 128 to 160, including the five
        // built-in codes. A letter added before a refused one stays set.
        if (c < 161) {
            error = where + ": '" +
                    TContentYaml::Latin1ToUtf8(std::string(1, static_cast<char>(c))) +
                    "' is not a letter above the ASCII range";
            return -1;
        }
        holds_[c] = true;
    }
    return 0;
}

std::string TFontLetters::Codes() const {
    std::string codes;
    for (int c = 0; c < 256; ++c)
        if (holds_[c]) codes.push_back(static_cast<char>(c));
    return codes;
}
