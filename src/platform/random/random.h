#pragma once
// The world's random numbers: one seeded generator per world, so that the same
// seed and the same input replay the same run byte for byte. Everything the
// games draw goes through here; nothing uses std::rand or the library
// distributions, whose output differs between standard libraries.

#include <cstdint>

#include "platform/random/pcg32.h"

namespace engine {

class Random {
public:
    explicit Random(std::uint32_t seed = 1) : bits_(seed, kStream) {}

    // Restarts the sequence; Random(s) and Seed(s) give the same numbers.
    void Seed(std::uint32_t seed) { bits_.Seed(seed, kStream); }

    // An integer in [min, max): the top is never returned. An empty range
    // (max <= min) returns min without consuming a draw.
    int Range(int min, int max);

    // A float in [min, max] with both ends reachable: a uniform draw of
    // k in [0, 2^24] (2^24 + 1 equally likely steps) is mapped linearly onto
    // the range, t = k / 2^24, so k = 0 gives exactly min and k = 2^24 exactly
    // max. Reversed bounds give a value between them; min == max returns min.
    // Always consumes a draw.
    float Range(float min, float max);

    // Range(0.0f, 1.0f).
    float Value() { return Range(0.0f, 1.0f); }

    // The generator's whole state, for saving and restoring a replay point.
    std::uint64_t State() const { return bits_.State(); }
    void SetState(std::uint64_t state) { bits_.SetState(state); }

private:
    // The PCG stream; part of what a seed means, so changing it changes every
    // recorded run.
    static constexpr std::uint64_t kStream = 0x6475'6f70'6163'6bull;
    Pcg32 bits_;
};

}  // namespace engine
