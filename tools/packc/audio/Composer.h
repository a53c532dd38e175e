#pragma once

#include "Synth.h"

#include <cstdint>
#include <string>
#include <vector>

// What a music loop is made of: key, metre and tempo, one chord per bar,
// the accompaniment's style and the instrument of the tune.
struct TrackPlan {
    std::string tonic = "C4";
    bool minor = false;
    int tempo = 100;
    int beats = 4;
    // Roman numerals, one per bar, repeated to fill `bars`: upper case is a
    // major chord, lower case a minor one; a trailing "7" adds the seventh.
    std::vector<std::string> progression;
    int bars = 8;
    // arpeggio, waltz, block or walk.
    std::string style = "arpeggio";
    Timbre lead = Timbre::Flute;
    bool drums = false;
    uint32_t seed = 1;
};

// Writes short looping pieces: a pad and a bass under the chords, the
// style's accompaniment, and a tune made of a motif that returns, resolving
// to the key note, so the end joins the start.
class Composer {
public:
    explicit Composer(int rate) : synth_(rate) {}
    // Mono samples of exactly `bars` bars; false with a message when the plan
    // cannot be played.
    bool Compose(const TrackPlan& plan, std::vector<float>& out, std::string& error) const;

private:
    Synth synth_;
};
