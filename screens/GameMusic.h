#pragma once

#include "platform/Audio.h"

#include <initializer_list>
#include <map>
#include <string>

// The music volume to return to after screens that change it for a while;
// the title screen and the options screen keep it equal to the player's
// setting.
extern int ChosenMusicVolume;

// The game's own music tracks by file name without extension
// ("GETTING_BUSY"), loaded from the music folder once play first begins and
// switched in by name by the screens of play.
extern std::map<std::string, platform::SoundSample> MusicTracks;

// Loads the music folder's NAME.ogg, looped, into MusicTracks unless it is
// there; stops with the loader's message when it cannot be read.
void LoadMusicTrack(const std::string& name);
// Whether every one of the names is loaded.
bool MusicTracksLoaded(std::initializer_list<const char*> names);
// Forgets the tracks and puts the chosen volume back (tests start here).
void ResetGameMusic();
