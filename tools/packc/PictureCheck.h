#pragma once

#include <string>
#include <vector>

// Checks that a built pack holds every picture of a list: one path such as
// "Data/graphics/title.jpg" per line, blank lines and "#" comments skipped.
class PictureCheck {
public:
    // The listed paths that are not files of the pack (packFolder holds
    // Data/, or is Data/ itself), in list order. Throws PackError when the
    // list cannot be read.
    static std::vector<std::string> Missing(const std::string& listFile,
                                            const std::string& packFolder);
};
