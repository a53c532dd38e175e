/*
 * Tests the sample decoders on WAV and Ogg Vorbis bytes built in memory. It checks that good files
 * give the right channel count, rate, frame count and a 0.5 peak, and that damaged or unsupported
 * bytes are refused with nothing decoded. OggTone repeats a mono tone on each channel and encodes
 * it. The last test builds samples with no output open, then opens one, showing that samples and
 * channel settings do not depend on the output.
 */
#include "AudioEncoder.h"
#include "AudioTestSupport.h"
#include "platform/Audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

std::string OggTone(int channels, double seconds) {
    std::vector<float> mono = audiotest::Tone(440, seconds, 22050);
    std::vector<float> interleaved;
    for (float s : mono) {
        // Each mono sample is repeated once per channel, so the interleaved frames match the mono
        // length.
        for (int c = 0; c < channels; ++c) interleaved.push_back(s);
    }
    return AudioEncoder::OggVorbis(interleaved, channels, 22050, 0.2f, 7);
}

TEST(SoundDecoders, GoodBytesDecodeToTheirFramesAndLayout) {
    struct Case {
        const char* what;
        std::string bytes;
        int channels, rate;
        size_t frames;
        bool exactFrames;
    };
    const std::vector<float> tone = audiotest::Tone(440, 0.25, 8000);
    const Case cases[] = {
        {"wav 8-bit", audiotest::WavBytes(tone, 1, 8000, 8), 1, 8000, tone.size(), true},
        {"wav 16-bit", audiotest::WavBytes(tone, 1, 8000, 16), 1, 8000, tone.size(), true},
        {"wav 24-bit", audiotest::WavBytes(tone, 1, 8000, 24), 1, 8000, tone.size(), true},
        {"wav 16-bit stereo", audiotest::WavBytes(tone, 2, 8000, 16), 2, 8000, tone.size() / 2,
         true},
        {"wav float", audiotest::WavBytes(tone, 1, 8000, 32, 3), 1, 8000, tone.size(), true},
        {"ogg mono", OggTone(1, 0.5), 1, 22050, 11025, false},
        {"ogg stereo", OggTone(2, 0.5), 2, 22050, 11025, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::PcmSound pcm;
        ASSERT_TRUE(platform::DecodeSound(c.bytes, pcm));
        EXPECT_EQ(pcm.channels, c.channels);
        EXPECT_EQ(pcm.rate, c.rate);
        if (c.exactFrames) {
            EXPECT_EQ(pcm.Frames(), c.frames);
        } else {
            EXPECT_NEAR(static_cast<double>(pcm.Frames()), static_cast<double>(c.frames), 64.0);
        }
        // The tone survives: its peak is near the 0.5 it was made with.
        int16_t peak = 0;
        for (int16_t s : pcm.samples)
            peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s)));
        // The peak is read from the decoded 16-bit samples and must stay within 0.06 of 0.5 for
        // every encoding, including 8-bit.
        EXPECT_NEAR(peak / 32768.0, 0.5, 0.06);
    }
}

// Truncated, corrupt and foreign bytes are refused, never half-read.
TEST(SoundDecoders, BadBytesAreRefused) {
    const std::string wav = audiotest::WavBytes(audiotest::Tone(440, 0.1, 8000), 1, 8000, 16);
    const std::string ogg = OggTone(1, 1.0);
    auto flipped = [](std::string b, size_t at) {
        // Up to 16 bytes from at are XORed with 0x5A, stopping at the end of the string.
        for (size_t i = at; i < at + 16 && i < b.size(); ++i) b[i] = static_cast<char>(b[i] ^ 0x5A);
        return b;
    };
    std::string wavThreeChannels =
        audiotest::WavBytes(audiotest::Tone(440, 0.1, 8000), 3, 8000, 16);
    // In the standard WAV layout, 36 bytes are the 12-byte RIFF header plus the 24-byte fmt chunk,
    // so no data chunk follows.
    std::string wavNoData = wav.substr(0, 36);
    std::string wavZeroFrames = audiotest::WavBytes({}, 1, 8000, 16);
    std::string wavBadAlign = wav;
    // Offset 32 is the fmt chunk's block-align field in the standard WAV layout, and 7 does not
    // match mono 16-bit.
    wavBadAlign[32] = 7;
    std::string wavCompressed = wav;
    // Offset 20 is the format tag, and replacing PCM's 1 with 2 marks a compressed format.
    wavCompressed[20] = 2;
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"text", "this is not a sound file at all"},
        {"wav header only", wav.substr(0, 12)},
        {"wav cut in its data", wav.substr(0, wav.size() - 100)},
        {"wav without data chunk", wavNoData},
        {"wav of no frames", wavZeroFrames},
        {"wav of three channels", wavThreeChannels},
        {"wav with a wrong block size", wavBadAlign},
        {"wav compressed", wavCompressed},
        {"ogg signature only", ogg.substr(0, 4)},
        {"ogg cut in its headers", ogg.substr(0, 200)},
        {"ogg cut in the middle", ogg.substr(0, ogg.size() / 2)},
        {"ogg cut one byte short", ogg.substr(0, ogg.size() - 1)},
        {"ogg with a damaged page", flipped(ogg, ogg.size() / 2)},
        {"ogg with damaged headers", flipped(ogg, 60)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::PcmSound pcm;
        EXPECT_FALSE(platform::DecodeSound(c.bytes, pcm));
        // A refused decode must also leave the samples empty, and MakeSample must return null for
        // the same bytes.
        EXPECT_TRUE(pcm.samples.empty());
        EXPECT_FALSE(platform::MakeSample(c.bytes, 0));
    }
}

TEST(SoundDecoders, SamplesKeepTheLoopFlagAndNeedNoOutput) {
    // The output is closed first, so samples and channel settings are made without one.
    platform::CloseAudio();
    const std::string wav = audiotest::WavBytes(audiotest::Tone(440, 0.5, 8000), 1, 8000, 16);
    const auto looped = platform::MakeSample(wav, platform::kSampleLoop);
    const auto once = platform::MakeSample(wav, 0);
    ASSERT_TRUE(looped && once);
    EXPECT_TRUE(looped->Looped());
    EXPECT_FALSE(once->Looped());
    // The 4000 frames at 8000 Hz are 0.5 seconds.
    EXPECT_DOUBLE_EQ(once->Seconds(), 0.5);
    // Without an output nothing plays, but the channel keeps its settings.
    auto channel = platform::AllocChannel();
    channel->Cue(once);
    channel->SetVolume(0.25f);
    channel->Resume();
    // Resume on a closed output does not play, but it keeps the cue and the 0.25 volume.
    EXPECT_FALSE(channel->Playing());
    EXPECT_FLOAT_EQ(channel->Volume(), 0.25f);
    EXPECT_EQ(channel->Cued(), once);
    // Opened later, the output plays what is cued from then on.
    ASSERT_TRUE(platform::OpenAudio("OpenAL Generic Software"));
    // Once the output is open, the channel is cued again and plays.
    channel->Cue(looped);
    channel->Resume();
    EXPECT_TRUE(channel->Playing());
    channel->Stop();
    EXPECT_FALSE(channel->Playing());
}

} // namespace
