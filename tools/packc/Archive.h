#pragma once

#include <map>
#include <set>
#include <string>

// The pack's zip archive. Entries are written in byte order of their paths
// with one fixed date and fixed attributes, so the same files always give
// the same archive bytes.
class Archive {
public:
    // A file at a path inside the archive ("Data/graphics/x.png").
    void Add(const std::string& path, std::string bytes);
    // A folder entry, so empty folders of the tree exist in the archive too.
    void AddFolder(const std::string& path);
    // Writes the archive; throws PackError on failure.
    void Write(const std::string& file) const;

private:
    std::map<std::string, std::string> files_;
    std::set<std::string> folders_;
};
