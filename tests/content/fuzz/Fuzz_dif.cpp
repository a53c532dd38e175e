// libFuzzer target: the page readers take any bytes, and the exact form
// writes them back unchanged.
#include "DifFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    auto page = ReadDifBytes(bytes);
    std::string written;
    WriteDifBytes(*page, written);
    TDifDocument doc;
    ReadDifDocument(bytes, doc);
    std::string again;
    if (WriteDifDocument(doc, again) != 0 || again != bytes) std::abort();
    return 0;
}
