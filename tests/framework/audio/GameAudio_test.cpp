/*
 * Exercises the game object's audio controls through the audiotest fixture: music, effect and
 * speech volumes, music on/off and fades, speech cueing, the screen fade's hold on all volumes,
 * one-shot effect playback, sound driver switching and teardown by Kill. Each test drives public
 * members directly, such as Music, Paused, SpeechStopped and GameFade, and then reads the channel
 * state back. Fades advance one tick per Manage call with the shared Delta set to 1. The final
 * test runs in a child process so that its stderr can be matched exactly.
 */
#include "AudioTestSupport.h"
#include "ChannelArray.h"
#include "Game.h"
#include "GameChannel.h"
#include "GameSound.h"
#include "FixedRateLogic.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using audiotest::AudioGameTest;
using GameAudio = AudioGameTest;

// The three volumes share their rules: clamped to 0..100, the channel (where
// there is one) follows at once, and the change operations save.
TEST_F(GameAudio, VolumesAreClampedAndReachTheirChannels) {
    // Pointers to members let one loop run the same checks on all three volumes. Effects pass
    // nullptr for channel because the game has no single effects channel member, so the channel
    // check is skipped for them.
    struct Kind {
        const char* name;
        int TGame::*volume;
        int (TGame::*set)(int, int);
        int (TGame::*change)(int);
        platform::SoundChannel TGame::*channel;
    };
    const Kind kinds[] = {
        {"music", &TGame::MusicVolume, &TGame::MusicSetVolume, &TGame::MusicChangeVolume,
         &TGame::MusicChannel},
        {"effects", &TGame::SoundVolume, &TGame::SoundSetVolume, &TGame::SoundChangeVolume,
         nullptr},
        {"speech", &TGame::SpeechVolume, &TGame::SpeechSetVolume, &TGame::SpeechChangeVolume,
         &TGame::SpeechChannel},
    };
    struct Case {
        int start, set, expectSet, delta, expectChanged;
    };
    // Worked rows: {100, 150, 100, 10, 100} clamps the set to 100 and +10 stays at 100; {5, 5, 5,
    // -10, 0} goes below zero and clamps to 0; {100, 101, 100, -101, 0} checks both bounds in one
    // row.
    const Case cases[] = {
        {100, 150, 100, 10, 100}, {100, -20, 0, -10, 0}, {5, 5, 5, -10, 0},
        {50, 50, 50, 25, 75},     {100, 0, 0, 10, 10},   {100, 101, 100, -101, 0},
    };
    for (const Kind& k : kinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k.name) + " set " + std::to_string(c.set));
            (*Game).*k.volume = c.start;
            ((*Game).*k.set)(c.set, 0);
            EXPECT_EQ((*Game).*k.volume, c.expectSet);
            if (k.channel) {
                // The channel volume is the 0..100 setting scaled to 0..1, so expectSet 50 must
                // read 0.5.
                EXPECT_FLOAT_EQ(((*Game).*k.channel)->Volume(), c.expectSet / 100.0f);
            }
            ((*Game).*k.change)(c.delta);
            EXPECT_EQ((*Game).*k.volume, c.expectChanged);
        }
    }
    // The change operations wrote the settings file.
    EXPECT_TRUE(std::filesystem::exists(Game->SubPath + "inichanged.dat"));
}

TEST_F(GameAudio, MusicOffBeforeMusicPlayLeavesTheMusicOn) {
    Game->MusicSet(audiotest::ToneSample(true), "Title01.ogg", 1);
    EXPECT_EQ(Game->MusicRestart, 1);
    // Before the first MusicPlay the track is only set (MusicRestart 1), so MusicOff returns 0 and
    // leaves Music at 1.
    EXPECT_EQ(Game->MusicOff(), 0);
    EXPECT_EQ(Game->Music, 1);

    Game->MusicPlay(0);
    EXPECT_EQ(Game->MusicRestart, 0);
    EXPECT_EQ(Game->MusicName, "Title01.ogg");
    EXPECT_TRUE(Game->MusicChannel->Playing());
    // MusicOff returns 1 only when it actually switches the playing music off.
    EXPECT_EQ(Game->MusicOff(), 1);
    EXPECT_EQ(Game->Music, 0);
    EXPECT_FALSE(Game->MusicChannel->Playing());
    // Back on, the same channel carries on with the track.
    const auto channel = Game->MusicChannel;
    EXPECT_EQ(Game->MusicOn(), 1);
    EXPECT_EQ(Game->MusicChannel, channel);
    EXPECT_TRUE(Game->MusicChannel->Playing());
    // A second MusicOn on music that is already on returns 0.
    EXPECT_EQ(Game->MusicOn(), 0);
}

TEST_F(GameAudio, ToggleMusicDoesNothingWhilePaused) {
    Game->MusicSet(audiotest::ToneSample(true), "Title01.ogg", 1);
    Game->MusicPlay(0);
    for (int paused : {1, 0}) {
        SCOPED_TRACE(paused);
        // With Paused set, ToggleMusic leaves Music at 1; once unpaused the same call switches it
        // to 0.
        Game->Paused = paused;
        Game->ToggleMusic();
        EXPECT_EQ(Game->Music, paused ? 1 : 0);
    }
}

// Music switched on with nothing loaded ("none") has no file to load.
TEST_F(GameAudio, MusicOnWithNoTrackStaysSilentWithoutAnError) {
    Game->MusicNone();
    Game->Music = 0;
    // MusicOn still returns 1 and sets Music when MusicNone left nothing to play; the channel just
    // stays idle.
    EXPECT_EQ(Game->MusicOn(), 1);
    EXPECT_EQ(Game->Music, 1);
    EXPECT_FALSE(Game->MusicChannel->Playing());
}

TEST_F(GameAudio, MusicFadeInRisesToTheMusicVolume) {
    Game->MusicVolume = 80;
    Game->MusicSet(audiotest::ToneSample(true), "x.ogg", 1);
    Game->MusicFadeIn = 500.0f;
    Game->MusicPlay(1);
    // 499 ms is 99.8 ticks of the 100 that 500 ms last.
    EXPECT_NEAR(Game->MusicChannel->Volume(), 0.002f * 0.8f, 1e-4);
    Delta = 1.0f;
    // Fifty more 5 ms ticks add 0.5 to the 0.002 ratio, giving 0.502 of 0.8.
    for (int i = 0; i < 50; ++i) Game->MusicFadeInManage();
    EXPECT_NEAR(Game->MusicChannel->Volume(), 0.502f * 0.8f, 1e-3);
    // Sixty ticks is more than the 49.9 still left, so the counter must stop at zero and the
    // volume must settle at exactly 0.8 rather than overshoot.
    for (int i = 0; i < 60; ++i) Game->MusicFadeInManage();
    EXPECT_FLOAT_EQ(Game->MusicFadeInCounter, 0.0f);
    EXPECT_FLOAT_EQ(Game->MusicChannel->Volume(), 0.8f);

    // 1000 ms is 200 ticks. After 100 of them the volume is half of 0.8, which is 0.4, and after
    // 200 it is silent.
    Game->MusicFadeOutSet(1000.0f);
    for (int i = 0; i < 100; ++i) Game->MusicFadeOutManage();
    EXPECT_NEAR(Game->MusicChannel->Volume(), 0.4f, 1e-3);
    for (int i = 0; i < 100; ++i) Game->MusicFadeOutManage();
    EXPECT_FLOAT_EQ(Game->MusicChannel->Volume(), 0.0f);
}

TEST_F(GameAudio, SpeechPlayWaitsForTheLineUnlessForced) {
    auto first = std::make_shared<TGameSound>();
    first->sound = audiotest::ToneSample(true);
    auto second = std::make_shared<TGameSound>();
    second->sound = audiotest::ToneSample(true);
    struct Case {
        int force;
        int played;
        const std::shared_ptr<TGameSound>* heard;
    };
    // Without force, a second line is refused while the first is still cued (played 0, first still
    // heard). With force 1, it replaces the first and clears SpeechStopped.
    const Case cases[] = {{0, 0, &first}, {1, 1, &second}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.force);
        Game->SpeechStop();
        ASSERT_EQ(Game->SpeechPlay(first, 0), 1);
        Game->SpeechStopped = 1;
        EXPECT_EQ(Game->SpeechPlay(second, c.force), c.played);
        EXPECT_EQ(Game->SpeechChannel->Cued(), (*c.heard)->sound);
        EXPECT_TRUE(Game->SpeechChannel->Playing());
        EXPECT_EQ(Game->SpeechStopped, c.played ? 0 : 1);
    }
    // Speech off pauses the line; on again it carries on unless it ended.
    EXPECT_EQ(Game->SpeechOff(), 1);
    // While speech is off, SpeechPlay returns 0 even when forced, and the paused channel stays
    // silent.
    EXPECT_EQ(Game->SpeechPlay(first, 1), 0);
    EXPECT_FALSE(Game->SpeechChannel->Playing());
    Game->SpeechStopped = 0;
    EXPECT_EQ(Game->SpeechOn(), 1);
    EXPECT_TRUE(Game->SpeechChannel->Playing());
}

// The screen fade sets the music, effect and speech volumes from its ratio.
TEST_F(GameAudio, ScreenFadeDrivesTheVolumes) {
    Game->MusicVolume = 80;
    Game->SoundVolume = 50;
    Game->SpeechVolume = 60;
    Game->ChannelsCreate(4);
    auto& fade = Game->GameFade;
    struct Case {
        int out, ticks;
        float ratio;
    };
    const Case cases[] = {{1, 0, 1.0f},  {1, 25, 0.75f}, {1, 50, 0.5f},
                          {0, 40, 0.4f}, {0, 100, 1.0f}, {1, 100, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.out) + " " + std::to_string(c.ticks));
        // Init must succeed on each case, so Active is reset before it because the previous case's
        // fade may still be active.
        fade.Active = 0;
        ASSERT_EQ(fade.Init(500, c.out, Game->MusicChannel, 0, 0), 1);
        fade.Channel2 = Game->Channels->ChannelByIndex(1);
        const auto effect = fade.Channel2->Channel;
        Delta = 1.0f;
        for (int i = 0; i < c.ticks; ++i) fade.Manage();
        // With no ticks, Manage never applied the ratio, so FadeChannels is called directly to
        // push the initial 1.0 onto the channels.
        if (c.ticks == 0) fade.FadeChannels();
        // Each volume is the ratio times its setting; for example, out with 25 of 100 ticks gives
        // 0.75 × 0.8 = 0.6 for music.
        EXPECT_NEAR(Game->MusicChannel->Volume(), c.ratio * 0.8f, 1e-4);
        EXPECT_NEAR(effect->Volume(), c.ratio * 0.5f, 1e-4);
        EXPECT_NEAR(Game->SpeechChannel->Volume(), c.ratio * 0.6f, 1e-4);
        // The end of a fade-out stops the effect channel and puts a fresh one
        // in the pool in its stead.
        const bool replaced = c.out == 1 && c.ticks == 100;
        EXPECT_EQ(Game->Channels->ChannelByIndex(1) == fade.Channel2, !replaced);
        // The pool keeps its size of 4 even when the faded channel is swapped out.
        EXPECT_EQ(Game->Channels->Count(), 4);
    }
}

TEST_F(GameAudio, EffectsFollowSwitchVolumeAndFade) {
    auto sound = std::make_shared<TGameSound>();
    sound->sound = audiotest::ToneSample(true);
    sound->volume = 0.5f;
    sound->pitch = 1.5f;
    Game->SoundVolume = 80;
    platform::SoundChannel channel = platform::AllocChannel();
    struct Case {
        int sound, fadeActive;
        float ratio;
        int played;
        float volume;
    };
    // Volume is the sample's 0.5 times SoundVolume 80 (0.8), which is 0.4. An active fade at ratio
    // 0.25 scales this to 0.1. With Sound off nothing plays.
    const Case cases[] = {{1, 0, 0, 1, 0.4f}, {1, 1, 0.25f, 1, 0.1f}, {0, 0, 0, 0, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound * 10 + c.fadeActive);
        channel->Stop();
        Game->Sound = c.sound;
        Game->GameFade.Active = c.fadeActive;
        Game->GameFade.Ratio = c.ratio;
        // Pan comes from the call's argument and rate from the sound's pitch, as the checks below
        // show.
        EXPECT_EQ(sound->PlayInChannel(channel, -0.5f), c.played);
        EXPECT_EQ(channel->Playing(), c.played == 1);
        if (c.played) {
            EXPECT_FLOAT_EQ(channel->Volume(), c.volume);
            EXPECT_FLOAT_EQ(channel->Pan(), -0.5f);
            EXPECT_FLOAT_EQ(channel->Rate(), 1.5f);
        }
    }
    // The fade is cleared so that the remaining calls and later tests are not scaled by it.
    Game->GameFade.Active = 0;
    // An empty reference plays nothing and does not fail.
    platform::SoundChannel none;
    Game->Sound = 1;
    // A null channel reference makes GameSoundPlay return 0 without throwing.
    EXPECT_EQ(Game->GameSoundPlay(none, *sound, 0), 0);
}

TEST_F(GameAudio, SoundPlayReturnChannelHandsBackTheNewChannel) {
    platform::SoundChannel channel;
    const auto sample = audiotest::ToneSample(true);
    Game->SoundVolume = 50;
    // The call fills the empty channel reference and plays at the given rate, 2.0.
    EXPECT_EQ(Game->SoundPlayReturnChannel(channel, sample, 2.0f), 1);
    ASSERT_TRUE(channel);
    const auto first = channel;
    EXPECT_TRUE(first->Playing());
    EXPECT_FLOAT_EQ(first->Rate(), 2.0f);
    EXPECT_EQ(Game->SoundPlayReturnChannel(channel, sample, 1.0f), 1);
    // A second call replaces the reference with a new channel and leaves the first one playing at
    // volume 0.1.
    EXPECT_NE(channel, first);
    // The old sound is turned down, not cut off.
    EXPECT_FLOAT_EQ(first->Volume(), 0.1f);
    EXPECT_TRUE(first->Playing());
    // The old channel is stopped by hand, since the game no longer holds it.
    first->Stop();
}

TEST_F(GameAudio, DriverNamesAreLabelsOfTheOneOutput) {
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {{"Trevanmix", "Trevanmix"},
                 {"DirectSound", "DirectSound"},
                 {"OpenAL Generic Software", "OpenAL Generic Software"},
                 {"None", "None"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game->ChangeSoundDriver(c.name, 0);
        EXPECT_EQ(Game->SoundDriver, c.expected);
        // Every name but "None" leaves an output open, and "None" closes it.
        EXPECT_EQ(platform::AudioOpen(), std::string(c.expected) != "None");
    }
    // Silent, the game still plays its part: nothing is heard, nothing fails.
    Game->MusicSet(audiotest::ToneSample(true), "x.ogg", 1);
    Game->MusicPlay(0);
    // With no output, MusicPlay still clears MusicRestart, but the channel reports that it is not
    // playing.
    EXPECT_EQ(Game->MusicRestart, 0);
    EXPECT_FALSE(Game->MusicChannel->Playing());
    // The output is reopened so that later tests in the process have sound.
    Game->ChangeSoundDriver("Trevanmix", 0);
    EXPECT_TRUE(platform::AudioOpen());
}

TEST_F(GameAudio, KillDropsEveryChannel) {
    Game->ChannelsCreate(16);
    Game->MusicSet(audiotest::ToneSample(true), "x.ogg", 1);
    Game->MusicPlay(0);
    Game->Kill();
    EXPECT_FALSE(Game->MusicChannel);
    EXPECT_FALSE(Game->SpeechChannel);
    EXPECT_FALSE(Game->EscapeChannel);
    EXPECT_FALSE(Game->Channels);
    // Operations after Kill find no channel and do nothing.
    EXPECT_EQ(Game->MusicOff(), 1);
    EXPECT_EQ(Game->SpeechOff(), 1);
    Game->MusicSetVolume(10, 0);
    Game->EscapeSoundPlay();
}

// Runs in a child process, whose OpenAL Soft reads the output choice at
// its first call: only ALSA, whose default device names a card that does
// not exist. Without the quieting, ALSA and OpenAL Soft print their failed
// steps to stderr.
void OpenWithoutADevice() {
    audiotest::TempDir dir;
    const std::string conf = (dir.Path() / "asound.conf").string();
    // The ALSA default device points at a card that does not exist, so every output attempt fails.
    std::ofstream(conf) << "pcm.!default { type hw card \"pelmora_no_such_card\" }\n";
    setenv("ALSA_CONFIG_PATH", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "alsa", 1);
    // Clearing the log level keeps OpenAL Soft from printing messages of its own.
    unsetenv("ALSOFT_LOGLEVEL");

    ResetFramework();
    Game->SubPath = dir.Path().string() + "/";
    Game->Ini.FileName = Game->SubPath + "pelmora";
    // Game state is rebuilt inside the child, with settings written to the temporary folder.
    Game->FixedRateLogic.Create();
    for (const char* driver : {"Trevanmix", "OpenAL Generic Software"}) {
        Game->ChangeSoundDriver(driver, 0);
        // Both drivers must fall back to "None" with the output closed; otherwise the child exits
        // with 1, which fails the exit-code check.
        if (Game->SoundDriver != "None" || platform::AudioOpen()) {
            std::fprintf(stderr, "an output opened for %s\n", driver);
            std::_Exit(1);
        }
    }
    // std::_Exit runs no exit-time cleanup, so stderr is flushed explicitly before the exit code
    // is handed back to the parent.
    std::fflush(stderr);
    std::_Exit(0);
}

TEST(SoundDevice, NoneIsOneLineOfTheGamesOwnAndNoLibraryNoise) {
    // The threadsafe style re-runs the test binary for the child, so it starts with no audio state
    // left from earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(OpenWithoutADevice(), ::testing::ExitedWithCode(0),
                ::testing::Eq("No sound device is available: the game plays without sound.\n"));
}

} // namespace
