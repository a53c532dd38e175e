#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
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
// Removes a file or a link (never what a link points to, never a folder).
bool DeleteFile(const std::string& path);
// Removes a folder that holds nothing (never a link, never a file).
bool DeleteEmptyFolder(const std::string& path);
// Copies a file's bytes (read as ReadFile reads) to a new file put in place
// by ReplaceFile.
bool CopyFile(const std::string& from, const std::string& to);
// Puts an empty file at path (through ReplaceFile).
bool TouchFile(const std::string& path);

// What a path names on the host.
enum class FileKind { Missing, Regular, Folder, Link, Pipe, Device, Socket, Other };
// The kind of what path names. A link is followed to what it names, unless
// followLinks is false: then a link is a Link, whatever it points to. A
// path that cannot be examined counts as Missing.
FileKind KindOf(const std::string& path, bool followLinks = true);
// The kind in words for a message: "a folder", "a named pipe", ...
const char* KindName(FileKind kind);

// The largest file ReadFile reads.
inline constexpr size_t kMaxReadFileBytes = size_t{16} << 20;
// Whole-file reads and writes. ReadFile reads a regular file (a link to one
// is followed) of at most kMaxReadFileBytes, as ReadRegularFile does; on
// failure why (when given) says what is wrong with the file. WriteFile
// writes through whatever the path names; it is for paths the user gives (a
// dump file, /dev/stdout). Files of the data folder go through ReplaceFile.
bool ReadFile(const std::string& path, std::string& out, std::string* why = nullptr);
bool WriteFile(const std::string& path, const std::string& bytes);

// The suffix of ReplaceFile's temporary file beside its target.
inline constexpr const char* kTemporarySuffix = ".tmp";
// Replaces the file at path in one step: the bytes go to a new file beside
// it (path + ".tmp", created exclusively, so never written through an
// existing file or link of that name), are flushed to the disk, and that
// file is renamed over path. A crash at any moment leaves either the old or
// the new file whole; a link at path is replaced, never followed.
bool ReplaceFile(const std::string& path, const std::string& bytes);

// How ReadRegularFile ended.
enum class ReadResult {
    Read,
    Missing,
    // A folder, device, pipe or socket: never opened for reading.
    NotRegular,
    // Larger than the caller's limit.
    TooLarge,
    Failed,
};
// Reads a whole file that is a regular file (a link to one is followed) of
// at most maxBytes bytes. Opening never blocks (a named pipe is refused,
// not waited on) and reading stops after maxBytes + 1 bytes, so a file that
// grows or a device that never ends cannot take the memory.
ReadResult ReadRegularFile(const std::string& path, std::string& out, size_t maxBytes);
// Why ReadRegularFile gave result for path, in words that follow the file's
// name in a message: "is a named pipe, not a regular file", "is larger
// than 1 MB", "does not exist".
std::string ReadRefusal(const std::string& path, ReadResult result, size_t maxBytes);

// The size of the regular file at path (a link to one is followed); false
// for anything else.
bool RegularFileSize(const std::string& path, uint64_t& size);
// Reads up to size bytes at offset of the regular file at path into out
// (fewer where the file ends), opening it without waiting on a named pipe;
// false when path is not a regular file or cannot be read.
bool ReadFileRange(const std::string& path, uint64_t offset, size_t size, std::string& out);

// The largest file ReadLines reads.
inline constexpr size_t kMaxLinesFileBytes = size_t{1} << 20;
// Text lines of a regular file of at most kMaxLinesFileBytes, a trailing CR
// removed; false when the file cannot be read.
bool ReadLines(const std::string& path, std::vector<std::string>& lines);
// The lines of a file's bytes as ReadLines gives them.
std::vector<std::string> SplitFileLines(const std::string& bytes);
// Writes each line followed by CR LF, through ReplaceFile.
bool WriteLines(const std::string& path, const std::vector<std::string>& lines);
// Writes the bytes to a log file (which holds the last entry only) through
// ReplaceFile: a link, hard link or named pipe planted at the log's name is
// replaced, never written through; a folder there fails the write.
bool WriteLogFile(const std::string& path, const std::string& bytes);

// Names (not paths) of the entries of a folder, sorted by byte order.
std::vector<std::string> ListFolder(const std::string& path);

// Opens a new file for writing, readable by the user alone, in place of
// whatever had its name (a link there is removed, never followed); null
// when it cannot be made.
std::FILE* CreatePrivateFile(const std::string& path);

// Gives a file a new name in the same file system, replacing a file there.
bool RenameFile(const std::string& from, const std::string& to);
// Makes a new private folder of a unique name in the system's temporary
// folder, starting with `prefix`; its path with a trailing slash, or empty.
std::string MakeScratchFolder(const std::string& prefix);
// Removes a folder and everything in it; links in it are removed, never
// followed.
bool RemoveTree(const std::string& path);

// Writes 32-bit RGBA pixels as a PNG file at compression level 9, through
// ReplaceFile.
bool WritePNG(const std::string& path, int width, int height, const unsigned char* rgba);

} // namespace platform
