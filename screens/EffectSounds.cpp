#include "EffectSounds.h"

#include "ChannelArray.h"
#include "Game.h"
#include "IniFile.h"
#include "SoundBank.h"

std::shared_ptr<TGameSound> EffectSound(const std::string& name) {
    if (!SoundBank.Sounds.count(IniUpperCase(name))) SoundBank.Load(name, 1.0f, 1.0f, "", 0);
    return SoundBank.Find(name);
}

void PlayEffect(const std::string& name) {
    auto sound = EffectSound(name);
    if (sound && Game->Channels) Game->Channels->PlayGameSound(sound, nullptr, 1.0f, 0);
}
