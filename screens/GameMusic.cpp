/*
 * Keeps one shared table of looped music samples, loaded by name on demand and checked before
 * screens switch tracks; ResetGameMusic puts both globals back to their start values.
 */
#include "GameMusic.h"

#include "Game.h"
#include "SoundBank.h"

int ChosenMusicVolume = 100;
std::map<std::string, platform::SoundSample> MusicTracks;

void LoadMusicTrack(const std::string& name) {
    if (MusicTracks.count(name) != 0) return;
    MusicTracks[name] = LoadSoundOrStop(Game->MusicPath + name + ".ogg", platform::kSampleLoop);
}

bool MusicTracksLoaded(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        const auto it = MusicTracks.find(name);
        if (it == MusicTracks.end() || !it->second) return false;
    }
    return true;
}

void ResetGameMusic() {
    ChosenMusicVolume = 100;
    MusicTracks.clear();
}
