/*
 * Loads sound effects on first use into the shared sound bank, keyed by the upper-cased name, and
 * plays them through the game's effect channels.
 */
#include "EffectSounds.h"

#include "ChannelArray.h"
#include "Game.h"
#include "GameSound.h"
#include "IniFile.h"
#include "SoundBank.h"

std::shared_ptr<TGameSound> EffectSound(const std::string& name) {
    auto& slot = SoundBank.Sounds[IniUpperCase(name)];
    if (!slot) {
        // A name with a dot keeps its own extension, while "buttonclick" becomes
        // "buttonclick.wav".
        const bool hasExtension = name.find('.') != std::string::npos;
        slot = TGameSound::Create(Game->SoundPath + name + (hasExtension ? "" : ".wav"), 0);
    }
    return slot;
}

void PlayEffect(const std::string& name) {
    auto sound = EffectSound(name);
    if (sound && Game->Channels) Game->Channels->PlayGameSound(sound, nullptr, 1.0f, 0);
}
