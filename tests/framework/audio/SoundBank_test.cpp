/*
 * Tests the sound banks and sample loading against the built audio pack, mounted through the
 * platform store. A second overlay folder of broken files sits above the pack. SetUp mounts both
 * layers and points the sound, music and speech paths at "incbin::" store paths, and TearDown
 * shuts the store down before the base fixture. The tests cover bank filling and case-insensitive
 * lookup, keys and extensions on Load, the error raised for bad files, music looping and deferred
 * loading, and the escape sound's channel.
 */
#include "SoundBank.h"

#include "AudioTestSupport.h"
#include "ErrorReport.h"
#include "Game.h"
#include "GameSound.h"
#include "platform/Store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The pack's sounds as BuildAudio made them, mounted as the store, with a
// folder of broken files over them.
class SoundBankTest : public audiotest::AudioGameTest {
protected:
    void SetUp() override {
        AudioGameTest::SetUp();
        ASSERT_TRUE(platform::StoreInit("audio_tests"));
        std::string error;
        ASSERT_TRUE(platform::MountOverlay(audiotest::BuiltPack().string(), error)) << error;
        const fs::path bad = broken_.Path() / "Data" / "sound";
        fs::create_directories(bad);
        // cut.ogg keeps only the first two thirds of a valid Ogg file, so it is truncated partway
        // through its audio.
        const std::string ogg = audiotest::ReadFile(audiotest::BuiltPack() / "Data/sound/Win.ogg");
        std::ofstream(bad / "cut.ogg", std::ios::binary) << ogg.substr(0, ogg.size() * 2 / 3);
        std::ofstream(bad / "text.wav", std::ios::binary) << "RIFF but not really a wave";
        std::ofstream(bad / "picture.ogg", std::ios::binary) << "\x89PNG\r\n\x1a\n0000";
        // The broken folder is mounted after the pack, so its Data/sound files are found at the
        // same store paths as the pack's sounds.
        ASSERT_TRUE(platform::MountOverlay(broken_.Path().string(), error)) << error;
        Game->SetSoundPath("incbin::Data/sound/");
        Game->SetMusicPath("incbin::Data/music/");
        Game->SetSpeechPath("incbin::Data/speech/");
    }
    void TearDown() override {
        // The store is shut down before the base TearDown so that no mount outlives the test.
        platform::StoreShutdown();
        AudioGameTest::TearDown();
    }
    audiotest::TempDir broken_;
};

TEST_F(SoundBankTest, LoadSoundsAndSpeechFillTheBanksByUpperCaseName) {
    LoadSounds();
    LoadSpeech();
    // The pack gives two effects and 32 speech lines, and the banks expect .wav for effects and
    // .ogg for speech.
    EXPECT_EQ(SoundBank.Sounds.size(), 2u);
    EXPECT_EQ(SpeechBank.Sounds.size(), 32u);
    EXPECT_EQ(SoundBank.Ext, ".wav");
    EXPECT_EQ(SpeechBank.Ext, ".ogg");
    const struct {
        TSoundBank* bank;
        const char* asked;
        const char* name;
    } cases[] = {{&SoundBank, "win", "WIN"},
                 {&SoundBank, "Phone_Ring", "PHONE_RING"},
                 {&SpeechBank, "promo", "PROMO"},
                 {&SpeechBank, "SLEEP06", "SLEEP06"},
                 {&SpeechBank, "task_work_poor05", "TASK_WORK_POOR05"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        // Find upper-cases the name it is asked for, so "task_work_poor05" finds TASK_WORK_POOR05.
        const auto sound = c.bank->Find(c.asked);
        ASSERT_TRUE(sound);
        EXPECT_EQ(sound->name, c.name);
        ASSERT_TRUE(sound->sound);
        EXPECT_FALSE(sound->sound->Looped());
        EXPECT_FLOAT_EQ(sound->pitch, 1.0f);
    }
    try {
        // A missing name throws TRaisedError with the upper-cased name instead of returning null.
        SoundBank.Find("buttonclick");
        ADD_FAILURE() << "a missing name must stop";
    } catch (const TRaisedError& e) {
        EXPECT_STREQ(e.what(), "Sound 'BUTTONCLICK' was not found in the SoundBank");
    }
}

TEST_F(SoundBankTest, BankLoadTakesItsExtensionAndKey) {
    SoundBank.SetPath(Game->SoundPath);
    // A name without an extension takes the bank's .wav, and the empty key falls back to the
    // upper-cased name BUTTONCLICK.
    SoundBank.Load("buttonclick", 1.5f, 0.5f, "", 0);
    // A non-empty key ("fanfare") replaces the file name as the entry's key, so no WIN entry is
    // made.
    SoundBank.Load("Win.ogg", 1.0f, 1.0f, "fanfare", 0);
    ASSERT_TRUE(SoundBank.Sounds.count("BUTTONCLICK"));
    EXPECT_FLOAT_EQ(SoundBank.Find("ButtonClick")->pitch, 1.5f);
    EXPECT_FLOAT_EQ(SoundBank.Find("ButtonClick")->volume, 0.5f);
    EXPECT_TRUE(SoundBank.Find("FANFARE")->sound);
    EXPECT_FALSE(SoundBank.Sounds.count("WIN"));
}

// Missing, truncated, corrupt and foreign files stop with the loader's
// message naming the path.
TEST_F(SoundBankTest, BadSamplesStopWithTheLoadersMessage) {
    // "none" is expected to fail like the other four files.
    for (const char* file : {"absent.wav", "cut.ogg", "text.wav", "picture.ogg", "none"}) {
        const std::string path = Game->SoundPath + file;
        SCOPED_TRACE(path);
        try {
            LoadSoundOrStop(path, 0);
            ADD_FAILURE() << "a bad sample must stop";
        } catch (const TRaisedError& e) {
            EXPECT_EQ(std::string(e.what()), "Error loading sample " + path);
        }
    }
    // A valid file through the same call returns a sample.
    EXPECT_TRUE(LoadSoundOrStop(Game->SoundPath + "buttonclick.wav", 0));
}

TEST_F(SoundBankTest, MusicLoadsFromTheMusicFolderAndLoops) {
    // The second argument decides looping: 1 here loops, and 0 below does not.
    Game->MusicLoad("Title01.ogg", 1);
    ASSERT_TRUE(Game->MusicSample);
    EXPECT_TRUE(Game->MusicSample->Looped());
    EXPECT_EQ(Game->MusicFileName, "Title01.ogg");
    Game->MusicPlay(1);
    EXPECT_TRUE(Game->MusicChannel->Playing());
    // Music off: a later load only remembers the file; switching on loads
    // and starts it.
    ASSERT_EQ(Game->MusicOff(), 1);
    // With music off, the load only records PARK.ogg; the MusicPlay after it sets MusicName but
    // starts nothing.
    Game->MusicLoad("PARK.ogg", 0);
    Game->MusicPlay(1);
    EXPECT_EQ(Game->MusicName, "PARK.ogg");
    EXPECT_FALSE(Game->MusicChannel->Playing());
    EXPECT_EQ(Game->MusicOn(), 1);
    EXPECT_TRUE(Game->MusicChannel->Playing());
    EXPECT_FALSE(Game->MusicSample->Looped());
    EXPECT_EQ(Game->MusicChannel->Cued(), Game->MusicSample);
}

TEST_F(SoundBankTest, EscapeSoundPlaysInItsChannel) {
    Game->EscapeSoundPlay();
    // With no escape sound set, EscapeSoundPlay leaves its channel silent.
    EXPECT_FALSE(Game->EscapeChannel->Playing());
    Game->SetEscapeSound("buttonclick");
    ASSERT_TRUE(Game->EscapeSound);
    EXPECT_EQ(Game->EscapeSound->name, "BUTTONCLICK");
    Game->EscapeSoundPlay();
    EXPECT_TRUE(Game->EscapeChannel->Playing());
    EXPECT_EQ(Game->EscapeChannel->Cued(), Game->EscapeSound->sound);
}

} // namespace
