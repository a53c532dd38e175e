#pragma once

#include <string>
#include <string_view>
#include <vector>

// The read-only resource store: the content pack embedded in the program,
// with folders or archives the player names mounted over it. Paths are the
// pack's own ("Data/graphics/x.png"), case-sensitive, with or without the
// "incbin::" prefix. A path with a ".." or "." component, a leading slash or
// any backslash is refused, so no name taken from content or a save can
// reach outside the store.
namespace platform {

// Starts the store; argv0 is the program's first argument. Safe to call
// again while running.
bool StoreInit(const char* argv0);
// Mounts the archive linked into the program, behind every overlay. False
// when the program was linked without one (unit tests) or it cannot be read.
bool MountEmbeddedPack();
// The bytes of the pack inside the program; empty when it has none.
std::string_view EmbeddedPack();
// Mounts a host folder or zip archive over everything mounted so far, so its
// files replace those of the pack. On failure, error says which path and why.
bool MountOverlay(const std::string& dirOrZip, std::string& error);
// True once a folder or archive has been mounted over the pack (until the
// store stops): the player's own content is in use.
bool OverlayMounted();
// True when the file at path comes from a folder or archive mounted over
// the pack (the player's own content), not from the pack itself.
bool StoreFromOverlay(const std::string& path);
// True when the path names a file or folder in the store.
bool StoreExists(const std::string& path);
// No resource of the store is larger: a file that is, or that an archive's
// header claims to be, is refused before any memory is taken for it.
constexpr unsigned long long kMaxResourceBytes = 256ull << 20;
// Reads a whole file of the store; false for a refused, missing or unreadable
// path, or one larger than kMaxResourceBytes (bytes is then empty). For a
// file that is there but is refused, why (when given) says why, in words
// that follow "it": "is not a regular file", "is larger than 256 MB".
bool StoreRead(const std::string& path, std::string& bytes, std::string* why = nullptr);
// The bytes of a file kept uncompressed in the embedded pack, without a
// copy: a view of the program's own image, valid while it runs. False (and
// no bytes) for any other file, or when a mounted overlay replaces it; such
// files are read with StoreRead.
bool StoreView(const std::string& path, std::string_view& bytes);
// Names (not paths) of the entries of a store folder, sorted by byte order;
// empty for a refused or missing folder. "" lists the root.
std::vector<std::string> StoreList(const std::string& folder);
// Unmounts everything and stops the store.
void StoreShutdown();

} // namespace platform
