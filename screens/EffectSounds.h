#pragma once

#include <memory>
#include <string>

class TGameSound;

// A sound effect of the sound folder by name ("buttonclick"), loaded into
// the sound bank the first time a screen asks for it and shared after that.
std::shared_ptr<TGameSound> EffectSound(const std::string& name);
// Plays that effect once through the effect channels.
void PlayEffect(const std::string& name);
