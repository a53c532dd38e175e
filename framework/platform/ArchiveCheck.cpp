#include "platform/ArchiveCheck.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace platform {

namespace {

constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr uint32_t kZip64EndSignature = 0x06064b50;
constexpr uint32_t kEntrySignature = 0x02014b50;
constexpr uint32_t kOverflow32 = 0xFFFFFFFFu;
constexpr uint64_t kZip64Extra = 0x0001;
// The store looks for the end record in about this much of the end of the
// archive (the record and a comment of up to 64 KB), and for the Zip64 end
// record up to 256 KB before its locator.
constexpr uint64_t kEndSearchBytes = 65557;
constexpr uint64_t kZip64SearchBytes = 256 * 1024;
constexpr std::size_t kEndBytes = 22, kLocatorBytes = 20, kZip64EndBytes = 56, kEntryBytes = 46;
constexpr std::size_t kWindowBytes = 64 * 1024;

uint64_t Le(std::string_view bytes, std::size_t at, int count) {
    uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// The last place the 4-byte signature starts in bytes, before `before`
// (npos when none); the same search from the end as the store's.
std::size_t FindLast(std::string_view bytes, uint32_t signature, std::size_t before) {
    for (std::size_t i = std::min(before, bytes.size()); i >= 4; --i) {
        if (Le(bytes, i - 4, 4) == signature) return i - 4;
    }
    return std::string_view::npos;
}

// A size for a message: bytes below a megabyte, whole megabytes above.
std::string Size(uint64_t bytes) {
    if (bytes >= (uint64_t{1} << 20) && bytes % (uint64_t{1} << 20) == 0)
        return std::to_string(bytes >> 20) + " MB";
    return std::to_string(bytes) + " bytes";
}

// An entry's path for a message: control bytes shown as '?', a long path
// cut short.
std::string Shown(std::string_view path) {
    constexpr std::size_t kShown = 60;
    std::string out(path.substr(0, kShown));
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
    }
    if (path.size() > kShown) out += "...";
    return "\"" + out + "\"";
}

// Reads the table of contents front to back through a window, so that each
// entry does not cost a read of its own, and counts the bytes it covers.
class TableReader {
public:
    TableReader(const ArchiveReader& read, uint64_t at, uint64_t archiveBytes)
        : read_(read), at_(at), end_(archiveBytes) {}

    // The next n bytes; false when the archive ends first or cannot be read.
    bool Take(std::size_t n, std::string_view& out) {
        if (n > end_ - std::min(end_, at_)) return false;
        if (at_ < windowAt_ || at_ + n > windowAt_ + window_.size()) {
            windowAt_ = at_;
            if (!read_(at_, std::max(n, kWindowBytes), window_) || window_.size() < n) return false;
        }
        out = std::string_view(window_).substr(static_cast<std::size_t>(at_ - windowAt_), n);
        at_ += n;
        taken_ += n;
        return true;
    }
    void Skip(std::size_t n) {
        at_ += n;
        taken_ += n;
    }
    uint64_t Taken() const { return taken_; }

private:
    const ArchiveReader& read_;
    uint64_t at_;
    uint64_t end_;
    uint64_t windowAt_ = 0;
    std::string window_;
    uint64_t taken_ = 0;
};

struct TableStart {
    uint64_t at = 0;
    uint64_t entries = 0;
    bool zip64 = false;
};

bool Damaged(std::string& why, const std::string& what) {
    why = "is a damaged zip archive (" + what + ")";
    return false;
}

// The Zip64 end record the locator at `locator` leads to, found where the
// store looks for it: at the offset the locator gives, 56 or 84 bytes before
// the locator, or by its signature in the bytes before.
bool FindZip64End(const ArchiveReader& read, uint64_t archiveBytes, uint64_t locator,
                  uint64_t offset, uint64_t& found) {
    std::string bytes;
    if (offset > archiveBytes - 4 || !read(offset, 4, bytes) || bytes.size() < 4) return false;
    if (Le(bytes, 0, 4) == kZip64EndSignature) {
        found = offset;
        return true;
    }
    for (const uint64_t back : {uint64_t{56}, uint64_t{84}}) {
        if (locator <= back) continue;
        if (!read(locator - back, 4, bytes) || bytes.size() < 4) return false;
        if (Le(bytes, 0, 4) == kZip64EndSignature) {
            found = locator - back;
            return true;
        }
    }
    if (offset >= locator || locator <= 4) return false;
    const uint64_t span = std::min(locator - offset, kZip64SearchBytes);
    if (!read(locator - span, static_cast<std::size_t>(span), bytes) || bytes.size() < span)
        return false;
    const std::size_t at = FindLast(bytes, kZip64EndSignature, bytes.size());
    if (at == std::string_view::npos) return false;
    found = locator - span + at;
    return true;
}

// Where the table of contents starts and how many entries it has, from the
// end record (and the Zip64 records when the archive has them), read as the
// store reads them.
bool ReadTableStart(uint64_t archiveBytes, const ArchiveReader& read, TableStart& start,
                    std::string& why) {
    // The store takes the last end record in about the last 64 KB; where
    // it would find none, or one cut short, it fails to mount the archive
    // just as the check refuses it, so the two never take different
    // records.
    const uint64_t tailBytes = std::min<uint64_t>(archiveBytes, kEndSearchBytes + 256);
    std::string tail;
    if (!read(archiveBytes - tailBytes, static_cast<std::size_t>(tailBytes), tail) ||
        tail.size() < tailBytes) {
        why = "cannot be read";
        return false;
    }
    const std::size_t found = FindLast(tail, kEndSignature, tail.size());
    // The search never looks at the very first byte.
    if (found == std::string_view::npos || archiveBytes - tailBytes + found == 0) {
        why = "is not a zip archive";
        return false;
    }
    const uint64_t end = archiveBytes - tailBytes + found;
    if (archiveBytes - end < kEndBytes) return Damaged(why, "its end record is cut short");
    const std::string_view record = std::string_view(tail).substr(found, kEndBytes);

    std::string locator;
    if (end >= kLocatorBytes && read(end - kLocatorBytes, kLocatorBytes, locator) &&
        locator.size() == kLocatorBytes && Le(locator, 0, 4) == kZip64LocatorSignature) {
        start.zip64 = true;
        if (Le(locator, 4, 4) != 0 || Le(locator, 16, 4) != 1)
            return Damaged(why, "it spans several disks");
        const uint64_t offset = Le(locator, 8, 8);
        uint64_t at = 0;
        if (!FindZip64End(read, archiveBytes, end - kLocatorBytes, offset, at) || at < offset)
            return Damaged(why, "its Zip64 end record is missing");
        std::string z64;
        if (!read(at, kZip64EndBytes, z64) || z64.size() < kZip64EndBytes ||
            Le(z64, 0, 4) != kZip64EndSignature)
            return Damaged(why, "its Zip64 end record is cut short");
        if (Le(z64, 16, 4) != 0 || Le(z64, 20, 4) != 0)
            return Damaged(why, "it spans several disks");
        start.entries = Le(z64, 32, 8);
        if (Le(z64, 24, 8) != start.entries) return Damaged(why, "its entry counts disagree");
        const uint64_t dataStart = at - offset;
        start.at = Le(z64, 48, 8);
        if (start.at > archiveBytes || dataStart > archiveBytes - start.at)
            return Damaged(why, "its table of contents lies outside it");
        start.at += dataStart;
        return true;
    }

    if (Le(record, 4, 2) != 0 || Le(record, 6, 2) != 0)
        return Damaged(why, "it spans several disks");
    start.entries = Le(record, 10, 2);
    if (Le(record, 8, 2) != start.entries) return Damaged(why, "its entry counts disagree");
    const uint64_t tableBytes = Le(record, 12, 4);
    const uint64_t tableAt = Le(record, 16, 4);
    if (end < tableAt + tableBytes) return Damaged(why, "its table of contents lies outside it");
    if (end + kEndBytes + Le(record, 20, 2) != archiveBytes)
        return Damaged(why, "its comment does not end the file");
    // Bytes before the archive proper (a self-extracting program) move
    // every offset by the same amount.
    start.at = end - tableBytes;
    return true;
}

} // namespace

bool CheckZipArchive(uint64_t archiveBytes, const ArchiveReader& read, const ArchiveLimits& limits,
                     std::string& why) {
    why.clear();
    if (archiveBytes > limits.maxArchiveBytes) {
        why = "is larger than " + Size(limits.maxArchiveBytes);
        return false;
    }
    TableStart start;
    if (!ReadTableStart(archiveBytes, read, start, why)) return false;
    if (start.entries > limits.maxEntries) {
        why = "holds " + std::to_string(start.entries) + " entries, more than the " +
              std::to_string(limits.maxEntries) + " allowed";
        return false;
    }

    TableReader table(read, start.at, archiveBytes);
    // Every folder seen, named or implied by a path: the store makes one
    // entry of each.
    std::unordered_set<std::string> folders;
    uint64_t entries = 0, totalBytes = 0;
    for (uint64_t i = 0; i < start.entries; ++i) {
        std::string_view fixed;
        if (!table.Take(kEntryBytes, fixed))
            return Damaged(why, "its table of contents is cut short");
        if (Le(fixed, 0, 4) != kEntrySignature)
            return Damaged(why, "its table of contents is damaged");
        const bool dosPaths = (Le(fixed, 4, 2) >> 8) == 0;
        const uint64_t packed = Le(fixed, 20, 4);
        uint64_t unpacked = Le(fixed, 24, 4);
        const std::size_t nameBytes = static_cast<std::size_t>(Le(fixed, 28, 2));
        const std::size_t extraBytes = static_cast<std::size_t>(Le(fixed, 30, 2));
        const std::size_t commentBytes = static_cast<std::size_t>(Le(fixed, 32, 2));
        const uint64_t offset = Le(fixed, 42, 4);

        std::string_view nameBytesRead;
        if (nameBytes == 0) return Damaged(why, "an entry has no name");
        if (!table.Take(nameBytes, nameBytesRead))
            return Damaged(why, "its table of contents is cut short");
        std::string name(nameBytesRead);
        if (name.size() > limits.maxPathBytes) {
            why = "has a path of " + std::to_string(name.size()) + " bytes (" + Shown(name) +
                  "), longer than the " + std::to_string(limits.maxPathBytes) + " allowed";
            return false;
        }
        const bool folder = name.back() == '/';
        if (folder) name.pop_back();
        if (dosPaths) std::replace(name.begin(), name.end(), '\\', '/');
        const std::size_t depth =
            static_cast<std::size_t>(std::count(name.begin(), name.end(), '/'));
        if (depth > limits.maxDepth) {
            why = "has a path " + std::to_string(depth) + " folders deep (" + Shown(name) +
                  "), deeper than the " + std::to_string(limits.maxDepth) + " allowed";
            return false;
        }

        // A Zip64 archive gives the sizes and offset that do not fit in 32
        // bits in a field of the entry's extra data. The fields are walked
        // as the store walks them, the count of extra bytes left wrapping
        // at 16 bits as the store's does, so that the next entry is read
        // where the store reads it.
        uint16_t extraLeft = static_cast<uint16_t>(extraBytes);
        const int overflows =
            (unpacked == kOverflow32) + (packed == kOverflow32) + (offset == kOverflow32);
        if (start.zip64 && overflows > 0) {
            bool found = false;
            uint64_t fieldBytes = 0;
            while (extraLeft > 4) {
                std::string_view header;
                if (!table.Take(4, header))
                    return Damaged(why, "its table of contents is cut short");
                fieldBytes = Le(header, 2, 2);
                extraLeft = static_cast<uint16_t>(extraLeft - 4 - fieldBytes);
                if (Le(header, 0, 2) == kZip64Extra) {
                    found = true;
                    break;
                }
                table.Skip(static_cast<std::size_t>(fieldBytes));
            }
            std::string_view sizes;
            if (!found || fieldBytes != 8u * static_cast<unsigned>(overflows) ||
                !table.Take(static_cast<std::size_t>(fieldBytes), sizes))
                return Damaged(why, "the Zip64 sizes of " + Shown(name) + " are missing");
            // The unpacked size comes first.
            if (unpacked == kOverflow32) unpacked = Le(sizes, 0, 8);
        }
        table.Skip(extraLeft);
        table.Skip(commentBytes);
        if (table.Taken() > limits.maxTableBytes) {
            why = "has a table of contents larger than " + Size(limits.maxTableBytes);
            return false;
        }

        if (!folder) {
            if (unpacked > limits.maxFileBytes) {
                why = "declares " + Shown(name) + " to take " + Size(unpacked) +
                      " unpacked, more than the " + Size(limits.maxFileBytes) + " allowed";
                return false;
            }
            totalBytes += unpacked;
            if (totalBytes > limits.maxTotalBytes) {
                why = "declares its files to take more than the " + Size(limits.maxTotalBytes) +
                      " allowed unpacked";
                return false;
            }
        }
        // The entry, then the folders above it up to the first one already
        // counted (whose own parents were counted with it).
        if (!folder || folders.insert(name).second) ++entries;
        for (std::size_t slash = name.rfind('/'); slash != std::string::npos && slash > 0;
             slash = name.rfind('/', slash - 1)) {
            if (!folders.insert(name.substr(0, slash)).second) break;
            ++entries;
        }
        if (entries > limits.maxEntries) {
            why = "holds more than the " + std::to_string(limits.maxEntries) +
                  " files and folders allowed (counting the folders its paths imply)";
            return false;
        }
    }
    return true;
}

} // namespace platform
