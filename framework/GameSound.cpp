/*
 * Loads a sound sample under its bank name and plays it through the global game object; with no
 * game set, playing does nothing and returns 0.
 */
#include "GameSound.h"

#include "Game.h"
#include "GameImage.h"
#include "SoundBank.h"

std::shared_ptr<TGameSound> TGameSound::Create(const std::string& path, int flags) {
    auto sound = std::make_shared<TGameSound>();
    sound->Load(path, flags);
    return sound;
}

int TGameSound::Load(const std::string& path, int flags) {
    name = BankName(path);
    sound = LoadSoundOrStop(path, flags);
    return sound ? 1 : 0;
}

int TGameSound::PlayInChannel(platform::SoundChannel& channel, float pan) {
    return Game ? Game->GameSoundPlay(channel, *this, pan) : 0;
}
