#pragma once

#include <string>

// One picture of thumbnails of every picture of a built pack (the PNG and
// JPEG files of Data/graphics and Data/menus), each with its name, so the
// whole pack can be looked over at a glance.
class ContactSheet {
public:
    ContactSheet(std::string packFolder, std::string fontFolder);
    // Writes the sheet as a PNG; returns the number of pictures shown.
    // Throws PackError when the pack holds no pictures or one cannot be read.
    int Write(const std::string& outFile) const;

private:
    std::string packFolder_, fontFolder_;
};
