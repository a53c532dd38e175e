// libFuzzer target: zip archives given with --data. Any bytes are checked
// without a crash, and a refusal always says why. An archive the check
// accepts is mounted by the store, and the tree of files and folders the
// store then holds keeps to the limits the check held the table of contents
// to: the check and the store read the same table.
#include "platform/ArchiveCheck.h"
#include "platform/Store.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

struct Tree {
    uint64_t entries = 0;
    std::size_t deepest = 0;
    std::size_t longest = 0;
};

void Walk(const std::string& folder, std::size_t depth, Tree& tree) {
    for (const std::string& name : platform::StoreList(folder)) {
        // An empty part ("a//b") lists as an empty name, which would name the
        // same folder again.
        if (name.empty()) continue;
        const std::string path = folder.empty() ? name : folder + "/" + name;
        ++tree.entries;
        tree.deepest = std::max(tree.deepest, depth);
        tree.longest = std::max(tree.longest, path.size());
        // The limits bound the walk: past them the check has already failed.
        if (tree.entries > 2 * platform::ArchiveLimits{}.maxEntries) return;
        if (!platform::StoreList(path).empty()) Walk(path, depth + 1, tree);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const platform::ArchiveReader read = [&bytes](uint64_t at, std::size_t n, std::string& out) {
        if (at > bytes.size()) return false;
        out = bytes.substr(static_cast<std::size_t>(at), n);
        return true;
    };
    const platform::ArchiveLimits limits;
    std::string why;
    const bool accepted = platform::CheckZipArchive(bytes.size(), read, limits, why);
    if (accepted != why.empty()) std::abort();
    if (!accepted) return 0;

    static const std::string path = "/tmp/fuzz_zip." + std::to_string(::getpid()) + ".zip";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    if (!platform::StoreInit("fuzz_zip")) std::abort();
    std::string error;
    if (platform::MountOverlay(path, error)) {
        Tree tree;
        Walk("", 0, tree);
        // Names the store refuses to list into (a "." or ".." part, an
        // empty one) are left out, so the tree seen may be smaller than the
        // store's, never larger.
        if (tree.entries > limits.maxEntries || tree.deepest > limits.maxDepth ||
            tree.longest > limits.maxPathBytes)
            std::abort();
    }
    platform::StoreShutdown();
    ::unlink(path.c_str());
    return 0;
}
