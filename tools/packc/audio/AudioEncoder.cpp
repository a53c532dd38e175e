/*
 * Turns interleaved float samples into whole sound files held in a std::string: either a 16-bit
 * PCM WAV built by hand, or an Ogg Vorbis stream built with libvorbis and libogg. Wav writes the
 * fixed 44-byte header and then one little-endian 16-bit value per sample. OggVorbis sets up the
 * encoder and writes the three Vorbis header packets on pages of their own. It then feeds the
 * samples in chunks, drains finished blocks into packets and pages, and appends each page as it is
 * produced.
 */
#include "AudioEncoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>

namespace {

// Writes the low `bytes` bytes of value, least significant first: 0x12345678 with 4 gives 78 56 34
// 12.
void PutLE(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// An Ogg page is held as two buffers, and its file bytes are its header followed by its body.
void AppendPage(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

} // namespace

std::string AudioEncoder::Wav(const std::vector<float>& samples, int channels, int rate) {
    // Counts every interleaved sample, not frames, at two bytes each: 1000 stereo frames are 2000
    // samples and 4000 bytes.
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out the first 8 bytes, which leaves 36 bytes of header plus the data.
    PutLE(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLE(out, 16, 4);
    PutLE(out, 1, 2);
    PutLE(out, static_cast<uint32_t>(channels), 2);
    PutLE(out, static_cast<uint32_t>(rate), 4);
    // Byte rate, then block align, for 16-bit samples: mono at 44100 gives 88200 bytes per second
    // and 2 bytes per frame.
    PutLE(out, static_cast<uint32_t>(rate * channels * 2), 4);
    PutLE(out, static_cast<uint32_t>(channels * 2), 2);
    PutLE(out, 16, 2);
    out += "data";
    PutLE(out, dataBytes, 4);
    for (float s : samples) {
        // Samples are clipped, scaled by 32767 and rounded, so -1 and 1 become -32767 and 32767.
        // The int16 to uint16 cast keeps the two's-complement bits that PutLE writes.
        const auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        PutLE(out, static_cast<uint16_t>(v), 2);
    }
    return out;
}

std::string AudioEncoder::OggVorbis(const std::vector<float>& samples, int channels, int rate,
                                    float quality, int serial) {
    vorbis_info info;
    vorbis_info_init(&info);
    // A nonzero result means libvorbisenc rejects this channel count, rate and quality; only info
    // has been set up, so only it is cleared before returning empty.
    if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
        vorbis_info_clear(&info);
        return {};
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    std::string out;
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // The headers stand on pages of their own, as decoders expect.
    while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);

    // A trailing partial frame is dropped. start never passes frames, so frames - start cannot
    // wrap.
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    const size_t chunk = 1024;
    bool ended = false;
    for (size_t start = 0; !ended;) {
        // Whole 1024-frame chunks go in first, then the remainder, then one pass with zero: 2500
        // frames go in as 1024, 1024, 452 and 0.
        const size_t count = std::min(chunk, frames - start);
        if (count == 0) {
            // Zero frames mark the end of the stream.
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (size_t i = 0; i < count; ++i) {
                for (int c = 0; c < channels; ++c) {
                    buffer[c][i] = std::clamp(samples[(start + i) * channels + c], -1.0f, 1.0f);
                }
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            start += count;
        }
        // Each finished block is analysed and passed through the bitrate manager, and every packet
        // it releases goes into the stream. Pages come out as soon as libogg fills one, and the
        // page carrying end-of-stream ends the loop.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    AppendPage(out, page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        // Reached only on the zero-frame pass when pageout gave no end-of-stream page; the rest is
        // flushed and the loop stops.
        if (count == 0 && !ended) {
            // Whatever the stream still holds closes it.
            while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);
            ended = true;
        }
    }

    // Torn down in the reverse order of setup.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}
