// RoughAtan2 stays within its stated bound of the library's atan2 all round the circle, at every scale,
// near the axes and the octant borders; what it cannot answer gives NaN, so that callers take the exact way.

#include "platform/math/rough_angle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>

namespace engine {
namespace {

// The difference of two angles on the circle.
double Apart(double a, double b) {
    const double d = std::abs(a - b);
    return std::min(d, 2 * std::numbers::pi - d);
}

TEST(RoughAtan2, StaysWithinItsBoundAllRound) {
    double worst = 0;
    for (double scale : {1e-30, 1e-3, 1.0, 7.5, 1e30})
        for (int i = 0; i <= 400000; ++i) {
            const double a = -std::numbers::pi + 2 * std::numbers::pi * i / 400000;
            const double y = scale * std::sin(a), x = scale * std::cos(a);
            worst = std::max(worst, Apart(RoughAtan2(y, x), std::atan2(y, x)));
        }
    std::mt19937 rng(3);
    std::normal_distribution<double> n(0, 1);
    for (int i = 0; i < 200000; ++i) {
        const double y = n(rng) * std::pow(10.0, 8 * n(rng)), x = n(rng);
        if (x == 0 && y == 0) continue;
        worst = std::max(worst, Apart(RoughAtan2(y, x), std::atan2(y, x)));
    }
    for (double y : {0.0, -0.0, 1e-300, -1e-300, 1.0, -1.0})
        for (double x : {1.0, -1.0, 1e-300, -1e-300, 0.0, -0.0})
            if (x != 0 || y != 0) worst = std::max(worst, Apart(RoughAtan2(y, x), std::atan2(y, x)));
    EXPECT_LT(worst, kRoughAtan2Error);
    EXPECT_GT(worst, 0.003) << "the sweep reaches the approximation's own error";
}

TEST(RoughAtan2, GivesNaNWhereItCannotAnswer) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (auto [y, x] : {std::pair{0.0, 0.0}, {nan, 1.0}, {1.0, nan}, {inf, inf}})
        EXPECT_TRUE(std::isnan(RoughAtan2(y, x))) << y << ", " << x;
}

}  // namespace
}  // namespace engine
