#pragma once

#include <cstdint>

// Lowers (or raises) the music volume to a share of the configured volume,
// one step every second logic tick, and puts it back when the screen goes.
// The result screens of applying and working speak over quieter music.
class TMusicRamp {
public:
    uint8_t doadjustmusicvolume = 0;
    int32_t musicvolumehelper = 0;
    int32_t musicvolumedelta = 0;
    int32_t NewMusicVolume = 0;
    int32_t OrigMusicVolume = 0;
    int32_t current = 0;

    // Remembers the configured volume and aims at percent of it (when the
    // music is audible).
    void Prep(int percent);
    // One tick of the ramp.
    void Manage();
    // The configured volume again.
    void Restore();
};
