#include "ArtBook.h"

#include "PackError.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace {

std::string At(const std::string& file, const YAML::Node& node) {
    return file + ":" + std::to_string(node.Mark().line + 1) + ": ";
}

} // namespace

void ArtBook::Load(const std::string& artFolder, const Palette& palette) {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(artFolder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".yaml" &&
            entry.path().filename() != "palette.yaml")
            files.push_back(entry.path().string());
    if (error) throw PackError(artFolder + ": cannot list the recipes: " + error.message());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) LoadFile(file, palette);

    std::map<std::string, const Recipe*> seen;
    for (const auto& recipe : recipes_) {
        auto [it, fresh] = seen.emplace(recipe.PackPath(), &recipe);
        if (!fresh) recipe.Fail("name", "another recipe already makes " + recipe.PackPath());
    }
}

void ArtBook::LoadFile(const std::string& file, const Palette& palette) {
    YAML::Node root;
    try {
        root = YAML::LoadFile(file);
    } catch (const YAML::Exception& e) {
        throw PackError(file + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg);
    }
    if (!root.IsMap() || !root["pictures"] || !root["pictures"].IsSequence())
        throw PackError(file + ": expected a map with a 'pictures' list");
    for (const auto& key : root)
        if (key.first.as<std::string>() != "pictures")
            throw PackError(At(file, key.first) + "unknown field '" + key.first.as<std::string>() +
                            "' (only 'pictures' is allowed)");

    for (const auto& entry : root["pictures"]) {
        if (!entry.IsMap()) throw PackError(At(file, entry) + "expected a picture's fields");
        std::map<std::string, YAML::Node> base;
        YAML::Node each;
        bool hasEach = false;
        for (const auto& field : entry) {
            const std::string name = field.first.as<std::string>();
            if (name == "each") {
                each = field.second;
                hasEach = true;
            } else {
                base[name] = field.second;
            }
        }
        const int line = entry.Mark().line + 1;
        if (!hasEach) {
            recipes_.emplace_back(file, line, base, palette);
            continue;
        }
        if (!each.IsSequence() || each.size() == 0)
            throw PackError(At(file, each) + "field 'each': expected a list of field maps");
        for (const auto& item : each) {
            if (!item.IsMap()) throw PackError(At(file, item) + "field 'each': expected a map");
            std::map<std::string, YAML::Node> fields = base;
            for (const auto& field : item) fields[field.first.as<std::string>()] = field.second;
            recipes_.emplace_back(file, item.Mark().line + 1, fields, palette);
        }
    }
}
