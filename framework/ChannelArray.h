#pragma once

#include <memory>
#include <vector>

class TGameChannel;
class TGameSound;

// The pool of effect channels. It hands out the next free channel in turn
// and scales every effect down together when more play at once than MaxVol.
class TChannelArray {
public:
    std::vector<std::shared_ptr<TGameChannel>> Channels;
    // Simultaneous sounds heard at full volume; the program sets it to the
    // number of channels.
    float MaxVol = 1.5f;
    // The channel handed out last.
    std::shared_ptr<TGameChannel> Current;

    // A pool of n fresh channels; Current is the first.
    static std::shared_ptr<TChannelArray> Create(int n);

    // Scales every channel for extra sounds about to start besides those
    // playing; returns the factor (at most 1).
    float BalanceVolumes(int extra);
    // 1-based; null past either end.
    std::shared_ptr<TGameChannel> ChannelByIndex(int i) const;
    int Count() const { return static_cast<int>(Channels.size()); }
    int CountPlaying() const;
    // The next channel after Current that may be used, or null after a full
    // round without one.
    std::shared_ptr<TGameChannel> GetChannel();
    void Kill();
    float Manage() { return BalanceVolumes(0); }
    // Plays the sound in the channel given, or in the next free one; returns
    // the channel used, or null when none was free (the sound is dropped).
    std::shared_ptr<TGameChannel> PlayGameSound(const std::shared_ptr<TGameSound>& sound,
                                                std::shared_ptr<TGameChannel> channel, float volume,
                                                float pan);
    // Every channel's volume = its OriginalVolume x v x the effect volume.
    void SetVolume(float v);
    // Takes the channel out of the pool, stops it and puts a fresh one in its
    // stead, which becomes Current.
    void StopGameChannel(const std::shared_ptr<TGameChannel>& channel);
};
