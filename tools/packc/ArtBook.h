#pragma once

#include "Palette.h"
#include "Recipe.h"

#include <map>
#include <string>
#include <vector>

// The picture recipes of the pack: every art/*.yaml file except the palette,
// read in name order. A file lists pictures under "pictures"; an entry with
// "each" stands for one picture per item of that list, the item's fields
// laid over the entry's, so families of pictures share one entry.
//
// Two more ways keep families short:
// - "presets" (a top-level map in any file) names sets of fields; an entry
//   or an each item with "use: NAME" (or a list of names) gets those fields
//   beneath its own, so a character's colours are written once for its
//   portraits and its blink strips.
// - "expand" maps variables to lists; the entry stands for one picture per
//   combination, and "{var}" in any text field is replaced by the value. A
//   list item "Smile{01..05}" stands for Smile01 to Smile05 (the width of the
//   first number sets the zero padding).
class ArtBook {
public:
    // Reads the recipes; throws PackError naming the file, line and field.
    void Load(const std::string& artFolder, const Palette& palette);
    const std::vector<Recipe>& Recipes() const { return recipes_; }

    // Expands "{a..b}" ranges in one list item: "x{1..3}" gives x1, x2, x3;
    // text without a range is returned alone. Throws PackError on a range
    // whose end is below its start or that spans more than 1000 values.
    static std::vector<std::string> ExpandRange(const std::string& item);
    // Replaces every "{name}" of text by its value in vars.
    static std::string Substitute(const std::string& text,
                                  const std::map<std::string, std::string>& vars);

private:
    using Fields = std::map<std::string, YAML::Node>;

    void LoadPresets(const std::string& file, const YAML::Node& root);
    void LoadFile(const std::string& file, const YAML::Node& root, const Palette& palette);
    // Lays the presets named by the "use" field beneath the fields.
    Fields ApplyPresets(const std::string& file, Fields fields) const;
    // One recipe per combination of the "expand" variables (or one recipe).
    void AddExpanded(const std::string& file, int line, Fields fields, const Palette& palette);

    std::map<std::string, Fields> presets_;
    std::vector<Recipe> recipes_;
};
