// libFuzzer target: the item file readers take any bytes, and the exact
// form writes them back unchanged.
#include "ItmFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    TITM_FILE loader;
    TItemMap map;
    if (loader.ReadItmBytes(bytes, map) == 0) {
        std::string written;
        WriteItmBytes(map, written);
    }
    TItmDocument doc;
    ReadItmDocument(bytes, doc);
    std::string again;
    if (WriteItmDocument(doc, again) != 0 || again != bytes) std::abort();
    return 0;
}
