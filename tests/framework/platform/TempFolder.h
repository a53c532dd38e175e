#pragma once

#include <filesystem>
#include <string>

// A fresh folder under the system's temporary folder, removed with
// everything in it when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Writes a file at a path relative to the folder, creating its parents.
    std::string Write(const std::string& relative, const std::string& bytes) const;

private:
    std::filesystem::path path_;
};
