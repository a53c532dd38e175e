/*
 * Synthesises mono float samples at the Synth's rate: notes built from per-timbre partial tables,
 * and effect sounds made from notes, filtered noise and swept sines. AddNote looks up a Voice with
 * VoiceOf and converts times to sample counts with Samples. It then follows the kick's falling
 * pitch directly, or hands the other timbres to AddPartials, instantiated for the voice's partial
 * count. Click, Ring and Paper fill new buffers, Notes and Coins sum AddNote calls into one, and
 * Noise gives the seeded effects repeatable randomness. Normalise and SoftenEnds are applied
 * afterwards to a finished buffer.
 */
#include "Synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A small generator with the same sequence on every machine.
class Noise {
public:
    // The seed is multiplied and offset before use, so neighbouring seeds start far apart, and
    // seed 0 gives state 1 rather than the zero state a xorshift never leaves.
    explicit Noise(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    // Uniform in [-1, 1).
    double Next() {
        // Three xorshift steps on 32 bits; fixed shifts and unsigned wrap-around make the sequence
        // identical on every platform.
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // state_ is below 2^32, so state_/2^31 lies in [0, 2), and subtracting 1 gives [-1, 1).
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }
    // Maps Next's [-1, 1) onto [0, 1); each call consumes one value of the sequence.
    double Unit() { return (Next() + 1.0) * 0.5; }

private:
    uint32_t state_;
};

} // namespace

const Synth::Voice& Synth::VoiceOf(Timbre timbre) {
    // Each Voice lists {ratio, amplitude, decay} partials, then attack, release, note decay and
    // vibrato in the order of Voice's fields. The statics are built once on first call and
    // returned by reference, so callers may keep the reference.
    static const Voice pluck{
        {{1, 1, 0}, {2, 0.5, 3}, {3, 0.25, 6}, {4, 0.12, 9}, {5, 0.06, 12}}, 0.003, 0.08, 3.0, 0};
    static const Voice pad{
        {{1, 1, 0}, {1.003, 0.8, 0}, {2, 0.35, 0}, {2.997, 0.15, 0}}, 0.25, 0.45, 0, 0};
    static const Voice flute{{{1, 1, 0}, {2, 0.22, 0}, {3, 0.08, 0}}, 0.04, 0.09, 0.15, 0.004};
    static const Voice bell{
        {{1, 1, 0}, {2.0, 0.45, 1}, {3.0, 0.3, 2}, {4.2, 0.2, 4}, {5.4, 0.12, 6}},
        0.002,
        0.3,
        2.2,
        0};
    static const Voice bass{{{1, 1, 0}, {2, 0.35, 2}, {3, 0.1, 4}}, 0.006, 0.07, 1.6, 0};
    // The mallet's upper partials decay at 25 and 40 per second: after 0.1 s they are down to
    // e^-2.5 and e^-4 of their start, leaving mostly the fundamental.
    static const Voice mallet{{{1, 1, 0}, {4.0, 0.3, 25}, {9.2, 0.08, 40}}, 0.001, 0.05, 14.0, 0};
    static const Voice brass{{{1, 1, 0}, {2, 0.6, 0}, {3, 0.4, 0.5}, {4, 0.25, 1}, {5, 0.12, 2}},
                             0.025,
                             0.12,
                             0.4,
                             0.003};
    // The kick's one partial has no decay of its own; its fall comes from the note decay of 18 per
    // second and AddNote's pitch sweep.
    static const Voice kick{{{1, 1, 0}}, 0.001, 0.02, 18.0, 0};
    switch (timbre) {
    case Timbre::Pluck:
        return pluck;
    case Timbre::Pad:
        return pad;
    case Timbre::Flute:
        return flute;
    case Timbre::Bell:
        return bell;
    case Timbre::Bass:
        return bass;
    case Timbre::Mallet:
        return mallet;
    case Timbre::Brass:
        return brass;
    case Timbre::Kick:
        return kick;
    }
    // Reached only for a value outside the enumerators; falls back to the pluck.
    return pluck;
}

bool Synth::NoteHz(const std::string& name, double& hz) {
    // Semitones above C within the octave, indexed by letter - 'A'.
    static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    // A letter and an octave digit are the minimum, which also makes reading name[1] valid.
    if (name.size() < 2) return false;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return false;
    int semitone = kSteps[letter - 'A'];
    size_t i = 1;
    // Only '#' and lowercase 'b' are accidentals; a flat on C gives -1, so "Cb4" lands on the B
    // below.
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    // Exactly one octave digit must end the name, so octaves run 0 to 9 and "C10" or "A4x" are
    // rejected.
    if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) return false;
    const int octave = name[i] - '0';
    // MIDI numbering puts C4 at 60: "C#5" gives 12*6+1 = 73, about 554.37 Hz, and "A4" gives 69,
    // exactly 440 Hz.
    hz = MidiHz(12.0 * (octave + 1) + semitone);
    return true;
}

double Synth::MidiHz(double midi) {
    // Equal temperament around MIDI 69 = 440 Hz; every 12 steps double the frequency.
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

size_t Synth::Samples(double seconds) const {
    // Negative durations clamp to zero and +0.5 rounds to nearest: 0.1 s at 44100 Hz gives 4410
    // samples.
    return static_cast<size_t>(std::max(0.0, seconds) * rate_ + 0.5);
}

namespace {

// A unit phasor turned by a small angle: cos and sin to well within a float
// sample's precision for the vibrato's angles (below 0.02 radians).
void TurnBySmall(double angle, double& re, double& im) {
    const double a2 = angle * angle;
    // Taylor series of cos to the fourth power and sin to the third; the lines after rotate (re,
    // im) by the angle as a complex multiply.
    const double c = 1.0 - a2 * 0.5 + a2 * a2 * (1.0 / 24.0);
    const double s = angle * (1.0 - a2 * (1.0 / 6.0));
    const double r = re * c - im * s;
    im = re * s + im * c;
    re = r;
}

} // namespace

void Synth::AddNote(std::vector<float>& out, double start, double length, double hz, double gain,
                    Timbre timbre, bool wrap) const {
    const Voice& v = VoiceOf(timbre);
    const size_t first = Samples(start);
    const size_t held = Samples(length);
    // total counts the held part plus the release; samples from held to total fade linearly to
    // zero.
    const size_t total = held + Samples(v.release);
    // Without wrap the buffer grows to fit the whole note; with wrap its size is kept and writes
    // loop round.
    if (!wrap && out.size() < first + total) out.resize(first + total, 0.0f);
    // An empty buffer has nowhere to write, and the modulo below would divide by zero.
    if (out.empty()) return;
    const double dt = 1.0 / rate_;
    const double nyquist = rate_ * 0.45;
    // With wrap, a start past the end folds back: sample 1000 in a 600-sample loop writes from
    // 400.
    size_t at = first % out.size();
    // Linear attack from 0, times the decay passed in, then a ramp that is 1 at n = held and falls
    // toward 0 at total; total > held whenever n >= held, because n < total.
    auto envelope = [&](size_t n, double t, double decayed) {
        double env = t < v.attack ? t / v.attack : 1.0;
        env *= decayed;
        if (n >= held)
            env *= 1.0 - static_cast<double>(n - held) / static_cast<double>(total - held);
        return env;
    };

    if (timbre == Timbre::Kick) {
        // The kick's pitch falls fast: its one partial is followed directly.
        double phase = 0;
        for (size_t n = 0; n < total; ++n) {
            const double t = static_cast<double>(n) * dt;
            // Starts at 3.5 times hz and falls toward hz with a time constant of 1/30 s, about 33
            // ms.
            const double f = hz * (1.0 + 2.5 * std::exp(-t * 30.0));
            const Partial& part = v.partials[0];
            double s = 0;
            // Above 0.45 of the rate the partial is silenced and its phase held.
            if (f * part.ratio < nyquist) {
                phase += kTwoPi * f * part.ratio * dt;
                s = part.amplitude * std::exp(-part.decay * t) * std::sin(phase);
            }
            out[at] += static_cast<float>(gain * envelope(n, t, std::exp(-v.decay * t)) * s);
            if (++at == out.size()) at = wrap ? 0 : at;
        }
        return;
    }

    // Picks the instance whose N equals the partial count so its arrays are exactly sized; larger
    // counts use kMostPartials.
    switch (v.partials.size()) {
    case 1:
        AddPartials<1>(out, at, held, total, hz, gain, v, wrap);
        break;
    case 2:
        AddPartials<2>(out, at, held, total, hz, gain, v, wrap);
        break;
    case 3:
        AddPartials<3>(out, at, held, total, hz, gain, v, wrap);
        break;
    case 4:
        AddPartials<4>(out, at, held, total, hz, gain, v, wrap);
        break;
    default:
        AddPartials<kMostPartials>(out, at, held, total, hz, gain, v, wrap);
        break;
    }
}

// Every partial is a unit phasor turned each sample by its step, and its
// level and the note's decay are multiplied down each sample: no sine or
// exponential per sample. The vibrato bends each step by a small angle.
// Every block of samples starts again from exact values, so rounding never
// builds up. The count of partials is fixed at compile time, so the loops
// over them unroll.
template <size_t N>
void Synth::AddPartials(std::vector<float>& out, size_t at, size_t held, size_t total, double hz,
                        double gain, const Voice& v, bool wrap) const {
    // Guards the fixed arrays below; VoiceOf's largest voices have five partials, matching
    // kMostPartials.
    static_assert(N <= kMostPartials);
    // 256 samples, about 5.3 ms at 48000 Hz, between exact re-seeds of phase, levels, note decay
    // and vibrato.
    constexpr size_t kBlock = 256;
    const double dt = 1.0 / rate_;
    const double nyquist = rate_ * 0.45;
    // Angle the fundamental turns per sample; partial p turns step * ratio[p].
    const double step = kTwoPi * hz * dt;
    double ratio[N], re[N], im[N], stepRe[N], stepIm[N], level[N], fall[N], audible[N];
    for (size_t p = 0; p < N; ++p) {
        ratio[p] = v.partials[p].ratio;
        stepRe[p] = std::cos(step * ratio[p]);
        stepIm[p] = std::sin(step * ratio[p]);
        fall[p] = std::exp(-v.partials[p].decay * dt);
    }
    const double noteFall = std::exp(-v.decay * dt);
    // Release slope per sample; zero when the note has no release samples, so no division by zero
    // occurs.
    const double perReleaseSample = total > held ? 1.0 / static_cast<double>(total - held) : 0.0;
    // The 5 Hz vibrato oscillator is also a phasor, turned by this angle each sample.
    const double wobbleStep = kTwoPi * 5.0 * dt;
    const double wobbleRe = std::cos(wobbleStep), wobbleIm = std::sin(wobbleStep);
    // The fundamental's phase after the sample before the block.
    double phase = 0;
    for (size_t block = 0; block < total; block += kBlock) {
        const size_t end = std::min(total, block + kBlock);
        const double t0 = static_cast<double>(block) * dt;
        for (size_t p = 0; p < N; ++p) {
            // Re-seeding from the fundamental's phase keeps the partials locked in ratio; the
            // first block starts every partial at phase zero.
            re[p] = std::cos(phase * ratio[p]);
            im[p] = std::sin(phase * ratio[p]);
            // Exact level at the block's first sample, replacing the multiplied-down value.
            level[p] = v.partials[p].amplitude * std::exp(-v.partials[p].decay * t0);
            // Partials above the Nyquist frequency would fold back as noise.
            audible[p] = hz * ratio[p] < nyquist ? 1.0 : 0.0;
        }
        double decayed = std::exp(-v.decay * t0);
        double lfoRe = std::cos(wobbleStep * static_cast<double>(block));
        double lfoIm = std::sin(wobbleStep * static_cast<double>(block));
        // The vibrato starts 0.15 s into the note.
        const bool wobbling = v.vibrato > 0 && static_cast<double>(end - 1) * dt > 0.15;
        for (size_t n = block; n < end; ++n) {
            const double t = static_cast<double>(n) * dt;
            // The vibrato's bend of the frequency, as a ratio above 1.
            double bend = 0.0;
            // The audible flags are re-tested per sample because the bend can move a partial
            // across the 0.45-rate limit and back.
            if (wobbling && t > 0.15) {
                bend = v.vibrato * lfoIm;
                for (size_t p = 0; p < N; ++p)
                    audible[p] = hz * (1.0 + bend) * ratio[p] < nyquist ? 1.0 : 0.0;
            }
            // Accumulates the bent phase so the next block's re-seed lands where the phasors
            // should be.
            phase += kTwoPi * hz * (1.0 + bend) * dt;
            double s = 0;
            for (size_t p = 0; p < N; ++p) {
                const double r = re[p] * stepRe[p] - im[p] * stepIm[p];
                im[p] = re[p] * stepIm[p] + im[p] * stepRe[p];
                re[p] = r;
            }
            if (bend != 0.0) {
                // Adds the bend's share on top of the unbent turn, so each partial advances by
                // step * ratio * (1 + bend), just as phase does.
                for (size_t p = 0; p < N; ++p) TurnBySmall(step * ratio[p] * bend, re[p], im[p]);
            }
            for (size_t p = 0; p < N; ++p) {
                s += audible[p] * level[p] * im[p];
                level[p] *= fall[p];
            }
            double env = decayed;
            if (t < v.attack) env *= t / v.attack;
            // 1 at n = held down to 1/(total - held) on the last sample, the same ramp as the
            // kick's envelope.
            if (n >= held) env *= static_cast<double>(total - n) * perReleaseSample;
            out[at] += static_cast<float>(gain * env * s);
            // The decay and oscillator advance after the sample is written, so sample n used the
            // values for time t.
            decayed *= noteFall;
            const double lr = lfoRe * wobbleRe - lfoIm * wobbleIm;
            lfoIm = lfoRe * wobbleIm + lfoIm * wobbleRe;
            lfoRe = lr;
            if (++at == out.size()) at = wrap ? 0 : at;
        }
    }
}

std::vector<float> Synth::Click(double pitch, double length, uint32_t seed) const {
    std::vector<float> out(Samples(length), 0.0f);
    Noise noise(seed);
    // tau is a fifth of the length, so the click has fallen to e^-5, under 1%, by its end.
    const double tau = length / 5.0;
    double phase = 0, body = 0;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = static_cast<double>(n) / rate_;
        // Pitch glides from 1.3 times pitch down to pitch with a 5 ms time constant.
        phase += kTwoPi * pitch * (1.0 + 0.3 * std::exp(-t * 200.0)) / rate_;
        // body sits two octaves below the pitch, added at half level.
        body += kTwoPi * pitch * 0.25 / rate_;
        // A noise transient over the first 3 ms, starting at up to 0.6 and fading linearly to
        // zero.
        const double tick = t < 0.003 ? noise.Next() * (1.0 - t / 0.003) * 0.6 : 0.0;
        out[n] = static_cast<float>(std::exp(-t / tau) * (std::sin(phase) + 0.5 * std::sin(body)) +
                                    tick);
    }
    return out;
}

std::vector<float> Synth::Notes(const std::vector<double>& hz, double step, double hold,
                                Timbre timbre) const {
    // Starts empty and AddNote without wrap grows it, so an empty hz gives an empty result.
    std::vector<float> out;
    for (size_t i = 0; i < hz.size(); ++i) {
        // Earlier notes are held at least step, so each lasts until the next begins: step 0.1 and
        // hold 0.3 hold them 0.15 s and the last 0.3 s.
        const bool last = i + 1 == hz.size();
        AddNote(out, static_cast<double>(i) * step, last ? hold : std::max(step, hold * 0.5), hz[i],
                1.0, timbre, false);
    }
    return out;
}

std::vector<float> Synth::Coins(int count, double length, uint32_t seed) const {
    std::vector<float> out(Samples(length), 0.0f);
    Noise noise(seed);
    // Coins landing: the gaps shrink as they settle.
    double t = 0.0;
    // The first gap is 18% of the length and each later one 0.78 times the last, jittered by 0.7
    // to 1.3: for 1 s, about 0.18, 0.14, then 0.11 s.
    double gap = length * 0.18;
    // Stops after count coins, or once the next start falls in the last fifth of the length.
    for (int i = 0; i < count && t < length * 0.8; ++i) {
        const double hz = 2200.0 + noise.Unit() * 2600.0;
        const double gain = 0.6 + 0.4 * noise.Unit();
        AddNote(out, t, 0.05, hz, gain, Timbre::Bell, false);
        // A second, quieter bell note at 1.5 times plus 137 Hz gives each coin an inharmonic ring.
        AddNote(out, t, 0.04, hz * 1.5 + 137.0, gain * 0.4, Timbre::Bell, false);
        t += gap * (0.7 + 0.6 * noise.Unit());
        gap *= 0.78;
    }
    // The bell's release can make out longer than length; this only ensures the minimum and never
    // trims.
    out.resize(std::max(out.size(), Samples(length)), 0.0f);
    return out;
}

std::vector<float> Synth::Ring(double low, double high, double trill, int bursts, double burst,
                               double gap) const {
    // bursts cycles, each burst seconds of sound followed by gap seconds of silence.
    std::vector<float> out(Samples(bursts * (burst + gap)), 0.0f);
    double pl = 0, ph = 0;
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = static_cast<double>(n) / rate_;
        const double inCycle = std::fmod(t, burst + gap);
        // Gap samples stay zero and the phases pause, so each burst resumes both tones where the
        // last stopped.
        if (inCycle >= burst) continue;
        pl += kTwoPi * low / rate_;
        ph += kTwoPi * high / rate_;
        // The bell's clapper: the two tones take turns at the trill rate.
        const double turn = 0.5 + 0.5 * std::tanh(4.0 * std::sin(kTwoPi * trill * inCycle));
        // 10 ms linear fades at both ends of each burst; a burst shorter than 20 ms never reaches
        // full level.
        const double edge = std::min({1.0, inCycle / 0.01, (burst - inCycle) / 0.01});
        out[n] = static_cast<float>(edge * (turn * std::sin(pl) + (1.0 - turn) * std::sin(ph)));
    }
    return out;
}

std::vector<float> Synth::Paper(double length, double from, double to, uint32_t seed) const {
    std::vector<float> out(Samples(length), 0.0f);
    Noise noise(seed);
    // Noise through a resonant band-pass whose centre slides from -> to.
    double low = 0, band = 0;
    for (size_t n = 0; n < out.size(); ++n) {
        // x runs from 0 to just below 1 over the output.
        const double x = static_cast<double>(n) / static_cast<double>(out.size());
        const double centre = from + (to - from) * x;
        // Tuning coefficient of a state-variable filter at the current centre; q = 0.5 sets its
        // damping.
        const double f = 2.0 * std::sin(std::numbers::pi * centre / rate_);
        const double q = 0.5;
        const double in = noise.Next();
        // One state-variable step: low, high, then band are updated in this order, and band is the
        // output.
        low += f * band;
        const double high = in - low - q * band;
        band += f * high;
        // A half-sine swell over the whole sound, roughened per sample by a factor between 0.7 and
        // 1.0.
        const double env = std::sin(std::numbers::pi * x) * (0.7 + 0.3 * noise.Unit());
        out[n] = static_cast<float>(band * env);
    }
    return out;
}

void Synth::Normalise(std::vector<float>& samples, float peak) {
    float most = 0.0f;
    for (float s : samples) most = std::max(most, std::fabs(s));
    // Empty or all-zero buffers are left unchanged.
    if (most <= 0.0f) return;
    // Loudest sample 0.5 and peak 0.9 give k = 1.8.
    const float k = peak / most;
    for (float& s : samples) s *= k;
}

void Synth::SoftenEnds(std::vector<float>& samples, double seconds) const {
    // Capped at half the buffer so the two ramps never overlap; 10 ms at 48000 Hz is 480 samples.
    const size_t n = std::min(Samples(seconds), samples.size() / 2);
    for (size_t i = 0; i < n; ++i) {
        // Ramps from 0 at the outermost samples up to (n-1)/n, so the first and last samples
        // become silent.
        const float k = static_cast<float>(i) / static_cast<float>(n);
        samples[i] *= k;
        samples[samples.size() - 1 - i] *= k;
    }
}
