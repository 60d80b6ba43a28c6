#pragma once
// The bit source behind Random: PCG32 (XSH-RR output, 64-bit LCG state), as
// published by M. O'Neill. A fixed, fully specified algorithm, so the same
// seed gives the same numbers on every platform and standard library.

#include <cstdint>

namespace engine {

class Pcg32 {
public:
    // The reference seeding procedure: `stream` selects one of 2^63 sequences.
    Pcg32(std::uint64_t seed, std::uint64_t stream) { Seed(seed, stream); }

    void Seed(std::uint64_t seed, std::uint64_t stream) {
        state_ = 0;
        increment_ = (stream << 1u) | 1u;
        Next();
        state_ += seed;
        Next();
    }

    std::uint32_t Next() {
        const std::uint64_t old = state_;
        state_ = old * 6364136223846793005ull + increment_;
        const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rotation = static_cast<std::uint32_t>(old >> 59u);
        return (xorShifted >> rotation) | (xorShifted << ((0u - rotation) & 31u));
    }

    // An unbiased draw in [0, bound) for bound >= 1 (Lemire's multiply and
    // reject), so that ranges need no modulo and no library distribution.
    std::uint32_t Below(std::uint32_t bound) {
        std::uint64_t product = std::uint64_t{Next()} * bound;
        auto low = static_cast<std::uint32_t>(product);
        if (low < bound) {
            const std::uint32_t threshold = (0u - bound) % bound;
            while (low < threshold) {
                product = std::uint64_t{Next()} * bound;
                low = static_cast<std::uint32_t>(product);
            }
        }
        return static_cast<std::uint32_t>(product >> 32u);
    }

    std::uint64_t State() const { return state_; }
    void SetState(std::uint64_t state) { state_ = state; }

private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 1;
};

}  // namespace engine
