/*
 * Ramps the music that plays toward a percent of the configured volume, one unit every second
 * Manage call, and Restore sets the remembered volume back; Prep must run first. With 80 at 50
 * percent, integer division aims at 40, reached after 40 steps, so 80 Manage calls.
 */
#include "MusicRamp.h"

#include "Game.h"

void TMusicRamp::Prep(int percent) {
    OrigMusicVolume = Game->MusicVolume;
    current = OrigMusicVolume;
    doadjustmusicvolume = 0;
    if (Game->Music == 0 || OrigMusicVolume <= 0) return;
    NewMusicVolume = OrigMusicVolume * percent / 100;
    musicvolumedelta = NewMusicVolume < current ? -1 : 1;
    musicvolumehelper = 0;
    doadjustmusicvolume = NewMusicVolume == current ? 0 : 1;
}

void TMusicRamp::Manage() {
    if (doadjustmusicvolume != 1) return;
    if (++musicvolumehelper % 2 != 0) return;
    current += musicvolumedelta;
    // The configured volume is not rewritten: only what plays changes.
    Game->MusicSetVolume(current, 0);
    Game->MusicVolume = OrigMusicVolume;
    if (current == NewMusicVolume) doadjustmusicvolume = 0;
}

void TMusicRamp::Restore() {
    if (doadjustmusicvolume == 0 && current == OrigMusicVolume) return;
    doadjustmusicvolume = 0;
    current = OrigMusicVolume;
    Game->MusicSetVolume(OrigMusicVolume, 0);
}
