// libFuzzer target: the task file readers take any bytes, and the exact
// form writes them back unchanged.
#include "TaskFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    TTSK_File loader;
    TTaskMap map;
    loader.ReadTskBytes(bytes, map);
    std::string written;
    WriteTskBytes(map, written);
    TTskDocument doc;
    ReadTskDocument(bytes, doc);
    std::string again;
    if (WriteTskDocument(doc, again) != 0 || again != bytes) std::abort();
    return 0;
}
