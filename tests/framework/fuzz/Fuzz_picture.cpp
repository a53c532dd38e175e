// libFuzzer target: picture headers and pictures. Any bytes are read
// without a crash; a picture that decodes has the size its header gives.
#include "platform/ImageCodec.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    platform::PictureInfo info;
    const bool header = platform::ReadPictureHeader(bytes, info);
    // Decoding is tried for small pictures only, so each run stays short.
    if (!header || static_cast<long long>(info.width) * info.height > (1 << 16)) return 0;
    std::vector<unsigned char> rgba;
    int width = 0, height = 0;
    if (platform::DecodePicture(bytes, rgba, width, height)) {
        if (width != info.width || height != info.height ||
            rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
            std::abort();
    } else if (!rgba.empty() || width != 0 || height != 0) {
        std::abort();
    }
    return 0;
}
