#pragma once

#include <cstdint>
#include <string>
#include <utility>

// Appends little-endian numbers and counted strings to a byte string, the
// counterpart of TByteReader. A string longer than a uint16 length can say
// is not cut short silently: it marks the writer failed, and the file
// writers refuse to produce such a file.
class TByteWriter {
public:
    void WriteByte(uint8_t v) { bytes_.push_back(static_cast<char>(v)); }
    void WriteShort(uint16_t v);
    void WriteInt(int32_t v);
    void WriteFloat(float v);
    void WriteString(const std::string& s);
    // Raw bytes, as kept from the end of a file.
    void WriteRaw(const std::string& raw) { bytes_ += raw; }

    bool Failed() const { return failed_; }
    const std::string& Bytes() const { return bytes_; }
    std::string Take() { return std::move(bytes_); }

private:
    std::string bytes_;
    bool failed_ = false;
};

// Biased integers wrap as unsigned arithmetic: a stored value near the
// limits of its width must never overflow as a signed number.
inline int32_t AddBias(int32_t value, int32_t bias) {
    return static_cast<int32_t>(static_cast<uint32_t>(value) + static_cast<uint32_t>(bias));
}
inline int32_t RemoveBias(int32_t stored, int32_t bias) {
    return static_cast<int32_t>(static_cast<uint32_t>(stored) - static_cast<uint32_t>(bias));
}
inline uint16_t AddBias16(uint16_t value, uint16_t bias) {
    return static_cast<uint16_t>(value + bias);
}
inline uint16_t RemoveBias16(uint16_t stored, uint16_t bias) {
    return static_cast<uint16_t>(stored - bias);
}
