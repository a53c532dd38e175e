#include "AudioTestSupport.h"

#include "platform/Audio.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

namespace {

using HeadlessChannel = audiotest::AudioGameTest;

// A headless run's output plays in real time, but its clock is virtual: a
// channel says it plays by the run's clock, so a wait on a sound takes the
// same ticks on every run however busy the machine is.
TEST_F(HeadlessChannel, PlaysForTheSamplesLengthByTheRunsClock) {
    ASSERT_TRUE(platform::Headless());
    platform::SetVirtualMillisecs(10000);
    auto channel = platform::AllocChannel();
    channel->Cue(audiotest::ToneSample(false, 1.0));
    EXPECT_FALSE(channel->Playing()); // cued, not started
    channel->Resume();
    EXPECT_TRUE(channel->Playing());
    platform::SetVirtualMillisecs(10600);
    EXPECT_TRUE(channel->Playing());
    // Paused for a while: the pause does not count.
    channel->Pause();
    EXPECT_FALSE(channel->Playing());
    platform::SetVirtualMillisecs(20000);
    channel->Resume();
    platform::SetVirtualMillisecs(20350);
    EXPECT_TRUE(channel->Playing()); // 600 + 350 ms heard
    // At twice the speed the last 50 ms take 25.
    channel->SetRate(2.0f);
    platform::SetVirtualMillisecs(20374);
    EXPECT_TRUE(channel->Playing());
    platform::SetVirtualMillisecs(20376);
    EXPECT_FALSE(channel->Playing());
    // An ended sample stays ended until it is cued again.
    channel->Resume();
    EXPECT_FALSE(channel->Playing());
    channel->Cue(audiotest::ToneSample(false, 1.0));
    channel->Resume();
    EXPECT_TRUE(channel->Playing());
    channel->Stop();
    EXPECT_FALSE(channel->Playing());
    channel->Resume();
    EXPECT_FALSE(channel->Playing());
}

TEST_F(HeadlessChannel, ALoopPlaysUntilStopped) {
    platform::SetVirtualMillisecs(1000);
    auto channel = platform::AllocChannel();
    channel->Cue(audiotest::ToneSample(true, 0.5));
    channel->Resume();
    platform::SetVirtualMillisecs(60000);
    EXPECT_TRUE(channel->Playing());
    channel->Stop();
    EXPECT_FALSE(channel->Playing());
}

} // namespace
