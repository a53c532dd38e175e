#pragma once

#include "platform/Audio.h"

#include <memory>
#include <string>

// One sound effect or speech line: its sample with the bank name (upper
// case), and the pitch and volume it is played with.
class TGameSound {
public:
    std::string name;
    platform::SoundSample sound;
    float pitch = 1.0f;
    float volume = 1.0f;

    // A sound from the store; stops with the loader's message when it cannot
    // be loaded.
    static std::shared_ptr<TGameSound> Create(const std::string& path, int flags);
    int Load(const std::string& path, int flags);
    // Plays through the application object, so the effect switch, volume
    // and screen fade apply.
    int PlayInChannel(platform::SoundChannel& channel, float pan);
};
