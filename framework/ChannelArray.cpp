/*
 * Keeps a fixed-size pool of channels for sound effects. It hands them out round-robin, skips
 * reserved and still-needed ones, and scales all volumes by how many sounds play at once.
 */
#include "ChannelArray.h"

#include "Game.h"
#include "GameChannel.h"
#include "GameSound.h"

#include <algorithm>

std::shared_ptr<TChannelArray> TChannelArray::Create(int n) {
    auto array = std::make_shared<TChannelArray>();
    // Clamping to zero stops a negative n from turning into a huge size_t request.
    array->Channels.reserve(static_cast<size_t>(std::max(n, 0)));
    for (int i = 0; i < n; ++i) array->Channels.push_back(TGameChannel::Create());
    if (!array->Channels.empty()) array->Current = array->Channels.front();
    return array;
}

float TChannelArray::BalanceVolumes(int extra) {
    const int n = extra + CountPlaying();
    // With MaxVol 1.5: 1 sound gives min(1, 1.5) = 1; 3 sounds give 0.5; none gives 1.
    const float factor = n <= 0 ? 1.0f : std::min(1.0f, MaxVol / static_cast<float>(n));
    SetVolume(factor);
    return factor;
}

std::shared_ptr<TGameChannel> TChannelArray::ChannelByIndex(int i) const {
    // Indices outside 1..Count yield null rather than out-of-range access.
    if (i < 1 || i > Count()) return nullptr;
    return Channels[static_cast<size_t>(i - 1)];
}

int TChannelArray::CountPlaying() const {
    int playing = 0;
    for (const auto& c : Channels) {
        if (c->Playing()) ++playing;
    }
    return playing;
}

std::shared_ptr<TGameChannel> TChannelArray::GetChannel() {
    const size_t n = Channels.size();
    if (n == 0) return nullptr;
    // Start after Current; a Current no longer in the pool starts the round
    // at the first channel.
    auto at = std::find(Channels.begin(), Channels.end(), Current);
    // A missing Current starts at n-1, so the first probe is (n-1+1)%n = 0.
    size_t start = at == Channels.end() ? n - 1 : static_cast<size_t>(at - Channels.begin());
    for (size_t step = 1; step <= n; ++step) {
        const auto& c = Channels[(start + step) % n];
        if (c->Reserved) continue;
        // A busy channel is reused unless its PlayWhenFinished is set.
        if (c->PlayWhenFinished == 0 || !c->Playing()) {
            Current = c;
            return c;
        }
    }
    return nullptr;
}

void TChannelArray::Kill() {
    for (auto& c : Channels) c->Kill();
    Channels.clear();
    Current.reset();
}

std::shared_ptr<TGameChannel> TChannelArray::PlayGameSound(const std::shared_ptr<TGameSound>& sound,
                                                           std::shared_ptr<TGameChannel> channel,
                                                           float volume, float pan) {
    if (!sound) return nullptr;
    if (!channel) channel = GetChannel();
    if (!channel) return nullptr;
    channel->OriginalVolume = volume;
    // BalanceVolumes(1) counts the sound about to start, so the new sound and the ones already
    // playing are scaled for the total.
    sound->volume = volume * BalanceVolumes(1);
    sound->PlayInChannel(channel->Channel, pan);
    return channel;
}

void TChannelArray::SetVolume(float v) {
    // Without a Game the effect volume counts as 100%.
    const float effects = Game ? static_cast<float>(Game->SoundVolume) / 100.0f : 1.0f;
    for (auto& c : Channels) {
        if (c->Channel) c->Channel->SetVolume(c->OriginalVolume * v * effects);
    }
}

void TChannelArray::StopGameChannel(const std::shared_ptr<TGameChannel>& channel) {
    if (!channel) return;
    auto at = std::find(Channels.begin(), Channels.end(), channel);
    channel->Kill();
    // Only a channel of this pool is replaced, so a stray call cannot grow
    // the pool.
    if (at == Channels.end()) return;
    Channels.erase(at);
    Channels.push_back(TGameChannel::Create());
    Current = Channels.back();
}
