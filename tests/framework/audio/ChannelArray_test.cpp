/*
 * Tests the pool of game channels reached through Game->Channels. It covers playing sounds onto
 * free channels, refusing or interrupting once all are busy, scaling every volume by MaxVol over
 * the number playing, GetChannel's round-robin from Current, and replacing stopped channels.
 * Channels are numbered from 1 through ChannelByIndex, and indexes outside the pool give null.
 * Each test builds its pool with ChannelsCreate on the fixture's fresh game.
 */
#include "ChannelArray.h"

#include "AudioTestSupport.h"
#include "Game.h"
#include "GameChannel.h"
#include "GameSound.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

using ChannelArray = audiotest::AudioGameTest;

std::shared_ptr<TGameSound> LoopedSound() {
    auto sound = std::make_shared<TGameSound>();
    // Looped, so every channel stays busy for the whole test instead of finishing.
    sound->sound = audiotest::ToneSample(true);
    return sound;
}

// Sixteen channels, MaxVol 16: sixteen effects play at full volume; the
// seventeenth is refused, or, when a channel may be interrupted, takes it
// and every channel is scaled to 16/17.
TEST_F(ChannelArray, SeventeenEffectsOnSixteenChannels) {
    struct Case {
        const char* what;
        int interruptible; // 1-based channel that may be cut off, 0 for none
        bool seventeenthPlays;
        float factor;
    };
    const Case cases[] = {
        {"none may be interrupted", 0, false, 1.0f},
        {"channel 5 may be interrupted", 5, true, 16.0f / 17.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game->SoundVolume = 100;
        Game->ChannelsCreate(16);
        auto& pool = *Game->Channels;
        EXPECT_FLOAT_EQ(pool.MaxVol, 16.0f);
        // PlayWhenFinished of 0 is what marks this channel as one the pool may cut off.
        if (c.interruptible) pool.ChannelByIndex(c.interruptible)->PlayWhenFinished = 0;
        auto sound = LoopedSound();
        std::set<std::shared_ptr<TGameChannel>> used;
        for (int i = 0; i < 16; ++i) {
            auto channel = pool.PlayGameSound(sound, nullptr, 1.0f, 0.0f);
            ASSERT_TRUE(channel) << i;
            used.insert(channel);
            // Sixteen playing against a MaxVol of 16 leaves the factor at 1.
            EXPECT_FLOAT_EQ(channel->Channel->Volume(), 1.0f);
        }
        EXPECT_EQ(used.size(), 16u);
        EXPECT_EQ(pool.CountPlaying(), 16);

        auto seventeenth = pool.PlayGameSound(sound, nullptr, 1.0f, 0.0f);
        EXPECT_EQ(seventeenth != nullptr, c.seventeenthPlays);
        if (seventeenth) {
            // The interrupted channel is the one handed back, so the playing count stays at 16.
            EXPECT_EQ(seventeenth, pool.ChannelByIndex(c.interruptible));
        }
        EXPECT_EQ(pool.CountPlaying(), 16);
        for (int i = 1; i <= 16; ++i) {
            // Every channel, including the one taken over, gets the factor: 16/17 is about 0.941.
            EXPECT_NEAR(pool.ChannelByIndex(i)->Channel->Volume(), c.factor, 1e-6) << i;
        }
        // Killing the pool between cases gives the second case a new pool.
        Game->ChannelsKill();
    }
}

TEST_F(ChannelArray, BalanceScalesWithTheEffectVolume) {
    Game->ChannelsCreate(4);
    auto& pool = *Game->Channels;
    pool.MaxVol = 2.0f;
    Game->SoundVolume = 50;
    auto sound = LoopedSound();
    struct Case {
        int extra;
        float factor;
    };
    pool.PlayGameSound(sound, nullptr, 0.8f, 0.0f);
    pool.PlayGameSound(sound, nullptr, 0.8f, 0.0f);
    pool.PlayGameSound(sound, nullptr, 0.8f, 0.0f);
    // Three play: n = extra + 3.
    const Case cases[] = {{0, 2.0f / 3.0f}, {1, 0.5f}, {-3, 1.0f}, {-1, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra);
        EXPECT_FLOAT_EQ(pool.BalanceVolumes(c.extra), c.factor);
        // Channel volume is the sound's 0.8 times the factor times SoundVolume / 100, here 0.5.
        EXPECT_FLOAT_EQ(pool.ChannelByIndex(2)->Channel->Volume(), 0.8f * c.factor * 0.5f);
    }
    // With nothing extra, Manage gives the factor for the three playing.
    EXPECT_FLOAT_EQ(pool.Manage(), 2.0f / 3.0f);
}

TEST_F(ChannelArray, GetChannelGoesRoundSkippingReservedAndBusy) {
    Game->ChannelsCreate(4);
    auto& pool = *Game->Channels;
    auto at = [&pool](int i) { return pool.ChannelByIndex(i); };
    EXPECT_EQ(pool.Current, at(1));
    // GetChannel starts at the channel after Current and moves Current to what it returns.
    EXPECT_EQ(pool.GetChannel(), at(2));
    at(3)->Reserved = 1;
    // From 2, reserved channel 3 is skipped, giving 4.
    EXPECT_EQ(pool.GetChannel(), at(4));
    // Busy channels that must finish are passed over.
    at(1)->Channel->Cue(audiotest::ToneSample(true));
    at(1)->Channel->Resume();
    // From 4 it wraps to 1, which is busy, and goes on to 2.
    EXPECT_EQ(pool.GetChannel(), at(2));
    at(2)->Channel->Cue(audiotest::ToneSample(true));
    at(2)->Channel->Resume();
    at(4)->Channel->Cue(audiotest::ToneSample(true));
    at(4)->Channel->Resume();
    // Only the reserved one is silent: a full round finds nothing.
    EXPECT_EQ(pool.GetChannel(), nullptr);
    // A round that finds nothing leaves Current where it was.
    EXPECT_EQ(pool.Current, at(2));
    at(4)->PlayWhenFinished = 0;
    // From 2, channel 3 is reserved, and 4 is busy but may now be interrupted.
    EXPECT_EQ(pool.GetChannel(), at(4));
    EXPECT_EQ(pool.ChannelByIndex(0), nullptr);
    EXPECT_EQ(pool.ChannelByIndex(5), nullptr);
}

TEST_F(ChannelArray, StopGameChannelReplacesTheChannel) {
    Game->ChannelsCreate(3);
    auto& pool = *Game->Channels;
    auto second = pool.ChannelByIndex(2);
    second->Channel->Cue(audiotest::ToneSample(true));
    second->Channel->Resume();
    const auto platformChannel = second->Channel;
    // Stopping silences the platform channel and puts a new game channel in slot 2; Current moves
    // on to slot 3.
    pool.StopGameChannel(second);
    EXPECT_FALSE(platformChannel->Playing());
    EXPECT_EQ(pool.Count(), 3);
    EXPECT_NE(pool.ChannelByIndex(2), second);
    EXPECT_EQ(pool.Current, pool.ChannelByIndex(3));
    // A channel not of the pool is stopped but not replaced again.
    pool.StopGameChannel(second);
    // Neither the replaced channel nor a fresh one belongs to the pool, so the count stays at 3.
    pool.StopGameChannel(TGameChannel::Create());
    EXPECT_EQ(pool.Count(), 3);
    pool.Kill();
    EXPECT_EQ(pool.Count(), 0);
    // After Kill the pool is empty, and GetChannel finds nothing.
    EXPECT_EQ(pool.GetChannel(), nullptr);
}

} // namespace
