/*
 * Checks the built audio pack. Every sound the game names must exist under the built pack's Data
 * folder, decode, carry the container signature its extension implies and be audible. Each music
 * track must change in loudness and pitch, a fresh build from the recipe source must give
 * identical bytes, and bad entries in effects.yaml must give errors that name file, line and
 * field. Rms and Crossings are the two signal measures the checks rely on, each taken over the
 * half-open sample range [from, to).
 */
#include "AudioBuilder.h"
#include "AudioTestSupport.h"
#include "SoundBank.h"
#include "platform/Audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Every sound file the game asks for by name, with the extension it names.
std::vector<std::string> RequiredFiles() {
    // Paths are relative to the pack's Data folder; the extension decides which container
    // signature the first test demands.
    std::vector<std::string> files = {"sound/bell_positive_25.wav",
                                      "sound/buttonclick.wav",
                                      "sound/buttonMO.wav",
                                      "sound/coins_falling_01.wav",
                                      "sound/message_10.wav",
                                      "sound/message_28.wav",
                                      "sound/message_36.wav",
                                      "sound/wood_meter_01.wav",
                                      "sound/wood_meter_02.wav",
                                      "sound/wood_negative.wav",
                                      "sound/wood_negative_04.wav",
                                      "sound/wood_positive.wav",
                                      "sound/wood_positive_60.wav",
                                      "sound/wood_positive_timer.wav",
                                      "sound/Win.ogg",
                                      "sound/phone_ring.ogg",
                                      "sound/slider01.ogg",
                                      "music/Title01.ogg",
                                      "music/apartment.ogg",
                                      "music/DAYBREAK.ogg",
                                      "music/DANCE-RADIO-HIT.ogg",
                                      "music/GETTING_BUSY.ogg",
                                      "music/INTIMATE-WALK.ogg",
                                      "music/LIBRARY.ogg",
                                      "music/MUSEUM.ogg",
                                      "music/OUTSIDE_DAY.ogg",
                                      "music/OUTSIDE_NIGHT.ogg",
                                      "music/PARK.ogg"};
    // Speech entries come from SpeechLineNames, one speech/<stem>.ogg per stem, so the list grows
    // with that table.
    for (const char* stem : SpeechLineNames()) {
        files.push_back(std::string("speech/") + stem + ".ogg");
    }
    return files;
}

// Root mean square scaled by 32768, so a full-scale int16 signal reads about 1.0 and a constant
// ±16384 reads 0.5; an empty range gives 0 instead of dividing by zero.
double Rms(const std::vector<int16_t>& s, size_t from, size_t to) {
    double sum = 0;
    // Squares accumulate in a double, so long ranges neither wrap nor lose the small samples.
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) / 32768.0 : 0.0;
}

// Zero crossings per second over a stretch: a rough pitch reading.
double Crossings(const std::vector<int16_t>& s, size_t from, size_t to, int rate) {
    int n = 0;
    // A sign change between neighbours counts once, and zero counts as non-negative. A sine
    // crosses twice per cycle, so a 440 Hz tone reads about 880 per second.
    for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    // Normalising by the range length and the rate makes windows of any size comparable.
    return static_cast<double>(n) * rate / static_cast<double>(to - from);
}

TEST(AudioPack, EveryNamedSoundIsBuiltAndDecodes) {
    const fs::path data = audiotest::BuiltPack() / "Data";
    size_t total = 0;
    for (const std::string& file : RequiredFiles()) {
        // Failures inside the loop are labelled with the file being checked.
        SCOPED_TRACE(file);
        const std::string bytes = audiotest::ReadFile(data / file);
        // An empty read means the file is missing or unreadable, and ASSERT ends the whole test at
        // the first such file.
        ASSERT_FALSE(bytes.empty());
        total += bytes.size();
        platform::PcmSound pcm;
        ASSERT_TRUE(platform::DecodeSound(bytes, pcm));
        // The extension tells the format, as the game's loaders expect.
        EXPECT_EQ(bytes.substr(0, 4), file.ends_with(".wav") ? "RIFF" : "OggS");
        // A whole-file level above 1% of full scale rejects silent output.
        EXPECT_GT(Rms(pcm.samples, 0, pcm.samples.size()), 0.01);
    }
    // The size budget covers the sum of every required file, not each one alone.
    EXPECT_LT(total, 4u * 1024 * 1024) << "all audio should stay within a few megabytes";
}

TEST(AudioPack, MusicIsAMelodyOverChordsNotOneTone) {
    const fs::path music = audiotest::BuiltPack() / "Data" / "music";
    // Walks every file in the music folder, including any not on the required list.
    for (const auto& entry : fs::directory_iterator(music)) {
        SCOPED_TRACE(entry.path().filename().string());
        platform::PcmSound pcm;
        ASSERT_TRUE(platform::DecodeSound(audiotest::ReadFile(entry.path()), pcm));
        // Mono is required, so samples and frames are the same count in the windowing below.
        ASSERT_EQ(pcm.channels, 1);
        const double seconds = static_cast<double>(pcm.Frames()) / pcm.rate;
        EXPECT_GE(seconds, 8.0);
        EXPECT_LE(seconds, 40.0);
        // Loudness and pitch move from one half-second to the next: a tune,
        // not a held beep; and no stretch is silent.
        std::vector<double> levels, pitches;
        // Half a second of samples per window; a trailing partial window is dropped. An 8-second
        // track gives 16 windows.
        const size_t step = static_cast<size_t>(pcm.rate / 2);
        for (size_t at = 0; at + step <= pcm.samples.size(); at += step) {
            levels.push_back(Rms(pcm.samples, at, at + step));
            pitches.push_back(Crossings(pcm.samples, at, at + step, pcm.rate));
        }
        const auto [lowLevel, highLevel] = std::minmax_element(levels.begin(), levels.end());
        const auto [lowPitch, highPitch] = std::minmax_element(pitches.begin(), pitches.end());
        // The quietest window must stay above 2% of full scale, and crossing rates must spread by
        // more than 40 per second, roughly 20 Hz.
        EXPECT_GT(*lowLevel, 0.02);
        EXPECT_GT(*highPitch - *lowPitch, 40.0);
    }
}

// The one synthesis of the tests: a second build gives the bytes of the
// build's own.
TEST(AudioPack, TwoBuildsGiveTheSameBytes) {
    audiotest::TempDir again;
    std::string error;
    // BuildAudio returns 0 on success and otherwise leaves a message in error.
    ASSERT_EQ(BuildAudio(PACK_SOURCE_DIR, again.Path().string(), error), 0) << error;
    for (const std::string& file : RequiredFiles()) {
        SCOPED_TRACE(file);
        // The comparison is byte for byte, per required file.
        EXPECT_TRUE(audiotest::ReadFile(again.Path() / "Data" / file) ==
                    audiotest::ReadFile(audiotest::BuiltPack() / "Data" / file));
    }
}

// A recipe mistake names the file, the line and the field.
TEST(AudioPack, RecipeMistakesNameFileLineAndField) {
    // Each case holds the text of effects.yaml and a piece the error message must contain.
    struct Case {
        const char* effects;
        const char* expected;
    };
    const Case cases[] = {
        {"effects:\n  - {name: a.wav, voice: hum}\n",
         "effects.yaml:2: sound 'a.wav', field 'voice'"},
        {"effects:\n  - {name: a.mp3, voice: click}\n", "field 'name'"},
        {"effects:\n  - {name: a.wav, voice: chime, notes: [H4]}\n", "field 'notes'"},
        {"effects:\n  - {name: a.wav, voice: click, pich: 3}\n", "field 'pich': unknown field"},
        {"effects:\n  - {name: a.wav, voice: click, length: 9}\n", "field 'length'"},
        {"effects:\n  - {name: a.wav, voice: click}\n  - {name: a.wav, voice: click}\n",
         "effects.yaml:3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effects);
        audiotest::TempDir pack, out;
        fs::create_directories(pack.Path() / "audio");
        // The temporary stream is flushed and closed at the end of this statement, before
        // BuildAudio reads the file.
        std::ofstream(pack.Path() / "audio" / "effects.yaml") << c.effects;
        std::string error;
        // A nonzero return means the build failed.
        EXPECT_NE(BuildAudio(pack.Path().string(), out.Path().string(), error), 0);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

} // namespace
