#include "platform/random/pcg32.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace engine {
namespace {

// The published reference output of PCG32 seeded with (42, 54): a different
// multiplier, rotation or seeding step would not reproduce it.
TEST(Pcg32, MatchesTheReferenceSequence) {
    Pcg32 rng(42, 54);
    const std::uint32_t expected[] = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u,
                                      0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
    for (std::uint32_t e : expected) EXPECT_EQ(rng.Next(), e);
}

TEST(Pcg32, BelowStaysUnderTheBound) {
    Pcg32 rng(7, 1);
    for (std::uint32_t bound : {1u, 2u, 3u, 1000u, 0x80000001u, 0xffffffffu})
        for (int i = 0; i < 2000; ++i) ASSERT_LT(rng.Below(bound), bound) << bound;
}

}  // namespace
}  // namespace engine
