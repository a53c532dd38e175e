/*
 * Implements TByteReader's reads over a borrowed byte view. Each fixed-size read goes through
 * ReadRaw, which copies what remains, zero-fills the rest and sets the overrun flag. ReadString
 * clamps its counted length the same way. Only Rewind clears the flag.
 */
#include "ByteReader.h"

#include <algorithm>
#include <cstring>

void TByteReader::ReadRaw(uint8_t* out, std::size_t n) {
    const std::size_t left = pos_ < bytes_.size() ? bytes_.size() - pos_ : 0;
    const std::size_t have = std::min(n, left);
    if (have > 0) std::memcpy(out, bytes_.data() + pos_, have);
    if (have < n) {
        std::memset(out + have, 0, n - have);
        overrun_ = true;
    }
    // pos_ advances only by the bytes actually read, so it never passes the end.
    pos_ += have;
}

uint8_t TByteReader::ReadByte() {
    uint8_t b = 0;
    ReadRaw(&b, 1);
    return b;
}

uint16_t TByteReader::ReadShort() {
    uint8_t b[2];
    ReadRaw(b, 2);
    // Little-endian: the bytes 0x34, 0x12 read as 0x1234.
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

int32_t TByteReader::ReadInt() {
    uint8_t b[4];
    ReadRaw(b, 4);
    const uint32_t u = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                       (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
    return static_cast<int32_t>(u);
}

float TByteReader::ReadFloat() {
    // The four bytes are taken as the float's bit pattern through memcpy, not converted as a
    // number.
    const uint32_t u = static_cast<uint32_t>(ReadInt());
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

std::string TByteReader::ReadString() {
    const std::size_t length = ReadShort();
    const std::size_t left = pos_ < bytes_.size() ? bytes_.size() - pos_ : 0;
    const std::size_t have = std::min(length, left);
    std::string s(bytes_.substr(std::min(pos_, bytes_.size()), have));
    if (have < length) overrun_ = true;
    pos_ += have;
    return s;
}

void TByteReader::Rewind(std::size_t pos) {
    pos_ = std::min(pos, bytes_.size());
    overrun_ = false;
}

std::string TByteReader::Rest() const {
    return pos_ < bytes_.size() ? std::string(bytes_.substr(pos_)) : std::string();
}
