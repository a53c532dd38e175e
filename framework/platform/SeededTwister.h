#pragma once

#include <array>
#include <cstdint>
#include <random>

namespace platform {

// A 32-bit Mersenne twister whose numbers are those of std::mt19937 for the
// same seed. The game reseeds from the clock before most rolls, and many
// rolls share a millisecond, so the twister keeps the state its last seed
// produced (already twisted once) and a repeated seed only copies it back
// instead of running the 624-step seeding and the first twist again.
class SeededTwister {
public:
    // The standard engine's type, so the standard distributions take the
    // same path and draw the same values from it.
    using result_type = std::mt19937::result_type;

    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return 0xFFFFFFFFu; }

    explicit SeededTwister(uint32_t value = std::mt19937::default_seed) { seed(value); }

    void seed(uint32_t value) {
        if (!hasSeeded_ || value != seededWith_) {
            state_[0] = value;
            for (uint32_t i = 1; i < N; ++i)
                state_[i] = 1812433253u * (state_[i - 1] ^ (state_[i - 1] >> 30)) + i;
            Twist();
            seeded_ = state_;
            seededWith_ = value;
            hasSeeded_ = true;
        } else {
            state_ = seeded_;
        }
        next_ = 0;
    }

    result_type operator()() {
        if (next_ >= N) {
            Twist();
            next_ = 0;
        }
        uint32_t y = state_[next_++];
        y ^= y >> 11;
        y ^= (y << 7) & 0x9d2c5680u;
        y ^= (y << 15) & 0xefc60000u;
        y ^= y >> 18;
        return y;
    }

private:
    static constexpr uint32_t N = 624;
    static constexpr uint32_t M = 397;

    static uint32_t Mix(uint32_t upper, uint32_t lower, uint32_t far) {
        const uint32_t y = (upper & 0x80000000u) | (lower & 0x7fffffffu);
        return far ^ (y >> 1) ^ ((y & 1u) ? 0x9908b0dfu : 0u);
    }

    void Twist() {
        uint32_t i = 0;
        for (; i < N - M; ++i) state_[i] = Mix(state_[i], state_[i + 1], state_[i + M]);
        for (; i < N - 1; ++i) state_[i] = Mix(state_[i], state_[i + 1], state_[i + M - N]);
        state_[N - 1] = Mix(state_[N - 1], state_[0], state_[M - 1]);
    }

    std::array<uint32_t, N> state_{};
    std::array<uint32_t, N> seeded_{};
    uint32_t next_ = 0;
    uint32_t seededWith_ = 0;
    bool hasSeeded_ = false;
};

} // namespace platform
