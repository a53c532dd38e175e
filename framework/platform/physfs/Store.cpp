#include "platform/Store.h"

#include <physfs.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string_view>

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
    return PHYSFS_init(argv0) != 0;
}

bool MountEmbeddedPack() {
    if (!PHYSFS_isInit()) return false;
    const unsigned char* begin = pelmora_pack_begin;
    const unsigned char* end = pelmora_pack_end;
    if (begin == nullptr || end == nullptr || end <= begin) return false;
    // Appended, so every overlay mounted before or after stays in front.
    // FIXME: PhysicsFS 3.0 leaks the reader of a memory mount (128 bytes, once
    // per run); sanitizer runs suppress it with tests/framework/platform/physfs-lsan.supp.
    return PHYSFS_mountMemory(begin, static_cast<PHYSFS_uint64>(end - begin), nullptr,
                              kPackMountName, nullptr, 1) != 0;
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

bool StoreExists(const std::string& path) {
    std::string_view p;
    if (!PHYSFS_isInit() || !ToStorePath(path, p) || p.empty()) return false;
    return PHYSFS_exists(std::string(p).c_str()) != 0;
}

bool StoreRead(const std::string& path, std::string& bytes) {
    bytes.clear();
    std::string_view p;
    if (!PHYSFS_isInit() || !ToStorePath(path, p) || p.empty()) return false;
    const std::string name(p);
    PHYSFS_Stat stat;
    if (PHYSFS_stat(name.c_str(), &stat) == 0 || stat.filetype != PHYSFS_FILETYPE_REGULAR)
        return false;
    PHYSFS_File* file = PHYSFS_openRead(name.c_str());
    if (file == nullptr) return false;
    bool ok = true;
    // The length an archive's header claims is checked before the buffer
    // is made, so a damaged or hostile header cannot make it huge.
    const PHYSFS_sint64 length = PHYSFS_fileLength(file);
    if (length > static_cast<PHYSFS_sint64>(kMaxResourceBytes)) {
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
                got = -1;
                break;
            }
            bytes.append(chunk, static_cast<std::size_t>(got));
        }
        ok = got == 0;
    }
    PHYSFS_close(file);
    if (!ok) bytes.clear();
    return ok;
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
    if (PHYSFS_isInit()) PHYSFS_deinit();
}

} // namespace platform
