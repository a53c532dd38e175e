// The framework entry points the content loaders call, for the fuzz
// targets: they exercise the readers on bytes only, so they link the content
// sources alone instead of the whole framework.
#include "ErrorReport.h"
#include "Loaders.h"
#include "platform/Store.h"

#include <cstdlib>
#include <string>
#include <vector>

void ShowError(const std::string&, int) {
    std::abort();
}

void NoteResource(const std::string&) {}

namespace platform {
bool StoreRead(const std::string&, std::string& bytes, std::string*) {
    bytes.clear();
    return false;
}
std::vector<std::string> StoreList(const std::string&) {
    return {};
}
} // namespace platform
