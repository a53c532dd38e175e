#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// The check a zip archive from outside the program passes before the store
// mounts it. Mounting builds a tree of every file and folder the archive's
// table of contents names, each with its whole path, and later reads take
// what the table declares; a few kilobytes of archive can name paths
// thousands of folders deep or tens of thousands of entries, and declare
// files of gigabytes. The check walks the table as the store will, reading
// only the table, and holds it to limits far above what any game content
// needs.
namespace platform {

struct ArchiveLimits {
    // The archive file itself.
    uint64_t maxArchiveBytes = uint64_t{4} << 30;
    // The table of contents (46 bytes, the path and extra fields an entry).
    uint64_t maxTableBytes = uint64_t{16} << 20;
    // Files and folders together, counting the folders a path implies.
    uint64_t maxEntries = 20000;
    // Bytes of one entry's path, and folders above its last part.
    std::size_t maxPathBytes = 255;
    std::size_t maxDepth = 16;
    // What the table declares the files to take unpacked: each, and all.
    uint64_t maxFileBytes = uint64_t{256} << 20;
    uint64_t maxTotalBytes = uint64_t{1} << 30;
};

// Reads `size` bytes at `offset` of the archive into out (fewer at its
// end); false when they cannot be read.
using ArchiveReader = std::function<bool(uint64_t offset, std::size_t size, std::string& out)>;

// Checks the zip archive of archiveBytes bytes that read reads. On refusal
// why says what is wrong, in words that follow "it": "is not a zip
// archive", "holds 50000 files and folders, more than the 20000 allowed".
bool CheckZipArchive(uint64_t archiveBytes, const ArchiveReader& read, const ArchiveLimits& limits,
                     std::string& why);

} // namespace platform
