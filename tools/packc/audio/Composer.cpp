/*
 * Builds a mono music loop from a TrackPlan by adding synthesised notes into one sample buffer.
 * Compose parses the tonic and turns the progression's roman numerals into one Chord per bar, each
 * held as semitone offsets above the tonic. For each bar it lays down a pad of the chord tones, a
 * bass line, the accompaniment of the plan's style and, optionally, drums. MakeTune then writes
 * the melody over the same chords, drawing from a generator seeded with plan.seed, so a plan gives
 * the same notes each time. The mix is normalised last.
 */
#include "Composer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <random>

namespace {

// Semitone offsets of the seven degrees of the major and natural minor scales.
constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor = {0, 2, 3, 5, 7, 8, 10};

struct Chord {
    int root = 0;           // semitones above the tonic
    std::vector<int> tones; // semitones above the tonic, rising
};

// Parses a numeral such as "V7" or "ii". The degree comes from the letters in any case, the
// quality from whether the first letter is upper case, and the root from the mode's scale. The
// third is 4 or 3 semitones above the root, and the fifth is always 7 above it.
bool ParseChord(const std::string& numeral, bool minor, Chord& chord) {
    static const char* const kNumerals[] = {"I", "II", "III", "IV", "V", "VI", "VII"};
    std::string text = numeral;
    bool seventh = false;
    if (!text.empty() && text.back() == '7') {
        seventh = true;
        text.pop_back();
    }
    std::string upper;
    for (char c : text)
        upper.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    int degree = -1;
    for (int i = 0; i < 7; ++i) {
        if (upper == kNumerals[i]) degree = i;
    }
    // Also reached for an empty numeral or a lone "7", so text[0] below is never read from an
    // empty string.
    if (degree < 0) return false;
    const bool majorChord = std::isupper(static_cast<unsigned char>(text[0])) != 0;
    const auto& scale = minor ? kMinor : kMajor;
    chord.root = scale[static_cast<size_t>(degree)];
    chord.tones = {chord.root, chord.root + (majorChord ? 4 : 3), chord.root + 7};
    // (degree + 6) % 7 is the degree just below the root, raised by octaves until it lies above
    // it. V7 in major has root 7 and tones 7, 11, 14, and scale[3] = 5 becomes 17.
    if (seventh) {
        // The seventh of the scale above the root.
        int s = scale[static_cast<size_t>((degree + 6) % 7)];
        while (s <= chord.root) s += 12;
        chord.tones.push_back(s);
    }
    return true;
}

// The scale's notes, as semitones above the tonic, over a span of octaves.
std::vector<int> ScaleNotes(bool minor, int lowOctave, int highOctave) {
    // Octaves count in twelves, so octaves 1 to 2 in major give 12, 14, 16 up to 35, fourteen
    // notes.
    std::vector<int> notes;
    const auto& scale = minor ? kMinor : kMajor;
    for (int o = lowOctave; o <= highOctave; ++o) {
        for (int s : scale) notes.push_back(o * 12 + s);
    }
    return notes;
}

bool IsChordTone(int note, const Chord& chord) {
    for (int t : chord.tones) {
        // Compares pitch classes. The double modulo keeps negative differences in 0..11, so both
        // note 16 and note -8 match tone 4.
        if (((note - t) % 12 + 12) % 12 == 0) return true;
    }
    return false;
}

// Rhythms of one bar, in beats.
const std::vector<std::vector<double>>& Rhythms(int beats) {
    // Each pattern sums to the bar's length, four or three beats; any beats value other than 3
    // gets the four-beat patterns.
    static const std::vector<std::vector<double>> four = {
        {1, 1, 1, 1}, {1.5, 0.5, 1, 1}, {2, 1, 1}, {1, 0.5, 0.5, 2}, {0.5, 0.5, 1, 2}, {1, 1, 2}};
    static const std::vector<std::vector<double>> three = {
        {1, 1, 1}, {2, 1}, {1.5, 0.5, 1}, {1, 0.5, 0.5, 1}};
    return beats == 3 ? three : four;
}

struct MelodyNote {
    double beat, length;
    int note; // semitones above the tonic
};

// A tune over the bars: a two-bar motif, answered, repeated with its pitches
// bent to the chords, ending long on the key note.
std::vector<MelodyNote> MakeTune(const TrackPlan& plan, const std::vector<Chord>& chords) {
    // Every choice draws from rng in a fixed order, so the same plan and chords give the same
    // tune.
    std::mt19937 rng(plan.seed);
    auto pick = [&rng](size_t n) { return static_cast<size_t>(rng() % n); };
    const auto& rhythms = Rhythms(plan.beats);
    const std::vector<int> scale = ScaleNotes(plan.minor, 1, 2);
    std::vector<size_t> barRhythm(chords.size());
    // The lookback chains, so with more than eight bars the rhythms keep repeating every four
    // bars.
    for (size_t b = 0; b < chords.size(); ++b) {
        // Bars 5..8 take the rhythm of bars 1..4, so the motif is heard twice.
        barRhythm[b] = b >= 4 ? barRhythm[b - 4] : pick(rhythms.size());
    }
    std::vector<MelodyNote> tune;
    // The tune starts on the third of the tonic chord in the lower octave: 16 in major or 15 in
    // minor, index 2 either way.
    size_t at = std::find(scale.begin(), scale.end(), 12 + (plan.minor ? 3 : 4)) - scale.begin();
    for (size_t b = 0; b < chords.size(); ++b) {
        // The last bar gets a single note lasting the whole bar.
        const bool lastBar = b + 1 == chords.size();
        double beat = static_cast<double>(b * plan.beats);
        const auto& rhythm =
            lastBar ? std::vector<double>{static_cast<double>(plan.beats)} : rhythms[barRhythm[b]];
        for (size_t i = 0; i < rhythm.size(); ++i) {
            // Notes starting on an even beat counted from the start of the loop (0, 2, 4...) are
            // strong.
            const bool strong = std::fmod(beat, 2.0) == 0.0;
            // The note chosen is always 12, index 0, the lowest tonic of the range.
            if (lastBar) {
                // Home: the key note nearest the tune's place.
                at = std::find(scale.begin(), scale.end(), 12) - scale.begin();
            } else if (strong) {
                // A chord tone near where the tune is.
                size_t best = at;
                // Scans every note and keeps the nearest chord tone. The current note, at distance
                // 0, wins only when a one-in-three draw allows it, and that draw is made only when
                // the current note is a chord tone.
                int bestDistance = 99;
                for (size_t k = 0; k < scale.size(); ++k) {
                    const int d = std::abs(static_cast<int>(k) - static_cast<int>(at));
                    if (IsChordTone(scale[k], chords[b]) && d < bestDistance &&
                        (d > 0 || pick(3) == 0)) {
                        best = k;
                        bestDistance = d;
                    }
                }
                at = best;
            } else {
                // move is -2 to 2, with 0 turned into a step up. The result is held between index
                // 2 and size - 3 (11 for fourteen notes).
                const int move = static_cast<int>(pick(5)) - 2;
                const int next = std::clamp(static_cast<int>(at) + (move == 0 ? 1 : move), 2,
                                            static_cast<int>(scale.size()) - 3);
                at = static_cast<size_t>(next);
            }
            tune.push_back({beat, rhythm[i], scale[at]});
            beat += rhythm[i];
        }
    }
    return tune;
}

} // namespace

bool Composer::Compose(const TrackPlan& plan, std::vector<float>& out, std::string& error) const {
    double tonicHz = 0;
    if (!Synth::NoteHz(plan.tonic, tonicHz)) {
        error = "'" + plan.tonic + "' is not a note name";
        return false;
    }
    if (plan.progression.empty()) {
        error = "the progression is empty";
        return false;
    }
    std::vector<Chord> chords;
    // The progression repeats to fill the bars: {I, IV, V} over eight bars gives I, IV, V, I, IV,
    // V, I, IV.
    for (int b = 0; b < plan.bars; ++b) {
        Chord chord;
        const std::string& numeral =
            plan.progression[static_cast<size_t>(b) % plan.progression.size()];
        if (!ParseChord(numeral, plan.minor, chord)) {
            error = "'" + numeral + "' is not a chord numeral (I .. VII, i .. vii, with 7)";
            return false;
        }
        chords.push_back(chord);
    }
    // MIDI note number of the tonic, with 440 Hz giving 69 and 880 Hz giving 81; hz then adds
    // semitones in that scale.
    const double tonicMidi = 69.0 + 12.0 * std::log2(tonicHz / 440.0);
    auto hz = [tonicMidi](int semitones) { return Synth::MidiHz(tonicMidi + semitones); };
    // Seconds per beat and per bar: at tempo 100 in four, 0.6 and 2.4 seconds.
    const double beat = 60.0 / plan.tempo;
    const double bar = beat * plan.beats;
    // The buffer is sized to exactly the bars, rounded to the nearest sample: eight such bars at
    // 44100 are 846720 samples.
    out.assign(static_cast<size_t>(bar * plan.bars * synth_.Rate() + 0.5), 0.0f);

    for (size_t b = 0; b < chords.size(); ++b) {
        const Chord& c = chords[b];
        const double t0 = static_cast<double>(b) * bar;
        // Pad: each chord tone is held for most of the bar.
        for (int tone : c.tones)
            synth_.AddNote(out, t0, bar * 0.92, hz(tone), 0.10, Timbre::Pad, true);
        if (plan.style == "walk") {
            for (int i = 0; i < plan.beats; ++i) {
                // Walk: one bass note per beat, an octave down, with the root first and then chord
                // tones by beat index. Beats 1, 2 and 3 of a triad take its third, fifth and root.
                const int step = i == 0 ? c.root : c.tones[static_cast<size_t>(i) % c.tones.size()];
                synth_.AddNote(out, t0 + i * beat, beat * 0.8, hz(step - 12), 0.32, Timbre::Bass,
                               true);
            }
        } else {
            // Other styles: the root on beat one and, in four, the fifth on beat three, both an
            // octave down.
            synth_.AddNote(out, t0, beat * 1.6, hz(c.root - 12), 0.34, Timbre::Bass, true);
            if (plan.beats == 4) {
                synth_.AddNote(out, t0 + 2 * beat, beat * 1.4, hz(c.tones[2] - 12), 0.26,
                               Timbre::Bass, true);
            }
        }
        if (plan.style == "arpeggio") {
            const int notes = plan.beats * 2;
            for (int i = 0; i < notes; ++i) {
                // Eighth notes cycle through the chord an octave up, with every fourth note two
                // octaves up. A triad plays tones 0, 1, 2, 0, 1, 2, 0, 1, with the fourth and
                // eighth raised.
                const int tone =
                    c.tones[static_cast<size_t>(i) % c.tones.size()] + (i % 4 == 3 ? 24 : 12);
                synth_.AddNote(out, t0 + i * beat / 2, beat * 0.45, hz(tone), 0.12, Timbre::Pluck,
                               true);
            }
        } else if (plan.style == "waltz") {
            // Waltz: on every beat but the first, the chord without its root.
            for (int i = 1; i < plan.beats; ++i) {
                for (size_t k = 1; k < c.tones.size(); ++k) {
                    synth_.AddNote(out, t0 + i * beat, beat * 0.5, hz(c.tones[k]), 0.08,
                                   Timbre::Pluck, true);
                }
            }
        } else if (plan.style == "block") {
            // Block: the whole chord an octave up on every other beat, starting from the first.
            for (int i = 0; i < plan.beats; i += 2) {
                for (int tone : c.tones) {
                    synth_.AddNote(out, t0 + i * beat, beat * 1.5, hz(tone + 12), 0.06,
                                   Timbre::Pluck, true);
                }
            }
        } else if (plan.style != "walk") {
            error = "style '" + plan.style + "' is not one of arpeggio, waltz, block, walk";
            return false;
        }
        if (plan.drums) {
            for (int i = 0; i < plan.beats; ++i) {
                // A kick on every beat, and a short high mallet note halfway between beats.
                synth_.AddNote(out, t0 + i * beat, 0.12, 50.0, 0.45, Timbre::Kick, true);
                synth_.AddNote(out, t0 + (i + 0.5) * beat, 0.02, 5200.0, 0.03, Timbre::Mallet,
                               true);
            }
        }
    }
    // Melody beats are turned into seconds, and each note sounds for 90% of its length.
    for (const MelodyNote& n : MakeTune(plan, chords)) {
        synth_.AddNote(out, n.beat * beat, n.length * beat * 0.9, hz(n.note), 0.22, plan.lead,
                       true);
    }
    Synth::Normalise(out, 0.7f);
    return true;
}
