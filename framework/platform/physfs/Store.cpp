#include "platform/Store.h"

#include "platform/ArchiveCheck.h"
#include "platform/Files.h"

#include <physfs.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <unordered_map>

// The pack archive, when the program links one in: an assembler file
// includes its bytes between these two labels. They are weak so the
// framework still links without the pack (unit tests); then both are null.
extern "C" {
__attribute__((weak)) extern const unsigned char pelmora_pack_begin[];
__attribute__((weak)) extern const unsigned char pelmora_pack_end[];
}

namespace platform {

namespace {

constexpr std::string_view kPrefix = "incbin::";
constexpr const char* kPackMountName = "pelmora-pack.zip";
bool g_overlayMounted = false;
bool g_packMounted = false;

// Turns a program path into a store path: drops the "incbin::" prefix and
// refuses anything that could name a file outside the store. An empty result
// is the root folder.
bool ToStorePath(const std::string& path, std::string_view& out) {
    std::string_view p = path;
    if (p.substr(0, kPrefix.size()) == kPrefix) p.remove_prefix(kPrefix.size());
    if (!p.empty() && (p.front() == '/' || p.front() == '\\')) return false;
    if (p.find('\\') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (start <= p.size()) {
        std::size_t end = p.find('/', start);
        if (end == std::string_view::npos) end = p.size();
        std::string_view part = p.substr(start, end - start);
        if (part == ".." || part == ".") return false;
        start = end + 1;
    }
    out = p;
    return true;
}

uint32_t Le16(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8;
}

uint32_t Le32(const unsigned char* p) {
    return Le16(p) | Le16(p + 2) << 16;
}

// The files the embedded pack holds uncompressed, by name, as views of the
// program's own copy of the archive. Read from the archive's central
// directory; anything inconsistent leaves the index empty (the store then
// reads those files the ordinary way).
std::unordered_map<std::string_view, std::string_view>
IndexStoredEntries(const unsigned char* begin, const unsigned char* end) {
    std::unordered_map<std::string_view, std::string_view> index;
    const std::size_t size = static_cast<std::size_t>(end - begin);
    constexpr std::size_t kEndRecord = 22, kCentral = 46, kLocal = 30;
    if (size < kEndRecord) return index;
    // The end record is last but for a comment of up to 64 KB.
    std::size_t at = size - kEndRecord;
    const std::size_t lowest = size > kEndRecord + 0xFFFF ? size - kEndRecord - 0xFFFF : 0;
    while (Le32(begin + at) != 0x06054b50u) {
        if (at == lowest) return index;
        --at;
    }
    const unsigned char* record = begin + at;
    const std::size_t entries = Le16(record + 10);
    std::size_t central = Le32(record + 16);
    if (central > at) return index;
    std::unordered_map<std::string_view, std::string_view> found;
    found.reserve(entries);
    for (std::size_t i = 0; i < entries; ++i) {
        if (at - central < kCentral) return index;
        const unsigned char* e = begin + central;
        if (Le32(e) != 0x02014b50u) return index;
        const uint32_t method = Le16(e + 10), flags = Le16(e + 8);
        const std::size_t packed = Le32(e + 20), unpacked = Le32(e + 24);
        const std::size_t nameLength = Le16(e + 28);
        const std::size_t skip = kCentral + nameLength + Le16(e + 30) + Le16(e + 32);
        const std::size_t local = Le32(e + 42);
        if (at - central < skip) return index;
        const std::string_view name(reinterpret_cast<const char*>(e + kCentral), nameLength);
        central += skip;
        // Only plain stored files: no compression, no encryption.
        if (method != 0 || (flags & 1u) != 0 || packed != unpacked || name.empty() ||
            name.back() == '/')
            continue;
        if (local > at || at - local < kLocal || Le32(begin + local) != 0x04034b50u) return index;
        const std::size_t data =
            local + kLocal + Le16(begin + local + 26) + Le16(begin + local + 28);
        if (data > at || at - data < packed) return index;
        found.emplace(name, std::string_view(reinterpret_cast<const char*>(begin + data), packed));
    }
    index.swap(found);
    return index;
}

// Made when first asked, which is only once the pack is mounted.
const std::unordered_map<std::string_view, std::string_view>& StoredEntries() {
    static const auto* index = new std::unordered_map<std::string_view, std::string_view>(
        IndexStoredEntries(pelmora_pack_begin, pelmora_pack_end));
    return *index;
}

const char* LastError() {
    const char* text = PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
    return text ? text : "unknown error";
}

} // namespace

bool StoreInit(const char* argv0) {
    if (PHYSFS_isInit()) return true;
    // Mounting an archive converts each entry's date to local time. With no
    // TZ, the C library reads the zone file again for each of them (over a
    // thousand entries in the pack); naming the same default zone file reads
    // it once. An explicit TZ is left alone.
    if (const char* tz = std::getenv("TZ"); tz == nullptr) ::setenv("TZ", ":/etc/localtime", 0);
    if (PHYSFS_init(argv0) == 0) return false;
    // Zip archives only: they are what the pack is and what MountOverlay
    // checks, and an archive of another kind would be mounted unchecked.
    std::vector<std::string> others;
    for (const PHYSFS_ArchiveInfo** info = PHYSFS_supportedArchiveTypes();
         info != nullptr && *info != nullptr; ++info) {
        if (std::string_view((*info)->extension) != "ZIP") others.emplace_back((*info)->extension);
    }
    for (const auto& extension : others) PHYSFS_deregisterArchiver(extension.c_str());
    return true;
}

bool MountEmbeddedPack() {
    if (!PHYSFS_isInit()) return false;
    const unsigned char* begin = pelmora_pack_begin;
    const unsigned char* end = pelmora_pack_end;
    if (begin == nullptr || end == nullptr || end <= begin) return false;
    // Appended, so every overlay mounted before or after stays in front.
    // FIXME: PhysicsFS 3.0 leaks the reader of a memory mount (128 bytes, once
    // per run); sanitizer runs suppress it with tests/framework/platform/physfs-lsan.supp.
    g_packMounted = PHYSFS_mountMemory(begin, static_cast<PHYSFS_uint64>(end - begin), nullptr,
                                       kPackMountName, nullptr, 1) != 0;
    return g_packMounted;
}

std::string_view EmbeddedPack() {
    const unsigned char* begin = pelmora_pack_begin;
    const unsigned char* end = pelmora_pack_end;
    if (begin == nullptr || end == nullptr || end <= begin) return {};
    return {reinterpret_cast<const char*>(begin), static_cast<size_t>(end - begin)};
}

bool MountOverlay(const std::string& dirOrZip, std::string& error) {
    error.clear();
    if (!PHYSFS_isInit()) {
        error = "cannot mount \"" + dirOrZip + "\": the resource store is not started";
        return false;
    }
    if (dirOrZip.empty()) {
        error = "cannot mount an overlay: no folder or archive given";
        return false;
    }
    const std::string refused = "cannot mount \"" + dirOrZip + "\" over the pack: it ";
    // Only a folder or a zip archive within the limits is mounted; anything
    // else (a named pipe would block the mount for ever, a device never
    // ends) is refused before the store opens it.
    switch (const FileKind kind = KindOf(dirOrZip)) {
    case FileKind::Folder:
        break;
    case FileKind::Regular: {
        uint64_t size = 0;
        std::string why;
        const ArchiveReader read = [&dirOrZip](uint64_t at, std::size_t n, std::string& out) {
            return ReadFileRange(dirOrZip, at, n, out);
        };
        ArchiveLimits limits;
        limits.maxFileBytes = kMaxResourceBytes;
        if (!RegularFileSize(dirOrZip, size)) why = "cannot be read";
        if (!why.empty() || !CheckZipArchive(size, read, limits, why)) {
            error = refused + why;
            return false;
        }
        break;
    }
    case FileKind::Missing:
        error = refused + "does not exist";
        return false;
    default:
        error = refused + "is " + KindName(kind) + ", not a folder or a zip archive";
        return false;
    }
    if (PHYSFS_mount(dirOrZip.c_str(), nullptr, 0) == 0) {
        error = "cannot mount \"" + dirOrZip + "\" over the pack: " + LastError();
        return false;
    }
    g_overlayMounted = true;
    return true;
}

bool OverlayMounted() {
    return g_overlayMounted;
}

bool StoreFromOverlay(const std::string& path) {
    std::string_view p;
    if (!g_overlayMounted || !ToStorePath(path, p) || p.empty()) return false;
    const char* from = PHYSFS_getRealDir(std::string(p).c_str());
    return from != nullptr && std::string_view(from) != kPackMountName;
}

bool StoreExists(const std::string& path) {
    std::string_view p;
    if (!PHYSFS_isInit() || !ToStorePath(path, p) || p.empty()) return false;
    return PHYSFS_exists(std::string(p).c_str()) != 0;
}

bool StoreRead(const std::string& path, std::string& bytes, std::string* why) {
    bytes.clear();
    std::string ignored;
    std::string& reason = why ? *why : ignored;
    reason.clear();
    std::string_view p;
    if (!PHYSFS_isInit() || !ToStorePath(path, p) || p.empty()) return false;
    const std::string name(p);
    PHYSFS_Stat stat;
    if (PHYSFS_stat(name.c_str(), &stat) == 0) return false;
    if (stat.filetype != PHYSFS_FILETYPE_REGULAR) {
        reason = stat.filetype == PHYSFS_FILETYPE_DIRECTORY ? "is a folder, not a regular file"
                                                            : "is not a regular file";
        return false;
    }
    PHYSFS_File* file = PHYSFS_openRead(name.c_str());
    if (file == nullptr) {
        reason = std::string("cannot be read (") + LastError() + ")";
        return false;
    }
    bool ok = true;
    // The length an archive's header claims is checked before the buffer
    // is made, so a damaged or hostile header cannot make it huge.
    const PHYSFS_sint64 length = PHYSFS_fileLength(file);
    if (length > static_cast<PHYSFS_sint64>(kMaxResourceBytes)) {
        reason = "is larger than " + std::to_string(kMaxResourceBytes >> 20) + " MB";
        ok = false;
    } else if (length >= 0) {
        bytes.resize(static_cast<std::size_t>(length));
        ok = PHYSFS_readBytes(file, bytes.data(), bytes.size()) == length;
    } else {
        // Length unknown (a compressed stream that does not say): read in
        // chunks, up to the same bound.
        char chunk[64 * 1024];
        PHYSFS_sint64 got;
        while ((got = PHYSFS_readBytes(file, chunk, sizeof chunk)) > 0) {
            if (bytes.size() + static_cast<std::size_t>(got) > kMaxResourceBytes) {
                reason = "is larger than " + std::to_string(kMaxResourceBytes >> 20) + " MB";
                got = -1;
                break;
            }
            bytes.append(chunk, static_cast<std::size_t>(got));
        }
        ok = got == 0;
    }
    PHYSFS_close(file);
    if (!ok && reason.empty()) reason = "cannot be read";
    if (!ok) bytes.clear();
    return ok;
}

bool StoreView(const std::string& path, std::string_view& bytes) {
    bytes = {};
    // With an overlay mounted any file may be replaced: all are read.
    std::string_view p;
    if (!g_packMounted || g_overlayMounted || !ToStorePath(path, p) || p.empty()) return false;
    const auto& entries = StoredEntries();
    const auto it = entries.find(p);
    if (it == entries.end()) return false;
    bytes = it->second;
    return true;
}

std::vector<std::string> StoreList(const std::string& folder) {
    std::vector<std::string> names;
    std::string_view p;
    if (!PHYSFS_isInit() || !ToStorePath(folder, p)) return names;
    const std::string name(p);
    PHYSFS_Stat stat;
    if (!p.empty() &&
        (PHYSFS_stat(name.c_str(), &stat) == 0 || stat.filetype != PHYSFS_FILETYPE_DIRECTORY))
        return names;
    char** list = PHYSFS_enumerateFiles(name.c_str());
    if (list == nullptr) return names;
    for (char** entry = list; *entry != nullptr; ++entry) names.emplace_back(*entry);
    PHYSFS_freeList(list);
    std::sort(names.begin(), names.end());
    return names;
}

void StoreShutdown() {
    g_overlayMounted = false;
    g_packMounted = false;
    if (PHYSFS_isInit()) PHYSFS_deinit();
}

} // namespace platform
