/*
 * Builds test inputs in memory, sine tones as float samples and WAV byte strings made from them,
 * and supplies a self-removing temporary folder, whole-file reading and the built pack's path.
 * AudioGameTest resets the framework and sound banks and opens the OpenAL output before each test,
 * then resets the banks and kills the game after it.
 */
#include "AudioTestSupport.h"

#include "Game.h"
#include "SoundBank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <numbers>
#include <sstream>

namespace audiotest {

namespace {

// Appends the low `bytes` bytes of value, least significant first, as WAV header fields require.
void PutLE(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

} // namespace

std::vector<float> Tone(double hz, double seconds, int rate, float gain) {
    // The sample count truncates seconds times rate.
    std::vector<float> s(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i) {
        s[i] = gain * static_cast<float>(
                          std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate));
    }
    return s;
}

std::string WavBytes(const std::vector<float>& samples, int channels, int rate, int bits,
                     int format) {
    const int bytesPer = bits / 8;
    const auto dataBytes = static_cast<uint32_t>(samples.size() * static_cast<size_t>(bytesPer));
    std::string out = "RIFF";
    // The RIFF size counts everything after its own 8-byte header: 36 header bytes plus the data.
    PutLE(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLE(out, 16, 4);
    PutLE(out, static_cast<uint32_t>(format), 2);
    PutLE(out, static_cast<uint32_t>(channels), 2);
    PutLE(out, static_cast<uint32_t>(rate), 4);
    // Byte rate and block align follow from the other fields; mono 16-bit at 8000 Hz gives 16000
    // and 2.
    PutLE(out, static_cast<uint32_t>(rate * channels * bytesPer), 4);
    PutLE(out, static_cast<uint32_t>(channels * bytesPer), 2);
    PutLE(out, static_cast<uint32_t>(bits), 2);
    out += "data";
    PutLE(out, dataBytes, 4);
    for (float s : samples) {
        if (format == 3) {
            uint32_t raw;
            // Float format copies the IEEE bits of each sample into four bytes.
            std::memcpy(&raw, &s, 4);
            PutLE(out, raw, 4);
        } else if (bits == 8) {
            // 8-bit WAV is unsigned: samples are scaled to ±127 and offset by 128, so silence is
            // 128.
            out.push_back(static_cast<char>(static_cast<int>(std::lround(s * 127.0f)) + 128));
        } else {
            // Scales to the full 32-bit range, then keeps the top `bits` bits. For example, 0.5
            // becomes 1073741824, and shifting it right by 16 gives 16384 for 16-bit; negatives
            // keep their two's-complement pattern.
            const auto v = static_cast<int32_t>(std::lround(static_cast<double>(s) * 2147483647.0));
            PutLE(out, static_cast<uint32_t>(v) >> (32 - bits), bytesPer);
        }
    }
    return out;
}

TempDir::TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "pelmora-audio-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place and creates the folder; if it fails, the whole test run
    // aborts.
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

const std::filesystem::path& BuiltPack() {
    // PACK_BUILD_DIR is fixed at compile time.
    static const std::filesystem::path pack = PACK_BUILD_DIR;
    return pack;
}

platform::SoundSample ToneSample(bool looped, double seconds) {
    // A 440 Hz mono 16-bit tone at 8000 Hz and half gain; looped sets kSampleLoop.
    return platform::MakeSample(WavBytes(Tone(440, seconds, 8000), 1, 8000, 16),
                                looped ? platform::kSampleLoop : 0);
}

void AudioGameTest::SetUp() {
    ResetFramework();
    ResetSoundBanks();
    Game->FixedRateLogic.Create();
    // Settings go to this test's own settings_ folder, so tests do not share an ini file.
    Game->SubPath = settings_.Path().string() + "/";
    Game->Ini.FileName = Game->SubPath + "pelmora";
    Game->ChangeSoundDriver("OpenAL Generic Software", 0);
    // Later tests need an open output, so the fixture stops here if the named driver was not
    // taken.
    ASSERT_EQ(Game->SoundDriver, "OpenAL Generic Software") << "the null output should open";
}

void AudioGameTest::TearDown() {
    // Banks are reset before the game is killed.
    ResetSoundBanks();
    Game->Kill();
}

} // namespace audiotest
