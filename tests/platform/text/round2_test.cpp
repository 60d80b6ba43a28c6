#include "platform/text/round2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

struct RoundCase {
    float in;
    float out;
};

// Ties are decided on the float's exact binary value; the comment gives it.
TEST(Round2, RoundsHalfEvenOnTheExactValue) {
    const RoundCase cases[] = {
        {0.125f, 0.12f},            // exact tie, 12 is even
        {0.375f, 0.38f},            // exact tie, 38 is even
        {-0.125f, -0.12f},          // exact tie, negative
        {2.675f, 2.67f},            // 2.67499995...
        {-2.675f, -2.67f},          // symmetric
        {8.345f, 8.35f},            // 8.34500026...
        {1.005f, 1.0f},             // 1.00499999...
        {0.045f, 0.05f},            // 0.04500000178...
        {0.015f, 0.01f},            // 0.01499999966...
        {100000.125f, 100000.12f},  // exact tie at a large magnitude
        {19.99f, 19.99f},
        {7.0f, 7.0f},
        {16777216.0f, 16777216.0f},  // already an integer
        {1e30f, 1e30f},
    };
    for (const auto& c : cases) EXPECT_EQ(Round2(c.in), c.out) << "input " << c.in;
}

TEST(Round2, AccumulatedErrorIsRemoved) {
    float sum = 0.0f;
    for (int i = 0; i < 10; ++i) sum += 0.1f;
    ASSERT_NE(sum, 1.0f);  // the premise: float addition drifted
    EXPECT_EQ(Round2(sum), 1.0f);
}

TEST(Round2, NeverReturnsNegativeZero) {
    for (float v : {-0.0f, -0.004f, -0.005f, -1e-30f}) {
        const float r = Round2(v);
        EXPECT_EQ(r, 0.0f) << v;
        EXPECT_FALSE(std::signbit(r)) << v;
    }
}

TEST(Round2, NonFiniteValuesPassThrough) {
    EXPECT_TRUE(std::isnan(Round2(std::numeric_limits<float>::quiet_NaN())));
    EXPECT_EQ(Round2(std::numeric_limits<float>::infinity()), std::numeric_limits<float>::infinity());
    EXPECT_EQ(Round2(-std::numeric_limits<float>::infinity()), -std::numeric_limits<float>::infinity());
}

// Every hundredth must be a fixed point and must come back as the float
// nearest to it; a double-rounding or float-precision multiply breaks this.
TEST(Round2, EveryHundredthIsAFixedPoint) {
    for (long long n = -2'000'000; n <= 2'000'000; ++n) {
        const float nearest = static_cast<float>(static_cast<double>(n) / 100.0);
        const float r = Round2(nearest);
        if (r != nearest && !(n == 0 && r == 0.0f)) {
            ADD_FAILURE() << "hundredth " << n << " gave " << r;
            return;
        }
    }
}

}  // namespace
}  // namespace engine
