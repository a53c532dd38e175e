#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Reads little-endian numbers and counted strings from a byte string the way
// the game's streams do: past the end every byte reads as zero, so numbers
// come out 0 and counted strings empty, and nothing is ever read out of
// bounds. Overrun() tells whether any read reached past the end, which the
// exact (decompiling) readers use to stop before an incomplete record.
class TByteReader {
public:
    explicit TByteReader(std::string_view bytes) : bytes_(bytes) {}

    uint8_t ReadByte();
    uint16_t ReadShort();
    int32_t ReadInt();
    float ReadFloat();
    // A uint16 length L and then L Latin-1 bytes; when fewer than L bytes
    // remain, the string holds what is there.
    std::string ReadString();

    std::size_t Pos() const { return pos_; }
    std::size_t Size() const { return bytes_.size(); }
    bool Eof() const { return pos_ >= bytes_.size(); }
    bool Overrun() const { return overrun_; }
    // Moves back to an earlier position and forgets any overrun after it.
    void Rewind(std::size_t pos);
    // The bytes from the current position to the end.
    std::string Rest() const;

private:
    // Copies n bytes into out, zero-filling past the end.
    void ReadRaw(uint8_t* out, std::size_t n);

    std::string_view bytes_;
    std::size_t pos_ = 0;
    bool overrun_ = false;
};
