/*
 * Gives POSIX file operations: existence and kind checks, bounded reads that refuse anything but
 * regular files, and ranged reads. Whole-file writes mostly go through ReplaceFile, which writes a
 * new temporary file, flushes it and renames it over the target. CopyFile, TouchFile, WriteLines,
 * WriteLogFile and WritePNG all build their bytes in memory and hand them to ReplaceFile.
 * WriteFile is the exception: it truncates and writes in place. The file also splits and joins
 * lines, lists folders, creates private files and scratch folders, and encodes RGBA pixels into
 * PNG bytes with libpng.
 */
#include "platform/Files.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace platform {
namespace fs = std::filesystem;

// An empty path is refused. A filesystem error such as a denied permission is swallowed and counts
// as not existing.
bool FileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec);
}

bool FolderExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

// Trailing slashes are stripped but a lone "/" is kept. The mode 0700 makes the folder owner-only.
// An existing folder counts as success, but an existing file with that name does not.
bool CreateFolder(const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return ::mkdir(p.c_str(), 0700) == 0 || (errno == EEXIST && FolderExists(p));
}

// Recursive. Example: "a/b/c/" is stripped to "a/b/c", which recurses into "a/b" and then "a"; the
// folders are then created as "a", "a/b", "a/b/c". The slash > 0 test stops "/x" from recursing
// into an empty path.
bool CreateFolders(const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    if (p.empty()) return false;
    if (FolderExists(p)) return true;
    const size_t slash = p.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !CreateFolders(p.substr(0, slash))) {
        return false;
    }
    return CreateFolder(p);
}

bool DeleteFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

bool DeleteEmptyFolder(const std::string& path) {
    return ::rmdir(path.c_str()) == 0;
}

// Reads the whole source into memory, limited to kMaxReadFileBytes, and writes it with
// ReplaceFile, so the target is swapped in by rename.
bool CopyFile(const std::string& from, const std::string& to) {
    std::string bytes;
    return ReadFile(from, bytes) && ReplaceFile(to, bytes);
}

// Leaves an empty file and empties any file already there, rather than only updating its time.
bool TouchFile(const std::string& path) {
    return ReplaceFile(path, "");
}

// With followLinks false, lstat reports a link as Link. With stat, the link's target is classified
// instead. Any stat failure, a denied permission included, reads as Missing.
FileKind KindOf(const std::string& path, bool followLinks) {
    struct stat st {};
    if (path.empty() || (followLinks ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0)
        return FileKind::Missing;
    if (S_ISREG(st.st_mode)) return FileKind::Regular;
    if (S_ISDIR(st.st_mode)) return FileKind::Folder;
    if (S_ISLNK(st.st_mode)) return FileKind::Link;
    if (S_ISFIFO(st.st_mode)) return FileKind::Pipe;
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return FileKind::Device;
    if (S_ISSOCK(st.st_mode)) return FileKind::Socket;
    return FileKind::Other;
}

// Other falls through to the general text, as does any value outside the enum.
const char* KindName(FileKind kind) {
    switch (kind) {
    case FileKind::Missing:
        return "nothing";
    case FileKind::Regular:
        return "a file";
    case FileKind::Folder:
        return "a folder";
    case FileKind::Link:
        return "a link";
    case FileKind::Pipe:
        return "a named pipe";
    case FileKind::Device:
        return "a device";
    case FileKind::Socket:
        return "a socket";
    case FileKind::Other:
        break;
    }
    return "a special file";
}

// why is written only on failure and left untouched on success.
bool ReadFile(const std::string& path, std::string& out, std::string* why) {
    const ReadResult result = ReadRegularFile(path, out, kMaxReadFileBytes);
    if (result != ReadResult::Read && why != nullptr)
        *why = ReadRefusal(path, result, kMaxReadFileBytes);
    return result == ReadResult::Read;
}

// Truncates and writes in place, unlike ReplaceFile. Checking fail() after close also catches
// errors from the final flush.
bool WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return !out.fail();
}

namespace {

// Writes every byte, going on after partial writes and interruptions.
bool WriteAll(int fd, const char* data, size_t size) {
    // A write of zero bytes cannot happen here while size > 0, so the loop always advances or
    // returns.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Flushes the folder holding path, so that a rename in it is on the disk.
void SyncFolderOf(const std::string& path) {
    // Example: "saves/a.txt" syncs "saves/", and a bare name syncs ".". Failures are ignored: the
    // data itself was already flushed.
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Creates the temporary file as a new file. Whatever already has its name
// (the leftover of a write that was cut short, or a link put there) is
// removed, never opened; a name that keeps coming back is given up on.
int CreateTemporary(const std::string& temp) {
    // O_EXCL with O_NOFOLLOW makes open fail with EEXIST for any existing name, a link included.
    // That entry is unlinked and the open retried, three times at most. ENOENT from unlink means
    // the entry vanished meanwhile, which is fine.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int fd =
            ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
        if (::unlink(temp.c_str()) != 0 && errno != ENOENT) return -1;
    }
    return -1;
}

} // namespace

// On any failure the temporary file is removed and the original file is left as it was. On success
// the folder is synced so the rename itself lasts.
bool ReplaceFile(const std::string& path, const std::string& bytes) {
    if (path.empty()) return false;
    const std::string temp = path + kTemporarySuffix;
    const int fd = CreateTemporary(temp);
    if (fd < 0) return false;
    // fsync runs before the rename, so the new content is on disk before the name points at it.
    const bool written = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // close runs even when writing failed, so the descriptor is never leaked.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolderOf(path);
    return true;
}

// Returns Missing when the path or one of its folders does not exist, NotRegular for anything that
// is not a regular file, TooLarge above maxBytes, and Failed for other errors. out is empty unless
// the result is Read.
ReadResult ReadRegularFile(const std::string& path, std::string& out, size_t maxBytes) {
    out.clear();
    // Non-blocking, so that opening a named pipe returns at once; the file
    // type is checked on the open descriptor, so nothing can be swapped in
    // between.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::Failed;
    struct stat st {};
    ReadResult result = ReadResult::Read;
    if (::fstat(fd, &st) != 0) {
        result = ReadResult::Failed;
    } else if (!S_ISREG(st.st_mode)) {
        result = ReadResult::NotRegular;
    } else if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes) {
        result = ReadResult::TooLarge;
    } else {
        out.reserve(static_cast<size_t>(st.st_size));
        char chunk[64 * 1024];
        for (;;) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                result = ReadResult::Failed;
                break;
            }
            if (n == 0) break;
            // Stops as soon as the bytes read would pass maxBytes, whatever st_size said.
            if (out.size() + static_cast<size_t>(n) > maxBytes) {
                result = ReadResult::TooLarge;
                break;
            }
            out.append(chunk, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    if (result != ReadResult::Read) out.clear();
    return result;
}

namespace {

// A size in the largest whole unit that keeps it exact, for messages.
std::string SizeInWords(size_t bytes) {
    // Examples: 2097152 gives "2 MB", 3072 gives "3 KB" and 1536 gives "1536 bytes".
    if (bytes >= (size_t{1} << 20) && bytes % (size_t{1} << 20) == 0)
        return std::to_string(bytes >> 20) + " MB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " bytes";
}

} // namespace

// For NotRegular or Failed, the path is checked again with KindOf to name a special kind: a FIFO
// yields "is a named pipe, not a regular file".
std::string ReadRefusal(const std::string& path, ReadResult result, size_t maxBytes) {
    switch (result) {
    case ReadResult::Read:
        return "was read";
    case ReadResult::Missing:
        return "does not exist";
    case ReadResult::NotRegular:
    case ReadResult::Failed:
        if (const FileKind kind = KindOf(path);
            kind != FileKind::Regular && kind != FileKind::Missing)
            return std::string("is ") + KindName(kind) + ", not a regular file";
        return result == ReadResult::Failed ? "cannot be read" : "is not a regular file";
    case ReadResult::TooLarge:
        return "is larger than " + SizeInWords(maxBytes);
    }
    return "cannot be read";
}

// stat follows links, so a link to a regular file reports the target's size.
bool RegularFileSize(const std::string& path, uint64_t& size) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0)
        return false;
    size = static_cast<uint64_t>(st.st_size);
    return true;
}

// Reads at most size bytes from offset. Example: for a 100-byte file, offset 90 and size 50 give
// 10 bytes. An offset at or past the end gives an empty out and true. A read that ends early (n ==
// 0) still succeeds, with out shortened to what arrived.
bool ReadFileRange(const std::string& path, uint64_t offset, size_t size, std::string& out) {
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0;
    if (ok && offset < static_cast<uint64_t>(st.st_size)) {
        out.resize(static_cast<size_t>(
            std::min<uint64_t>(size, static_cast<uint64_t>(st.st_size) - offset)));
        size_t got = 0;
        while (ok && got < out.size()) {
            const ssize_t n =
                ::pread(fd, out.data() + got, out.size() - got, static_cast<off_t>(offset + got));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ok = n == 0;
                break;
            }
            got += static_cast<size_t>(n);
        }
        out.resize(got);
    }
    ::close(fd);
    if (!ok) out.clear();
    return ok;
}

// lines is left untouched when the read fails.
bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
    std::string bytes;
    if (ReadRegularFile(path, bytes, kMaxLinesFileBytes) != ReadResult::Read) return false;
    lines = SplitFileLines(bytes);
    return true;
}

// Splits on LF and drops one CR before it. "a\r\nb\n" gives {"a","b"}, with no empty last line.
// "\n\n" gives {"",""}, and empty bytes give no lines.
std::vector<std::string> SplitFileLines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// Every line ends in CRLF, the last one included, so SplitFileLines reads back the same lines as
// long as none of them holds a newline.
bool WriteLines(const std::string& path, const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return ReplaceFile(path, bytes);
}

bool WriteLogFile(const std::string& path, const std::string& bytes) {
    // A new file renamed over the old: opening the old one, even without
    // following a link, would write through a hard link to a file elsewhere.
    return ReplaceFile(path, bytes);
}

// Any error ends the listing quietly, so a missing folder gives an empty list. Names are sorted by
// byte value.
std::vector<std::string> ListFolder(const std::string& path) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Removes whatever has the name, then creates the file anew, owner-only. If something reappears
// under the name first, the open fails and null is returned. The caller owns the FILE, and closing
// it closes the descriptor.
std::FILE* CreatePrivateFile(const std::string& path) {
    ::unlink(path.c_str());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, "w");
    if (!file) ::close(fd);
    return file;
}

bool RenameFile(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// mkdtemp replaces the XXXXXX in place in the writable string. Returns the path with a trailing
// slash, or "" on failure.
std::string MakeScratchFolder(const std::string& prefix) {
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec) return "";
    std::string path = (base / (prefix + "XXXXXX")).string();
    // mkdtemp makes the folder private to the user.
    if (::mkdtemp(path.data()) == nullptr) return "";
    return path + "/";
}

// A missing path is no error, so it returns true.
bool RemoveTree(const std::string& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
    return !ec;
}

namespace {

// The io pointer is the std::string that EncodePng was given.
void PngAppend(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), length);
}

// Nothing to flush: the output goes to memory.
void PngFlush(png_structp) {}

// Encodes into out, which lives in the caller's frame so that libpng's
// longjmp on an error never skips a destructor.
bool EncodePng(std::string* out, int width, int height, const unsigned char* rgba) {
    // Expects rows packed at width*4 bytes of 8-bit RGBA with no padding between them. After
    // setjmp, any libpng error jumps back, destroys the structs and returns false. WritePNG then
    // throws away the partly appended bytes.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, PngAppend, PngFlush);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        // Row y starts at y*width*4: with width 10, row 2 starts at byte 80.
        png_write_row(png, const_cast<png_bytep>(rgba + static_cast<size_t>(y) * width * 4));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

// The file is touched only once encoding has fully succeeded.
bool WritePNG(const std::string& path, int width, int height, const unsigned char* rgba) {
    std::string bytes;
    return EncodePng(&bytes, width, height, rgba) && ReplaceFile(path, bytes);
}

} // namespace platform
