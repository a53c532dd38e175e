/*
 * Implements TByteWriter's little-endian appends. A string too long for its uint16 length sets
 * failed_ and writes a zero length in its place, so the bytes still parse.
 */
#include "ByteWriter.h"

#include <cstring>

void TByteWriter::WriteShort(uint16_t v) {
    bytes_.push_back(static_cast<char>(v & 0xFF));
    bytes_.push_back(static_cast<char>(v >> 8));
}

void TByteWriter::WriteInt(int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    // Lowest byte first: 0x12345678 appends 78 56 34 12.
    for (int shift = 0; shift < 32; shift += 8)
        bytes_.push_back(static_cast<char>((u >> shift) & 0xFF));
}

void TByteWriter::WriteFloat(float v) {
    uint32_t u;
    std::memcpy(&u, &v, sizeof u);
    WriteInt(static_cast<int32_t>(u));
}

void TByteWriter::WriteString(const std::string& s) {
    if (s.size() > 0xFFFF) {
        failed_ = true;
        WriteShort(0);
        return;
    }
    WriteShort(static_cast<uint16_t>(s.size()));
    bytes_ += s;
}
