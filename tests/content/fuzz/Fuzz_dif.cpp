// libFuzzer target: the page readers take any bytes (the game's reader
// refusing what is no page, with a reason), and the exact form writes them
// back unchanged.
#include "DifFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string problem;
    auto page = ReadDifBytes(bytes, &problem);
    // Bytes that are no page are refused, always with a reason.
    if (!page && problem.empty()) std::abort();
    std::string written;
    if (page) WriteDifBytes(*page, written);
    TDifDocument doc;
    ReadDifDocument(bytes, doc);
    std::string again;
    if (WriteDifDocument(doc, again) != 0 || again != bytes) std::abort();
    return 0;
}
