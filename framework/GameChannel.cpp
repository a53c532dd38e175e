/*
 * Allocates and releases the platform channel held by one effect-pool entry.
 */
#include "GameChannel.h"

std::shared_ptr<TGameChannel> TGameChannel::Create() {
    auto channel = std::make_shared<TGameChannel>();
    channel->Channel = platform::AllocChannel();
    return channel;
}

void TGameChannel::Kill() {
    if (Channel) Channel->Stop();
    Channel.reset();
}
