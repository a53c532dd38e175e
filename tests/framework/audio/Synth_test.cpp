#include "Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr int kRate = 22050;

// A note as its voice defines it, one sine and exponential per partial and
// sample: what the synthesiser's oscillators must reproduce.
std::vector<double> ReferenceNote(size_t size, double start, double length, double hz, double gain,
                                  Timbre timbre, bool wrap) {
    const Synth::Voice& v = Synth::VoiceOf(timbre);
    auto samples = [](double seconds) {
        return static_cast<size_t>(std::max(0.0, seconds) * kRate + 0.5);
    };
    const size_t first = samples(start), held = samples(length);
    const size_t total = held + samples(v.release);
    std::vector<double> out(wrap ? size : std::max(size, first + total), 0.0);
    const double twoPi = 2.0 * std::numbers::pi, dt = 1.0 / kRate;
    std::vector<double> phase(v.partials.size(), 0.0);
    for (size_t n = 0; n < total; ++n) {
        const double t = static_cast<double>(n) * dt;
        double env = (t < v.attack ? t / v.attack : 1.0) * std::exp(-v.decay * t);
        if (n >= held)
            env *= 1.0 - static_cast<double>(n - held) / static_cast<double>(total - held);
        double f = hz;
        if (timbre == Timbre::Kick) f = hz * (1.0 + 2.5 * std::exp(-t * 30.0));
        if (v.vibrato > 0 && t > 0.15) f *= 1.0 + v.vibrato * std::sin(twoPi * 5.0 * t);
        double s = 0;
        for (size_t p = 0; p < v.partials.size(); ++p) {
            const double pf = f * v.partials[p].ratio;
            if (pf >= kRate * 0.45) continue;
            phase[p] += twoPi * pf * dt;
            s += v.partials[p].amplitude * std::exp(-v.partials[p].decay * t) * std::sin(phase[p]);
        }
        out[(first + n) % out.size()] += gain * env * s;
    }
    return out;
}

// Every timbre, low and high (partials beyond the Nyquist frequency left
// out), long enough for the vibrato and for many blocks of the oscillators'
// restarts, wrapping round a loop's end or not: within a float's precision
// of the direct sum of sines.
TEST(Synth, NotesMatchTheirDirectSumOfSines) {
    struct Case {
        Timbre timbre;
        double hz, start, length;
        bool wrap;
    };
    const Case cases[] = {
        {Timbre::Pluck, 261.63, 0.0, 0.5, false},  {Timbre::Pad, 110.0, 0.3, 2.5, true},
        {Timbre::Flute, 523.25, 0.01, 2.0, false}, {Timbre::Flute, 2093.0, 0.0, 0.8, false},
        {Timbre::Bell, 2200.0, 0.05, 0.05, false}, {Timbre::Bell, 4700.0, 0.0, 0.3, false},
        {Timbre::Bass, 55.0, 1.2, 1.0, true},      {Timbre::Mallet, 5200.0, 0.0, 0.02, false},
        {Timbre::Brass, 392.0, 0.0, 3.0, false},   {Timbre::Brass, 2500.0, 0.2, 0.6, true},
        {Timbre::Kick, 50.0, 0.0, 0.12, false},
    };
    const Synth synth(kRate);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "timbre " << static_cast<int>(c.timbre) << ", " << c.hz << " Hz");
        // A loop shorter than the note, so the wrapped note overlaps itself.
        const size_t size = c.wrap ? static_cast<size_t>(kRate * 1.5) : 0;
        std::vector<float> out(size, 0.0f);
        synth.AddNote(out, c.start, c.length, c.hz, 0.8, c.timbre, c.wrap);
        const std::vector<double> expected =
            ReferenceNote(size, c.start, c.length, c.hz, 0.8, c.timbre, c.wrap);
        ASSERT_EQ(out.size(), expected.size());
        double worst = 0, peak = 0;
        for (size_t i = 0; i < out.size(); ++i) {
            worst = std::max(worst, std::fabs(out[i] - expected[i]));
            peak = std::max(peak, std::fabs(expected[i]));
        }
        EXPECT_GT(peak, 0.05);
        EXPECT_LT(worst, 1e-5);
    }
}

} // namespace
