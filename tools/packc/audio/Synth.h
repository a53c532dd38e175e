#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Sound colours of the pack's instruments: how a single note sounds.
enum class Timbre { Pluck, Pad, Flute, Bell, Bass, Mallet, Brass, Kick };

// Makes mono sound at one sample rate: single notes of the instruments, and
// the voices the pack's effects are built from. Every random choice comes
// from the seed given, so the same call gives the same samples.
class Synth {
public:
    explicit Synth(int rate) : rate_(rate) {}
    int Rate() const { return rate_; }

    // Frequency of a note name ("A4", "C#5", "Bb3"); false when it is not one.
    static bool NoteHz(const std::string& name, double& hz);

    // Partials of a timbre: frequency ratio, amplitude and extra decay per
    // second.
    struct Partial {
        double ratio, amplitude, decay;
    };
    // A timbre's partials and envelope.
    struct Voice {
        std::vector<Partial> partials;
        double attack;  // seconds
        double release; // seconds after the note's length
        double decay;   // decay of the whole note per second (0 = held)
        double vibrato; // depth as a frequency ratio, at 5 Hz after 0.15 s
    };
    static const Voice& VoiceOf(Timbre timbre);
    static double MidiHz(double midi);

    // Adds one note starting at `start` seconds, held `length` seconds (its
    // release follows): the sum of the voice's partials, each a sine at the
    // note's frequency times its ratio (bent by the vibrato) fading by its
    // decay, under the attack, the note's decay and a linear release. With wrap the sound that runs
    // past the end of out continues at its start, so a loop joins without a gap.
    void AddNote(std::vector<float>& out, double start, double length, double hz, double gain,
                 Timbre timbre, bool wrap) const;

    // Effect voices.
    std::vector<float> Click(double pitch, double length, uint32_t seed) const;
    std::vector<float> Notes(const std::vector<double>& hz, double step, double hold,
                             Timbre timbre) const;
    std::vector<float> Coins(int count, double length, uint32_t seed) const;
    std::vector<float> Ring(double low, double high, double trill, int bursts, double burst,
                            double gap) const;
    std::vector<float> Paper(double length, double from, double to, uint32_t seed) const;

    // Scales to the given peak (nothing for silence).
    static void Normalise(std::vector<float>& samples, float peak);
    // Short fades at both ends, so playback never starts or stops with a click.
    void SoftenEnds(std::vector<float>& samples, double seconds) const;

private:
    // The most partials a voice has.
    static constexpr size_t kMostPartials = 5;
    size_t Samples(double seconds) const;
    // AddNote's sum of N partials into out from index at (not the kick).
    template <size_t N>
    void AddPartials(std::vector<float>& out, size_t at, size_t held, size_t total, double hz,
                     double gain, const Voice& v, bool wrap) const;
    int rate_;
};
