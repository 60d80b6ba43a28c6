/*
 * Holds the random generator to exact recorded values, to replay from a seed or a saved state, and
 * to the bounds and spread of its ranges. Integer ranges leave out their upper bound, while float
 * ranges can return both ends. Each test builds its own generator from a fixed seed, so the
 * statistical checks give the same result on every run and cannot fail by chance. A draw moves the
 * state on, so adding, removing or reordering calls changes the values that follow.
 */
#include "platform/random/random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <limits>
#include <vector>

namespace engine {
namespace {

// Recorded once; a change in the generator, the seeding or the range mapping
// on any platform shows up here and would break every recorded run.
TEST(Random, ReproducesTheRecordedSequence) {
    // One generator runs through all the checks down to State, so their order is part of the
    // recording. The hexadecimal floats name exact bit patterns, with no decimal rounding in
    // between.
    Random r(1);
    for (int e : {14, 44, 59, 71, 10, 46}) EXPECT_EQ(r.Range(0, 100), e);
    for (float e : {0x1.135794p-2f, 0x1.c346fp-1f, 0x1.c265fcp-2f, 0x1.48a1ccp-2f})
        EXPECT_EQ(r.Range(0.0f, 1.0f), e);
    for (float e : {0x1.b27858p+2f, 0x1.7edbbcp+2f, 0x1.11492cp+2f, 0x1.046c1p+2f})
        EXPECT_EQ(r.Range(4.0f, 8.0f), e);
    EXPECT_EQ(r.Range(-1000000, 1000000), 338500);
    EXPECT_EQ(r.Range(INT_MIN, INT_MAX), -1641767092);
    // The final state also catches a call that takes more or fewer steps than before while still
    // returning the expected value.
    EXPECT_EQ(r.State(), 0x6e313ce88eb2905full);

    Random other(20260101u);
    for (int e : {17, 17, 19, 0, 2, 12}) EXPECT_EQ(other.Range(0, 24), e);
}

TEST(Random, SeedAndStateReplayTheSequence) {
    // Takes the generator by reference, so each call continues where the last one stopped. Integer
    // and float draws alternate to cover both kinds in one sequence.
    auto draw = [](Random& r) {
        std::vector<float> out;
        for (int i = 0; i < 100; ++i) {
            out.push_back(static_cast<float>(r.Range(0, 1000)));
            out.push_back(r.Value());
        }
        return out;
    };
    Random a(99);
    Random b(5);
    // Seeding must wipe out everything left from seed 5, so that b matches a generator built with
    // 99.
    b.Seed(99);
    EXPECT_EQ(draw(a), draw(b));

    // The state is saved in mid-sequence, after 200 values, so going back to it is not the same as
    // seeding again.
    const auto saved = a.State();
    const auto first = draw(a);
    a.SetState(saved);
    EXPECT_EQ(draw(a), first);

    Random c(100);
    EXPECT_NE(draw(c), first);
}

TEST(Random, IntRangeExcludesTheTop) {
    // The last two ranges touch the limits of int, where careless arithmetic on the bounds would
    // overflow.
    const struct {
        int min, max;
    } ranges[] = {{0, 2}, {0, 3}, {-5, -2}, {1, 2}, {INT_MAX - 3, INT_MAX}, {INT_MIN, INT_MIN + 2}};
    Random r(3);
    for (const auto& range : ranges) {
        // One counter for each allowed value: {-5, -2} gives three, for -5, -4 and -3. With at
        // most three values, 3000 draws leave no room for one to be missed.
        std::vector<int> seen(static_cast<std::size_t>(range.max - range.min), 0);
        for (int i = 0; i < 3000; ++i) {
            const int v = r.Range(range.min, range.max);
            ASSERT_GE(v, range.min);
            ASSERT_LT(v, range.max);
            ++seen[static_cast<std::size_t>(v - range.min)];
        }
        for (std::size_t k = 0; k < seen.size(); ++k)
            EXPECT_GT(seen[k], 0) << "value " << range.min + int(k) << " never drawn";
    }
}

TEST(Random, IntRangeIsRoughlyUniform) {
    Random r(11);
    std::array<int, 10> buckets{};
    // Each bucket expects 100000 / 10 = 10000 hits. The margin of 500 is about five standard
    // deviations, so only a real bias leaves it.
    for (int i = 0; i < 100'000; ++i) ++buckets[static_cast<std::size_t>(r.Range(0, 10))];
    for (int count : buckets) {
        EXPECT_GT(count, 9'500);
        EXPECT_LT(count, 10'500);
    }
}

// Equal and reversed integer bounds both return the first argument. The state stays put, so such a
// call does not shift later draws.
TEST(Random, EmptyIntRangeReturnsMinWithoutADraw) {
    Random r(4);
    const auto before = r.State();
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_EQ(r.State(), before);
}

// A range one float step wide has only its two ends as results, so both ends
// must turn up.
TEST(Random, FloatRangeReachesBothEnds) {
    Random r(8);
    for (float low : {0.0f, 1.0f, -3.5f, 1000.25f}) {
        // The next float above low, so no third value fits between the bounds.
        const float high = std::nextafter(low, std::numeric_limits<float>::infinity());
        bool sawLow = false, sawHigh = false;
        for (int i = 0; i < 200; ++i) {
            const float v = r.Range(low, high);
            ASSERT_TRUE(v == low || v == high) << v;
            sawLow |= v == low;
            sawHigh |= v == high;
        }
        EXPECT_TRUE(sawLow) << low;
        EXPECT_TRUE(sawHigh) << low;
    }
}

TEST(Random, FloatRangeStaysWithinBounds) {
    const struct {
        float min, max;
    } ranges[] = {{0.0f, 1.0f},
                  {4.0f, 8.0f},
                  {120.0f, 240.0f},
                  {0.1f, 0.3f},
                  {8.0f, 4.0f},  // reversed bounds still land between them
                  {-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()}};
    Random r(21);
    for (const auto& range : ranges) {
        // Sorts the bounds, because one of the ranges is passed in reverse.
        const float lo = std::min(range.min, range.max), hi = std::max(range.min, range.max);
        double sum = 0;
        const int n = 20'000;
        for (int i = 0; i < n; ++i) {
            const float v = r.Range(range.min, range.max);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            sum += v;
        }
        // Computed in double because the width of the last range is twice the largest float and
        // would overflow to infinity. For 4..8 the middle is 6 and the mean may be off by 4 * 0.02
        // = 0.08.
        const double mid = (double(lo) + hi) / 2, width = double(hi) - lo;
        EXPECT_NEAR(sum / n, mid, width * 0.02) << range.min << ".." << range.max;
    }
    EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
}

}  // namespace
}  // namespace engine
