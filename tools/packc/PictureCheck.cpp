/*
 * Reads a picture list line by line and returns the entries that are not regular files under the
 * pack folder. Surrounding spaces and trailing carriage returns are removed first. Blank lines and
 * lines whose first non-space character is "#" are skipped, and order is kept.
 */
#include "PictureCheck.h"

#include "PackError.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

std::vector<std::string> PictureCheck::Missing(const std::string& listFile,
                                               const std::string& packFolder) {
    std::ifstream in(listFile);
    if (!in) throw PackError(listFile + ": cannot read the list");
    std::vector<std::string> missing;
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        const auto start = line.find_first_not_of(' ');
        if (start == std::string::npos || line[start] == '#') continue;
        line = line.substr(start);
        // Paths are case-sensitive, as in the game's store. The folder may be
        // the one holding Data/ or Data/ itself.
        const fs::path folder(packFolder);
        // The second test covers packFolder pointing at Data itself. For example, with packFolder
        // ".../Data", the entry "Data/fonts/a.fnt" is looked up as ".../Data/fonts/a.fnt" after
        // its first five characters are dropped.
        const bool found = fs::is_regular_file(folder / line) ||
                           (folder.filename() == "Data" && line.rfind("Data/", 0) == 0 &&
                            fs::is_regular_file(folder / line.substr(5)));
        if (!found) missing.push_back(line);
    }
    return missing;
}
