// libFuzzer target: recordings, which players attach to bug reports. Any
// bytes are read or refused with a reason, without a crash and within the
// memory a long session's recording takes; escaped bytes come back whole.
#include "Recording.h"
#include "Replay.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    TReplay replay;
    std::string error;
    if (!replay.Parse(bytes, "fuzz", error) && error.empty()) std::abort();
    // A recording's own line text, parsed after a valid header.
    TReplay again;
    again.Parse("# Pelmora recording\nrecording 1\nframe-ms 5\nstart\n" + bytes, "fuzz", error);

    std::string back;
    if (!UnescapeBytes(EscapeBytes(bytes), back) || back != bytes) std::abort();
    return 0;
}
