#pragma once

#include "platform/Audio.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// Shared pieces of the audio tests: sound bytes made in memory, and the
// pack's sounds as the build made them.
namespace audiotest {

// A sine tone as float samples of one channel.
std::vector<float> Tone(double hz, double seconds, int rate, float gain = 0.5f);

// Bytes of a WAV file with any header values, for the decoder's edge cases.
// Samples are written as `bits`-bit integers (or 32-bit floats with format 3).
std::string WavBytes(const std::vector<float>& samples, int channels, int rate, int bits,
                     int format = 1);

// The folder that holds Data/{sound,music,speech} as the build made them
// from the pack's recipes (the pack the game embeds), so no test process
// synthesises the audio again.
const std::filesystem::path& BuiltPack();

// A fresh temporary folder, removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Reads a whole file; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

// A sample of a steady tone; looped, it plays until stopped.
platform::SoundSample ToneSample(bool looped, double seconds = 1.0);

// Each test starts from a fresh application object with the output open
// (OpenAL Soft's null output in test runs), empty sound banks and its
// settings file in a folder of its own.
class AudioGameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    TempDir settings_;
};

} // namespace audiotest
