#pragma once

#include <string>
#include <vector>

// File and folder operations on the host file system. Paths are the
// program's own text (8-bit); they are used as they are.
namespace platform {

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
// Creates the folder and every missing parent, private to the user.
bool CreateFolders(const std::string& path);
// Creates one folder (its parent must exist), private to the user.
bool CreateFolder(const std::string& path);
bool DeleteFile(const std::string& path);
bool CopyFile(const std::string& from, const std::string& to);
// Creates an empty file, or truncates an existing one.
bool TouchFile(const std::string& path);

// Whole-file reads and writes. ReadFile fails on a missing file.
bool ReadFile(const std::string& path, std::string& out);
bool WriteFile(const std::string& path, const std::string& bytes);
// Replaces the file at path in one step: the bytes go to a file beside it
// (path + ".tmp"), are flushed to the disk, and that file is renamed over
// path. A crash at any moment leaves either the old or the new file whole.
bool ReplaceFile(const std::string& path, const std::string& bytes);

// Text lines with a trailing CR removed; false when the file cannot be read.
bool ReadLines(const std::string& path, std::vector<std::string>& lines);
// Writes each line followed by CR LF.
bool WriteLines(const std::string& path, const std::vector<std::string>& lines);

// Names (not paths) of the entries of a folder, sorted by byte order.
std::vector<std::string> ListFolder(const std::string& path);

// Writes 32-bit RGBA pixels as a PNG file at compression level 9.
bool WritePNG(const std::string& path, int width, int height, const unsigned char* rgba);

} // namespace platform
