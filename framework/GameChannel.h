#pragma once

#include "platform/Audio.h"

#include <memory>
#include <string>

// One channel of the effect pool with the rules by which the pool hands it
// out.
class TGameChannel {
public:
    platform::SoundChannel Channel;
    std::string name;
    // 1 = the pool never hands it out.
    int Reserved = 0;
    // 1 = handed out only when silent; 0 = what it plays may be cut off.
    int PlayWhenFinished = 1;
    // The volume asked for when it was last used, before balancing.
    float OriginalVolume = 1.0f;

    // A new object with a freshly allocated platform channel.
    static std::shared_ptr<TGameChannel> Create();
    // Stops and drops the platform channel.
    void Kill();
    bool Playing() const { return Channel && Channel->Playing(); }
};
