/*
 * Decodes Ogg Vorbis or WAV bytes held in memory into a PcmSound of 16-bit samples, or refuses
 * them. DecodeSound picks the decoder from the leading magic bytes. The Ogg path first checks the
 * page structure with OggPagesComplete. It then lets libvorbisfile read the string through the
 * Memory* callbacks, which share one MemoryReader cursor. The WAV path walks the RIFF chunks
 * itself and converts 8, 16, 24 or 32-bit integer or 32-bit float samples to 16 bits. Every
 * failure leaves out as an empty PcmSound.
 */
#include "platform/Audio.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

// Little-endian: byte 0 is the lowest, so bytes 01 02 00 00 give 0x0201, which is 513.
uint32_t ReadLE32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint16_t ReadLE16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// The bytes libvorbisfile reads through its callbacks.
struct MemoryReader {
    // Not owned: it points at the caller's string, which must outlive the OggVorbis_File reading
    // through it.
    const std::string* bytes = nullptr;
    // Read cursor. MemorySeek keeps it within 0..size, so size - pos in MemoryRead cannot wrap.
    size_t pos = 0;
};

// Copies only whole items, as fread does. With size 4 and 6 bytes left, one item is copied, pos
// moves by 4 and 1 is returned. At the end of the string it returns 0.
size_t MemoryRead(void* ptr, size_t size, size_t count, void* source) {
    auto* r = static_cast<MemoryReader*>(source);
    // A zero item size would divide by zero in left / size below.
    if (size == 0) return 0;
    const size_t left = r->bytes->size() - r->pos;
    const size_t items = std::min(count, left / size);
    std::memcpy(ptr, r->bytes->data() + r->pos, items * size);
    r->pos += items * size;
    return items;
}

// SEEK_SET keeps base at 0. A target equal to the size (the end position) is allowed. Anything
// before 0 or past the end returns -1 and leaves pos unchanged.
int MemorySeek(void* source, ogg_int64_t offset, int whence) {
    auto* r = static_cast<MemoryReader*>(source);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(r->pos);
    if (whence == SEEK_END) base = static_cast<ogg_int64_t>(r->bytes->size());
    const ogg_int64_t target = base + offset;
    if (target < 0 || target > static_cast<ogg_int64_t>(r->bytes->size())) return -1;
    r->pos = static_cast<size_t>(target);
    return 0;
}

long MemoryTell(void* source) {
    return static_cast<long>(static_cast<MemoryReader*>(source)->pos);
}

// libvorbisfile reads a stream cut short on a page boundary as a shorter,
// valid one and drops a cut-off last page without a word. So the page
// structure is walked first: the bytes must be whole pages to the last byte,
// and the last page must close the stream.
bool OggPagesComplete(const std::string& bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    size_t pos = 0;
    bool lastEndsStream = false;
    while (pos < size) {
        // Each page starts with the capture pattern and a 27-byte fixed header whose last byte is
        // its count of lacing values. Stray bytes between or after pages fail here.
        if (size - pos < 27 || std::memcmp(data + pos, "OggS", 4) != 0) return false;
        const unsigned headerType = data[pos + 5];
        const size_t segments = data[pos + 26];
        if (size - pos < 27 + segments) return false;
        size_t body = 0;
        // The page body length is the sum of its lacing values, each 0..255.
        for (size_t i = 0; i < segments; ++i) body += data[pos + 27 + i];
        const size_t pageSize = 27 + segments + body;
        if (size - pos < pageSize) return false;
        // Each page overwrites the flag, so only the last page's end-of-stream bit decides the
        // result.
        lastEndsStream = (headerType & 0x04) != 0;
        pos += pageSize;
    }
    // Empty input has no pages and is refused.
    return pos > 0 && lastEndsStream;
}

} // namespace

bool DecodeOggVorbis(const std::string& bytes, PcmSound& out, int maxChannels) {
    // Reset first so that every early return leaves out empty.
    out = PcmSound{};
    if (!OggPagesComplete(bytes)) return false;
    MemoryReader reader{&bytes, 0};
    // There is no close callback: the reader only points into bytes, so there is nothing to close.
    const ov_callbacks callbacks{MemoryRead, MemorySeek, nullptr, MemoryTell};
    OggVorbis_File file;
    if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) < 0) return false;
    const vorbis_info* info = ov_info(&file, -1);
    // Channels must be between 1 and the caller's maxChannels, and the rate must be positive and
    // at most 192000 Hz. A refused layout skips the read loop and ends in false.
    bool ok = info != nullptr && info->channels >= 1 && info->channels <= maxChannels &&
              info->rate > 0 && info->rate <= 192000;
    PcmSound pcm;
    if (ok) {
        pcm.channels = info->channels;
        pcm.rate = static_cast<int>(info->rate);
        const ogg_int64_t total = ov_pcm_total(&file, -1);
        // ov_pcm_total counts frames, so frames times channels values are reserved. A result of
        // zero or below skips the reservation, and decoding still proceeds.
        if (total > 0) pcm.samples.reserve(static_cast<size_t>(total) * pcm.channels);
    }
    char buffer[8192];
    while (ok) {
        int section = 0;
        // The arguments ask for little-endian (0), 16-bit (2), signed (1) values. got is a byte
        // count, and section receives the logical stream the bytes came from.
        const long got = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section);
        // Zero means the end of the stream.
        if (got == 0) break;
        // A hole, a bad link or a damaged packet: the file is corrupt.
        if (got < 0) {
            ok = false;
            break;
        }
        // A chained stream that changes its layout cannot be one sample.
        const vorbis_info* now = ov_info(&file, section);
        if (now == nullptr || now->channels != pcm.channels || now->rate != pcm.rate) {
            ok = false;
            break;
        }
        // Each 16-bit value is two bytes, so 8192 bytes become 4096 values.
        const size_t values = static_cast<size_t>(got) / 2;
        const size_t old = pcm.samples.size();
        pcm.samples.resize(old + values);
        std::memcpy(pcm.samples.data() + old, buffer, values * 2);
    }
    // Runs on every path after a successful open, before any return.
    ov_clear(&file);
    // A stream that decoded no frames is refused like a broken one.
    if (!ok || pcm.Frames() == 0) return false;
    // ov_read ends on whole frames; this keeps that true for the caller.
    pcm.samples.resize(pcm.Frames() * static_cast<size_t>(pcm.channels));
    out = std::move(pcm);
    return true;
}

// Walks the RIFF chunks in order from offset 12. A fmt chunk must come before the data chunk, and
// the first data chunk ends the walk, so chunks after it are never read.
bool DecodeWav(const std::string& bytes, PcmSound& out, int maxChannels) {
    out = PcmSound{};
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        return false;
    }
    bool haveFormat = false;
    unsigned format = 0, channels = 0, bits = 0, blockAlign = 0;
    uint32_t rate = 0;
    size_t pos = 12;
    // Each chunk has an 8-byte header: a four-letter id, then a little-endian 32-bit body size.
    while (pos + 8 <= size) {
        const uint32_t chunkSize = ReadLE32(data + pos + 4);
        const unsigned char* body = data + pos + 8;
        const size_t left = size - pos - 8;
        if (std::memcmp(data + pos, "fmt ", 4) == 0) {
            // The body must hold the 16 bytes read below and must fit within the bytes that
            // remain.
            if (chunkSize < 16 || chunkSize > left) return false;
            format = ReadLE16(body);
            channels = ReadLE16(body + 2);
            rate = ReadLE32(body + 4);
            blockAlign = ReadLE16(body + 12);
            bits = ReadLE16(body + 14);
            // The extensible layout names the real format in its sub-format.
            if (format == 0xFFFE) {
                if (chunkSize < 40) return false;
                // Offset 24 is the start of the sub-format GUID, whose first two bytes carry the
                // plain format code.
                format = ReadLE16(body + 24);
            }
            haveFormat = true;
        } else if (std::memcmp(data + pos, "data", 4) == 0) {
            if (!haveFormat) return false;
            // The data must be all there: a cut file is refused, not shortened.
            if (chunkSize > left) return false;
            // In the WAV standard, format 1 is integer PCM and format 3 is IEEE float.
            const bool pcmInt =
                format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            const bool pcmFloat = format == 3 && bits == 32;
            if (!(pcmInt || pcmFloat) || channels < 1 ||
                channels > static_cast<unsigned>(maxChannels) || rate == 0 || rate > 192000 ||
                blockAlign != channels * (bits / 8)) {
                return false;
            }
            const size_t bytesPer = bits / 8;
            // A partial last frame is dropped: a 10-byte chunk with blockAlign 4 gives 2 frames.
            // Since frames*blockAlign <= chunkSize <= left, every read below stays inside bytes.
            const size_t frames = chunkSize / blockAlign;
            if (frames == 0) return false;
            PcmSound pcm;
            pcm.channels = static_cast<int>(channels);
            pcm.rate = static_cast<int>(rate);
            pcm.samples.resize(frames * channels);
            for (size_t i = 0; i < pcm.samples.size(); ++i) {
                const unsigned char* p = body + i * bytesPer;
                int32_t v = 0;
                if (pcmFloat) {
                    float f;
                    std::memcpy(&f, p, 4);
                    // NaN becomes silence before the clamp. After it, 1.0 maps to 32767 and -1.0
                    // to -32767.
                    if (std::isnan(f)) f = 0.0f;
                    f = std::clamp(f, -1.0f, 1.0f);
                    v = static_cast<int32_t>(f * 32767.0f);
                } else if (bits == 8) {
                    // 8-bit WAV is unsigned and centred on 128: 0 gives -32768, 128 gives 0 and
                    // 255 gives 32512.
                    v = (static_cast<int32_t>(p[0]) - 128) << 8;
                } else if (bits == 16) {
                    v = static_cast<int16_t>(ReadLE16(p));
                } else if (bits == 24) {
                    // The three bytes fill the top of a 32-bit word, so the sample's sign bit
                    // lands on bit 31. The shift by 16 then keeps the top 16 bits with their sign
                    // and drops the lowest 8.
                    v = static_cast<int32_t>((static_cast<uint32_t>(p[0]) << 8) |
                                             (static_cast<uint32_t>(p[1]) << 16) |
                                             (static_cast<uint32_t>(p[2]) << 24)) >>
                        16;
                } else {
                    // A 32-bit integer sample keeps only its upper 16 bits.
                    v = static_cast<int32_t>(ReadLE32(p)) >> 16;
                }
                pcm.samples[i] = static_cast<int16_t>(v);
            }
            out = std::move(pcm);
            return true;
        }
        // Chunks are padded to an even length.
        const size_t advance = 8 + static_cast<size_t>(chunkSize) + (chunkSize & 1);
        // A chunk claiming more than what remains ends the parse with failure rather than moving
        // pos past size.
        if (advance > size - pos) return false;
        pos += advance;
    }
    // The bytes ran out without a data chunk.
    return false;
}

// Chooses only by the first bytes. Ogg needs 4 bytes, while RIFF needs the 12-byte header, which
// DecodeWav checks again together with its WAVE tag.
bool DecodeSound(const std::string& bytes, PcmSound& out, int maxChannels) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        return DecodeOggVorbis(bytes, out, maxChannels);
    }
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0) {
        return DecodeWav(bytes, out, maxChannels);
    }
    out = PcmSound{};
    return false;
}

} // namespace platform
