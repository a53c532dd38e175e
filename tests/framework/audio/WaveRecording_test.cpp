/*
 * Checks that the title music reaches the audio output and stops after MusicOff. The test runs
 * RecordTitleMusic in a child process under EXPECT_EXIT, pointing OpenAL Soft at its wave-file
 * writer. The child plays the music, switches it off, closes audio and decodes the recording. It
 * then measures loudness per 50 ms window. It exits with status 0 only if every check passes, and
 * with status 1 and a message otherwise.
 */
#include "AudioTestSupport.h"
#include "Game.h"
#include "platform/Audio.h"
#include "platform/Store.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// _Exit skips destructors and atexit handlers, so the child stops at once with status 1, which
// EXPECT_EXIT reports as a failure.
[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "%s\n", why.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

// Loudness of each 50 ms of a recording, both channels together.
std::vector<double> WindowLevels(const platform::PcmSound& pcm) {
    // Frames per 50 ms times channels: at 22050 Hz stereo, 22050/20 = 1102 frames, giving 2204
    // samples.
    const size_t window = static_cast<size_t>(pcm.rate / 20) * static_cast<size_t>(pcm.channels);
    std::vector<double> levels;
    // A trailing partial window is dropped.
    for (size_t at = 0; at + window <= pcm.samples.size(); at += window) {
        double sum = 0;
        for (size_t i = at; i < at + window; ++i)
            sum += static_cast<double>(pcm.samples[i]) * pcm.samples[i];
        // The root mean square is divided by 32768, so full-scale int16 gives about 1.0.
        levels.push_back(std::sqrt(sum / static_cast<double>(window)) / 32768.0);
    }
    return levels;
}

// Runs in a child process, so the wave-file output chosen here does not
// reach the other tests: plays the title music through OpenAL Soft's wave
// writer for a second, switches the music off, and checks the recording.
void RecordTitleMusic() {
    audiotest::TempDir dir;
    const std::string wave = (dir.Path() / "recording.wav").string();
    const std::string conf = (dir.Path() / "alsoft.conf").string();
    std::ofstream(conf) << "[general]\ndrivers=wave\nfrequency=22050\nchannels=stereo\n"
                           "sample-type=int16\n[wave]\nfile="
                        << wave << "\n";
    // These variables are set before the driver is changed, so the audio library sees them when it
    // opens.
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);

    ResetFramework();
    Game->SubPath = dir.Path().string() + "/";
    Game->Ini.FileName = Game->SubPath + "pelmora";
    Game->FixedRateLogic.Create();
    Game->ChangeSoundDriver("OpenAL Generic Software", 0);
    if (Game->SoundDriver != "OpenAL Generic Software") Fail("the wave output did not open");
    std::string error;
    if (!platform::StoreInit("audio_tests") ||
        !platform::MountOverlay(audiotest::BuiltPack().string(), error)) {
        Fail("cannot mount the pack's sounds: " + error);
    }
    Game->SetMusicPath("incbin::Data/music/");
    Game->MusicLoad("Title01.ogg", 1);
    Game->MusicPlay(0);
    if (!Game->MusicChannel->Playing()) Fail("the music does not play");
    // About 1200 ms of music plus 800 ms after MusicOff gives the roughly 2 s the checks below
    // expect.
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    if (Game->MusicOff() != 1) Fail("MusicOff refused");
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    Game->Kill();
    // Audio is closed before the file is read, so the recording is complete.
    platform::CloseAudio();
    platform::StoreShutdown();

    platform::PcmSound pcm;
    if (!platform::DecodeWav(audiotest::ReadFile(wave), pcm)) Fail("no readable recording");
    const std::vector<double> levels = WindowLevels(pcm);
    // 2 s recorded: 40 windows; allow for the output's start-up.
    if (levels.size() < 30) Fail("recording too short: " + std::to_string(levels.size()));
    int loud = 0;
    // Needing 12 loud windows means at least 600 ms of sound.
    for (double l : levels) loud += l > 0.02;
    if (loud < 12) Fail("recording silent while music played: " + std::to_string(loud));
    // The last 400 ms, after MusicOff, are silent.
    for (size_t i = levels.size() - 8; i < levels.size(); ++i) {
        if (levels[i] > 1e-4) Fail("still sound after MusicOff: " + std::to_string(levels[i]));
    }
    std::_Exit(0);
}

TEST(WaveRecording, MusicIsHeardAndFallsSilentAfterMusicOff) {
    // The threadsafe style re-runs the test binary for the child instead of forking a threaded
    // process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RecordTitleMusic(), ::testing::ExitedWithCode(0), "");
}

} // namespace
