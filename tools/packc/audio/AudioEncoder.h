#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes sound as file bytes: 16-bit PCM WAV, or Ogg Vorbis through
// libvorbisenc. Samples are floats in [-1, 1], interleaved; values outside
// are clipped. The same samples, quality and serial give the same bytes.
class AudioEncoder {
public:
    static std::string Wav(const std::vector<float>& samples, int channels, int rate);
    // quality is libvorbisenc's VBR quality (-0.1 .. 1); serial names the Ogg
    // stream. Empty on an encoder failure.
    static std::string OggVorbis(const std::vector<float>& samples, int channels, int rate,
                                 float quality, int serial);
};
