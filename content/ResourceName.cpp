/*
 * Reduces authoring paths to what the store uses: the part after the last separator of either
 * kind, that part without extension, and a check that a name stays one file.
 */
#include "ResourceName.h"

std::string TResourceName::FilePart(const std::string& path) {
    const auto cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string TResourceName::BareName(const std::string& path) {
    std::string file = FilePart(path);
    const auto dot = file.rfind('.');
    // A name with no dot stays whole; "a.tar.gz" gives "a.tar".
    if (dot != std::string::npos) file.erase(dot);
    return file;
}

bool TResourceName::IsSafeFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') return false;
    }
    return true;
}
