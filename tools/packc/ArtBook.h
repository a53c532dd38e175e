#pragma once

#include "Palette.h"
#include "Recipe.h"

#include <string>
#include <vector>

// The picture recipes of the pack: every art/*.yaml file except the palette,
// read in name order. A file lists pictures under "pictures"; an entry with
// "each" stands for one picture per item of that list, the item's fields
// laid over the entry's, so families of pictures share one entry.
class ArtBook {
public:
    // Reads the recipes; throws PackError naming the file, line and field.
    void Load(const std::string& artFolder, const Palette& palette);
    const std::vector<Recipe>& Recipes() const { return recipes_; }

private:
    void LoadFile(const std::string& file, const Palette& palette);

    std::vector<Recipe> recipes_;
};
